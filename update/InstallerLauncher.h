#pragma once

#include <QString>

// The platform side of installing an update. Windows unpacks with PowerShell's
// Expand-Archive (InstallerLauncherWindows.cpp); Linux with "unzip"
// (InstallerLauncherLinux.cpp). Both block the calling thread until the
// unpacker ends and forward its output to the program's own output.
namespace InstallerLauncher {

// Unpacks the ZIP archive into the folder, overwriting files there.
// True when the unpacker ran and exited with code 0.
bool unpackArchive(const QString &archivePath, const QString &destinationFolder);

// Starts the installer as a detached process without arguments, in the
// program's own working folder. True when it started.
bool startInstaller(const QString &installerPath);

} // namespace InstallerLauncher
