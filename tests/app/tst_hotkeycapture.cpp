#include "app/HotkeyCapture.h"
#include "common/PageFixture.h"

#include <QSignalSpy>
#include <QtTest>

// The button that records the next key as the global hotkey.
class TestHotkeyCapture : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(fixture.open({}, QSize(200, 40))); }
    void cleanup() { fixture.close(); }

    void startsIdleWithPrompt();
    void clickStartsWaiting();
    void pressedKeyIsStoredAndAnnounced_data();
    void pressedKeyIsStoredAndAnnounced();
    void keysWhileIdleDoNothing();
    void secondKeyAfterCaptureIsIgnored();

private:
    // A fresh button on screen for every test, built on an empty store.
    PageFixture<HotkeyCapture> fixture;
};

using StoreFixture::rawStore;

void TestHotkeyCapture::startsIdleWithPrompt()
{
    HotkeyCapture &button = *fixture.page;
    QCOMPARE(button.text(), QStringLiteral("Нажмите клавишу..."));
    QCOMPARE(button.virtualKeyCode(), 33);
    QVERIFY(!button.isWaiting());
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
}

void TestHotkeyCapture::clickStartsWaiting()
{
    HotkeyCapture &button = *fixture.page;
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isWaiting());
    QCOMPARE(button.text(), QStringLiteral("...ожидание..."));
    QVERIFY(button.hasFocus());
    QVERIFY(!rawStore().contains(QStringLiteral("hotkey_code")));
}

void TestHotkeyCapture::pressedKeyIsStoredAndAnnounced_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << 119 << QStringLiteral("F8");
    QTest::newRow("Shift+F5 gives F5")
        << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 116 << QStringLiteral("F5");
    QTest::newRow("Ctrl+Alt+Home gives Home")
        << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::AltModifier) << 36 << QStringLiteral("Home");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 33 << QStringLiteral("PgUp");
    QTest::newRow("Escape does not cancel")
        << int(Qt::Key_Escape) << int(Qt::NoModifier) << 27 << QStringLiteral("Esc");
    QTest::newRow("Insert gets the toolkit's name")
        << int(Qt::Key_Insert) << int(Qt::NoModifier) << 45 << QStringLiteral("Ins");
    QTest::newRow("Shift alone, released, is captured")
        << int(Qt::Key_Shift) << int(Qt::NoModifier) << 16 << QStringLiteral("Shift");
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 103 << QStringLiteral("7");
}

void TestHotkeyCapture::pressedKeyIsStoredAndAnnounced()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(QString, label);

    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(changed.count(), 1);
    QVERIFY(!button.isWaiting());
    QCOMPARE(button.virtualKeyCode(), code);
    QCOMPARE(button.text(), label);
    QCOMPARE(rawStore().value(QStringLiteral("hotkey_code")).toInt(), code);
}

void TestHotkeyCapture::keysWhileIdleDoNothing()
{
    HotkeyCapture &button = *fixture.page;
    button.setText(QStringLiteral("PgUp"));
    button.setFocus();
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QSignalSpy clicked(&button, &QPushButton::clicked);

    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_F8);

    QCOMPARE(clicked.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.text(), QStringLiteral("PgUp"));
    QCOMPARE(button.virtualKeyCode(), 33);
    QVERIFY(!rawStore().contains(QStringLiteral("hotkey_code")));
}

void TestHotkeyCapture::secondKeyAfterCaptureIsIgnored()
{
    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_F8);
    QTest::keyClick(&button, Qt::Key_F9);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.virtualKeyCode(), 119);
    QCOMPARE(rawStore().value(QStringLiteral("hotkey_code")).toInt(), 119);
}

QTEST_MAIN(TestHotkeyCapture)
#include "tst_hotkeycapture.moc"
