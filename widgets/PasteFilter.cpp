#include "widgets/PasteFilter.h"

#include "core/PastedNumber.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>

namespace {
// Object name of the paste entry of a numeric field's context menu.
const QString kPasteActionName = QStringLiteral("edit-paste");

// Cuts the connection from action's trigger to lineEdit's paste, made by
// name or by member pointer; true when there was one.
bool disconnectFromPaste(QAction *action, QLineEdit *lineEdit)
{
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const QMetaObject *meta = lineEdit->metaObject();
    const QMetaMethod paste = meta->method(meta->indexOfSlot("paste()"));
    const bool byName = QObject::disconnect(action, triggered, lineEdit, paste);
    const bool byPointer = QObject::disconnect(action, &QAction::triggered, lineEdit, &QLineEdit::paste);
    return byName || byPointer;
}

bool isPasteKey(const QEvent *event)
{
    return event->type() == QEvent::KeyPress
        && static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Paste);
}

bool isSelectionPasteClick(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection();
}
} // namespace

PasteFilter::PasteFilter(QLineEdit *lineEdit, int decimals)
    : QObject(lineEdit)
    , lineEdit(lineEdit)
    , decimals(decimals)
{
}

bool PasteFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (isPasteKey(event)) {
        pasteFrom(QClipboard::Clipboard);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        showContextMenu(static_cast<const QContextMenuEvent *>(event));
        return true;
    }
    if (isSelectionPasteClick(event)) {
        lineEdit->deselect();
        pasteFrom(QClipboard::Selection);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PasteFilter::pasteFrom(QClipboard::Mode mode)
{
    if (lineEdit->isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty())
        return;
    lineEdit->insert(normalizePastedNumber(text, decimals));
}

// The line edit's own menu with its paste entry rewired to pasteFrom. The
// entry is the action whose trigger the line edit connected to its paste;
// it gets an object name so that tests and style sheets can find it.
void PasteFilter::showContextMenu(const QContextMenuEvent *event)
{
    QMenu *menu = lineEdit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    bool rewired = false;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (!disconnectFromPaste(action, lineEdit))
            continue;
        action->setObjectName(kPasteActionName);
        connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        rewired = true;
    }
    if (!rewired && !lineEdit->isReadOnly())
        qWarning("❌ The field's context menu has no paste entry to tidy pasted numbers");
    menu->popup(event->globalPos());
}
