// Signatures of update archives: which signatures verify, how strictly the
// downloaded signature file and the compiled-in public key are read, the
// exact text that is signed, and the archive's hash. The keys are made here,
// thrown away at the end of the run.

#include "update/UpdateSignature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include <sodium.h>

namespace {
// One libsodium signing key pair. Both buffers are sized up front from the library's constants, so
// crypto_sign_keypair can write into them in place.
struct KeyPair
{
    QByteArray publicKey { crypto_sign_PUBLICKEYBYTES, '\0' };
    QByteArray secretKey { crypto_sign_SECRETKEYBYTES, '\0' };
};

// Makes a new random pair on every call. It relies on initialiseSodium having run first, which
// initTestCase does before its first call.
KeyPair makeKeyPair()
{
    KeyPair pair;
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

// Produces a detached signature of exactly crypto_sign_BYTES (64) bytes, the form verify and the
// signature file carry. The length output pointer is null because the size is fixed.
QByteArray signatureOf(const QByteArray &message, const KeyPair &pair)
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(message.constData()),
        static_cast<unsigned long long>(message.size()),
        reinterpret_cast<const unsigned char *>(pair.secretKey.constData()));
    return signature;
}

// Fills the array one byte at a time; bounded(256) yields 0 to 255, so every byte value can occur.
// A size of 0 gives an empty array, which the empty-file hash row uses.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Takes the array by value so the caller's copy is untouched. XOR with 0x01 flips only the lowest
// bit of the byte at index, which must lie inside the array.
QByteArray withBitFlipped(QByteArray bytes, qsizetype index)
{
    bytes[index] = static_cast<char>(bytes.at(index) ^ 0x01);
    return bytes;
}

// SHA-256 of "abc" (FIPS 180-2 example).
const QByteArray kAbcSha256
    = QByteArray::fromHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
} // namespace

// Every data function reads the same fixtures, which initTestCase builds once, so all rows are
// measured against one set of keys, archive hash, message and signature.
class UpdateSignatureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void onlyTheSignedReleaseVerifies_data();
    void onlyTheSignedReleaseVerifies();

    void signatureFileIsReadStrictly_data();
    void signatureFileIsReadStrictly();

    void publicKeyIsReadStrictly_data();
    void publicKeyIsReadStrictly();

    void signedMessageIsTheDocumentedText_data();
    void signedMessageIsTheDocumentedText();

    void fileHashMatchesTheWholeFile_data();
    void fileHashMatchesTheWholeFile();
    void fileHashReportsWhatCannotBeRead_data();
    void fileHashReportsWhatCannotBeRead();

private:
    KeyPair m_release;
    // An unrelated pair, used both to sign with the wrong key and to check against the wrong key.
    KeyPair m_other;
    // Hash of 1000 random bytes, so the signed message carries a different archive hash on each
    // run.
    QByteArray m_archiveSha256;
    QByteArray m_message;
    QByteArray m_signature;
};

// Order matters here: libsodium is initialised before any key is made, and the message is built
// before it is signed. The empty-message check stops every later row from comparing against a
// meaningless fixture.
void UpdateSignatureTest::initTestCase()
{
    QVERIFY(UpdateSignature::initialiseSodium());
    m_release = makeKeyPair();
    m_other = makeKeyPair();
    m_archiveSha256 = QCryptographicHash::hash(randomBytes(1000), QCryptographicHash::Sha256);
    m_message = UpdateSignature::signedMessage(QVersionNumber(0, 1, 8), m_archiveSha256);
    QVERIFY(!m_message.isEmpty());
    m_signature = signatureOf(m_message, m_release);
}

void UpdateSignatureTest::onlyTheSignedReleaseVerifies_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("publicKey");
    QTest::addColumn<bool>("verifies");

    // Each altered message differs from m_message in exactly one field yet is paired with
    // m_signature. Any row that verified would show that field is not covered by the signature.
    const QByteArray otherVersion = UpdateSignature::signedMessage(QVersionNumber(0, 1, 9), m_archiveSha256);
    const QByteArray otherArchive
        = UpdateSignature::signedMessage(QVersionNumber(0, 1, 8), withBitFlipped(m_archiveSha256, 31));
    QByteArray otherProduct = m_message;
    // Changes only the product line of the message, leaving the version and hash lines as signed.
    otherProduct.replace("KESTRIVA update", "KESTRIVB update");

    QTest::newRow("the release as signed") << m_message << m_signature << m_release.publicKey << true;
    QTest::newRow("signed with another key")
        << m_message << signatureOf(m_message, m_other) << m_release.publicKey << false;
    QTest::newRow("checked against another key") << m_message << m_signature << m_other.publicKey << false;
    QTest::newRow("archive hash differs in its last bit")
        << otherArchive << m_signature << m_release.publicKey << false;
    QTest::newRow("old archive announced as a newer version")
        << otherVersion << m_signature << m_release.publicKey << false;
    QTest::newRow("another product's release") << otherProduct << m_signature << m_release.publicKey << false;
    QTest::newRow("signature with one bit flipped")
        << m_message << withBitFlipped(m_signature, 10) << m_release.publicKey << false;
    // 63 bytes is one short of the fixed signature length; the next row is one over it.
    QTest::newRow("signature cut to 63 bytes")
        << m_message << m_signature.left(63) << m_release.publicKey << false;
    QTest::newRow("signature with a byte appended")
        << m_message << m_signature + '\0' << m_release.publicKey << false;
    QTest::newRow("no signature") << m_message << QByteArray() << m_release.publicKey << false;
    QTest::newRow("no public key (unsigned build)") << m_message << m_signature << QByteArray() << false;
    QTest::newRow("public key cut to 31 bytes")
        << m_message << m_signature << m_release.publicKey.left(31) << false;
    QTest::newRow("all-zero public key")
        << m_message << m_signature << QByteArray(crypto_sign_PUBLICKEYBYTES, '\0') << false;
}

// Malformed signatures and keys must all come back as a plain false.
void UpdateSignatureTest::onlyTheSignedReleaseVerifies()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, publicKey);
    QFETCH(bool, verifies);

    QCOMPARE(UpdateSignature::verify(message, signature, publicKey), verifies);
}

void UpdateSignatureTest::signatureFileIsReadStrictly_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QByteArray>("expected");

    // 64 signature bytes encode to 88 characters: 22 groups of four, the last ending in "=="
    // because 64 mod 3 is 1.
    const QByteArray text = m_signature.toBase64();
    const QByteArray none;

    QTest::newRow("base64 and a newline, as the tool writes it") << text + '\n' << m_signature;
    QTest::newRow("base64 alone") << text << m_signature;
    // Whitespace after the text, including a CR LF line end, is tolerated.
    QTest::newRow("Windows line end and trailing spaces") << text + " \t\r\n" << m_signature;
    QTest::newRow("empty file") << QByteArray() << none;
    // Cutting 4 of the 88 characters leaves 84, which is well-formed base64 for 63 bytes. The row
    // is therefore rejected on decoded length, not on syntax.
    QTest::newRow("last four characters cut") << text.chopped(4) + '\n' << none;
    // Without the "==" the text is 86 characters; unpadded base64 must be refused.
    QTest::newRow("padding left off") << QByteArray(text).replace('=', "") << none;
    QTest::newRow("63-byte signature") << m_signature.left(63).toBase64() << none;
    // 65 bytes also encode to 88 characters, ending in a single "=", so length in characters alone
    // does not catch it.
    QTest::newRow("65-byte signature") << (m_signature + 'x').toBase64() << none;
    QTest::newRow("character outside base64") << QByteArray(text).replace(5, 1, "*") << none;
    // A signature of bytes 0xFB 0xFF ... encodes to "-" and "_" in the URL
    // alphabet, whatever the key made.
    QTest::newRow("base64url alphabet")
        << (QByteArray(3, char(0xFB)) + QByteArray(3, char(0xFF)) + m_signature.mid(6))
               .toBase64(QByteArray::Base64UrlEncoding)
        << none;
    // The break falls in the middle of the text. Only whitespace at the end is allowed.
    QTest::newRow("line break inside") << QByteArray(text).insert(40, '\n') << none;
    QTest::newRow("two signatures") << text + '\n' + text + '\n' << none;
    QTest::newRow("web page instead of the file")
        << QByteArrayLiteral("<!DOCTYPE html><html><body>Sign in</body></html>") << none;
    // The valid text plus kMaxSignatureFileBytes spaces is always longer than the limit. Stripping
    // the spaces would leave a good signature, so this row shows the limit applies to the raw file
    // bytes.
    QTest::newRow("valid signature followed by padding past the size limit")
        << text + QByteArray(UpdateSignature::kMaxSignatureFileBytes, ' ') << none;
}

// An empty expected value means the file was rejected.
void UpdateSignatureTest::signatureFileIsReadStrictly()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QByteArray, expected);

    QCOMPARE(UpdateSignature::decodeSignatureFile(fileBytes), expected);
}

void UpdateSignatureTest::publicKeyIsReadStrictly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // 32 key bytes encode to 44 characters, ending in one "=".
    const QByteArray text = m_release.publicKey.toBase64();
    const QByteArray none;

    QTest::newRow("as printed by keygen") << text << m_release.publicKey;
    // Whitespace on both sides of the key is accepted, unlike the signature file, whose rows only
    // add it after the text.
    QTest::newRow("surrounded by whitespace") << " \t" + text + "\r\n" << m_release.publicKey;
    QTest::newRow("empty (build without a key)") << QByteArray() << none;
    QTest::newRow("31-byte key") << m_release.publicKey.left(31).toBase64() << none;
    QTest::newRow("33-byte key") << (m_release.publicKey + 'x').toBase64() << none;
    // A libsodium secret key is 64 bytes, so it decodes cleanly but fails the 32-byte length
    // check.
    QTest::newRow("secret key pasted instead") << m_release.secretKey.toBase64() << none;
    // 64 hex characters are refused rather than read as base64.
    QTest::newRow("hexadecimal instead of base64") << m_release.publicKey.toHex() << none;
    QTest::newRow("space inside") << QByteArray(text).insert(20, ' ') << none;
    QTest::newRow("placeholder text") << QByteArrayLiteral("KESTRIVA_UPDATE_PUBLIC_KEY") << none;
}

void UpdateSignatureTest::publicKeyIsReadStrictly()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    QCOMPARE(UpdateSignature::decodePublicKey(text), expected);
}

void UpdateSignatureTest::signedMessageIsTheDocumentedText_data()
{
    QTest::addColumn<QVersionNumber>("version");
    QTest::addColumn<QByteArray>("sha256");
    QTest::addColumn<QByteArray>("expected");

    // The message has three lines, each ending in a newline, including the last.
    QTest::newRow("three-part version")
        << QVersionNumber(0, 1, 8) << kAbcSha256
        << QByteArrayLiteral("KESTRIVA update\nversion: 0.1.8\nsha256: "
                             "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
    QTest::newRow("two-digit parts")
        << QVersionNumber(1, 10, 0) << kAbcSha256
        << QByteArrayLiteral("KESTRIVA update\nversion: 1.10.0\nsha256: "
                             "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
    // fromHex accepts both cases, but the expected text is all lower case, so signedMessage must
    // write the hash itself rather than echo any input text.
    QTest::newRow("hash with every hex digit, lower case")
        << QVersionNumber(2, 0)
        << QByteArray::fromHex("0123456789ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef")
        << QByteArrayLiteral("KESTRIVA update\nversion: 2.0\nsha256: "
                             "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n");
    // Only a raw 32-byte hash is accepted. Both 31 bytes and the 64-byte hex text give an empty
    // message.
    QTest::newRow("hash of the wrong size") << QVersionNumber(0, 1, 8) << kAbcSha256.left(31) << QByteArray();
    QTest::newRow("hex text instead of raw hash")
        << QVersionNumber(0, 1, 8) << kAbcSha256.toHex() << QByteArray();
}

void UpdateSignatureTest::signedMessageIsTheDocumentedText()
{
    QFETCH(QVersionNumber, version);
    QFETCH(QByteArray, sha256);
    QFETCH(QByteArray, expected);

    QCOMPARE(UpdateSignature::signedMessage(version, sha256), expected);
}

void UpdateSignatureTest::fileHashMatchesTheWholeFile_data()
{
    QTest::addColumn<qsizetype>("size");

    // 0 and 1 are the smallest sizes. 4097 and 5 MiB plus 17 are both sizes that stop just past a
    // power-of-two boundary.
    QTest::newRow("empty file") << qsizetype(0);
    QTest::newRow("one byte") << qsizetype(1);
    QTest::newRow("a few kilobytes") << qsizetype(4097);
    QTest::newRow("several megabytes, many chunks") << qsizetype(5 * 1024 * 1024 + 17);
}

// The file sits in a temporary folder that is removed when the test returns. It is closed before
// hashing so every byte has been written out.
void UpdateSignatureTest::fileHashMatchesTheWholeFile()
{
    QFETCH(qsizetype, size);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray contents = randomBytes(size);
    QFile file(folder.filePath(QStringLiteral("Setup.zip")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), size);
    file.close();

    QString error;
    // The whole file must hash to the same digest as the bytes in memory, with no error text set.
    QCOMPARE(UpdateSignature::sha256OfFile(file.fileName(), &error),
        QCryptographicHash::hash(contents, QCryptographicHash::Sha256));
    QVERIFY2(error.isEmpty(), qUtf8Printable(error));
}

void UpdateSignatureTest::fileHashReportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");

    QTest::newRow("missing file") << QStringLiteral("Setup.zip") << false;
    QTest::newRow("folder instead of a file") << QStringLiteral("Setup.zip") << true;
}

// Both rows expect an empty hash and a one-line error that names the full path.
void UpdateSignatureTest::fileHashReportsWhatCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    // Creating a folder under the same name means the path exists but is not a regular file.
    if (makeFolder)
        QVERIFY(QDir(folder.path()).mkdir(name));

    QString error;
    QVERIFY(UpdateSignature::sha256OfFile(path, &error).isEmpty());
    QVERIFY2(error.contains(path), qUtf8Printable(error));
    QVERIFY2(!error.contains(QLatin1Char('\n')), qUtf8Printable(error));
}

// Runs under QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(UpdateSignatureTest)
#include "tst_updatesignature.moc"
