#include "app/MainWindow.h"
#include "app/TabSettings.h"
#include "common/MessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QtTest>

#include <memory>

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
    static QSettings rawStore() { return QSettings(QStringLiteral("KSV"), QStringLiteral("KESTRIVA")); }
    static QString sheet(const QString &name);
    void makeWindow();
    QSystemTrayIcon *tray() const { return window->findChild<QSystemTrayIcon *>(); }
    // Whether a hidden window could come back: a tray or a registered global
    // hotkey (the settings page says nothing about a registered key). The
    // offscreen platform has neither, so there "hide" minimizes instead.
    bool hiddenWindowCanComeBack() const;
    void verifyHiddenOrMinimized() const;

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<MainWindow> window;
};

QString TestWindowBehaviour::sheet(const QString &name)
{
    QFile file(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestWindowBehaviour::init()
{
    rawStore().clear();
    rawStore().setValue(QStringLiteral("autoUpdate"), false);
    qApp->setStyleSheet(QString());
    boxes = std::make_unique<MessageBoxRecorder>();
}

void TestWindowBehaviour::cleanup()
{
    window.reset();
    boxes.reset();
    qApp->setStyleSheet(QString());
}

bool TestWindowBehaviour::hiddenWindowCanComeBack() const
{
    auto *status = window->findChild<TabSettings *>()->findChild<QLabel *>(QStringLiteral("hotkeyStatus"));
    return QSystemTrayIcon::isSystemTrayAvailable() || status->text().isEmpty();
}

void TestWindowBehaviour::verifyHiddenOrMinimized() const
{
    if (hiddenWindowCanComeBack()) {
        QTRY_VERIFY(!window->isVisible());
    } else {
        // Never out of the user's reach: minimized, still on the taskbar.
        QTRY_VERIFY(window->isMinimized());
        QTest::qWait(50);
        QVERIFY(window->isVisible());
    }
}

void TestWindowBehaviour::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowBehaviour::trayIconHasIconTipAndMenu()
{
    makeWindow();
    QVERIFY(tray());
    QCOMPARE(tray()->toolTip(), QStringLiteral("KESTRIVA"));
    QVERIFY(!tray()->icon().isNull());
    QCOMPARE(tray()->icon().availableSizes().value(0), QSize(32, 32));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(tray()->contextMenu());
    QStringList entries;
    for (QAction *action : tray()->contextMenu()->actions())
        entries << action->text();
    QCOMPARE(entries, (QStringList { QStringLiteral("Развернуть"), QStringLiteral("Выход") }));

    QImage image(QStringLiteral(":/icons/tray_icon.png"));
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(image.hasAlphaChannel());
}

void TestWindowBehaviour::closeFollowsPreference_data()
{
    QTest::addColumn<QString>("onClose");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("absent hides") << QString() << "hidden";
    QTest::newRow("hide hides") << QStringLiteral("hide") << "hidden";
    QTest::newRow("quit closes") << QStringLiteral("quit") << "closed";
    QTest::newRow("unknown refuses and stays") << QStringLiteral("later") << "unchanged";
}

void TestWindowBehaviour::closeFollowsPreference()
{
    QFETCH(QString, onClose);
    QFETCH(QString, outcome);
    if (!onClose.isNull())
        rawStore().setValue(QStringLiteral("on_close"), onClose);
    makeWindow();
    if (outcome == QLatin1String("hidden") && !hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    QCOMPARE(window->close(), outcome == QLatin1String("closed"));
    if (outcome == QLatin1String("hidden")) {
        verifyHiddenOrMinimized();
    } else if (outcome == QLatin1String("closed")) {
        QVERIFY(!window->isVisible());
    } else {
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
    }
}

void TestWindowBehaviour::closeIsReadAtEveryRequest()
{
    makeWindow();
    if (!hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    QVERIFY(!window->close());
    verifyHiddenOrMinimized();
    window->showNormal();
    rawStore().setValue(QStringLiteral("on_close"), QStringLiteral("quit"));
    QVERIFY(window->close());
}

void TestWindowBehaviour::minimizeFollowsPreference_data()
{
    QTest::addColumn<QString>("onMinimize");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("absent hides") << QString() << true;
    QTest::newRow("hide hides") << QStringLiteral("hide") << true;
    QTest::newRow("minimize stays") << QStringLiteral("minimize") << false;
    QTest::newRow("unknown stays") << QStringLiteral("shrink") << false;
}

void TestWindowBehaviour::minimizeFollowsPreference()
{
    QFETCH(QString, onMinimize);
    QFETCH(bool, hidden);
    if (!onMinimize.isNull())
        rawStore().setValue(QStringLiteral("on_minimize"), onMinimize);
    makeWindow();
    if (hidden && !hiddenWindowCanComeBack())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*свёрнуто")));
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    if (hidden) {
        // The hide is deferred to the next pass of the event loop.
        verifyHiddenOrMinimized();
    } else {
        QTest::qWait(50);
        QVERIFY(window->isVisible());
        QVERIFY(window->isMinimized());
    }
}

void TestWindowBehaviour::trayClickTogglesWindow()
{
    makeWindow();
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!window->isVisible());
    emit tray()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestWindowBehaviour::trayClickHidesMinimizedWindow()
{
    rawStore().setValue(QStringLiteral("on_minimize"), QStringLiteral("minimize"));
    makeWindow();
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
    makeWindow();
    for (auto reason :
        { QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context })
        emit tray()->activated(reason);
    QVERIFY(window->isVisible());
}

void TestWindowBehaviour::showEntryBringsWindowBack()
{
    makeWindow();
    window->hide();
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
    QTest::newRow("unknown applies none") << QStringLiteral("neon") << QString();
}

void TestWindowBehaviour::startThemeFollowsStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);
    if (!stored.isNull())
        rawStore().setValue(QStringLiteral("theme"), stored);
    makeWindow();
    QCOMPARE(qApp->styleSheet(), applied.isNull() ? QString() : sheet(applied));
}

void TestWindowBehaviour::missingHotkeySupportIsShownOnSettingsPage()
{
    // The offscreen platform has no global hotkeys.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs a platform without global hotkeys");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*offscreen")));
    makeWindow();
    auto *status = window->findChild<TabSettings *>()->findChild<QLabel *>(QStringLiteral("hotkeyStatus"));
    QVERIFY(status);
    QVERIFY(status->text().contains(QStringLiteral("недоступна")));
}

QTEST_MAIN(TestWindowBehaviour)
#include "tst_windowbehaviour.moc"
