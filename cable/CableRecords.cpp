/*
 * Builds the searchable figures alongside the parsed array. Each object element with both keys
 * adds its two numbers and its index, in array order, while every element stays in parsedRecords
 * for at().
 */
#include "cable/CableRecords.h"

#include <QJsonValue>
#include <QLatin1String>

namespace {
const QLatin1String kMaxPowerKey("maxPower");
const QLatin1String kMaxSectionKey("maxSection");
} // namespace

CableRecords::CableRecords(const QJsonArray &objects)
    : parsedRecords(objects)
{
    figures.reserve(static_cast<size_t>(objects.size()));
    for (qsizetype index = 0; index < objects.size(); ++index) {
        const QJsonValue value = objects.at(index);
        if (!value.isObject())
            continue;
        const QJsonObject record = value.toObject();
        const auto maxPower = record.constFind(kMaxPowerKey);
        const auto maxSection = record.constFind(kMaxSectionKey);
        // A record missing either key is skipped, for example one with only maxPower. It stays
        // reachable through at() but never enters figures.
        if (maxPower == record.constEnd() || maxSection == record.constEnd())
            continue;
        // A figure that is no JSON number counts as 0, as toDouble() gives it.
        figures.push_back(Figures { maxPower->toDouble(), maxSection->toDouble(), index });
    }
}

qsizetype CableRecords::size() const { return parsedRecords.size(); }

QJsonObject CableRecords::at(qsizetype index) const { return parsedRecords.at(index).toObject(); }
