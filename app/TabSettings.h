#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabSettings : public QWidget
{
    Q_OBJECT

public:
    explicit TabSettings(QWidget *parent = nullptr);

signals:
    void requestUpdateCheck();
    void tabVisibilityChanged();
    void hotkeyChanged();
};
