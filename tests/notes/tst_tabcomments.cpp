// The notes page against real HTTP and HTTPS servers on 127.0.0.1: what it
// shows, what it caches, and what it sends.

#include "common/RunningUnderWine.h"
#include "common/TestFiles.h"
#include "network/BoundedDownload.h"
#include "notes/NotesCache.h"
#include "notes/TabComments.h"
#include "update/LoopbackHttpServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {
const QString kWaitingText = QStringLiteral("⏳ Проверка обновлений...");
const QString kNoCacheText = QStringLiteral("❌ Нет сохранённого текста.");
const QString kNotesPath = QStringLiteral("/notes");
constexpr int kShortTimeoutMs = 300;
constexpr qint64 kNotesLimit = 1024 * 1024;

// A self-signed certificate for 127.0.0.1 (P-256, valid 2020 to 2120) and
// its key, made once for these tests: they serve only the test's own
// loopback server, and no tool has to make them on the test machine.
// clang-format off
constexpr char kLoopbackCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBTzCB9qADAgECAhRHMRi0QTM8mNHLuMSffBY3e//4TzAKBggqhkjOPQQDAjAU\n"
    "MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEw\n"
    "MDAwMDBaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49\n"
    "AwEHA0IABF/6MwYGBKdGzGVx4gpL9hhjVr+xYokyqFCoKjhrqh9NRM6k4Y9Ui01S\n"
    "mBbxF4vqGen69HEgwNpYkeUTNlFLKzujJDAiMA8GA1UdEQQIMAaHBH8AAAEwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiBEYfsz3qPKcZticBXaVdK2\n"
    "w29C5bp0AsLNhfPJdUG8RAIhAOcLPElGM4iEDyYxByaZru2LRbtCvp8m986/fpRk\n"
    "dn2i\n"
    "-----END CERTIFICATE-----\n";
constexpr char kLoopbackKey[] =
    "-----BEGIN EC PRIVATE KEY-----\n"
    "MHcCAQEEIEI7dq/KH+228Cy2JkfedyXwXKN6Rkeaw1sYtTbJxWzeoAoGCCqGSM49\n"
    "AwEHoUQDQgAEX/ozBgYEp0bMZXHiCkv2GGNWv7FiiTKoUKgqOGuqH01EzqThj1SL\n"
    "TVKYFvEXi+oZ6fr0cSDA2liR5RM2UUsrOw==\n"
    "-----END EC PRIVATE KEY-----\n";
// clang-format on

enum class Failure { NotFound, ServerError, EmptyBody, Refused, NeverAnswered, StalledMidBody };

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

class TabCommentsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addressReplacesOnlyThePlaceholder_data();
    void addressReplacesOnlyThePlaceholder();

    void notesViewIsReadOnlyAndAddressableByThemes();
    void firstDownloadIsShownAndCached();
    void unchangedDownloadIsShownFromCache();
    void changedDownloadRewritesBothFiles();
    void failedDownloadFallsBack_data();
    void failedDownloadFallsBack();
    void sameDigestWithoutUsableCacheShowsDownload_data();
    void sameDigestWithoutUsableCacheShowsDownload();
    void unwritableCacheLeavesNoDigest();
    void fetchesInDifferentSecondsBustCaches();
    void oversizedOrEndlessDownloadKeepsCache_data();
    void oversizedOrEndlessDownloadKeepsCache();
    void downloadAtTheLimitIsShown();
    void cacheIsShownOnlyWhenSoundAndSmall_data();
    void cacheIsShownOnlyWhenSoundAndSmall();
    void notesLoadNoResourceButKeepFormatting();
    void buildWithoutNotesAddressDownloadsNothing_data();
    void buildWithoutNotesAddressDownloadsNothing();

    void httpsDownloadWithTrustedCertificate();
    void httpsWithUntrustedCertificateFallsBack();

private:
    NotesSource sourceFor(const QUrl &notesUrl) const;
    TabComments *openPage(const NotesSource &source);
    QString viewText() const;
    QString cachePath() const { return cacheFolder + QStringLiteral("/cached_notes.txt"); }
    QString hashPath() const { return cacheFolder + QStringLiteral("/notes_hash.txt"); }
    // The cache file's bytes as they were downloaded: the page writes it in
    // text mode, which on Windows puts a CR before every line feed.
    QByteArray cachedDownload() const { return notesCacheAsDownloaded(readFile(cachePath())); }
    [[nodiscard]] bool seedCache(const QByteArray &text, const QByteArray &digest);
    static bool loopbackCertificate(QSslCertificate *certificate, QSslKey *key);

    QString cacheFolder;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<TabComments> page;
};

void TabCommentsTest::init()
{
    cacheFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(cacheFolder).removeRecursively();
    QDir().mkpath(cacheFolder);
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
}

void TabCommentsTest::cleanup()
{
    page.reset();
    server.reset();
}

NotesSource TabCommentsTest::sourceFor(const QUrl &notesUrl) const
{
    NotesSource source;
    source.addressTemplate = notesUrl.toString() + QStringLiteral("?format=txt&cachebuster=%1");
    source.transferTimeoutMs = kShortTimeoutMs;
    return source;
}

TabComments *TabCommentsTest::openPage(const NotesSource &source)
{
    page = std::make_unique<TabComments>(source);
    return page.get();
}

QString TabCommentsTest::viewText() const
{
    const auto *view = page->findChild<QTextEdit *>(QStringLiteral("notesView"));
    return view ? view->toPlainText() : QStringLiteral("<no notes view>");
}

bool TabCommentsTest::seedCache(const QByteArray &text, const QByteArray &digest)
{
    return writeFile(cachePath(), text) && writeFile(hashPath(), digest);
}

void TabCommentsTest::addressReplacesOnlyThePlaceholder_data()
{
    QTest::addColumn<QString>("addressTemplate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("placeholder in query")
        << QStringLiteral("https://h/d/export?format=txt&cachebuster=%1")
        << QStringLiteral("https://h/d/export?format=txt&cachebuster=1700000000");
    QTest::newRow("percent-encoded path kept")
        << QStringLiteral("https://h/a%2Fb/export?format=txt&cachebuster=%1")
        << QStringLiteral("https://h/a%2Fb/export?format=txt&cachebuster=1700000000");
}

void TabCommentsTest::addressReplacesOnlyThePlaceholder()
{
    QFETCH(QString, addressTemplate);
    QFETCH(QString, expected);
    QCOMPARE(notesAddress(addressTemplate, 1700000000), expected);
}

void TabCommentsTest::notesViewIsReadOnlyAndAddressableByThemes()
{
    server->serve(kNotesPath, 200, "Замечание");
    openPage(sourceFor(server->url(kNotesPath)));
    const auto *view = page->findChild<QTextEdit *>(QStringLiteral("notesView"));
    QVERIFY(view);
    QVERIFY(view->isReadOnly());
    QCOMPARE(view->minimumHeight(), 400);
    QCOMPARE(view->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view->property("class").toString(), QStringLiteral("notes-text"));
    QTRY_COMPARE(viewText(), QStringLiteral("Замечание"));
}

void TabCommentsTest::firstDownloadIsShownAndCached()
{
    const QByteArray notes = "Первое замечание\nВторое замечание\n";
    server->serve(kNotesPath, 200, notes);

    openPage(sourceFor(server->url(kNotesPath)));
    QCOMPARE(viewText(), kWaitingText);

    QTRY_COMPARE(viewText(), QString::fromUtf8(notes));
    QCOMPARE(cachedDownload(), notes);
    QCOMPARE(readFile(hashPath()), sha256(notes));
    QCOMPARE(readFile(hashPath()).size(), 32);
}

void TabCommentsTest::unchangedDownloadIsShownFromCache()
{
    // Markup tells the two paths apart: a fresh text goes through the
    // general setter (shown as rich text), a cached one is shown as plain.
    const QByteArray notes = "<b>Важно</b>: проверить изоляцию";
    server->serve(kNotesPath, 200, notes);

    openPage(sourceFor(server->url(kNotesPath)));
    QTRY_COMPARE(viewText(), QStringLiteral("Важно: проверить изоляцию"));

    page->fetchNotes();
    QTRY_COMPARE(viewText(), QString::fromUtf8(notes));
    QCOMPARE(server->requestCount(kNotesPath), 2);
    QCOMPARE(cachedDownload(), notes);
}

void TabCommentsTest::changedDownloadRewritesBothFiles()
{
    const QByteArray oldNotes = "Старый текст";
    const QByteArray newNotes = "Новый текст";
    QVERIFY(seedCache(oldNotes, sha256(oldNotes)));
    server->serve(kNotesPath, 200, newNotes);

    openPage(sourceFor(server->url(kNotesPath)));

    QTRY_COMPARE(viewText(), QString::fromUtf8(newNotes));
    QCOMPARE(cachedDownload(), newNotes);
    QCOMPARE(readFile(hashPath()), sha256(newNotes));
}

void TabCommentsTest::failedDownloadFallsBack_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("withCache");
    QTest::newRow("404, cache") << Failure::NotFound << true;
    QTest::newRow("404, no cache") << Failure::NotFound << false;
    QTest::newRow("500, cache") << Failure::ServerError << true;
    QTest::newRow("500, no cache") << Failure::ServerError << false;
    QTest::newRow("empty body, cache") << Failure::EmptyBody << true;
    QTest::newRow("empty body, no cache") << Failure::EmptyBody << false;
    QTest::newRow("refused, cache") << Failure::Refused << true;
    QTest::newRow("refused, no cache") << Failure::Refused << false;
    QTest::newRow("never answered, cache") << Failure::NeverAnswered << true;
    QTest::newRow("never answered, no cache") << Failure::NeverAnswered << false;
    QTest::newRow("stalled mid-body, cache") << Failure::StalledMidBody << true;
}

void TabCommentsTest::failedDownloadFallsBack()
{
    QFETCH(Failure, failure);
    QFETCH(bool, withCache);

    const QByteArray cached = "Сохранённые замечания\nвторая строка";
    if (withCache)
        QVERIFY(seedCache(cached, sha256(cached)));

    LoopbackHttpServer::Reply reply;
    QUrl notesUrl = server->url(kNotesPath);
    switch (failure) {
    case Failure::NotFound:
        reply.status = 404;
        reply.body = "not here";
        break;
    case Failure::ServerError:
        reply.status = 500;
        reply.body = "broken";
        break;
    case Failure::EmptyBody:
        break;
    case Failure::Refused:
        notesUrl.setPort(LoopbackHttpServer::refusedPort());
        break;
    case Failure::NeverAnswered:
        reply.delivery = LoopbackHttpServer::Delivery::NeverAnswered;
        break;
    case Failure::StalledMidBody:
        reply.body = "Новый текст, которого клиент не дождётся";
        reply.delivery = LoopbackHttpServer::Delivery::StalledHalfway;
        break;
    }
    server->serve(kNotesPath, reply);

    openPage(sourceFor(notesUrl));
    // While the fetch runs, the last known text is already readable.
    QCOMPARE(viewText(), withCache ? QString::fromUtf8(cached) : kWaitingText);

    const QString expected = withCache ? QString::fromUtf8(cached) : kNoCacheText;
    QTRY_COMPARE_WITH_TIMEOUT(viewText(), expected, 5000);
    if (withCache) {
        QCOMPARE(cachedDownload(), cached);
        QCOMPARE(readFile(hashPath()), sha256(cached));
    } else {
        QVERIFY(!QFile::exists(cachePath()));
        QVERIFY(!QFile::exists(hashPath()));
    }
}

void TabCommentsTest::sameDigestWithoutUsableCacheShowsDownload_data()
{
    QTest::addColumn<bool>("cacheIsFolder");
    QTest::newRow("cache file deleted") << false;
    QTest::newRow("cache path is a folder") << true;
}

void TabCommentsTest::sameDigestWithoutUsableCacheShowsDownload()
{
    QFETCH(bool, cacheIsFolder);
    const QByteArray notes = "Замечания без кэша";
    QVERIFY(writeFile(hashPath(), sha256(notes)));
    if (cacheIsFolder)
        QVERIFY(QDir().mkpath(cachePath()));
    server->serve(kNotesPath, 200, notes);

    openPage(sourceFor(server->url(kNotesPath)));

    QTRY_COMPARE(viewText(), QString::fromUtf8(notes));
    if (!cacheIsFolder)
        QCOMPARE(cachedDownload(), notes);
    QCOMPARE(readFile(hashPath()), sha256(notes));
}

void TabCommentsTest::unwritableCacheLeavesNoDigest()
{
    // A folder where the cache file belongs: the text cannot be cached, so
    // no digest may claim that it was.
    QVERIFY(QDir().mkpath(cachePath()));
    const QByteArray notes = "Текст, который некуда сохранить";
    server->serve(kNotesPath, 200, notes);

    openPage(sourceFor(server->url(kNotesPath)));
    QTRY_COMPARE(viewText(), QString::fromUtf8(notes));
    QVERIFY(!QFile::exists(hashPath()));

    server->serve(kNotesPath, 500, "down");
    page->fetchNotes();
    QTRY_COMPARE(viewText(), kNoCacheText);
}

void TabCommentsTest::fetchesInDifferentSecondsBustCaches()
{
    server->serve(kNotesPath, 200, "Текст");
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    openPage(sourceFor(server->url(kNotesPath)));
    QTRY_COMPARE(server->requests.size(), 1);

    // The address carries whole seconds: the next fetch waits for the clock
    // to pass the second of the first one.
    const qint64 firstSecond
        = server->requests.first().query.queryItemValue(QStringLiteral("cachebuster")).toLongLong();
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentSecsSinceEpoch() > firstSecond, 5000);
    page->fetchNotes();
    QTRY_COMPARE(server->requests.size(), 2);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const QRegularExpression decimal(QStringLiteral("^[1-9][0-9]*$"));
    QStringList busters;
    for (const LoopbackHttpServer::Request &request : std::as_const(server->requests)) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("format")), QStringLiteral("txt"));
        const QString buster = request.query.queryItemValue(QStringLiteral("cachebuster"));
        QVERIFY2(decimal.match(buster).hasMatch(), qUtf8Printable(buster));
        QVERIFY(buster.toLongLong() >= before && buster.toLongLong() <= after);
        QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
        QCOMPARE(request.headers.value("pragma"), QByteArray("no-cache"));
        busters << buster;
    }
    QVERIFY(busters[0] != busters[1]);
}

bool TabCommentsTest::loopbackCertificate(QSslCertificate *certificate, QSslKey *key)
{
    *certificate = QSslCertificate(QByteArray(kLoopbackCertificate));
    *key = QSslKey(QByteArray(kLoopbackKey), QSsl::Ec);
    return !certificate->isNull() && !key->isNull();
}

void TabCommentsTest::buildWithoutNotesAddressDownloadsNothing_data()
{
    QTest::addColumn<bool>("withCache");
    QTest::newRow("cache") << true;
    QTest::newRow("no cache") << false;
}

void TabCommentsTest::buildWithoutNotesAddressDownloadsNothing()
{
    // A build that kept the placeholder address reaches for nothing, and
    // says so instead of waiting for an answer that cannot come.
    QFETCH(bool, withCache);
    const QByteArray cached = "Сохранённые замечания";
    if (withCache)
        QVERIFY(seedCache(cached, sha256(cached)));
    server->serve(kNotesPath, 200, "Новый текст");
    NotesSource source = sourceFor(server->url(kNotesPath));
    source.downloadEnabled = false;

    openPage(source);
    page->fetchNotes();

    QCOMPARE(viewText(),
        withCache ? QString::fromUtf8(cached)
                  : QStringLiteral("Загрузка замечаний в этой сборке не настроена."));
    QVERIFY(page->findChild<BoundedDownload *>() == nullptr);
    QCOMPARE(server->requests.size(), 0);
}

void TabCommentsTest::httpsDownloadWithTrustedCertificate()
{
    QVERIFY2(QSslSocket::supportsSsl(), "the program was built without a working TLS backend");
    if (runningUnderWine())
        QSKIP("Wine's Schannel completes no TLS handshake with the test's own server");
    QSslCertificate certificate;
    QSslKey key;
    QVERIFY(loopbackCertificate(&certificate, &key));

    LoopbackHttpServer tlsServer;
    QVERIFY(tlsServer.listenTls(certificate, key));
    const QByteArray notes = "Замечания по защищённому каналу";
    tlsServer.serve(kNotesPath, 200, notes);

    NotesSource source = sourceFor(tlsServer.url(kNotesPath));
    source.transferTimeoutMs = NotesSource::kDefaultTransferTimeoutMs;
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    trust.setCaCertificates({ certificate });
    source.sslConfiguration = trust;
    openPage(source);

    QTRY_COMPARE_WITH_TIMEOUT(viewText(), QString::fromUtf8(notes), 10000);
    QCOMPARE(tlsServer.requestCount(kNotesPath), 1);
    QCOMPARE(cachedDownload(), notes);
}

void TabCommentsTest::httpsWithUntrustedCertificateFallsBack()
{
    QSslCertificate certificate;
    QSslKey key;
    QVERIFY(loopbackCertificate(&certificate, &key));

    LoopbackHttpServer tlsServer;
    QVERIFY(tlsServer.listenTls(certificate, key));
    tlsServer.serve(kNotesPath, 200, "Не должно быть показано");

    NotesSource source = sourceFor(tlsServer.url(kNotesPath));
    source.transferTimeoutMs = NotesSource::kDefaultTransferTimeoutMs;
    openPage(source);

    QTRY_COMPARE_WITH_TIMEOUT(viewText(), kNoCacheText, 10000);
    QVERIFY(!QFile::exists(cachePath()));
}

void TabCommentsTest::oversizedOrEndlessDownloadKeepsCache_data()
{
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<int>("deadlineMs");

    const QByteArray oversized(kNotesLimit + 1, 'x');
    LoopbackHttpServer::Reply announced;
    announced.body = oversized;
    QTest::newRow("one byte over the limit, length announced") << announced << 60000;

    LoopbackHttpServer::Reply unannounced = announced;
    unannounced.sendContentLength = false;
    QTest::newRow("one byte over the limit, no length") << unannounced << 60000;

    LoopbackHttpServer::Reply lying;
    lying.body = "Короткий текст";
    lying.announcedLength = 2 * kNotesLimit;
    QTest::newRow("length over the limit announced, short body") << lying << 60000;

    // One byte every 200 ms never trips the inactivity timeout; the
    // deadline ends the fetch long before the 40 s the body would take.
    LoopbackHttpServer::Reply drip;
    drip.body = QByteArray(200, 'y');
    drip.delivery = LoopbackHttpServer::Delivery::DripFed;
    QTest::newRow("drip-fed past the deadline") << drip << 1500;
}

void TabCommentsTest::oversizedOrEndlessDownloadKeepsCache()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(int, deadlineMs);
    const QByteArray cached = "Сохранённые замечания";
    QVERIFY(seedCache(cached, sha256(cached)));
    server->serve(kNotesPath, reply);

    NotesSource source = sourceFor(server->url(kNotesPath));
    source.transferTimeoutMs = 5000;
    source.deadlineMs = deadlineMs;
    QCOMPARE(source.maxBytes, kNotesLimit);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ Notes download refused: ")));
    openPage(source);
    QCOMPARE(viewText(), QString::fromUtf8(cached));

    // The refusal is logged; the text shown and the cache stay as they were.
    QVERIFY(QTest::qWaitFor([this] { return server->requests.size() == 1; }, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QNetworkReply *>() == nullptr, 15000);
    QCOMPARE(viewText(), QString::fromUtf8(cached));
    QCOMPARE(cachedDownload(), cached);
    QCOMPARE(readFile(hashPath()), sha256(cached));
}

void TabCommentsTest::downloadAtTheLimitIsShown()
{
    QByteArray notes = QByteArray("Ровно на пределе\n");
    const QByteArray line = QByteArray(63, 'z') + '\n';
    while (notes.size() + line.size() <= kNotesLimit)
        notes += line;
    notes += QByteArray(kNotesLimit - notes.size(), 'z');
    server->serve(kNotesPath, 200, notes);

    openPage(sourceFor(server->url(kNotesPath)));

    QTRY_COMPARE_WITH_TIMEOUT(readFile(hashPath()), sha256(notes), 10000);
    QCOMPARE(cachedDownload(), notes);
    QVERIFY(viewText().startsWith(QStringLiteral("Ровно на пределе")));
}

void TabCommentsTest::cacheIsShownOnlyWhenSoundAndSmall_data()
{
    QTest::addColumn<QByteArray>("cacheBytes");
    QTest::addColumn<QByteArray>("digestBytes");
    QTest::addColumn<bool>("shown");

    const QByteArray text = "Замечания в кэше\nвторая строка\n";
    QTest::newRow("sound cache") << text << sha256(text) << true;
    QByteArray damaged = text;
    damaged[2] = damaged[2] ^ 0x01;
    QTest::newRow("cache damaged after its digest") << damaged << sha256(text) << false;
    QTest::newRow("cache without digest") << text << QByteArray() << false;
    QTest::newRow("digest file of the wrong size") << text << sha256(text) + QByteArray(1, '\0') << false;
    const QByteArray oversized(kNotesLimit + 1, 'x');
    QTest::newRow("cache one byte over the limit") << oversized << sha256(oversized) << false;
}

void TabCommentsTest::cacheIsShownOnlyWhenSoundAndSmall()
{
    QFETCH(QByteArray, cacheBytes);
    QFETCH(QByteArray, digestBytes);
    QFETCH(bool, shown);
    QVERIFY(writeFile(cachePath(), cacheBytes));
    if (!digestBytes.isEmpty())
        QVERIFY(writeFile(hashPath(), digestBytes));
    QUrl offline = server->url(kNotesPath);
    offline.setPort(LoopbackHttpServer::refusedPort());

    openPage(sourceFor(offline));

    // Shown at once while the fetch runs, and again after it failed.
    QCOMPARE(viewText() == QString::fromUtf8(cacheBytes), shown);
    QTRY_VERIFY(viewText() != kWaitingText);
    QCOMPARE(viewText(), shown ? QString::fromUtf8(cacheBytes) : kNoCacheText);
}

void TabCommentsTest::notesLoadNoResourceButKeepFormatting()
{
    // Real files the notes point at: an image and a style sheet that would
    // paint the bold text red.
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString imagePath = files.filePath(QStringLiteral("local.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(imagePath));
    const QString sheetPath = files.filePath(QStringLiteral("red.css"));
    QVERIFY(writeFile(sheetPath, "b { color: #ff0000; }"));

    const QUrl localImage = QUrl::fromLocalFile(imagePath);
    const QUrl shareImage(QStringLiteral("//host/share/x.png"));
    const QByteArray notes = "<html><head><link rel=\"stylesheet\" href=\""
        + QUrl::fromLocalFile(sheetPath).toEncoded() + "\"></head><body><p><b>Жирный</b> <i>курсив</i>"
        + "<img src=\"" + localImage.toEncoded() + "\"><img src=\"" + imagePath.toUtf8()
        + "\"><img src=\"//host/share/x.png\"></p></body></html>";
    server->serve(kNotesPath, 200, notes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ The notes refer to ")));
    openPage(sourceFor(server->url(kNotesPath)));
    QTRY_VERIFY(viewText().startsWith(QStringLiteral("Жирный курсив")));

    // Lay out and paint the page, as the user would see it.
    page->resize(600, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(!page->grab().isNull());

    auto *view = page->findChild<QTextEdit *>(QStringLiteral("notesView"));
    QTextDocument *document = view->document();
    for (const QUrl &name : { localImage, QUrl::fromLocalFile(imagePath), QUrl(imagePath), shareImage })
        QVERIFY2(!document->resource(QTextDocument::ImageResource, name).isValid(),
            qUtf8Printable(name.toString()));

    bool boldSeen = false;
    bool italicSeen = false;
    for (QTextBlock::iterator it = document->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.text() == QStringLiteral("Жирный")) {
            boldSeen = fragment.charFormat().fontWeight() == QFont::Bold;
            QVERIFY(fragment.charFormat().foreground().color() != QColor(Qt::red));
        }
        if (fragment.text().contains(QStringLiteral("курсив")))
            italicSeen = fragment.charFormat().fontItalic();
    }
    QVERIFY(boldSeen);
    QVERIFY(italicSeen);
}

QTEST_MAIN(TabCommentsTest)
#include "tst_tabcomments.moc"
