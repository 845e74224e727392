#include "widgets/TabBuilders.h"

#include "widgets/LabelColumn.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 6;
constexpr int kButtonRowVerticalMargin = 12;
constexpr int kOptionColumnBottomMargin = 12;
constexpr int kPageMargin = 12;
// Widest a calculate or reset button grows: side by side the two span about
// a form's label and field columns, also on a maximised window.
constexpr int kRowButtonMaximumWidth = 340;
} // namespace

QScrollArea *makeScrollPage(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *container = new QWidget;
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    LabelColumn::share(container);

    auto *scroll = new QScrollArea(parent);
    scroll->setWidget(container);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QHBoxLayout *makeButtonRow(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : { first, second }) {
        button->setMaximumWidth(kRowButtonMaximumWidth);
        row->addWidget(button);
    }
    // Keeps the buttons together at the left when they stop growing.
    row->addStretch();
    row->setContentsMargins(0, kButtonRowVerticalMargin, 0, kButtonRowVerticalMargin);
    row->setSpacing(kSpacing);
    return row;
}

QLabel *makeResultLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignLeft);
    label->setProperty("class", QStringLiteral("result-label"));
    // Selectable with the mouse, so a result can be copied; the label takes
    // no keyboard focus, so Tab and Enter pass over it as before.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QVBoxLayout *makeOptionColumn(const QList<QAbstractButton *> &buttons, QAbstractButton *checked)
{
    auto *column = new QVBoxLayout;
    for (QAbstractButton *button : buttons)
        column->addWidget(button);
    if (checked)
        checked->setChecked(true);
    column->setSpacing(kSpacing);
    column->setContentsMargins(0, 0, 0, kOptionColumnBottomMargin);
    return column;
}

void applyPageMargins(QLayout *layout)
{
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    layout->setSpacing(kSpacing);
}
