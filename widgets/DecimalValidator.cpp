/*
 * QDoubleValidator fixed to the C locale and standard notation, whose empty fixup never rewrites
 * text.
 */
#include "widgets/DecimalValidator.h"

#include <QLocale>

DecimalValidator::DecimalValidator(double minimum, double maximum, int decimals, QObject *parent)
    : QDoubleValidator(minimum, maximum, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
    setLocale(QLocale::c());
}

void DecimalValidator::fixup(QString &input) const { Q_UNUSED(input); }
