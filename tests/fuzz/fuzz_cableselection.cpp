// The cable selection over the data file the program ships: any power,
// group count, section limit, gland type, manufacturer and sensor count,
// including negative, infinite and not-a-number figures.

#include "CableSelectionCheck.h"
#include "cable/CableData.h"

#include <QFile>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
constexpr size_t kLongestName = 100;

CableRecords loadShippedRecords()
{
    QFile file(QStringLiteral(KESTRIVA_CABLE_DATA_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "❌ Cannot open %s\n", KESTRIVA_CABLE_DATA_FILE);
        std::abort();
    }
    const CableData data = parseCableData(file.readAll());
    if (data.problem != CableDataProblem::None || data.records.isEmpty()) {
        std::fprintf(stderr, "❌ %s holds no cable records\n", KESTRIVA_CABLE_DATA_FILE);
        std::abort();
    }
    return data.records;
}

// A figure as a field may give it, or one no field gives but the
// selection must still survive: not a number, or infinite either way.
double fuzzedFigure(FuzzedDataProvider &provider)
{
    switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    default:
        return provider.ConsumeFloatingPoint<double>();
    }
}

QString utf8Text(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const CableRecords records = loadShippedRecords();
    FuzzedDataProvider provider(data, size);
    CableRequest request;
    request.totalPowerKw = fuzzedFigure(provider);
    request.groupCount = provider.ConsumeIntegral<int>();
    request.heatingCable = provider.ConsumeBool();
    request.sectionLimitMm2 = fuzzedFigure(provider);
    request.sensorCount = provider.ConsumeIntegral<int>();
    request.glandType = utf8Text(provider.ConsumeRandomLengthString(kLongestName));
    request.manufacturer = utf8Text(provider.ConsumeRemainingBytesAsString());
    checkSelection(records, request);
    return 0;
}
