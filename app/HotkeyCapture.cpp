#include "app/HotkeyCapture.h"

#include "app/SettingsStore.h"
#include "app/VirtualKeyCodes.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {
const QString kIdleText = QStringLiteral("Нажмите клавишу...");
const QString kWaitingText = QStringLiteral("...ожидание...");

// Windows hands over the virtual-key code itself; elsewhere the Qt key is
// translated, so the stored code means the same key on every system.
int virtualKeyOf(const QKeyEvent *event)
{
#ifdef Q_OS_WIN
    return static_cast<int>(event->nativeVirtualKey());
#else
    return virtualKeyFromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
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

void HotkeyCapture::capture(const QKeyEvent *event)
{
    waiting = false;
    pendingModifier = 0;
    keyCode = virtualKeyOf(event);
    setText(QKeySequence(event->key()).toString(QKeySequence::PortableText));
    SettingsStore::setHotkeyCode(keyCode);
    emit hotkeyChanged();
}
