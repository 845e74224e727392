#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

// A read-only reference table: every cell holds its text as given, aligned
// left and vertically centred, selectable but not editable. Its fixed height
// shows every row; it is as wide as its columns, and a text longer than a
// column's limit wraps within its cell.
QTableWidget *makeReferenceTable(const QStringList &headers, const QList<QStringList> &rows);
