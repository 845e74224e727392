#pragma once

#include <QString>

// Everything the self-update depends on, as one value: which version this
// program is, where the version file and the installer archive are, the
// folder the archive is saved and unpacked in, and how long each step waits.
// The program uses fromBuild(); tests build their own with a server on
// 127.0.0.1, a throw-away folder and short delays.
struct UpdateSettings
{
    // No byte for this long aborts a request, which is then reported like
    // any other network error.
    static constexpr int kDefaultTransferTimeoutMs = 30000;
    // The automatic check waits this long after the main window is built,
    // so the window comes up before any network work.
    static constexpr int kDefaultAutomaticCheckDelayMs = 2000;
    // The program quits this long after the installer started.
    static constexpr int kDefaultQuitDelayMs = 1000;

    QString currentVersion;
    QString versionUrl;
    QString downloadUrl;
    QString saveFolder;
    int transferTimeoutMs = kDefaultTransferTimeoutMs;
    int automaticCheckDelayMs = kDefaultAutomaticCheckDelayMs;
    int quitDelayMs = kDefaultQuitDelayMs;

    // saveFolder + "/Setup.zip": where the downloaded archive is saved.
    QString archivePath() const;
    // saveFolder + "/ksv_setup": where the archive is unpacked.
    QString unpackFolder() const;
    // unpackFolder() + "/Setup.exe": the installer the archive must hold.
    QString installerPath() const;

    // The settings of the real program: its own version (kAppVersion), the
    // addresses compiled in (CMake variables KESTRIVA_VERSION_URL and
    // KESTRIVA_DOWNLOAD_URL), the user's temporary folder and the default
    // timings.
    static UpdateSettings fromBuild();
};
