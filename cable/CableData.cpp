#include "cable/CableData.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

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
    for (const QJsonValue &element : elements) {
        if (element.isObject())
            data.records.append(element);
    }
    return data;
}
