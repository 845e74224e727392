#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a control the user is only scrolling
// past: a combo box under the pointer while the page scrolls would otherwise
// pick another item (another medium, another unit, converting the value).
//
// The control changes on the wheel only while it has the keyboard focus.
// Otherwise the wheel event is handed on to the control's parents, so the
// page's scroll area scrolls. The control no longer takes the focus from the
// wheel itself; a click or Tab still gives it.
class WheelFocusFilter : public QObject
{
    Q_OBJECT

public:
    // Sets the control's focus policy and installs the filter, once per control.
    static void install(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusFilter(QWidget *control);

    QWidget *control;
};
