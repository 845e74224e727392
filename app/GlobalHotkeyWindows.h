#pragma once

#include "app/GlobalHotkey.h"

// Global hotkey through RegisterHotKey; its WM_HOTKEY message arrives as a
// "windows_generic_MSG" native event.
class GlobalHotkeyWindows : public GlobalHotkey
{
public:
    Registration registerKey(int virtualKey) override;
    void unregisterKey() override;
    bool isRegistered() const override { return registered; }
    NativeEvent filterNativeEvent(const QByteArray &eventType, void *message) override;

private:
    bool registered = false;
};
