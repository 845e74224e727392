#include "update/InstallerLauncher.h"

#include <QDebug>
#include <QProcess>

namespace InstallerLauncher {

bool unpackArchive(const QString &archivePath, const QString &destinationFolder)
{
    // An argument list, no shell: the paths reach unzip unchanged whatever
    // characters they hold.
    QProcess unzip;
    unzip.setProcessChannelMode(QProcess::ForwardedChannels);
    unzip.start(QStringLiteral("unzip"),
        { QStringLiteral("-o"), QStringLiteral("-q"), archivePath, QStringLiteral("-d"), destinationFolder });
    if (!unzip.waitForFinished(-1)) {
        qWarning().noquote() << "❌ unzip did not run:" << unzip.errorString();
        return false;
    }
    if (unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        qWarning().noquote() << "❌ unzip failed with exit code" << unzip.exitCode();
        return false;
    }
    return true;
}

bool startInstaller(const QString &installerPath)
{
    // Runs the file itself, so it needs its execute permission (kept by ZIP
    // archives made on Unix): a script with a "#!" line or a native program.
    if (!QProcess::startDetached(installerPath, {})) {
        qWarning().noquote() << "❌ Cannot start the installer" << installerPath;
        return false;
    }
    return true;
}

} // namespace InstallerLauncher
