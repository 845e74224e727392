#pragma once

#include <QJsonArray>

#include <vector>

// The cable records of the data file together with the two figures the
// selection compares, read once into plain numbers when the records are
// stored, so a selection does no JSON lookups while it searches.
class CableRecords
{
public:
    // The figures of one record the search may choose, in file order.
    struct Figures
    {
        double maxPowerKw;
        double maxSectionMm2;
        qsizetype index; // position of the record in objects()
    };

    CableRecords() = default;
    // The records as the data file lists them; elements that are not objects
    // are kept in place but never chosen.
    explicit CableRecords(const QJsonArray &objects);

    const QJsonArray &objects() const { return jsonRecords; }
    // Only records holding both "maxPower" and "maxSection", in file order.
    const std::vector<Figures> &searchable() const { return figures; }
    bool isEmpty() const { return jsonRecords.isEmpty(); }

private:
    QJsonArray jsonRecords;
    std::vector<Figures> figures;
};
