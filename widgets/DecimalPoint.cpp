/*
 * Helpers shared by the dot key filters: one recognizes a separator key, the other inserts the
 * point.
 */
#include "widgets/DecimalPoint.h"

#include <QLineEdit>

bool isDecimalSeparatorKey(const QString &keyText)
{
    return keyText == QLatin1String(",") || keyText == QLatin1String(".") || keyText == QStringLiteral("б")
        || keyText == QStringLiteral("ю") || keyText == QLatin1String("/");
}

void insertDecimalPoint(QLineEdit *edit)
{
    const int position = edit->cursorPosition();
    QString text = edit->text();
    // A second separator adds nothing once a point exists.
    if (text.contains(QLatin1Char('.')))
        return;
    text.insert(position, QLatin1Char('.'));
    edit->setText(text);
    edit->setCursorPosition(position + 1);
}
