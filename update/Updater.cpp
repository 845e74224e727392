/*
 * Drives the self-update as a chain of callbacks. checkForUpdates fetches the version file and
 * compares it with the current version. downloadUpdate makes a fresh private folder and archive
 * file, fetches the signature, then streams the archive into that file and reads it back once to
 * hash it and look for a web page before verifying the signature. Each request goes through
 * makeDownload, which records it as currentDownload so the dialog's cancel reaches whichever is
 * running. Failures after the folder exists go through failDownload, which closes the dialog,
 * removes the folder and emits updateError.
 */
#include "update/Updater.h"

#include "network/BoundedDownload.h"
#include "update/HtmlPageDetector.h"
#include "update/UpdateSignature.h"
#include "update/VersionFile.h"

#include <limits>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// User-facing texts; each prefix is joined with the detail from failureText or the file's error
// text.
const QString kVersionErrorPrefix = QStringLiteral("Ошибка загрузки версии: ");
const QString kDownloadErrorPrefix = QStringLiteral("Ошибка загрузки файла: ");
const QString kSaveErrorPrefix = QStringLiteral("Ошибка сохранения файла: ");
const QString kHtmlReceivedText
    = QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует подтверждения.");
const QString kNotVerifiedText
    = QStringLiteral("❌ Не удалось проверить подлинность обновления, поэтому оно не установлено. "
                     "Загруженный архив удалён.\n");
const QString kSignatureNotLoadedText = QStringLiteral("Файл подписи не загружен: ");
const QString kSignatureMalformedText = QStringLiteral("Файл подписи повреждён.");
const QString kSignatureMismatchText = QStringLiteral("Подпись не подходит к этому архиву версии %1.");
const QString kTooLargeText = QStringLiteral("ответ сервера больше допустимых %1 байт");
const QString kDeadlineText = QStringLiteral("ответ сервера не получен полностью за %1 с");
const QString kProgressLabel = QStringLiteral("Загрузка обновления...");
const QString kCancelCaption = QStringLiteral("Отмена");
// QTemporaryDir replaces the trailing X characters with random ones; the template is appended to
// saveFolder.
const QString kFolderTemplate = QStringLiteral("/kestriva-update-XXXXXX");
constexpr int kMillisecondsPerSecond = 1000;
// The saved archive is read back in pieces of this size, never whole.
constexpr qint64 kReadPieceBytes = 256 * 1024;

// What the user is told about a download that did not complete.
QString failureText(const BoundedDownload &download)
{
    // Size and deadline failures get a text built from the limits, e.g. a 60000 ms deadline reads
    // as 60 s; the other failures fall through to the download's own error text.
    switch (download.failure()) {
    case BoundedDownload::Failure::TooLarge:
        return kTooLargeText.arg(download.limits().maxBytes);
    case BoundedDownload::Failure::DeadlinePassed:
        return kDeadlineText.arg(download.limits().deadlineMs / kMillisecondsPerSecond);
    case BoundedDownload::Failure::None:
    case BoundedDownload::Failure::Network:
    case BoundedDownload::Failure::WriteFailed:
        break;
    }
    return download.errorText();
}

// A progress dialog counts in int; sizes past 2 GiB are shown in coarser
// steps so that both numbers fit.
int progressShift(qint64 total)
{
    int shift = 0;
    // Example: total = 5 GiB = 5368709120 exceeds INT_MAX; shift 1 gives 2684354560, still too
    // big; shift 2 gives 1342177280, which fits, so both numbers are divided by 4.
    while ((total >> shift) > std::numeric_limits<int>::max())
        ++shift;
    return shift;
}
} // namespace

// The network manager is a child of the updater, so Qt deletes it after the destructor's body has
// run.
Updater::Updater(const UpdateSettings &settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
    , network(new QNetworkAccessManager(this))
{
}

Updater::~Updater()
{
    // The dialog has no parent window; it must not outlive its download.
    delete progressDialog;
    // A download still running goes before the file it writes into.
    delete currentDownload;
}

BoundedDownload *Updater::makeDownload(const QString &address, qint64 maxBytes, int deadlineMs, QFile *sink)
{
    const BoundedDownload::Limits limits { maxBytes, settings.transferTimeoutMs, deadlineMs };
    auto *download = new BoundedDownload(network, QNetworkRequest(QUrl(address)), limits, sink, this);
    // currentDownload is a QPointer, so it becomes null once a finished download's deleteLater
    // takes effect.
    currentDownload = download;
    return download;
}

void Updater::checkForUpdates()
{
    BoundedDownload *download
        = makeDownload(settings.versionUrl, kMaxVersionFileBytes, settings.smallFileDeadlineMs, nullptr);
    connect(
        download, &BoundedDownload::finished, this, [this, download] { onVersionFileFinished(download); });
    download->start();
}

void Updater::onVersionFileFinished(BoundedDownload *download)
{
    // deleteLater keeps the object alive for the reads below; it goes once control returns to the
    // event loop.
    download->deleteLater();
    if (download->failure() != BoundedDownload::Failure::None) {
        qWarning().noquote() << "❌ Version check failed:" << download->logText();
        emit updateError(kVersionErrorPrefix + failureText(*download));
        return;
    }

    // Anything but one whole version (a sign-in page, an empty file) names
    // no newer version.
    const QVersionNumber offered = parseVersionFile(download->body());
    // An unparsable offer becomes a null version, which never compares greater and so ends as
    // noUpdateAvailable; an unparsable current version makes any real offer count as newer.
    const QVersionNumber current = QVersionNumber::fromString(settings.currentVersion);
    if (offered > current)
        emit updateAvailable(offered);
    else
        emit noUpdateAvailable();
}

void Updater::downloadUpdate(const QVersionNumber &version)
{
    // Kept so the signature is later checked against the version that was offered.
    announcedVersion = version;
    signature.clear();
    // The folder and the empty archive file come before any network traffic, so a disk problem is
    // reported without downloading anything.
    if (!prepareDownloadFolder())
        return;
    showProgressDialog();

    // The small signature comes first: a missing or malformed one ends the update before the large
    // archive is fetched.
    BoundedDownload *download = makeDownload(settings.signatureUrl, UpdateSignature::kMaxSignatureFileBytes,
        settings.smallFileDeadlineMs, nullptr);
    connect(download, &BoundedDownload::finished, this, [this, download] { onSignatureFinished(download); });
    download->start();
}

QString Updater::downloadFolder() const { return folder ? folder->path() : QString(); }

void Updater::keepDownloadFolder()
{
    // With auto-removal off, neither the updater's destruction nor the reset by the next download
    // removes this folder.
    if (folder)
        folder->setAutoRemove(false);
}

void Updater::discardDownload()
{
    // The file is closed and released before the folder goes, since Windows deletes no file that
    // is still open.
    archiveFile.reset();
    // QTemporaryDir removes its folder recursively without following any
    // symbolic link inside it.
    folder.reset();
}

bool Updater::prepareDownloadFolder()
{
    // Any earlier download's folder is removed first, so each updater holds at most one private
    // folder.
    discardDownload();
    // mkdtemp: a new folder with a random name that only this user may
    // enter, so nobody else can plant, swap or read anything in it.
    auto fresh = std::make_unique<QTemporaryDir>(settings.saveFolder + kFolderTemplate);
    if (!fresh->isValid()) {
        qWarning().noquote() << "❌ Cannot make a private download folder in" << settings.saveFolder << ":"
                             << fresh->errorString();
        emit updateError(kSaveErrorPrefix + fresh->errorString());
        return false;
    }
    auto file = std::make_unique<QFile>(fresh->filePath(UpdateFileNames::kArchive));
    // NewOnly fails if the name already exists, so the archive is written only to a file this call
    // created.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning().noquote() << "❌ Cannot create" << file->fileName() << ":" << file->errorString();
        emit updateError(kSaveErrorPrefix + file->errorString());
        return false;
    }
    // Members are set only after both steps succeed; on failure the locals are destroyed and
    // QTemporaryDir removes the new folder.
    folder = std::move(fresh);
    archiveFile = std::move(file);
    return true;
}

void Updater::onSignatureFinished(BoundedDownload *download)
{
    download->deleteLater();
    if (download->failure() != BoundedDownload::Failure::None) {
        qWarning().noquote() << "❌ Update signature not loaded:" << download->logText();
        failDownload(kNotVerifiedText + kSignatureNotLoadedText + failureText(*download));
        return;
    }
    signature = UpdateSignature::decodeSignatureFile(download->body());
    if (signature.isEmpty()) {
        qWarning().noquote() << "❌ The update signature file is malformed";
        failDownload(kNotVerifiedText + kSignatureMalformedText);
        return;
    }
    startArchiveDownload();
}

void Updater::startArchiveDownload()
{
    BoundedDownload *download = makeDownload(
        settings.downloadUrl, settings.maxArchiveBytes, settings.archiveDeadlineMs, archiveFile.get());
    connect(download, &BoundedDownload::progress, this, &Updater::onArchiveProgress);
    connect(download, &BoundedDownload::finished, this, [this, download] { onArchiveFinished(download); });
    download->start();
}

void Updater::onArchiveProgress(qint64 received, qint64 total)
{
    // Without a known size the dialog stays a busy indicator.
    if (total <= 0 || !progressDialog)
        return;
    // Both numbers are shifted alike, and received is clamped to total so the value never passes
    // the maximum.
    const int shift = progressShift(total);
    progressDialog->setMaximum(static_cast<int>(total >> shift));
    progressDialog->setValue(static_cast<int>(qMin(received, total) >> shift));
}

void Updater::onArchiveFinished(BoundedDownload *download)
{
    download->deleteLater();
    switch (download->failure()) {
    case BoundedDownload::Failure::None:
        break;
    // Write failures read as saving errors with the raw error text; network, size and deadline
    // failures as download errors.
    case BoundedDownload::Failure::WriteFailed:
        qWarning().noquote() << "❌ Cannot save the update:" << download->logText();
        failDownload(kSaveErrorPrefix + download->errorText());
        return;
    case BoundedDownload::Failure::Network:
    case BoundedDownload::Failure::TooLarge:
    case BoundedDownload::Failure::DeadlinePassed:
        qWarning().noquote() << "❌ Update download failed:" << download->logText();
        failDownload(kDownloadErrorPrefix + failureText(*download));
        return;
    }
    // Flushing first surfaces buffered bytes that fail to reach the disk, which close would not
    // report.
    if (!archiveFile->flush()) {
        qWarning().noquote() << "❌ Cannot save the update:" << archiveFile->errorString();
        failDownload(kSaveErrorPrefix + archiveFile->errorString());
        return;
    }
    archiveFile->close();
    verifyArchive();
}

void Updater::verifyArchive()
{
    // One reading of the saved archive serves both checks.
    const QString archivePath = folder->filePath(UpdateFileNames::kArchive);
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly)) {
        failDownload(kSaveErrorPrefix + archive.errorString());
        return;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    HtmlPageDetector webPage;
    // Reading stops at the first empty piece, returned both at end of file and on a read error;
    // the two are told apart below.
    for (QByteArray piece = archive.read(kReadPieceBytes); !piece.isEmpty();
         piece = archive.read(kReadPieceBytes)) {
        digest.addData(piece);
        webPage.feed(piece);
    }
    const bool readFailed = archive.error() != QFileDevice::NoError;
    const QString readError = archive.errorString();
    // Closed before a refusal removes the folder: Windows deletes no file
    // that is still open, and the refused archive would stay behind.
    archive.close();
    if (readFailed) {
        failDownload(kSaveErrorPrefix + readError);
        return;
    }
    // The web-page check comes before the signature, so a sign-in or confirmation page gets its
    // own message rather than a signature mismatch.
    if (webPage.found()) {
        qWarning().noquote() << "❌ Update download returned a web page instead of the archive";
        failDownload(kHtmlReceivedText);
        return;
    }

    // The digest is bound to the announced version: the same archive signed for another version
    // gives a different message and fails.
    const QByteArray message = UpdateSignature::signedMessage(announcedVersion, digest.result());
    if (!UpdateSignature::verify(message, signature, settings.publicKey)) {
        qWarning().noquote() << "❌ The update archive's signature does not verify for version"
                             << announcedVersion.toString();
        failDownload(kNotVerifiedText + kSignatureMismatchText.arg(announcedVersion.toString()));
        return;
    }
    // On success the folder and archive stay in place for the installer; only the dialog is
    // closed.
    closeProgressDialog();
    qDebug().noquote() << "✅ Update" << announcedVersion.toString() << "verified and saved to" << archivePath;
    emit updateDownloaded(archivePath);
}

void Updater::failDownload(const QString &error)
{
    closeProgressDialog();
    discardDownload();
    emit updateError(error);
}

void Updater::showProgressDialog()
{
    delete progressDialog;
    // Zero for both minimum and maximum makes a busy indicator until onArchiveProgress learns the
    // size.
    progressDialog = new QProgressDialog(kProgressLabel, kCancelCaption, 0, 0);
    progressDialog->setObjectName(QStringLiteral("updateProgressDialog"));
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->setMinimumDuration(0);
    progressDialog->show();
    // Cancel reaches whichever download is current, the signature or the archive.
    connect(progressDialog, &QProgressDialog::canceled, this, [this] {
        if (currentDownload)
            currentDownload->cancel();
    });
}

void Updater::closeProgressDialog()
{
    if (!progressDialog)
        return;
    // Closing a progress dialog reports a cancel; the download is over, so
    // nothing may react to it any more.
    disconnect(progressDialog, &QProgressDialog::canceled, nullptr, nullptr);
    progressDialog->close();
    progressDialog->deleteLater();
    progressDialog = nullptr;
}
