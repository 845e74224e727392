// The update flow of the main window: starting checks, asking the user and
// installing a downloaded update. The network work is Updater's; unpacking
// and starting the installer go through InstallerLauncher.
#include "app/MainWindow.h"

#include "update/ArchiveUnpacker.h"
#include "update/InstallerLauncher.h"
#include "update/Updater.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace {
const QString kPromptTitle = QStringLiteral("Обновление доступно");
const QString kPromptTextBeforeVersion = QStringLiteral("Доступна новая версия: ");
const QString kPromptTextAfterVersion = QStringLiteral("\nУстановить сейчас?");
const QString kUpdateTitle = QStringLiteral("Обновление");
const QString kUpToDateText = QStringLiteral("Вы используете последнюю версию.");
const QString kUpdateErrorTitle = QStringLiteral("Ошибка обновления");
const QString kErrorTitle = QStringLiteral("Ошибка");
const QString kUnpackFailedText = QStringLiteral("Не удалось распаковать Setup.zip (PowerShell)");
const QString kInstallerMissingText = QStringLiteral("Файл Setup.exe не найден после распаковки.");
const QString kInstallerStartingText = QStringLiteral("Файл загружен и распакован. Запуск установщика.");
const QString kInstallerStartFailedText = QStringLiteral("Не удалось запустить установщик Setup.exe.");

// Runs the unpacker in a local event loop until it answers. A stopgap: the
// window keeps painting meanwhile, but installUpdate() does not return until
// the unpacker has finished.
ArchiveUnpacker::Outcome unpackInstaller(const QString &archivePath, const QString &folder)
{
    ArchiveUnpacker unpacker { ArchiveUnpacker::Limits() };
    QEventLoop loop;
    ArchiveUnpacker::Outcome result = ArchiveUnpacker::Outcome::UnpackFailed;
    QObject::connect(&unpacker, &ArchiveUnpacker::finished, &loop, [&](ArchiveUnpacker::Outcome outcome) {
        result = outcome;
        loop.quit();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    unpacker.start(archivePath, folder);
    loop.exec();
    QApplication::restoreOverrideCursor();
    return result;
}
} // namespace

void MainWindow::startUpdateCheck(bool userRequested)
{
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
        updater->downloadUpdate();
}

void MainWindow::showUpToDate() { MessageBoxes::show(QMessageBox::Information, kUpdateTitle, kUpToDateText); }

void MainWindow::showUpdateError(const QString &error)
{
    MessageBoxes::show(QMessageBox::Warning, kUpdateErrorTitle, error);
}

void MainWindow::installUpdate(const QString &filePath)
{
    const QString unpackFolder = updateSettings.unpackFolder();
    QDir(unpackFolder).removeRecursively();
    QDir().mkpath(unpackFolder);

    const ArchiveUnpacker::Outcome outcome = unpackInstaller(filePath, unpackFolder);
    if (outcome == ArchiveUnpacker::Outcome::UnpackFailed) {
        MessageBoxes::show(QMessageBox::Critical, kErrorTitle, kUnpackFailedText);
        return;
    }
    if (outcome == ArchiveUnpacker::Outcome::InstallerMissing) {
        MessageBoxes::show(QMessageBox::Critical, kErrorTitle, kInstallerMissingText);
        return;
    }
    const QString installerPath = updateSettings.installerPath();

    MessageBoxes::show(QMessageBox::Information, kUpdateTitle, kInstallerStartingText);
    // Quitting after an installer that never started would leave the user
    // with neither the program nor the update.
    if (!InstallerLauncher::startInstaller(installerPath, unpackFolder)) {
        MessageBoxes::show(QMessageBox::Critical, kErrorTitle, kInstallerStartFailedText);
        return;
    }
    qDebug().noquote() << "✅ Installer started:" << installerPath;
    QTimer::singleShot(updateSettings.quitDelayMs, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
}
