#include "update/PowerShellCommand.h"

#include <QStringList>

namespace {
const QString kProgramUnderSystemFolder = QStringLiteral("\\WindowsPowerShell\\v1.0\\powershell.exe");
const QString kArgumentsBeforeScript = QStringLiteral("-NoProfile -NonInteractive -Command \"");

// One statement per line here, joined with spaces into one line of the
// command. %1 archive, %2 entry name, %3 output file (all quoted), %4 the
// byte limit. An "exit" inside try still runs the finally blocks, so the
// archive and the files are closed on every path.
const QStringList kScriptLines = {
    QStringLiteral("$ErrorActionPreference = 'Stop';"),
    QStringLiteral("try {"),
    QStringLiteral("Add-Type -AssemblyName System.IO.Compression.FileSystem;"),
    QStringLiteral("$zip = [System.IO.Compression.ZipFile]::OpenRead(%1);"),
    QStringLiteral("try {"),
    QStringLiteral("$entry = $zip.GetEntry(%2);"),
    QStringLiteral("if ($null -eq $entry) { exit 2 }"),
    QStringLiteral("$in = $entry.Open();"),
    QStringLiteral("try {"),
    QStringLiteral("$out = [System.IO.File]::Open(%3, [System.IO.FileMode]::CreateNew);"),
    QStringLiteral("try {"),
    QStringLiteral("$buffer = New-Object byte[] 65536;"),
    QStringLiteral("$written = [long]0;"),
    QStringLiteral("while (($count = $in.Read($buffer, 0, $buffer.Length)) -gt 0) {"),
    QStringLiteral("$written += $count;"),
    QStringLiteral("if ($written -gt %4) { exit 3 }"),
    QStringLiteral("$out.Write($buffer, 0, $count)"),
    QStringLiteral("}"),
    QStringLiteral("} finally { $out.Dispose() }"),
    QStringLiteral("} finally { $in.Dispose() }"),
    QStringLiteral("} finally { $zip.Dispose() }"),
    QStringLiteral("} catch { [Console]::Error.WriteLine($_); exit 1 }"),
};

bool isPowerShellSingleQuote(QChar c)
{
    return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}
} // namespace

QString powerShellQuoted(const QString &text)
{
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        quoted += c;
        if (isPowerShellSingleQuote(c))
            quoted += c;
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

QString powerShellProgram(const QString &systemFolder) { return systemFolder + kProgramUnderSystemFolder; }

QString extractEntryArguments(
    const QString &archivePath, const QString &entryName, const QString &outputPath, qint64 maxBytes)
{
    // One pass of arg() with all four values: a "%1" inside a path is not
    // substituted again.
    const QString script = kScriptLines.join(QLatin1Char(' '))
                               .arg(powerShellQuoted(archivePath), powerShellQuoted(entryName),
                                   powerShellQuoted(outputPath), QString::number(maxBytes));
    return kArgumentsBeforeScript + script + QLatin1Char('"');
}
