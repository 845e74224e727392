#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabCableConfig : public QWidget
{
    Q_OBJECT

public:
    explicit TabCableConfig(QWidget *parent = nullptr);
};
