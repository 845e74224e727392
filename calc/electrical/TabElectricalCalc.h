#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabElectricalCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabElectricalCalc(QWidget *parent = nullptr);
};
