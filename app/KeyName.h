#pragma once

#include <QString>

// Label of the hotkey button for a stored virtual-key code: a short name for
// the usual hotkeys, "VK_<code>" for any other.
QString keyName(int virtualKey);
