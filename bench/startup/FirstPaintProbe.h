#pragma once

#include <QObject>

class QWidget;

// Watches a top-level window for its first painted frame, then prints one
// line to standard output and ends the process at once, without tearing
// anything down:
//
//   first_paint_ms=123.4 vmrss_kib=54321 window=1187x921 start=exec
//
// first_paint_ms: time from the start of the process (see
// ProcessFigures::msSinceStart; `start` says which reference was used) to
// the end of the first frame; vmrss_kib: resident memory at that moment;
// window: the window's size.
//
// The first frame is the handling of the event in which the first
// QEvent::Paint reaches the window or any widget in it: the window's first
// QEvent::Expose (on X11 with Qt 6.4), in whose handling Qt paints the whole
// window into its backing store and flushes it to the display. The figures
// are taken from a high-priority event posted at that first paint, so they
// are taken as soon as control is back in the event loop, after the flush.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void reportAndExit();

    QWidget *window;
    bool painted = false;
};
