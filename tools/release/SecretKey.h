#pragma once

#include <QByteArray>

#include <array>

// The release's Ed25519 secret key (libsodium's 64-byte form: seed followed
// by the public key), held in a fixed buffer that is wiped when the object
// goes away, so the key never lingers in freed memory. Not copyable.
class SecretKey
{
public:
    static constexpr int kBytes = 64; // crypto_sign_SECRETKEYBYTES

    SecretKey() = default;
    ~SecretKey();
    SecretKey(const SecretKey &) = delete;
    SecretKey &operator=(const SecretKey &) = delete;

    unsigned char *data() { return m_bytes.data(); }
    const unsigned char *data() const { return m_bytes.data(); }

    // A fresh random key pair; false when libsodium cannot start.
    bool generate();

    // The public key stored in the secret key's second half.
    QByteArray publicKey() const;

    // True when the stored public key is the one the seed gives, so a
    // damaged key file is caught before it signs a release nobody can check.
    bool isConsistent() const;

private:
    std::array<unsigned char, kBytes> m_bytes {};
};
