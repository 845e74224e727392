/*
 * Maps a few virtual-key codes to short labels with a fixed switch.
 */
#include "app/KeyName.h"

QString keyName(int virtualKey)
{
    switch (virtualKey) {
    case 19:
        return QStringLiteral("Pause");
    case 33:
        return QStringLiteral("PgUp");
    case 35:
        return QStringLiteral("End");
    case 36:
        return QStringLiteral("Home");
    case 45:
        return QStringLiteral("Insert");
    case 122:
        return QStringLiteral("F11");
    case 123:
        return QStringLiteral("F12");
    default:
        // Any other code, for example 34, gives "VK_34".
        return QStringLiteral("VK_%1").arg(virtualKey);
    }
}
