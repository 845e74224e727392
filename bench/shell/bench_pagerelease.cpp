// Prints what it costs the main window to release and rebuild one page a
// thousand times, and whether memory stays flat over those rounds. A round
// is what a user does on the settings page: untick the page's tab box (the
// page is released), tick it again, open the page (it is built anew) and come
// back to the settings page. The resident size and the heap in use are
// printed every hundred rounds, so a cache that fills once (fonts, glyphs)
// shows as a plateau and a leak as a steady climb; the objects of the window
// before and after stay equal when every released page is deleted.
//
// Usage: bench_pagerelease [tab key [rounds]], tab_electrical and 1000 by
// default; the other calculator pages and the notes page stay hidden. Runs on the offscreen
// platform with a throw-away settings store and data folder.

#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "app/TabTitles.h"
#include "common/BenchEnvironment.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kDefaultRounds = 1000;
constexpr int kReportEvery = 100;
constexpr double kBytesPerKiB = 1024.0;

// Only the measured page and the settings page are shown.
void showOnly(const QString &key)
{
    SettingsStore::setAutoUpdate(false);
    for (const TabTitle &row : optionalPages())
        SettingsStore::setTabVisible(row.key, row.key == key);
}

// Resident set size in KiB from /proc (0 where there is none).
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The settings page, the last tab, built by showing it.
TabSettings *showSettingsPage(QTabWidget *tabs)
{
    if (!tabs || tabs->count() == 0)
        return nullptr;
    tabs->setCurrentIndex(tabs->count() - 1);
    return qobject_cast<TabSettings *>(tabs->currentWidget());
}

class Rounds
{
public:
    Rounds(MainWindow &window, const QString &key)
        : tabs(window.findChild<QTabWidget *>())
        , settings(showSettingsPage(tabs))
        , box(settings ? settings->findChild<QCheckBox *>(key) : nullptr)
    {
    }

    bool isReady() const { return tabs && settings && box; }

    void runOne()
    {
        box->click();
        release();
        box->click();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i) != settings)
                tabs->setCurrentIndex(i);
        }
        QCoreApplication::processEvents();
        tabs->setCurrentWidget(settings);
        release();
    }

private:
    static void release()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTabWidget *tabs;
    TabSettings *settings;
    QCheckBox *box;
};

QString kib(qint64 value) { return QString::number(value) + QStringLiteral(" KiB"); }

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    isolateBenchmark(root);
    QApplication app(argc, argv);
    MessageBoxes::setResponder([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
    const QString key = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tab_electrical");
    const int kRounds = argc > 2 ? QByteArray(argv[2]).toInt() : kDefaultRounds;
    showOnly(key);

    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    Rounds rounds(window, key);
    QTextStream out(stdout);
    if (!rounds.isReady()) {
        out << "❌ no tab box named " << key << " on the settings page\n";
        return 1;
    }
    // One round first, so fonts, glyphs and style data the page needs once
    // are in place before the counting starts.
    rounds.runOne();
    const qsizetype objectsBefore = window.findChildren<QObject *>().size();
    const qint64 residentBefore = residentKiB();
    const qint64 heapBefore = heapInUseBytes() / 1024;
    out << "releasing and rebuilding " << key << ", " << kRounds << " rounds\n";
    out << "round     0: resident " << kib(residentBefore) << ", heap in use " << kib(heapBefore) << "\n";

    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= kRounds; ++i) {
        rounds.runOne();
        if (i % kReportEvery == 0) {
            out << "round " << QString::number(i).rightJustified(5) << ": resident " << kib(residentKiB())
                << ", heap in use " << kib(heapInUseBytes() / 1024) << "\n";
            out.flush();
        }
    }
    const double msPerRound = double(timer.nsecsElapsed()) / 1e6 / kRounds;
    const qint64 residentGrowth = residentKiB() - residentBefore;
    const qint64 heapGrowth = heapInUseBytes() / 1024 - heapBefore;

    out << QString::number(msPerRound, 'f', 2) << " ms per round\n";
    out << "growth over " << kRounds << " rounds: resident " << kib(residentGrowth) << ", heap in use "
        << kib(heapGrowth) << " (" << QString::number(heapGrowth * kBytesPerKiB / kRounds, 'f', 0)
        << " bytes per round)\n";
    out << "objects of the window before: " << objectsBefore
        << ", after: " << window.findChildren<QObject *>().size() << "\n";
    return 0;
}
