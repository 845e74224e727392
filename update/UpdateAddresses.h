#pragma once

#include <QString>

// Addresses of the version file and of the installer archive.
struct UpdateAddresses
{
    QString versionUrl;
    QString downloadUrl;

    // The addresses compiled into the program (CMake variables
    // KESTRIVA_VERSION_URL and KESTRIVA_DOWNLOAD_URL).
    static UpdateAddresses fromBuild();
};
