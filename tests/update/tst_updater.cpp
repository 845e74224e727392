// The updater against a real HTTP server on 127.0.0.1: version check,
// archive download with its progress dialog, cancel, web pages instead of
// the archive, and saving.

#include "LoopbackHttpServer.h"
#include "update/Updater.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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

enum class ServerFault
{
    NotFound,
    ServerError,
    Refused,
    NeverAnswered,
    StalledMidBody
};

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

private:
    LoopbackHttpServer::Reply faultyReply(ServerFault fault, QUrl *url, const QString &path);
    void expectOnlyError(const QString &prefix);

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
    updater = std::make_unique<Updater>();
    updater->currentVersion = QStringLiteral("0.1.7");
    updater->versionUrl = server->url(kVersionPath).toString();
    updater->downloadUrl = server->url(kArchivePath).toString();
    updater->savePath = folder->filePath(QStringLiteral("Setup.zip"));
    updater->transferTimeoutMs = kShortTimeoutMs;
    available = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateAvailable);
    downloaded = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateDownloaded);
    errors = std::make_unique<QSignalSpy>(updater.get(), &Updater::updateError);
    upToDate = std::make_unique<QSignalSpy>(updater.get(), &Updater::noUpdateAvailable);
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

void UpdaterTest::expectOnlyError(const QString &prefix)
{
    QTRY_COMPARE_WITH_TIMEOUT(errors->size(), 1, 5000);
    const QString error = errors->at(0).at(0).toString();
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(error.size() > prefix.size(), "the network or file error text is missing");
    QTest::qWait(50);
    QCOMPARE(errors->size(), 1);
    QCOMPARE(available->size(), 0);
    QCOMPARE(upToDate->size(), 0);
    QCOMPARE(downloaded->size(), 0);
}

void UpdaterTest::versionCheckComparesVersions_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("offered"); // empty: no update

    QTest::newRow("same version") << QByteArray("0.1.7") << QString();
    QTest::newRow("fourth segment") << QByteArray("0.1.7.1") << QStringLiteral("0.1.7.1");
    QTest::newRow("minor bump") << QByteArray("0.2") << QStringLiteral("0.2");
    QTest::newRow("older") << QByteArray("0.1.6") << QString();
    QTest::newRow("spaces and line end") << QByteArray(" 0.1.8\n") << QStringLiteral("0.1.8");
    QTest::newRow("two-digit segment, not text order") << QByteArray("0.1.10") << QStringLiteral("0.1.10");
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
        QTRY_COMPARE(upToDate->size(), 1);
        QCOMPARE(available->size(), 0);
    } else {
        QTRY_COMPARE(available->size(), 1);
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
    updater->versionUrl = url.toString();

    updater->checkForUpdates();

    expectOnlyError(kVersionErrorPrefix);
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
    reply.pauseMs = 1500;
    server->serve(kArchivePath, reply);
    updater->transferTimeoutMs = Updater::kDefaultTransferTimeoutMs;

    updater->downloadUpdate();

    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("Загрузка обновления..."));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->maximum(), 0);
    if (sendContentLength) {
        QTRY_VERIFY(dialog && dialog->maximum() == int(archive.size()));
        QTRY_VERIFY(dialog && dialog->value() >= archive.size() / 2);
    } else {
        // Half the body has arrived, yet without a size the dialog stays busy.
        QTest::qWait(700);
        QCOMPARE(dialog->maximum(), 0);
    }

    QTRY_COMPARE_WITH_TIMEOUT(downloaded->size(), 1, 5000);
    QCOMPARE(downloaded->at(0).at(0).toString(), updater->savePath);
    QCOMPARE(readFile(updater->savePath), archive);
    QCOMPARE(errors->size(), 0);
    QTRY_VERIFY(!visibleProgressDialog());
}

void UpdaterTest::cancelStopsDownload()
{
    LoopbackHttpServer::Reply reply;
    reply.body = archiveLikeBytes(200000);
    reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
    server->serve(kArchivePath, reply);
    updater->transferTimeoutMs = Updater::kDefaultTransferTimeoutMs;

    updater->downloadUpdate();
    QPointer<QProgressDialog> dialog = visibleProgressDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog && dialog->value() > 0);

    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Отмена"))
            cancel = button;
    }
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);

    expectOnlyError(kDownloadErrorPrefix);
    QTRY_VERIFY(!visibleProgressDialog());
    QVERIFY(!QFile::exists(updater->savePath));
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
    updater->downloadUrl = url.toString();

    updater->downloadUpdate();

    expectOnlyError(kDownloadErrorPrefix);
    QTRY_VERIFY(!visibleProgressDialog());
    QVERIFY(!QFile::exists(updater->savePath));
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
    QFile earlier(updater->savePath);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(earlierArchive);
    earlier.close();
    server->serve(kArchivePath, 200, body);

    updater->downloadUpdate();

    QTRY_COMPARE(errors->size(), 1);
    QCOMPARE(errors->at(0).at(0).toString(), kHtmlText);
    QCOMPARE(downloaded->size(), 0);
    QCOMPARE(readFile(updater->savePath), earlierArchive);
}

void UpdaterTest::unopenableSavePathIsReported()
{
    // A save path below a plain file cannot be opened, whatever the user's
    // rights are.
    const QString plainFile = folder->filePath(QStringLiteral("not-a-folder"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    updater->savePath = plainFile + QStringLiteral("/Setup.zip");
    server->serve(kArchivePath, 200, archiveLikeBytes(3000));

    updater->downloadUpdate();

    expectOnlyError(kSaveErrorPrefix);
}

void UpdaterTest::shortWriteIsReportedAndKeepsOldArchive()
{
#ifdef Q_OS_LINUX
    // A file size limit makes the disk accept only part of the archive, as a
    // full disk would.
    const QByteArray earlierArchive = "an earlier download";
    QFile earlier(updater->savePath);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(earlierArchive);
    earlier.close();
    server->serve(kArchivePath, 200, archiveLikeBytes(400000));

    updater->downloadUpdate();
    {
        const FileSizeLimit limit(100000);
        QTRY_COMPARE_WITH_TIMEOUT(errors->size() + downloaded->size(), 1, 5000);
    }

    expectOnlyError(kSaveErrorPrefix);
    QCOMPARE(errors->at(0).at(0).toString(), kSaveErrorPrefix + qt_error_string(EFBIG));
    QCOMPARE(readFile(updater->savePath), earlierArchive);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList { QStringLiteral("Setup.zip") });
#else
    QSKIP("needs a file size limit (Linux)");
#endif
}

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
