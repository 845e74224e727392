#pragma once

#include <QObject>

class QLineEdit;

// Turns every decimal separator key pressed in a line edit into a single
// point; a second separator is swallowed.
class DotKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Created as a child of the watched line edit.
    explicit DotKeyFilter(QLineEdit *lineEdit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lineEdit;
};
