#include "app/GlobalHotkey.h"

#if defined(Q_OS_WIN)
#include "app/GlobalHotkeyWindows.h"
#elif defined(Q_OS_LINUX)
#include "app/GlobalHotkeyX11.h"
#endif

namespace {

// Never registered, and every native event goes back to the toolkit untouched.
class UnsupportedGlobalHotkey : public GlobalHotkey
{
public:
    Registration registerKey(int) override { return Registration::Unsupported; }
    void unregisterKey() override {}
    bool isRegistered() const override { return false; }
    NativeEvent filterNativeEvent(const QByteArray &, void *) override { return NativeEvent::Unrelated; }
};

} // namespace

std::unique_ptr<GlobalHotkey> createGlobalHotkey()
{
#if defined(Q_OS_WIN)
    return std::make_unique<GlobalHotkeyWindows>();
#elif defined(Q_OS_LINUX)
    // `create()` gives null when the program is not on an X server, for example on Wayland.
    if (auto hotkey = GlobalHotkeyX11::create())
        return hotkey;
    return std::make_unique<UnsupportedGlobalHotkey>();
#else
    return std::make_unique<UnsupportedGlobalHotkey>();
#endif
}
