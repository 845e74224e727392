#pragma once

#include <QString>

#include <optional>

// Reading and writing the numbers of the calculator pages: always with the
// point as decimal separator and without digit grouping, whatever the system
// locale.

// The number in text (blanks at either end allowed), or nothing for an empty
// text, a text that is not a number, or a value that is not finite.
std::optional<double> parseNumber(const QString &text);

// The number in text, or 0 when there is none.
double numberOrZero(const QString &text);

// A base-10 integer in the signed 32-bit range, or 0 when text holds none.
int integerOrZero(const QString &text);

// value in fixed-point notation with the given count of decimals: a leading
// minus for negative values, a point, no grouping.
QString formatFixed(double value, int decimals);
