#pragma once

#include <QString>

class QFormLayout;
class QLayout;

// The clipboard text of one calculator section: a line "caption<TAB>value
// <TAB>unit" (see clipboardRow) for every row of form that holds a value,
// then one for every result label in below (the section's layout under the
// form), then the rows of a result table, each cell in its own column.
QString sectionClipboardText(const QFormLayout *form, const QLayout *below);
