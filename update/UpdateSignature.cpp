/*
 * Builds the exact text a release signature covers and checks signatures over it with libsodium's
 * detached Ed25519 verification. Keys and signature files are accepted only as canonical base64 of
 * the exact byte count, so both decoders return empty for anything else. verify rejects wrongly
 * sized inputs before touching libsodium. sha256OfFile supplies the raw digest that signedMessage
 * turns into hex.
 */
#include "update/UpdateSignature.h"

#include <QCryptographicHash>
#include <QFile>

#include <sodium.h>

// These tie the header's sizes to libsodium's, so a library with other sizes fails to compile
// instead of reading past buffers.
static_assert(UpdateSignature::kPublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
static_assert(UpdateSignature::kSignatureBytes == crypto_sign_BYTES);

namespace UpdateSignature {
namespace {
const QByteArray kProductLine = QByteArrayLiteral("KESTRIVA update\n");

// Standard base64 of exactly `expectedBytes` bytes, in its one canonical
// spelling: padding present, no line breaks, no stray characters, no unused
// bits set. Anything else decodes to empty, so one key or signature has one
// text only.
QByteArray decodeCanonicalBase64(const QByteArray &text, int expectedBytes)
{
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedBytes)
        return {};
    // Re-encoding and comparing rejects spellings that decoding tolerates, such as a missing '='
    // or set unused bits in the last character.
    if (decoded.decoded.toBase64() != text)
        return {};
    return decoded.decoded;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray withoutTrailingWhitespace(const QByteArray &text)
{
    qsizetype end = text.size();
    while (end > 0 && isAsciiSpace(text.at(end - 1)))
        --end;
    return text.left(end);
}
} // namespace

bool initialiseSodium()
{
    // sodium_init() is thread-safe and returns 1 when already done.
    return sodium_init() >= 0;
}

QByteArray signedMessage(const QVersionNumber &version, const QByteArray &archiveSha256)
{
    // Only 32 raw bytes give the 64 hex digits the signed text requires; anything else yields
    // empty.
    if (archiveSha256.size() != kSha256Bytes)
        return {};
    return kProductLine + QByteArrayLiteral("version: ") + version.toString().toUtf8()
        + QByteArrayLiteral("\nsha256: ") + archiveSha256.toHex() + '\n';
}

QByteArray decodePublicKey(const QByteArray &text)
{
    return decodeCanonicalBase64(text.trimmed(), kPublicKeyBytes);
}

QByteArray decodeSignatureFile(const QByteArray &fileBytes)
{
    // The size cap is checked before any decoding, so an oversized download is refused at once.
    if (fileBytes.size() > kMaxSignatureFileBytes)
        return {};
    return decodeCanonicalBase64(withoutTrailingWhitespace(fileBytes), kSignatureBytes);
}

bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes)
        return false;
    if (!initialiseSodium())
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

QByteArray sha256OfFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData with a device reads it in chunks to its end and returns false on a read error.
    if (!hash.addData(&file)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return hash.result();
}
} // namespace UpdateSignature
