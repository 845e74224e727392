/*
 * Translates keys between Qt key values, Windows virtual-key codes and X keysyms. A table covers
 * keys whose codes follow no pattern. Digits, letters and F1–F24 are computed from contiguous
 * ranges. Lookups from Qt keys try the table before the ranges; lookups from virtual-key codes try
 * the table first too.
 */
#include "app/VirtualKeyCodes.h"

#include <Qt>

namespace {

// The keypad flag keeps apart rows that share a Qt key. For example, Qt::Key_Minus maps to 0x6D
// with keypad true and to 0xBD with keypad false.
struct KeyRow
{
    int virtualKey;
    int qtKey;
    bool keypad;
    std::uint32_t keysym;
};

// Keys whose codes are not a plain range. Where two Qt keys share a
// virtual-key code the first row gives the keysym used for registration.
constexpr KeyRow kKeyRows[] = {
    { 0x08, Qt::Key_Backspace, false, 0xFF08 },
    { 0x09, Qt::Key_Tab, false, 0xFF09 },
    { 0x09, Qt::Key_Backtab, false, 0xFF09 },
    { 0x0C, Qt::Key_Clear, false, 0xFF0B },
    { 0x0D, Qt::Key_Return, false, 0xFF0D },
    { 0x0D, Qt::Key_Enter, false, 0xFF0D },
    { 0x10, Qt::Key_Shift, false, 0xFFE1 },
    { 0x11, Qt::Key_Control, false, 0xFFE3 },
    { 0x12, Qt::Key_Alt, false, 0xFFE9 },
    { 0x13, Qt::Key_Pause, false, 0xFF13 },
    { 0x14, Qt::Key_CapsLock, false, 0xFFE5 },
    { 0x1B, Qt::Key_Escape, false, 0xFF1B },
    { 0x20, Qt::Key_Space, false, 0x0020 },
    { 0x21, Qt::Key_PageUp, false, 0xFF55 },
    { 0x22, Qt::Key_PageDown, false, 0xFF56 },
    { 0x23, Qt::Key_End, false, 0xFF57 },
    { 0x24, Qt::Key_Home, false, 0xFF50 },
    { 0x25, Qt::Key_Left, false, 0xFF51 },
    { 0x26, Qt::Key_Up, false, 0xFF52 },
    { 0x27, Qt::Key_Right, false, 0xFF53 },
    { 0x28, Qt::Key_Down, false, 0xFF54 },
    { 0x2C, Qt::Key_Print, false, 0xFF61 },
    { 0x2C, Qt::Key_SysReq, false, 0xFF61 },
    { 0x2D, Qt::Key_Insert, false, 0xFF63 },
    { 0x2E, Qt::Key_Delete, false, 0xFFFF },
    { 0x5B, Qt::Key_Meta, false, 0xFFEB },
    { 0x5B, Qt::Key_Super_L, false, 0xFFEB },
    { 0x5C, Qt::Key_Super_R, false, 0xFFEC },
    { 0x5D, Qt::Key_Menu, false, 0xFF67 },
    { 0x60, Qt::Key_0, true, 0xFFB0 },
    { 0x61, Qt::Key_1, true, 0xFFB1 },
    { 0x62, Qt::Key_2, true, 0xFFB2 },
    { 0x63, Qt::Key_3, true, 0xFFB3 },
    { 0x64, Qt::Key_4, true, 0xFFB4 },
    { 0x65, Qt::Key_5, true, 0xFFB5 },
    { 0x66, Qt::Key_6, true, 0xFFB6 },
    { 0x67, Qt::Key_7, true, 0xFFB7 },
    { 0x68, Qt::Key_8, true, 0xFFB8 },
    { 0x69, Qt::Key_9, true, 0xFFB9 },
    { 0x6A, Qt::Key_Asterisk, true, 0xFFAA },
    { 0x6B, Qt::Key_Plus, true, 0xFFAB },
    { 0x6D, Qt::Key_Minus, true, 0xFFAD },
    { 0x6E, Qt::Key_Period, true, 0xFFAE },
    { 0x6E, Qt::Key_Comma, true, 0xFFAE },
    { 0x6F, Qt::Key_Slash, true, 0xFFAF },
    { 0x90, Qt::Key_NumLock, false, 0xFF7F },
    { 0x91, Qt::Key_ScrollLock, false, 0xFF14 },
    { 0xBA, Qt::Key_Semicolon, false, 0x003B },
    { 0xBB, Qt::Key_Equal, false, 0x003D },
    { 0xBC, Qt::Key_Comma, false, 0x002C },
    { 0xBD, Qt::Key_Minus, false, 0x002D },
    { 0xBE, Qt::Key_Period, false, 0x002E },
    { 0xBF, Qt::Key_Slash, false, 0x002F },
    { 0xC0, Qt::Key_QuoteLeft, false, 0x0060 },
    { 0xDB, Qt::Key_BracketLeft, false, 0x005B },
    { 0xDC, Qt::Key_Backslash, false, 0x005C },
    { 0xDD, Qt::Key_BracketRight, false, 0x005D },
    { 0xDE, Qt::Key_Apostrophe, false, 0x0027 },
};

constexpr int kVirtualKeyF1 = 0x70;
// The range checks use this as an exclusive upper bound, so F1 through F24 qualify and F25 does
// not.
constexpr int kFunctionKeyCount = 24; // F1 to F24
constexpr std::uint32_t kKeysymF1 = 0xFFBE;
constexpr std::uint32_t kKeysymLowercaseA = 0x61;

// The first row matching both the Qt key and the keypad flag wins; 0 means no row matched.
int virtualKeyFromRows(int qtKey, bool keypad)
{
    for (const KeyRow &row : kKeyRows) {
        if (row.qtKey == qtKey && row.keypad == keypad)
            return row.virtualKey;
    }
    return 0;
}

} // namespace

int virtualKeyOfPress(quint32 nativeVirtualKey, int qtKey, bool keypad)
{
    // A non-zero native code is trusted as-is, and the Qt key is then ignored.
    if (nativeVirtualKey != 0)
        return static_cast<int>(nativeVirtualKey);
    return virtualKeyFromQtKey(qtKey, keypad);
}

int virtualKeyFromQtKey(int qtKey, bool keypad)
{
    // Keypad digits are found in the table first, so keypad Key_5 gives 0x65 and never reaches the
    // digit range below.
    if (int code = virtualKeyFromRows(qtKey, keypad))
        return code;
    // Keypad keys without a keypad code of their own (Enter, or the
    // navigation keys with Num Lock off) share the main keyboard's code.
    if (keypad) {
        if (int code = virtualKeyFromRows(qtKey, false))
            return code;
    }
    // For example, main-keyboard Qt::Key_5 gives 0x30 + 5 = 0x35.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 0x30 + (qtKey - Qt::Key_0);
    // For example, Qt::Key_C gives 0x41 + 2 = 0x43.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 0x41 + (qtKey - Qt::Key_A);
    // For example, Qt::Key_F8 gives 0x70 + 7 = 0x77, which is 119, the F8 of the stored hotkey.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeyCount)
        return kVirtualKeyF1 + (qtKey - Qt::Key_F1);
    // Any other key yields 0, the "no virtual-key code" value that callers test for.
    return 0;
}

std::uint32_t x11KeysymFromVirtualKey(int virtualKey)
{
    // For a virtual-key code shared by several rows, the first row's keysym is returned.
    for (const KeyRow &row : kKeyRows) {
        if (row.virtualKey == virtualKey)
            return row.keysym;
    }
    // Digit codes are returned unchanged as their keysyms.
    if (virtualKey >= 0x30 && virtualKey <= 0x39)
        return static_cast<std::uint32_t>(virtualKey);
    // Letters map to the lowercase range; for example, 0x43 gives 0x61 + 2 = 0x63.
    if (virtualKey >= 0x41 && virtualKey <= 0x5A)
        return kKeysymLowercaseA + static_cast<std::uint32_t>(virtualKey - 0x41);
    // For example, 0x77 (F8) gives kKeysymF1 + 7.
    if (virtualKey >= kVirtualKeyF1 && virtualKey < kVirtualKeyF1 + kFunctionKeyCount)
        return kKeysymF1 + static_cast<std::uint32_t>(virtualKey - kVirtualKeyF1);
    // Unknown codes, including 0, give 0.
    return 0;
}
