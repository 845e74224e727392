/*
 * Fraction-field key filter that also sets wasZeroManually for the edit handler.
 */
#include "widgets/DotKeyFilterWithZeroTracking.h"

#include "widgets/DecimalField.h"
#include "widgets/DecimalPoint.h"

#include <QKeyEvent>
#include <QLineEdit>

DotKeyFilterWithZeroTracking::DotKeyFilterWithZeroTracking(QLineEdit *lineEdit)
    : QObject(lineEdit)
    , lineEdit(lineEdit)
{
}

bool DotKeyFilterWithZeroTracking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Seen before Backspace reaches the line edit; the edit leaves "0", which
    // normalizeFractionText keeps once the flag is set.
    if (keyEvent->key() == Qt::Key_Backspace && lineEdit->text() == QLatin1String("0."))
        lineEdit->setProperty(kWasZeroManuallyProperty, true);
    if (!isDecimalSeparatorKey(keyEvent->text()))
        return false;
    insertDecimalPoint(lineEdit);
    return true;
}
