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

// Each action returns whether it could be done and did what it should; a
// test checks that at the call, QVERIFY(typeInto(field, "10")), so a failed
// step stops the test there. On failure it also says why in one warning.

inline bool fail(const char *why)
{
    qWarning("user action failed: %s", why);
    return false;
}

// Clicks the section's header and lets its opening animation run to its
// end at once, as if its 150 ms had passed, so the controls inside have
// their real sizes. How the animation runs in real time is the collapsible
// section's own test.
[[nodiscard]] inline bool expand(CollapsibleSection *section)
{
    if (!section)
        return fail("no section");
    if (section->isExpanded())
        return fail("the section is already open");
    QTest::mouseClick(section->headerButton(), Qt::LeftButton);
    auto *animation = section->findChild<QPropertyAnimation *>();
    if (!animation)
        return fail("the section has no animation");
    const bool backward = animation->direction() == QAbstractAnimation::Backward;
    animation->setCurrentTime(backward ? 0 : animation->totalDuration());
    if (!QTest::qWaitFor([animation] { return animation->state() == QAbstractAnimation::Stopped; }))
        return fail("the opening animation did not end");
    // The layouts above the section (the page, its scroll area) settle on
    // posted layout requests, one level per pass.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return section->isExpanded() || fail("the section did not open");
}

// Shows page at 900 × 700 and opens every closed section of it.
[[nodiscard]] inline bool showWithEverySectionOpen(QWidget *page)
{
    page->resize(900, 700);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return fail("the page was not shown");
    for (CollapsibleSection *section : page->findChildren<CollapsibleSection *>()) {
        if (!section->isExpanded() && !expand(section))
            return false;
    }
    return true;
}

[[nodiscard]] inline bool typeInto(QLineEdit *field, const QString &text)
{
    if (!field)
        return fail("no field");
    field->setFocus();
    QTest::keyClicks(field, text);
    return true;
}

// Empties a field the way a user does: select everything, then Backspace.
[[nodiscard]] inline bool clearByHand(QLineEdit *field)
{
    if (!field)
        return fail("no field");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    return field->text().isEmpty() || fail("the field is not empty");
}

// Opens the combo box's list and clicks the item with this text, so the
// selection jumps straight to it.
[[nodiscard]] inline bool choose(QComboBox *combo, const QString &text)
{
    if (!combo)
        return fail("no combo box");
    const int target = combo->findText(text, Qt::MatchExactly);
    if (target < 0)
        return fail(qUtf8Printable(QStringLiteral("no item ") + text));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return fail("the list did not open");
    const QModelIndex item = list->model()->index(target, combo->modelColumn(), list->rootIndex());
    list->scrollTo(item);
    // The part of the item the list shows: a menu-like list (the style's
    // own, without a theme) may leave the last item partly below its edge.
    const QRect shown = list->visualRect(item).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
    if (!QTest::qWaitFor([list] { return !list->isVisible(); }))
        return fail("the list did not close");
    return combo->currentText() == text || fail(qUtf8Printable(QStringLiteral("not chosen: ") + text));
}

// Moves the combo box to the item with this text with the arrow keys, one
// item at a time: every item passed on the way becomes current in turn.
[[nodiscard]] inline bool stepTo(QComboBox *combo, const QString &text)
{
    if (!combo)
        return fail("no combo box");
    const int target = combo->findText(text, Qt::MatchExactly);
    if (target < 0)
        return fail(qUtf8Printable(QStringLiteral("no item ") + text));
    combo->setFocus();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
    return combo->currentText() == text || fail(qUtf8Printable(QStringLiteral("not reached: ") + text));
}

[[nodiscard]] inline bool pressEnter(QLineEdit *field)
{
    if (!field)
        return fail("no field");
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

[[nodiscard]] inline bool click(QAbstractButton *button)
{
    if (!button)
        return fail("no button");
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Clicks an option button on its indicator: a radio button stretched across
// the page reacts only to clicks on its indicator and text, not on the empty
// space to their right.
[[nodiscard]] inline bool clickOption(QAbstractButton *option)
{
    if (!option)
        return fail("no option button");
    QTest::mouseClick(
        option, Qt::LeftButton, Qt::NoModifier, QPoint(option->height() / 2, option->height() / 2));
    return true;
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
