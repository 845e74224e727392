// TEMPORARY STUB (not to be committed)
#include "update/UpdateSignature.h"
#include <QCryptographicHash>
#include <QFile>
#include <sodium.h>
namespace UpdateSignature {
QByteArray signedMessage(const QVersionNumber &version, const QByteArray &sha)
{
    return "KESTRIVA update\nversion: " + version.toString().toUtf8() + "\nsha256: " + sha.toHex() + "\n";
}
QByteArray decodePublicKey(const QByteArray &text)
{
    auto r = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == kPublicKeyBytes ? r.decoded : QByteArray();
}
QByteArray decodeSignatureFile(const QByteArray &text)
{
    auto r = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == kSignatureBytes ? r.decoded : QByteArray();
}
bool verify(const QByteArray &m, const QByteArray &s, const QByteArray &k)
{
    if (sodium_init() < 0 || s.size() != 64 || k.size() != 32)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(s.constData()),
               reinterpret_cast<const unsigned char *>(m.constData()), m.size(),
               reinterpret_cast<const unsigned char *>(k.constData()))
        == 0;
}
QByteArray sha256OfFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return {};
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}
} // namespace UpdateSignature
