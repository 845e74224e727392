// The numbers of the calculator pages: typed text read with parseNumber and
// its neighbours, fixed-point text written back, and clipboard text made
// fit for a numeric field.

#include "FuzzCheck.h"
#include "core/NumberText.h"
#include "core/PastedNumber.h"

#include <QRegularExpression>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {
// Largest count of decimals a field of the program holds, with margin.
constexpr int kMaxDecimals = 8;
// Characters the rounding of a pasted number may add to its text.
const QString kRoundingCharacters = QStringLiteral("0123456789.-");
// A pasted text that is a plain ASCII decimal number once trimmed.
const QRegularExpression kPlainAsciiNumber(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));

// Half a unit in the last kept decimal, plus what converting the decimal
// texts to doubles may lose.
bool closeEnough(double written, double read, int decimals)
{
    const double allowed = 0.5 * std::pow(10.0, -decimals) + std::abs(written) * 1e-14 + 1e-300;
    return std::abs(written - read) <= allowed;
}

void checkFormatFixedReadsBack(double value, int decimals)
{
    const QString text = formatFixed(value, decimals);
    const std::optional<double> read = parseNumber(text);
    fuzzCheck(read.has_value(), "formatFixed gives text that parseNumber reads");
    fuzzCheck(closeEnough(value, *read, decimals), "formatFixed keeps the value to its decimals");
}

void checkPastedNumber(const QString &text, int decimals)
{
    const QString pasted = normalizePastedNumber(text, decimals);
    fuzzCheck(normalizePastedNumber(pasted, decimals) == pasted, "a normalized paste stays as it is");
    const QString tidied = text.trimmed();
    for (const QChar c : pasted) {
        fuzzCheck(tidied.contains(c) || kRoundingCharacters.contains(c),
            "a normalized paste adds no character but digits, point and minus");
    }
    if (!kPlainAsciiNumber.match(tidied).hasMatch())
        return;
    const std::optional<double> before = parseNumber(tidied);
    if (!before)
        return;
    const std::optional<double> after = parseNumber(pasted);
    fuzzCheck(after.has_value(), "a plain number pasted stays a number");
    fuzzCheck(closeEnough(*before, *after, qMax(decimals, 0)), "a pasted number is rounded to its field");
    const int point = pasted.indexOf(QLatin1Char('.'));
    fuzzCheck(point < 0 || pasted.size() - point - 1 <= qMax(decimals, 0),
        "a pasted number has no more decimals than its field");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int decimals = provider.ConsumeIntegralInRange<int>(-1, kMaxDecimals);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

    const std::optional<double> value = parseNumber(text);
    fuzzCheck(!value || std::isfinite(*value), "parseNumber gives only finite numbers");
    fuzzCheck(numberOrZero(text) == value.value_or(0.0), "numberOrZero is parseNumber or 0");
    integerOrZero(text);
    if (value && decimals >= 0)
        checkFormatFixedReadsBack(*value, decimals);
    checkPastedNumber(text, decimals);
    return 0;
}
