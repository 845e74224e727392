#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Every modal message box of the program is shown through here: a box
// without parent window, with the given icon, title, text and buttons.
// Tests install a responder that records the box and answers it instead of
// a user, so no test blocks on a modal box.
namespace MessageBoxes {

struct Request
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

using Responder = std::function<QMessageBox::StandardButton(const Request &)>;

// Shows the box and returns the button the user pressed.
QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Replaces showing boxes by a call to responder; an empty responder restores
// the real boxes.
void setResponder(Responder responder);

} // namespace MessageBoxes
