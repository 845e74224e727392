#include "update/PowerShellCommand.h"

namespace {
const QString kProgram = QStringLiteral("powershell");
const QString kArgumentsTemplate
    = QStringLiteral("-Command \"Expand-Archive -LiteralPath %1 -DestinationPath %2 -Force\"");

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

QString expandArchiveArguments(const QString &archivePath, const QString &destinationFolder)
{
    return kArgumentsTemplate.arg(powerShellQuoted(archivePath), powerShellQuoted(destinationFolder));
}

QString expandArchiveCommandLine(const QString &archivePath, const QString &destinationFolder)
{
    return kProgram + QLatin1Char(' ') + expandArchiveArguments(archivePath, destinationFolder);
}
