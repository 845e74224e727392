#include "app/Themes.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {
const QString kThemeFontFamily = QStringLiteral("Segoe UI");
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

bool loadThemeSheet(const QString &name)
{
    QFile sheet(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(sheet.readAll());
    // Replacing one sheet by another re-polishes every widget once for each
    // level of the widget tree above it; taking the old sheet away first
    // and then setting the new one re-polishes each widget twice in all.
    if (!qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(QString());
    qApp->setStyleSheet(text);
    return true;
}

void substituteMissingThemeFont()
{
#ifndef Q_OS_WIN
    // A substitute is looked up only when the family itself is missing.
    QFont::insertSubstitution(
        kThemeFontFamily, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
#endif
}
