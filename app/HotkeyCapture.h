#pragma once

#include "app/SettingsStore.h"

#include <QPushButton>

// A button that records the next key pressed after a click as the global
// hotkey: it stores the key's virtual-key code in the settings store and
// announces the change. Modifiers held with the key are ignored (Shift+F5
// gives F5). Escape, or the focus leaving the button, cancels the capture
// and keeps the old key and label. A key that other programs need for typing
// (see isAllowedHotkey) is refused: the old key stays, keyRefused() tells the
// owner, and the button keeps waiting for another key.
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
    // A key was pressed that may not be the hotkey; label is its name.
    void keyRefused(const QString &label);
    // The capture ended without a new key (Escape or the focus left).
    void captureCancelled();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    void capture(const QKeyEvent *event);
    void cancel();

    int keyCode = SettingsStore::kDefaultHotkeyCode;
    bool waiting = false;
    int pendingModifier = 0; // Qt key of a modifier pressed while waiting
    QString labelBeforeWaiting; // restored when the capture is cancelled
};
