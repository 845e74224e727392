#pragma once

#include <QPushButton>

// A button that records the next key pressed after a click as the global
// hotkey: it stores the key's virtual-key code in the settings store and
// announces the change. Modifiers held with the key are ignored.
class HotkeyCapture : public QPushButton
{
    Q_OBJECT

public:
    explicit HotkeyCapture(QWidget *parent = nullptr);

    int virtualKeyCode() const { return keyCode; }
    void setVirtualKeyCode(int code) { keyCode = code; }
    bool isWaiting() const { return waiting; }

signals:
    void hotkeyChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int keyCode = 33; // Page Up
    bool waiting = false;
};
