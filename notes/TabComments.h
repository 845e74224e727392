#pragma once

#include <QWidget>

// Placeholder page until the real page is built.
class TabComments : public QWidget
{
    Q_OBJECT

public:
    explicit TabComments(QWidget *parent = nullptr);

public slots:
    void fetchNotes();
};
