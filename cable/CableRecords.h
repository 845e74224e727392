#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

// The cable records of the data file, in file order, together with the two
// figures the selection compares, read once into plain numbers when the
// records are stored, so a selection does no JSON lookups while it searches.
// The records stay the array Qt's parser built.
class CableRecords
{
public:
    // The figures of one record the search may choose.
    struct Figures
    {
        double maxPowerKw;
        double maxSectionMm2;
        qsizetype index; // position of the record, for at()
    };

    CableRecords() = default;
    // Records parsed by Qt; elements that are not objects keep their place
    // but are never chosen.
    explicit CableRecords(const QJsonArray &objects);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The record at index as a JSON object (empty for an element that is
    // not an object).
    QJsonObject at(qsizetype index) const;
    // Only records holding both "maxPower" and "maxSection", in file order.
    const std::vector<Figures> &searchable() const { return figures; }

private:
    QJsonArray parsedRecords;
    std::vector<Figures> figures;
};
