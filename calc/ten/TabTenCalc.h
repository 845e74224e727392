#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabTenCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabTenCalc(QWidget *parent = nullptr);
};
