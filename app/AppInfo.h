#pragma once

#include <QString>

// Identity of the program, set on the application object at start.
inline const QString kAppVersion = QStringLiteral("0.1.7");
inline const QString kAppName = QStringLiteral("KESTRIVA");
inline const QString kOrganizationName = QStringLiteral("KESTRIVA");
