#pragma once

#include <QWidget>

class DeferredPolish;
class QPropertyAnimation;
class QPushButton;

// A titled group of inputs that opens and closes on a click of its header.
// It starts collapsed; opening animates the content's height up to the
// height the content asks for at that moment and lets the window grow so
// the opened content fits, up to 90 % of the screen.
class CollapsibleSection : public QWidget
{
    Q_OBJECT

public:
    CollapsibleSection(const QString &title, QWidget *content, QWidget *parent = nullptr);

    bool isExpanded() const { return expanded; }
    QPushButton *headerButton() const { return header; }

public slots:
    void toggle();

signals:
    // The section is about to open; the content is measured right after, so
    // content filled in here opens to its full height.
    void expanding();

private:
    void fitWindowToContent();

    QPushButton *header;
    QWidget *content;
    QPropertyAnimation *animation;
    DeferredPolish *deferredPolish;
    bool expanded = false;
};
