#pragma once

#include "cable/CableRecords.h"

#include <QByteArray>
#include <QString>

// The content of cable_data.json read into cable records: a JSON array whose
// object elements are the records, in file order. Pure, so a damaged or
// hostile data file can be tried without files or widgets.

enum class CableDataProblem {
    None, // the content is a JSON array; records hold its objects
    NotJson, // the content does not parse as JSON; parseError says why
    NotAnArray // the content is JSON but its top level is no array
};

struct CableData
{
    CableDataProblem problem = CableDataProblem::None;
    QString parseError; // Qt's text for a NotJson problem, else empty
    CableRecords records; // empty unless problem is None
};

// The records of the data file's content, read by Qt's JSON parser.
// Elements of the array that are not objects are left out.
CableData parseCableData(const QByteArray &content);
