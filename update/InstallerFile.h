#pragma once

#include <QString>

// The installer inside the update archive and in the unpack folder: its
// name, and the one test a file must pass before it is started.
namespace InstallerFile {

// The name of the installer: the only entry taken out of the archive, and
// the file started afterwards.
inline const QString kName = QStringLiteral("Setup.exe");

// True when filePath is a regular file that sits directly inside folder:
// not a symbolic link (or Windows shortcut), not a folder, device or pipe,
// and not in a folder below or beside it. A link would let the archive start
// a program from anywhere on the machine.
bool isRegularFileDirectlyInside(const QString &filePath, const QString &folder);

} // namespace InstallerFile
