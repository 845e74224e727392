/*
 * Drives a HotkeyCapture button with real mouse clicks and key presses through PageFixture. After
 * each step it checks the button's label, its waiting state, its stored virtual-key code, its
 * signals and the hotkey_code entry in the raw settings store. Each test gets a freshly opened
 * button from init, which cleanup closes again, so button state and store contents do not carry
 * over between tests. A click moves the button from idle to waiting; an accepted key, Escape or
 * loss of focus returns it to idle, while a refused key leaves it waiting. startCaptureFrom seeds
 * a known previous key so the tests can show that refusal and cancellation keep it.
 */
#include "app/HotkeyCapture.h"
#include "common/PageFixture.h"

#include <QSignalSpy>
#include <QtTest>

// The button that records the next key as the global hotkey.
class TestHotkeyCapture : public QObject
{
    Q_OBJECT

private slots:
    // Opens a fresh button at 200 by 40 pixels; a failed QVERIFY in init stops the test before its
    // body runs, so every body starts with a shown button.
    void init() { QVERIFY(fixture.open({}, QSize(200, 40))); }
    // Closing after every test or data row discards the button, so a waiting state or a stored key
    // cannot reach the next one.
    void cleanup() { fixture.close(); }

    void startsIdleWithPrompt();
    void clickStartsWaiting();
    void pressedKeyIsStoredAndAnnounced_data();
    void pressedKeyIsStoredAndAnnounced();
    void keysNeededForTypingAreRefused_data();
    void keysNeededForTypingAreRefused();
    void refusedKeyLeavesButtonWaitingForAnother();
    void escapeCancelsAndKeepsOldKey();
    void leavingTheButtonCancelsTheCapture();
    void keysWhileIdleDoNothing();
    void secondKeyAfterCaptureIsIgnored();

private:
    // Clicks the button showing label for key code; it then waits.
    [[nodiscard]] bool startCaptureFrom(int code, const QString &label);

    // A fresh button on screen for every test, built on an empty store.
    PageFixture<HotkeyCapture> fixture;
};

using StoreFixture::rawStore;

// With nothing stored the button shows its prompt but already holds code 33, the Page Up code, so
// a hotkey exists before any capture; StrongFocus lets it take focus by click as well as by Tab.
void TestHotkeyCapture::startsIdleWithPrompt()
{
    HotkeyCapture &button = *fixture.page;
    QCOMPARE(button.text(), QStringLiteral("Нажмите клавишу..."));
    QCOMPARE(button.virtualKeyCode(), 33);
    QVERIFY(!button.isWaiting());
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
}

// A click alone only arms the capture: the label turns to the waiting text and the button takes
// focus so the next key reaches it, but nothing is written to the store until a key is accepted.
void TestHotkeyCapture::clickStartsWaiting()
{
    HotkeyCapture &button = *fixture.page;
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isWaiting());
    QCOMPARE(button.text(), QStringLiteral("...ожидание..."));
    QVERIFY(button.hasFocus());
    QVERIFY(!rawStore()->contains(QStringLiteral("hotkey_code")));
}

// Each row gives the Qt key and modifiers pressed, then the virtual-key code and label expected;
// the modifier rows show that Shift, Ctrl and Alt are dropped and only the base key is kept, e.g.
// Ctrl+Alt+Home stores 36 and shows Home.
void TestHotkeyCapture::pressedKeyIsStoredAndAnnounced_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << 119 << QStringLiteral("F8");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << 112 << QStringLiteral("F1");
    QTest::newRow("F24") << int(Qt::Key_F24) << int(Qt::NoModifier) << 135 << QStringLiteral("F24");
    QTest::newRow("Shift+F5 gives F5")
        << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 116 << QStringLiteral("F5");
    QTest::newRow("Ctrl+Alt+Home gives Home")
        << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::AltModifier) << 36 << QStringLiteral("Home");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 33 << QStringLiteral("PgUp");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 34
                               << QStringLiteral("PgDown");
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 35 << QStringLiteral("End");
    // The label comes from the toolkit's short key name, Ins, while keyName labels the same code
    // 45 as Insert.
    QTest::newRow("Insert gets the toolkit's name")
        << int(Qt::Key_Insert) << int(Qt::NoModifier) << 45 << QStringLiteral("Ins");
    QTest::newRow("Pause") << int(Qt::Key_Pause) << int(Qt::NoModifier) << 19 << QStringLiteral("Pause");
    QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << int(Qt::NoModifier) << 145
                                 << QStringLiteral("ScrollLock");
    QTest::newRow("Print Screen") << int(Qt::Key_Print) << int(Qt::NoModifier) << 44
                                  << QStringLiteral("Print");
}

// One accepted key must emit hotkeyChanged exactly once, end the wait, and put the same code both
// into the button and under hotkey_code in the store.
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
    QCOMPARE(rawStore()->value(QStringLiteral("hotkey_code")).toInt(), code);
}

// Sets a previous key directly through setVirtualKeyCode and setText instead of capturing it, then
// clicks; callers QVERIFY the result so that no key is pressed unless the click really armed the
// capture.
bool TestHotkeyCapture::startCaptureFrom(int code, const QString &label)
{
    HotkeyCapture &button = *fixture.page;
    button.setVirtualKeyCode(code);
    button.setText(label);
    QTest::mouseClick(&button, Qt::LeftButton);
    return button.isWaiting();
}

// Rows of keys that must be refused; refusedLabel is the name carried by keyRefused, which follows
// Qt's key names, e.g. Return against Enter and Backtab for Shift+Tab.
void TestHotkeyCapture::keysNeededForTypingAreRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("refusedLabel");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << QStringLiteral("A");
    QTest::newRow("Shift+letter") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << QStringLiteral("Q");
    QTest::newRow("digit") << int(Qt::Key_5) << int(Qt::NoModifier) << QStringLiteral("5");
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << QStringLiteral("7");
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << QStringLiteral("+");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringLiteral("Return");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringLiteral("Enter");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << QStringLiteral("Space");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QStringLiteral("Tab");
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("Backtab");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier)
                               << QStringLiteral("Backspace");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << QStringLiteral("Del");
    QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << QStringLiteral("Left");
    QTest::newRow("comma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << QStringLiteral(",");
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << int(Qt::NoModifier) << QStringLiteral("CapsLock");
    // A lone modifier pressed and released with no other key must be refused, not stored as the
    // hotkey.
    QTest::newRow("Shift alone, released")
        << int(Qt::Key_Shift) << int(Qt::NoModifier) << QStringLiteral("Shift");
    QTest::newRow("Ctrl alone, released")
        << int(Qt::Key_Control) << int(Qt::NoModifier) << QStringLiteral("Control");
}

// Starts from F8, code 119, so a refusal can be shown to keep the old key: no hotkeyChanged, one
// keyRefused with the key's label, code still 119 and still nothing stored.
void TestHotkeyCapture::keysNeededForTypingAreRefused()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, refusedLabel);

    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QSignalSpy refused(&button, &HotkeyCapture::keyRefused);
    QVERIFY(startCaptureFrom(119, QStringLiteral("F8")));
    QTest::keyClick(&button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(changed.count(), 0);
    QCOMPARE(refused.count(), 1);
    // The outer first() is the first emission and the inner first() is that emission's first
    // argument, the label of the refused key.
    QCOMPARE(refused.first().first().toString(), refusedLabel);
    QCOMPARE(button.virtualKeyCode(), 119);
    QVERIFY(!rawStore()->contains(QStringLiteral("hotkey_code")));
    // Tab and Shift+Tab are taken as keys, not as a move of the focus.
    QVERIFY(button.hasFocus());
}

// A refused Space keeps the button armed with the waiting text, so the following F9 is still
// captured, as code 120.
void TestHotkeyCapture::refusedKeyLeavesButtonWaitingForAnother()
{
    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QVERIFY(startCaptureFrom(33, QStringLiteral("PgUp")));
    QTest::keyClick(&button, Qt::Key_Space);
    QVERIFY(button.isWaiting());
    QCOMPARE(button.text(), QStringLiteral("...ожидание..."));

    QTest::keyClick(&button, Qt::Key_F9);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.virtualKeyCode(), 120);
    QCOMPARE(button.text(), QStringLiteral("F9"));
}

// Escape cancels rather than being refused: captureCancelled fires once, and both the old code 19
// and its label Pause stay.
void TestHotkeyCapture::escapeCancelsAndKeepsOldKey()
{
    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QSignalSpy cancelled(&button, &HotkeyCapture::captureCancelled);
    QVERIFY(startCaptureFrom(19, QStringLiteral("Pause")));
    QTest::keyClick(&button, Qt::Key_Escape);

    QVERIFY(!button.isWaiting());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.virtualKeyCode(), 19);
    QCOMPARE(button.text(), QStringLiteral("Pause"));
    QVERIFY(!rawStore()->contains(QStringLiteral("hotkey_code")));

    // The cancelled button is idle: the next key is not captured.
    QTest::keyClick(&button, Qt::Key_F8);
    QCOMPARE(changed.count(), 0);
}

// Focus moving to a child button ends the capture. The window is activated first so that setFocus
// moves real focus; QTRY_VERIFY polls because the focus change is delivered through the event
// loop.
void TestHotkeyCapture::leavingTheButtonCancelsTheCapture()
{
    HotkeyCapture &button = *fixture.page;
    auto *other = new QPushButton(&button);
    other->show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    QVERIFY(startCaptureFrom(33, QStringLiteral("PgUp")));
    other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(!button.isWaiting());
    QCOMPARE(button.text(), QStringLiteral("PgUp"));
    QCOMPARE(button.virtualKeyCode(), 33);
}

// Without a click the button stays idle: Space must not set off the push-button click it would
// normally cause, and F8 must not be captured.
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
    QVERIFY(!rawStore()->contains(QStringLiteral("hotkey_code")));
}

// Once F8 is accepted the button is idle again, so F9 changes neither the code 119 nor the stored
// value.
void TestHotkeyCapture::secondKeyAfterCaptureIsIgnored()
{
    HotkeyCapture &button = *fixture.page;
    QSignalSpy changed(&button, &HotkeyCapture::hotkeyChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_F8);
    QTest::keyClick(&button, Qt::Key_F9);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.virtualKeyCode(), 119);
    QCOMPARE(rawStore()->value(QStringLiteral("hotkey_code")).toInt(), 119);
}

QTEST_MAIN(TestHotkeyCapture)
#include "tst_hotkeycapture.moc"
