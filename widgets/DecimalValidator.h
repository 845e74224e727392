#pragma once

#include <QDoubleValidator>

// The validator of the decimal fields: a C-locale QDoubleValidator in
// standard notation that never rewrites a text. Qt's own fixup, run when a
// field whose text is not acceptable loses focus, cuts extra decimals; a
// value the program wrote (a medium's specific heat, a converted flow) may
// hold more decimals than the field accepts from the keyboard, and leaving
// the field must not change it behind the user's back.
class DecimalValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    DecimalValidator(double minimum, double maximum, int decimals, QObject *parent);

    void fixup(QString &input) const override;
};
