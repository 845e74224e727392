#include "app/TabSettings.h"

TabSettings::TabSettings(QWidget *parent)
    : QWidget(parent)
{
}

