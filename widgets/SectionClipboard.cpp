/*
 * Turns the widgets of a section's layouts into tab-separated clipboard lines. formLines walks the
 * form row by row. Spanning rows contribute only table lines, which are collected apart. Each
 * label/field row becomes one clipboardRow line, reading the field by widget type or, for a nested
 * layout, its ticked check boxes. sectionClipboardText then adds the result labels of below and
 * appends the table lines last. Lines that come back empty are dropped by appendLine.
 */
#include "widgets/SectionClipboard.h"

#include "core/ClipboardRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

const QString kTicked = QStringLiteral("да");
const QChar kTab = QLatin1Char('\t');

// What a row's field shows and the unit its own unit selector names.
struct ShownValue
{
    QString text;
    QString unit;
};

QString tickedCaptions(const QLayout *row)
{
    QStringList ticked;
    for (int i = 0; i < row->count(); ++i) {
        // Items that are no check box, including spacers whose widget() is null, are skipped.
        // Example: boxes A, B and C with A and C ticked give "A, C"; none ticked gives an empty
        // string.
        const auto *box = qobject_cast<const QCheckBox *>(row->itemAt(i)->widget());
        if (box && box->isChecked())
            ticked << box->text();
    }
    return ticked.join(QStringLiteral(", "));
}

// A field with a unit selector beside it sits in a row widget of its own.
ShownValue compoundValue(const QWidget *row)
{
    // findChild searches recursively and takes the first match, so only the first line edit and
    // the first combo box count. A row with no line edit gives empty text and an empty unit.
    const auto *field = row->findChild<const QLineEdit *>();
    const auto *units = row->findChild<const QComboBox *>();
    if (!field)
        return {};
    return { field->text(), units ? units->currentText() : QString() };
}

ShownValue widgetValue(const QWidget *widget)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return { field->text(), QString() };
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return { combo->currentText(), QString() };
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return { box->isChecked() ? kTicked : QString(), QString() };
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return { label->text(), QString() };
    return compoundValue(widget);
}

// simplified() turns line breaks and runs of spaces into single spaces, so one cell never spills
// onto another line.
QString cellText(const QTableWidgetItem *item) { return item ? item->text().simplified() : QString(); }

QStringList tableLines(const QTableWidget *table)
{
    QStringList lines;
    // An empty table yields no lines, not even its header.
    if (table->rowCount() == 0)
        return lines;
    QStringList header;
    for (int column = 0; column < table->columnCount(); ++column)
        header << cellText(table->horizontalHeaderItem(column));
    lines << header.join(kTab);
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << cellText(table->item(row, column));
        lines << cells.join(kTab);
    }
    return lines;
}

QString labelText(const QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}

void appendLine(QStringList &lines, const QString &line)
{
    if (!line.isEmpty())
        lines << line;
}

QStringList formLines(const QFormLayout *form, QStringList &tables)
{
    QStringList lines;
    for (int row = 0; row < form->rowCount(); ++row) {
        if (const QLayoutItem *spanning = form->itemAt(row, QFormLayout::SpanningRole)) {
            if (const auto *table = qobject_cast<const QTableWidget *>(spanning->widget()))
                tables << tableLines(table);
            // Other spanning rows, such as a button row placed in the form, give no line. Tables
            // are kept apart so that they come after all value lines.
            continue;
        }
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        if (!field)
            continue;
        const QString label = labelText(form->itemAt(row, QFormLayout::LabelRole));
        if (field->widget()) {
            const ShownValue shown = widgetValue(field->widget());
            appendLine(lines, clipboardRow(label, shown.text, shown.unit));
        } else if (field->layout()) {
            appendLine(lines, clipboardRow(label, tickedCaptions(field->layout())));
        }
    }
    return lines;
}

} // namespace

QString sectionClipboardText(const QFormLayout *form, const QLayout *below)
{
    QStringList tables;
    QStringList lines = formLines(form, tables);
    for (int i = 0; i < below->count(); ++i) {
        // The form layout itself and any button rows are layout items with no widget, so only
        // labels added below the form count.
        const auto *result = qobject_cast<const QLabel *>(below->itemAt(i)->widget());
        if (result)
            appendLine(lines, clipboardRow(QString(), result->text()));
    }
    lines << tables;
    // Nothing to copy gives an empty string rather than a lone newline. Otherwise the text ends
    // with a newline after its last line.
    if (lines.isEmpty())
        return QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
