#include "calc/ten/TabTenCalc.h"

TabTenCalc::TabTenCalc(QWidget *parent)
    : QWidget(parent)
{
}

