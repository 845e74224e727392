/*
 * Turns a form row into one tab-separated line of caption, value and unit for the clipboard. The
 * unit comes from the explicit argument if given. Otherwise it is taken from a unit-like suffix of
 * the value, or from a unit-like tail of the label, found in its last parentheses or after its
 * last comma. looksLikeUnit is the shared test: short text with no spaces and no letter run that
 * reads like a word.
 */
#include "core/ClipboardRow.h"

#include <QRegularExpression>

namespace {

const QString kResultCaption = QStringLiteral("Результат");
const QString kCaptionSeparator = QStringLiteral(": ");
const QChar kTab = QLatin1Char('\t');
// Limits for looksLikeUnit: at most 12 characters, and letter runs of at most 3. A run of exactly
// 3 passes only if it is not all lowercase, so "kPa" passes and "abc" does not.
constexpr int kLongestUnit = 12;
constexpr int kLongestUnitWord = 3;

QString removeTrailingColon(const QString &label)
{
    QString text = label.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// A cell never holds the tab or line break that would split the table.
QString cell(const QString &text)
{
    QString clean = text;
    // Each run of tabs and line breaks becomes a single space.
    clean.replace(QRegularExpression(QStringLiteral("[\\t\\r\\n]+")), QStringLiteral(" "));
    return clean.trimmed();
}

// The comma-separated parts of text with the part at unitIndex left out.
QString joinWithout(const QStringList &parts, int unitIndex)
{
    QStringList kept;
    for (int i = 0; i < parts.size(); ++i) {
        if (i != unitIndex)
            kept << parts.at(i);
    }
    return kept.join(QStringLiteral(", "));
}

// The index of the last part that looks like a unit, or -1.
int lastUnitIndex(const QStringList &parts)
{
    for (int i = parts.size() - 1; i >= 0; --i) {
        if (looksLikeUnit(parts.at(i)))
            return i;
    }
    return -1;
}

QStringList trimmedParts(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// Called only for text that ends in ')' and holds '('. The inside of the last parenthesis is split
// at commas and its last unit-like part is taken out. Example: "Flow (normal, Nm3/h)" gives
// caption "Flow (normal)" and unit "Nm3/h".
LabelParts splitParenthesised(const QString &text)
{
    const int open = text.lastIndexOf(QLatin1Char('('));
    const QStringList parts = trimmedParts(text.mid(open + 1, text.size() - open - 2));
    const int unitIndex = lastUnitIndex(parts);
    if (unitIndex < 0)
        return { text, QString() };
    const QString head = text.left(open).trimmed();
    const QString rest = joinWithout(parts, unitIndex);
    const QString caption = rest.isEmpty() ? head : head + QStringLiteral(" (") + rest + QLatin1Char(')');
    return { caption, parts.at(unitIndex) };
}

LabelParts splitCommaTail(const QString &text)
{
    const int comma = text.lastIndexOf(QLatin1Char(','));
    const QString tail = text.mid(comma + 1).trimmed();
    // Example: "Развёрнутая длина, мм" gives caption "Развёрнутая длина" and unit "мм"; text with
    // no comma comes back whole.
    if (comma < 0 || !looksLikeUnit(tail))
        return { text, QString() };
    return { text.left(comma).trimmed(), tail };
}

} // namespace

bool looksLikeUnit(const QString &text)
{
    if (text.isEmpty() || text.size() > kLongestUnit)
        return false;
    static const QRegularExpression space(QStringLiteral("\\s"));
    if (text.contains(space))
        return false;
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString letters = match.next().captured();
        if (letters.size() > kLongestUnitWord)
            return false;
        if (letters.size() == kLongestUnitWord && letters == letters.toLower())
            return false;
    }
    return true;
}

LabelParts splitLabel(const QString &label)
{
    const QString text = removeTrailingColon(label);
    if (text.endsWith(QLatin1Char(')')) && text.contains(QLatin1Char('(')))
        return splitParenthesised(text);
    return splitCommaTail(text);
}

ValueParts splitValue(const QString &text)
{
    // Matches a leading number with an optional sign (U+2212 included) and a decimal part after a
    // dot or comma. The rest must be empty or unit-like, or else the whole text is the value.
    // Example: "12,5 кВт" gives "12,5" and "кВт".
    static const QRegularExpression numberFirst(
        QStringLiteral("^([-+\\x{2212}]?\\d+(?:[.,]\\d+)?)\\s*(.*)$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = numberFirst.match(trimmed);
    if (!match.hasMatch())
        return { trimmed, QString() };
    const QString suffix = match.captured(2).trimmed();
    if (!suffix.isEmpty() && !looksLikeUnit(suffix))
        return { trimmed, QString() };
    return { match.captured(1), suffix };
}

QString clipboardRow(const QString &label, const QString &valueText, const QString &unit)
{
    QString rowLabel = label;
    QString shown = valueText.trimmed();
    if (shown.isEmpty())
        return QString();
    // With no label, the caption is the part of the value before its first ": ". The fixed result
    // caption is used when there is no such part, or when the separator starts the text.
    if (removeTrailingColon(rowLabel).isEmpty()) {
        const int separator = shown.indexOf(kCaptionSeparator);
        if (separator > 0) {
            rowLabel = shown.left(separator);
            shown = shown.mid(separator + kCaptionSeparator.size()).trimmed();
        } else {
            rowLabel = kResultCaption;
        }
    }
    const LabelParts labelParts = splitLabel(rowLabel);
    const ValueParts valueParts = splitValue(shown);
    // A value that only repeats the caption or the label gives no row.
    if (valueParts.value == labelParts.caption || valueParts.value == removeTrailingColon(rowLabel))
        return QString();
    QString rowUnit = unit.trimmed();
    // An explicit unit wins, then the value's own unit, then the label's.
    if (rowUnit.isEmpty())
        rowUnit = valueParts.unit.isEmpty() ? labelParts.unit : valueParts.unit;
    return cell(labelParts.caption) + kTab + cell(valueParts.value) + kTab + cell(rowUnit);
}
