#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Builders every calculator page is assembled from. Each returns a new
// object that the caller puts into its own layout, which then owns it.

// A frameless scroll area, child of parent, stacking the widgets in order
// above a stretch. The forms of all the widgets share one label column, so
// their fields start at the same x.
QScrollArea *makeScrollPage(QWidget *parent, const QList<QWidget *> &widgets);

// The row of a section's calculate and reset buttons, which stop growing at
// a width that suits their captions and stay together at the left.
QHBoxLayout *makeButtonRow(QWidget *first, QWidget *second);

// A left-aligned, mouse-selectable result label that the themes find by
// its "class" property.
QLabel *makeResultLabel(const QString &text);

// A column of option buttons; the given one, if any, starts checked.
QVBoxLayout *makeOptionColumn(const QList<QAbstractButton *> &buttons, QAbstractButton *checked = nullptr);

// Margins 12 on every side and spacing 6.
void applyPageMargins(QLayout *layout);

// widget with tip as its tool tip, for building a row in one expression.
template <typename Widget> Widget *withToolTip(Widget *widget, const QString &tip)
{
    widget->setToolTip(tip);
    return widget;
}
