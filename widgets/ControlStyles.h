#pragma once

#include <QStringList>

class QComboBox;
class QFormLayout;
class QTableWidget;
class QTextEdit;
class QWidget;

// One style pass gives every control of a section the same sizes; colours
// and fonts come from the theme sheets.

// Spacing 12 and left-aligned labels for the form, then applyControlStyles;
// the form's fields stop growing at fieldMaximumWidth(). Does nothing unless
// both root and form are given.
void applyFormStyles(QWidget *root, QFormLayout *form, const QStringList &excludedNames);

// The width past which no field of a form grows.
int fieldMaximumWidth();

// Sizes every line edit, combo box, push button, check box, radio button and
// label below root (line edits and combo boxes no wider than
// fieldMaximumWidth()),
// skipping controls whose object name is excluded.
void applyControlStyles(QWidget *root, const QStringList &excludedNames);

// Fixed-height, non-editable combo box with a readable drop-down list, which
// the wheel changes only while it has the focus.
void styleComboBox(QComboBox *comboBox);

// Read-only table that grows with its contents.
void styleTable(QTableWidget *table);

// Read-only, expanding text view of at least 400 pixels.
void styleTextView(QTextEdit *textView);
