// The updater against a real HTTP server on 127.0.0.1: version check,
// archive download with its progress dialog, cancel, web pages instead of
// the archive, and saving.

#include "LoopbackHttpServer.h"
#include "core/AppVersion.h"
#include "update/UpdateSettings.h"
#include "update/Updater.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
const QString kVersionPath = QStringLiteral("/uc/version");
const QString kArchivePath = QStringLiteral("/uc/archive");
const QString kVersionErrorPrefix = QStringLiteral("Ошибка загрузки версии: ");
const QString kDownloadErrorPrefix = QStringLiteral("Ошибка загрузки файла: ");
const QString kSaveErrorPrefix = QStringLiteral("Ошибка сохранения файла: ");
const QString kHtmlText
    = QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует подтверждения.");
constexpr int kShortTimeoutMs = 500;
// Long enough for any answer of the local server on a loaded machine.
constexpr int kDeadlineMs = 20000;

enum class ServerFault { NotFound, ServerError, Refused, NeverAnswered, StalledMidBody };

QByteArray archiveLikeBytes(int size)
{
    QByteArray bytes("PK\x03\x04", 4);
    QRandomGenerator generator(7);
    while (bytes.size() < size)
        bytes.append(char('a' + generator.bounded(26)));
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool fail(const QString &why)
{
    qWarning("%s", qPrintable(why));
    return false;
}

// Version files are written relative to the program's own version, so a new
// release changes no test.
QVersionNumber programVersion() { return QVersionNumber::fromString(kAppVersion); }

QVersionNumber withLastSegment(int segment)
{
    QList<int> segments = programVersion().segments();
    segments.last() = segment;
    return QVersionNumber(segments);
}

QVersionNumber nextMinor()
{
    return QVersionNumber(programVersion().majorVersion(), programVersion().minorVersion() + 1);
}

QVersionNumber withExtraSegment() { return QVersionNumber(programVersion().segments() + QList<int> { 1 }); }

// The program's version with its last non-zero segment one lower.
QVersionNumber previous()
{
    QList<int> segments = programVersion().segments();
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
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &original);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit original {};
    void (*previousHandler)(int) = nullptr;
};
#endif

QProgressDialog *visibleProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QProgressDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

Q_DECLARE_METATYPE(ServerFault)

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

    void downloadSavesArchive_data();
    void downloadSavesArchive();
    void cancelStopsDownload();
    void downloadFailureIsReported_data();
    void downloadFailureIsReported();
    void webPageInsteadOfArchiveIsRejected_data();
    void webPageInsteadOfArchiveIsRejected();
    void unopenableSavePathIsReported();
    void shortWriteIsReportedAndKeepsOldArchive();

    void programSettingsUseVersionTempFolderAndDelays();

private:
    UpdateSettings testSettings() const;
    void makeUpdater(const UpdateSettings &settings);
    QString savePath() const { return testSettings().archivePath(); }
    LoopbackHttpServer::Reply faultyReply(ServerFault fault, QUrl *url, const QString &path);
    [[nodiscard]] bool onlyErrorReported(const QString &prefix);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<Updater> updater;
    std::unique_ptr<QSignalSpy> available;
    std::unique_ptr<QSignalSpy> downloaded;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> upToDate;
};

void UpdaterTest::init()
{
    folder = std::make_unique<QTemporaryDir>();
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
    makeUpdater(testSettings());
}

void UpdaterTest::cleanup()
{
    available.reset();
    downloaded.reset();
    errors.reset();
    upToDate.reset();
    updater.reset();
    server.reset();
    folder.reset();
    QVERIFY(!visibleProgressDialog());
}

// The program's version, the local server, a throw-away folder and a short
// transfer timeout, so that a server that never answers fails quickly.
UpdateSettings UpdaterTest::testSettings() const
{
    UpdateSettings settings;
    settings.currentVersion = kAppVersion;
    settings.versionUrl = server->url(kVersionPath).toString();
    settings.downloadUrl = server->url(kArchivePath).toString();
    settings.saveFolder = folder->path();
    settings.transferTimeoutMs = kShortTimeoutMs;
    return settings;
}

void UpdaterTest::makeUpdater(const UpdateSettings &settings)
{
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
// has deleted both.
bool UpdaterTest::onlyErrorReported(const QString &prefix)
{
    if (!QTest::qWaitFor([this] { return !errors->isEmpty(); }, kDeadlineMs))
        return fail(QStringLiteral("no error was reported"));
    const QString error = errors->at(0).at(0).toString();
    if (!error.startsWith(prefix))
        return fail(QStringLiteral("the error does not start with the prefix: ") + error);
    if (error.size() <= prefix.size())
        return fail(QStringLiteral("the network or file error text is missing"));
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
    return true;
}

void UpdaterTest::versionCheckComparesVersions_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("offered"); // empty: no update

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
    QTest::newRow("html sign-in page")
        << QByteArray("<!DOCTYPE html>\n<html><body>Sign in 9.9</body></html>") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void UpdaterTest::versionCheckComparesVersions()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QString, offered);
    server->serve(kVersionPath, 200, versionFile);

    updater->checkForUpdates();

    if (offered.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(upToDate->size(), 1, kDeadlineMs);
        QCOMPARE(available->size(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(available->size(), 1, kDeadlineMs);
        QCOMPARE(available->at(0).at(0).value<QVersionNumber>(), QVersionNumber::fromString(offered));
        QCOMPARE(upToDate->size(), 0);
    }
    QCOMPARE(errors->size(), 0);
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
    server->serve(kVersionPath, faultyReply(fault, &url, kVersionPath));
    UpdateSettings settings = testSettings();
    settings.versionUrl = url.toString();
    makeUpdater(settings);

    updater->checkForUpdates();

    QVERIFY(onlyErrorReported(kVersionErrorPrefix));
}

void UpdaterTest::downloadSavesArchive_data()
{
    QTest::addColumn<bool>("sendContentLength");
    QTest::newRow("with Content-Length") << true;
    QTest::newRow("without Content-Length") << false;
}

void UpdaterTest::downloadSavesArchive()
{
    QFETCH(bool, sendContentLength);
    const QByteArray archive = archiveLikeBytes(300000);
    LoopbackHttpServer::Reply reply;
    reply.body = archive;
    reply.sendContentLength = sendContentLength;
    reply.delivery = LoopbackHttpServer::Delivery::PausedHalfway;
    reply.pauseMs = 500;
    server->serve(kArchivePath, reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    makeUpdater(settings);

    updater->downloadUpdate();

    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("Загрузка обновления..."));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->maximum(), 0);

    // What the dialog shows right after the updater handled each progress
    // report: this connection is made after the updater's, so it runs next.
    auto *download = updater->findChild<QNetworkReply *>();
    QVERIFY(download);
    struct Shown
    {
        qint64 received;
        int maximum;
        int value;
    };
    QList<Shown> shown;
    QProgressDialog *shownDialog = dialog.data();
    connect(download, &QNetworkReply::downloadProgress, shownDialog, [&shown, shownDialog](qint64 received) {
        shown.append({ received, shownDialog->maximum(), shownDialog->value() });
    });

    QTRY_COMPARE_WITH_TIMEOUT(downloaded->size(), 1, kDeadlineMs);
    QCOMPARE(downloaded->at(0).at(0).toString(), savePath());
    QCOMPARE(readFile(savePath()), archive);
    QCOMPARE(errors->size(), 0);
    QTRY_VERIFY(!visibleProgressDialog());

    // The server sends the first half in pieces and pauses before the rest,
    // so reports came while part of the body was still on its way.
    const auto partReport = std::find_if(shown.cbegin(), shown.cend(),
        [&archive](const Shown &report) { return report.received > 0 && report.received < archive.size(); });
    QVERIFY(partReport != shown.cend());
    if (sendContentLength) {
        QCOMPARE(partReport->maximum, int(archive.size()));
        QCOMPARE(partReport->value, int(partReport->received));
    } else {
        // Part of the body has arrived, yet without a size the dialog stays
        // busy until the end.
        for (const Shown &report : std::as_const(shown)) {
            if (report.received < archive.size())
                QCOMPARE(report.maximum, 0);
        }
    }
}

void UpdaterTest::cancelStopsDownload()
{
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(200000);
    reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    server->serve(kArchivePath, reply);
    UpdateSettings settings = testSettings();
    settings.transferTimeoutMs = UpdateSettings::kDefaultTransferTimeoutMs;
    makeUpdater(settings);

    updater->downloadUpdate();
    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog && dialog->value() > 0, kDeadlineMs);

    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Отмена"))
            cancel = button;
    }
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);

    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
    QVERIFY(!QFile::exists(savePath()));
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
    server->serve(kArchivePath, faultyReply(fault, &url, kArchivePath));
    UpdateSettings settings = testSettings();
    settings.downloadUrl = url.toString();
    makeUpdater(settings);

    updater->downloadUpdate();

    QVERIFY(onlyErrorReported(kDownloadErrorPrefix));
    QVERIFY(!QFile::exists(savePath()));
}

void UpdaterTest::webPageInsteadOfArchiveIsRejected_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("confirmation page") << QByteArray(
        "<!DOCTYPE html><html><head><title>Google Drive - Virus scan warning</title></head></html>");
    QTest::newRow("doctype before a valid archive") << QByteArray("<!DOCTYPE html") + archiveLikeBytes(5000);
    QTest::newRow("archive containing <html") << archiveLikeBytes(5000) + "<html" + archiveLikeBytes(100);
}

void UpdaterTest::webPageInsteadOfArchiveIsRejected()
{
    QFETCH(QByteArray, body);
    const QByteArray earlierArchive = "an earlier download";
    QFile earlier(savePath());
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(earlierArchive);
    earlier.close();
    server->serve(kArchivePath, 200, body);

    updater->downloadUpdate();

    QTRY_COMPARE_WITH_TIMEOUT(errors->size(), 1, kDeadlineMs);
    QCOMPARE(errors->at(0).at(0).toString(), kHtmlText);
    QCOMPARE(downloaded->size(), 0);
    QCOMPARE(readFile(savePath()), earlierArchive);
}

void UpdaterTest::unopenableSavePathIsReported()
{
    // A save path below a plain file cannot be opened, whatever the user's
    // rights are.
    const QString plainFile = folder->filePath(QStringLiteral("not-a-folder"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    UpdateSettings settings = testSettings();
    settings.saveFolder = plainFile;
    makeUpdater(settings);
    server->serve(kArchivePath, 200, archiveLikeBytes(3000));

    updater->downloadUpdate();

    QVERIFY(onlyErrorReported(kSaveErrorPrefix));
}

void UpdaterTest::shortWriteIsReportedAndKeepsOldArchive()
{
#ifdef Q_OS_LINUX
    // A file size limit makes the disk accept only part of the archive, as a
    // full disk would.
    const QByteArray earlierArchive = "an earlier download";
    QFile earlier(savePath());
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(earlierArchive);
    earlier.close();
    server->serve(kArchivePath, 200, archiveLikeBytes(400000));

    updater->downloadUpdate();
    {
        const FileSizeLimit limit(100000);
        QTRY_COMPARE_WITH_TIMEOUT(errors->size() + downloaded->size(), 1, kDeadlineMs);
    }

    QVERIFY(onlyErrorReported(kSaveErrorPrefix));
    QCOMPARE(errors->at(0).at(0).toString(), kSaveErrorPrefix + qt_error_string(EFBIG));
    QCOMPARE(readFile(savePath()), earlierArchive);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { QStringLiteral("Setup.zip") });
#else
    QSKIP("needs a file size limit (Linux)");
#endif
}

void UpdaterTest::programSettingsUseVersionTempFolderAndDelays()
{
    const UpdateSettings settings = UpdateSettings::fromBuild();
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QCOMPARE(settings.currentVersion, kAppVersion);
    QCOMPARE(settings.archivePath(), temp + QStringLiteral("/Setup.zip"));
    QCOMPARE(settings.unpackFolder(), temp + QStringLiteral("/ksv_setup"));
    QCOMPARE(settings.installerPath(), temp + QStringLiteral("/ksv_setup/Setup.exe"));
    QCOMPARE(settings.automaticCheckDelayMs, 2000);
    QCOMPARE(settings.quitDelayMs, 1000);
    QCOMPARE(settings.transferTimeoutMs, 30000);
    QVERIFY(!settings.versionUrl.isEmpty());
    QVERIFY(!settings.downloadUrl.isEmpty());
}

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
