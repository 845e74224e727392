#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

// A read-only reference table: every cell holds its text as given, aligned
// left and vertically centred, selectable but not editable. The table takes
// a fixed size that shows every row and column, widened by extraWidth pixels.
QTableWidget *makeReferenceTable(const QStringList &headers, const QList<QStringList> &rows, int extraWidth);
