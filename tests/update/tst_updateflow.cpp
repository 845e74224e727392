// The main window's update flow end to end against a real HTTP server on
// 127.0.0.1: automatic and manual checks, the prompt and the message boxes,
// and installing a real ZIP archive whose Setup.exe is a small script.
//
// The window gets update settings of its own: the test's server, a
// throw-away folder and short delays, so nothing waits the program's 2 s
// before the automatic check or 1 s before quitting.
//
// On Linux the installer is started as a program of its own, so the test's
// Setup.exe is a "#!/bin/sh" script with its execute bit stored in the ZIP
// (the "zip" tool keeps Unix permissions and "unzip" restores them). It runs
// from the download's private folder inside the save folder and leaves its
// marker in the save folder. It inherits the test's throw-away HOME, XDG
// folders and TMPDIR. Every archive is signed with a throw-away key.

#include "LoopbackHttpServer.h"
#include "ThrowAwayReleaseKey.h"
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "common/MainWindowFixture.h"
#include "common/PageFixture.h"
#include "common/ProgressDialogs.h"
#include "common/TestFiles.h"
#include "core/AppVersion.h"
#include "update/UpdateSettings.h"
#include "update/Updater.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>

#include <functional>
#include <memory>

namespace {
const QString kVersionPath = QStringLiteral("/uc/version");
const QString kArchivePath = QStringLiteral("/uc/archive");
const QString kSignaturePath = QStringLiteral("/uc/signature");
const QString kPrivateFolderPattern = QStringLiteral("kestriva-update-*");
const QString kMarkerName = QStringLiteral("installer-ran.txt");
// Long enough for a download, an unzip and a process start on a loaded
// machine.
constexpr int kDeadlineMs = 30000;
// The automatic check and the quit after the installer start, in tests.
constexpr int kShortDelayMs = 20;
// An automatic check that never starts while a test runs.
constexpr int kNeverMs = 3600 * 1000;
#ifdef Q_OS_WIN
// The unpack and install cases run the Linux way: archives made by the "zip"
// tool, a shell-script installer. On Windows the program unpacks with
// PowerShell, which Wine does not have; its command is tested as text.
const char kUnpackNeedsLinux[] = "needs the zip tool, unzip and a shell-script installer (Linux)";
#endif
const QByteArray kInstallerScript
    = "#!/bin/sh\n"
      "echo \"installer ran\" > \"$(dirname \"$0\")/../../installer-ran.txt\"\n";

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

MessageBoxes::Request box(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    return { icon, title, text, QMessageBox::Ok };
}

// Runs the application's event loop until the program quits or a timer of
// this many milliseconds, started now, runs out; returns 0 when the program
// quit and kStillRunning when the timer came first.
constexpr int kStillRunning = 42;
int runEventLoopFor(int milliseconds)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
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

// The version files are written relative to the program's own version, so
// a new release changes no test.
QVersionNumber newerVersion()
{
    const QVersionNumber current = QVersionNumber::fromString(kAppVersion);
    return QVersionNumber(current.majorVersion(), current.minorVersion() + 1);
}

MessageBoxes::Request promptForNewerVersion()
{
    return box(QMessageBox::Question, QStringLiteral("Обновление доступно"),
        QStringLiteral("Доступна новая версия: ") + newerVersion().toString()
            + QStringLiteral("\nУстановить сейчас?"));
}

const MessageBoxes::Request kUpToDate = box(QMessageBox::Information, QStringLiteral("Обновление"),
    QStringLiteral("Вы используете последнюю версию."));
const MessageBoxes::Request kUpdatesOff = box(QMessageBox::Information, QStringLiteral("Обновление"),
    QStringLiteral("Обновления в этой сборке не настроены."));
const MessageBoxes::Request kStarting = box(QMessageBox::Information, QStringLiteral("Обновление"),
    QStringLiteral("Файл загружен и распакован. Запуск установщика."));
} // namespace

class UpdateFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void automaticCheckWaitsItsDelayAndIsSilentWhenUpToDate();
    void automaticCheckPromptsAndNoStartsNoDownload();
    void manualCheckAnnouncesUpToDate();
    void manualCheckWithinDelayCancelsAutomaticCheck();
    void versionErrorShowsWarning();
    void webPageInsteadOfArchiveShowsWarning();
    void unverifiedArchiveShowsWarningAndStartsNothing_data();
    void unverifiedArchiveShowsWarningAndStartsNothing();
    void buildWithoutUpdatesMakesNoCheck_data();
    void buildWithoutUpdatesMakesNoCheck();
    void unpackFailureIsReported_data();
    void unpackFailureIsReported();
    void installerThatCannotStartKeepsProgramRunning();
    // Runs the application's event loop until the program quits; kept last.
    void acceptedUpdateIsInstalledAndProgramQuits_data();
    void acceptedUpdateIsInstalledAndProgramQuits();

private:
    using AfterBuild = std::function<void(MainWindow &)>;

    [[nodiscard]] bool useSaveFolder(const QString &name);
    UpdateSettings updateSettings(int automaticCheckDelayMs = kNeverMs) const;
    void serveUpdate(const QByteArray &archive);
    [[nodiscard]] bool openWindow(QMessageBox::StandardButton answer, const UpdateSettings &settings,
        const AfterBuild &afterBuild = {});
    [[nodiscard]] bool requestManualCheck();
    [[nodiscard]] bool runManualUpdate(QMessageBox::StandardButton answer);
    QString describeBoxes() const { return describe(fixture.boxes->boxes); }
    QString saveFolderFile(const QString &name) const { return saveFolder + QLatin1Char('/') + name; }
    QStringList privateFolders() const
    {
        return QDir(saveFolder).entryList({ kPrivateFolderPattern }, QDir::Dirs | QDir::Hidden);
    }

    ThrowAwayReleaseKey releaseKey;

    std::unique_ptr<QTemporaryDir> root;
    QString saveFolder;
    std::unique_ptr<LoopbackHttpServer> server;
    PageFixture<MainWindow> fixture;
};

void UpdateFlowTest::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(useSaveFolder(QStringLiteral("temp")));
    server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(server->listen());
}

void UpdateFlowTest::cleanup()
{
    fixture.close();
    // The window applied its theme to the whole application; the next
    // window is built without it, as at program start (and much faster).
    qApp->setStyleSheet(QString());
    server.reset();
    root.reset();
}

bool UpdateFlowTest::useSaveFolder(const QString &name)
{
    saveFolder = root->filePath(name);
    return QDir().mkpath(saveFolder);
}

// The program's own settings pointed at the test's server and folder, with
// short delays; the automatic check waits automaticCheckDelayMs.
UpdateSettings UpdateFlowTest::updateSettings(int automaticCheckDelayMs) const
{
    UpdateSettings settings = UpdateSettings::fromBuild();
    settings.versionUrl = server->url(kVersionPath).toString();
    settings.downloadUrl = server->url(kArchivePath).toString();
    settings.signatureUrl = server->url(kSignaturePath).toString();
    settings.publicKey = releaseKey.publicKey();
    settings.addressesConfigured = true;
    settings.saveFolder = saveFolder;
    settings.automaticCheckDelayMs = automaticCheckDelayMs;
    settings.quitDelayMs = kShortDelayMs;
    return settings;
}

void UpdateFlowTest::serveUpdate(const QByteArray &archive)
{
    server->serve(kVersionPath, 200, newerVersion().toString().toUtf8() + '\n');
    server->serve(kArchivePath, 200, archive);
    server->serve(kSignaturePath, 200, releaseKey.signatureFile(newerVersion(), archive));
}

// Opens the main window with automatic checks switched on and "quit" as the
// close action; every box is answered with answer. afterBuild runs right
// after the constructor, before any event is processed: the automatic
// check's timer has started then, and nothing else has happened.
bool UpdateFlowTest::openWindow(
    QMessageBox::StandardButton answer, const UpdateSettings &settings, const AfterBuild &afterBuild)
{
    return fixture.open([&] {
        SettingsStore::setOnClose(SettingsStore::kQuit);
        SettingsStore::setAutoUpdate(true);
        fixture.boxes->answer = answer;
        auto window = std::make_unique<MainWindow>(settings);
        // Boxes of the pages while they were built are not the update flow's.
        fixture.boxes->boxes.clear();
        if (afterBuild)
            afterBuild(*window);
        return window;
    });
}

bool UpdateFlowTest::requestManualCheck()
{
    auto *settingsPage = fixture.page ? showSettingsPage(*fixture.page) : nullptr;
    if (!settingsPage)
        return false;
    emit settingsPage->requestUpdateCheck();
    return true;
}

bool UpdateFlowTest::runManualUpdate(QMessageBox::StandardButton answer)
{
    return openWindow(answer, updateSettings()) && requestManualCheck();
}

void UpdateFlowTest::automaticCheckWaitsItsDelayAndIsSilentWhenUpToDate()
{
    constexpr int delayMs = 200;
    server->serve(kVersionPath, 200, kAppVersion.toUtf8());
    std::unique_ptr<QSignalSpy> upToDate;
    int requestsBeforeDelay = -1;
    QVERIFY(openWindow(QMessageBox::Ok, updateSettings(delayMs), [&](MainWindow &window) {
        auto *updater = window.findChild<Updater *>();
        if (updater)
            upToDate = std::make_unique<QSignalSpy>(updater, &Updater::noUpdateAvailable);
        // Started after the window's timer and due well before it, so it
        // runs first however late the event loop gets to both.
        QTimer::singleShot(delayMs * 3 / 4, Qt::PreciseTimer, &window,
            [&] { requestsBeforeDelay = server->requestCount(kVersionPath); });
    }));
    QVERIFY(upToDate);

    QTRY_COMPARE_WITH_TIMEOUT(upToDate->size(), 1, kDeadlineMs);
    QTRY_VERIFY(requestsBeforeDelay >= 0);
    QCOMPARE(requestsBeforeDelay, 0);
    QCOMPARE(server->requestCount(kVersionPath), 1);
    // The window's handlers of the answer have run: no box.
    QCOMPARE(describeBoxes(), QString());
}

void UpdateFlowTest::automaticCheckPromptsAndNoStartsNoDownload()
{
    serveUpdate("never fetched");
    QVERIFY(openWindow(QMessageBox::No, updateSettings(kShortDelayMs)));

    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 1, kDeadlineMs);
    QCOMPARE(describeBoxes(), describe({ promptForNewerVersion() }));
    // The prompt's handler has returned: a download would have shown its
    // progress dialog there.
    QVERIFY(!visibleProgressDialog());
    QCOMPARE(server->requestCount(kArchivePath), 0);
}

void UpdateFlowTest::manualCheckAnnouncesUpToDate()
{
    server->serve(kVersionPath, 200, kAppVersion.toUtf8());
    QVERIFY(runManualUpdate(QMessageBox::Ok));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 1, kDeadlineMs);
    QCOMPARE(describeBoxes(), describe({ kUpToDate }));
}

void UpdateFlowTest::manualCheckWithinDelayCancelsAutomaticCheck()
{
    server->serve(kVersionPath, 200, kAppVersion.toUtf8());
    QPointer<Updater> automatic;
    bool requested = false;
    QVERIFY(openWindow(QMessageBox::Ok, updateSettings(kShortDelayMs), [&](MainWindow &window) {
        automatic = window.findChild<Updater *>();
        auto *settingsPage = showSettingsPage(window);
        if (!settingsPage)
            return;
        emit settingsPage->requestUpdateCheck();
        requested = true;
        // The replaced updater is deleted as soon as the event loop runs,
        // long before the program's 2 s; here it must not wait for the
        // loop, whose first turn may come after the short delay.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }));
    QVERIFY(requested);
    QVERIFY(automatic.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 1, kDeadlineMs);

    // Once the automatic start was due, a second manual check: a surviving
    // automatic start would have asked before it, and been answered by now.
    bool dueTimePassed = false;
    QTimer::singleShot(kShortDelayMs * 2, Qt::PreciseTimer, this, [&] { dueTimePassed = true; });
    QTRY_VERIFY(dueTimePassed);
    QVERIFY(requestManualCheck());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 2, kDeadlineMs);

    QCOMPARE(server->requestCount(kVersionPath), 2);
    QCOMPARE(describeBoxes(), describe({ kUpToDate, kUpToDate }));
    QCOMPARE(fixture.page->findChildren<Updater *>().size(), 1);
}

void UpdateFlowTest::versionErrorShowsWarning()
{
    server->serve(kVersionPath, 404, "gone");
    QVERIFY(runManualUpdate(QMessageBox::Ok));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 1, kDeadlineMs);
    const MessageBoxes::Request shown = fixture.boxes->boxes.first();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Ошибка обновления"));
    QVERIFY2(shown.text.startsWith(QStringLiteral("Ошибка загрузки версии: ")), qUtf8Printable(shown.text));
}

void UpdateFlowTest::webPageInsteadOfArchiveShowsWarning()
{
    serveUpdate("<!DOCTYPE html><html><body>Confirm download</body></html>");
    QVERIFY(runManualUpdate(QMessageBox::Yes));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 2, kDeadlineMs);
    QCOMPARE(describeBoxes(),
        describe({ promptForNewerVersion(),
            box(QMessageBox::Warning, QStringLiteral("Ошибка обновления"),
                QStringLiteral("❌ Получен HTML вместо .exe — возможно, ссылка с Google Drive требует "
                               "подтверждения.")) }));
    QTRY_COMPARE(privateFolders(), QStringList());
}

void UpdateFlowTest::unverifiedArchiveShowsWarningAndStartsNothing_data()
{
    QTest::addColumn<QByteArray>("signatureFile");
    QTest::addColumn<int>("status");
    const QByteArray archive = makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, true } });
    const ThrowAwayReleaseKey otherKey;
    QTest::newRow("signed with another key") << otherKey.signatureFile(newerVersion(), archive) << 200;
    QTest::newRow("signed for the program's own version")
        << releaseKey.signatureFile(QVersionNumber::fromString(kAppVersion), archive) << 200;
    QTest::newRow("no signature file") << QByteArray() << 404;
}

void UpdateFlowTest::unverifiedArchiveShowsWarningAndStartsNothing()
{
    QFETCH(QByteArray, signatureFile);
    QFETCH(int, status);
    serveUpdate(makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, true } }));
    server->serve(kSignaturePath, status, signatureFile);

    QVERIFY(runManualUpdate(QMessageBox::Yes));

    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 2, kDeadlineMs);
    const MessageBoxes::Request shown = fixture.boxes->boxes.last();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QStringLiteral("Ошибка обновления"));
    QVERIFY2(shown.text.startsWith(QStringLiteral("❌ Не удалось проверить подлинность обновления")),
        qUtf8Printable(shown.text));
    // A quit scheduled by the handler would be due by now.
    QCOMPARE(runEventLoopFor(kShortDelayMs), kStillRunning);
    QVERIFY(fixture.page->isVisible());
    QCOMPARE(privateFolders(), QStringList());
    QVERIFY(!QFile::exists(saveFolderFile(kMarkerName)));
}

void UpdateFlowTest::buildWithoutUpdatesMakesNoCheck_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("addressesConfigured");
    QTest::newRow("no public key") << false << true;
    QTest::newRow("placeholder addresses") << true << false;
}

void UpdateFlowTest::buildWithoutUpdatesMakesNoCheck()
{
    QFETCH(bool, withKey);
    QFETCH(bool, addressesConfigured);
    server->serve(kVersionPath, 200, newerVersion().toString().toUtf8());
    UpdateSettings settings = updateSettings(kShortDelayMs);
    if (!withKey)
        settings.publicKey.clear();
    settings.addressesConfigured = addressesConfigured;
    bool automaticCheckPending = true;
    QVERIFY(openWindow(QMessageBox::Ok, settings,
        [&](MainWindow &window) { automaticCheckPending = window.findChild<Updater *>() != nullptr; }));
    QVERIFY(!automaticCheckPending);

    // The settings page's button says why nothing happens.
    QVERIFY(requestManualCheck());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 1, kDeadlineMs);
    QCOMPARE(describeBoxes(), describe({ kUpdatesOff }));
    QCOMPARE(fixture.page->findChildren<Updater *>().size(), 0);
    QCOMPARE(server->requestCount(kVersionPath), 0);
}

void UpdateFlowTest::unpackFailureIsReported_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("maxUnpackedBytes");
    QTest::addColumn<QString>("text");
    const qint64 programLimit = UpdateSettings::kDefaultMaxUnpackedBytes;
    const QString unpackFailed = QStringLiteral("Не удалось распаковать Setup.zip (PowerShell)");
    QTest::newRow("archive without Setup.exe")
        << makeZip({ { QStringLiteral("readme.txt"), "no installer here" } }) << programLimit
        << QStringLiteral("Файл Setup.exe не найден после распаковки.");
    QTest::newRow("corrupt archive") << QByteArray("PK\x03\x04 this is not really a zip archive")
                                     << programLimit << unpackFailed;
    // A few kilobytes of archive that would unpack to 4 MiB, over a 1 MiB
    // limit: refused before anything is written.
    QTest::newRow("unpacks past the limit")
        << makeZip({ { QStringLiteral("Setup.exe"), QByteArray(4 * 1024 * 1024, '\0'), true } })
        << qint64(1024 * 1024) << unpackFailed;
}

void UpdateFlowTest::unpackFailureIsReported()
{
#ifdef Q_OS_WIN
    QSKIP(kUnpackNeedsLinux);
#endif
    QFETCH(QByteArray, archive);
    QFETCH(qint64, maxUnpackedBytes);
    QFETCH(QString, text);
    QVERIFY(!archive.isEmpty());
    // A Setup.exe left from an earlier update must not pass for this one.
    QVERIFY(QDir().mkpath(saveFolderFile(QStringLiteral("ksv_setup"))));
    QFile stale(saveFolderFile(QStringLiteral("ksv_setup/Setup.exe")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(kInstallerScript);
    stale.close();
    stale.setPermissions(stale.permissions() | QFileDevice::ExeOwner);
    serveUpdate(archive);

    UpdateSettings settings = updateSettings();
    settings.maxUnpackedBytes = maxUnpackedBytes;
    QVERIFY(openWindow(QMessageBox::Yes, settings));
    QVERIFY(requestManualCheck());

    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 2, kDeadlineMs);
    // The handler has returned; a quit it had scheduled would be due no
    // later than this loop's timer, and would close the window.
    QCOMPARE(runEventLoopFor(kShortDelayMs), kStillRunning);
    QVERIFY(fixture.page->isVisible());
    QCOMPARE(describeBoxes(),
        describe({ promptForNewerVersion(), box(QMessageBox::Critical, QStringLiteral("Ошибка"), text) }));
    // The failed download's folder is gone; what was planted at the old
    // fixed names is left as it was.
    QCOMPARE(privateFolders(), QStringList());
    QCOMPARE(readFile(saveFolderFile(QStringLiteral("ksv_setup/Setup.exe"))), kInstallerScript);
    QVERIFY(!QFile::exists(saveFolderFile(kMarkerName)));
}

void UpdateFlowTest::installerThatCannotStartKeepsProgramRunning()
{
#ifdef Q_OS_WIN
    QSKIP(kUnpackNeedsLinux);
#endif
    serveUpdate(makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, false } }));
    QVERIFY(runManualUpdate(QMessageBox::Yes));

    QTRY_COMPARE_WITH_TIMEOUT(fixture.boxes->boxes.size(), 3, kDeadlineMs);
    // As above: a quit scheduled by the handler would be due by now.
    QCOMPARE(runEventLoopFor(kShortDelayMs), kStillRunning);
    QVERIFY(fixture.page->isVisible());
    QCOMPARE(describeBoxes(),
        describe({ promptForNewerVersion(), kStarting,
            box(QMessageBox::Critical, QStringLiteral("Ошибка"),
                QStringLiteral("Не удалось запустить установщик Setup.exe.")) }));
}

void UpdateFlowTest::acceptedUpdateIsInstalledAndProgramQuits_data()
{
    QTest::addColumn<QString>("saveFolderName");
    QTest::newRow("plain temp folder") << QStringLiteral("temp");
    QTest::newRow("temp folder with a quote and spaces") << QStringLiteral("it's a temp folder");
}

void UpdateFlowTest::acceptedUpdateIsInstalledAndProgramQuits()
{
#ifdef Q_OS_WIN
    QSKIP(kUnpackNeedsLinux);
#endif
    QFETCH(QString, saveFolderName);
    QVERIFY(useSaveFolder(saveFolderName));
    const QByteArray archive = makeZip({ { QStringLiteral("Setup.exe"), kInstallerScript, true } });
    QVERIFY(!archive.isEmpty());
    serveUpdate(archive);

    QVERIFY(runManualUpdate(QMessageBox::Yes));
    QCOMPARE(runEventLoopFor(kDeadlineMs), 0);
    QCOMPARE(describeBoxes(), describe({ promptForNewerVersion(), kStarting }));
    // The installer ran from the download's private folder, which is kept
    // for it.
    QCOMPARE(privateFolders().size(), 1);
    const QString privateFolder = saveFolderFile(privateFolders().first());
    QCOMPARE(readFile(privateFolder + QStringLiteral("/Setup.zip")), archive);
    QVERIFY(QFileInfo(privateFolder + QStringLiteral("/ksv_setup/Setup.exe")).isFile());
    QTRY_COMPARE_WITH_TIMEOUT(
        readFile(saveFolderFile(kMarkerName)), QByteArray("installer ran\n"), kDeadlineMs);
}

QTEST_MAIN(UpdateFlowTest)
#include "tst_updateflow.moc"
