/*
 * Table-driven test of normalizePastedNumber, which takes pasted text and a field's number of
 * decimals and returns the text the field should receive. The rows cover trimming, several kinds
 * of group spacing, the decimal comma, rounding and sign. They also cover text that comes back
 * mostly unchanged for the field's validator to reject. The test slot fetches one row and compares
 * the result.
 */
#include "core/PastedNumber.h"

#include <QtTest>

// Text from the clipboard made into what a numeric field takes: trimmed,
// digit grouping dropped, the comma a point, extra decimals rounded.
class TestPastedNumber : public QObject
{
    Q_OBJECT

private slots:
    void normalizePastedNumber_data();
    void normalizePastedNumber();
};

void TestPastedNumber::normalizePastedNumber_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Blanks at both ends, including tab, CR and LF, are trimmed.
    QTest::newRow("spreadsheet cell with its line end") << "230\n" << 2 << "230";
    QTest::newRow("windows line end and tab") << "\t230\r\n" << 2 << "230";
    QTest::newRow("leading blank") << " 0.85" << 2 << "0.85";
    QTest::newRow("space grouping and decimal comma") << "1 500,5" << 2 << "1500.5";
    QTest::newRow("no-break space grouping") << QStringLiteral("1\u00A0500,5") << 2 << "1500.5";
    QTest::newRow("thin space grouping") << QStringLiteral("1\u2009500,5") << 2 << "1500.5";
    QTest::newRow("narrow no-break space grouping") << QStringLiteral("1\u202F500,5") << 2 << "1500.5";
    // Grouping is dropped only when spaces split the whole part into groups of three; 12 34 stays
    // as it is.
    QTest::newRow("two groups") << "12 345 678" << 0 << "12345678";
    QTest::newRow("comma becomes point") << "0,5" << 3 << "0.5";
    QTest::newRow("leading point gets zero") << ".25" << 2 << "0.25";
    // A number with no more decimals than allowed keeps its digits as pasted, a trailing point
    // included, with no zero padding.
    QTest::newRow("fewer decimals kept as pasted") << "12.5" << 3 << "12.5";
    QTest::newRow("trailing point kept") << "12." << 2 << "12.";
    // Extra decimals are rounded on the decimal digits. So 2.675 gives 2.68, not the 2.67 its
    // nearest double would round to. 9.995 carries into the whole part and is padded to 10.00.
    QTest::newRow("more decimals rounded, not cut") << "4.1868" << 2 << "4.19";
    QTest::newRow("rounded down") << "4.1848" << 2 << "4.18";
    QTest::newRow("half rounds away from zero on the decimal digits") << "2.675" << 2 << "2.68";
    QTest::newRow("carry into the whole part") << "9.995" << 2 << "10.00";
    QTest::newRow("whole-number field rounds") << "2.5" << 0 << "3";
    // With zero decimals, a bare trailing point is dropped.
    QTest::newRow("whole-number field drops a bare point") << "2." << 0 << "2";
    QTest::newRow("whole-number field, grouped with comma") << "1 500,4" << 0 << "1500";
    QTest::newRow("negative rounded away from zero") << "-1.25" << 1 << "-1.3";
    // The U+2212 minus sign becomes an ASCII hyphen-minus.
    QTest::newRow("typographic minus") << QStringLiteral("\u221220,5") << 1 << "-20.5";
    // A negative that rounds to zero is written without its minus sign.
    QTest::newRow("negative that rounds to zero loses its sign") << "-0.001" << 2 << "0.00";
    // Text that is not one plain number comes back only trimmed and with commas turned into
    // points, as 1,500 5 becomes 1.500 5.
    QTest::newRow("letters left for the validator") << "abc" << 2 << "abc";
    QTest::newRow("number with a unit left for the validator") << "230 V" << 2 << "230 V";
    QTest::newRow("two numbers left for the validator") << "230\t240" << 2 << "230\t240";
    QTest::newRow("spaces not grouping in threes stay") << "12 34" << 2 << "12 34";
    QTest::newRow("grouping inside the fraction stays") << "1,500 5" << 2 << "1.500 5";
    QTest::newRow("two points stay") << "1.500.5" << 2 << "1.500.5";
    QTest::newRow("exponent left for the validator") << "1e3" << 2 << "1e3";
    // Even a lone comma becomes a point, and text made only of blanks becomes empty.
    QTest::newRow("lone comma") << "," << 2 << ".";
    QTest::newRow("only blanks") << " \n" << 2 << "";
}

void TestPastedNumber::normalizePastedNumber()
{
    QFETCH(QString, pasted);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(::normalizePastedNumber(pasted, decimals), expected);
}

QTEST_GUILESS_MAIN(TestPastedNumber)
#include "tst_pastednumber.moc"
