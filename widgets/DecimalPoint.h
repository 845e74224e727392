#pragma once

#include <QString>

class QLineEdit;

// True for the key texts that ask for a decimal point: ",", ".", and the
// Russian-layout keys "б", "ю" and "/" that sit where the point is on a
// Latin keyboard.
bool isDecimalSeparatorKey(const QString &keyText);

// Inserts "." at the cursor unless the text already holds one. The text is
// set programmatically, so no edit handler runs and the validator is not
// consulted. The cursor ends up just after the point.
void insertDecimalPoint(QLineEdit *edit);
