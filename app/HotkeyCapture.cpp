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
    setFocus(Qt::OtherFocusReason);
}

void HotkeyCapture::keyPressEvent(QKeyEvent *event)
{
    // Not waiting: the key is swallowed, so Space does not press the button.
    if (!waiting)
        return;
    waiting = false;
    keyCode = virtualKeyOf(event);
    setText(QKeySequence(event->key()).toString(QKeySequence::PortableText));
    SettingsStore::setHotkeyCode(keyCode);
    emit hotkeyChanged();
}
