#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabHeaterCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabHeaterCalc(QWidget *parent = nullptr);
};
