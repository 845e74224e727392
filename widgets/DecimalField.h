#pragma once

#include <QString>

class QLineEdit;

// Name of the dynamic property of a fraction field that remembers whether
// the user removed the point of "0." by hand.
inline constexpr char kWasZeroManuallyProperty[] = "wasZeroManually";

// Turns a line edit into a decimal field: a C-locale validator with the given
// range and decimals, the point as the only decimal separator whatever the
// keyboard layout (a field of 0 decimals refuses it), pasted text made into
// a number the field takes, and the text tidied after every edit by the user.
void setupDecimalField(QLineEdit *lineEdit, double minimum, double maximum, int decimals);

// A decimal field for values from 0 to 1 with 2 decimals that in addition
// turns a lone "0" into "0." and any value above 1 into "1.0".
void setupFractionField(QLineEdit *lineEdit);

// The text a decimal field shows after the user's edit: a leading separator
// gets a "0" in front, commas become points and only the first point stays.
QString normalizeDecimalText(const QString &text);

// The text a fraction field shows after the user's edit. wasZeroManually
// tells whether a lone "0" is to stay as typed.
QString normalizeFractionText(const QString &text, bool wasZeroManually);
