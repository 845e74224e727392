#pragma once

#include <QObject>

class QLineEdit;

// Turns every decimal separator key pressed in a line edit into a single
// point; a second separator is swallowed. In a field of whole numbers (0
// decimals) every separator key is swallowed: "2." would read as nothing.
class DotKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Created as a child of the watched line edit, which holds numbers with
    // the given count of decimals.
    DotKeyFilter(QLineEdit *lineEdit, int decimals);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lineEdit;
    bool takesPoint;
};
