/*
 * Builds the notes page around a read-only text view, shows the cached text at once, then
 * downloads the current text through BoundedDownload with the limits of its NotesSource. A
 * finished download either updates the cache file and its digest file, each replaced in one step,
 * or leads to the cached text being shown. readCache shows the cache only after bounding its size
 * and matching its digest through decodeNotesCache. The view's NotesDocument keeps any resource
 * named in the text from loading.
 */
#include "notes/TabComments.h"

#include "network/BoundedDownload.h"
#include "notes/NotesCache.h"
#include "notes/NotesDocument.h"
#include "widgets/ControlStyles.h"
#include "widgets/TabBuilders.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kWaitingText = QStringLiteral("⏳ Проверка обновлений...");
const QString kNoCacheText = QStringLiteral("❌ Нет сохранённого текста.");
const QString kDownloadOffText = QStringLiteral("Загрузка замечаний в этой сборке не настроена.");
const QString kCacheFileName = QStringLiteral("/cached_notes.txt");
const QString kHashFileName = QStringLiteral("/notes_hash.txt");
const char *const kNotesViewClass = "notes-text";
constexpr qint64 kDigestBytes = 32; // SHA-256

QString sizeText(qint64 bytes) { return QString::number(bytes) + QStringLiteral(" bytes"); }

// Reads at most one byte more than a digest holds, so an oversized file
// compares as different without being read whole.
QByteArray readStoredDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing file gives an empty array and a 40-byte file gives 33 bytes; neither can equal a
    // 32-byte digest, so both count as a changed text.
    return file.read(kDigestBytes + 1);
}

// Replaces the file in one step: readers see the old content or the new
// content in full, never a partly written file.
bool saveWhole(const QString &path, const QByteArray &bytes, QIODevice::OpenMode extraMode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | extraMode)) {
        qWarning().noquote() << "❌ Cannot open" << path << "for writing:" << file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        qWarning().noquote() << "❌ Cannot write" << path << ":" << file.errorString();
        // Discards the temporary file, so the file at path keeps its previous content.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning().noquote() << "❌ Cannot save" << path << ":" << file.errorString();
        return false;
    }
    return true;
}
} // namespace

TabComments::TabComments(QWidget *parent)
    : TabComments(NotesSource::fromBuild(), parent)
{
}

TabComments::TabComments(const NotesSource &notesSource, QWidget *parent)
    : QWidget(parent)
    , notesView(new QTextEdit(this))
    , network(new QNetworkAccessManager(this))
    , source(notesSource)
{
    // The document is parented to the view, so it lives exactly as long as the view does.
    notesView->setDocument(new NotesDocument(notesView));
    notesView->setObjectName(QStringLiteral("notesView"));
    notesView->setReadOnly(true);
    notesView->setMinimumHeight(400);
    notesView->setProperty("class", kNotesViewClass);

    auto *layout = new QVBoxLayout(this);
    applyPageMargins(layout);
    layout->addWidget(notesView);
    applyControlStyles(this, {});
    styleTextView(notesView);

    cacheFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A folder that cannot be made only logs; the later reads then find no cache and the writes
    // fail with their own "❌" lines.
    if (!QDir().mkpath(cacheFolder))
        qWarning().noquote() << "❌ Cannot create the notes cache folder" << cacheFolder;

    // The last known text stays readable while the first fetch runs.
    QString cachedText;
    if (readCache(&cachedText))
        notesView->setPlainText(cachedText);
    else if (source.downloadEnabled)
        notesView->setText(kWaitingText);
    else
        notesView->setText(kDownloadOffText);

    if (!source.downloadEnabled)
        qDebug().noquote() << "The notes address is not set up in this build; the notes are not downloaded";
    // Returns at once when downloads are off, leaving the cache or the download-off message shown.
    fetchNotes();
}

void TabComments::fetchNotes()
{
    if (!source.downloadEnabled)
        return;
    // The current time in the address makes each fetch a new address, so no cache on the way can
    // answer with an older text.
    const QUrl address(notesAddress(source.addressTemplate, QDateTime::currentSecsSinceEpoch()));
    QNetworkRequest request(address);
    // Bypasses Qt's own disk cache; the two headers ask any proxy or server cache to revalidate as
    // well.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
#if QT_CONFIG(ssl)
    if (address.scheme() == QLatin1String("https"))
        request.setSslConfiguration(
            source.sslConfiguration.value_or(QSslConfiguration::defaultConfiguration()));
#endif

    const BoundedDownload::Limits limits { source.maxBytes, source.transferTimeoutMs, source.deadlineMs };
    // No sink is given, so the body is kept in memory for onDownloadFinished. The download is
    // parented to the page, so it is destroyed with the page if it is still running.
    auto *download = new BoundedDownload(network, request, limits, nullptr, this);
    // The lambda carries the download itself, so overlapping fetches are each handled with their
    // own result.
    connect(download, &BoundedDownload::finished, this, [this, download] { onDownloadFinished(download); });
    download->start();
}

void TabComments::onDownloadFinished(BoundedDownload *download)
{
    // Deleted only after control returns to the event loop, so its failure, texts and body can
    // still be read below.
    download->deleteLater();
    switch (download->failure()) {
    case BoundedDownload::Failure::None:
        break;
    case BoundedDownload::Failure::TooLarge:
    case BoundedDownload::Failure::DeadlinePassed:
        qWarning().noquote() << "❌ Notes download refused:" << download->logText();
        loadCachedNotes();
        return;
    case BoundedDownload::Failure::Network:
    case BoundedDownload::Failure::WriteFailed:
        qWarning().noquote() << "❌ Notes download failed:" << download->errorText();
        loadCachedNotes();
        return;
    }
    // An empty reply is treated as a failure, so a blank answer never overwrites a good cache.
    if (download->body().isEmpty()) {
        qWarning().noquote() << "❌ Notes download returned an empty text";
        loadCachedNotes();
        return;
    }
    storeNotes(download->body());
}

void TabComments::storeNotes(const QByteArray &body)
{
    const QByteArray digest = notesDigest(body);
    // Compares the new digest with the stored one; when the hash file is missing or unreadable,
    // the empty result differs and the text is stored again.
    if (readStoredDigest(hashFilePath()) != digest) {
        // The digest is written only after the cache file was saved in full. If the cache write
        // fails, the old cache and the old digest stay together and still match.
        if (writeCache(body))
            saveWhole(hashFilePath(), digest, {});
        notesView->setText(QString::fromUtf8(body));
        return;
    }

    // Same text as last time: show it from the cache. A cache file that has
    // gone missing or cannot be read is restored from the download, whose
    // text is then shown, rather than claiming there is no text.
    QString cachedText;
    if (readCache(&cachedText)) {
        notesView->setPlainText(cachedText);
        return;
    }
    // The stored digest already describes this body, so only the cache file needs to be written
    // again.
    writeCache(body);
    notesView->setText(QString::fromUtf8(body));
}

void TabComments::loadCachedNotes()
{
    QString cachedText;
    if (readCache(&cachedText))
        notesView->setPlainText(cachedText);
    else
        notesView->setText(kNoCacheText);
}

bool TabComments::readCache(QString *text) const
{
    QFile file(cacheFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // On Windows this is twice maxBytes, allowing for a CR added before every line feed.
    const qint64 fileLimit = notesCacheFileLimit(source.maxBytes);
    // The size is checked before any byte is read, so an oversized file is never loaded whole.
    if (file.size() > fileLimit) {
        qWarning().noquote() << "❌ The notes cache" << cacheFilePath()
                             << QStringLiteral("holds %1, more than the limit of %2; not shown")
                                    .arg(sizeText(file.size()), sizeText(fileLimit));
        return false;
    }
    const std::optional<QString> cachedText
        = decodeNotesCache(file.read(fileLimit + 1), readStoredDigest(hashFilePath()), source.maxBytes);
    if (!cachedText) {
        qWarning().noquote() << "❌ The notes cache" << cacheFilePath()
                             << "does not match its stored digest; not shown";
        return false;
    }
    *text = *cachedText;
    return true;
}

bool TabComments::writeCache(const QByteArray &body) const
{
    return saveWhole(cacheFilePath(), body, QIODevice::Text);
}

QString TabComments::cacheFilePath() const { return cacheFolder + kCacheFileName; }

QString TabComments::hashFilePath() const { return cacheFolder + kHashFileName; }
