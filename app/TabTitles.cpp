/*
 * Defines the tab table and its two lookups. Row order gives tab order, and the one row with a
 * null factory marks the settings page.
 */
#include "app/TabTitles.h"

#include "cable/TabCableConfig.h"
#include "calc/electrical/TabElectricalCalc.h"
#include "calc/heater/TabHeaterCalc.h"
#include "calc/ten/TabTenCalc.h"
#include "notes/TabComments.h"

namespace {
// One instantiation per page type gives a plain function pointer that matches PageFactory.
template <typename Page> QWidget *create() { return new Page; }
} // namespace

// Fragments are matched case-sensitively as substrings of captions; for example, "замеч" is found
// inside "Важные замечания".
const QList<TabTitle> TAB_TITLES = {
    { QStringLiteral("tab_electrical"), QStringLiteral("Электрика"), QStringLiteral("Электр"),
        &create<TabElectricalCalc> },
    { QStringLiteral("tab_heater"), QStringLiteral("Нагреватель"), QStringLiteral("Нагрев"),
        &create<TabHeaterCalc> },
    { QStringLiteral("tab_ten"), QStringLiteral("ТЭН"), QStringLiteral("ТЭН"), &create<TabTenCalc> },
    { QStringLiteral("tab_cable"), QStringLiteral("Кабельные ввода"), QStringLiteral("Кабель"),
        &create<TabCableConfig> },
    { QStringLiteral("tab_comments"), QStringLiteral("Важные замечания"), QStringLiteral("замеч"),
        &create<TabComments> },
    { QStringLiteral("tab_settings"), QStringLiteral("Настройки"), QStringLiteral("Настро"), nullptr },
};

// The filter is on a non-null factory; in this table that is every row except the settings row.
QList<TabTitle> optionalPages()
{
    QList<TabTitle> rows;
    for (const TabTitle &row : TAB_TITLES) {
        if (row.createPage)
            rows.append(row);
    }
    return rows;
}

// This depends on the settings row staying last in the table.
const TabTitle &settingsPageTitle() { return TAB_TITLES.last(); }
