// The cable data file: any bytes as the content of cable_data.json, read
// into records, then searched by a few
// typical selections.

#include "CableSelectionCheck.h"
#include "cable/CableData.h"

#include <QByteArray>

#include <cstdint>

namespace {
const QString kArmoredGland = QStringLiteral("под бронированный кабель");
const QString kUnarmoredGland = QStringLiteral("под небронированный кабель");
const QString kGoreltech = QStringLiteral("Горэлтех");
const QString kOtherMaker = QStringLiteral("Атекс электро");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const CableData cableData = parseCableData(content);
    if (cableData.problem != CableDataProblem::None) {
        fuzzCheck(cableData.records.isEmpty(), "a file that cannot be read gives no records");
        return 0;
    }

    checkSelection(cableData.records, CableRequest { 30.0, 2, true, 16.0, kArmoredGland, kGoreltech, 3 });
    checkSelection(cableData.records, CableRequest { 300.0, 1, false, 2.5, kUnarmoredGland, kOtherMaker, 0 });
    checkSelection(cableData.records, CableRequest { 0.5, 7, false, 1000.0, kArmoredGland, kOtherMaker, 1 });
    return 0;
}
