#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The notes cache as the notes page keeps it: the downloaded bytes written
// in text mode to one file, and the raw SHA-256 digest of those downloaded
// bytes in another. Pure byte work, so every damaged or hostile cache can be
// tried without files or widgets.

// The digest stored beside the cache: the raw SHA-256 of the downloaded bytes.
QByteArray notesDigest(const QByteArray &downloadedBytes);

// Undoes the line-end translation of a Windows text-mode write, which turns
// every line feed into CR LF: every CR LF becomes a line feed again. An
// original CR LF was written as CR CR LF and comes back as CR LF, so the
// result is exactly the bytes that were written.
QByteArray windowsTextModeUndone(const QByteArray &fileBytes);

// The cache file's bytes as they were downloaded: only a Windows text-mode
// write changed them.
QByteArray notesCacheAsDownloaded(const QByteArray &fileBytes);

// The most bytes the cache file of a download of at most maxBytes can hold:
// on Windows the text-mode write adds a CR before every line feed.
qint64 notesCacheFileLimit(qint64 maxBytes);

// The text the cache file's bytes stand for, or nothing when the bytes as
// downloaded (on Windows the text-mode line ends undone) are more than
// maxBytes or do not match storedDigest. The text is the file's bytes as a
// text-mode read gives them, decoded as UTF-8.
std::optional<QString> decodeNotesCache(
    const QByteArray &fileBytes, const QByteArray &storedDigest, qint64 maxBytes);
