#include "app/GlobalHotkeyWindows.h"

#include "app/WindowsHotkeyApi.h"

GlobalHotkey::Registration GlobalHotkeyWindows::registerKey(int virtualKey)
{
    WindowsHotkeyApi::unregisterHotkey();
    return WindowsHotkeyApi::registerHotkey(virtualKey) ? Registration::Registered : Registration::Refused;
}

void GlobalHotkeyWindows::unregisterKey()
{
    WindowsHotkeyApi::unregisterHotkey();
}

GlobalHotkey::NativeEvent GlobalHotkeyWindows::filterNativeEvent(const QByteArray &eventType, void *message)
{
    if (eventType != "windows_generic_MSG" || !WindowsHotkeyApi::isHotkeyMessage(message))
        return NativeEvent::Unrelated;
    return NativeEvent::Pressed;
}
