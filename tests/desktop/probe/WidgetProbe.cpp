/*
 * A 100 ms timer calls writeIfChanged, which builds the report through currentReport.
 * currentReport echoes the request file read by currentRequest and counts running animations. The
 * report goes to a .partial file that is then renamed over the report path. lastReport holds the
 * last text written, so an unchanged report costs no write. It is updated only after the rename
 * succeeds, so a failed open or rename is tried again on the next tick.
 */
#include "WidgetProbe.h"

#include <QApplication>
#include <QFile>
#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kReportIntervalMs = 100;

QString joined(const QStringList &fields) { return fields.join(QLatin1Char('\t')); }

// Counts property animations below any top-level widget, at any depth, that are Running; paused or
// stopped ones do not count.
int runningAnimations()
{
    int running = 0;
    const QList<QWidget *> tops = QApplication::topLevelWidgets();
    for (const QWidget *top : tops) {
        const QList<QPropertyAnimation *> animations = top->findChildren<QPropertyAnimation *>();
        for (const QPropertyAnimation *animation : animations) {
            if (animation->state() == QAbstractAnimation::Running)
                ++running;
        }
    }
    return running;
}

} // namespace

WidgetProbe::WidgetProbe(const QString &reportPath, QObject *parent)
    : QObject(parent)
    , reportPath(reportPath)
{
    connect(&timer, &QTimer::timeout, this, &WidgetProbe::writeIfChanged);
    timer.start(kReportIntervalMs);
}

QString WidgetProbe::currentRequest() const
{
    QFile file(reportPath + QStringLiteral(".request"));
    // A missing or unreadable request file gives an empty request field.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Trimming keeps a trailing newline from the reader out of the echoed text.
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString WidgetProbe::currentReport() const
{
    QStringList windows;
    QStringList widgets;
    const QList<QWidget *> all = QApplication::allWidgets();
    for (const QWidget *widget : all) {
        // Hidden widgets are skipped. So are widgets whose window has no native window yet, since
        // its id is how lines refer to a window.
        if (!widget->isVisible())
            continue;
        const QWidget *top = widget->window();
        const QWindow *handle = top->windowHandle();
        if (!handle)
            continue;
        const QString window = QString::number(handle->winId());
        // A top-level widget gives a window line and, if it has a name, also a widget line at 0,
        // 0.
        if (widget == top)
            windows << joined({ QStringLiteral("window"), window, QString::number(top->width()),
                QString::number(top->height()) });
        if (widget->objectName().isEmpty())
            continue;
        const QPoint origin = widget->mapTo(top, QPoint(0, 0));
        widgets << joined({ QStringLiteral("widget"), widget->objectName(), window,
            QString::number(origin.x()), QString::number(origin.y()), QString::number(widget->width()),
            QString::number(widget->height()) });
    }
    // Sorting makes the text independent of the order allWidgets returns, so the comparison with
    // lastReport sees only real changes.
    windows.sort();
    widgets.sort();
    const QStringList lines = QStringList { joined({ QStringLiteral("request"), currentRequest() }),
        joined({ QStringLiteral("animations"), QString::number(runningAnimations()) }) }
        + windows + widgets;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void WidgetProbe::writeIfChanged()
{
    const QString report = currentReport();
    if (report == lastReport)
        return;
    const QString partial = reportPath + QStringLiteral(".partial");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("❌ widget probe: cannot write %s", qUtf8Printable(partial));
        return;
    }
    file.write(report.toUtf8());
    file.close();
    // rename() replaces the old report in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(reportPath).constData()) == 0)
        lastReport = report;
}
