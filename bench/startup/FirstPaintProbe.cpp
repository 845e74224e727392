#include "FirstPaintProbe.h"

#include "ProcessFigures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

const QEvent::Type kFrameDone = QEvent::Type(QEvent::User + 1);

// A window that is never painted (a start in the tray, a display that never
// exposes it) ends the run with an error instead of hanging the benchmark.
// Generous, for runs under callgrind on a loaded machine.
constexpr int kNoPaintDeadlineMs = 600000;

} // namespace

FirstPaintProbe::FirstPaintProbe(QWidget *window)
    : QObject(window)
    , window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(kNoPaintDeadlineMs, this, [] {
        std::fprintf(stderr, "❌ The window was not painted within %d s\n", kNoPaintDeadlineMs / 1000);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (painted || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != window)
        return false;
    painted = true;
    QCoreApplication::postEvent(this, new QEvent(kFrameDone), Qt::HighEventPriority);
    return false;
}

void FirstPaintProbe::customEvent(QEvent *event)
{
    if (event->type() == kFrameDone)
        reportAndExit();
}

void FirstPaintProbe::reportAndExit()
{
    QString reference;
    const double elapsedMs = ProcessFigures::msSinceStart(&reference);
    const qint64 residentKib = ProcessFigures::residentKib();
    std::printf("first_paint_ms=%.1f vmrss_kib=%lld window=%dx%d start=%s\n", elapsedMs,
        static_cast<long long>(residentKib), window->width(), window->height(), qPrintable(reference));
    std::fflush(stdout);
    // Ends here: the figures are for the start alone, and under callgrind
    // the instruction count then stops at the first frame too.
    std::_Exit(EXIT_SUCCESS);
}
