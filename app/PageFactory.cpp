/*
 * Maps a tab key to a new parentless page by exact string comparison, one key per page class; the
 * caller takes ownership.
 */
#include "app/PageFactory.h"

#include "cable/TabCableConfig.h"
#include "calc/electrical/TabElectricalCalc.h"
#include "calc/heater/TabHeaterCalc.h"
#include "calc/ten/TabTenCalc.h"
#include "notes/TabComments.h"

QWidget *createPage(const QString &tabKey)
{
    if (tabKey == QLatin1String("tab_electrical"))
        return new TabElectricalCalc;
    if (tabKey == QLatin1String("tab_heater"))
        return new TabHeaterCalc;
    if (tabKey == QLatin1String("tab_ten"))
        return new TabTenCalc;
    if (tabKey == QLatin1String("tab_cable"))
        return new TabCableConfig;
    if (tabKey == QLatin1String("tab_comments"))
        return new TabComments;
    // Every other key, including an empty one, falls through to nullptr.
    return nullptr;
}
