#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVersionNumber>

class QNetworkReply;
class QProgressDialog;

// The network side of the self-update: asks the version file whether a newer
// version exists, downloads the installer archive with a progress dialog and
// saves it. Every outcome is reported through one of the four signals; the
// main window decides what the user sees.
class Updater : public QObject
{
    Q_OBJECT

public:
    // No byte for this long aborts a request, which is then reported like
    // any other network error.
    static constexpr int kDefaultTransferTimeoutMs = 30000;

    explicit Updater(QObject *parent = nullptr);
    ~Updater() override;

    // Fetches versionUrl; emits updateAvailable, noUpdateAvailable or
    // updateError when the answer arrives. Returns at once.
    void checkForUpdates();
    // Fetches downloadUrl with a progress dialog the user can cancel and
    // saves the archive to savePath; emits updateDownloaded or updateError.
    // Returns at once.
    void downloadUpdate();

    QString currentVersion;
    QString versionUrl;
    QString downloadUrl;
    QString savePath;
    int transferTimeoutMs = kDefaultTransferTimeoutMs;

signals:
    void updateAvailable(QVersionNumber newVersion);
    void updateDownloaded(QString filePath);
    void updateError(QString error);
    void noUpdateAvailable();

private:
    void onVersionReplyFinished(QNetworkReply *reply);
    void onDownloadProgress(qint64 received, qint64 total);
    void onDownloadFinished(QNetworkReply *reply);
    void saveArchive(const QByteArray &archive);
    void reportSaveError(const QString &error);
    void closeProgressDialog();

    QPointer<QProgressDialog> progressDialog;
};
