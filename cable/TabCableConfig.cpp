#include "cable/TabCableConfig.h"

TabCableConfig::TabCableConfig(QWidget *parent)
    : QWidget(parent)
{
}

