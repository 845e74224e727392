#pragma once

#include "core/AppVersion.h"

#include <QString>

// Identity of the program, set on the application object at start. The
// version comes from the project's VERSION (core/AppVersion.h).
inline const QString kAppName = QStringLiteral("KESTRIVA");
inline const QString kOrganizationName = QStringLiteral("KESTRIVA");
