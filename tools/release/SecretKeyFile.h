#pragma once

#include <QString>

class SecretKey;

// The secret key file: the 64-byte secret key in standard base64 and a
// newline. The key passes only through wiped fixed buffers and unbuffered
// file access, never through Qt's own buffers.
namespace SecretKeyFile {
// Creates the file new, readable and writable by its owner alone. Refuses a
// path that already exists or is a symbolic link, so an old key is never
// lost and the key never lands where a link points.
bool writeNew(const QString &path, const SecretKey &key, QString *error);

// Reads a key written by writeNew(); surrounding whitespace is ignored.
bool read(const QString &path, SecretKey *key, QString *error);
} // namespace SecretKeyFile
