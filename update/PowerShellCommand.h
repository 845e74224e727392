#pragma once

#include <QString>

// The Windows command that takes the installer out of the update archive:
//   <system folder>\WindowsPowerShell\v1.0\powershell.exe -NoProfile -NonInteractive -Command "<script>"
// The script opens the archive with .NET's ZipFile, copies the one named
// entry into a new file and writes nothing else. It ends with exit code 2
// when the entry is missing, 3 when the entry grows past the size limit
// (whatever size the archive declares for it) and 1 on any other error.
//
// Every path and name sits in a single-quoted PowerShell string, so every
// single quote inside is doubled; otherwise a path with a quote would end
// the string early and the rest of the path would run as PowerShell code.
// The script holds no double quote, so it stays one argument of the command
// line. Pure text work, so it is tested on every platform.

// The text as a single-quoted PowerShell string literal, quotes included.
// PowerShell also ends such strings at the typographic single quotes
// U+2018..U+201B; those are doubled as well.
QString powerShellQuoted(const QString &text);

// Windows PowerShell by its full path under the system folder (as
// GetSystemDirectoryW gives it, e.g. "C:\Windows\System32"), so neither the
// program's folder, the working folder nor PATH decides what runs.
QString powerShellProgram(const QString &systemFolder);

// Everything after the program: copies the entry entryName of the archive
// to outputPath (a file that must not exist yet), stopping once more than
// maxBytes have been read from the entry. Paths in Windows form.
QString extractEntryArguments(
    const QString &archivePath, const QString &entryName, const QString &outputPath, qint64 maxBytes);
