#pragma once

#include "cable/CableRecords.h"
#include "cable/CableSelection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QTableWidget;

// Holds the cable records of cable_data.json and writes cable and gland
// selections into the cable tab's result table.
//
// The records are read once, when the selector is built, in file order, with
// the power and cross-section of each read into plain numbers then, so a
// selection searches only numbers and parses no more than the records it
// shows (see CableRecords).
// A failed load is reported to the user and leaves a selector without
// records that still works (every selection then finds no cable).
class CableGlandSelector
{
public:
    // Loads the program's data file (defaultDataFilePath()) at once.
    explicit CableGlandSelector(QTableWidget *table);
    // Loads the given data file instead (small fixture files in tests).
    CableGlandSelector(QTableWidget *table, const QString &dataFilePath);

    // cable_data.json in the program's data folder (core/DataLocation.h):
    // beside the executable in a build folder and on Windows,
    // /usr/share/kestriva when installed on Linux.
    static QString defaultDataFilePath();

    // Reads, parses and stores the data file; true on success. Every failure
    // goes to the debug output and to a critical message box.
    bool loadCableData();

    // Runs the whole selection and rewrites the table. A selection without a
    // group count above 0, or one that finds no supply cable, shows a warning
    // box saying which and leaves the table empty. Returns the selection, so
    // the page can hand the chosen cable on to its check.
    CableSelection selectCables(double totalPowerKw, int groupCount, bool heatingCable,
        double sectionLimitMm2, const QString &glandType, const QString &manufacturer, int sensorCount);

    // Empties the table and sets its five columns with headers and widths.
    void setupTable();

    // The gland variant of a record for the gland type and manufacturer.
    QJsonObject glandFor(
        const QJsonObject &record, const QString &glandType, const QString &manufacturer) const;

    // Appends one row with the gland's texts and the quantity.
    void addGlandRow(const QJsonObject &gland, qint64 quantity);

    const CableRecords &loadedRecords() const { return records; }

private:
    QTableWidget *tableWidget_cableglands;
    CableRecords records;
    QString dataFilePath;
};
