#pragma once

// The Windows calls behind the global hotkey, kept free of Qt and of
// <windows.h> in their signatures. The hotkey has identifier 1 and no owner
// window, so its WM_HOTKEY message goes to the GUI thread's queue; it is
// registered with MOD_NOREPEAT only, so holding the key sends one message.
namespace WindowsHotkeyApi {

// True when the system accepted the key.
bool registerHotkey(int virtualKey);
void unregisterHotkey();

// True when message (an MSG) is the WM_HOTKEY of identifier 1.
bool isHotkeyMessage(const void *message);

} // namespace WindowsHotkeyApi
