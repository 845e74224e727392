#include "app/HotkeyRule.h"

namespace {

constexpr int kVirtualKeyF1 = 0x70;
constexpr int kVirtualKeyF24 = 0x87;

// Single keys outside the function-key range that no program needs for
// typing.
constexpr int kAllowedSingleKeys[] = {
    0x13, // Pause
    0x91, // Scroll Lock
    0x2C, // Print Screen
    0x2D, // Insert
    0x24, // Home
    0x23, // End
    0x21, // Page Up
    0x22, // Page Down
};

} // namespace

bool isAllowedHotkey(int virtualKey)
{
    if (virtualKey >= kVirtualKeyF1 && virtualKey <= kVirtualKeyF24)
        return true;
    for (int allowed : kAllowedSingleKeys) {
        if (virtualKey == allowed)
            return true;
    }
    return false;
}
