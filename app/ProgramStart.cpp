#include "app/ProgramStart.h"

#include "app/AppInfo.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"

#include <QApplication>

namespace {

// "--tray" starts the program hidden in the tray, for a start with the
// desktop session; the window then comes up on the tray icon or the hotkey.
bool startsInTray(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--tray") == 0)
            return true;
    }
    return false;
}

} // namespace

int runProgram(int &argc, char *argv[], const std::function<void(MainWindow &)> &windowBuilt)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(kAppVersion);
    QApplication::setApplicationName(kAppName);
    QApplication::setOrganizationName(kOrganizationName);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    installQtTranslations();

    // The program lives in the tray: closing the last visible window (the
    // main window hidden, or a message box shown while it is hidden) must
    // not end it. It ends through "Выход", a close with the "quit"
    // preference, or the start of an installer.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow window;
    if (windowBuilt)
        windowBuilt(window);
    if (!startsInTray(argc, argv))
        window.show();
    return app.exec();
}
