#pragma once

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

// Ed25519 signatures of update archives. A release is signed over a short
// text that names the product, the version the version file announces and
// the archive's SHA-256, so a signature proves both where the archive comes
// from and which version it is: an old signed archive served as a newer
// version does not verify. The cryptography is libsodium's; SHA-256 is
// QCryptographicHash's. Pure code, shared by the updater and the release
// tool kestriva-release.
namespace UpdateSignature {
inline constexpr int kPublicKeyBytes = 32; // crypto_sign_PUBLICKEYBYTES
inline constexpr int kSignatureBytes = 64; // crypto_sign_BYTES
inline constexpr int kSha256Bytes = 32;
// The downloaded signature file is read with this limit.
inline constexpr qint64 kMaxSignatureFileBytes = 1024;

// The exact bytes that are signed:
//   "KESTRIVA update\nversion: <version.toString()>\nsha256: <64 lower-case hex digits>\n"
// Empty when the hash is not 32 raw bytes.
QByteArray signedMessage(const QVersionNumber &version, const QByteArray &archiveSha256);

// The public key as compiled in and as printed by the release tool: standard
// base64 of 32 bytes, surrounding whitespace ignored. Empty when the text is
// not exactly that.
QByteArray decodePublicKey(const QByteArray &text);

// The signature file's content: standard base64 of the 64-byte detached
// signature, optionally followed by whitespace or a newline. Empty when it is
// not exactly that (too long, bad base64, wrong length).
QByteArray decodeSignatureFile(const QByteArray &fileBytes);

// True only when the signature is a valid Ed25519 signature of the message
// under the key; false for any wrong-sized key or signature.
bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// SHA-256 of a file, read in chunks so a large archive never sits in memory.
// Empty, with *error set to one English line, when the file cannot be read.
QByteArray sha256OfFile(const QString &path, QString *error);

// Readies libsodium; safe to call any number of times from any thread.
// False when the library cannot work on this machine.
bool initialiseSodium();
} // namespace UpdateSignature
