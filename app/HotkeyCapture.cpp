#include "app/HotkeyCapture.h"

#include "app/HotkeyRule.h"
#include "app/SettingsStore.h"
#include "app/VirtualKeyCodes.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {
const QString kIdleText = QStringLiteral("Нажмите клавишу...");
const QString kWaitingText = QStringLiteral("...ожидание...");

// Windows hands over the virtual-key code itself (none for a synthesized
// key event); elsewhere the Qt key is translated, so the stored code means
// the same key on every system.
int virtualKeyOf(const QKeyEvent *event)
{
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
#ifdef Q_OS_WIN
    return virtualKeyOfPress(event->nativeVirtualKey(), event->key(), keypad);
#else
    return virtualKeyFromQtKey(event->key(), keypad);
#endif
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}
} // namespace

HotkeyCapture::HotkeyCapture(QWidget *parent)
    : QPushButton(kIdleText, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void HotkeyCapture::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (!waiting)
        labelBeforeWaiting = text();
    setText(kWaitingText);
    waiting = true;
    pendingModifier = 0;
    setFocus(Qt::OtherFocusReason);
}

void HotkeyCapture::keyPressEvent(QKeyEvent *event)
{
    // Not waiting: the key is swallowed, so Space does not press the button.
    if (!waiting)
        return;
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (isModifierKey(event->key())) {
        if (!event->isAutoRepeat())
            pendingModifier = event->key();
        return;
    }
    capture(event);
}

void HotkeyCapture::keyReleaseEvent(QKeyEvent *event)
{
    // A modifier released without another key is itself the chosen key.
    if (waiting && !event->isAutoRepeat() && event->key() == pendingModifier) {
        capture(event);
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

bool HotkeyCapture::event(QEvent *event)
{
    // Tab and Shift+Tab would move the focus before keyPressEvent sees them;
    // while waiting they are keys like any other (and refused).
    if (waiting && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QPushButton::event(event);
}

void HotkeyCapture::focusOutEvent(QFocusEvent *event)
{
    // A capture left behind would take the next key pressed on the button
    // much later, when the user no longer expects it.
    if (waiting)
        cancel();
    QPushButton::focusOutEvent(event);
}

void HotkeyCapture::capture(const QKeyEvent *event)
{
    pendingModifier = 0;
    const int code = virtualKeyOf(event);
    const QString label = QKeySequence(event->key()).toString(QKeySequence::PortableText);
    if (!isAllowedHotkey(code)) {
        emit keyRefused(label);
        return;
    }
    waiting = false;
    keyCode = code;
    setText(label);
    SettingsStore::setHotkeyCode(keyCode);
    emit hotkeyChanged();
}

void HotkeyCapture::cancel()
{
    waiting = false;
    pendingModifier = 0;
    setText(labelBeforeWaiting);
    emit captureCancelled();
}
