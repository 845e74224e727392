#pragma once

#include <QString>

class QProcess;

// The platform side of installing an update: which program takes the
// installer out of the archive, and how the installer is started. Linux
// unpacks with "unzip" (InstallerLauncherLinux.cpp), Windows with PowerShell
// (InstallerLauncherWindows.cpp, command text in PowerShellCommand.h). The
// process itself is run by ArchiveUnpacker, the same way on both.
namespace InstallerLauncher {

// Sets process up as the unpacker that extracts the archive's entry
// InstallerFile::kName alone into destinationFolder and writes no file
// larger than maxFileBytes: program, arguments, environment and the limits
// of the child. The caller starts it.
void prepareUnpacker(
    QProcess &process, const QString &archivePath, const QString &destinationFolder, qint64 maxFileBytes);

// Starts the installer as a detached process without arguments, in the
// program's own working folder, but only when it is a regular file directly
// inside expectedFolder (InstallerFile::isRegularFileDirectlyInside). True
// when it started.
bool startInstaller(const QString &installerPath, const QString &expectedFolder);

} // namespace InstallerLauncher
