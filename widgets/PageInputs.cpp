/*
 * Reads and writes a page's named inputs through one JSON object. inputs() collects every
 * descendant that isNamedInput accepts, and capture, restore and watch each rebuild that list on
 * every call. capture stores each value through valueOf. restore sets choices through
 * restoreChoice first and texts in a second pass. watch connects each input's change signal to one
 * callback.
 */
#include "widgets/PageInputs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonValue>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

const QString kIndexKey = QStringLiteral("index");
const QString kTextKey = QStringLiteral("text");
// Qt names the parts it builds inside its own widgets "qt_..."; those are
// not inputs of the page.
const QString kQtInternalPrefix = QStringLiteral("qt_");

bool isNamedInput(const QWidget *widget)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(kQtInternalPrefix))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
}

QJsonValue valueOf(const QWidget *input)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(input))
        return field->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(input))
        return QJsonObject { { kIndexKey, combo->currentIndex() }, { kTextKey, combo->currentText() } };
    // Reached only for inputs that isNamedInput accepted and that are neither line edits nor combo
    // boxes, so the widget is a check box or radio button and the cast is not null.
    return qobject_cast<const QAbstractButton *>(input)->isChecked();
}

// The stored item when it still holds the stored text, else the item with
// that text, else none (-1): a list that changed never gets a wrong choice.
int storedIndex(const QComboBox *combo, const QJsonObject &choice)
{
    // toInt(-1) gives -1 for a missing or non-numeric index. Example: a stored {index 2, text
    // "Copper"} whose item 2 now reads otherwise falls through to findText("Copper"), which gives
    // -1 if no item has that text.
    const int index = choice.value(kIndexKey).toInt(-1);
    const QString text = choice.value(kTextKey).toString();
    if (index >= 0 && index < combo->count() && combo->itemText(index) == text)
        return index;
    return combo->findText(text);
}

void restoreChoice(QWidget *input, const QJsonValue &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(input)) {
        if (!value.isObject())
            return;
        const int index = storedIndex(combo, value.toObject());
        if (index >= 0)
            combo->setCurrentIndex(index);
        return;
    }
    auto *button = qobject_cast<QAbstractButton *>(input);
    // click() flips a check box, so clicking when the state already matches would invert it. A
    // value that is not a bool, or a widget that is no button, is ignored.
    if (!button || !value.isBool() || button->isChecked() == value.toBool())
        return;
    // A radio button is only ever switched on; its group switches the
    // others off. A click runs what a user's click runs.
    if (qobject_cast<QRadioButton *>(button) && !value.toBool())
        return;
    button->click();
}

} // namespace

namespace PageInputs {

QList<QWidget *> inputs(const QWidget *page)
{
    QList<QWidget *> found;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (isNamedInput(widget))
            found.append(widget);
    }
    return found;
}

QJsonObject capture(const QWidget *page)
{
    QJsonObject values;
    // QJsonObject::insert replaces an existing key, so when two inputs share a name only the later
    // one in tree order is kept.
    for (const QWidget *input : inputs(page))
        values.insert(input->objectName(), valueOf(input));
    return values;
}

void restore(QWidget *page, const QJsonObject &values)
{
    const QList<QWidget *> all = inputs(page);
    for (QWidget *input : all) {
        // Line edits wait for the second pass, so any text that a choice's signal handlers write
        // into a field is then replaced by the stored text.
        if (!qobject_cast<QLineEdit *>(input) && values.contains(input->objectName()))
            restoreChoice(input, values.value(input->objectName()));
    }
    for (QWidget *input : all) {
        auto *field = qobject_cast<QLineEdit *>(input);
        const QJsonValue value = values.value(input->objectName());
        if (field && value.isString())
            field->setText(value.toString());
    }
}

void watch(const QWidget *page, const QObject *context, const std::function<void()> &onChange)
{
    // A radio group switch emits toggled on the button going off and on the one going on, so
    // onChange runs twice for it. The connections end when context is destroyed.
    for (QWidget *input : inputs(page)) {
        if (auto *field = qobject_cast<QLineEdit *>(input))
            QObject::connect(field, &QLineEdit::textChanged, context, onChange);
        else if (auto *combo = qobject_cast<QComboBox *>(input))
            QObject::connect(combo, &QComboBox::currentIndexChanged, context, onChange);
        else if (auto *button = qobject_cast<QAbstractButton *>(input))
            QObject::connect(button, &QAbstractButton::toggled, context, onChange);
    }
}

} // namespace PageInputs
