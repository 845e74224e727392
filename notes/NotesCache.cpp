/*
 * Shows the notes cache only when its content is proven whole. The file's bytes are first turned
 * back into the bytes as downloaded, and those bytes must stay within the size bound and match the
 * stored SHA-256 digest. Only then is the text made, from a text-mode read of the original file
 * bytes decoded as UTF-8.
 */
#include "notes/NotesCache.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace {
// The cache file's bytes as a text-mode read gives them.
QByteArray readAsText(const QByteArray &fileBytes)
{
    // QBuffer wraps a non-const array, so the caller's bytes are copied first.
    QByteArray bytes(fileBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return buffer.readAll();
}
} // namespace

QByteArray notesDigest(const QByteArray &downloadedBytes)
{
    return QCryptographicHash::hash(downloadedBytes, QCryptographicHash::Sha256);
}

QByteArray windowsTextModeUndone(const QByteArray &fileBytes)
{
    return QByteArray(fileBytes).replace("\r\n", "\n");
}

QByteArray notesCacheAsDownloaded(const QByteArray &fileBytes)
{
#ifdef Q_OS_WIN
    return windowsTextModeUndone(fileBytes);
#else
    return fileBytes;
#endif
}

qint64 notesCacheFileLimit(qint64 maxBytes)
{
#ifdef Q_OS_WIN
    return 2 * maxBytes;
#else
    return maxBytes;
#endif
}

std::optional<QString> decodeNotesCache(
    const QByteArray &fileBytes, const QByteArray &storedDigest, qint64 maxBytes)
{
    const QByteArray downloaded = notesCacheAsDownloaded(fileBytes);
    // On Windows a 2 MiB file of nothing but CR LF pairs shrinks here to 1 MiB of line feeds, so
    // it passes a 1 MiB limit.
    if (downloaded.size() > maxBytes)
        return std::nullopt;
    if (notesDigest(downloaded) != storedDigest)
        return std::nullopt;
    return QString::fromUtf8(readAsText(fileBytes));
}
