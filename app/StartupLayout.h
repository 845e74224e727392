#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

// Size of the main window at start: the tab widget's size hint plus room for
// the collapsible sections, but never more than 90 % of the work area.
QSize initialWindowSize(const QSize &tabHint, const QRect &workArea);

// Index of the page to open at start: the first page whose caption contains
// the fragment of the stored tab key. A key that is not one of the six tab
// keys, or whose page is not shown, gives 0.
int defaultPageIndex(const QStringList &pageCaptions, const QString &storedKey);
