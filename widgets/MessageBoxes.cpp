#include "widgets/MessageBoxes.h"

#include <QAbstractButton>

namespace MessageBoxes {

namespace {
Responder &currentResponder()
{
    static Responder responder;
    return responder;
}
} // namespace

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (currentResponder())
        return currentResponder()(Request { icon, title, text, buttons });
    QMessageBox box(icon, title, text, buttons);
    // The program has no translator loaded; give the answer buttons their
    // Russian captions directly.
    if (QAbstractButton *yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("Да"));
    if (QAbstractButton *no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("Нет"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Отмена"));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void setResponder(Responder responder) { currentResponder() = std::move(responder); }

} // namespace MessageBoxes
