#include "update/Updater.h"

#include <cerrno>

#include <QDebug>
#include <QFileDevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QSaveFile>
#include <QUrl>

namespace {
const QString kVersionErrorPrefix = QStringLiteral("Ошибка загрузки версии: ");
const QString kDownloadErrorPrefix = QStringLiteral("Ошибка загрузки файла: ");
const QString kSaveErrorPrefix = QStringLiteral("Ошибка сохранения файла: ");
const QString kHtmlReceivedText
    = QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует подтверждения.");
const QString kShortWriteText = QStringLiteral("записано %1 из %2 байт");
const QString kProgressLabel = QStringLiteral("Загрузка обновления...");
const QString kCancelCaption = QStringLiteral("Отмена");

// A file-sharing service that wants a confirmation answers with a web page
// instead of the file.
bool looksLikeHtmlPage(const QByteArray &body)
{
    return body.startsWith("<!DOCTYPE html") || body.contains("<html");
}

// A write that stops early (a full disk, a size limit) may leave the file
// without an error of its own; the system's reason is used then.
QString describeWriteFailure(const QFileDevice &file, qint64 written, qint64 expected, int writeErrno)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (writeErrno != 0)
        return qt_error_string(writeErrno);
    return kShortWriteText.arg(written).arg(expected);
}

QVersionNumber parseVersion(const QString &text) { return QVersionNumber::fromString(text.trimmed()); }
} // namespace

Updater::Updater(const UpdateSettings &settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
{
}

Updater::~Updater()
{
    // The dialog has no parent window; it must not outlive its download.
    delete progressDialog;
}

void Updater::checkForUpdates()
{
    auto *network = new QNetworkAccessManager(this);
    QNetworkRequest request { QUrl(settings.versionUrl) };
    request.setTransferTimeout(settings.transferTimeoutMs);
    QNetworkReply *reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onVersionReplyFinished(reply); });
}

void Updater::onVersionReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "❌ Version check failed:" << reply->errorString();
        emit updateError(kVersionErrorPrefix + reply->errorString());
        return;
    }

    const QVersionNumber offered = parseVersion(QString::fromUtf8(reply->readAll()));
    const QVersionNumber current = parseVersion(settings.currentVersion);
    if (offered > current)
        emit updateAvailable(offered);
    else
        emit noUpdateAvailable();
}

void Updater::downloadUpdate()
{
    auto *network = new QNetworkAccessManager(this);
    QNetworkRequest request { QUrl(settings.downloadUrl) };
    request.setTransferTimeout(settings.transferTimeoutMs);
    QNetworkReply *reply = network->get(request);

    delete progressDialog;
    progressDialog = new QProgressDialog(kProgressLabel, kCancelCaption, 0, 0);
    progressDialog->setObjectName(QStringLiteral("updateProgressDialog"));
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->setMinimumDuration(0);
    progressDialog->show();

    connect(progressDialog, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, this, &Updater::onDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onDownloadFinished(reply); });
}

void Updater::onDownloadProgress(qint64 received, qint64 total)
{
    // Without a known size the dialog stays a busy indicator.
    if (total <= 0 || !progressDialog)
        return;
    progressDialog->setMaximum(static_cast<int>(total));
    progressDialog->setValue(static_cast<int>(received));
}

void Updater::onDownloadFinished(QNetworkReply *reply)
{
    closeProgressDialog();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "❌ Update download failed:" << reply->errorString();
        emit updateError(kDownloadErrorPrefix + reply->errorString());
        return;
    }

    const QByteArray archive = reply->readAll();
    if (looksLikeHtmlPage(archive)) {
        qWarning().noquote() << "❌ Update download returned a web page instead of the archive";
        emit updateError(kHtmlReceivedText);
        return;
    }
    saveArchive(archive);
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

void Updater::reportSaveError(const QString &error)
{
    qWarning().noquote() << "❌ Cannot save" << settings.archivePath() << ":" << error;
    emit updateError(kSaveErrorPrefix + error);
}

void Updater::saveArchive(const QByteArray &archive)
{
    // Written beside the target and renamed over it only when complete, so a
    // failed or short write never leaves a truncated archive behind.
    const QString savePath = settings.archivePath();
    QSaveFile file(savePath);
    if (!file.open(QIODevice::WriteOnly)) {
        reportSaveError(file.errorString());
        return;
    }
    errno = 0;
    const qint64 written = file.write(archive);
    const int writeErrno = errno;
    if (written != archive.size()) {
        const QString error = describeWriteFailure(file, written, archive.size(), writeErrno);
        file.cancelWriting();
        reportSaveError(error);
        return;
    }
    if (!file.commit()) {
        reportSaveError(file.errorString());
        return;
    }
    qDebug().noquote() << "✅ Update saved to" << savePath;
    emit updateDownloaded(savePath);
}
