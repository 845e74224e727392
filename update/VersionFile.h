#pragma once

#include <QByteArray>
#include <QVersionNumber>

// The version file the updater downloads names the newest version as plain
// text, such as "0.1.8" followed by a line end.

// Largest version file accepted, bytes; a larger answer names no version.
inline constexpr qint64 kMaxVersionFileBytes = 1024;
// Most numbers a version names ("1.2.3.4").
inline constexpr int kMaxVersionSegments = 4;

// The version the file's text names, or a null version when the text is
// anything but one whole version: at most kMaxVersionFileBytes bytes of
// UTF-8 (a byte order mark at the start allowed), blanks and line ends at
// either end allowed, then 1 to kMaxVersionSegments numbers of ASCII digits
// separated by single points, each fitting an int. A suffix ("1.2-beta"),
// a sign, a second line or an empty file gives a null version.
QVersionNumber parseVersionFile(const QByteArray &bytes);
