#include "calc/ten/ReferenceTable.h"

#include "widgets/ControlStyles.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

// Widest a column grows, px; a longer text wraps onto more lines, so the
// widest table still fits a window 1024 px wide.
constexpr int kWidestColumn = 200;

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

} // namespace

QTableWidget *makeReferenceTable(const QStringList &headers, const QList<QStringList> &rows)
{
    auto *table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    fillCells(table, rows);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    styleTable(table);

    // The table is exactly as large as its cells, which follow the theme's
    // fonts and paddings: the theme is applied after the page is built, and
    // a cell measured before it would cut its wrapped text. Columns keep to
    // their contents (styleTable), rows to their wrapped text.
    // No column stretches, so the width asked for is that of the columns
    // and not the width the table happens to have; it never needs scroll
    // bars.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return table;
}
