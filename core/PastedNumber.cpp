#include "core/PastedNumber.h"

#include <QRegularExpression>

namespace {
const QChar kMinusSign(0x2212);

// A whole part grouped in threes by a plain, no-break (U+00A0), thin
// (U+2009) or narrow no-break (U+202F) space, with an optional fraction.
const QRegularExpression kGroupedNumber(
    QStringLiteral("^[+-]?\\d{1,3}(?:[ \\x{00A0}\\x{2009}\\x{202F}]\\d{3})+(?:[.,]\\d*)?$"));
const QRegularExpression kGroupingSpace(QStringLiteral("[ \\x{00A0}\\x{2009}\\x{202F}]"));

// Sign, whole digits and, after a point, fraction digits.
const QRegularExpression kPlainNumber(QStringLiteral("^([+-]?)(\\d*)(\\.(\\d*))?$"));

// Adds one to a string of decimal digits: "129" gives "130", "99" gives "100".
QString incremented(QString digits)
{
    for (int index = digits.size() - 1; index >= 0; --index) {
        if (digits.at(index) != QLatin1Char('9')) {
            digits[index] = QChar(digits.at(index).unicode() + 1);
            return digits;
        }
        digits[index] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// whole.fraction rounded to decimals digits after the point, half away
// from zero; fraction holds more than decimals digits.
QString roundedDigits(const QString &whole, const QString &fraction, int decimals)
{
    QString digits = whole + fraction.left(decimals);
    if (fraction.at(decimals) >= QLatin1Char('5'))
        digits = incremented(digits);
    const int wholeLength = digits.size() - decimals;
    if (decimals == 0)
        return digits;
    return digits.left(wholeLength) + QLatin1Char('.') + digits.mid(wholeLength);
}

bool isAllZeros(const QString &digits)
{
    for (const QChar digit : digits) {
        if (digit != QLatin1Char('0') && digit != QLatin1Char('.'))
            return false;
    }
    return true;
}
} // namespace

QString normalizePastedNumber(const QString &text, int decimals)
{
    QString s = text.trimmed();
    s.replace(kMinusSign, QLatin1Char('-'));
    if (kGroupedNumber.match(s).hasMatch())
        s.remove(kGroupingSpace);
    s.replace(QLatin1Char(','), QLatin1Char('.'));

    const QRegularExpressionMatch number = kPlainNumber.match(s);
    if (!number.hasMatch())
        return s;
    const QString sign = number.captured(1);
    QString whole = number.captured(2);
    const bool hasPoint = number.hasCaptured(3);
    const QString fraction = number.captured(4);
    if (whole.isEmpty() && fraction.isEmpty())
        return s;
    if (whole.isEmpty())
        whole = QStringLiteral("0");

    const int allowedDecimals = qMax(decimals, 0);
    if (fraction.size() <= allowedDecimals && !(hasPoint && allowedDecimals == 0))
        return sign + whole + (hasPoint ? QLatin1Char('.') + fraction : QString());
    if (fraction.size() <= allowedDecimals)
        return sign + whole;
    const QString rounded = roundedDigits(whole, fraction, allowedDecimals);
    return (isAllZeros(rounded) ? QString() : sign) + rounded;
}
