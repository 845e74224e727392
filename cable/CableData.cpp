/*
 * Turns the data file's bytes into a CableData with Qt's JSON parser. A parse failure or a top
 * level that is no array sets the problem and returns with no records; otherwise the object
 * elements, in array order, become the records.
 */
#include "cable/CableData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

CableData parseCableData(const QByteArray &content)
{
    CableData data;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        data.problem = CableDataProblem::NotJson;
        data.parseError = parseError.errorString();
        return data;
    }
    if (!document.isArray()) {
        data.problem = CableDataProblem::NotAnArray;
        return data;
    }
    const QJsonArray elements = document.array();
    const bool onlyObjects = std::all_of(
        elements.begin(), elements.end(), [](const QJsonValue &element) { return element.isObject(); });
    // The usual file holds nothing but records: keep its array as it is
    // rather than copying it element by element.
    if (onlyObjects) {
        data.records = CableRecords(elements);
        return data;
    }
    // A mixed array is filtered so the records hold objects only, in their order; for example [{},
    // 3, {}] gives two records, and the 3 is dropped.
    QJsonArray objects;
    for (const QJsonValue &element : elements) {
        if (element.isObject())
            objects.append(element);
    }
    data.records = CableRecords(objects);
    return data;
}
