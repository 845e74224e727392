#include "widgets/MessageBoxes.h"

namespace MessageBoxes {

namespace {
Responder &currentResponder()
{
    static Responder responder;
    return responder;
}
} // namespace

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    if (currentResponder())
        return currentResponder()(Request{icon, title, text, buttons});
    QMessageBox box(icon, title, text, buttons);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void setResponder(Responder responder)
{
    currentResponder() = std::move(responder);
}

} // namespace MessageBoxes
