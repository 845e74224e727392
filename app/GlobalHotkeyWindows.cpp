/*
 * Wraps WindowsHotkeyApi and records whether the last registration succeeded, which
 * `isRegistered()` reports.
 */
#include "app/GlobalHotkeyWindows.h"

#include "app/WindowsHotkeyApi.h"

GlobalHotkey::Registration GlobalHotkeyWindows::registerKey(int virtualKey)
{
    // The earlier key is freed first, so at most one hotkey is held.
    WindowsHotkeyApi::unregisterHotkey();
    registered = WindowsHotkeyApi::registerHotkey(virtualKey);
    return registered ? Registration::Registered : Registration::Refused;
}

void GlobalHotkeyWindows::unregisterKey()
{
    WindowsHotkeyApi::unregisterHotkey();
    registered = false;
}

GlobalHotkey::NativeEvent GlobalHotkeyWindows::filterNativeEvent(const QByteArray &eventType, void *message)
{
    if (eventType != "windows_generic_MSG" || !WindowsHotkeyApi::isHotkeyMessage(message))
        return NativeEvent::Unrelated;
    // Every matching hotkey message is reported as a press; no repeat tracking happens in this
    // class.
    return NativeEvent::Pressed;
}
