// Prints how long the main window takes to re-create all its pages (what the
// settings page's reset costs) for no style sheet and for each of the three
// themes, and how long a theme switch takes once every page has been built
// and shown. Each figure is the median of its rounds, as wall time and as
// the CPU time of the GUI thread (which a loaded machine disturbs less).
// Runs on the offscreen platform with a throw-away settings store and the
// real cable data beside the executable.

#include "app/MainWindow.h"
#include "app/Themes.h"
#include "common/BenchEnvironment.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

constexpr int kRebuildRounds = 10;
constexpr int kSwitchRounds = 10;

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Figure
{
    double wallMs = 0;
    double cpuMs = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The median wall and CPU time of rounds runs of step.
Figure measure(int rounds, const std::function<void(int)> &step)
{
    QList<double> wall;
    QList<double> cpu;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        step(i);
        cpu << threadCpuMs() - cpuStart;
        wall << double(timer.nsecsElapsed()) / 1e6;
    }
    return { median(wall), median(cpu) };
}

QString describe(const Figure &figure)
{
    return QString::number(figure.wallMs, 'f', 1) + QStringLiteral(" ms wall, ")
        + QString::number(figure.cpuMs, 'f', 1) + QStringLiteral(" ms CPU");
}

// Makes every page current once, so each is built and polished.
void showEveryPage(MainWindow &window)
{
    auto *tabs = window.findChild<QTabWidget *>();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    if (tabs)
        tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    isolateBenchmark(root);
    QApplication app(argc, argv);
    MessageBoxes::setResponder([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
    QSettings settings(QStringLiteral("KSV"), QStringLiteral("KESTRIVA"));
    settings.setValue(QStringLiteral("autoUpdate"), false);

    QTextStream out(stdout);
    out << "re-creating all pages, median of " << kRebuildRounds << " rounds per theme\n";
    for (const QString theme :
        { QStringLiteral("none"), QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("KSV") }) {
        settings.setValue(QStringLiteral("theme"), theme);
        settings.sync();
        if (!loadThemeSheet(theme))
            qApp->setStyleSheet(QString());
        MainWindow window;
        window.show();
        showEveryPage(window);
        const Figure rebuild = measure(kRebuildRounds, [&window](int) {
            window.rebuildTabs();
            showEveryPage(window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        out << "  " << theme << ": " << describe(rebuild) << " per rebuild\n";
        out.flush();
    }

    settings.setValue(QStringLiteral("theme"), QStringLiteral("dark"));
    settings.sync();
    MainWindow window;
    window.show();
    showEveryPage(window);
    const QStringList themes { QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("KSV") };
    const Figure switching = measure(kSwitchRounds * int(themes.size()), [&themes](int round) {
        loadThemeSheet(themes.at((round + 1) % themes.size()));
        QCoreApplication::processEvents();
    });
    out << "switching the theme with every page built and shown once, median of "
        << kSwitchRounds * themes.size() << " switches: " << describe(switching) << "\n";
    return 0;
}
