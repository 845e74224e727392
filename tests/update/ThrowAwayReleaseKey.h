#pragma once

#include "update/UpdateSignature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QVersionNumber>

#include <sodium.h>

// A release key pair made for one test run and never stored: signs archives
// the way a release is signed, so the tests can serve good, wrong and
// misdirected signatures.
class ThrowAwayReleaseKey
{
public:
    ThrowAwayReleaseKey()
        : publicBytes(crypto_sign_PUBLICKEYBYTES, '\0')
        , secretBytes(crypto_sign_SECRETKEYBYTES, '\0')
    {
        if (sodium_init() >= 0)
            crypto_sign_keypair(bytes(publicBytes), bytes(secretBytes));
    }

    const QByteArray &publicKey() const { return publicBytes; }

    // The contents of the signature file of archive for version.
    QByteArray signatureFile(const QVersionNumber &version, const QByteArray &archive) const
    {
        const QByteArray digest = QCryptographicHash::hash(archive, QCryptographicHash::Sha256);
        return sign(UpdateSignature::signedMessage(version, digest)).toBase64() + '\n';
    }

    // A signature over any message.
    QByteArray sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(bytes(signature), nullptr,
            reinterpret_cast<const unsigned char *>(message.constData()),
            static_cast<unsigned long long>(message.size()),
            reinterpret_cast<const unsigned char *>(secretBytes.constData()));
        return signature;
    }

private:
    static unsigned char *bytes(QByteArray &array) { return reinterpret_cast<unsigned char *>(array.data()); }

    QByteArray publicBytes;
    QByteArray secretBytes;
};
