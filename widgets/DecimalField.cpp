/*
 * Makes line edits into decimal and fraction fields, attaching the validator, the textEdited
 * normalizers and the key and paste filters as children of the line edit. A fraction field gets
 * both the decimal setup and its own handler and key filter, which share the wasZeroManually
 * property. Both textEdited handlers receive the same text, the one the user left.
 */
#include "widgets/DecimalField.h"

#include "widgets/DecimalValidator.h"

#include "widgets/DotKeyFilter.h"
#include "widgets/DotKeyFilterWithZeroTracking.h"
#include "widgets/PasteFilter.h"

#include <QLineEdit>
#include <QLocale>

namespace {
constexpr double kFractionMinimum = 0.0;
constexpr double kFractionMaximum = 1.0;
constexpr int kFractionDecimals = 2;
} // namespace

QString normalizeDecimalText(const QString &text)
{
    QString s = text;
    if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char(',')))
        s.prepend(QLatin1Char('0'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // "1.2.3": first is 1, removing every point gives "123", and inserting at 1 gives "1.23".
    if (s.count(QLatin1Char('.')) > 1) {
        const int first = s.indexOf(QLatin1Char('.'));
        s.remove(QLatin1Char('.'));
        s.insert(first, QLatin1Char('.'));
    }
    return s;
}

QString normalizeFractionText(const QString &text, bool wasZeroManually)
{
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    // Until the user deletes the point of "0." by hand, a lone "0" becomes "0.", so the next digit
    // lands after the point.
    if (s == QLatin1String("0") && !wasZeroManually)
        s = QStringLiteral("0.");
    bool ok = false;
    const double value = QLocale::c().toDouble(s, &ok);
    // Only a parsed value above 1 is clamped; text that does not parse is left as typed.
    if (ok && value > kFractionMaximum)
        s = QStringLiteral("1.0");
    return s;
}

void setupDecimalField(QLineEdit *lineEdit, double minimum, double maximum, int decimals)
{
    lineEdit->setValidator(new DecimalValidator(minimum, maximum, decimals, lineEdit));

    QObject::connect(lineEdit, &QLineEdit::textEdited, lineEdit, [lineEdit](const QString &text) {
        const QString normalized = normalizeDecimalText(text);
        if (normalized != text)
            lineEdit->setText(normalized);
    });

    lineEdit->installEventFilter(new DotKeyFilter(lineEdit, decimals));
    lineEdit->installEventFilter(new PasteFilter(lineEdit, decimals));
}

void setupFractionField(QLineEdit *lineEdit)
{
    setupDecimalField(lineEdit, kFractionMinimum, kFractionMaximum, kFractionDecimals);
    lineEdit->setProperty(kWasZeroManuallyProperty, false);

    QObject::connect(lineEdit, &QLineEdit::textEdited, lineEdit, [lineEdit](const QString &text) {
        const bool wasZeroManually = lineEdit->property(kWasZeroManuallyProperty).toBool();
        const QString normalized = normalizeFractionText(text, wasZeroManually);
        // Emptying the field clears the flag, so a freshly typed "0" becomes "0." again.
        if (normalized.isEmpty())
            lineEdit->setProperty(kWasZeroManuallyProperty, false);
        if (normalized != text)
            lineEdit->setText(normalized);
    });

    // Installed after setupDecimalField's DotKeyFilter, so Qt calls it first; it consumes
    // separator keys itself.
    lineEdit->installEventFilter(new DotKeyFilterWithZeroTracking(lineEdit));
}
