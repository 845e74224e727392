#include "cable/CableSelection.h"

#include "core/NumberText.h"

#include <optional>

namespace {
const QString kMaxPowerKey = QStringLiteral("maxPower");
const QString kMaxSectionKey = QStringLiteral("maxSection");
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

// The first record, in array order, that carries powerPerCableKw with a
// cross-section not above the limit. Both comparisons are inclusive; a
// record without either figure is passed by.
std::optional<QJsonObject> firstFittingRecord(
    const QJsonArray &records, double powerPerCableKw, double sectionLimitMm2)
{
    for (const QJsonValue &value : records) {
        if (!value.isObject())
            continue;
        const QJsonObject record = value.toObject();
        const auto maxPower = record.constFind(kMaxPowerKey);
        const auto maxSection = record.constFind(kMaxSectionKey);
        if (maxPower == record.constEnd() || maxSection == record.constEnd())
            continue;
        if (powerPerCableKw <= maxPower->toDouble() && sectionLimitMm2 >= maxSection->toDouble())
            return record;
    }
    return std::nullopt;
}

QString stringOrEmpty(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}
} // namespace

CableSelection selectGlandRows(const QJsonArray &records, const CableRequest &request)
{
    CableSelection selection;
    if (request.groupCount <= 0) {
        selection.outcome = SelectionOutcome::GroupCountMissing;
        return selection;
    }
    const double powerPerGroupKw = request.totalPowerKw / static_cast<double>(request.groupCount);

    std::optional<GlandRow> supplyRow;
    for (int splitCount = 1; splitCount < kSplitCountLimit; ++splitCount) {
        const double powerPerCableKw = powerPerGroupKw / splitCount;
        // Split count 1 is always tried, even for a group below the floor.
        if (splitCount > 1 && powerPerCableKw < kMinimumPowerPerCableKw)
            break;
        const auto record = firstFittingRecord(records, powerPerCableKw, request.sectionLimitMm2);
        if (record) {
            supplyRow = GlandRow { glandVariant(*record, request.glandType, request.manufacturer),
                static_cast<qint64>(request.groupCount) * splitCount };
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
    const QJsonObject firstRecord = records.first().toObject();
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
