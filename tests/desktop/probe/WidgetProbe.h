#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Reports where the program's named widgets are, so the desktop tests can
// find a control by its object name rather than by how a theme paints it.
// Every 100 ms it writes one line per visible widget that has an object
// name: the name, the X window of its top-level window and its rectangle in
// that window, separated by tabs. The file is replaced whole (written beside
// it, then renamed) and only when something changed, so a reader never sees
// half a report. The program itself is not changed: the probe comes in as a
// Qt generic plugin that only the tests load.
class WidgetProbe : public QObject
{
    Q_OBJECT

public:
    explicit WidgetProbe(const QString &reportPath, QObject *parent = nullptr);

private:
    QString currentReport() const;
    void writeIfChanged();

    QString reportPath;
    QString lastReport;
    QTimer timer;
};
