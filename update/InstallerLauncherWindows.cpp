#include "update/InstallerLauncher.h"

#include "update/InstallerFile.h"
#include "update/PowerShellCommand.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <windows.h>

namespace {
// The system folder as Windows reports it ("C:\Windows\System32"), or empty
// when it cannot be read.
QString systemFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return QString();
    return QString::fromWCharArray(buffer, int(length));
}
} // namespace

namespace InstallerLauncher {

void prepareUnpacker(
    QProcess &process, const QString &archivePath, const QString &destinationFolder, qint64 maxFileBytes)
{
    // Without the system folder there is no program, and the start fails
    // instead of falling back to whatever "powershell" the search finds.
    const QString folder = systemFolder();
    process.setProgram(folder.isEmpty() ? QString() : powerShellProgram(folder));
    // The command line is handed over exactly as built, so the quoting of
    // extractEntryArguments is what PowerShell sees.
    const QString archive = QDir::toNativeSeparators(QFileInfo(archivePath).absoluteFilePath());
    const QString installer = QDir::toNativeSeparators(
        QDir(QFileInfo(destinationFolder).absoluteFilePath()).filePath(InstallerFile::kName));
    process.setNativeArguments(extractEntryArguments(archive, InstallerFile::kName, installer, maxFileBytes));
}

bool startInstaller(const QString &installerPath, const QString &expectedFolder)
{
    if (!InstallerFile::isRegularFileDirectlyInside(installerPath, expectedFolder)) {
        qWarning().noquote() << "❌ Refusing to start" << installerPath
                             << ": not a regular file directly inside" << expectedFolder;
        return false;
    }
    if (QProcess::startDetached(installerPath, {}))
        return true;
    // An installer whose manifest asks for administrator rights cannot be
    // created directly; the shell starts it with the elevation prompt.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(installerPath)))
        return true;
    qWarning().noquote() << "❌ Cannot start the installer" << installerPath;
    return false;
}

} // namespace InstallerLauncher
