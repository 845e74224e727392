#pragma once

#include <QMap>
#include <QString>

#include <optional>

// Heated media by display name with their specific heat capacity in
// kJ/(kg·K). Keys are unique and ordered by their UTF-16 code units
// (case-sensitive, no locale collation); that is the order a media selector
// lists them in.
using MediaTable = QMap<QString, double>;

// A new table of the 74 media the program knows.
MediaTable buildMediaTable();

// Specific heat in kJ/(kg·K) of the medium with exactly this name, or
// nothing when the table has no such medium.
std::optional<double> lookupSpecificHeat(const MediaTable &table, const QString &name);
