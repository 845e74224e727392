/*
 * Loads the cable records from the data file once, at construction, and fills the cable tab's
 * result table from each selection. The constructor runs loadCableData, which reads the file and
 * hands its bytes to parseCableData. A file that cannot be opened, or content that is not JSON or
 * not an array, is logged, shown in a critical box and leaves the records empty. selectCables
 * resets the table and leaves the choice to selectGlandRows over the stored records. It then
 * writes one table row per GlandRow, or shows a warning box for either failure outcome instead.
 */
#include "cable/CableGlandSelector.h"

#include "cable/CableData.h"
#include "core/DataLocation.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTableWidget>

namespace {
// The leading slash lets the name be appended straight to the folder from dataFolderFor.
const QString kDataFileName = QStringLiteral("/cable_data.json");

// Texts of the message boxes. The log lines in loadCableData word the same failures with the file
// path added.
const QString kErrorTitle = QStringLiteral("Ошибка");
const QString kOpenFailedText = QStringLiteral("Не удалось открыть cable_data.json!");
const QString kParseFailedText = QStringLiteral("Ошибка парсинга JSON: ");
const QString kNotAnArrayText = QStringLiteral("Некорректный формат JSON-файла!");
const QString kNoCableText
    = QStringLiteral("Не удалось подобрать кабель при текущем ограничении по сечению.");
const QString kNoGroupCountText = QStringLiteral("Укажите количество групп/вводов.");

// Five headers, in the order in which glandRowTexts returns a row's texts. setupTable takes the
// column count from this list.
const QStringList kColumnHeaders = { QStringLiteral("Обозначение"), QStringLiteral("Количество"),
    QStringLiteral("Диаметр ввода"), QStringLiteral("Кабель"), QStringLiteral("Диаметр кабеля") };
// Initial widths of the five columns, px.
const QList<int> kColumnWidthsPx = { 120, 80, 100, 200, 100 };

void reportLoadFailure(const QString &text) { MessageBoxes::show(QMessageBox::Critical, kErrorTitle, text); }
} // namespace

CableGlandSelector::CableGlandSelector(QTableWidget *table)
    : CableGlandSelector(table, defaultDataFilePath())
{
}

// The path is stored before loading because loadCableData reads dataFilePath. A failed load
// therefore shows its message box while the selector is still being built.
CableGlandSelector::CableGlandSelector(QTableWidget *table, const QString &dataFilePath)
    : tableWidget_cableglands(table)
    , dataFilePath(dataFilePath)
{
    loadCableData();
}

QString CableGlandSelector::defaultDataFilePath()
{
    return dataFolderFor(QCoreApplication::applicationDirPath(), currentHostSystem()) + kDataFileName;
}

bool CableGlandSelector::loadCableData()
{
    // Clearing first means a failed reload keeps no records from an earlier load, so every
    // selection then finds no cable.
    records = CableRecords();

    QFile file(dataFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote()
            << QStringLiteral("❌ Не удалось открыть \"%1\" : \"%2\"").arg(dataFilePath, file.errorString());
        reportLoadFailure(kOpenFailedText);
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();

    const CableData data = parseCableData(content);
    if (data.problem == CableDataProblem::NotJson) {
        qWarning().noquote()
            << QStringLiteral("❌ Ошибка парсинга JSON в \"%1\": %2").arg(dataFilePath, data.parseError);
        reportLoadFailure(kParseFailedText + data.parseError);
        return false;
    }
    if (data.problem == CableDataProblem::NotAnArray) {
        qWarning().noquote()
            << QStringLiteral("❌ Некорректный формат JSON-файла \"%1\": ожидался массив").arg(dataFilePath);
        reportLoadFailure(kNotAnArrayText);
        return false;
    }
    // Records are stored only after both problems are ruled out. An array without objects still
    // loads, with zero records.
    records = data.records;
    qDebug().noquote() << QStringLiteral("✅ Загружено кабельных записей: %1").arg(records.size());
    return true;
}

CableSelection CableGlandSelector::selectCables(double totalPowerKw, int groupCount, bool heatingCable,
    double sectionLimitMm2, const QString &glandType, const QString &manufacturer, int sensorCount)
{
    // Without a table nothing is searched, and a default CableSelection is returned.
    if (!tableWidget_cableglands) {
        qWarning().noquote() << QStringLiteral("❌ Ошибка: tableWidget_cableglands не инициализирован!");
        return CableSelection();
    }
    // The table is reset before the search, so both warning outcomes leave it with headers and no
    // rows.
    setupTable();

    const CableRequest request { totalPowerKw, groupCount, heatingCable, sectionLimitMm2, glandType,
        manufacturer, sensorCount };
    const CableSelection selection = selectGlandRows(records, request);
    if (selection.outcome == SelectionOutcome::GroupCountMissing) {
        MessageBoxes::show(QMessageBox::Warning, kErrorTitle, kNoGroupCountText);
        return selection;
    }
    if (selection.outcome == SelectionOutcome::NoCableFits) {
        MessageBoxes::show(QMessageBox::Warning, kErrorTitle, kNoCableText);
        return selection;
    }
    // Rows keep the selection's order: the supply gland first, then any heating and sensor glands.
    for (const GlandRow &row : selection.rows)
        addGlandRow(row.gland, row.quantity);
    return selection;
}

void CableGlandSelector::setupTable()
{
    tableWidget_cableglands->setRowCount(0);
    tableWidget_cableglands->setColumnCount(kColumnHeaders.size());
    tableWidget_cableglands->setHorizontalHeaderLabels(kColumnHeaders);
    for (int column = 0; column < kColumnWidthsPx.size(); ++column)
        tableWidget_cableglands->setColumnWidth(column, kColumnWidthsPx.at(column));
}

QJsonObject CableGlandSelector::glandFor(
    const QJsonObject &record, const QString &glandType, const QString &manufacturer) const
{
    return glandVariant(record, glandType, manufacturer);
}

void CableGlandSelector::addGlandRow(const QJsonObject &gland, qint64 quantity)
{
    // New rows go at the end. Each cell gets a new item that the table takes over through setItem.
    if (!tableWidget_cableglands)
        return;
    const int row = tableWidget_cableglands->rowCount();
    tableWidget_cableglands->insertRow(row);
    const QStringList texts = glandRowTexts(gland, quantity);
    for (int column = 0; column < texts.size(); ++column)
        tableWidget_cableglands->setItem(row, column, new QTableWidgetItem(texts.at(column)));
}
