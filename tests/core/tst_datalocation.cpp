/*
 * Checks dataFolderFor, a pure function from the executable's folder and the host system to the
 * folder that holds the data file. Because it is pure, every install layout can be tried without
 * installing anything. Each row names one layout, and the test slot fetches it and compares the
 * result.
 */
#include "core/DataLocation.h"

#include <QtTest>

// Where the program looks for cable_data.json: under <prefix>/share/kestriva
// when installed on Linux, beside the executable in a build folder and on
// Windows.
class TestDataLocation : public QObject
{
    Q_OBJECT

private slots:
    void dataFolderFor_data();
    void dataFolderFor();
};

void TestDataLocation::dataFolderFor_data()
{
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QString>("dataFolder");

    // On Unix, only a last folder named exactly bin counts as installed. Its parent is the prefix,
    // and data is read from prefix/share/kestriva, so /opt/kestriva/bin gives
    // /opt/kestriva/share/kestriva.
    QTest::newRow("Debian package in /usr/bin reads /usr/share/kestriva")
        << "/usr/bin" << HostSystem::Unix << "/usr/share/kestriva";
    QTest::newRow("install under /usr/local reads its own share folder")
        << "/usr/local/bin" << HostSystem::Unix << "/usr/local/share/kestriva";
    QTest::newRow("install under an /opt prefix reads that prefix's share folder")
        << "/opt/kestriva/bin" << HostSystem::Unix << "/opt/kestriva/share/kestriva";
    QTest::newRow("a trailing slash changes nothing")
        << "/usr/bin/" << HostSystem::Unix << "/usr/share/kestriva";
    // Any other Unix folder reads resources/data beside the executable. That includes a folder
    // with bin higher up its path and one whose name merely ends in bin.
    QTest::newRow("build folder reads beside the executable")
        << "/home/user/kestriva/build" << HostSystem::Unix << "/home/user/kestriva/build/resources/data";
    QTest::newRow("test executable deep in a build folder reads beside itself")
        << "/home/user/kestriva/build-tests/tests/cable" << HostSystem::Unix
        << "/home/user/kestriva/build-tests/tests/cable/resources/data";
    QTest::newRow("build folder below a folder named bin is still a build folder")
        << "/home/bin/kestriva/build" << HostSystem::Unix << "/home/bin/kestriva/build/resources/data";
    QTest::newRow("folder whose name only ends in bin is not installed")
        << "/home/user/cabin" << HostSystem::Unix << "/home/user/cabin/resources/data";
    // On Windows the bin rule never applies, even to a folder named bin.
    QTest::newRow("Windows install reads beside the executable")
        << "C:/Program Files/KESTRIVA" << HostSystem::Windows << "C:/Program Files/KESTRIVA/resources/data";
    QTest::newRow("Windows executable in a bin folder still reads beside itself")
        << "C:/KESTRIVA/bin" << HostSystem::Windows << "C:/KESTRIVA/bin/resources/data";
}

void TestDataLocation::dataFolderFor()
{
    QFETCH(QString, executableFolder);
    QFETCH(HostSystem, system);
    QFETCH(QString, dataFolder);

    // The leading :: calls the free function rather than this slot of the same name.
    QCOMPARE(::dataFolderFor(executableFolder, system), dataFolder);
}

QTEST_GUILESS_MAIN(TestDataLocation)
#include "tst_datalocation.moc"
