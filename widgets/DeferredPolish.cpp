/*
 * Holds back the Polish events of a widget tree and replays them on release. Only root is given to
 * the constructor; watch filters root and every current descendant, and ChildAdded extends that
 * watch to widgets added later. While the filter is unreleased, Polish and StyleChange are
 * swallowed and the widgets are remembered. release removes the filter and sends the held events
 * in the order caught.
 */
#include "widgets/DeferredPolish.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

DeferredPolish *DeferredPolish::install(QWidget *root) { return new DeferredPolish(root); }

DeferredPolish::DeferredPolish(QWidget *root)
    : QObject(root)
{
    watch(root);
}

void DeferredPolish::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    watched.append(widget);
    // findChildren searches recursively, so one call covers the whole subtree.
    const QList<QWidget *> below = widget->findChildren<QWidget *>();
    for (QWidget *child : below) {
        child->installEventFilter(this);
        watched.append(child);
    }
}

bool DeferredPolish::eventFilter(QObject *object, QEvent *event)
{
    if (released)
        return QObject::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::Polish:
        // The widget counts as polished from now on; release() delivers the
        // polish it missed.
        heldBack.append(static_cast<QWidget *>(object));
        // Returning true keeps the widget's own polish from running.
        return true;
    case QEvent::StyleChange:
        // An unstyled widget learns of the style when release() styles it.
        styleChanged = true;
        return true;
    case QEvent::ChildAdded: {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::Show:
        // Shown by another way than its section: styled now, late rather
        // than never.
        if (object == parent())
            release();
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

void DeferredPolish::release()
{
    if (released)
        return;
    released = true;
    for (const QPointer<QWidget> &widget : std::as_const(watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    watched.clear();
    const QList<QPointer<QWidget>> toPolish = heldBack;
    heldBack.clear();
    for (const QPointer<QWidget> &widget : toPolish) {
        if (!widget)
            continue;
        // A single held StyleChange is replayed to each held widget, before its polish.
        if (styleChanged) {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &change);
        }
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(widget, &polish);
    }
}
