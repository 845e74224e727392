// The main window's update flow end to end against a real HTTP server on
// 127.0.0.1: automatic and manual checks, the prompt and the message boxes,
// and installing a real ZIP archive whose Setup.exe is a small script.
//
// On Linux the installer is started as a program of its own, so the test's
// Setup.exe is a "#!/bin/sh" script with its execute bit stored in the ZIP
// (the "zip" tool keeps Unix permissions and "unzip" restores them). It
// inherits the test's throw-away HOME, XDG folders and TMPDIR.

#include "LoopbackHttpServer.h"
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "common/MessageBoxRecorder.h"
#include "update/Updater.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString kVersionPath = QStringLiteral("/uc/version");
const QString kArchivePath = QStringLiteral("/uc/archive");
const QString kMarkerName = QStringLiteral("installer-ran.txt");
const QByteArray kInstallerScript = "#!/bin/sh\n"
                                    "echo \"installer ran\" > \"$(dirname \"$0\")/../installer-ran.txt\"\n";

struct ArchiveEntry
{
    QString name;
    QByteArray content;
    bool executable = false;
};

// A real ZIP archive made by the "zip" tool from the given files.
QByteArray makeZip(const QList<ArchiveEntry> &entries)
{
    QTemporaryDir staging;
    QStringList names;
    for (const ArchiveEntry &entry : entries) {
        QFile file(staging.filePath(entry.name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(entry.content);
        file.close();
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (entry.executable)
            permissions |= QFileDevice::ExeOwner;
        file.setPermissions(permissions);
        names << entry.name;
    }
    QProcess zip;
    zip.setWorkingDirectory(staging.path());
    zip.setProcessChannelMode(QProcess::ForwardedChannels);
    zip.start(
        QStringLiteral("zip"), QStringList { QStringLiteral("-q"), QStringLiteral("archive.zip") } + names);
    if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
        return {};
    QFile archive(staging.filePath(QStringLiteral("archive.zip")));
    return archive.open(QIODevice::ReadOnly) ? archive.readAll() : QByteArray();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MessageBoxes::Request box(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    return { icon, title, text, QMessageBox::Ok };
}

// Runs the application's event loop for a while; returns 0 when the program
// quit meanwhile, kStillRunning when it did not.
constexpr int kStillRunning = 42;
int runEventLoopFor(int milliseconds)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kStillRunning); });
    deadline.start(milliseconds);
    return QCoreApplication::exec();
}

QString describe(const QList<MessageBoxes::Request> &boxes)
{
    QStringList lines;
    for (const MessageBoxes::Request &request : boxes)
        lines << QStringLiteral("[%1] %2 | %3").arg(int(request.icon)).arg(request.title, request.text);
    return lines.join(QLatin1Char('\n'));
}

const MessageBoxes::Request kPromptFor02 = box(QMessageBox::Question, QStringLiteral("Обновление доступно"),
    QStringLiteral("Доступна новая версия: 0.2\nУстановить сейчас?"));
const MessageBoxes::Request kUpToDate = box(QMessageBox::Information, QStringLiteral("Обновление"),
    QStringLiteral("Вы используете последнюю версию."));
const MessageBoxes::Request kStarting = box(QMessageBox::Information, QStringLiteral("Обновление"),
    QStringLiteral("Файл загружен и распакован. Запуск установщика."));
} // namespace

class UpdateFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void automaticCheckIsSilentWhenUpToDate();
    void automaticCheckPromptsAndNoStartsNoDownload();
    void manualCheckAnnouncesUpToDate();
    void manualCheckWithinTwoSecondsCancelsAutomaticCheck();
    void versionErrorShowsWarning();
    void webPageInsteadOfArchiveShowsWarning();
    void unpackFailureIsReported_data();
    void unpackFailureIsReported();
    void installerThatCannotStartKeepsProgramRunning();
    // Runs the application's event loop until the program quits; kept last.
    void acceptedUpdateIsInstalledAndProgramQuits_data();
    void acceptedUpdateIsInstalledAndProgramQuits();

private:
    void useTempFolder(const QString &name);
    void serveUpdate(const QByteArray &archive);
    void expectBoxes(const QList<MessageBoxes::Request> &expected);
    void openWindow(QMessageBox::StandardButton answer);
    void runManualUpdate(QMessageBox::StandardButton answer);

    std::unique_ptr<QTemporaryDir> root;
    QString tempFolder;
    QByteArray originalTmpDir;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<MessageBoxRecorder> recorder;
    std::unique_ptr<MainWindow> window;
};

void UpdateFlowTest::init()
{
    originalTmpDir = qgetenv("TMPDIR");
    root = std::make_unique<QTemporaryDir>();
    useTempFolder(QStringLiteral("temp"));
    SettingsStore::resetToDefaults();
    SettingsStore::setOnClose(SettingsStore::kQuit);
    SettingsStore::setAutoUpdate(true);
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
}

void UpdateFlowTest::cleanup()
{
    window.reset();
    recorder.reset();
    server.reset();
    qputenv("TMPDIR", originalTmpDir);
    root.reset();
}

void UpdateFlowTest::useTempFolder(const QString &name)
{
    tempFolder = root->filePath(name);
    QVERIFY(QDir().mkpath(tempFolder));
    qputenv("TMPDIR", QFile::encodeName(tempFolder));
}

void UpdateFlowTest::serveUpdate(const QByteArray &archive)
{
    server->serve(kVersionPath, 200, "0.2\n");
    server->serve(kArchivePath, 200, archive);
}

void UpdateFlowTest::expectBoxes(const QList<MessageBoxes::Request> &expected)
{
    const QList<MessageBoxes::Request> &boxes = recorder->boxes;
    QCOMPARE(describe(boxes), describe(expected));
}

void UpdateFlowTest::openWindow(QMessageBox::StandardButton answer)
{
    recorder = std::make_unique<MessageBoxRecorder>(answer);
    window = std::make_unique<MainWindow>();
    // Boxes of the pages while they were built are not the update flow's.
    recorder->boxes.clear();
}

void UpdateFlowTest::runManualUpdate(QMessageBox::StandardButton answer)
{
    openWindow(answer);
    window->setUpdateAddresses(server->url(kVersionPath).toString(), server->url(kArchivePath).toString());
    auto *settings = window->findChild<TabSettings *>();
    QVERIFY(settings);
    emit settings->requestUpdateCheck();
}

void UpdateFlowTest::automaticCheckIsSilentWhenUpToDate()
{
    server->serve(kVersionPath, 200, "0.1.7");
    openWindow(QMessageBox::Ok);
    auto *updater = window->findChild<Updater *>();
    QVERIFY(updater);
    updater->versionUrl = server->url(kVersionPath).toString();

    QTest::qWait(1500);
    QCOMPARE(server->requestCount(kVersionPath), 0);
    QTRY_COMPARE_WITH_TIMEOUT(server->requestCount(kVersionPath), 1, 5000);
    QTest::qWait(300);
    expectBoxes({});
}

void UpdateFlowTest::automaticCheckPromptsAndNoStartsNoDownload()
{
    serveUpdate("never fetched");
    openWindow(QMessageBox::No);
    auto *updater = window->findChild<Updater *>();
    QVERIFY(updater);
    updater->versionUrl = server->url(kVersionPath).toString();
    updater->downloadUrl = server->url(kArchivePath).toString();

    QTRY_COMPARE_WITH_TIMEOUT(recorder->boxes.size(), 1, 5000);
    QTest::qWait(300);
    expectBoxes({ kPromptFor02 });
    QCOMPARE(server->requestCount(kArchivePath), 0);
}

void UpdateFlowTest::manualCheckAnnouncesUpToDate()
{
    server->serve(kVersionPath, 200, "0.1.7");
    runManualUpdate(QMessageBox::Ok);
    QTRY_COMPARE(recorder->boxes.size(), 1);
    expectBoxes({ kUpToDate });
}

void UpdateFlowTest::manualCheckWithinTwoSecondsCancelsAutomaticCheck()
{
    const QString automaticPath = QStringLiteral("/uc/automatic-version");
    server->serve(automaticPath, 200, "0.2");
    server->serve(kVersionPath, 200, "0.1.7");
    openWindow(QMessageBox::Ok);
    QPointer<Updater> automatic = window->findChild<Updater *>();
    QVERIFY(automatic);
    automatic->versionUrl = server->url(automaticPath).toString();

    window->setUpdateAddresses(server->url(kVersionPath).toString(), server->url(kArchivePath).toString());
    emit window->findChild<TabSettings *>()->requestUpdateCheck();

    QTRY_VERIFY(automatic.isNull());
    QTest::qWait(2500);
    QCOMPARE(server->requestCount(automaticPath), 0);
    QCOMPARE(server->requestCount(kVersionPath), 1);
    expectBoxes({ kUpToDate });
}

void UpdateFlowTest::versionErrorShowsWarning()
{
    server->serve(kVersionPath, 404, "gone");
    runManualUpdate(QMessageBox::Ok);
    QTRY_COMPARE(recorder->boxes.size(), 1);
    const MessageBoxes::Request shown = recorder->boxes.first();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Ошибка обновления"));
    QVERIFY2(shown.text.startsWith(QStringLiteral("Ошибка загрузки версии: ")), qPrintable(shown.text));
}

void UpdateFlowTest::webPageInsteadOfArchiveShowsWarning()
{
    serveUpdate("<!DOCTYPE html><html><body>Confirm download</body></html>");
    runManualUpdate(QMessageBox::Yes);
    QTRY_COMPARE(recorder->boxes.size(), 2);
    expectBoxes({ kPromptFor02,
        box(QMessageBox::Warning, QStringLiteral("Ошибка обновления"),
            QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует "
                           "подтверждения.")) });
    QVERIFY(!QFile::exists(tempFolder + QStringLiteral("/Setup.zip")));
}

void UpdateFlowTest::unpackFailureIsReported_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("text");
    QTest::newRow("archive without Setup.exe")
        << makeZip({ { QStringLiteral("readme.txt"), "no installer here" } })
        << QStringLiteral("Файл Setup.exe не найден после распаковки.");
    QTest::newRow("corrupt archive") << QByteArray("PK\x03\x04 this is not really a zip archive")
                                     << QStringLiteral("Не удалось распаковать Setup.zip (PowerShell)");
}

void UpdateFlowTest::unpackFailureIsReported()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, text);
    QVERIFY(!archive.isEmpty());
    // A Setup.exe left from an earlier update must not pass for this one.
    QVERIFY(QDir().mkpath(tempFolder + QStringLiteral("/ksv_setup")));
    QFile stale(tempFolder + QStringLiteral("/ksv_setup/Setup.exe"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(kInstallerScript);
    stale.close();
    stale.setPermissions(stale.permissions() | QFileDevice::ExeOwner);
    serveUpdate(archive);

    runManualUpdate(QMessageBox::Yes);

    QTRY_COMPARE_WITH_TIMEOUT(recorder->boxes.size(), 2, 5000);
    QCOMPARE(runEventLoopFor(1500), kStillRunning);
    expectBoxes({ kPromptFor02, box(QMessageBox::Critical, QStringLiteral("Ошибка"), text) });
    QCOMPARE(readFile(tempFolder + QStringLiteral("/Setup.zip")), archive);
    QVERIFY(!QFile::exists(tempFolder + QStringLiteral("/") + kMarkerName));
}

void UpdateFlowTest::installerThatCannotStartKeepsProgramRunning()
{
    serveUpdate(makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, false } }));
    runManualUpdate(QMessageBox::Yes);

    QTRY_COMPARE_WITH_TIMEOUT(recorder->boxes.size(), 3, 5000);
    QCOMPARE(runEventLoopFor(1500), kStillRunning);
    expectBoxes({ kPromptFor02, kStarting,
        box(QMessageBox::Critical, QStringLiteral("Ошибка"),
            QStringLiteral("Не удалось запустить установщик Setup.exe.")) });
}

void UpdateFlowTest::acceptedUpdateIsInstalledAndProgramQuits_data()
{
    QTest::addColumn<QString>("tempFolderName");
    QTest::newRow("plain temp folder") << QStringLiteral("temp");
    QTest::newRow("temp folder with a quote and spaces") << QStringLiteral("it's a temp folder");
}

void UpdateFlowTest::acceptedUpdateIsInstalledAndProgramQuits()
{
    QFETCH(QString, tempFolderName);
    useTempFolder(tempFolderName);
    const QByteArray archive = makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, true } });
    QVERIFY(!archive.isEmpty());
    serveUpdate(archive);

    runManualUpdate(QMessageBox::Yes);
    QCOMPARE(runEventLoopFor(20000), 0);
    expectBoxes({ kPromptFor02, kStarting });
    QCOMPARE(readFile(tempFolder + QStringLiteral("/Setup.zip")), archive);
    QTRY_COMPARE_WITH_TIMEOUT(
        readFile(tempFolder + QStringLiteral("/") + kMarkerName), QByteArray("installer ran\n"), 5000);
}

QTEST_MAIN(UpdateFlowTest)
#include "tst_updateflow.moc"
