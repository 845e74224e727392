#include "cable/CableSelection.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
const QString kArmoredKey = QStringLiteral("cableArmored");
const QString kUnarmoredKey = QStringLiteral("cableUnarmored");
const QString kGoreltechKey = QStringLiteral("goreltech");
const QString kOtherMakerKey = QStringLiteral("other");
const QString kUnarmoredMarker = QStringLiteral("небронированный");
const QString kGoreltechName = QStringLiteral("Горэлтех");
const QStringList kGlandTextKeys = { QStringLiteral("glandName"), QStringLiteral("glandSize"),
    QStringLiteral("cableName"), QStringLiteral("cableDiameter") };
// Quantities are whole glands; every count a selection can reach (at most
// the int range of groups times 99 cables) is exact as a double.
constexpr int kQuantityDecimals = 0;

using Figures = CableRecords::Figures;

// The first record, in file order, within the section limit that carries
// powerKw (inclusive), found by one walk over the records. On the way it
// collects into rising the records within the limit that carry more power
// than every earlier one within it; when no record fits, the walk has seen
// them all and rising is complete. A record whose power is not a number
// carries nothing and is left out.
const Figures *firstFittingRecordCollectingRising(const std::vector<Figures> &searchable,
    double sectionLimitMm2, double powerKw, std::vector<const Figures *> &rising)
{
    for (const Figures &record : searchable) {
        if (!(sectionLimitMm2 >= record.maxSectionMm2) || std::isnan(record.maxPowerKw))
            continue;
        if (powerKw <= record.maxPowerKw)
            return &record;
        if (rising.empty() || record.maxPowerKw > rising.back()->maxPowerKw)
            rising.push_back(&record);
    }
    return nullptr;
}

// The first record, in file order, within the limit that carries
// powerPerCableKw (inclusive), given all rising records for that limit.
// Their powers rise strictly, so the first of them carrying the power is
// found by bisection, and no earlier record within the limit carries it:
// each of those carries at most the power of the rising record before it.
const Figures *firstFittingRecord(const std::vector<const Figures *> &rising, double powerPerCableKw)
{
    // Cheap refusal of a split count that leaves too much on each cable.
    if (rising.empty() || !(powerPerCableKw <= rising.back()->maxPowerKw))
        return nullptr;
    const auto found = std::lower_bound(rising.begin(), rising.end(), powerPerCableKw,
        [](const Figures *record, double power) { return record->maxPowerKw < power; });
    return found != rising.end() && powerPerCableKw <= (*found)->maxPowerKw ? *found : nullptr;
}

QString stringOrEmpty(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}
} // namespace

CableSelection selectGlandRows(const QJsonArray &records, const CableRequest &request)
{
    return selectGlandRows(CableRecords(records), request);
}

CableSelection selectGlandRows(const CableRecords &records, const CableRequest &request)
{
    CableSelection selection;
    if (request.groupCount <= 0) {
        selection.outcome = SelectionOutcome::GroupCountMissing;
        return selection;
    }
    const double powerPerGroupKw = request.totalPowerKw / static_cast<double>(request.groupCount);

    // Split count 1 walks the records; only when it finds nothing do the
    // other split counts search the rising records it collected.
    std::vector<const Figures *> rising;
    std::optional<GlandRow> supplyRow;
    for (int splitCount = 1; splitCount < kSplitCountLimit; ++splitCount) {
        const double powerPerCableKw = powerPerGroupKw / splitCount;
        // Split count 1 is always tried, even for a group below the floor.
        if (splitCount > 1 && powerPerCableKw < kMinimumPowerPerCableKw)
            break;
        const Figures *record = nullptr;
        if (splitCount == 1)
            record = firstFittingRecordCollectingRising(
                records.searchable(), request.sectionLimitMm2, powerPerCableKw, rising);
        else
            record = firstFittingRecord(rising, powerPerCableKw);
        if (record) {
            const QJsonObject chosen = records.at(record->index);
            supplyRow = GlandRow { glandVariant(chosen, request.glandType, request.manufacturer),
                static_cast<qint64>(request.groupCount) * splitCount };
            selection.supplySectionMm2 = record->maxSectionMm2;
            selection.powerPerCableKw = powerPerCableKw;
            break;
        }
    }
    // Whether the search hit the 1 kW floor or ran through every split count
    // (a group power that no record carries, or not a number at all), there
    // is no supply cable, and listing only the extra glands would pass for
    // a result.
    if (!supplyRow)
        return selection;

    selection.outcome = SelectionOutcome::Selected;
    selection.rows.append(*supplyRow);
    if (records.isEmpty())
        return selection;
    const QJsonObject firstRecord = records.at(0);
    const QJsonObject firstGland = glandVariant(firstRecord, request.glandType, request.manufacturer);
    if (request.heatingCable)
        selection.rows.append(GlandRow { firstGland, 1 });
    if (request.sensorCount > 0)
        selection.rows.append(GlandRow { firstGland, request.sensorCount });
    return selection;
}

QJsonObject glandVariant(const QJsonObject &record, const QString &glandType, const QString &manufacturer)
{
    const QString &cableKey
        = glandType.contains(kUnarmoredMarker, Qt::CaseInsensitive) ? kUnarmoredKey : kArmoredKey;
    const QString &makerKey = manufacturer == kGoreltechName ? kGoreltechKey : kOtherMakerKey;
    return record.value(cableKey).toObject().value(makerKey).toObject();
}

QStringList glandRowTexts(const QJsonObject &gland, qint64 quantity)
{
    return { stringOrEmpty(gland, kGlandTextKeys.at(0)),
        formatFixed(static_cast<double>(quantity), kQuantityDecimals),
        stringOrEmpty(gland, kGlandTextKeys.at(1)), stringOrEmpty(gland, kGlandTextKeys.at(2)),
        stringOrEmpty(gland, kGlandTextKeys.at(3)) };
}
