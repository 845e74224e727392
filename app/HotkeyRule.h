#pragma once

// Which keys may become the global hotkey. The hotkey is taken from every
// other program while KESTRIVA runs, so only keys that no program needs for
// typing are allowed: the function keys F1 to F24, Pause, Scroll Lock,
// Print Screen, Insert, Home, End, Page Up and Page Down. Letters, digits
// (keypad included), punctuation, Space, Enter, Tab, Backspace, Delete, the
// arrows, Escape, the lock keys that change typing, the media keys and the
// modifiers alone are refused.

// True when the key with this Windows virtual-key code may be the hotkey.
bool isAllowedHotkey(int virtualKey);
