// The update flow of the main window: starting checks, asking the user and
// installing a downloaded, verified update. The network work is Updater's;
// unpacking is ArchiveUnpacker's and starting the installer
// InstallerLauncher's.
#include "app/MainWindow.h"

#include "update/InstallerLauncher.h"
#include "update/Updater.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QProgressDialog>
#include <QTimer>

namespace {
const QString kPromptTitle = QStringLiteral("Обновление доступно");
const QString kPromptTextBeforeVersion = QStringLiteral("Доступна новая версия: ");
const QString kPromptTextAfterVersion = QStringLiteral("\nУстановить сейчас?");
const QString kUpdateTitle = QStringLiteral("Обновление");
const QString kUpToDateText = QStringLiteral("Вы используете последнюю версию.");
const QString kUpdatesOffText = QStringLiteral("Обновления в этой сборке не настроены.");
const QString kUpdateErrorTitle = QStringLiteral("Ошибка обновления");
const QString kErrorTitle = QStringLiteral("Ошибка");
const QString kUnpackFailedText = QStringLiteral("Не удалось распаковать Setup.zip (PowerShell)");
const QString kInstallerMissingText = QStringLiteral("Файл Setup.exe не найден после распаковки.");
const QString kInstallerStartingText = QStringLiteral("Файл загружен и распакован. Запуск установщика.");
const QString kInstallerStartFailedText = QStringLiteral("Не удалось запустить установщик Setup.exe.");
const QString kUnpackingLabel = QStringLiteral("Распаковка…");

// The folder the installer is unpacked into, a fresh one inside the
// download's private folder: nobody else can have planted anything there.
QString unpackFolderOf(const Updater &updater)
{
    return QDir(updater.downloadFolder()).filePath(UpdateFileNames::kUnpackFolder);
}
} // namespace

void MainWindow::startUpdateCheck(bool userRequested)
{
    // A build without real addresses or a key to verify releases with has
    // nothing to ask; only a user who asked is told so.
    if (!updateSettings.updatesEnabled()) {
        qDebug().noquote() << "Updates are not set up in this build; no check made";
        if (userRequested)
            MessageBoxes::show(QMessageBox::Information, kUpdateTitle, kUpdatesOffText);
        return;
    }

    // The previous updater goes with its pending replies and its pending
    // automatic start; it is deleted later because this may run inside one
    // of its own handlers.
    if (updater) {
        updater->disconnect(this);
        updater->deleteLater();
    }
    updater = new Updater(updateSettings, this);

    connect(updater, &Updater::updateAvailable, this, &MainWindow::showUpdatePrompt);
    connect(updater, &Updater::updateDownloaded, this, &MainWindow::installUpdate);
    connect(updater, &Updater::updateError, this, &MainWindow::showUpdateError);

    if (userRequested) {
        connect(updater, &Updater::noUpdateAvailable, this, &MainWindow::showUpToDate);
        updater->checkForUpdates();
    } else {
        QTimer::singleShot(
            updateSettings.automaticCheckDelayMs, Qt::CoarseTimer, updater, &Updater::checkForUpdates);
    }
}

void MainWindow::showUpdatePrompt(const QVersionNumber &newVersion)
{
    const QString text = kPromptTextBeforeVersion + newVersion.toString() + kPromptTextAfterVersion;
    const QMessageBox::StandardButton answer = MessageBoxes::show(
        QMessageBox::Question, kPromptTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes && updater)
        updater->downloadUpdate(newVersion);
}

void MainWindow::showUpToDate() { MessageBoxes::show(QMessageBox::Information, kUpdateTitle, kUpToDateText); }

void MainWindow::showUpdateError(const QString &error)
{
    MessageBoxes::show(QMessageBox::Warning, kUpdateErrorTitle, error);
}

void MainWindow::installUpdate(const QString &filePath)
{
    const QString unpackFolder = unpackFolderOf(*updater);
    if (!QDir().mkdir(unpackFolder)) {
        qWarning().noquote() << "❌ Cannot make the unpack folder" << unpackFolder;
        startInstaller(ArchiveUnpacker::Outcome::UnpackFailed);
        return;
    }

    if (unpacker)
        unpacker->deleteLater();
    ArchiveUnpacker::Limits limits;
    limits.maxUnpackedBytes = updateSettings.maxUnpackedBytes;
    limits.timeLimitMs = updateSettings.unpackTimeLimitMs;
    unpacker = new ArchiveUnpacker(limits, this);
    connect(unpacker, &ArchiveUnpacker::finished, this, &MainWindow::startInstaller);

    // The unpacker runs on its own; the window stays responsive and this
    // dialog, without a cancel button, says what is happening.
    unpackDialog = new QProgressDialog(kUnpackingLabel, QString(), 0, 0);
    unpackDialog->setObjectName(QStringLiteral("unpackProgressDialog"));
    unpackDialog->setWindowTitle(kUpdateTitle);
    unpackDialog->setWindowModality(Qt::ApplicationModal);
    unpackDialog->setMinimumDuration(0);
    unpackDialog->show();

    unpacker->start(filePath, unpackFolder);
}

void MainWindow::closeUnpackDialog()
{
    if (!unpackDialog)
        return;
    unpackDialog->close();
    unpackDialog->deleteLater();
    unpackDialog = nullptr;
}

void MainWindow::startInstaller(ArchiveUnpacker::Outcome outcome)
{
    // The unpacker has logged how it ended.
    closeUnpackDialog();
    if (outcome != ArchiveUnpacker::Outcome::Unpacked || !updater) {
        if (updater)
            updater->discardDownload();
        const bool missing = outcome == ArchiveUnpacker::Outcome::InstallerMissing;
        MessageBoxes::show(
            QMessageBox::Critical, kErrorTitle, missing ? kInstallerMissingText : kUnpackFailedText);
        return;
    }

    const QString installerPath = unpacker->installerPath();
    MessageBoxes::show(QMessageBox::Information, kUpdateTitle, kInstallerStartingText);
    // Quitting after an installer that never started would leave the user
    // with neither the program nor the update.
    if (!InstallerLauncher::startInstaller(installerPath, unpackFolderOf(*updater))) {
        updater->discardDownload();
        MessageBoxes::show(QMessageBox::Critical, kErrorTitle, kInstallerStartFailedText);
        return;
    }
    // The installer runs from the private folder, which must outlive us.
    updater->keepDownloadFolder();
    qDebug().noquote() << "✅ Installer started:" << installerPath;
    QTimer::singleShot(updateSettings.quitDelayMs, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
}
