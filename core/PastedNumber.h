#pragma once

#include <QString>

// The text to insert into a numeric field for text taken from the clipboard:
// what a spreadsheet cell, a document or a web page gives when copied.
//
// Blanks and line ends at either end are dropped; spaces that group the
// digits of the whole part in threes ("1 500", also with a no-break, thin
// or narrow no-break space) are removed; a comma becomes the point and a
// typographic minus a plain one. A number with more decimals than the field
// holds is rounded to them, half away from zero, on its decimal digits (so
// 2.675 gives 2.68, which rounding the nearest double would miss); a field
// of 0 decimals gets a whole number. A text that is still no plain decimal
// number comes back tidied but otherwise as it was, for the field's
// validator to refuse.
QString normalizePastedNumber(const QString &text, int decimals);
