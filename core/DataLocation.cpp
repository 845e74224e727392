/*
 * Picks the folder of the run-time data files from the executable's folder alone. On Unix, a
 * folder ending in /bin maps to the sibling share/kestriva. Every other folder gets resources/data
 * beside it.
 */
#include "core/DataLocation.h"

#include <QDir>

namespace {
// <prefix>/bin holds the installed executable, <prefix>/share/kestriva its data.
const QString kInstalledProgramFolder = QStringLiteral("/bin");
const QString kInstalledDataFolder = QStringLiteral("/share/kestriva");
const QString kBesideProgramDataFolder = QStringLiteral("/resources/data");
} // namespace

HostSystem currentHostSystem()
{
#ifdef Q_OS_WIN
    return HostSystem::Windows;
#else
    return HostSystem::Unix;
#endif
}

QString dataFolderFor(const QString &executableFolder, HostSystem system)
{
    const QString folder = QDir::cleanPath(executableFolder);
    // Because cleanPath drops a trailing slash first, "/usr/bin/" still gives
    // "/usr/share/kestriva", while "/home/u/build" gives "/home/u/build/resources/data".
    if (system == HostSystem::Unix && folder.endsWith(kInstalledProgramFolder))
        return folder.chopped(kInstalledProgramFolder.size()) + kInstalledDataFolder;
    return folder + kBesideProgramDataFolder;
}
