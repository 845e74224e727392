#pragma once

#include <QList>
#include <QString>

// A colour theme: the caption the settings page shows and the name of its
// sheet ":/styles/<name>.qss", which is also the value stored under "theme".
struct Theme
{
    QString caption;
    QString name;
};

// The themes on offer, in the order the settings page lists them.
const QList<Theme> &availableThemes();

// Loads ":/styles/<name>.qss" and sets it as the application style sheet.
// Returns false, changing nothing, when the sheet does not exist or does not
// open.
bool loadThemeSheet(const QString &name);

// The sheets name "Segoe UI", the Windows interface font. Where it is
// missing, text in it is drawn in the system's own interface font, found at
// once instead of by a fallback search at every font lookup.
void substituteMissingThemeFont();
