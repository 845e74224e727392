/*
 * Checks the number helpers while the default locale is Russian, which writes a comma decimal
 * separator and groups digits. This shows they keep the point format and add no grouping. Each
 * locale switch is undone right after the call and before any QCOMPARE. A failing compare returns
 * from the slot, so checking first would leave the locale changed for later tests.
 */
#include "core/NumberText.h"

#include <QLocale>
#include <QtTest>

#include <optional>

// Numbers as the calculator pages read and write them: the point as decimal
// separator and no grouping, whatever the locale.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void integerOrZero_data();
    void integerOrZero();
    void formatFixedIgnoresRussianLocale_data();
    void formatFixedIgnoresRussianLocale();
};

void TestNumberText::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "42" << true << 42.0;
    QTest::newRow("point decimal") << "4.2" << true << 4.2;
    QTest::newRow("negative") << "-60.5" << true << -60.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("blanks around") << "  7.5 " << true << 7.5;
    // Rejected text gives no value from parseNumber and 0 from numberOrZero, so every false row
    // carries 0.0.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("comma decimal") << "4,2" << false << 0.0;
    QTest::newRow("grouping") << "1 000" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    // inf and nan are rejected, even though a double can be read from them.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
}

void TestNumberText::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const std::optional<double> parsed = ::parseNumber(text);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(parsed.has_value(), isNumber);
    // numberOrZero runs after the locale is back to C, so only parseNumber is tried under the
    // Russian locale.
    QCOMPARE(numberOrZero(text), value);
    if (isNumber)
        QCOMPARE(*parsed, value);
}

void TestNumberText::integerOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("whole number") << "3" << 3;
    QTest::newRow("empty") << "" << 0;
    // integerOrZero gives 0 for anything that is not a whole number fitting a 32-bit int.
    // 2147483647 is the largest that fits, and 3000000000 is past it.
    QTest::newRow("decimal") << "3.5" << 0;
    QTest::newRow("beyond 32 bits") << "3000000000" << 0;
    QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
}

void TestNumberText::integerOrZero()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(::integerOrZero(text), expected);
}

void TestNumberText::formatFixedIgnoresRussianLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // 100000.000 also shows that no group separator is inserted under the Russian locale.
    QTest::newRow("thousands without grouping") << 100000.0 << 3 << "100000.000";
    QTest::newRow("point separator") << 4.2 << 3 << "4.200";
    QTest::newRow("negative") << -60.0 << 1 << "-60.0";
}

void TestNumberText::formatFixedIgnoresRussianLocale()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString shown = formatFixed(value, decimals);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
