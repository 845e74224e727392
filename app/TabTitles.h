#pragma once

#include <QList>
#include <QString>

class QWidget;

// Creates a new, parentless page.
using PageFactory = QWidget *(*)();

// One row of the tab table: the key that names the page in the settings
// store, the caption shown on the tab, the caption fragment by which the
// stored default page is recognised, and the factory of the page. The
// settings page has no factory: it is created once and never re-created.
struct TabTitle
{
    QString key;
    QString caption;
    QString fragment;
    PageFactory createPage;
};

// Every page in its fixed order; the last row is the settings page. Adding a
// page is one row here: the main window, the digit keys, the settings page's
// visibility boxes and the store's defaults all follow this table.
extern const QList<TabTitle> TAB_TITLES;

// The rows of the pages that can be hidden and are re-created at every
// rebuild of the tabs: every row but the settings page, in table order.
QList<TabTitle> optionalPages();

// The row of the settings page.
const TabTitle &settingsPageTitle();
