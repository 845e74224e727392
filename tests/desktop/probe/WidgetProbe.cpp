#include "WidgetProbe.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {
constexpr int kReportIntervalMs = 100;
}

WidgetProbe::WidgetProbe(const QString &reportPath, QObject *parent)
    : QObject(parent)
    , reportPath(reportPath)
{
    connect(&timer, &QTimer::timeout, this, &WidgetProbe::writeIfChanged);
    timer.start(kReportIntervalMs);
}

QString WidgetProbe::currentReport() const
{
    QStringList lines;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || !widget->isVisible())
            continue;
        const QWidget *top = widget->window();
        const QWindow *handle = top->windowHandle();
        if (!handle)
            continue;
        const QPoint origin = widget->mapTo(top, QPoint(0, 0));
        lines << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                     .arg(widget->objectName())
                     .arg(handle->winId())
                     .arg(origin.x())
                     .arg(origin.y())
                     .arg(widget->width())
                     .arg(widget->height());
    }
    lines.sort();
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
        qWarning("❌ widget probe: cannot write %s", qPrintable(partial));
        return;
    }
    file.write(report.toUtf8());
    file.close();
    // rename() replaces the old report in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(reportPath).constData()) == 0)
        lastReport = report;
}
