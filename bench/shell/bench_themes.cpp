// Prints how long the main window takes to re-create all its pages (what the
// settings page's reset costs) and to switch the theme, for no
// style sheet and for each of the three themes. Runs on the offscreen
// platform with a throw-away settings store.

#include "app/MainWindow.h"
#include "app/Themes.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kRebuildRounds = 10;
constexpr int kSwitchRounds = 10;

void isolate(const QTemporaryDir &root)
{
    for (const char *variable : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME", "TMPDIR" })
        qputenv(variable, QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

double msPerRebuild(MainWindow &window)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRebuildRounds; ++i) {
        window.rebuildTabs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return double(timer.nsecsElapsed()) / 1e6 / kRebuildRounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    isolate(root);
    QApplication app(argc, argv);
    MessageBoxes::setResponder([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
    QSettings(QStringLiteral("KSV"), QStringLiteral("KESTRIVA"))
        .setValue(QStringLiteral("autoUpdate"), false);

    QTextStream out(stdout);
    out << "re-creating all pages, " << kRebuildRounds << " rounds per theme\n";
    for (const QString theme :
        { QStringLiteral("none"), QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("KSV") }) {
        QSettings(QStringLiteral("KSV"), QStringLiteral("KESTRIVA")).setValue(QStringLiteral("theme"), theme);
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        out << "  " << theme << ": " << QString::number(msPerRebuild(window), 'f', 1) << " ms per rebuild\n";
        out.flush();
    }

    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSwitchRounds; ++i) {
        for (const char *theme : { "dark", "light", "KSV" }) {
            loadThemeSheet(QLatin1String(theme));
            QCoreApplication::processEvents();
        }
    }
    out << "switching the theme with all pages shown: "
        << QString::number(double(timer.nsecsElapsed()) / 1e6 / (3 * kSwitchRounds), 'f', 1) << " ms\n";
    return 0;
}
