#pragma once

#include "update/UpdateSettings.h"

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
    // Works with these settings for its whole life; a check with other
    // settings takes a new updater.
    explicit Updater(const UpdateSettings &settings, QObject *parent = nullptr);
    ~Updater() override;

    // Fetches the version file; emits updateAvailable, noUpdateAvailable or
    // updateError when the answer arrives. Returns at once.
    void checkForUpdates();
    // Fetches the archive with a progress dialog the user can cancel and
    // saves it to the settings' archivePath(); emits updateDownloaded or
    // updateError. Returns at once.
    void downloadUpdate();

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

    const UpdateSettings settings;
    QPointer<QProgressDialog> progressDialog;
};
