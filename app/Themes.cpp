#include "app/Themes.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace {
// How the sheets name their font: the Windows interface font, with the
// generic family behind it (the KESTRIVA sheet quotes it singly).
const QStringList kSheetFontFamilies = {
    QStringLiteral("\"Segoe UI\", sans-serif"),
    QStringLiteral("'Segoe UI', sans-serif"),
};
} // namespace

const QList<Theme> &availableThemes()
{
    static const QList<Theme> themes = {
        { QStringLiteral("Тёмная"), QStringLiteral("dark") },
        { QStringLiteral("Светлая"), QStringLiteral("light") },
        { QStringLiteral("КЕСТРИВА"), QStringLiteral("KSV") },
    };
    return themes;
}

QString themeSheetText(const QString &name)
{
    QFile sheet(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString text = QString::fromUtf8(sheet.readAll());
#ifndef Q_OS_WIN
    // Where "Segoe UI" is missing, every font the sheet sets would start a
    // fallback search through the system's fonts (a fifth of the start-up
    // work); the sheet names the system's own interface family instead.
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const QString &spelling : kSheetFontFamilies)
        text.replace(spelling, QLatin1Char('"') + family + QLatin1Char('"'));
#endif
    return text;
}

bool loadThemeSheet(const QString &name)
{
    const QString text = themeSheetText(name);
    if (text.isEmpty())
        return false;
    // Replacing one sheet by another re-polishes every widget once for each
    // level of the widget tree above it; taking the old sheet away first
    // and then setting the new one re-polishes each widget twice in all.
    if (!qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(QString());
    qApp->setStyleSheet(text);
    return true;
}
