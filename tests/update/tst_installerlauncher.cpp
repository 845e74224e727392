// Starting the unpacked installer: only a regular file directly inside the
// unpack folder is started; a link to a program elsewhere, a file in a
// folder below, a folder or a missing file is refused and nothing runs.
//
// The installers leave a mark when they run: "#!/bin/sh" scripts, and on
// Windows a small program that writes the file KESTRIVA_INSTALLER_MARK names.

#include "update/InstallerLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kDeadlineMs = 30000;

enum class Layout {
    RegularFileInside,
    LinkToProgramOutside,
    FileInSubfolder,
    FolderNamedLikeInstaller,
    Missing,
    FileInAnotherFolder,
};

const char kMarkVariable[] = "KESTRIVA_INSTALLER_MARK";

bool writeInstaller(const QString &path, const QString &marker)
{
#ifdef Q_OS_WIN
    Q_UNUSED(marker)
    return QFile::copy(QStringLiteral(KESTRIVA_INSTALLER_STUB), path);
#else
    const QByteArray body = "echo ran > '" + marker.toUtf8() + "'";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body + "\n") < 0)
        return false;
    script.close();
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}
} // namespace

class InstallerLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void startsOnlyARegularFileDirectlyInsideTheFolder_data();
    void startsOnlyARegularFileDirectlyInsideTheFolder();

private:
    [[nodiscard]] bool arrange(Layout layout, const QString &root, QString &installerPath) const;
};

// Builds the layout under root with the unpack folder root/unpack; sets
// installerPath to the path that is handed to startInstaller.
bool InstallerLauncherTest::arrange(Layout layout, const QString &root, QString &installerPath) const
{
    const QDir rootDir(root);
    const QString folder = rootDir.filePath(QStringLiteral("unpack"));
    const QString marker = rootDir.filePath(QStringLiteral("installer-ran"));
    if (!rootDir.mkdir(QStringLiteral("unpack")))
        return false;
    installerPath = QDir(folder).filePath(QStringLiteral("Setup.exe"));
    switch (layout) {
    case Layout::RegularFileInside:
        return writeInstaller(installerPath, marker);
    case Layout::LinkToProgramOutside: {
        const QString program = rootDir.filePath(QStringLiteral("program-elsewhere"));
        return writeInstaller(program, marker) && QFile::link(program, installerPath);
    }
    case Layout::FileInSubfolder:
        installerPath = QDir(folder).filePath(QStringLiteral("sub/Setup.exe"));
        return QDir(folder).mkdir(QStringLiteral("sub")) && writeInstaller(installerPath, marker);
    case Layout::FolderNamedLikeInstaller:
        return QDir(folder).mkdir(QStringLiteral("Setup.exe"));
    case Layout::Missing:
        return true;
    case Layout::FileInAnotherFolder:
        installerPath = rootDir.filePath(QStringLiteral("other/Setup.exe"));
        return rootDir.mkdir(QStringLiteral("other")) && writeInstaller(installerPath, marker);
    }
    return false;
}

void InstallerLauncherTest::startsOnlyARegularFileDirectlyInsideTheFolder_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("started");

    QTest::newRow("regular file directly inside is started") << Layout::RegularFileInside << true;
    QTest::newRow("link to a program outside is refused") << Layout::LinkToProgramOutside << false;
    QTest::newRow("file in a folder below is refused") << Layout::FileInSubfolder << false;
    QTest::newRow("folder named Setup.exe is refused") << Layout::FolderNamedLikeInstaller << false;
    QTest::newRow("missing file is refused") << Layout::Missing << false;
    QTest::newRow("file in another folder is refused") << Layout::FileInAnotherFolder << false;
}

void InstallerLauncherTest::startsOnlyARegularFileDirectlyInsideTheFolder()
{
    QFETCH(Layout, layout);
    QFETCH(bool, started);
    QTemporaryDir root;
    QString installerPath;
    QVERIFY(arrange(layout, root.path(), installerPath));
    const QString marker = root.filePath(QStringLiteral("installer-ran"));
    qputenv(kMarkVariable, QFile::encodeName(marker));

    QCOMPARE(
        InstallerLauncher::startInstaller(installerPath, root.filePath(QStringLiteral("unpack"))), started);

    // A refusal returns before anything is started, so no mark can come
    // later.
    if (started)
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), kDeadlineMs);
    else
        QVERIFY(!QFile::exists(marker));
}

QTEST_MAIN(InstallerLauncherTest)
#include "tst_installerlauncher.moc"
