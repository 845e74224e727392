/*
 * Tests CableGlandSelector as the window uses it. The constructor loads a JSON data file, logs the
 * record count, and on failure shows a critical box and logs a warning. selectCables then fills a
 * QTableWidget with a fixed header and one row per gland, or shows a warning box and leaves the
 * table empty. Each test makes a fresh MessageBoxRecorder, a table and a selector. The recorder
 * collects each box's icon, title and text instead of showing it. An expected log line must be
 * registered with QTest::ignoreMessage before the selector is built, because loading happens
 * inside the constructor. The last two tests hold the shipped data file to its ordering and naming
 * rules.
 */
#include "cable/CableGlandSelector.h"
#include "common/MessageBoxRecorder.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

namespace {
// Exact user-facing texts; the selector must produce them character for character, since every
// comparison below is exact.
const QString kArmored = QStringLiteral("под бронированный кабель");
const QString kUnarmored = QStringLiteral("под небронированный кабель");
const QString kGoreltech = QStringLiteral("Горэлтех");
const QString kAtex = QStringLiteral("Атекс электро");
const QString kErrorTitle = QStringLiteral("Ошибка");
const QString kNoCableText
    = QStringLiteral("Не удалось подобрать кабель при текущем ограничении по сечению.");
const QString kNoGroupCountText = QStringLiteral("Укажите количество групп/вводов.");
// The five column headers in table order: designation, quantity, gland size, cable, cable
// diameter.
const QStringList kHeaders = { "Обозначение", "Количество", "Диаметр ввода", "Кабель", "Диаметр кабеля" };

QString fixturePath(const QString &name)
{
    return QStringLiteral(KESTRIVA_CABLE_FIXTURES) + QLatin1Char('/') + name;
}

QStringList rowTexts(const QTableWidget &table, int row)
{
    // A cell without an item shows as "<no item>", so a missing cell differs from an item with
    // empty text.
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem *item = table.item(row, column);
        texts << (item ? item->text() : QStringLiteral("<no item>"));
    }
    return texts;
}

QStringList headers(const QTableWidget &table)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.horizontalHeaderItem(column)->text();
    return texts;
}

QString parserErrorOf(const QString &path)
{
    // The expected message is built from Qt's own parser wording for the file, so it follows
    // whatever QJsonParseError::errorString gives on this platform.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<fixture missing>");
    QJsonParseError error;
    QJsonDocument::fromJson(file.readAll(), &error);
    return error.errorString();
}

QString openErrorOf(const QString &path)
{
    QFile file(path);
    // The result of open is ignored; only errorString is wanted, which after a failed open holds
    // the reason the selector is expected to log.
    file.open(QIODevice::ReadOnly);
    return file.errorString();
}

// "M25 брон. Ø16.9–26.0" → the clamping range 16.9 to 26.0 mm.
bool clampingRange(const QString &glandName, double *low, double *high)
{
    // Anchored at the end, with digits, a dot and digits on each side of an en dash. A name whose
    // bounds have no decimal part does not match, and low and high are then left untouched.
    static const QRegularExpression range(QStringLiteral("Ø(\\d+\\.\\d+)–(\\d+\\.\\d+)$"));
    const QRegularExpressionMatch match = range.match(glandName);
    if (!match.hasMatch())
        return false;
    *low = match.captured(1).toDouble();
    *high = match.captured(2).toDouble();
    return true;
}
} // namespace

// Each slot builds its own recorder, table and selector, so no state passes between tests.
class TestCableGlandSelector : public QObject
{
    Q_OBJECT

private slots:
    void loadsObjectsInFileOrder_data();
    void loadsObjectsInFileOrder();
    void reportsLoadFailure_data();
    void reportsLoadFailure();
    void failedLoadSelectsNothing();
    void defaultPathIsBesideTheExecutable();
    void writesRowsIntoTheTable();
    void extraGlandRowsFollowTheSupplyRow();
    void nonStringValuesGiveEmptyCells();
    void failedSelectionShowsWarningAndLeavesTableEmpty_data();
    void failedSelectionShowsWarningAndLeavesTableEmpty();
    void everyRunStartsFromAnEmptyTable();
    void withoutTableOnlyWritesDebugLine();
    void shippedFileCarries30kWOnTheSmallestCable();
    void shippedFileIsConsistent();
};

void TestCableGlandSelector::loadsObjectsInFileOrder_data()
{
    QTest::addColumn<QString>("file");
    // The number of object elements the selector keeps; numbers, strings and other non-object
    // elements are not counted.
    QTest::addColumn<int>("records");

    QTest::newRow("three records") << QStringLiteral("three_records.json") << 3;
    QTest::newRow("empty array") << QStringLiteral("empty_array.json") << 0;
    QTest::newRow("only numbers, strings and the like") << QStringLiteral("scalars_only.json") << 0;
    QTest::newRow("objects among other elements") << QStringLiteral("mixed_elements.json") << 1;
}

void TestCableGlandSelector::loadsObjectsInFileOrder()
{
    QFETCH(QString, file);
    QFETCH(int, records);
    MessageBoxRecorder recorder;
    QTableWidget table;

    // ignoreMessage also fails the test if the line never comes, so this pins the logged count as
    // well as silencing it.
    QTest::ignoreMessage(
        QtDebugMsg, qUtf8Printable(QStringLiteral("✅ Загружено кабельных записей: %1").arg(records)));
    CableGlandSelector selector(&table, fixturePath(file));

    QCOMPARE(selector.loadedRecords().size(), records);
    QVERIFY(recorder.boxes.isEmpty());
    // Only this fixture has known figures; first and third maxSection values of 4 and 16 show the
    // file order is kept.
    if (file == QLatin1String("three_records.json")) {
        QCOMPARE(selector.loadedRecords().at(0).value("maxSection").toDouble(), 4.0);
        QCOMPARE(selector.loadedRecords().at(2).value("maxSection").toDouble(), 16.0);
    }
}

void TestCableGlandSelector::reportsLoadFailure_data()
{
    // path is what the selector opens, debugLine the full warning with path and reason, and
    // boxText what the user sees.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<QString>("boxText");

    const QString missing = fixturePath(QStringLiteral("no_such_file.json"));
    // Whatever path fails to open, the box always names cable_data.json; only the log line carries
    // the real path and reason.
    QTest::newRow("missing file")
        << missing
        << QStringLiteral("❌ Не удалось открыть \"%1\" : \"%2\"").arg(missing, openErrorOf(missing))
        << QStringLiteral("Не удалось открыть cable_data.json!");
    const QString folder = QStringLiteral(KESTRIVA_CABLE_FIXTURES);
    // A folder is expected to fail exactly like a missing file, with QFile's reason for it.
    QTest::newRow("a folder instead of a file")
        << folder << QStringLiteral("❌ Не удалось открыть \"%1\" : \"%2\"").arg(folder, openErrorOf(folder))
        << QStringLiteral("Не удалось открыть cable_data.json!");
    const QString broken = fixturePath(QStringLiteral("broken.json"));
    QTest::newRow("not valid JSON")
        << broken << QStringLiteral("❌ Ошибка парсинга JSON в \"%1\": %2").arg(broken, parserErrorOf(broken))
        << QStringLiteral("Ошибка парсинга JSON: ") + parserErrorOf(broken);
    // Valid JSON whose top level is not an array is its own failure, with no parser text in it.
    const QString object = fixturePath(QStringLiteral("top_level_object.json"));
    QTest::newRow("top level is an object")
        << object << QStringLiteral("❌ Некорректный формат JSON-файла \"%1\": ожидался массив").arg(object)
        << QStringLiteral("Некорректный формат JSON-файла!");
}

void TestCableGlandSelector::reportsLoadFailure()
{
    QFETCH(QString, path);
    QFETCH(QString, debugLine);
    QFETCH(QString, boxText);
    MessageBoxRecorder recorder;
    QTableWidget table;

    // Registered before construction, because the constructor emits this warning while loading.
    QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(debugLine));
    CableGlandSelector selector(&table, path);

    // Exactly one box per failed load, critical, with the shared error title.
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(recorder.boxes.first().title, kErrorTitle);
    QCOMPARE(recorder.boxes.first().text, boxText);
    QVERIFY(selector.loadedRecords().isEmpty());
    // Each ignoreMessage covers one occurrence, so a second call is needed for the second load,
    // which must log the same warning again.
    QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(debugLine));
    QVERIFY(!selector.loadCableData());
}

void TestCableGlandSelector::failedLoadSelectsNothing()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    // A pattern, not the full line, because the open failure reason depends on the platform.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ Не удалось открыть")));
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("no_such_file.json")));
    // The load failure's own box is dropped here, so only the box from selectCables is counted
    // below.
    recorder.boxes.clear();

    // With no records loaded, even a generous 240 mm² limit finds nothing, and the no-cable
    // warning is shown.
    selector.selectCables(10, 1, true, 240, kArmored, kGoreltech, 2);

    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.first().text, kNoCableText);
    QCOMPARE(table.rowCount(), 0);
}

void TestCableGlandSelector::defaultPathIsBesideTheExecutable()
{
    // The data file path is resolved against the application directory, not the working directory.
    QCOMPARE(CableGlandSelector::defaultDataFilePath(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources/data/cable_data.json"));
}

void TestCableGlandSelector::writesRowsIntoTheTable()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("three_records.json")));

    // 30 kW over 2 groups is 15 kW per group. Limit 4 leaves only the 4 mm² record, so each group
    // splits into 2 cables of 7.5 kW, giving a quantity of 2 × 2 = 4. The unarmored type with the
    // second maker picks the "una-other" gland.
    selector.selectCables(30, 2, false, 4, kUnarmored, kAtex, 0);

    QVERIFY(recorder.boxes.isEmpty());
    QCOMPARE(headers(table), kHeaders);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(rowTexts(table, 0), (QStringList { "R4-una-other", "4", "R4-size", "R4-cable-una", "R4.5" }));
}

void TestCableGlandSelector::extraGlandRowsFollowTheSupplyRow()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("three_records.json")));

    // 15 kW per group fits the 10 mm² record on one cable, giving a quantity of 2. The heating
    // cable and 2 sensors then add rows from the first record, with quantities 1 and 2, in that
    // order.
    selector.selectCables(30, 2, true, 240, kArmored, kGoreltech, 2);

    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(rowTexts(table, 0), (QStringList { "R10-arm-gt", "2", "R10-size", "R10-cable-arm", "R10.5" }));
    QCOMPARE(rowTexts(table, 1), (QStringList { "R4-arm-gt", "1", "R4-size", "R4-cable-arm", "R4.5" }));
    QCOMPARE(rowTexts(table, 2), (QStringList { "R4-arm-gt", "2", "R4-size", "R4-cable-arm", "R4.5" }));
}

void TestCableGlandSelector::nonStringValuesGiveEmptyCells()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("odd_records.json")));

    // 20 kW: the third record, whose "glandSize" is the number 20.
    selector.selectCables(20, 1, false, 240, kArmored, kGoreltech, 0);
    // A number where a string is expected leaves the gland size cell empty, not "20".
    QCOMPARE(rowTexts(table, 0), (QStringList { "NUMSIZE", "1", QString(), "NUMSIZE-cable", "15.5" }));

    // 30 kW per group: the fourth record, which has no gland levels at all.
    selector.selectCables(60, 2, false, 240, kArmored, kGoreltech, 0);
    // The table is reused, and the second selection replaces the first one's rows. With no gland
    // data, only the quantity cell has text.
    QCOMPARE(rowTexts(table, 0), (QStringList { QString(), "2", QString(), QString(), QString() }));
}

void TestCableGlandSelector::failedSelectionShowsWarningAndLeavesTableEmpty_data()
{
    // sectionLimit is in mm²; text is the warning box text expected.
    QTest::addColumn<double>("powerKw");
    QTest::addColumn<int>("groups");
    QTest::addColumn<double>("sectionLimit");
    QTest::addColumn<QString>("text");

    // No record fits within 1 mm² at one cable. Two cables would carry 0.75 kW each, below the 1
    // kW floor, so the search stops.
    QTest::newRow("below the 1 kW floor after one split") << 1.5 << 1 << 1.0 << kNoCableText;
    // The 4 mm² record carries 10 kW, so 1000 kW would need 100 cables. At 99 cables each carries
    // about 10.1 kW, and the split search ends there.
    QTest::newRow("split search exhausted at 99 cables") << 1000.0 << 1 << 4.0 << kNoCableText;
    QTest::newRow("no record carries the group power") << 5000.0 << 1 << 240.0 << kNoCableText;
    // Zero groups is reported as a missing group count before power is looked at, even when power
    // is also zero.
    QTest::newRow("both fields empty asks for the group count") << 0.0 << 0 << 240.0 << kNoGroupCountText;
    QTest::newRow("power without groups asks for the group count") << 10.0 << 0 << 240.0 << kNoGroupCountText;
}

// The table is first filled with three rows, so the check proves that a failed selection clears
// earlier results while keeping the headers.
void TestCableGlandSelector::failedSelectionShowsWarningAndLeavesTableEmpty()
{
    QFETCH(double, powerKw);
    QFETCH(int, groups);
    QFETCH(double, sectionLimit);
    QFETCH(QString, text);
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("three_records.json")));
    // Three rows: the supply row, one heating-cable row and one sensor row.
    selector.selectCables(30, 2, true, 240, kArmored, kGoreltech, 2);
    QCOMPARE(table.rowCount(), 3);

    selector.selectCables(powerKw, groups, true, sectionLimit, kArmored, kGoreltech, 2);

    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(recorder.boxes.first().title, kErrorTitle);
    QCOMPARE(recorder.boxes.first().text, text);
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(headers(table), kHeaders);
}

void TestCableGlandSelector::everyRunStartsFromAnEmptyTable()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, fixturePath(QStringLiteral("three_records.json")));

    // Running the same request twice must give the same three rows, not six, so the table is
    // emptied before each run.
    selector.selectCables(30, 2, true, 240, kArmored, kGoreltech, 1);
    const QStringList first = rowTexts(table, 0) + rowTexts(table, 1) + rowTexts(table, 2);
    selector.selectCables(30, 2, true, 240, kArmored, kGoreltech, 1);

    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(rowTexts(table, 0) + rowTexts(table, 1) + rowTexts(table, 2), first);
}

void TestCableGlandSelector::withoutTableOnlyWritesDebugLine()
{
    MessageBoxRecorder recorder;
    // With no table, selectCables only logs a warning. Zero groups would otherwise raise the
    // group-count box, so this shows the table check comes before any input check.
    CableGlandSelector selector(nullptr, fixturePath(QStringLiteral("three_records.json")));

    QTest::ignoreMessage(QtWarningMsg, "❌ Ошибка: tableWidget_cableglands не инициализирован!");
    selector.selectCables(0, 0, true, 240, kArmored, kGoreltech, 2);

    QVERIFY(recorder.boxes.isEmpty());
}

void TestCableGlandSelector::shippedFileCarries30kWOnTheSmallestCable()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    // The shipped file holds 15 records.
    QTest::ignoreMessage(QtDebugMsg, "✅ Загружено кабельных записей: 15");
    CableGlandSelector selector(&table, QStringLiteral(KESTRIVA_SHIPPED_CABLE_DATA));

    // One group of 30 kW, armored, first maker and no extras, so exactly one row is expected.
    selector.selectCables(30, 1, false, 240, kArmored, kGoreltech, 0);

    QVERIFY(recorder.boxes.isEmpty());
    QCOMPARE(table.rowCount(), 1);
    // 6 mm² carries 28.4 kW, 10 mm² 39.4 kW.
    QCOMPARE(rowTexts(table, 0), (QStringList { "M25 брон. Ø16.9–26.0", "1", "M25", "ВБШв 5×10", "22.3" }));
}

// Checks the shipped file as data: records ascend strictly in both power and section. Every
// pairing of the two gland types with the two makers must give four string fields. The cable
// diameter must fall inside the clamping range at the end of the gland name, the name must begin
// with the gland size, and the cable name must end in "5×" and the section.
void TestCableGlandSelector::shippedFileIsConsistent()
{
    MessageBoxRecorder recorder;
    QTableWidget table;
    CableGlandSelector selector(&table, QStringLiteral(KESTRIVA_SHIPPED_CABLE_DATA));
    const CableRecords &records = selector.loadedRecords();
    QCOMPARE(records.size(), 15);

    // Starting at zero means the first record must also have positive power and section.
    double previousPower = 0.0;
    double previousSection = 0.0;
    for (qsizetype index = 0; index < records.size(); ++index) {
        // Records are read by value here; selector.loadedRecords() stays owned by the selector.
        const QJsonObject record = records.at(index);
        const double power = record.value("maxPower").toDouble();
        const double section = record.value("maxSection").toDouble();
        QVERIFY2(power > previousPower && section > previousSection, "records ascend by section and power");
        previousPower = power;
        previousSection = section;

        for (const QString &type : { kArmored, kUnarmored }) {
            for (const QString &maker : { kGoreltech, kAtex }) {
                const QJsonObject gland = selector.glandFor(record, type, maker);
                const QString where = QStringLiteral("%1 mm², %2, %3").arg(section).arg(type, maker);
                for (const char *key : { "glandName", "glandSize", "cableName", "cableDiameter" })
                    QVERIFY2(gland.value(QLatin1String(key)).isString(), qUtf8Printable(where + " " + key));
                double low = 0.0;
                double high = 0.0;
                QVERIFY2(
                    clampingRange(gland.value("glandName").toString(), &low, &high), qUtf8Printable(where));
                bool isNumber = false;
                // cableDiameter is stored as a string and must still convert to a number.
                const double diameter = gland.value("cableDiameter").toString().toDouble(&isNumber);
                QVERIFY2(isNumber, qUtf8Printable(where));
                QVERIFY2(low <= diameter && diameter <= high,
                    qUtf8Printable(where + " diameter outside the gland"));
                QVERIFY2(gland.value("glandName").toString().startsWith(gland.value("glandSize").toString()),
                    qUtf8Printable(where));
                // QString::number writes 10.0 as "10" and 2.5 as "2.5", so a cable name for 10 mm²
                // must end in "5×10".
                const QString sectionText = QString::number(section);
                QVERIFY2(gland.value("cableName").toString().endsWith(QStringLiteral("5×") + sectionText),
                    qUtf8Printable(where));
            }
        }
    }
}

// Needs a full application, because QTableWidget is a widget.
QTEST_MAIN(TestCableGlandSelector)
#include "tst_cableglandselector.moc"
