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

// The text of ":/styles/<name>.qss" as this platform applies it: outside
// Windows the sheet's "Segoe UI", sans-serif is replaced by the system's own
// interface font family. Empty when the sheet does not exist or does not open.
QString themeSheetText(const QString &name);

// Sets themeSheetText(name) as the application style sheet. Returns false,
// changing nothing, when the sheet does not exist or does not open.
bool loadThemeSheet(const QString &name);
