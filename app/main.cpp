/*
 * Starts the application: sets its version, name and organization before creating the main window,
 * then runs the event loop.
 */
#include "app/AppInfo.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(kAppVersion);
    QApplication::setApplicationName(kAppName);
    QApplication::setOrganizationName(kOrganizationName);

    MainWindow window;
    window.show();
    return app.exec();
}
