#include "calc/electrical/TabElectricalCalc.h"

TabElectricalCalc::TabElectricalCalc(QWidget *parent)
    : QWidget(parent)
{
}

