#pragma once

#include <QString>

// Loads ":/styles/<name>.qss" and sets it as the application style sheet.
// Returns false, changing nothing, when the sheet does not exist or does not
// open.
bool loadThemeSheet(const QString &name);
