#include "app/Themes.h"

#include <QApplication>
#include <QFile>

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
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
