#include "notes/TabComments.h"

TabComments::TabComments(QWidget *parent)
    : QWidget(parent)
{
}

void TabComments::fetchNotes()
{
}
