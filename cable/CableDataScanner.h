#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// One record of the data file as the scanner finds it: where its object text
// lies in the content, and the two figures the selection compares.
struct ScannedRecord
{
    qsizetype begin = 0; // offset of the opening brace
    qsizetype end = 0; // offset just past the closing brace
    bool searchable = false; // holds both "maxPower" and "maxSection"
    double maxPowerKw = 0.0; // as QJsonValue::toDouble() reads the value
    double maxSectionMm2 = 0.0;
};

// Reads the data file's content in one pass without building JSON objects:
// the offsets of the object elements of the top-level array and their
// figures. Qt's parser builds a tree of every record, most of which a
// selection never looks at; the scanner's result lets the records be parsed
// one at a time when a selection needs one.
//
// It reads only plain JSON that Qt's parser is known to read the same way:
// no byte order mark, no escapes or control characters in strings, UTF-8 of
// the Basic Multilingual Plane without surrogates or noncharacters, numbers
// Qt accepts, nesting at most 64 deep, no record naming a figure twice.
// Anything else, and every syntax error, gives no result: the content is
// then read with Qt's parser, which also words the error.
std::optional<std::vector<ScannedRecord>> scanCableData(const QByteArray &content);
