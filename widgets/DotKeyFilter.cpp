#include "widgets/DotKeyFilter.h"

#include "widgets/DecimalPoint.h"

#include <QKeyEvent>
#include <QLineEdit>

DotKeyFilter::DotKeyFilter(QLineEdit *lineEdit)
    : QObject(lineEdit)
    , lineEdit(lineEdit)
{
}

bool DotKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (!isDecimalSeparatorKey(keyEvent->text()))
        return false;
    insertDecimalPoint(lineEdit);
    return true;
}
