/*
 * Checks parseVersionFile against a table of byte strings, each paired with the version it must
 * yield or with a null version where the text must be refused. The data rows feed one comparing
 * slot, which checks both equality and nullness, while a separate slot probes the size limit
 * kMaxVersionFileBytes from both sides.
 */
#include "update/VersionFile.h"

#include <QtTest>

// The version file's text read as the updater reads it: one whole version
// or nothing, never a version guessed from the start of other text.
class TestVersionFile : public QObject
{
    Q_OBJECT

private slots:
    void parseVersionFile_data();
    void parseVersionFile();
    void fileOverTheLimitNamesNoVersion();
};

void TestVersionFile::parseVersionFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVersionNumber>("expected");

    // A default-constructed QVersionNumber is null; every row expecting it marks text that must
    // name no version at all.
    const QVersionNumber none;
    QTest::newRow("three numbers") << QByteArray("0.1.8") << QVersionNumber(0, 1, 8);
    QTest::newRow("line end after") << QByteArray("0.1.8\n") << QVersionNumber(0, 1, 8);
    QTest::newRow("windows line end and blanks") << QByteArray("  1.2.3\r\n") << QVersionNumber(1, 2, 3);
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "2.0")
                                     << QVersionNumber(2, 0);
    QTest::newRow("one number") << QByteArray("7") << QVersionNumber(7);
    // Four segments is the longest accepted form; the five-number row below is refused whole
    // rather than cut to four.
    QTest::newRow("four numbers") << QByteArray("1.2.3.4") << QVersionNumber({ 1, 2, 3, 4 });
    QTest::newRow("leading zeros") << QByteArray("01.002") << QVersionNumber(1, 2);
    // 2147483647 is the largest value an int holds and is accepted, while the row with 2147483648
    // is one past it and must be refused rather than wrapped or clamped.
    QTest::newRow("largest int segment") << QByteArray("2147483647") << QVersionNumber(2147483647);
    QTest::newRow("empty") << QByteArray() << none;
    QTest::newRow("blanks only") << QByteArray(" \n") << none;
    QTest::newRow("five numbers") << QByteArray("1.2.3.4.5") << none;
    QTest::newRow("suffix") << QByteArray("1.2-beta") << none;
    QTest::newRow("trailing point") << QByteArray("1.2.") << none;
    QTest::newRow("leading point") << QByteArray(".1") << none;
    QTest::newRow("double point") << QByteArray("1..2") << none;
    QTest::newRow("plus sign") << QByteArray("+1.2") << none;
    QTest::newRow("minus sign") << QByteArray("-1.2") << none;
    QTest::newRow("segment beyond int") << QByteArray("2147483648.0") << none;
    QTest::newRow("second line") << QByteArray("1.2\n3.4") << none;
    QTest::newRow("html page") << QByteArray("<html>1.2</html>") << none;
    QTest::newRow("arabic-indic digits") << QByteArray("\xD9\xA1.\xD9\xA2") << none;
    QTest::newRow("fullwidth digits") << QByteArray("\xEF\xBC\x91.2") << none;
    // The explicit length of 4 keeps the NUL byte and the ".2" after it; without it the array
    // would end at the NUL and read as "1".
    QTest::newRow("nul inside") << QByteArray("1\0.2", 4) << none;
}

void TestVersionFile::parseVersionFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVersionNumber, expected);
    const QVersionNumber parsed = ::parseVersionFile(bytes);
    QCOMPARE(parsed, expected);
    // Nullness is checked on its own so that a null result and a non-null one can never pass as
    // equal.
    QCOMPARE(parsed.isNull(), expected.isNull());
}

void TestVersionFile::fileOverTheLimitNamesNoVersion()
{
    const QByteArray version("1.2.3");
    // Pads "1.2.3" with spaces to exactly kMaxVersionFileBytes bytes; with a limit of 64 that is 5
    // + 59 bytes.
    const QByteArray atLimit = version + QByteArray(kMaxVersionFileBytes - version.size(), ' ');
    QCOMPARE(::parseVersionFile(atLimit), QVersionNumber(1, 2, 3));
    // One byte more gives no version even though the trimmed text is still valid, so the size is
    // checked before any parsing.
    QVERIFY(::parseVersionFile(atLimit + ' ').isNull());
}

QTEST_GUILESS_MAIN(TestVersionFile)
#include "tst_versionfile.moc"
