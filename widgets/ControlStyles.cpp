#include "widgets/ControlStyles.h"

#include "widgets/WheelFocusFilter.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

namespace {

constexpr int kFormSpacing = 12;
constexpr int kLineEditHeight = 32;
constexpr int kComboBoxHeight = 32;
constexpr int kPushButtonHeight = 36;
constexpr int kOptionHeight = 28;
constexpr int kLabelHeight = 28;
constexpr int kTextViewMinimumHeight = 400;
// Widest a form's field grows on a wide window: enough for the longest
// choice of any combo box, while the eye still finds a field's label.
constexpr int kFieldMaximumWidth = 420;

// Calls apply on every descendant of type T whose name is not excluded.
template <typename T, typename Apply>
void forEachControl(QWidget *root, const QStringList &excludedNames, Apply apply)
{
    const QList<T *> controls = root->findChildren<T *>();
    for (T *control : controls) {
        if (!excludedNames.contains(control->objectName()))
            apply(control);
    }
}

void setHeightAndPolicy(QWidget *widget, int minimumHeight, QSizePolicy::Policy vertical)
{
    widget->setMinimumHeight(minimumHeight);
    widget->setSizePolicy(QSizePolicy::Expanding, vertical);
}

// Stops every field of the form, and every row of fields built as one
// widget (a value beside its unit), from growing past kFieldMaximumWidth.
void limitFieldColumn(QFormLayout *form, const QStringList &excludedNames)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        const QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
        QWidget *field = item ? item->widget() : nullptr;
        if (field && !excludedNames.contains(field->objectName()))
            field->setMaximumWidth(kFieldMaximumWidth);
    }
}

} // namespace

void applyFormStyles(QWidget *root, QFormLayout *form, const QStringList &excludedNames)
{
    if (!root || !form)
        return;
    form->setVerticalSpacing(kFormSpacing);
    form->setHorizontalSpacing(kFormSpacing);
    form->setLabelAlignment(Qt::AlignLeft);
    applyControlStyles(root, excludedNames);
    limitFieldColumn(form, excludedNames);
}

void applyControlStyles(QWidget *root, const QStringList &excludedNames)
{
    if (!root)
        return;
    forEachControl<QLineEdit>(root, excludedNames, [](QLineEdit *edit) {
        setHeightAndPolicy(edit, kLineEditHeight, QSizePolicy::Fixed);
        edit->setMaximumWidth(kFieldMaximumWidth);
    });
    forEachControl<QComboBox>(root, excludedNames, [](QComboBox *combo) { styleComboBox(combo); });
    forEachControl<QPushButton>(root, excludedNames,
        [](QPushButton *button) { setHeightAndPolicy(button, kPushButtonHeight, QSizePolicy::Preferred); });
    forEachControl<QCheckBox>(root, excludedNames,
        [](QCheckBox *box) { setHeightAndPolicy(box, kOptionHeight, QSizePolicy::Fixed); });
    forEachControl<QRadioButton>(root, excludedNames,
        [](QRadioButton *button) { setHeightAndPolicy(button, kOptionHeight, QSizePolicy::Fixed); });
    forEachControl<QLabel>(root, excludedNames, [](QLabel *label) {
        setHeightAndPolicy(label, kLabelHeight, QSizePolicy::Fixed);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    });
}

void styleComboBox(QComboBox *comboBox)
{
    setHeightAndPolicy(comboBox, kComboBoxHeight, QSizePolicy::Fixed);
    comboBox->setMaximumWidth(kFieldMaximumWidth);
    comboBox->setEditable(false);
    comboBox->view()->setTextElideMode(Qt::ElideNone);
    // Every item of a list has the same font and height: the list measures
    // one item instead of laying out the text of each one whenever the
    // combo box's font or style changes.
    if (auto *list = qobject_cast<QListView *>(comboBox->view()))
        list->setUniformItemSizes(true);
    WheelFocusFilter::install(comboBox);
}

void styleTable(QTableWidget *table)
{
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

void styleTextView(QTextEdit *textView)
{
    if (!textView)
        return;
    textView->setMinimumHeight(kTextViewMinimumHeight);
    textView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textView->setReadOnly(true);
}

int fieldMaximumWidth() { return kFieldMaximumWidth; }
