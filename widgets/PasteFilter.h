#pragma once

#include <QClipboard>
#include <QObject>

class QContextMenuEvent;
class QLineEdit;

// Makes every paste into a numeric field go through normalizePastedNumber,
// so a copied spreadsheet cell ("230\n"), a grouped number ("1 500,5") or a
// value with more decimals than the field holds arrives as a number the
// field takes. The tidied text is inserted as the field's own paste would
// insert it: over the selection, checked by the field's validator, which
// still refuses what is no number within the field's range.
//
// Watches the three ways a paste reaches a line edit: the paste keys
// (Ctrl+V, Shift+Insert), the paste entry of the context menu, and the
// middle button pasting the X11 selection.
class PasteFilter : public QObject
{
    Q_OBJECT

public:
    // Created as a child of the watched line edit, whose decimals it rounds to.
    PasteFilter(QLineEdit *lineEdit, int decimals);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    void showContextMenu(const QContextMenuEvent *event);

    QLineEdit *lineEdit;
    int decimals;
};
