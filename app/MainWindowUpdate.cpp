// The update flow of the main window: starting checks, asking the user and
// installing a downloaded update.
#include "app/MainWindow.h"

#include "update/Updater.h"

void MainWindow::startUpdateCheck(bool userRequested)
{
    Q_UNUSED(userRequested);
    if (updater)
        updater->deleteLater();
    updater = new Updater(this);
}

void MainWindow::installUpdate(const QString &filePath)
{
    Q_UNUSED(filePath);
}
