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

// The width of text in the font of styled, measured as a label measures its
// plain text.
int textWidth(const QLabel *styled, const QString &text)
{
    constexpr int kRoom = 10000;
    return styled->fontMetrics()
        .boundingRect(QRect(0, 0, kRoom, kRoom), int(styled->alignment()), text)
        .width();
}

// The width label asks for, or, while it is not styled, the width a label
// styled like styled would ask for with the same text.
int widthOf(const QLabel *label, const QLabel *styled)
{
    if (!styled || label->testAttribute(Qt::WA_WState_Polished))
        return label->sizeHint().width();
    const int frame = styled->sizeHint().width() - textWidth(styled, styled->text());
    return frame + textWidth(styled, label->text());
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
    // Labels of a closed section are not styled yet: they are measured as
    // a styled label of the page would show their text, so the column
    // does not widen, moving the fields, when their section first opens.
    const QLabel *styled = nullptr;
    for (const QLabel *label : std::as_const(labels)) {
        if (label && label->testAttribute(Qt::WA_WState_Polished)) {
            styled = label;
            break;
        }
    }
    int widest = 0;
    for (const QLabel *label : std::as_const(labels)) {
        if (label)
            widest = qMax(widest, widthOf(label, styled));
    }
    columnWidth = widest;
    for (QLabel *label : std::as_const(labels)) {
        if (label)
            label->setMinimumWidth(widest);
    }
}
