#include "widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace MessageBoxes {

namespace {
Responder &currentResponder()
{
    static Responder responder;
    return responder;
}

// Qt names the standard buttons through its "QPlatformTheme" texts. With
// Qt's Russian catalogue loaded (installQtTranslations) they are Russian
// already; without it the answer buttons get their Russian captions here.
bool qtNamesButtonsInRussian()
{
    const char *yes = "&Yes";
    return QCoreApplication::translate("QPlatformTheme", yes) != QLatin1String(yes);
}

void nameAnswerButtons(QMessageBox &box)
{
    if (qtNamesButtonsInRussian())
        return;
    if (QAbstractButton *yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("Да"));
    if (QAbstractButton *no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("Нет"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Отмена"));
}
} // namespace

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (currentResponder())
        return currentResponder()(Request { icon, title, text, buttons });
    QMessageBox box(icon, title, text, buttons);
    nameAnswerButtons(box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void setResponder(Responder responder) { currentResponder() = std::move(responder); }

} // namespace MessageBoxes
