#pragma once

#include "core/AppVersion.h"

#include <QString>

// Identity of the program, set on the application object at start. The
// version comes from the project's VERSION (core/AppVersion.h).
inline const QString kAppName = QStringLiteral("KESTRIVA");
inline const QString kOrganizationName = QStringLiteral("KESTRIVA");
// The name of the program's desktop entry and AppStream component, without
// ".desktop"; Wayland compositors match the window to its entry by it. The
// packaging (packaging/CMakeLists.txt, KESTRIVA_APP_ID) installs the entry
// under the same name.
inline const QString kDesktopFileName = QStringLiteral("ru.ksv.kestriva");
