/*
 * Turns the downloaded version file into a QVersionNumber. The size is checked first, then a
 * leading byte order mark is dropped and the text is trimmed and split at points. Each part must
 * be ASCII digits that fit an int; any failure gives a null version.
 */
#include "update/VersionFile.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace {
const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

bool isAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

QVersionNumber parseVersionFile(const QByteArray &bytes)
{
    if (bytes.size() > kMaxVersionFileBytes)
        return {};
    QByteArray content = bytes;
    if (content.startsWith(kUtf8ByteOrderMark))
        content.remove(0, kUtf8ByteOrderMark.size());
    const QString text = QString::fromUtf8(content).trimmed();

    // An empty part, as in "1..2" or "1.2.", fails isAsciiDigits and so gives a null version.
    const QList<QStringView> parts = QStringView(text).split(QLatin1Char('.'));
    if (parts.size() > kMaxVersionSegments)
        return {};
    QList<int> segments;
    for (const QStringView part : parts) {
        if (!isAsciiDigits(part))
            return {};
        bool fits = false;
        const int segment = part.toInt(&fits);
        if (!fits)
            return {};
        segments.append(segment);
    }
    return QVersionNumber(segments);
}
