#pragma once

#include <QtGlobal>

#include <cstdint>

// The global hotkey is stored as a Windows virtual-key code on every
// platform (33 = Page Up, 119 = F8), so a settings store written on one
// system means the same key on another. On systems without virtual-key codes
// the captured key is translated here into one, and the registered code is
// translated back into an X keysym.

// Virtual-key code of a Qt key (Qt::Key value); keypad tells whether the key
// came from the numeric keypad. 0 when the key has no virtual-key code.
int virtualKeyFromQtKey(int qtKey, bool keypad);

// Virtual-key code of a key press: the one the system handed over
// (nativeVirtualKey, Windows only), or, where it handed over none (0, as in
// a synthesized key event), the one of its Qt key.
int virtualKeyOfPress(quint32 nativeVirtualKey, int qtKey, bool keypad);

// X keysym of a virtual-key code; 0 when the code names no key.
std::uint32_t x11KeysymFromVirtualKey(int virtualKey);
