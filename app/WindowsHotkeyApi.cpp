/*
 * Wraps registering, unregistering and recognising the application's single Windows global hotkey.
 */
#include "app/WindowsHotkeyApi.h"

#include <windows.h>

namespace {
constexpr int kHotkeyId = 1;
} // namespace

namespace WindowsHotkeyApi {

bool registerHotkey(int virtualKey)
{
    // RegisterHotKey returns non-zero on success.
    return RegisterHotKey(nullptr, kHotkeyId, MOD_NOREPEAT, static_cast<UINT>(virtualKey)) != 0;
}

void unregisterHotkey() { UnregisterHotKey(nullptr, kHotkeyId); }

bool isHotkeyMessage(const void *message)
{
    const auto *msg = static_cast<const MSG *>(message);
    // Both the message type and the identifier must match.
    return msg->message == WM_HOTKEY && msg->wParam == static_cast<WPARAM>(kHotkeyId);
}

} // namespace WindowsHotkeyApi
