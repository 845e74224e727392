#pragma once

#include "cable/CableDataScanner.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

// The cable records of the data file, in file order, together with the two
// figures the selection compares, read once into plain numbers when the
// records are stored, so a selection does no JSON lookups while it searches.
//
// The records are held either as the array Qt's parser built, or as the
// file's content with the place of each record in it (see scanCableData),
// in which case a record is parsed when it is asked for. Either way at()
// gives the object Qt's parser makes of the record.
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
    // Records found by the scanner in content.
    CableRecords(const QByteArray &content, const std::vector<ScannedRecord> &found);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The record at index as a JSON object (empty for an element that is
    // not an object).
    QJsonObject at(qsizetype index) const;
    // Only records holding both "maxPower" and "maxSection", in file order.
    const std::vector<Figures> &searchable() const { return figures; }

    // The same records and figures, however each side holds them (every
    // record is compared as an object: meant for checks, not for searches).
    bool sameAs(const CableRecords &other) const;

private:
    QJsonArray parsedRecords;
    QByteArray scannedContent;
    std::vector<ScannedRecord> scannedRecords;
    bool scanned = false;
    std::vector<Figures> figures;
};
