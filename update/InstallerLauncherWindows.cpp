#include "update/InstallerLauncher.h"

#include "update/PowerShellCommand.h"

#include <QDebug>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace InstallerLauncher {

bool unpackArchive(const QString &archivePath, const QString &destinationFolder)
{
    // The command line is handed over exactly as built, so the quoting of
    // expandArchiveArguments is what PowerShell sees.
    QProcess powerShell;
    powerShell.setProcessChannelMode(QProcess::ForwardedChannels);
    powerShell.setProgram(QStringLiteral("powershell"));
    powerShell.setNativeArguments(expandArchiveArguments(archivePath, destinationFolder));
    powerShell.start();
    if (!powerShell.waitForFinished(-1)) {
        qWarning().noquote() << "❌ PowerShell did not run:" << powerShell.errorString();
        return false;
    }
    if (powerShell.exitStatus() != QProcess::NormalExit || powerShell.exitCode() != 0) {
        qWarning().noquote() << "❌ PowerShell failed with exit code" << powerShell.exitCode();
        return false;
    }
    return true;
}

bool startInstaller(const QString &installerPath)
{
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
