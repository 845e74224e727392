#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CollapsibleSection;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Range and count of decimals a numeric field accepts.
struct NumberRange
{
    double minimum;
    double maximum;
    int decimals;
};

// The object name of a page widget: its section's prefix followed by its
// role, in lower camel case ("flowThrough" + "Power" = "flowThroughPower").
// Tests and style sheets find widgets by these names.
QString widgetName(const QString &prefix, const QString &role);

// A decimal field limited to range, named name.
QLineEdit *makeNumberField(const QString &name, const NumberRange &range);

// A fraction field (0 to 1, two decimals), named name.
QLineEdit *makeFractionField(const QString &name);

// A combo box holding items with currentIndex selected, named name. The
// wheel changes it only while it has the focus; otherwise it scrolls the page.
QComboBox *makeComboBox(const QString &name, const QStringList &items, int currentIndex = 0);

// An unticked check box captioned caption, named name.
QCheckBox *makeCheckBox(const QString &name, const QString &caption);

// The buttons of a section: calculate, reset and the copy button that puts
// the section's inputs and results on the clipboard.
struct ButtonPair
{
    QPushButton *calculate = nullptr;
    QPushButton *reset = nullptr;
    QPushButton *copy = nullptr;
};

// Every section reset button inside page, so all of a page's sections can
// be reset at once.
QList<QPushButton *> sectionResetButtons(const QWidget *page);

// Builds one collapsible section of a calculator page: a container whose
// vertical layout holds a form layout; rows go into the form, buttons and
// result labels into the form or below it, as the page wants them. Every
// widget the builder makes is named widgetName(prefix, role). finish() runs
// the style pass over the rows and wraps the container into the section,
// which the page then owns; the builder itself is a short-lived helper.
class SectionBuilder
{
public:
    enum class Margins { Default, Page };
    enum class Placement { InForm, BelowForm };

    explicit SectionBuilder(const QString &prefix, Margins margins = Margins::Default);

    QString name(const QString &role) const;
    QFormLayout *form() const { return formLayout; }
    QVBoxLayout *layout() const { return containerLayout; }
    QWidget *container() const { return content; }

    QLineEdit *addNumberRow(const QString &label, const QString &role, const NumberRange &range);
    QLineEdit *addFractionRow(const QString &label, const QString &role);
    QComboBox *addComboRow(
        const QString &label, const QString &role, const QStringList &items, int currentIndex = 0);
    void addRow(const QString &label, QWidget *field);
    void addRow(const QString &label, QLayout *field);

    // A form row captioned label holding the boxes side by side.
    void addCheckBoxRow(const QString &label, const QList<QCheckBox *> &boxes);

    // Buttons named "<prefix>Calculate", "<prefix>Reset" and "<prefix>Copy"
    // ("Копировать"). While the focus is inside the section, Ctrl+Enter
    // presses the calculate button and Ctrl+Shift+C the copy button. The copy
    // button puts the section's rows on the clipboard (sectionClipboardText).
    ButtonPair addButtonRow(const QString &calculateCaption, const QString &resetCaption,
        Placement placement = Placement::InForm);

    // An empty result label as a form row captioned label; result labels
    // can be selected with the mouse and copied.
    QLabel *addResultRow(const QString &label, const QString &role);

    // An empty result label below the form.
    QLabel *addResultLabel(const QString &role);

    // Runs the style pass over everything added so far and returns the
    // section titled title, holding the container.
    CollapsibleSection *finish(const QString &title);

private:
    void connectSectionKeys(const ButtonPair &buttons);

    QString prefix;
    QWidget *content;
    QVBoxLayout *containerLayout;
    QFormLayout *formLayout;
};
