/*
 * Tests the free functions that translate keys for the global hotkey. keyName gives the button
 * label for a stored code, and virtualKeyFromQtKey and virtualKeyOfPress turn a pressed key into a
 * virtual-key code. x11KeysymFromVirtualKey turns a code into the keysym that is grabbed, and
 * isAllowedHotkey decides which codes may be the hotkey. Every test is GUI-less and table driven
 * except two loop tests, which tie the steps together: each code a press can produce, and each
 * allowed code, must map to a non-zero keysym.
 */
#include "app/HotkeyRule.h"
#include "app/KeyName.h"
#include "app/VirtualKeyCodes.h"

#include <QtTest>

// The stored hotkey is a Windows virtual-key code everywhere: its button
// label, the translation of a pressed Qt key into a code and of a code into
// the X keysym that is grabbed.
class TestHotkeyKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyNameLabelsStoredCodes_data();
    void keyNameLabelsStoredCodes();
    void qtKeyTranslatesToVirtualKey_data();
    void qtKeyTranslatesToVirtualKey();
    void pressTakesSystemCodeOrQtKey_data();
    void pressTakesSystemCodeOrQtKey();
    void virtualKeyTranslatesToKeysym_data();
    void virtualKeyTranslatesToKeysym();
    void everyTranslatedKeyCanBeGrabbed();
    void onlyKeysNotUsedForTypingMayBeTheHotkey_data();
    void onlyKeysNotUsedForTypingMayBeTheHotkey();
    void everyAllowedKeyCanBeGrabbed();
};

// keyName has a short name only for some codes; any other code, F8 and Page Down included, falls
// back to VK_ followed by the plain decimal number, e.g. 255 gives VK_255 and 0 gives VK_0.
void TestHotkeyKeys::keyNameLabelsStoredCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("Pause") << 19 << QStringLiteral("Pause");
    QTest::newRow("Page Up") << 33 << QStringLiteral("PgUp");
    QTest::newRow("End") << 35 << QStringLiteral("End");
    QTest::newRow("Home") << 36 << QStringLiteral("Home");
    QTest::newRow("Insert") << 45 << QStringLiteral("Insert");
    QTest::newRow("F11") << 122 << QStringLiteral("F11");
    QTest::newRow("F12") << 123 << QStringLiteral("F12");
    QTest::newRow("letter A has no short name") << 65 << QStringLiteral("VK_65");
    QTest::newRow("F8 after a restart") << 119 << QStringLiteral("VK_119");
    QTest::newRow("Page Down is not Page Up") << 34 << QStringLiteral("VK_34");
    QTest::newRow("code 0 from a broken store") << 0 << QStringLiteral("VK_0");
    QTest::newRow("three digits not padded") << 255 << QStringLiteral("VK_255");
}

void TestHotkeyKeys::keyNameLabelsStoredCodes()
{
    QFETCH(int, code);
    QFETCH(QString, label);
    QCOMPARE(keyName(code), label);
}

// native is the system's code for the press. A non-zero native value is used as it is, even when
// it disagrees with the Qt key (119 wins over Page Up); only zero falls back to translating the Qt
// key, and when both are unknown the result is 0.
void TestHotkeyKeys::pressTakesSystemCodeOrQtKey_data()
{
    QTest::addColumn<uint>("native");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("the system's code wins") << 119u << int(Qt::Key_PageUp) << 119;
    QTest::newRow("no system code: Page Up from the Qt key") << 0u << int(Qt::Key_PageUp) << 33;
    QTest::newRow("no system code: F8 from the Qt key") << 0u << int(Qt::Key_F8) << 119;
    QTest::newRow("neither names a key") << 0u << int(Qt::Key_unknown) << 0;
}

void TestHotkeyKeys::pressTakesSystemCodeOrQtKey()
{
    QFETCH(uint, native);
    QFETCH(int, qtKey);
    QFETCH(int, virtualKey);
    // The third argument is the keypad flag, false in every row.
    QCOMPARE(virtualKeyOfPress(native, qtKey, false), virtualKey);
}

// The keypad flag matters only for keys whose keypad and main forms differ: keypad 0 to 9 give 96
// to 105, and keypad minus gives 109 against 189. Home and Enter give one code either way, and
// keys with no code, such as a Cyrillic letter, F25 or Key_unknown, give 0.
void TestHotkeyKeys::qtKeyTranslatesToVirtualKey_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 33;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 34;
    QTest::newRow("End") << int(Qt::Key_End) << false << 35;
    QTest::newRow("Home") << int(Qt::Key_Home) << false << 36;
    QTest::newRow("Home on keypad shares the code") << int(Qt::Key_Home) << true << 36;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << false << 19;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 27;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 32;
    QTest::newRow("Return") << int(Qt::Key_Return) << false << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
    QTest::newRow("F8") << int(Qt::Key_F8) << false << 119;
    QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
    QTest::newRow("F24") << int(Qt::Key_F24) << false << 135;
    QTest::newRow("digit 0") << int(Qt::Key_0) << false << 48;
    QTest::newRow("digit 9") << int(Qt::Key_9) << false << 57;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 105;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 107;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("main minus") << int(Qt::Key_Minus) << false << 189;
    QTest::newRow("letter A") << int(Qt::Key_A) << false << 65;
    QTest::newRow("letter Z") << int(Qt::Key_Z) << false << 90;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false << 16;
    QTest::newRow("Control alone") << int(Qt::Key_Control) << false << 17;
    QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << false << 145;
    QTest::newRow("Cyrillic letter has no code") << 0x0410 << false << 0;
    QTest::newRow("F25 has no code") << int(Qt::Key_F25) << false << 0;
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << false << 0;
}

void TestHotkeyKeys::qtKeyTranslatesToVirtualKey()
{
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, virtualKey);
    QCOMPARE(virtualKeyFromQtKey(qtKey, keypad), virtualKey);
}

// Expected keysyms are X11 values: special keys lie in the 0xFF00 range and letters map to their
// lowercase character, so 65 gives 0x61. Zero, negative and unassigned codes all give 0, meaning
// no key.
void TestHotkeyKeys::virtualKeyTranslatesToKeysym_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<uint>("keysym");
    QTest::newRow("Page Up is Prior") << 33 << 0xFF55u;
    QTest::newRow("Page Down is Next") << 34 << 0xFF56u;
    QTest::newRow("End") << 35 << 0xFF57u;
    QTest::newRow("Home") << 36 << 0xFF50u;
    QTest::newRow("Insert") << 45 << 0xFF63u;
    QTest::newRow("Pause") << 19 << 0xFF13u;
    QTest::newRow("F1") << 112 << 0xFFBEu;
    QTest::newRow("F8") << 119 << 0xFFC5u;
    QTest::newRow("F11") << 122 << 0xFFC8u;
    QTest::newRow("F12") << 123 << 0xFFC9u;
    QTest::newRow("letter A is lowercase a") << 65 << 0x61u;
    QTest::newRow("digit 5") << 53 << 0x35u;
    QTest::newRow("keypad 5") << 101 << 0xFFB5u;
    QTest::newRow("Return") << 13 << 0xFF0Du;
    QTest::newRow("code 0 names no key") << 0 << 0u;
    QTest::newRow("negative code names no key") << -5 << 0u;
    QTest::newRow("unassigned code") << 0xE8 << 0u;
}

void TestHotkeyKeys::virtualKeyTranslatesToKeysym()
{
    QFETCH(int, virtualKey);
    QFETCH(uint, keysym);
    QCOMPARE(x11KeysymFromVirtualKey(virtualKey), keysym);
}

// Walks every Qt special key from Escape to F35 in both keypad states; each non-zero code must
// give a non-zero keysym, and a failure message names the Qt key in hex.
void TestHotkeyKeys::everyTranslatedKeyCanBeGrabbed()
{
    // Any key the capture button can store must name a key again when it is
    // registered, or the chosen hotkey would silently never work.
    for (int qtKey = Qt::Key_Escape; qtKey <= Qt::Key_F35; ++qtKey) {
        for (bool keypad : { false, true }) {
            const int code = virtualKeyFromQtKey(qtKey, keypad);
            if (code)
                QVERIFY2(x11KeysymFromVirtualKey(code) != 0, qUtf8Printable(QString::number(qtKey, 16)));
        }
    }
    // Printable keys from Space to tilde are tried only without the keypad flag.
    for (int qtKey = Qt::Key_Space; qtKey <= Qt::Key_AsciiTilde; ++qtKey) {
        const int code = virtualKeyFromQtKey(qtKey, false);
        if (code)
            QVERIFY2(x11KeysymFromVirtualKey(code) != 0, qUtf8Printable(QString::number(qtKey, 16)));
    }
}

// The rows allow F1 to F24 and the navigation and system keys, and refuse letters, digits, keypad
// keys, typing and editing keys, arrows, lone modifiers, Caps Lock and Num Lock, menu, media and
// code 0; 0x88, just past F24 at 0x87, checks the upper bound of the function-key range.
void TestHotkeyKeys::onlyKeysNotUsedForTypingMayBeTheHotkey_data()
{
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("F1 is allowed") << 0x70 << true;
    QTest::newRow("F8 is allowed") << 0x77 << true;
    QTest::newRow("F12 is allowed") << 0x7B << true;
    QTest::newRow("F24 is allowed") << 0x87 << true;
    QTest::newRow("Pause is allowed") << 0x13 << true;
    QTest::newRow("Scroll Lock is allowed") << 0x91 << true;
    QTest::newRow("Print Screen is allowed") << 0x2C << true;
    QTest::newRow("Insert is allowed") << 0x2D << true;
    QTest::newRow("Home is allowed") << 0x24 << true;
    QTest::newRow("End is allowed") << 0x23 << true;
    QTest::newRow("Page Up is allowed") << 0x21 << true;
    QTest::newRow("Page Down is allowed") << 0x22 << true;
    QTest::newRow("letter A is refused") << 0x41 << false;
    QTest::newRow("letter Z is refused") << 0x5A << false;
    QTest::newRow("digit 0 is refused") << 0x30 << false;
    QTest::newRow("keypad 5 is refused") << 0x65 << false;
    QTest::newRow("keypad plus is refused") << 0x6B << false;
    QTest::newRow("Enter is refused") << 0x0D << false;
    QTest::newRow("Space is refused") << 0x20 << false;
    QTest::newRow("Tab is refused") << 0x09 << false;
    QTest::newRow("Backspace is refused") << 0x08 << false;
    QTest::newRow("Escape is refused") << 0x1B << false;
    QTest::newRow("Delete is refused") << 0x2E << false;
    QTest::newRow("arrow left is refused") << 0x25 << false;
    QTest::newRow("arrow down is refused") << 0x28 << false;
    QTest::newRow("comma is refused") << 0xBC << false;
    QTest::newRow("apostrophe is refused") << 0xDE << false;
    QTest::newRow("Shift alone is refused") << 0x10 << false;
    QTest::newRow("Ctrl alone is refused") << 0x11 << false;
    QTest::newRow("Alt alone is refused") << 0x12 << false;
    QTest::newRow("Windows key alone is refused") << 0x5B << false;
    QTest::newRow("Caps Lock is refused") << 0x14 << false;
    QTest::newRow("Num Lock is refused") << 0x90 << false;
    QTest::newRow("menu key is refused") << 0x5D << false;
    QTest::newRow("volume up is refused") << 0xAF << false;
    QTest::newRow("code 0 of an unknown key is refused") << 0 << false;
    QTest::newRow("code after F24 is refused") << 0x88 << false;
}

void TestHotkeyKeys::onlyKeysNotUsedForTypingMayBeTheHotkey()
{
    QFETCH(int, virtualKey);
    QFETCH(bool, allowed);
    QCOMPARE(isAllowedHotkey(virtualKey), allowed);
}

// Scans every code from 0 to 255, so each code isAllowedHotkey accepts must also give a grabbable
// keysym; a failure message names the code in hex.
void TestHotkeyKeys::everyAllowedKeyCanBeGrabbed()
{
    for (int code = 0; code <= 0xFF; ++code) {
        if (isAllowedHotkey(code))
            QVERIFY2(x11KeysymFromVirtualKey(code) != 0, qUtf8Printable(QString::number(code, 16)));
    }
}

QTEST_GUILESS_MAIN(TestHotkeyKeys)
#include "tst_hotkeykeys.moc"
