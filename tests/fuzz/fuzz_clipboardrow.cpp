// The clipboard line of a form row: label and shown value split into
// caption, value and unit, joined by tabs for a spreadsheet.

#include "FuzzCheck.h"
#include "core/ClipboardRow.h"

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {
constexpr size_t kLongestPart = 200;

QString utf8Text(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString label = utf8Text(provider.ConsumeRandomLengthString(kLongestPart));
    const QString value = utf8Text(provider.ConsumeRandomLengthString(kLongestPart));
    const QString unit = utf8Text(provider.ConsumeRemainingBytesAsString());

    splitLabel(label);
    splitValue(value);
    looksLikeUnit(unit);
    const QString row = clipboardRow(label, value, unit);
    if (row.isEmpty())
        return 0;
    fuzzCheck(row.count(QLatin1Char('\t')) == 2, "a clipboard row is three cells");
    fuzzCheck(
        !row.contains(QLatin1Char('\n')) && !row.contains(QLatin1Char('\r')), "a clipboard row is one line");
    return 0;
}
