/*
 * Builds the widgets of a calculator section and names them all from one prefix. The free
 * functions make single named inputs. SectionBuilder makes a container widget whose vertical
 * layout holds a form layout, and it adds rows to the form and buttons or result labels to the
 * form or below it. finish() styles the rows and hands the container to a CollapsibleSection.
 * addButtonRow wires the copy button and the section's shortcuts to the two layouts.
 * sectionResetButtons later finds the reset buttons through a dynamic property set on them.
 */
#include "widgets/SectionBuilder.h"

#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/DecimalField.h"
#include "widgets/SectionClipboard.h"
#include "widgets/TabBuilders.h"
#include "widgets/WheelFocusFilter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString kCopyCaption = QStringLiteral("Копировать");
// Marks the reset buttons the builder makes, so a page's resets can be found.
const char *const kSectionResetProperty = "sectionReset";

// A shortcut active while the focus is anywhere inside section.
QShortcut *makeSectionShortcut(QWidget *section, const QList<QKeySequence> &keys)
{
    auto *shortcut = new QShortcut(section);
    shortcut->setKeys(keys);
    // With this context, two sections of one page can both bind Ctrl+Enter; the section that holds
    // the focus receives it.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}
} // namespace

// Only the role's first character is raised: ("cable", "power") gives "cablePower". With either
// part empty the other is returned unchanged, so ("", "power") stays "power".
QString widgetName(const QString &prefix, const QString &role)
{
    if (prefix.isEmpty() || role.isEmpty())
        return prefix + role;
    return prefix + role.front().toUpper() + role.mid(1);
}

QLineEdit *makeNumberField(const QString &name, const NumberRange &range)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    setupDecimalField(field, range.minimum, range.maximum, range.decimals);
    return field;
}

QLineEdit *makeFractionField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    setupFractionField(field);
    return field;
}

QComboBox *makeComboBox(const QString &name, const QStringList &items, int currentIndex)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(currentIndex);
    WheelFocusFilter::install(combo);
    return combo;
}

QCheckBox *makeCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// The initializer list relies on member order. content is declared before containerLayout, so the
// container exists when the vertical layout is built on it. prefix is set before name() runs in
// the body.
SectionBuilder::SectionBuilder(const QString &prefix, Margins margins)
    : prefix(prefix)
    , content(new QWidget)
    , containerLayout(new QVBoxLayout(content))
    , formLayout(new QFormLayout)
{
    content->setObjectName(name(QStringLiteral("Section")));
    if (margins == Margins::Page)
        applyPageMargins(containerLayout);
    // The form goes in first, so result labels and below-form button rows added later to
    // containerLayout sit beneath it.
    containerLayout->addLayout(formLayout);
}

QString SectionBuilder::name(const QString &role) const { return widgetName(prefix, role); }

QLineEdit *SectionBuilder::addNumberRow(const QString &label, const QString &role, const NumberRange &range)
{
    QLineEdit *field = makeNumberField(name(role), range);
    formLayout->addRow(label, field);
    return field;
}

QLineEdit *SectionBuilder::addFractionRow(const QString &label, const QString &role)
{
    QLineEdit *field = makeFractionField(name(role));
    formLayout->addRow(label, field);
    return field;
}

QComboBox *SectionBuilder::addComboRow(
    const QString &label, const QString &role, const QStringList &items, int currentIndex)
{
    QComboBox *combo = makeComboBox(name(role), items, currentIndex);
    formLayout->addRow(label, combo);
    return combo;
}

void SectionBuilder::addRow(const QString &label, QWidget *field) { formLayout->addRow(label, field); }

void SectionBuilder::addRow(const QString &label, QLayout *field) { formLayout->addRow(label, field); }

void SectionBuilder::addCheckBoxRow(const QString &label, const QList<QCheckBox *> &boxes)
{
    auto *row = new QHBoxLayout;
    for (QCheckBox *box : boxes)
        row->addWidget(box);
    formLayout->addRow(label, row);
}

QList<QPushButton *> sectionResetButtons(const QWidget *page)
{
    QList<QPushButton *> buttons;
    // findChildren searches all descendants. Only buttons carrying the property set in
    // addButtonRow count, so calculate and copy buttons are left out.
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->property(kSectionResetProperty).toBool())
            buttons.append(button);
    }
    return buttons;
}

ButtonPair SectionBuilder::addButtonRow(
    const QString &calculateCaption, const QString &resetCaption, Placement placement)
{
    ButtonPair buttons;
    buttons.calculate = new QPushButton(calculateCaption);
    buttons.calculate->setObjectName(name(QStringLiteral("Calculate")));
    buttons.reset = new QPushButton(resetCaption);
    buttons.reset->setObjectName(name(QStringLiteral("Reset")));
    buttons.reset->setProperty(kSectionResetProperty, true);
    buttons.copy = new QPushButton(kCopyCaption);
    buttons.copy->setObjectName(name(QStringLiteral("Copy")));
    QHBoxLayout *row = makeButtonRow(buttons.calculate, buttons.reset);
    // Added after makeButtonRow's stretch, so the copy button sits at the row's right end, apart
    // from calculate and reset.
    row->addWidget(buttons.copy);
    connectSectionKeys(buttons);
    // BelowForm appends to the container after whatever it already holds, so the order of the
    // addButtonRow and addResultLabel calls decides which comes first.
    if (placement == Placement::InForm)
        formLayout->addRow(row);
    else
        containerLayout->addLayout(row);
    return buttons;
}

void SectionBuilder::connectSectionKeys(const ButtonPair &buttons)
{
    const QFormLayout *form = formLayout;
    const QVBoxLayout *below = containerLayout;
    // The lambda holds the layouts, not a snapshot of their contents, so the text is built from
    // the rows as they stand at click time. Passing content as the context drops the connection
    // together with the container.
    QObject::connect(buttons.copy, &QPushButton::clicked, content,
        [form, below] { QGuiApplication::clipboard()->setText(sectionClipboardText(form, below)); });
    QShortcut *copy = makeSectionShortcut(content, { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C) });
    // The shortcuts click the buttons rather than repeating their work, so keyboard and mouse take
    // one path.
    QObject::connect(copy, &QShortcut::activated, buttons.copy, &QPushButton::click);
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; listing both makes
    // either work.
    QShortcut *calculate = makeSectionShortcut(
        content, { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) });
    QObject::connect(calculate, &QShortcut::activated, buttons.calculate, &QPushButton::click);
}

QLabel *SectionBuilder::addResultRow(const QString &label, const QString &role)
{
    QLabel *result = makeResultLabel(QString());
    result->setObjectName(name(role));
    formLayout->addRow(label, result);
    return result;
}

QLabel *SectionBuilder::addResultLabel(const QString &role)
{
    QLabel *result = makeResultLabel(QString());
    result->setObjectName(name(role));
    containerLayout->addWidget(result);
    return result;
}

CollapsibleSection *SectionBuilder::finish(const QString &title)
{
    applyFormStyles(content, formLayout, {});
    return new CollapsibleSection(title, content);
}
