#pragma once

#include <QByteArray>

#include <memory>

// One key, without modifiers, registered with the desktop so that it reaches
// the program from any application. The key is a Windows virtual-key code on
// every platform. Holding the key down does not repeat it: only the first
// press of each hold is reported.
//
// The platform's native events arrive through the application's native
// event filter, which hands them to filterNativeEvent().
class GlobalHotkey
{
public:
    enum class Registration {
        Registered, // the key now reaches the program from anywhere
        Refused, // the system refused the key (taken elsewhere, or no such key)
        Unsupported // this desktop offers no global hotkeys
    };

    enum class NativeEvent {
        Unrelated, // not about the hotkey; let the toolkit handle it
        Swallowed, // about the hotkey (a release or a repeat); nothing to do
        Pressed // a fresh press of the hotkey
    };

    virtual ~GlobalHotkey() = default;

    // Replaces any earlier registration by virtualKey.
    virtual Registration registerKey(int virtualKey) = 0;
    virtual void unregisterKey() = 0;
    // True while a key is registered and reaches the program.
    virtual bool isRegistered() const = 0;
    virtual NativeEvent filterNativeEvent(const QByteArray &eventType, void *message) = 0;
};

// The implementation for the platform the application runs on; on a desktop
// without global hotkeys (Wayland, offscreen) every registration answers
// Unsupported.
std::unique_ptr<GlobalHotkey> createGlobalHotkey();
