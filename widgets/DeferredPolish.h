#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Holds back the styling of a widget tree that is out of sight, such as the
// content of a closed section, until release().
//
// Showing a window styles every widget below it, hidden or not; under the
// theme's style sheet that costs most of the work of showing a page. The
// filter keeps the style's polish from the widgets of the tree (and of
// children added to it later) and remembers them; release() then styles
// them, parents first, as showing them would have.
class DeferredPolish : public QObject
{
public:
    // Starts holding back the styling of root and every widget below it.
    // The filter is a child of root.
    static DeferredPolish *install(QWidget *root);

    // Styles every widget held back so far and stops holding any back.
    // Calling it again does nothing.
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DeferredPolish(QWidget *root);

    void watch(QWidget *widget);

    QList<QPointer<QWidget>> watched;
    QList<QPointer<QWidget>> heldBack;
    bool released = false;
    bool styleChanged = false; // a style change was held back too
};
