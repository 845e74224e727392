/*
 * Key filter that turns any separator key into one inserted point, or swallows it in a
 * whole-number field.
 */
#include "widgets/DotKeyFilter.h"

#include "widgets/DecimalPoint.h"

#include <QKeyEvent>
#include <QLineEdit>

DotKeyFilter::DotKeyFilter(QLineEdit *lineEdit, int decimals)
    : QObject(lineEdit)
    , lineEdit(lineEdit)
    , takesPoint(decimals > 0)
{
}

bool DotKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (!isDecimalSeparatorKey(keyEvent->text()))
        return false;
    if (takesPoint)
        insertDecimalPoint(lineEdit);
    return true;
}
