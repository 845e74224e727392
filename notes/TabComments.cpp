#include "notes/TabComments.h"

#include "widgets/ControlStyles.h"
#include "widgets/TabBuilders.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kWaitingText = QStringLiteral("⏳ Проверка обновлений...");
const QString kNoCacheText = QStringLiteral("❌ Нет сохранённого текста.");
const QString kCacheFileName = QStringLiteral("/cached_notes.txt");
const QString kHashFileName = QStringLiteral("/notes_hash.txt");
const char *const kNotesViewClass = "notes-text";

QByteArray notesDigest(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

QByteArray readStoredDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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
    notesView->setObjectName(QStringLiteral("notesView"));
    notesView->setReadOnly(true);
    notesView->setMinimumHeight(400);
    notesView->setProperty("class", kNotesViewClass);

    auto *layout = new QVBoxLayout(this);
    applyPageMargins(layout);
    layout->addWidget(notesView);
    applyControlStyles(this, {});
    styleTextView(notesView);

    notesView->setText(kWaitingText);

    cacheFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(cacheFolder))
        qWarning().noquote() << "❌ Cannot create the notes cache folder" << cacheFolder;

    fetchNotes();
}

void TabComments::fetchNotes()
{
    const QUrl address(notesAddress(source.addressTemplate, QDateTime::currentSecsSinceEpoch()));
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(source.transferTimeoutMs);
#if QT_CONFIG(ssl)
    if (address.scheme() == QLatin1String("https"))
        request.setSslConfiguration(source.sslConfiguration);
#endif

    QNetworkReply *reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
}

void TabComments::onReplyFinished(QNetworkReply *reply)
{
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "❌ Notes download failed:" << reply->errorString();
        loadCachedNotes();
    } else if (body.isEmpty()) {
        qWarning().noquote() << "❌ Notes download returned an empty text";
        loadCachedNotes();
    } else {
        storeNotes(body);
    }
    reply->deleteLater();
}

void TabComments::storeNotes(const QByteArray &body)
{
    const QByteArray digest = notesDigest(body);
    if (readStoredDigest(hashFilePath()) != digest) {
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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

bool TabComments::writeCache(const QByteArray &body) const
{
    return saveWhole(cacheFilePath(), body, QIODevice::Text);
}

QString TabComments::cacheFilePath() const { return cacheFolder + kCacheFileName; }

QString TabComments::hashFilePath() const { return cacheFolder + kHashFileName; }
