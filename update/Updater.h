#pragma once

#include "update/UpdateSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVersionNumber>

#include <memory>

class BoundedDownload;
class QFile;
class QNetworkAccessManager;
class QProgressDialog;
class QTemporaryDir;

// The network side of the self-update: asks the version file whether a newer
// version exists; downloads the archive's signature and then the archive,
// with a progress dialog, into a private folder of its own; and hands the
// archive on only when its signature verifies for the announced version.
// Every outcome is reported through one of the four signals; the main window
// decides what the user sees.
//
// Every answer is read with a size limit and an overall deadline. Each
// download gets a fresh owner-only folder under the settings' save folder,
// removed with everything in it when the download fails, when the next
// download starts and when the updater goes, unless keepDownloadFolder() was
// called: the installer started from it then runs from there.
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
    // Fetches the signature and the archive of the announced version with a
    // progress dialog the user can cancel, and verifies the archive; emits
    // updateDownloaded with the archive's path or updateError. Returns at
    // once.
    void downloadUpdate(const QVersionNumber &announcedVersion);

    // The private folder of the current download; empty when there is none.
    QString downloadFolder() const;
    // Leaves the current download's folder in place when the updater goes.
    void keepDownloadFolder();
    // Removes the current download's folder with everything in it.
    void discardDownload();

signals:
    void updateAvailable(QVersionNumber newVersion);
    void updateDownloaded(QString filePath);
    void updateError(QString error);
    void noUpdateAvailable();

private:
    BoundedDownload *makeDownload(const QString &address, qint64 maxBytes, int deadlineMs, QFile *sink);
    void onVersionFileFinished(BoundedDownload *download);
    void onSignatureFinished(BoundedDownload *download);
    void startArchiveDownload();
    void onArchiveProgress(qint64 received, qint64 total);
    void onArchiveFinished(BoundedDownload *download);
    bool prepareDownloadFolder();
    void verifyArchive();
    void failDownload(const QString &error);
    void showProgressDialog();
    void closeProgressDialog();

    const UpdateSettings settings;
    QNetworkAccessManager *network = nullptr;
    QPointer<QProgressDialog> progressDialog;
    QPointer<BoundedDownload> currentDownload;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QFile> archiveFile;
    QVersionNumber announcedVersion;
    QByteArray signature;
};
