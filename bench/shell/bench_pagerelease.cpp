// Prints what it costs the main window to show and hide one light page a
// thousand times (a tick of a tab box on the settings page, building the
// page when it comes back and releasing it when it goes), and how many objects
// the window holds before and after, which stay equal when every released
// page is deleted. Runs on the offscreen platform with a throw-away settings
// store.

#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kRounds = 1000;

void isolate(const QTemporaryDir &root)
{
    for (const char *variable :
        { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME", "TMPDIR" })
        qputenv(variable, QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Only the electrical page comes and goes; the other calculator pages and
// the notes page stay hidden, so a round costs one light page.
void showOnlyTheElectricalPage()
{
    SettingsStore::setAutoUpdate(false);
    for (const char *key : { "tab_heater", "tab_ten", "tab_cable", "tab_comments" })
        SettingsStore::setTabVisible(QLatin1String(key), false);
}

void updateAndRelease(MainWindow &window)
{
    window.updateShownPages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    isolate(root);
    QApplication app(argc, argv);
    MessageBoxes::setResponder([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
    showOnlyTheElectricalPage();

    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    updateAndRelease(window);
    const qsizetype objectsBefore = window.findChildren<QObject *>().size();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i) {
        SettingsStore::setTabVisible(QStringLiteral("tab_electrical"), i % 2 == 1);
        updateAndRelease(window);
    }
    const double msPerRound = double(timer.nsecsElapsed()) / 1e6 / kRounds;

    QTextStream out(stdout);
    out << "showing and hiding one light page, " << kRounds
        << " rounds: " << QString::number(msPerRound, 'f', 2) << " ms per round\n";
    out << "objects of the window before: " << objectsBefore
        << ", after: " << window.findChildren<QObject *>().size() << "\n";
    return 0;
}
