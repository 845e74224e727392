#pragma once

#include "app/GlobalHotkey.h"

#include <cstdint>
#include <memory>

struct xcb_connection_t;

// Global hotkey on an X11 desktop: a passive grab of the key on the root
// window, so its presses reach the program whichever window has the focus.
// The key presses arrive as "xcb_generic_event_t" native events.
//
// X repeats a held key either as press/release pairs sharing one time stamp
// or, with detectable auto-repeat, as presses without releases; both kinds
// of repeat are swallowed so that a held key toggles the window once.
class GlobalHotkeyX11 : public GlobalHotkey
{
public:
    // The X11 hotkey when the application runs on an X server, else none.
    static std::unique_ptr<GlobalHotkeyX11> create();

    GlobalHotkeyX11(xcb_connection_t *connection, std::uint32_t rootWindow);
    ~GlobalHotkeyX11() override;

    Registration registerKey(int virtualKey) override;
    void unregisterKey() override;
    bool isRegistered() const override { return grabbedKeycode != 0; }
    NativeEvent filterNativeEvent(const QByteArray &eventType, void *message) override;

private:
    std::uint8_t keycodeForKeysym(std::uint32_t keysym) const;
    bool grabAllLockVariants();
    void ungrabAllLockVariants();

    xcb_connection_t *connection;
    std::uint32_t rootWindow;
    std::uint8_t grabbedKeycode = 0; // 0: nothing grabbed
    bool keyDown = false;
    std::uint32_t lastReleaseTime = 0;
};
