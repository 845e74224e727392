/*
 * Checks what the main window does on close, minimize and tray-icon requests under each stored
 * preference, and which theme sheet it applies at start. Each test plants preferences in the raw
 * settings store through openWindow's callback, then drives the window or emits the tray icon's
 * activated signal directly. Where neither a tray nor a hotkey can bring a hidden window back, a
 * "hide" preference is accepted as a window that is minimized and still shown, as
 * hiddenOrMinimized decides; the window's warning is declared as expected beforehand. cleanup
 * closes the fixture and clears the application sheet between tests.
 */
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "app/Themes.h"
#include "common/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include <functional>

// The tray icon, what closing and minimizing do for each preference, and the
// theme applied at start.
class TestWindowBehaviour : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void trayIconHasIconTipAndMenu();
    void closeFollowsPreference_data();
    void closeFollowsPreference();
    void closeIsReadAtEveryRequest();
    void minimizeFollowsPreference_data();
    void minimizeFollowsPreference();
    void trayClickTogglesWindow();
    void trayClickHidesMinimizedWindow();
    void otherActivationsDoNothing();
    void showEntryBringsWindowBack();
    void startThemeFollowsStore_data();
    void startThemeFollowsStore();
    void missingHotkeySupportIsShownOnSettingsPage();

private:
    // Builds the window on a store without the automatic update check that
    // plant() fills further.
    [[nodiscard]] bool openWindow(const std::function<void()> &plant = {});
    // Finds the tray icon among the window's children, and gives null if the window made none.
    QSystemTrayIcon *tray() const { return window->findChild<QSystemTrayIcon *>(); }
    // Whether a hidden window could come back: a tray or a registered global
    // hotkey (the settings page says nothing about a registered key). The
    // offscreen platform has neither, so there "hide" minimizes instead.
    bool hiddenWindowCanComeBack() const;
    // Whether the window left the screen the way "hide" asks: hidden where
    // it can come back, else minimized and still on the taskbar.
    [[nodiscard]] bool hiddenOrMinimized() const;

    PageFixture<MainWindow> fixture;
    // Points into fixture.page once openWindow has run, and cleanup resets it so that no test
    // reaches a closed window.
    MainWindow *window = nullptr;
};

using StoreFixture::rawStore;

namespace {

// Runs the event loop until everything posted so far was delivered, so work
// the window deferred to the next pass (a hide after a minimize) is done.
bool eventLoopPassed()
{
    // A zero timer fires only after the events already queued have been handled, so the flag
    // turning true marks one full pass; qWaitFor returns false if its default timeout runs out
    // first.
    bool passed = false;
    QTimer::singleShot(0, qApp, [&passed] { passed = true; });
    return QTest::qWaitFor([&passed] { return passed; });
}

} // namespace

void TestWindowBehaviour::init() { qApp->setStyleSheet(QString()); }

void TestWindowBehaviour::cleanup()
{
    fixture.close();
    window = nullptr;
    qApp->setStyleSheet(QString());
}

bool TestWindowBehaviour::openWindow(const std::function<void()> &plant)
{
    // window is assigned from whatever the fixture holds, even when opening failed.
    const bool opened = openMainWindow(fixture, plant);
    window = fixture.page.get();
    return opened;
}

bool TestWindowBehaviour::hiddenWindowCanComeBack() const
{
    // An empty hotkey status label is taken to mean a registered hotkey, which assumes that the
    // settings page and its hotkeyStatus label exist.
    auto *status = showSettingsPage(*window)->findChild<QLabel *>(QStringLiteral("hotkeyStatus"));
    return QSystemTrayIcon::isSystemTrayAvailable() || status->text().isEmpty();
}

bool TestWindowBehaviour::hiddenOrMinimized() const
{
    if (hiddenWindowCanComeBack()) {
        // qWaitFor keeps processing events until the window is hidden or the timeout passes,
        // because the hide may be deferred.
        if (QTest::qWaitFor([this] { return !window->isVisible(); }))
            return true;
        qWarning("the window was not hidden");
        return false;
    }
    // Never out of the user's reach: minimized, and still on the taskbar
    // once the event loop has run whatever the window deferred.
    if (!QTest::qWaitFor([this] { return window->isMinimized(); })) {
        qWarning("the window was not minimized");
        return false;
    }
    // Both conditions must hold, the deferred work has run and the window is still visible,
    // because a window that is also hidden would be out of reach without a tray or a hotkey.
    if (!eventLoopPassed() || !window->isVisible()) {
        qWarning("the minimized window left the taskbar");
        return false;
    }
    return true;
}

void TestWindowBehaviour::trayIconHasIconTipAndMenu()
{
    QVERIFY(openWindow());
    QVERIFY(tray());
    QCOMPARE(tray()->toolTip(), QStringLiteral("KESTRIVA"));
    QVERIFY(!tray()->icon().isNull());
    // The first available size must be 32x32, and value(0) gives an invalid QSize when the icon
    // has no sizes, which fails the comparison.
    QCOMPARE(tray()->icon().availableSizes().value(0), QSize(32, 32));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(tray()->contextMenu());
    QStringList entries;
    for (QAction *action : tray()->contextMenu()->actions())
        entries << action->text();
    // There must be exactly two entries in this order, and showEntryBringsWindowBack relies on the
    // first one.
    QCOMPARE(entries, (QStringList { QStringLiteral("Развернуть"), QStringLiteral("Выход") }));

    // The resource image itself must also be 32x32 and carry transparency.
    QImage image(QStringLiteral(":/icons/tray_icon.png"));
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
}

void TestWindowBehaviour::closeFollowsPreference_data()
{
    QTest::addColumn<QString>("onClose");
    QTest::addColumn<QString>("outcome");
    // A null QString marks a row where no on_close value is written, so the window's default
    // applies.
    QTest::newRow("absent hides") << QString() << "hidden";
    QTest::newRow("hide hides") << QStringLiteral("hide") << "hidden";
    QTest::newRow("quit closes") << QStringLiteral("quit") << "closed";
    // An unknown value must refuse the close and leave the window as it was, neither hidden nor
    // minimized.
    QTest::newRow("unknown refuses and stays") << QStringLiteral("later") << "unchanged";
}

void TestWindowBehaviour::closeFollowsPreference()
{
    QFETCH(QString, onClose);
    QFETCH(QString, outcome);
    QVERIFY(openWindow([onClose] {
        if (!onClose.isNull())
            rawStore()->setValue(QStringLiteral("on_close"), onClose);
    }));
    // Without a tray or a hotkey the window is expected to warn about the minimize that replaces
    // the hide, and declaring the message keeps it from failing the test.
    if (outcome == QLatin1String("hidden") && !hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    // close() must return true only for the quitting row, so both the hiding and refusing rows
    // expect false.
    QCOMPARE(window->close(), outcome == QLatin1String("closed"));
    if (outcome == QLatin1String("hidden")) {
        QVERIFY(hiddenOrMinimized());
    } else if (outcome == QLatin1String("closed")) {
        QVERIFY(!window->isVisible());
    } else {
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
    }
}

void TestWindowBehaviour::closeIsReadAtEveryRequest()
{
    QVERIFY(openWindow());
    if (!hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    // With no on_close value stored, closing hides the window and reports false.
    QVERIFY(!window->close());
    QVERIFY(hiddenOrMinimized());
    window->showNormal();
    // The new value takes effect on the next close without reopening the window, which shows that
    // the preference is read at each request.
    rawStore()->setValue(QStringLiteral("on_close"), QStringLiteral("quit"));
    QVERIFY(window->close());
}

void TestWindowBehaviour::minimizeFollowsPreference_data()
{
    QTest::addColumn<QString>("onMinimize");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("absent hides") << QString() << true;
    QTest::newRow("hide hides") << QStringLiteral("hide") << true;
    // Both "minimize" and an unknown value must leave the window minimized and still visible.
    QTest::newRow("minimize stays") << QStringLiteral("minimize") << false;
    QTest::newRow("unknown stays") << QStringLiteral("shrink") << false;
}

void TestWindowBehaviour::minimizeFollowsPreference()
{
    QFETCH(QString, onMinimize);
    QFETCH(bool, hidden);
    QVERIFY(openWindow([onMinimize] {
        if (!onMinimize.isNull())
            rawStore()->setValue(QStringLiteral("on_minimize"), onMinimize);
    }));
    if (hidden && !hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    if (hidden) {
        // The hide is deferred to the next pass of the event loop.
        QVERIFY(hiddenOrMinimized());
    } else {
        // One pass of the event loop gives any deferred hide the chance to run, so a window that
        // is still visible afterwards proves that none was scheduled.
        QVERIFY(eventLoopPassed());
        QVERIFY(window->isVisible());
        QVERIFY(window->isMinimized());
    }
}

void TestWindowBehaviour::trayClickTogglesWindow()
{
    QVERIFY(openWindow());
    // The signal is emitted as a click would deliver it: the first Trigger hides the shown window,
    // and the second shows it again, not minimized.
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!window->isVisible());
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestWindowBehaviour::trayClickHidesMinimizedWindow()
{
    QVERIFY(
        openWindow([] { rawStore()->setValue(QStringLiteral("on_minimize"), QStringLiteral("minimize")); }));
    // Setting on_minimize to "minimize" stops the minimize itself from hiding the window, so the
    // first Trigger must hide the minimized window rather than restore it.
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!window->isVisible());
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestWindowBehaviour::otherActivationsDoNothing()
{
    QVERIFY(openWindow());
    // Only Trigger toggles the window, so double, middle and context clicks must leave it shown.
    for (auto reason :
        { QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context })
        emit tray()->activated(reason);
    QVERIFY(window->isVisible());
}

void TestWindowBehaviour::showEntryBringsWindowBack()
{
    QVERIFY(openWindow());
    window->hide();
    // The first menu action is the show entry, in the order that trayIconHasIconTipAndMenu checks.
    tray()->contextMenu()->actions().at(0)->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestWindowBehaviour::startThemeFollowsStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("applied");
    QTest::newRow("absent is dark") << QString() << QStringLiteral("dark");
    QTest::newRow("light") << QStringLiteral("light") << QStringLiteral("light");
    QTest::newRow("KSV") << QStringLiteral("KSV") << QStringLiteral("KSV");
    // An unknown name must apply no sheet at all, which is compared as an empty string, while an
    // absent one gives the dark sheet.
    QTest::newRow("unknown applies none") << QStringLiteral("neon") << QString();
}

void TestWindowBehaviour::startThemeFollowsStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);
    QVERIFY(openWindow([stored] {
        if (!stored.isNull())
            rawStore()->setValue(QStringLiteral("theme"), stored);
    }));
    QCOMPARE(qApp->styleSheet(), applied.isNull() ? QString() : themeSheetText(applied));
}

void TestWindowBehaviour::missingHotkeySupportIsShownOnSettingsPage()
{
    // The offscreen platform has no global hotkeys.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs a platform without global hotkeys");
    // The window's warning about the offscreen platform is declared before the window opens,
    // because that warning comes during opening.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*offscreen")));
    QVERIFY(openWindow());
    auto *status = showSettingsPage(*window)->findChild<QLabel *>(QStringLiteral("hotkeyStatus"));
    QVERIFY(status);
    QVERIFY(status->text().contains(QStringLiteral("недоступна")));
}

QTEST_MAIN(TestWindowBehaviour)
#include "tst_windowbehaviour.moc"
