#pragma once

#include <QList>
#include <QString>

// One row of the tab table: the key that names the page in the settings
// store, the caption shown on the tab and the caption fragment by which the
// stored default page is recognised.
struct TabTitle
{
    QString key;
    QString caption;
    QString fragment;
};

// The six pages in their fixed order; the last row is the settings page.
extern const QList<TabTitle> TAB_TITLES;

// Caption for a tab key; empty for an unknown key.
QString tabCaption(const QString &key);
