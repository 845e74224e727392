#pragma once

#include <QString>

// The Windows unpack command of the installer archive:
//   powershell -Command "Expand-Archive -LiteralPath '<archive>' -DestinationPath '<folder>' -Force"
// Both paths sit in single-quoted PowerShell strings, so every single quote
// inside them is doubled; otherwise a path with a quote would end the string
// early and the rest of the path would run as PowerShell code. Pure text
// work, so it is tested on every platform.

// The text as a single-quoted PowerShell string literal, quotes included.
// PowerShell also ends such strings at the typographic single quotes
// U+2018..U+201B; those are doubled as well.
QString powerShellQuoted(const QString &text);

// Everything after the program name "powershell".
QString expandArchiveArguments(const QString &archivePath, const QString &destinationFolder);

// The whole command line, program name first.
QString expandArchiveCommandLine(const QString &archivePath, const QString &destinationFolder);
