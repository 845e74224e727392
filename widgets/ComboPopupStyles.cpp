#include "widgets/ComboPopupStyles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

void forgetComboPopupStyles(QWidget *root)
{
    if (!root || qApp->styleSheet().isEmpty())
        return;
    const QList<QComboBox *> combos = root->findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        // The list's parent is the drop-down frame the combo box made.
        QWidget *frame = combo->view()->parentWidget();
        if (frame && frame->styleSheet().isEmpty())
            frame->setStyleSheet(QStringLiteral(" "));
    }
}
