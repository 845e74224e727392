// The updater against a real HTTP server on 127.0.0.1: version check,
// signature and archive download with the progress dialog, cancel, size and
// time limits, web pages instead of the archive, signatures that do not
// verify, and saving into a private folder.

#include "LoopbackHttpServer.h"
#include "ThrowAwayReleaseKey.h"
#include "common/ProgressDialogs.h"
#include "common/TestFiles.h"
#include "core/AppVersion.h"
#include "update/UpdateSettings.h"
#include "update/Updater.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#endif

namespace {
// Paths the local server answers on; testSettings turns them into the updater's three addresses,
// and faultyReply may move one of them to a refused port.
const QString kVersionPath = QStringLiteral("/uc/version");
const QString kArchivePath = QStringLiteral("/uc/archive");
const QString kSignaturePath = QStringLiteral("/uc/signature");
// The fixed start of each error text the updater is expected to report; onlyErrorReported checks
// that an error begins with one of these and has more text after it, so only the prefix is pinned
// here.
const QString kNotVerifiedPrefix = QStringLiteral("❌ Не удалось проверить подлинность обновления");
const QString kVersionErrorPrefix = QStringLiteral("Ошибка загрузки версии: ");
const QString kDownloadErrorPrefix = QStringLiteral("Ошибка загрузки файла: ");
const QString kSaveErrorPrefix = QStringLiteral("Ошибка сохранения файла: ");
// The one error text compared in full, since no network or file detail follows it.
const QString kHtmlText
    = QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует подтверждения.");
// The transfer timeout testSettings uses, so a server that never answers fails after half a
// second; tests that pause or stall on purpose switch back to the default.
constexpr int kShortTimeoutMs = 500;
// Long enough for any answer of the local server on a loaded machine.
constexpr int kDeadlineMs = 20000;

// The ways faultyReply makes a request fail: an HTTP status, a port nobody listens on, no answer
// at all, or a body cut off halfway.
enum class ServerFault { NotFound, ServerError, Refused, NeverAnswered, StalledMidBody };

// Returns exactly size bytes (four if size is below four): the ZIP local-header signature, then
// lowercase letters, so the body looks like an archive and never contains "<html". The generator's
// fixed seed gives the same bytes for the same size on every call, which lets a _data function
// sign a body that the test function serves again.
QByteArray archiveLikeBytes(int size)
{
    QByteArray bytes("PK\x03\x04", 4);
    QRandomGenerator generator(7);
    while (bytes.size() < size)
        bytes.append(char('a' + generator.bounded(26)));
    return bytes;
}

// Logs why a check failed and returns false, so onlyErrorReported can explain a failure while its
// caller's QVERIFY only sees the bool.
bool fail(const QString &why)
{
    qWarning("%s", qUtf8Printable(why));
    return false;
}

// Version files are written relative to the program's own version, so a new
// release changes no test.
QVersionNumber programVersion() { return QVersionNumber::fromString(kAppVersion); }

// The program's version with its last segment replaced: 1.4.2 and 7 give 1.4.7.
QVersionNumber withLastSegment(int segment)
{
    QList<int> segments = programVersion().segments();
    segments.last() = segment;
    return QVersionNumber(segments);
}

// One minor version above the program's, with the lower segments dropped: 1.4.2 gives 1.5. It is
// the version the tests announce and sign archives for.
QVersionNumber nextMinor()
{
    return QVersionNumber(programVersion().majorVersion(), programVersion().minorVersion() + 1);
}

QVersionNumber withExtraSegment() { return QVersionNumber(programVersion().segments() + QList<int> { 1 }); }

// The program's version with its last non-zero segment one lower.
QVersionNumber previous()
{
    QList<int> segments = programVersion().segments();
    // Walks back from the last segment and lowers the first non-zero one: 1.4.2 gives 1.4.1 and
    // 1.4.0 gives 1.3.0. Trailing zeros stay, and an all-zero version comes back unchanged.
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        if (segments[i] > 0) {
            --segments[i];
            break;
        }
    }
    return QVersionNumber(segments);
}

// A last segment with one digit more than the program's, starting with a
// 1: greater as a number, and for most versions smaller as text.
QVersionNumber longerLastSegment()
{
    // The smallest power of ten above the last segment: a last segment of 9 gives 10 (1.4.9
    // becomes 1.4.10, which sorts before 1.4.9 as text), and 12 gives 100.
    int power = 10;
    while (power <= programVersion().segments().last())
        power *= 10;
    return withLastSegment(power);
}

#ifdef Q_OS_LINUX
// Lowers the largest size a file of this process may grow to, while it
// lives; writes beyond it fail as on a full disk instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
    // Keeps the old limits and the old SIGXFSZ handler for the destructor, then ignores the signal
    // so that an oversized write returns EFBIG instead of ending the process. Only the soft limit
    // is lowered; rlim_max is copied unchanged.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &original);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit and then the handler, the reverse of the constructor's order, so the
    // default handler never comes back while the lowered limit still holds.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    // The limits and handler in force before construction, put back by the destructor.
    rlimit original {};
    void (*previousHandler)(int) = nullptr;
};
#endif

} // namespace

// QTest data columns hold their values in QVariant, so these two types must be registered as
// metatypes before they can be used as columns.
Q_DECLARE_METATYPE(ServerFault)
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void versionCheckComparesVersions_data();
    void versionCheckComparesVersions();
    void versionCheckFailureIsReported_data();
    void versionCheckFailureIsReported();
    void versionFileIsHeldToItsLimits_data();
    void versionFileIsHeldToItsLimits();

    void downloadSavesVerifiedArchiveInPrivateFolder_data();
    void downloadSavesVerifiedArchiveInPrivateFolder();
    void progressCountsPastTwoGibibytes();
    void cancelStopsDownload();
    void downloadFailureIsReported_data();
    void downloadFailureIsReported();
    void archiveIsHeldToItsLimits_data();
    void archiveIsHeldToItsLimits();
    void archiveWithoutValidSignatureIsRefused_data();
    void archiveWithoutValidSignatureIsRefused();
    void webPageInsteadOfArchiveIsRejected_data();
    void webPageInsteadOfArchiveIsRejected();
    void unopenableSaveFolderIsReported();
    void shortWriteIsReportedAndRemovesDownload();
    void plantedLinksAtOldFixedNamesAreLeftAlone();

    void programSettingsUseVersionTempFolderAndLimits();

private:
    UpdateSettings testSettings() const;
    void makeUpdater(const UpdateSettings &settings);
    void serveSignedArchive(const LoopbackHttpServer::Reply &archive);
    // Downloads always ask for nextMinor, the version serveSignedArchive signs for, so a signature
    // made for any other version must fail.
    void startDownload() { updater->downloadUpdate(announcedVersion()); }
    static QVersionNumber announcedVersion() { return nextMinor(); }
    // A path directly in the save folder, outside any download's private folder; tests plant files
    // or links there and check that a download leaves them as they were.
    QString oldFixedName(const QString &name) const { return folder->filePath(name); }
    QStringList downloadFolders() const;
    LoopbackHttpServer::Reply faultyReply(ServerFault fault, QUrl *url, const QString &path);
    [[nodiscard]] bool onlyErrorReported(const QString &prefix);

    // Signs the archives the server hands out and gives testSettings its public key. One key
    // serves every test and row of this object.
    ThrowAwayReleaseKey releaseKey;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<LoopbackHttpServer> server;
    // Replaced by makeUpdater. The four spies below watch its signals and are destroyed before it,
    // both in makeUpdater and in cleanup.
    std::unique_ptr<Updater> updater;
    std::unique_ptr<QSignalSpy> available;
    std::unique_ptr<QSignalSpy> downloaded;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> upToDate;
};

void UpdaterTest::init()
{
    // Each test function and each data row starts with a fresh folder, a listening server and an
    // updater on testSettings; tests that need other settings call makeUpdater again.
    folder = std::make_unique<QTemporaryDir>();
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
    makeUpdater(testSettings());
}

void UpdaterTest::cleanup()
{
    // The spies go before the updater they watch. Destroying the updater must then have removed
    // every private folder before the save folder itself is deleted, and no progress dialog may
    // outlive the test.
    available.reset();
    downloaded.reset();
    errors.reset();
    upToDate.reset();
    updater.reset();
    // The updater removes its private folder when it goes.
    QCOMPARE(downloadFolders(), QStringList());
    server.reset();
    folder.reset();
    QVERIFY(!visibleProgressDialog());
}

// The program's version, the local server, a throw-away folder and key, and
// a short transfer timeout, so that a server that never answers fails
// quickly.
UpdateSettings UpdaterTest::testSettings() const
{
    // Starts from default-constructed settings rather than fromBuild, so every field not set below
    // keeps its default value.
    UpdateSettings settings;
    settings.currentVersion = kAppVersion;
    settings.versionUrl = server->url(kVersionPath).toString();
    settings.downloadUrl = server->url(kArchivePath).toString();
    settings.signatureUrl = server->url(kSignaturePath).toString();
    settings.publicKey = releaseKey.publicKey();
    settings.saveFolder = folder->path();
    settings.transferTimeoutMs = kShortTimeoutMs;
    return settings;
}

void UpdaterTest::makeUpdater(const UpdateSettings &settings)
{
    // The old spies are dropped before the updater they watch is replaced, and new spies are
    // attached before any test call, so no signal of the new updater is missed.
    upToDate.reset();
    errors.reset();
    downloaded.reset();
    available.reset();
    updater = std::make_unique<Updater>(settings);
    available = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateAvailable);
    downloaded = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateDownloaded);
    errors = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateError);
    upToDate = std::make_unique<QSignalSpy>(updater.get(), &Updater::noUpdateAvailable);
}

// The archive and a good signature of its body for the announced version.
void UpdaterTest::serveSignedArchive(const LoopbackHttpServer::Reply &archive)
{
    server->serve(kArchivePath, archive);
    // Signs exactly the reply's body, whatever its delivery, so a stalled or shortened transfer
    // fails on the transfer and not on the signature.
    server->serve(kSignaturePath, 200, releaseKey.signatureFile(announcedVersion(), archive.body));
}

// The private folders of downloads in the save folder.
QStringList UpdaterTest::downloadFolders() const
{
    // Hidden and System are included so that a private folder is listed even when its name or
    // flags would otherwise hide it from QDir.
    return QDir(folder->path())
        .entryList({ QStringLiteral("kestriva-update-*") }, QDir::Dirs | QDir::Hidden | QDir::System);
}

// Fills url with the address the updater must use and returns what the server sends at path. For
// Refused the reply stays normal but the port moves to one nobody listens on, so nothing is
// fetched. The body is always 4000 archive-like bytes, so only the fault differs between rows.
LoopbackHttpServer::Reply UpdaterTest::faultyReply(ServerFault fault, QUrl *url, const QString &path)
{
    *url = server->url(path);
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(4000);
    switch (fault) {
    case ServerFault::NotFound:
        reply.status = 404;
        break;
    case ServerFault::ServerError:
        reply.status = 500;
        break;
    case ServerFault::Refused:
        url->setPort(LoopbackHttpServer::refusedPort());
        break;
    case ServerFault::NeverAnswered:
        reply.delivery = LoopbackHttpServer::Delivery::NeverAnswered;
        break;
    case ServerFault::StalledMidBody:
        reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
        break;
    }
    return reply;
}

// Whether exactly one error with this prefix and a text after it was
// reported, and nothing else. Any further signal could only come from the
// reply or the progress dialog, so the counts are taken once the event loop
// has deleted both. The download's private folder is gone by then.
bool UpdaterTest::onlyErrorReported(const QString &prefix)
{
    // Waits only for the first error; whether another one follows is judged after the reply and
    // the dialog are gone.
    if (!QTest::qWaitFor([this] { return !errors->isEmpty(); }, kDeadlineMs))
        return fail(QStringLiteral("no error was reported"));
    const QString error = errors->at(0).at(0).toString();
    if (!error.startsWith(prefix))
        return fail(QStringLiteral("the error does not start with the prefix: ") + error);
    // The prefix alone fails: the network or file message must follow it.
    if (error.size() <= prefix.size())
        return fail(QStringLiteral("the network or file error text is missing"));
    // qWaitFor keeps the event loop running while it polls, which lets the deferred deletions of
    // the reply and the dialog happen.
    const bool settled = QTest::qWaitFor(
        [this] { return updater->findChildren<QNetworkReply *>().isEmpty() && !visibleProgressDialog(); },
        kDeadlineMs);
    if (!settled)
        return fail(QStringLiteral("the reply or the progress dialog is still there"));
    if (errors->size() != 1 || available->size() != 0 || upToDate->size() != 0 || downloaded->size() != 0)
        return fail(QStringLiteral("signals: %1 errors, %2 available, %3 up to date, %4 downloaded")
                        .arg(errors->size())
                        .arg(available->size())
                        .arg(upToDate->size())
                        .arg(downloaded->size()));
    // Both the disk and the updater's own downloadFolder() must show that the private folder is
    // gone.
    if (!downloadFolders().isEmpty() || !updater->downloadFolder().isEmpty())
        return fail(
            QStringLiteral("the download's folder is left: ") + downloadFolders().join(QLatin1Char(' ')));
    return true;
}

void UpdaterTest::versionCheckComparesVersions_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("offered"); // empty: no update

    // The last segment plus one, so 1.4.2 gives 1.4.3; the whitespace row wraps it in a space and
    // a line end, which must be trimmed before parsing.
    const QString next = withLastSegment(programVersion().segments().last() + 1).toString();
    QTest::newRow("same version") << kAppVersion.toUtf8() << QString();
    QTest::newRow("one more segment")
        << withExtraSegment().toString().toUtf8() << withExtraSegment().toString();
    QTest::newRow("minor bump") << nextMinor().toString().toUtf8() << nextMinor().toString();
    QTest::newRow("older") << previous().toString().toUtf8() << QString();
    QTest::newRow("spaces and line end")
        << (QStringLiteral(" ") + next + QStringLiteral("\n")).toUtf8() << next;
    QTest::newRow("longer last segment, not text order")
        << longerLastSegment().toString().toUtf8() << longerLastSegment().toString();
    // A web page that mentions 9.9 must not be read as a version: it counts as no update, and the
    // test also demands no error.
    QTest::newRow("html sign-in page")
        << QByteArray("<!DOCTYPE html>\n<html><body>Sign in 9.9</body></html>") << QString();
    // An empty body counts as up to date, not as an error.
    QTest::newRow("empty file") << QByteArray() << QString();
}

void UpdaterTest::versionCheckComparesVersions()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QString, offered);
    server->serve(kVersionPath, 200, versionFile);

    updater->checkForUpdates();

    // An empty offered means the updater must say up to date; otherwise the signal's argument must
    // equal the parsed version.
    if (offered.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(upToDate->size(), 1, kDeadlineMs);
        QCOMPARE(available->size(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(available->size(), 1, kDeadlineMs);
        QCOMPARE(available->at(0).at(0).value<QVersionNumber>(), QVersionNumber::fromString(offered));
        QCOMPARE(upToDate->size(), 0);
    }
    QCOMPARE(errors->size(), 0);
    // The version file is fetched once per check.
    QCOMPARE(server->requestCount(kVersionPath), 1);
}

void UpdaterTest::versionCheckFailureIsReported_data()
{
    QTest::addColumn<ServerFault>("fault");
    QTest::newRow("404") << ServerFault::NotFound;
    QTest::newRow("500") << ServerFault::ServerError;
    QTest::newRow("refused") << ServerFault::Refused;
    QTest::newRow("never answered") << ServerFault::NeverAnswered;
}

void UpdaterTest::versionCheckFailureIsReported()
{
    QFETCH(ServerFault, fault);
    QUrl url;
    // The reply is served at the usual path even for Refused, whose url points at another port, so
    // nothing is fetched.
    server->serve(kVersionPath, faultyReply(fault, &url, kVersionPath));
    UpdateSettings settings = testSettings();
    settings.versionUrl = url.toString();
    // The updater is built from the settings given to it, so a new one is made with the url that
    // faultyReply chose.
    makeUpdater(settings);

    updater->checkForUpdates();

    QVERIFY(onlyErrorReported(kVersionErrorPrefix));
}

void UpdaterTest::versionFileIsHeldToItsLimits_data()
{
    // A version file is a few bytes; anything larger than 1 KiB is refused
    // however it arrives, and a file that trickles in is given up at the
    // deadline although bytes keep coming.
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<int>("deadlineMs");
    LoopbackHttpServer::Reply oversize;
    // A valid version padded with spaces, so only its size can cause the refusal.
    oversize.body = nextMinor().toString().toUtf8() + QByteArray(10 * 1024 * 1024, ' ');
    QTest::newRow("10 MiB with its length") << oversize << kDeadlineMs;
    // The same body without Content-Length: the limit must hold on the bytes as they arrive, not
    // only on a header.
    oversize.sendContentLength = false;
    QTest::newRow("10 MiB without a length") << oversize << kDeadlineMs;
    LoopbackHttpServer::Reply announced;
    announced.body = nextMinor().toString().toUtf8();
    // Announces 1 GiB but stalls halfway through a short body. With the deadline equal to the time
    // onlyErrorReported waits, the error in time can only come from the announced length.
    announced.announcedLength = 1024 * 1024 * 1024;
    announced.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    QTest::newRow("announces 1 GiB") << announced << kDeadlineMs;
    LoopbackHttpServer::Reply dripFed;
    // A few bytes over two hundred, far under 1 KiB, sent in pieces 50 ms apart, so bytes keep
    // arriving while the 1000 ms deadline passes.
    dripFed.body = nextMinor().toString().toUtf8() + QByteArray(200, ' ');
    dripFed.delivery = LoopbackHttpServer::Delivery::DripFed;
    dripFed.dripIntervalMs = 50;
    QTest::newRow("drip-fed past the deadline") << dripFed << 1000;
}

void UpdaterTest::versionFileIsHeldToItsLimits()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(int, deadlineMs);
    server->serve(kVersionPath, reply);
    UpdateSettings settings = testSettings();
    // With the default transfer timeout, only the size limit or the small-file deadline can end
    // these transfers.
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    settings.smallFileDeadlineMs = deadlineMs;
    makeUpdater(settings);

    updater->checkForUpdates();

    QVERIFY(onlyErrorReported(kVersionErrorPrefix));
}

void UpdaterTest::downloadSavesVerifiedArchiveInPrivateFolder_data()
{
    QTest::addColumn<bool>("sendContentLength");
    QTest::newRow("with Content-Length") << true;
    QTest::newRow("without Content-Length") << false;
}

void UpdaterTest::downloadSavesVerifiedArchiveInPrivateFolder()
{
    QFETCH(bool, sendContentLength);
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(300000);
    reply.sendContentLength = sendContentLength;
    reply.delivery = LoopbackHttpServer::Delivery::PausedHalfway;
    // The server pauses 500 ms halfway through, so progress is reported while part of the body is
    // still missing. That pause equals kShortTimeoutMs, hence the default timeout two lines below.
    reply.pauseMs = 500;
    serveSignedArchive(reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    makeUpdater(settings);

    startDownload();

    // The dialog is visible as soon as the download starts, before any byte, with maximum 0, which
    // QProgressDialog draws as a busy bar.
    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("Загрузка обновления..."));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->maximum(), 0);

    // What the dialog shows right after each progress report of the
    // archive, recorded from the archive's reply once it exists.
    struct Shown
    {
        qint64 received;
        int maximum;
        int value;
    };
    QList<Shown> shown;
    QProgressDialog *shownDialog = dialog.data();
    QNetworkReply *download = nullptr;
    // The first reply found may be the signature's; the path check waits for the archive's.
    QTRY_VERIFY_WITH_TIMEOUT(
        (download = updater->findChild<QNetworkReply *>()) && download->url().path() == kArchivePath,
        kDeadlineMs);
    // Qt calls slots in the order they were connected, so this handler runs after those connected
    // earlier to the same reply and records the dialog as they left it. Its context is the dialog,
    // so it stops once the dialog is deleted.
    connect(download, &QNetworkReply::downloadProgress, shownDialog, [&shown, shownDialog](qint64 received) {
        shown.append({ received, shownDialog->maximum(), shownDialog->value() });
    });

    QTRY_COMPARE_WITH_TIMEOUT(downloaded->size(), 1, kDeadlineMs);
    QCOMPARE(errors->size(), 0);
    QTRY_VERIFY(!visibleProgressDialog());

    // Saved in a new folder of the save folder that only this user may
    // enter.
    const QString savedPath = downloaded->at(0).at(0).toString();
    QCOMPARE(readFile(savedPath), reply.body);
    const QFileInfo privateFolder(QFileInfo(savedPath).path());
    QCOMPARE(downloadFolders(), QStringList { privateFolder.fileName() });
    // The private folder sits directly in the save folder, not deeper.
    QCOMPARE(privateFolder.path(), folder->path());
    QCOMPARE(updater->downloadFolder(), privateFolder.filePath());
    QCOMPARE(QFileInfo(savedPath).fileName(), QStringLiteral("Setup.zip"));
#ifndef Q_OS_WIN
    // On Windows the folder takes the access list of the user's own temp
    // folder, which Qt does not read into these bits.
    QCOMPARE(privateFolder.permissions()
            & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
        QFileDevice::Permissions());
#endif
    // Nothing is written at the plain name in the save folder.
    QVERIFY(!QFile::exists(oldFixedName(QStringLiteral("Setup.zip"))));

    // The server sends the first half in pieces and pauses before the rest,
    // so reports came while part of the body was still on its way.
    const auto partReport = std::find_if(shown.cbegin(), shown.cend(),
        [&reply](const Shown &report) { return report.received > 0 && report.received < reply.body.size(); });
    QVERIFY(partReport != shown.cend());
    if (sendContentLength) {
        // With a length, the bar's maximum is the body size and its value the bytes received so
        // far.
        QCOMPARE(partReport->maximum, int(reply.body.size()));
        QCOMPARE(partReport->value, int(partReport->received));
    } else {
        // Part of the body has arrived, yet without a size the dialog stays
        // busy until the end.
        for (const Shown &report : std::as_const(shown)) {
            if (report.received < reply.body.size())
                QCOMPARE(report.maximum, 0);
        }
    }

    // Discarded on request, as after a failed unpack.
    updater->discardDownload();
    QCOMPARE(downloadFolders(), QStringList());
}

void UpdaterTest::progressCountsPastTwoGibibytes()
{
    // A server announcing 3 GiB: the dialog counts in halves so that both
    // numbers fit an int, and the bar moves with the bytes.
    constexpr qint64 announced = 3LL * 1024 * 1024 * 1024;
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(400000);
    reply.announcedLength = announced;
    reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    serveSignedArchive(reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    // The limit is raised to 12 GiB so the announced 3 GiB is allowed and only the cancel ends the
    // transfer.
    settings.maxArchiveBytes = 4 * announced;
    makeUpdater(settings);

    startDownload();

    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->value() > 0, kDeadlineMs);
    // Half of 3 GiB is 1610612736, which fits in an int, whereas 3221225472 would not.
    QCOMPARE(dialog->maximum(), int(announced / 2));
    // The server stalls after half of the 400000-byte body, 200000 bytes, so the halved value is
    // at most 100000; the +1 allows for rounding up.
    QVERIFY2(dialog->value() <= 200000 / 2 + 1, qUtf8Printable(QString::number(dialog->value())));
    // What the dialog's cancel button sends.
    emit dialog->canceled();
    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
}

void UpdaterTest::cancelStopsDownload()
{
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(200000);
    reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    serveSignedArchive(reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    makeUpdater(settings);

    startDownload();
    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->value() > 0, kDeadlineMs);

    QPushButton *cancel = nullptr;
    // The button is found by its label rather than by its position, so the click goes to the
    // button a user would press.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Отмена"))
            cancel = button;
    }
    QVERIFY(cancel);
    // A real mouse click, so the dialog's own button has to deliver the cancel.
    QTest::mouseClick(cancel, Qt::LeftButton);

    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
}

void UpdaterTest::downloadFailureIsReported_data()
{
    QTest::addColumn<ServerFault>("fault");
    QTest::newRow("404") << ServerFault::NotFound;
    QTest::newRow("refused") << ServerFault::Refused;
    QTest::newRow("never answered") << ServerFault::NeverAnswered;
    QTest::newRow("stalled mid-body") << ServerFault::StalledMidBody;
}

void UpdaterTest::downloadFailureIsReported()
{
    QFETCH(ServerFault, fault);
    QUrl url;
    // The archive is signed, so the failure can only come from the transfer.
    serveSignedArchive(faultyReply(fault, &url, kArchivePath));
    UpdateSettings settings = testSettings();
    settings.downloadUrl = url.toString();
    makeUpdater(settings);

    startDownload();

    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
}

void UpdaterTest::archiveIsHeldToItsLimits_data()
{
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<qint64>("maxArchiveBytes");
    QTest::addColumn<int>("deadlineMs");
    constexpr qint64 limit = 100000;
    LoopbackHttpServer::Reply oversize;
    // One byte over the limit must fail, whether the size is announced or only counted as it
    // arrives.
    oversize.body = archiveLikeBytes(limit + 1);
    QTest::newRow("one byte over, with its length") << oversize << limit << kDeadlineMs;
    oversize.sendContentLength = false;
    QTest::newRow("one byte over, without a length") << oversize << limit << kDeadlineMs;
    LoopbackHttpServer::Reply lying;
    lying.body = archiveLikeBytes(limit);
    // An announced length far over the limit while the body stalls halfway, so only the header can
    // cause the refusal in time.
    lying.announcedLength = 2LL * 1024 * 1024 * 1024;
    lying.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    QTest::newRow("announces 2 GiB") << lying << limit << kDeadlineMs;
    LoopbackHttpServer::Reply dripFed;
    // 400 bytes, far under the limit, sent slowly enough to outlast the 1000 ms deadline.
    dripFed.body = archiveLikeBytes(400);
    dripFed.delivery = LoopbackHttpServer::Delivery::DripFed;
    dripFed.dripIntervalMs = 50;
    QTest::newRow("drip-fed past the deadline") << dripFed << limit << 1000;
}

void UpdaterTest::archiveIsHeldToItsLimits()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(qint64, maxArchiveBytes);
    QFETCH(int, deadlineMs);
    serveSignedArchive(reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    settings.maxArchiveBytes = maxArchiveBytes;
    settings.archiveDeadlineMs = deadlineMs;
    makeUpdater(settings);

    startDownload();

    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
}

void UpdaterTest::archiveWithoutValidSignatureIsRefused_data()
{
    // Each row: the signature file the server holds for the archive body,
    // or its status when not 200.
    QTest::addColumn<QByteArray>("signatureFile");
    QTest::addColumn<int>("status");
    const QByteArray archive = archiveLikeBytes(5000);
    const ThrowAwayReleaseKey otherKey;
    // Builds the message a signature covers for this version and digest, then swaps the product
    // name it contains. Key and digest stay right and only the product differs, so the raw message
    // is signed here, since signatureFile would use the right product.
    const QByteArray digest = QCryptographicHash::hash(archive, QCryptographicHash::Sha256);
    QByteArray otherProduct = UpdateSignature::signedMessage(announcedVersion(), digest);
    otherProduct.replace("KESTRIVA", "OTHERAPP");
    QTest::newRow("signed with another key") << otherKey.signatureFile(announcedVersion(), archive) << 200;
    QTest::newRow("signed for the version before")
        << releaseKey.signatureFile(programVersion(), archive) << 200;
    QTest::newRow("signed for another archive")
        << releaseKey.signatureFile(announcedVersion(), archiveLikeBytes(5001)) << 200;
    QTest::newRow("signed for another product") << releaseKey.sign(otherProduct).toBase64() << 200;
    QTest::newRow("not base64") << QByteArray("this is not a signature") << 200;
    // The first 40 characters of a valid signature file.
    QTest::newRow("truncated") << releaseKey.signatureFile(announcedVersion(), archive).left(40) << 200;
    QTest::newRow("too long") << QByteArray(5000, 'A') << 200;
    // The status only; the body is a plain error text.
    QTest::newRow("missing") << QByteArray("not found") << 404;
}

void UpdaterTest::archiveWithoutValidSignatureIsRefused()
{
    QFETCH(QByteArray, signatureFile);
    QFETCH(int, status);
    // archiveLikeBytes is deterministic, so this body is the one the _data rows signed or
    // deliberately did not sign.
    server->serve(kArchivePath, 200, archiveLikeBytes(5000));
    server->serve(kSignaturePath, status, signatureFile);

    startDownload();

    QVERIFY(onlyErrorReported(kNotVerifiedPrefix));
}

void UpdaterTest::webPageInsteadOfArchiveIsRejected_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("confirmation page") << QByteArray(
        "<!DOCTYPE html><html><head><title>Google Drive - Virus scan warning</title></head></html>");
    // HTML first, then ZIP-looking bytes: a valid archive after it does not save the body.
    QTest::newRow("doctype before a valid archive") << QByteArray("<!DOCTYPE html") + archiveLikeBytes(5000);
    // A "<html" buried in a ZIP-looking body is still rejected.
    QTest::newRow("archive containing <html") << archiveLikeBytes(5000) + "<html" + archiveLikeBytes(100);
    // The tag across the boundary of two pieces the check reads.
    QTest::newRow("<html straddling 256 KiB")
        << archiveLikeBytes(256 * 1024 - 2) + "<html" + archiveLikeBytes(100);
}

void UpdaterTest::webPageInsteadOfArchiveIsRejected()
{
    QFETCH(QByteArray, body);
    // An earlier file at the plain name in the save folder must survive a rejected download.
    const QByteArray earlierArchive = "an earlier download";
    QFile earlier(oldFixedName(QStringLiteral("Setup.zip")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(earlierArchive);
    earlier.close();
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    serveSignedArchive(reply);

    startDownload();

    // The first ten characters serve as the prefix so the common checks run; the next line demands
    // the full text.
    QVERIFY(onlyErrorReported(kHtmlText.left(10)));
    QCOMPARE(errors->at(0).at(0).toString(), kHtmlText);
    QCOMPARE(readFile(oldFixedName(QStringLiteral("Setup.zip"))), earlierArchive);
}

void UpdaterTest::unopenableSaveFolderIsReported()
{
    // A save folder that is a plain file cannot hold a folder, whatever the
    // user's rights are.
    const QString plainFile = folder->filePath(QStringLiteral("not-a-folder"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    UpdateSettings settings = testSettings();
    settings.saveFolder = plainFile;
    makeUpdater(settings);
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(3000);
    serveSignedArchive(reply);

    startDownload();

    QVERIFY(onlyErrorReported(kSaveErrorPrefix));
    // The save folder fails before the archive is requested, so no request for it reaches the
    // server.
    QCOMPARE(server->requestCount(kArchivePath), 0);
}

void UpdaterTest::shortWriteIsReportedAndRemovesDownload()
{
#ifdef Q_OS_LINUX
    // A file size limit makes the disk accept only part of the archive, as a
    // full disk would.
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(400000);
    serveSignedArchive(reply);

    startDownload();
    {
        // The limit is set after startDownload and lifted once a result arrives; only 100000 of
        // the 400000 bytes can be written under it.
        const FileSizeLimit limit(100000);
        // Waits for either outcome, so a download that wrongly succeeds also ends the wait.
        QTRY_COMPARE_WITH_TIMEOUT(errors->size() + downloaded->size(), 1, kDeadlineMs);
    }

    QVERIFY(onlyErrorReported(kSaveErrorPrefix));
    // EFBIG is what a write past RLIMIT_FSIZE returns while SIGXFSZ is ignored; the reported text
    // must carry the system's message for it.
    QCOMPARE(errors->at(0).at(0).toString(), kSaveErrorPrefix + qt_error_string(EFBIG));
#else
    QSKIP("needs a file size limit (Linux)");
#endif
}

void UpdaterTest::plantedLinksAtOldFixedNamesAreLeftAlone()
{
#ifdef Q_OS_UNIX
    // Another account could once plant links at the fixed names the archive
    // and its folder used to have; a download neither writes through them
    // nor removes what they point at.
    QTemporaryDir documents;
    const QString letter = documents.filePath(QStringLiteral("letter.txt"));
    QFile letterFile(letter);
    QVERIFY(letterFile.open(QIODevice::WriteOnly));
    letterFile.write("keep me");
    letterFile.close();
    // Links at the plain names: one to a file with content, one to a folder.
    QVERIFY(QFile::link(letter, oldFixedName(QStringLiteral("Setup.zip"))));
    QVERIFY(QFile::link(documents.path(), oldFixedName(QStringLiteral("ksv_setup"))));
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(20000);
    serveSignedArchive(reply);

    startDownload();
    QTRY_COMPARE_WITH_TIMEOUT(downloaded->size(), 1, kDeadlineMs);
    updater->discardDownload();

    QCOMPARE(readFile(letter), QByteArray("keep me"));
    // The linked folder gained no files.
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList { QStringLiteral("letter.txt") });
    // The links themselves must still be there, not replaced or removed.
    QVERIFY(QFileInfo(oldFixedName(QStringLiteral("Setup.zip"))).isSymLink());
    QVERIFY(QFileInfo(oldFixedName(QStringLiteral("ksv_setup"))).isSymLink());
#else
    QSKIP("needs symbolic links");
#endif
}

void UpdaterTest::programSettingsUseVersionTempFolderAndLimits()
{
    // The settings the program builds for itself, checked for the values the flow tests replace.
    const UpdateSettings settings = UpdateSettings::fromBuild();
    QCOMPARE(settings.currentVersion, kAppVersion);
    QCOMPARE(settings.saveFolder, QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    QCOMPARE(settings.automaticCheckDelayMs, 2000);
    QCOMPARE(settings.quitDelayMs, 1000);
    QCOMPARE(settings.transferTimeoutMs, 30000);
    // 512 MiB, that is 536870912 bytes.
    QCOMPARE(settings.maxArchiveBytes, 512LL * 1024 * 1024);
    QVERIFY(!settings.versionUrl.isEmpty());
    QVERIFY(!settings.downloadUrl.isEmpty());
    QVERIFY(!settings.signatureUrl.isEmpty());
    // The test build has no release key: updates are off.
    QVERIFY(settings.publicKey.isEmpty());
    // With no public key the build reports updates as disabled, even though all three addresses
    // are set.
    QVERIFY(!settings.updatesEnabled());
}

// Runs every private slot as a test, with init and cleanup around each function and each data row.
QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
