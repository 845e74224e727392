#include "app/TabTitles.h"

const QList<TabTitle> TAB_TITLES = {
    {QStringLiteral("tab_electrical"), QStringLiteral("Электрика"), QStringLiteral("Электр")},
    {QStringLiteral("tab_heater"), QStringLiteral("Нагреватель"), QStringLiteral("Нагрев")},
    {QStringLiteral("tab_ten"), QStringLiteral("ТЭН"), QStringLiteral("ТЭН")},
    {QStringLiteral("tab_cable"), QStringLiteral("Кабельные ввода"), QStringLiteral("Кабель")},
    {QStringLiteral("tab_comments"), QStringLiteral("Важные замечания"), QStringLiteral("замеч")},
    {QStringLiteral("tab_settings"), QStringLiteral("Настройки"), QStringLiteral("Настро")},
};

QString tabCaption(const QString &key)
{
    for (const TabTitle &row : TAB_TITLES) {
        if (row.key == key)
            return row.caption;
    }
    return QString();
}
