#pragma once
// TEMPORARY STUB (not to be committed)
#include <QByteArray>
#include <QString>
#include <QVersionNumber>
namespace UpdateSignature {
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSignatureBytes = 64;
inline constexpr qint64 kMaxSignatureFileBytes = 1024;
QByteArray signedMessage(const QVersionNumber &version, const QByteArray &archiveSha256);
QByteArray decodePublicKey(const QByteArray &text);
QByteArray decodeSignatureFile(const QByteArray &fileBytes);
bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);
QByteArray sha256OfFile(const QString &path, QString *error);
} // namespace UpdateSignature
