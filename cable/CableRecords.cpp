#include "cable/CableRecords.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QLatin1String>

#include <cstring>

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
        if (maxPower == record.constEnd() || maxSection == record.constEnd())
            continue;
        // A figure that is no JSON number counts as 0, as toDouble() gives it.
        figures.push_back(Figures { maxPower->toDouble(), maxSection->toDouble(), index });
    }
}

CableRecords::CableRecords(const QByteArray &content, const std::vector<ScannedRecord> &found)
    : scannedContent(content)
    , scannedRecords(found)
    , scanned(true)
{
    figures.reserve(found.size());
    for (size_t index = 0; index < found.size(); ++index) {
        const ScannedRecord &record = found[index];
        if (record.searchable)
            figures.push_back(
                Figures { record.maxPowerKw, record.maxSectionMm2, static_cast<qsizetype>(index) });
    }
}

qsizetype CableRecords::size() const
{
    return scanned ? static_cast<qsizetype>(scannedRecords.size()) : parsedRecords.size();
}

QJsonObject CableRecords::at(qsizetype index) const
{
    if (!scanned)
        return parsedRecords.at(index).toObject();
    const ScannedRecord &record = scannedRecords.at(static_cast<size_t>(index));
    const QByteArray text
        = QByteArray::fromRawData(scannedContent.constData() + record.begin, record.end - record.begin);
    return QJsonDocument::fromJson(text).object();
}

bool CableRecords::sameAs(const CableRecords &other) const
{
    if (size() != other.size() || figures.size() != other.figures.size())
        return false;
    for (size_t index = 0; index < figures.size(); ++index) {
        const Figures &mine = figures[index];
        const Figures &theirs = other.figures[index];
        // Compared bit for bit, so 0 and -0 differ.
        if (std::memcmp(&mine.maxPowerKw, &theirs.maxPowerKw, sizeof(double)) != 0
            || std::memcmp(&mine.maxSectionMm2, &theirs.maxSectionMm2, sizeof(double)) != 0
            || mine.index != theirs.index)
            return false;
    }
    for (qsizetype index = 0; index < size(); ++index) {
        if (at(index) != other.at(index))
            return false;
    }
    return true;
}
