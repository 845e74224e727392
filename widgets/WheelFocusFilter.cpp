#include "widgets/WheelFocusFilter.h"

#include <QEvent>
#include <QWidget>

void WheelFocusFilter::install(QWidget *control)
{
    if (!control || control->findChild<WheelFocusFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Wheel focus would let the first wheel turn focus the control and then
    // change it.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelFocusFilter(control));
}

WheelFocusFilter::WheelFocusFilter(QWidget *control)
    : QObject(control)
    , control(control)
{
}

bool WheelFocusFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || control->hasFocus())
        return QObject::eventFilter(watched, event);
    // Filtered but not accepted: the application passes the event on to the
    // parent widgets, up to the scroll area.
    event->ignore();
    return true;
}
