/*
 * Scans the application's top-level widgets and returns the first visible progress dialog, or
 * nullptr when none is shown.
 */
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

// The progress dialog on screen, if any.
inline QProgressDialog *visibleProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QProgressDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
