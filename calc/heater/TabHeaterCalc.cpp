#include "calc/heater/TabHeaterCalc.h"

TabHeaterCalc::TabHeaterCalc(QWidget *parent)
    : QWidget(parent)
{
}

