#pragma once

#include "widgets/CollapsibleSection.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QtTest>

// What a user does on a calculator page, as real input events: open a
// section, type into a field, pick a combo box item with the arrow keys,
// press Enter, click a button.
namespace UserActions {

// Clicks the section's header and waits until its opening animation ends,
// so the controls inside have their real sizes.
inline void expand(CollapsibleSection *section)
{
    QVERIFY(section);
    QVERIFY(!section->isExpanded());
    QTest::mouseClick(section->headerButton(), Qt::LeftButton);
    auto *animation = section->findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
    QVERIFY(section->isExpanded());
}

inline void typeInto(QLineEdit *field, const QString &text)
{
    QVERIFY(field);
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Empties a field the way a user does: select everything, then Backspace.
inline void clearByHand(QLineEdit *field)
{
    QVERIFY(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Opens the combo box's list and clicks the item with this text, so the
// selection jumps straight to it.
inline void choose(QComboBox *combo, const QString &text)
{
    QVERIFY(combo);
    const int target = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(target >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex item = list->model()->index(target, combo->modelColumn(), list->rootIndex());
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentText(), text);
}

// Moves the combo box to the item with this text with the arrow keys, one
// item at a time: every item passed on the way becomes current in turn.
inline void stepTo(QComboBox *combo, const QString &text)
{
    QVERIFY(combo);
    const int target = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(target >= 0, qPrintable(text));
    combo->setFocus();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), text);
}

inline void pressEnter(QLineEdit *field)
{
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_Return);
}

inline void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks an option button on its indicator: a radio button stretched across
// the page reacts only to clicks on its indicator and text, not on the empty
// space to their right.
inline void clickOption(QAbstractButton *option)
{
    QVERIFY(option);
    QTest::mouseClick(
        option, Qt::LeftButton, Qt::NoModifier, QPoint(option->height() / 2, option->height() / 2));
}

// The label texts of a form's rows, top to bottom.
inline QStringList rowLabels(const QFormLayout *form)
{
    QStringList labels;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        labels << (label ? label->text() : QString());
    }
    return labels;
}

// The field widgets of a form's rows, top to bottom.
inline QList<QWidget *> rowFields(const QFormLayout *form)
{
    QList<QWidget *> fields;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
        fields << (item ? item->widget() : nullptr);
    }
    return fields;
}

} // namespace UserActions
