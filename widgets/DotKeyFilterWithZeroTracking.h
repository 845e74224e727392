#pragma once

#include <QObject>

class QLineEdit;

// Key filter of a fraction field: like DotKeyFilter, and in addition notes
// in the field's "wasZeroManually" property that the user removed the point
// of "0." by hand, so the field stops turning a lone "0" into "0.".
class DotKeyFilterWithZeroTracking : public QObject
{
    Q_OBJECT

public:
    // Created as a child of the watched line edit.
    explicit DotKeyFilterWithZeroTracking(QLineEdit *lineEdit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lineEdit;
};
