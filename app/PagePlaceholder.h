#pragma once

#include "app/TabTitles.h"

#include <QWidget>

// Holds a page's place in the tab widget until the page is first shown: the
// main window builds a page only when its tab first becomes current and
// then puts the page in the placeholder's place. An empty widget costs next
// to nothing to create, polish and release.
class PagePlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit PagePlaceholder(const TabTitle &row, QWidget *parent = nullptr);

    // The table row the page is built from.
    const TabTitle &row() const { return pageRow; }

private:
    const TabTitle pageRow;
};
