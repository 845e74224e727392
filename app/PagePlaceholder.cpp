/*
 * Keeps its own copy of the row the page is built from.
 */
#include "app/PagePlaceholder.h"

PagePlaceholder::PagePlaceholder(const TabTitle &row, QWidget *parent)
    : QWidget(parent)
    , pageRow(row)
{
}
