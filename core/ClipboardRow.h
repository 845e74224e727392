#pragma once

#include <QString>

// One row of a section as it goes to the clipboard: the tab-separated line
// "caption<TAB>value<TAB>unit" that a spreadsheet pastes as three cells.

// A form label split into its caption and the unit it names: "Мощность (P,
// кВт):" gives "Мощность (P)" and "кВт", "Запас, %" gives "Запас" and "%",
// "Расход воздуха (текущий)" keeps its caption whole and names no unit. A
// unit is the last part of the closing parentheses (or of the text after the
// last comma) that looks like a unit symbol: no spaces and no word of four
// or more letters or of three lowercase letters.
struct LabelParts
{
    QString caption;
    QString unit;
};
LabelParts splitLabel(const QString &label);

// A shown value split into the number and the unit suffix it carries:
// "12.34 кВт" gives "12.34" and "кВт"; a text that does not start with a
// number ("Ошибка ввода", "M6") stays whole.
struct ValueParts
{
    QString value;
    QString unit;
};
ValueParts splitValue(const QString &text);

// Whether text could be a unit symbol (see splitLabel).
bool looksLikeUnit(const QString &text);

// The clipboard line of a form row labelled label holding valueText, or an
// empty string when the row has no value to copy (an empty field, or a
// prompt that repeats its own caption). The unit is unit when given (a unit
// selector beside the field), else the value's suffix, else the label's
// unit. A result without a label takes its caption from its own text
// ("Рассчетный ток: 12.34 А"), or "Результат".
QString clipboardRow(const QString &label, const QString &valueText, const QString &unit = QString());
