#pragma once

#include <QString>

// Where the program finds the data files it reads at run time
// (cable_data.json). A program installed on Linux as <prefix>/bin/kestriva
// reads them from <prefix>/share/kestriva, as the file system hierarchy
// wants (/usr/share/kestriva for the Debian package); a program in a build
// folder, and every program on Windows, reads them from resources/data
// beside its executable, where the build and the Windows installer put them.
// The install rules in CMakeLists.txt follow the same layout.

enum class HostSystem { Windows, Unix };

// The system this program was built for.
HostSystem currentHostSystem();

// The folder holding the data files of a program whose executable lies in
// executableFolder, an absolute path with forward slashes as
// QCoreApplication::applicationDirPath() gives it. Decided by the path
// alone: on Unix an executable in a folder named "bin" is installed.
QString dataFolderFor(const QString &executableFolder, HostSystem system);
