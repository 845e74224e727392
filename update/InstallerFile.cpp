#include "update/InstallerFile.h"

#include <QFileInfo>

namespace InstallerFile {

bool isRegularFileDirectlyInside(const QString &filePath, const QString &folder)
{
    const QFileInfo file(filePath);
    if (file.isSymLink() || !file.isFile())
        return false;
    // Both sides resolved, so "a/./Setup.exe" counts as directly inside "a"
    // and a folder reached through a link still compares equal to itself.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString expected = QFileInfo(folder).canonicalFilePath();
    return !parent.isEmpty() && parent == expected;
}

} // namespace InstallerFile
