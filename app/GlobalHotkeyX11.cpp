/*
 * Implements the global hotkey on X11 through XCB. `registerKey()` turns the virtual key into a
 * keysym, finds its keycode in the keyboard mapping and grabs that keycode on the root window once
 * per lock-state variant. `filterNativeEvent()` picks out presses and releases of that keycode on
 * the root window and swallows auto-repeat using `keyDown` and the last release time.
 * `unregisterKey()`, also run by the destructor, ungrabs and resets that state. A `grabbedKeycode`
 * of 0 means nothing is grabbed and turns every path into a no-op.
 */
#include "app/GlobalHotkeyX11.h"

#include "app/VirtualKeyCodes.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The grab must match whatever state Caps Lock and Num Lock are in, so it is
// made once for each combination of the two.
constexpr std::uint16_t kNumLockMask = XCB_MOD_MASK_2;
// X matches a grab's modifier state exactly, so without these four entries a press with Caps Lock
// or Num Lock on would not be caught.
constexpr std::uint16_t kLockVariants[] = {
    0,
    XCB_MOD_MASK_LOCK,
    kNumLockMask,
    XCB_MOD_MASK_LOCK | kNumLockMask,
};

constexpr std::uint8_t kEventTypeMask = 0x7f; // strips the "sent by a client" bit

} // namespace

std::unique_ptr<GlobalHotkeyX11> GlobalHotkeyX11::create()
{
    // `qApp` is null before the application object exists, and the native interface is null when
    // the platform is not xcb.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    xcb_connection_t *connection = x11->connection();
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return nullptr;
    // The first screen's root window receives the grab.
    return std::make_unique<GlobalHotkeyX11>(connection, screens.data->root);
}

GlobalHotkeyX11::GlobalHotkeyX11(xcb_connection_t *connection, std::uint32_t rootWindow)
    : connection(connection)
    , rootWindow(rootWindow)
{
}

// Releasing the grabs gives the key back to other programs.
GlobalHotkeyX11::~GlobalHotkeyX11() { unregisterKey(); }

GlobalHotkey::Registration GlobalHotkeyX11::registerKey(int virtualKey)
{
    // Freed before the lookup, so a refusal below leaves no key grabbed.
    unregisterKey();
    const std::uint32_t keysym = x11KeysymFromVirtualKey(virtualKey);
    // A keysym of 0 means the virtual key has no X equivalent; a keycode of 0 means no key on the
    // current keyboard produces it.
    const std::uint8_t keycode = keysym ? keycodeForKeysym(keysym) : 0;
    if (!keycode)
        return Registration::Refused;
    // Set before grabbing because the grab helpers read this member.
    grabbedKeycode = keycode;
    if (!grabAllLockVariants()) {
        // One refused variant undoes the whole registration, including the variants that were
        // granted.
        unregisterKey();
        return Registration::Refused;
    }
    return Registration::Registered;
}

void GlobalHotkeyX11::unregisterKey()
{
    if (!grabbedKeycode)
        return;
    ungrabAllLockVariants();
    grabbedKeycode = 0;
    keyDown = false;
}

GlobalHotkey::NativeEvent GlobalHotkeyX11::filterNativeEvent(const QByteArray &eventType, void *message)
{
    if (!grabbedKeycode || eventType != "xcb_generic_event_t")
        return NativeEvent::Unrelated;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const std::uint8_t type = event->response_type & kEventTypeMask;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return NativeEvent::Unrelated;
    // Both event kinds share one layout.
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // Only the grabbed key reported on the root window is ours; key events for the program's own
    // windows go on to the toolkit.
    if (key->detail != grabbedKeycode || key->event != rootWindow)
        return NativeEvent::Unrelated;

    if (type == XCB_KEY_RELEASE) {
        keyDown = false;
        lastReleaseTime = key->time;
        return NativeEvent::Swallowed;
    }
    // Example of the first kind of repeat: a release at time 1000 followed by a press at time 1000
    // is swallowed. With detectable auto-repeat no release comes, `keyDown` stays true and later
    // presses are swallowed. A fresh press after a release at 1000 carries a later time and is
    // reported. A `lastReleaseTime` of 0 means no release has been seen yet.
    const bool repeat = keyDown || (lastReleaseTime != 0 && key->time == lastReleaseTime);
    keyDown = true;
    return repeat ? NativeEvent::Swallowed : NativeEvent::Pressed;
}

std::uint8_t GlobalHotkeyX11::keycodeForKeysym(std::uint32_t keysym) const
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    // For example, a minimum of 8 and a maximum of 255 give 248 keycodes.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // This is one blocking round trip to the server; a failed request gives a null reply.
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, static_cast<std::uint8_t>(count)), nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKeycode = reply->keysyms_per_keycode;
    std::uint8_t found = 0;
    // The lowest keycode that carries the keysym in any column is chosen.
    for (int i = 0; i < count && !found; ++i) {
        for (int column = 0; column < perKeycode; ++column) {
            if (syms[i * perKeycode + column] == keysym) {
                found = static_cast<std::uint8_t>(first + i);
                break;
            }
        }
    }
    // XCB replies are allocated with malloc and freed by the caller.
    std::free(reply);
    return found;
}

bool GlobalHotkeyX11::grabAllLockVariants()
{
    // Without owner events the presses always come to the root window, also
    // while one of the program's own windows has the focus.
    bool allGranted = true;
    for (std::uint16_t modifiers : kLockVariants) {
        // The checked request plus `xcb_request_check` waits for each answer, so a refusal, such
        // as the key being grabbed by another client, is seen per variant.
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            connection, 0, rootWindow, modifiers, grabbedKeycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // The loop goes on after an error, so all four variants are attempted either way.
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            allGranted = false;
            std::free(error);
        }
    }
    // Sends any requests still buffered to the server now.
    xcb_flush(connection);
    return allGranted;
}

void GlobalHotkeyX11::ungrabAllLockVariants()
{
    // These are unchecked requests: their errors are not awaited.
    for (std::uint16_t modifiers : kLockVariants)
        xcb_ungrab_key(connection, grabbedKeycode, rootWindow, modifiers);
    xcb_flush(connection);
}
