/*
 * Implements the release tool's keygen, sign and verify commands. Each command first checks its
 * argument count against its usage text and returns kWrongUsage on a mismatch. Any later failure
 * prints a single line through Console::printError and returns kFailed. The helpers print their
 * own errors, so a command just returns. sign signs UpdateSignature::signedMessage built from the
 * version and the archive's SHA-256. verify rebuilds that message from the same kind of inputs, so
 * a different version or a different archive both fail verification.
 */
#include "ReleaseCommands.h"

#include "Console.h"
#include "SecretKey.h"
#include "SecretKeyFile.h"
#include "update/UpdateSignature.h"

#include <QFile>
#include <QSaveFile>
#include <QVersionNumber>

#include <sodium.h>

namespace ReleaseCommands {
namespace {
// A release version as the version file announces it: numbers joined by
// dots and nothing after them ("0.1.8", not "0.1.8-beta").
bool parseVersion(const QString &text, QVersionNumber *version)
{
    // fromString sets suffixIndex to where the parsed numbers end. For "0.1.8" that is 5, equal to
    // the text length, so it is accepted. For "0.1.8-beta" it is 5 against 10, so it is rejected.
    // Text with no leading number gives a null version.
    qsizetype suffixIndex = -1;
    *version = QVersionNumber::fromString(text, &suffixIndex);
    if (version->isNull() || suffixIndex != text.size()) {
        Console::printError(QStringLiteral("\"%1\" is not a version such as 0.1.8").arg(text));
        return false;
    }
    return true;
}

bool hashArchive(const QString &path, QByteArray *sha256)
{
    QString error;
    *sha256 = UpdateSignature::sha256OfFile(path, &error);
    // An empty hash is how sha256OfFile reports failure; error then holds the reason.
    if (sha256->isEmpty()) {
        Console::printError(error);
        return false;
    }
    return true;
}

bool readSignatureFile(const QString &path, QByteArray *signature)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Console::printError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    *signature = UpdateSignature::decodeSignatureFile(file.read(UpdateSignature::kMaxSignatureFileBytes + 1));
    if (signature->isEmpty()) {
        Console::printError(QStringLiteral("%1 is not a signature file made by sign").arg(path));
        return false;
    }
    return true;
}

bool writeSignatureFile(const QString &path, const QByteArray &signature)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed open or write leaves any existing
    // file untouched. The file holds the base64 signature plus a newline.
    if (!file.open(QIODevice::WriteOnly) || file.write(signature.toBase64() + '\n') < 0 || !file.commit()) {
        Console::printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

QByteArray detachedSignature(const QByteArray &message, const SecretKey &key)
{
    // The buffer is sized to kSignatureBytes. The length pointer passed as nullptr means
    // crypto_sign_detached does not report the length back.
    QByteArray signature(UpdateSignature::kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(message.constData()),
        static_cast<unsigned long long>(message.size()), key.data());
    return signature;
}

bool hasArgumentCount(const QStringList &arguments, int count, const QString &usage)
{
    // Only an exact count passes; both extra and missing arguments print the usage line.
    if (arguments.size() == count)
        return true;
    Console::printError(QStringLiteral("usage: kestriva-release %1").arg(usage));
    return false;
}
} // namespace

int keygen(const QStringList &arguments)
{
    if (!hasArgumentCount(arguments, 1, QStringLiteral("keygen <secret-key-file>")))
        return kWrongUsage;
    const QString &keyPath = arguments.at(0);
    SecretKey key;
    if (!key.generate()) {
        Console::printError(QStringLiteral("libsodium cannot start on this machine"));
        return kFailed;
    }
    QString error;
    // The key is saved before the public key is printed, so a key that could not be saved is never
    // announced.
    if (!SecretKeyFile::writeNew(keyPath, key, &error)) {
        Console::printError(error);
        return kFailed;
    }
    // The public key is printed alone on the first line so it can be copied straight into the
    // build option shown next.
    const QString publicKey = QString::fromLatin1(key.publicKey().toBase64());
    Console::printLine(publicKey);
    Console::printLine(QStringLiteral("The line above is the public key: build the program with "
                                      "-DKESTRIVA_UPDATE_PUBLIC_KEY=%1")
                           .arg(publicKey));
    Console::printLine(
        QStringLiteral("The secret key is in %1: keep it safe and out of the repository.").arg(keyPath));
    return kSucceeded;
}

int sign(const QStringList &arguments)
{
    if (!hasArgumentCount(arguments, 4,
            QStringLiteral("sign <secret-key-file> <version> <Setup.zip> <signature-out-file>")))
        return kWrongUsage;
    QVersionNumber version;
    QByteArray sha256;
    // The version and the archive are checked before libsodium starts and the key file is read, so
    // a mistyped version or path fails without touching the key.
    if (!parseVersion(arguments.at(1), &version) || !hashArchive(arguments.at(2), &sha256))
        return kFailed;
    if (!UpdateSignature::initialiseSodium()) {
        Console::printError(QStringLiteral("libsodium cannot start on this machine"));
        return kFailed;
    }
    SecretKey key;
    QString error;
    if (!SecretKeyFile::read(arguments.at(0), &key, &error)) {
        Console::printError(error);
        return kFailed;
    }
    const QByteArray signature = detachedSignature(UpdateSignature::signedMessage(version, sha256), key);
    if (!writeSignatureFile(arguments.at(3), signature))
        return kFailed;
    Console::printLine(QStringLiteral("Signed KESTRIVA update"));
    Console::printLine(QStringLiteral("version: %1").arg(version.toString()));
    Console::printLine(QStringLiteral("sha256: %1").arg(QString::fromLatin1(sha256.toHex())));
    Console::printLine(QStringLiteral("public key: %1").arg(QString::fromLatin1(key.publicKey().toBase64())));
    Console::printLine(QStringLiteral("signature: %1").arg(arguments.at(3)));
    return kSucceeded;
}

int verify(const QStringList &arguments)
{
    if (!hasArgumentCount(arguments, 4,
            QStringLiteral("verify <public-key-base64> <version> <Setup.zip> <signature-file>")))
        return kWrongUsage;
    // Base64 is ASCII, so toLatin1 loses nothing for a valid key. decodePublicKey signals a bad
    // key with an empty result.
    const QByteArray publicKey = UpdateSignature::decodePublicKey(arguments.at(0).toLatin1());
    if (publicKey.isEmpty()) {
        Console::printError(
            QStringLiteral("\"%1\" is not a public key printed by keygen").arg(arguments.at(0)));
        return kFailed;
    }
    QVersionNumber version;
    QByteArray sha256;
    QByteArray signature;
    // The checks short-circuit, so only the first failing input prints an error.
    if (!parseVersion(arguments.at(1), &version) || !hashArchive(arguments.at(2), &sha256)
        || !readSignatureFile(arguments.at(3), &signature))
        return kFailed;
    // The message is built exactly as sign builds it, so changing either the version or the
    // archive's bytes makes verification fail.
    if (!UpdateSignature::verify(UpdateSignature::signedMessage(version, sha256), signature, publicKey)) {
        Console::printError(QStringLiteral("the signature does not verify for version %1 of %2")
                                .arg(version.toString(), arguments.at(2)));
        return kFailed;
    }
    Console::printLine(QStringLiteral("Signature verifies: version %1, sha256 %2")
                           .arg(version.toString(), QString::fromLatin1(sha256.toHex())));
    return kSucceeded;
}
} // namespace ReleaseCommands
