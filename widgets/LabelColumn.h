#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

// Gives the labels of every form below a page one common width, that of the
// page's widest label, so the fields of all its sections start at the same
// x. The width follows the labels' fonts: a theme applied after the page was
// built, or a theme switch, makes it measure the labels again. Labels are
// measured only while one of them is in sight, and at the latest when one
// is shown.
class LabelColumn : public QObject
{
public:
    // Shares one label column between the forms below page. The column is a
    // child of page and lives as long as it.
    static LabelColumn *share(QWidget *page);

    // The common width the labels have now.
    int width() const { return columnWidth; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LabelColumn(QWidget *page, const QList<QLabel *> &labels);

    void scheduleUpdate();
    bool anyLabelVisible() const;
    void update();

    QList<QPointer<QLabel>> labels;
    int columnWidth = 0;
    bool updatePending = false;
    bool stale = true; // the labels' fonts changed since the last measure
};
