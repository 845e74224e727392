// The release tool kestriva-release run as a process, the way a release is
// made: a key pair, a signature of an archive for a version, and the check
// the program makes. Every file lives in a throw-away folder.

#include "common/TestFiles.h"
#include "update/UpdateSignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Exit codes the tool is expected to use: 0 on success, 1 when an operation is refused or fails, 2
// for a malformed command line.
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;
// Per-run limit in milliseconds; when it passes, runTool kills the process.
constexpr int kToolDeadlineMs = 60000;
// keygenSignVerifyRoundTrip rebuilds this version as QVersionNumber(0, 1, 8), so the two must
// change together.
const QString kVersion = QStringLiteral("0.1.8");

// Captured result of one tool run. The -1 exit code never equals kSucceeded, kFailed or
// kWrongUsage, so a crash or hang fails every exit check.
struct ToolRun
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the tool to its end; exitCode stays -1 when it crashed or hung.
ToolRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KESTRIVA_RELEASE_TOOL), arguments);
    ToolRun run;
    // After the kill, the second wait reaps the process, and the run is returned with exitCode -1
    // and empty output.
    if (!process.waitForFinished(kToolDeadlineMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    // A crash gives CrashExit; exitCode is then left at -1.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // True only when every byte was written. For QFile, WriteOnly truncates an existing file.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QString firstLine(const QByteArray &output) { return QString::fromLatin1(output.left(output.indexOf('\n'))); }
} // namespace

class ReleaseToolTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keygenSignVerifyRoundTrip();
    void verifyAcceptsOnlyTheSignedRelease_data();
    void verifyAcceptsOnlyTheSignedRelease();
    void signRefusesBadInput_data();
    void signRefusesBadInput();
    void keygenNeverReplacesAnExistingPath_data();
    void keygenNeverReplacesAnExistingPath();
    void secretKeyFileIsOwnerOnlyWhateverTheUmask();
    void usageErrors_data();
    void usageErrors();

private:
    // Resolves inside the current test's temporary folder, so it is only valid between init and
    // cleanup.
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // keygen into `keyName`; the printed public key goes to *publicKey.
    bool makeKey(const QString &keyName, QString *publicKey);
    // A release key, an archive and its signature for kVersion.
    bool makeSignedRelease();

    // init runs before each test function and each data row, so every row starts in an empty
    // folder. keygen refuses existing paths and sign must leave no stray signature, so rows must
    // not share files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Set by makeSignedRelease; verify takes this text itself, not a file.
    QString m_publicKey;
    // Exact bytes written to Setup.zip, kept so the test can hash or alter them.
    QByteArray m_archive;
};

void ReleaseToolTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// Destroying the QTemporaryDir removes the folder and everything in it.
void ReleaseToolTest::cleanup() { m_folder.reset(); }

bool ReleaseToolTest::makeKey(const QString &keyName, QString *publicKey)
{
    const ToolRun run = runTool({ QStringLiteral("keygen"), path(keyName) });
    if (run.exitCode != kSucceeded) {
        qWarning("keygen failed: %s", run.errors.constData());
        return false;
    }
    *publicKey = firstLine(run.output);
    // keygen must print the public key as its first line and also inside a
    // -DKESTRIVA_UPDATE_PUBLIC_KEY= define. The key must decode to a non-empty key, and the define
    // must carry the same text.
    return !UpdateSignature::decodePublicKey(publicKey->toLatin1()).isEmpty()
        && run.output.contains("-DKESTRIVA_UPDATE_PUBLIC_KEY=" + publicKey->toLatin1());
}

bool ReleaseToolTest::makeSignedRelease()
{
    // Larger than any read buffer, so the archive is hashed in many chunks.
    m_archive = randomBytes(3 * 1024 * 1024 + 5);
    // Order matters: sign needs both the secret key file and the archive to exist.
    if (!makeKey(QStringLiteral("release.key"), &m_publicKey)
        || !writeFile(path(QStringLiteral("Setup.zip")), m_archive))
        return false;
    // Argument order for sign: secret key file, version, archive, signature file to create.
    const ToolRun run = runTool({ QStringLiteral("sign"), path(QStringLiteral("release.key")), kVersion,
        path(QStringLiteral("Setup.zip")), path(QStringLiteral("Setup.zip.sig")) });
    if (run.exitCode != kSucceeded)
        qWarning("sign failed: %s", run.errors.constData());
    return run.exitCode == kSucceeded;
}

void ReleaseToolTest::keygenSignVerifyRoundTrip()
{
    QVERIFY(makeSignedRelease());

    const QByteArray sha256 = QCryptographicHash::hash(m_archive, QCryptographicHash::Sha256);
    const QByteArray signatureFile = readFile(path(QStringLiteral("Setup.zip.sig")));
    // The tool must end the signature file with a newline.
    QVERIFY(signatureFile.endsWith('\n'));
    // What the program checks: the documented message under the printed key.
    QVERIFY(UpdateSignature::verify(UpdateSignature::signedMessage(QVersionNumber(0, 1, 8), sha256),
        UpdateSignature::decodeSignatureFile(signatureFile),
        UpdateSignature::decodePublicKey(m_publicKey.toLatin1())));

    // verify recomputes the archive's SHA-256 and must print it in hex.
    const ToolRun run = runTool({ QStringLiteral("verify"), m_publicKey, kVersion,
        path(QStringLiteral("Setup.zip")), path(QStringLiteral("Setup.zip.sig")) });
    QCOMPARE(run.exitCode, kSucceeded);
    QVERIFY2(run.output.contains(sha256.toHex()), run.output.constData());
}

void ReleaseToolTest::verifyAcceptsOnlyTheSignedRelease_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("useOtherKey");
    QTest::addColumn<bool>("changeArchive");
    QTest::addColumn<int>("expectedExit");

    QTest::newRow("the release as signed") << kVersion << false << false << kSucceeded;
    QTest::newRow("another version") << QStringLiteral("0.1.9") << false << false << kFailed;
    QTest::newRow("the same version written differently")
        << QStringLiteral("0.1.8.0") << false << false << kFailed;
    QTest::newRow("archive changed after signing") << kVersion << false << true << kFailed;
    QTest::newRow("key of another pair") << kVersion << true << false << kFailed;
}

void ReleaseToolTest::verifyAcceptsOnlyTheSignedRelease()
{
    QFETCH(QString, version);
    QFETCH(bool, useOtherKey);
    QFETCH(bool, changeArchive);
    QFETCH(int, expectedExit);

    QVERIFY(makeSignedRelease());
    QString publicKey = m_publicKey;
    if (useOtherKey)
        QVERIFY(makeKey(QStringLiteral("other.key"), &publicKey));
    if (changeArchive) {
        // 3145733 / 2 gives byte 1572866. The XOR always changes that byte, and the file is
        // rewritten after signing.
        m_archive[m_archive.size() / 2] = static_cast<char>(m_archive.at(m_archive.size() / 2) ^ 0x40);
        QVERIFY(writeFile(path(QStringLiteral("Setup.zip")), m_archive));
    }

    const ToolRun run = runTool({ QStringLiteral("verify"), publicKey, version,
        path(QStringLiteral("Setup.zip")), path(QStringLiteral("Setup.zip.sig")) });
    QCOMPARE(run.exitCode, expectedExit);
    // Every failure must print exactly one line to stderr, beginning with the cross mark.
    if (expectedExit != kSucceeded)
        QVERIFY2(run.errors.startsWith("❌") && run.errors.count('\n') == 1, run.errors.constData());
}

void ReleaseToolTest::signRefusesBadInput_data()
{
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("archiveName");

    // Every row keeps all inputs valid except the one its name points at.
    QTest::newRow("version with a suffix")
        << QStringLiteral("release.key") << QStringLiteral("0.1.8-beta") << QStringLiteral("Setup.zip");
    QTest::newRow("version with a trailing dot")
        << QStringLiteral("release.key") << QStringLiteral("0.1.8.") << QStringLiteral("Setup.zip");
    QTest::newRow("empty version") << QStringLiteral("release.key") << QString()
                                   << QStringLiteral("Setup.zip");
    QTest::newRow("missing archive") << QStringLiteral("release.key") << kVersion
                                     << QStringLiteral("none.zip");
    QTest::newRow("missing key file")
        << QStringLiteral("none.key") << kVersion << QStringLiteral("Setup.zip");
    QTest::newRow("key file that is not a key")
        << QStringLiteral("Setup.zip") << kVersion << QStringLiteral("Setup.zip");
    QTest::newRow("public key file instead of the secret one")
        << QStringLiteral("public.key") << kVersion << QStringLiteral("Setup.zip");
    QTest::newRow("secret key with its public half damaged")
        << QStringLiteral("damaged.key") << kVersion << QStringLiteral("Setup.zip");
}

void ReleaseToolTest::signRefusesBadInput()
{
    QFETCH(QString, keyName);
    QFETCH(QString, version);
    QFETCH(QString, archiveName);

    QString publicKey;
    QVERIFY(makeKey(QStringLiteral("release.key"), &publicKey));
    QVERIFY(writeFile(path(QStringLiteral("Setup.zip")), randomBytes(1000)));
    QVERIFY(writeFile(path(QStringLiteral("public.key")), publicKey.toLatin1() + '\n'));
    // The secret key file is base64 text that must decode to 64 bytes.
    QByteArray secretKey = QByteArray::fromBase64(readFile(path(QStringLiteral("release.key"))));
    QCOMPARE(secretKey.size(), 64);
    // Byte 40 lies in the last 32 of the 64 bytes, the half the row name calls public; flipping
    // its lowest bit leaves the file well-formed base64.
    secretKey[40] = static_cast<char>(secretKey.at(40) ^ 0x01);
    QVERIFY(writeFile(path(QStringLiteral("damaged.key")), secretKey.toBase64() + '\n'));

    const ToolRun run = runTool({ QStringLiteral("sign"), path(keyName), version, path(archiveName),
        path(QStringLiteral("Setup.zip.sig")) });
    QCOMPARE(run.exitCode, kFailed);
    QVERIFY2(run.errors.startsWith("❌") && run.errors.count('\n') == 1, run.errors.constData());
    // A refused sign must leave no signature file behind, not even an empty one.
    QVERIFY(!QFile::exists(path(QStringLiteral("Setup.zip.sig"))));
}

void ReleaseToolTest::keygenNeverReplacesAnExistingPath_data()
{
    QTest::addColumn<QString>("linkTarget");

    QTest::newRow("existing key file") << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("symbolic link to a file") << QStringLiteral("target.txt");
    // nowhere.txt is never written, so this link dangles.
    QTest::newRow("symbolic link to nothing") << QStringLiteral("nowhere.txt");
#endif
}

void ReleaseToolTest::keygenNeverReplacesAnExistingPath()
{
    QFETCH(QString, linkTarget);

    const QByteArray oldContents = QByteArrayLiteral("the key of the releases already out\n");
    const QString keyPath = path(QStringLiteral("release.key"));
    if (linkTarget.isEmpty()) {
        QVERIFY(writeFile(keyPath, oldContents));
    } else {
        if (linkTarget == QStringLiteral("target.txt"))
            QVERIFY(writeFile(path(linkTarget), oldContents));
        // keyPath is the link itself; the tool must refuse it rather than follow it.
        QVERIFY(QFile::link(path(linkTarget), keyPath));
    }

    const ToolRun run = runTool({ QStringLiteral("keygen"), keyPath });
    QCOMPARE(run.exitCode, kFailed);
    QVERIFY2(run.errors.startsWith("❌") && run.errors.count('\n') == 1, run.errors.constData());
    // A refused keygen prints no public key.
    QVERIFY(run.output.isEmpty());
    if (linkTarget.isEmpty()) {
        QCOMPARE(readFile(keyPath), oldContents);
    } else {
        // The path must still be the same link. With nowhere.txt, the tool must not have created
        // the file the link points to.
        QVERIFY(QFileInfo(keyPath).isSymLink());
        if (linkTarget == QStringLiteral("target.txt"))
            QCOMPARE(readFile(path(linkTarget)), oldContents);
        else
            QVERIFY(!QFile::exists(path(linkTarget)));
    }
}

void ReleaseToolTest::secretKeyFileIsOwnerOnlyWhateverTheUmask()
{
#ifdef Q_OS_UNIX
    // With an empty umask a file made with default permissions would be
    // world-readable; the tool must ask for owner-only itself.
    const mode_t previousUmask = ::umask(0);
    QString publicKey;
    // The result is kept rather than checked here, so the umask is restored before QVERIFY can
    // return early and leave later tests running with an empty umask.
    const bool made = makeKey(QStringLiteral("release.key"), &publicKey);
    ::umask(previousUmask);
    QVERIFY(made);

    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("release.key"))).constData(), &status), 0);
    // The 0777 mask drops the file-type bits and keeps only the permission bits, which must be
    // read and write for the owner alone.
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
#else
    QSKIP("file modes are a Unix notion");
#endif
}

void ReleaseToolTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("expectedExit");
    QTest::addColumn<bool>("printsUsage");

    // No arguments prints usage and exits 2; --help prints usage and exits 0.
    QTest::newRow("no arguments") << QStringList() << kWrongUsage << true;
    QTest::newRow("--help") << QStringList { QStringLiteral("--help") } << kSucceeded << true;
    QTest::newRow("unknown command") << QStringList { QStringLiteral("publish") } << kWrongUsage << false;
    QTest::newRow("keygen without a file")
        << QStringList { QStringLiteral("keygen") } << kWrongUsage << false;
    // Each command takes a fixed number of arguments: keygen 1, sign 4, verify 4. One too few or
    // one too many is a usage error.
    QTest::newRow("sign missing the output file")
        << QStringList { QStringLiteral("sign"), QStringLiteral("k"), kVersion, QStringLiteral("Setup.zip") }
        << kWrongUsage << false;
    QTest::newRow("verify with an extra argument") << QStringList { QStringLiteral("verify"),
        QStringLiteral("k"), kVersion, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }
                                                   << kWrongUsage << false;
}

void ReleaseToolTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, expectedExit);
    QFETCH(bool, printsUsage);

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, expectedExit);
    if (printsUsage) {
        // The sign line of the usage text serves as proof that usage was printed.
        QVERIFY(run.output.contains("kestriva-release sign <secret-key-file>"));
    } else {
        QVERIFY2(run.errors.startsWith("❌") && run.errors.count('\n') == 1, run.errors.constData());
    }
}

QTEST_GUILESS_MAIN(ReleaseToolTest)
#include "tst_releasetool.moc"
