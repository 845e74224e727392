#include "calc/ten/ReferenceTable.h"

#include "widgets/ControlStyles.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int kExtraTableHeight = 12; // px below the last row

void fillCells(QTableWidget *table, const QList<QStringList> &rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column) {
            auto *item = new QTableWidgetItem(rows.at(row).at(column));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
}

int sumOfRowHeights(const QTableWidget *table)
{
    int sum = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        sum += table->rowHeight(row);
    return sum;
}

int sumOfColumnWidths(const QTableWidget *table)
{
    int sum = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        sum += table->columnWidth(column);
    return sum;
}

} // namespace

QTableWidget *makeReferenceTable(const QStringList &headers, const QList<QStringList> &rows, int extraWidth)
{
    auto *table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    fillCells(table, rows);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    styleTable(table);

    // The hidden row header still counts towards the width.
    const int frame = 2 * table->frameWidth();
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int height
        = sumOfRowHeights(table) + table->horizontalHeader()->height() + frame + kExtraTableHeight;
    const int width = sumOfColumnWidths(table) + table->verticalHeader()->width() + frame + extraWidth;
    table->setFixedSize(width, height);
    return table;
}
