#include "app/Themes.h"

#include <QApplication>
#include <QFile>

bool loadThemeSheet(const QString &name)
{
    QFile sheet(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
