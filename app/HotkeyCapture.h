#pragma once

#include "app/SettingsStore.h"

#include <QPushButton>

// A button that records the next key pressed after a click as the global
// hotkey: it stores the key's virtual-key code in the settings store and
// announces the change. Modifiers held with the key are ignored: a modifier
// pressed first keeps the button waiting, and becomes the hotkey itself only
// when it is released without another key.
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
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void capture(const QKeyEvent *event);

    int keyCode = SettingsStore::kDefaultHotkeyCode;
    bool waiting = false;
    int pendingModifier = 0; // Qt key of a modifier pressed while waiting
};
