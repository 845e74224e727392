#pragma once

#include <QString>

class QWidget;

// Creates a new, parentless page for one of the first five tab keys;
// nullptr for any other key (the settings page is created only once).
QWidget *createPage(const QString &tabKey);
