#include "widgets/LabelColumn.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>

namespace {

// The label widgets of the label column of every form below page.
QList<QLabel *> formLabels(QWidget *page)
{
    QList<QLabel *> labels;
    const QList<QFormLayout *> forms = page->findChildren<QFormLayout *>();
    for (const QFormLayout *form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                labels.append(label);
        }
    }
    return labels;
}

} // namespace

LabelColumn *LabelColumn::share(QWidget *page) { return new LabelColumn(page, formLabels(page)); }

LabelColumn::LabelColumn(QWidget *page, const QList<QLabel *> &labels)
    : QObject(page)
{
    for (QLabel *label : labels) {
        this->labels.append(label);
        label->installEventFilter(this);
    }
    // Nothing is measured before a label is shown: by then the page has its
    // theme and its labels their final fonts.
}

bool LabelColumn::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A form coming into view gets the column before it is laid out
        // and painted.
        if (stale)
            update();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        // A label sees its new font before it measures its text again, so
        // the column is measured once the event loop has passed these
        // events on.
        stale = true;
        scheduleUpdate();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void LabelColumn::scheduleUpdate()
{
    if (updatePending)
        return;
    updatePending = true;
    QTimer::singleShot(0, this, [this] {
        updatePending = false;
        // Labels out of sight (a closed section, a page in another tab) are
        // measured when one of them is shown.
        if (anyLabelVisible())
            update();
    });
}

bool LabelColumn::anyLabelVisible() const
{
    for (const QLabel *label : std::as_const(labels)) {
        if (label && label->isVisible())
            return true;
    }
    return false;
}

void LabelColumn::update()
{
    stale = false;
    int widest = 0;
    for (const QLabel *label : std::as_const(labels)) {
        if (label)
            widest = qMax(widest, label->sizeHint().width());
    }
    columnWidth = widest;
    for (QLabel *label : std::as_const(labels)) {
        if (label)
            label->setMinimumWidth(widest);
    }
}
