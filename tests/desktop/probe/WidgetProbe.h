#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Reports where the program's named widgets are, so the desktop tests can
// find a control by its object name rather than by how a theme paints it.
//
// Every 100 ms it writes a report of tab-separated lines:
//   request <the text of the file <report>.request, if any>
//   animations <how many property animations are running>
//   window <X window> <width> <height>             one per shown top-level
//   widget <name> <X window> <x> <y> <width> <height>
//                                                  one per shown named widget,
//                                                  placed in its top-level
// A reader that writes a new text into the request file knows that a report
// echoing it shows the program as it was after the request. The report is
// replaced whole (written beside it, then renamed) and only when something
// changed, so a reader never sees half a report. The program itself is not
// changed: the probe comes in as a Qt generic plugin that only the tests load.
class WidgetProbe : public QObject
{
    Q_OBJECT

public:
    explicit WidgetProbe(const QString &reportPath, QObject *parent = nullptr);

private:
    QString currentRequest() const;
    QString currentReport() const;
    void writeIfChanged();

    QString reportPath;
    QString lastReport;
    QTimer timer;
};
