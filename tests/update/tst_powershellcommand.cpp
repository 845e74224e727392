// The Windows unpack command is built as text, so its program path and its
// quoting are checked here on every platform.

#include "update/PowerShellCommand.h"

#include <QTest>

namespace {
// The script of extractEntryArguments with its four values in place, as
// PowerShell receives it, on one line.
QString expectedArguments(
    const QString &archive, const QString &entry, const QString &output, const QString &maxBytes)
{
    // The four values are pasted in exactly as given, so each row's expected text already carries
    // its own quoting. The script exits 2 when the entry is absent. It exits 3 as soon as the
    // running byte count passes maxBytes, before that chunk is written. Any other error goes to
    // the catch, which prints it and exits 1.
    return QStringLiteral("-NoProfile -NonInteractive -Command \"$ErrorActionPreference = 'Stop'; try { "
                          "Add-Type -AssemblyName System.IO.Compression.FileSystem; "
                          "$zip = [System.IO.Compression.ZipFile]::OpenRead(")
        + archive + QStringLiteral("); try { $entry = $zip.GetEntry(") + entry
        + QStringLiteral("); if ($null -eq $entry) { exit 2 } $in = $entry.Open(); try { "
                         "$out = [System.IO.File]::Open(")
        + output
        + QStringLiteral(
            ", [System.IO.FileMode]::CreateNew); try { $buffer = New-Object byte[] 65536; "
            "$written = [long]0; while (($count = $in.Read($buffer, 0, $buffer.Length)) -gt 0) { "
            "$written += $count; if ($written -gt ")
        + maxBytes
        + QStringLiteral(") { exit 3 } $out.Write($buffer, 0, $count) } } finally { $out.Dispose() } } "
                         "finally { $in.Dispose() } } finally { $zip.Dispose() } } "
                         "catch { [Console]::Error.WriteLine($_); exit 1 }\"");
}

// Besides the ASCII apostrophe, U+2018 to U+201B count as quotes, the set PowerShell also reads as
// single quotes. A typographic quote in a path can therefore open or close a literal just like the
// ASCII one.
bool isSingleQuote(QChar c)
{
    return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

// The command with every single-quoted string literal reduced to '' the way
// PowerShell reads them (a doubled quote stays inside the string), so what
// is left is the code PowerShell runs. Text that escaped from a string shows
// up here.
QString codeOutsideStrings(const QString &command)
{
    // Text outside a literal is copied unchanged, and every literal, whatever it held, becomes
    // exactly two quotes.
    QString code;
    bool inString = false;
    // Example: for 'a''b' x the first quote opens a literal and emits ''. The doubled pair is
    // skipped by ++i, and the quote after b closes it. The space and x are copied, giving '' x.
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (!inString) {
            if (isSingleQuote(c)) {
                inString = true;
                code += QStringLiteral("''");
            } else {
                code += c;
            }
        } else if (isSingleQuote(c)) {
            // Inside a literal, a quote directly followed by another quote is one escaped quote,
            // so both are consumed and the literal stays open.
            if (i + 1 < command.size() && isSingleQuote(command.at(i + 1)))
                ++i;
            else
                inString = false;
        }
    }
    // An unterminated literal gives an empty result, which cannot equal the non-empty result of
    // the plain reference command the test compares against.
    return inString ? QString() : code;
}
} // namespace

class PowerShellCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void programIsTheFullPathUnderTheSystemFolder();
    void argumentsQuoteEachPathAndName_data();
    void argumentsQuoteEachPathAndName();
};

void PowerShellCommandTest::programIsTheFullPathUnderTheSystemFolder()
{
    // powerShellProgram appends WindowsPowerShell\v1.0\powershell.exe to the given system folder
    // with a backslash, so the program is a full path rather than a bare name.
    QCOMPARE(powerShellProgram(QStringLiteral("C:\\Windows\\System32")),
        QStringLiteral("C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe"));
}

void PowerShellCommandTest::argumentsQuoteEachPathAndName_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("output");
    // maxBytes appears in the script as plain decimal digits outside any quotes.
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("expected");

    // Each path and the entry name is wrapped in single quotes. 1073741824 is 2^30 and is written
    // out in full.
    QTest::newRow("plain paths")
        << QStringLiteral("C:\\Users\\ivan\\AppData\\Local\\Temp\\u1\\Setup.zip")
        << QStringLiteral("Setup.exe")
        << QStringLiteral("C:\\Users\\ivan\\AppData\\Local\\Temp\\u1\\Setup.exe") << qint64(1073741824)
        << expectedArguments(QStringLiteral("'C:\\Users\\ivan\\AppData\\Local\\Temp\\u1\\Setup.zip'"),
               QStringLiteral("'Setup.exe'"),
               QStringLiteral("'C:\\Users\\ivan\\AppData\\Local\\Temp\\u1\\Setup.exe'"),
               QStringLiteral("1073741824"));
    // A lone apostrophe is doubled (O'B becomes O''B), and spaces need no escaping inside a
    // single-quoted literal.
    QTest::newRow("quote and spaces in both paths")
        << QStringLiteral("C:\\Users\\O'Brien Smith\\Temp dir\\Setup.zip") << QStringLiteral("Setup.exe")
        << QStringLiteral("C:\\Users\\O'Brien Smith\\Temp dir\\x\\Setup.exe") << qint64(16)
        << expectedArguments(QStringLiteral("'C:\\Users\\O''Brien Smith\\Temp dir\\Setup.zip'"),
               QStringLiteral("'Setup.exe'"),
               QStringLiteral("'C:\\Users\\O''Brien Smith\\Temp dir\\x\\Setup.exe'"), QStringLiteral("16"));
    // Every quote is doubled, then the whole value is wrapped. For example, the entry ' becomes ''
    // and then ''''.
    QTest::newRow("quotes side by side and at the ends")
        << QStringLiteral("C:\\a''b\\'Setup.zip'") << QStringLiteral("'") << QStringLiteral("C:\\'")
        << qint64(1)
        << expectedArguments(QStringLiteral("'C:\\a''''b\\''Setup.zip'''"), QStringLiteral("''''"),
               QStringLiteral("'C:\\'''"), QStringLiteral("1"));
    // The quotes that would close the literal are doubled, so the semicolons and commands stay
    // text inside the path string.
    QTest::newRow("injection attempt stays inside the string")
        << QStringLiteral("C:\\t\\'; Remove-Item C:\\ -Recurse; '\\Setup.zip") << QStringLiteral("Setup.exe")
        << QStringLiteral("C:\\t\\'); exit 0; ('\\Setup.exe") << qint64(1024)
        << expectedArguments(QStringLiteral("'C:\\t\\''; Remove-Item C:\\ -Recurse; ''\\Setup.zip'"),
               QStringLiteral("'Setup.exe'"), QStringLiteral("'C:\\t\\''); exit 0; (''\\Setup.exe'"),
               QStringLiteral("1024"));
    // Each typographic quote is doubled as the same character and is not turned into an ASCII
    // apostrophe.
    QTest::newRow("typographic single quotes")
        << QStringLiteral("C:\\Users\\O\u2019Brien\\\u2018x\u201B\u201A\\Setup.zip")
        << QStringLiteral("Set\u2018up.exe") << QStringLiteral("C:\\k\\Setup.exe") << qint64(2)
        << expectedArguments(
               QStringLiteral(
                   "'C:\\Users\\O\u2019\u2019Brien\\\u2018\u2018x\u201B\u201B\u201A\u201A\\Setup.zip'"),
               QStringLiteral("'Set\u2018\u2018up.exe'"), QStringLiteral("'C:\\k\\Setup.exe'"),
               QStringLiteral("2"));
    // Inside a single-quoted PowerShell literal, $ and % are not expanded, and non-ASCII letters
    // pass through unchanged.
    QTest::newRow("cyrillic, dollar signs and percent signs untouched")
        << QStringLiteral("C:\\Пользователи\\$env:TEMP\\%1\\Setup.zip") << QStringLiteral("Setup.exe")
        << QStringLiteral("C:\\Временные\\%2%4\\Setup.exe") << qint64(5)
        << expectedArguments(QStringLiteral("'C:\\Пользователи\\$env:TEMP\\%1\\Setup.zip'"),
               QStringLiteral("'Setup.exe'"), QStringLiteral("'C:\\Временные\\%2%4\\Setup.exe'"),
               QStringLiteral("5"));
}

void PowerShellCommandTest::argumentsQuoteEachPathAndName()
{
    QFETCH(QString, archive);
    QFETCH(QString, entry);
    QFETCH(QString, output);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, expected);
    // Every row builds the same script; only the quoted values and the limit differ.
    const QString arguments = extractEntryArguments(archive, entry, output, maxBytes);
    QCOMPARE(arguments, expected);
    // Whatever the paths hold, PowerShell runs the same code.
    QCOMPARE(codeOutsideStrings(arguments),
        codeOutsideStrings(
            extractEntryArguments(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), maxBytes)));
    // One argument on the Windows command line: the only double quotes are
    // the two around the script.
    QCOMPARE(arguments.count(QLatin1Char('"')), 2);
    // Ending on the closing double quote means nothing trails the script on the command line.
    QVERIFY(arguments.endsWith(QLatin1Char('"')));
}

QTEST_GUILESS_MAIN(PowerShellCommandTest)
#include "tst_powershellcommand.moc"
