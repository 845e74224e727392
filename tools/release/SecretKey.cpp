/*
 * Fills, exposes and checks the Ed25519 secret key buffer through libsodium: generate() writes a
 * new pair straight into it, publicKey() copies out its public half, and isConsistent() rebuilds a
 * key from the stored seed and compares the two; every SecretKey, the temporary one included, is
 * wiped on destruction.
 */
#include "SecretKey.h"

#include "update/UpdateSignature.h"

#include <sodium.h>

// Every call here reads or writes kBytes through data(), so the class's size must equal
// libsodium's.
static_assert(SecretKey::kBytes == crypto_sign_SECRETKEYBYTES);

SecretKey::~SecretKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

bool SecretKey::generate()
{
    if (!UpdateSignature::initialiseSodium())
        return false;
    // crypto_sign_keypair needs somewhere to put the public half; the secret key also holds it, so
    // this copy is dropped.
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey {};
    return crypto_sign_keypair(publicKey.data(), m_bytes.data()) == 0;
}

QByteArray SecretKey::publicKey() const
{
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey {};
    crypto_sign_ed25519_sk_to_pk(publicKey.data(), m_bytes.data());
    return QByteArray(reinterpret_cast<const char *>(publicKey.data()), static_cast<int>(publicKey.size()));
}

bool SecretKey::isConsistent() const
{
    if (!UpdateSignature::initialiseSodium())
        return false;
    std::array<unsigned char, crypto_sign_SEEDBYTES> seed {};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> derivedPublicKey {};
    SecretKey derived;
    crypto_sign_ed25519_sk_to_seed(seed.data(), m_bytes.data());
    const bool made = crypto_sign_seed_keypair(derivedPublicKey.data(), derived.data(), seed.data()) == 0;
    sodium_memzero(seed.data(), seed.size());
    return made && sodium_memcmp(derived.data(), m_bytes.data(), m_bytes.size()) == 0;
}
