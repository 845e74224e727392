// The Windows unpack command line is built as text, so its quoting is
// checked here on every platform.

#include "update/PowerShellCommand.h"

#include <QTest>

class PowerShellCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLineQuotesEachPath_data();
    void commandLineQuotesEachPath();
};

void PowerShellCommandTest::commandLineQuotesEachPath_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain paths") << QStringLiteral("C:/Users/ivan/AppData/Local/Temp/Setup.zip")
                                 << QStringLiteral("C:/Users/ivan/AppData/Local/Temp/ksv_setup")
                                 << QStringLiteral(
                                        "powershell -Command \"Expand-Archive -LiteralPath "
                                        "'C:/Users/ivan/AppData/Local/Temp/Setup.zip' -DestinationPath "
                                        "'C:/Users/ivan/AppData/Local/Temp/ksv_setup' -Force\"");
    QTest::newRow("quote and spaces in both paths")
        << QStringLiteral("C:/Users/O'Brien Smith/Temp dir/Setup.zip")
        << QStringLiteral("C:/Users/O'Brien Smith/Temp dir/ksv_setup")
        << QStringLiteral("powershell -Command \"Expand-Archive -LiteralPath "
                          "'C:/Users/O''Brien Smith/Temp dir/Setup.zip' -DestinationPath "
                          "'C:/Users/O''Brien Smith/Temp dir/ksv_setup' -Force\"");
    QTest::newRow("quotes side by side and at the ends")
        << QStringLiteral("C:/a''b/'Setup.zip'") << QStringLiteral("C:/'")
        << QStringLiteral("powershell -Command \"Expand-Archive -LiteralPath "
                          "'C:/a''''b/''Setup.zip''' -DestinationPath 'C:/''' -Force\"");
    QTest::newRow("injection attempt stays inside the string")
        << QStringLiteral("C:/t/'; Remove-Item C:/ -Recurse; '/Setup.zip") << QStringLiteral("C:/t/ksv_setup")
        << QStringLiteral("powershell -Command \"Expand-Archive -LiteralPath "
                          "'C:/t/''; Remove-Item C:/ -Recurse; ''/Setup.zip' -DestinationPath "
                          "'C:/t/ksv_setup' -Force\"");
    QTest::newRow("typographic single quotes")
        << QStringLiteral("C:/Users/O\u2019Brien/\u2018x\u201B\u201A/Setup.zip") << QStringLiteral("C:/k")
        << QStringLiteral("powershell -Command \"Expand-Archive -LiteralPath "
                          "'C:/Users/O\u2019\u2019Brien/\u2018\u2018x\u201B\u201B\u201A\u201A/Setup.zip' "
                          "-DestinationPath 'C:/k' -Force\"");
    QTest::newRow("cyrillic and dollar signs untouched")
        << QStringLiteral("C:/Пользователи/$env:TEMP/Setup.zip") << QStringLiteral("C:/Временные/ksv_setup")
        << QStringLiteral("powershell -Command \"Expand-Archive -LiteralPath "
                          "'C:/Пользователи/$env:TEMP/Setup.zip' -DestinationPath "
                          "'C:/Временные/ksv_setup' -Force\"");
}

void PowerShellCommandTest::commandLineQuotesEachPath()
{
    QFETCH(QString, archive);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(expandArchiveCommandLine(archive, folder), expected);
    QCOMPARE(QStringLiteral("powershell ") + expandArchiveArguments(archive, folder), expected);
}

QTEST_GUILESS_MAIN(PowerShellCommandTest)
#include "tst_powershellcommand.moc"
