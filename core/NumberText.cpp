/*
 * Number reading and writing always goes through the C locale, and the zero-defaulting helpers
 * turn every failed parse into 0.
 */
#include "core/NumberText.h"

#include <QLocale>

#include <cmath>

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Texts such as "inf" or "nan" convert to non-finite values. isfinite turns them into nothing,
    // so callers only ever get finite numbers.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double numberOrZero(const QString &text) { return parseNumber(text).value_or(0.0); }

int integerOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString formatFixed(double value, int decimals) { return QString::number(value, 'f', decimals); }
