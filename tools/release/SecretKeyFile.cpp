/*
 * Stores the secret key as one line of base64 and reads it back. writeNew() creates the file
 * owner-only, encodes the key into a wiped buffer, writes it unbuffered and removes the file if
 * writing fails. read() takes at most one byte over the size limit into a wiped buffer and decodes
 * it, skipping whitespace. It accepts the key only when exactly 64 bytes decode, no text is left
 * over and the public half matches the seed.
 */
#include "SecretKeyFile.h"

#include "SecretKey.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <array>

namespace SecretKeyFile {
namespace {
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
// Base64 text of the key with its terminating zero, as sodium_bin2base64 writes it.
constexpr std::size_t kEncodedBytes = sodium_base64_ENCODED_LEN(SecretKey::kBytes, kVariant);
// A key file is a line of base64; anything longer is not one.
constexpr qint64 kMaxFileBytes = 256;
// The decoder skips these anywhere, so the newline writeNew() adds, and a Windows line end, still
// read back.
const char kIgnoredCharacters[] = " \t\r\n";

// A fixed buffer wiped when it goes away, for the key's base64 text.
template <std::size_t Size> class WipedText
{
public:
    ~WipedText() { sodium_memzero(m_text.data(), m_text.size()); }
    char *data() { return m_text.data(); }
    std::size_t size() const { return m_text.size(); }

private:
    std::array<char, Size> m_text {};
};

bool writeAll(QFile &file, const char *data, qint64 size) { return file.write(data, size) == size; }
} // namespace

bool writeNew(const QString &path, const SecretKey &key, QString *error)
{
    // A link gets its own message here; open() below would also refuse it, but with a less helpful
    // one.
    if (QFileInfo(path).isSymLink()) {
        *error = QStringLiteral("%1 is a symbolic link; give the path of a new file").arg(path);
        return false;
    }
    QFile file(path);
    // NewOnly fails on any existing name, a dangling link included.
    const auto mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = file.exists() || QFileInfo(path).isSymLink()
            ? QStringLiteral("%1 already exists; a key file is never overwritten").arg(path)
            : QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return false;
    }
    WipedText<kEncodedBytes> text;
    sodium_bin2base64(text.data(), text.size(), key.data(), SecretKey::kBytes, kVariant);
    // kEncodedBytes counts the terminating zero, so the file gets the text without it and then one
    // newline.
    const bool written = writeAll(file, text.data(), static_cast<qint64>(kEncodedBytes - 1))
        && writeAll(file, "\n", 1) && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        // A partly written key file is removed, so the next keygen can create the path instead of
        // meeting the exists error.
        file.remove();
        return false;
    }
    return true;
}

bool read(const QString &path, SecretKey *key, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // One byte more than the limit is asked for, so a file of 257 bytes or more reads 257 and is
    // told apart from one of exactly 256.
    WipedText<kMaxFileBytes + 1> text;
    const qint64 length = file.read(text.data(), static_cast<qint64>(text.size()));
    if (length < 0) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (length > kMaxFileBytes) {
        *error = QStringLiteral("%1 is not a key file made by keygen: it is too long").arg(path);
        return false;
    }
    std::size_t decodedBytes = 0;
    const char *end = nullptr;
    const bool decoded
        = sodium_base642bin(key->data(), SecretKey::kBytes, text.data(), static_cast<std::size_t>(length),
              kIgnoredCharacters, &decodedBytes, &end, kVariant)
        == 0;
    // end must reach the last byte read, so trailing text that is not base64 counts as damage; any
    // refusal wipes the key buffer so no half-decoded key stays behind.
    if (!decoded || end != text.data() + length || decodedBytes != SecretKey::kBytes
        || !key->isConsistent()) {
        sodium_memzero(key->data(), SecretKey::kBytes);
        *error = QStringLiteral("%1 is not a key file made by keygen").arg(path);
        return false;
    }
    return true;
}
} // namespace SecretKeyFile
