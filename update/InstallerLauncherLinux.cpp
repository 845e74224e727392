#include "update/InstallerLauncher.h"

#include "update/InstallerFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Runs in the child between fork and exec, so it calls only functions that
// are safe there. The kernel then refuses to let unzip make any file larger
// than the limit and stops it with SIGXFSZ, whatever sizes the archive
// declares. No core file is written for that stop. A session of its own
// leaves unzip without a controlling terminal, so it cannot ask there for a
// password and wait; with no standard input it cannot ask at all.
void limitChild(qint64 maxFileBytes)
{
    const rlimit fileSize { rlim_t(maxFileBytes), rlim_t(maxFileBytes) };
    const rlimit noCoreFile { 0, 0 };
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || setrlimit(RLIMIT_CORE, &noCoreFile) != 0)
        _exit(127);
    signal(SIGXFSZ, SIG_DFL);
    setsid();
}
} // namespace

namespace InstallerLauncher {

void prepareUnpacker(
    QProcess &process, const QString &archivePath, const QString &destinationFolder, qint64 maxFileBytes)
{
    // An argument list, no shell: the paths reach unzip unchanged whatever
    // characters they hold. Absolute paths never start with "-", so unzip
    // cannot take one for an option. Naming the member extracts it alone.
    process.setProgram(QStringLiteral("unzip"));
    process.setArguments(
        { QStringLiteral("-o"), QStringLiteral("-q"), QFileInfo(archivePath).absoluteFilePath(),
            InstallerFile::kName, QStringLiteral("-d"), QFileInfo(destinationFolder).absoluteFilePath() });
    // unzip takes default options from these variables; the user's own
    // settings must not change what is extracted.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("UNZIP"));
    environment.remove(QStringLiteral("UNZIPOPT"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([maxFileBytes] { limitChild(maxFileBytes); });
}

bool startInstaller(const QString &installerPath, const QString &expectedFolder)
{
    if (!InstallerFile::isRegularFileDirectlyInside(installerPath, expectedFolder)) {
        qWarning().noquote() << "❌ Refusing to start" << installerPath
                             << ": not a regular file directly inside" << expectedFolder;
        return false;
    }
    // Runs the file itself, so it needs its execute permission (kept by ZIP
    // archives made on Unix): a script with a "#!" line or a native program.
    if (!QProcess::startDetached(installerPath, {})) {
        qWarning().noquote() << "❌ Cannot start the installer" << installerPath;
        return false;
    }
    return true;
}

} // namespace InstallerLauncher
