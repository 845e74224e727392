#pragma once

#include "cable/CableRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The cable and gland selection as plain data in, plain rows out: no widget,
// no message box. CableGlandSelector writes the rows into its table and
// reports a failed selection to the user.

// One selection as the cable tab passes it.
struct CableRequest
{
    double totalPowerKw = 0.0; // P, the heater's total power
    int groupCount = 0; // N, supply groups (cable entries)
    bool heatingCable = false; // one gland for a heating cable wanted
    double sectionLimitMm2 = 0.0; // S, no cable thicker than this
    QString glandType; // item of "Тип кабельного ввода"
    QString manufacturer; // item of "Производитель"
    int sensorCount = 0; // K, ticked sensor boxes
};

// A result row: the gland object of a record and how many of it are needed.
struct GlandRow
{
    QJsonObject gland;
    qint64 quantity = 0;
};

enum class SelectionOutcome {
    Selected, // a supply cable was found; rows hold it and the extra glands
    NoCableFits, // no record carries the power within the section limit
    GroupCountMissing // no group count above 0, so there is no power per group
};

struct CableSelection
{
    SelectionOutcome outcome = SelectionOutcome::NoCableFits;
    QList<GlandRow> rows; // empty unless outcome is Selected
    // The supply cable chosen, when outcome is Selected: its record's
    // cross-section, and the power each of its parallel cables carries.
    double supplySectionMm2 = 0.0;
    double powerPerCableKw = 0.0;
};

// Most parallel cables tried per group: split counts 1 to 99.
inline constexpr int kSplitCountLimit = 100;
// A split that leaves less than this per cable is not worth trying, kW.
inline constexpr double kMinimumPowerPerCableKw = 1.0;

// Picks the supply cable, splitting each group over parallel cables while
// the cross-section limit demands it, and adds the heating cable and sensor
// glands taken from the first record. Records are searched in array order;
// the first one that carries the per-cable power within the limit wins.
// A group count of 0 or less (an empty field reads as 0) selects nothing.
CableSelection selectGlandRows(const CableRecords &records, const CableRequest &request);
// The same over records not read into figures yet: reads them first, which
// costs more than the search itself on a large file.
CableSelection selectGlandRows(const QJsonArray &records, const CableRequest &request);

// The gland variant of one record: "cableUnarmored" when the gland type
// mentions unarmoured cable (any letter case), otherwise "cableArmored"; then
// "goreltech" for exactly "Горэлтех", otherwise "other". A missing or
// non-object level gives an empty object.
QJsonObject glandVariant(const QJsonObject &record, const QString &glandType, const QString &manufacturer);

// The five cell texts of a result row: designation, quantity, entry
// diameter, cable, cable diameter. Values that are not strings are empty.
QStringList glandRowTexts(const QJsonObject &gland, qint64 quantity);
