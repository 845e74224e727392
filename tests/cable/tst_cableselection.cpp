/*
 * Tests selectGlandRows, which turns a CableRequest into a CableSelection: an outcome, rows of
 * gland and quantity, and the supply cable's section and power per cable. It also tests
 * glandVariant and glandRowTexts. Fixed fixtures pin single cases and boundary numbers.
 * referenceSelection is a plain nested loop over split counts and records, and
 * matchesThePlainSearch checks selectGlandRows against it on 3000 seeded random requests per data
 * set. The reference reads records with Qt's parser, while the selection under test reads what
 * parseCableData loaded, so that parser is covered as well.
 */
#include "cable/CableSelection.h"

#include "cable/CableData.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

namespace {
const QString kArmored = QStringLiteral("под бронированный кабель");
const QString kGoreltech = QStringLiteral("Горэлтех");

QJsonArray fixture(const QString &name)
{
    QFile file(QStringLiteral(KESTRIVA_CABLE_FIXTURES) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qUtf8Printable(name));
    // A file that is not a JSON array gives an empty QJsonArray here, not an error.
    return QJsonDocument::fromJson(file.readAll()).array();
}

// "designation x quantity" per row, so a whole selection compares at once.
QStringList describe(const CableSelection &selection)
{
    // For example, a supply row of gland "R4-arm-gt" with quantity 4 reads "R4-arm-gt x4".
    QStringList rows;
    for (const GlandRow &row : selection.rows)
        rows << QStringLiteral("%1 x%2")
                    .arg(row.gland.value(QStringLiteral("glandName")).toString())
                    .arg(row.quantity);
    return rows;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qUtf8Printable(path));
    return file.readAll();
}

// The object elements of a data file's content, as Qt's parser reads them.
QJsonArray objectsOf(const QByteArray &content)
{
    // Non-object elements are dropped, so the reference walks only records, in file order.
    QJsonArray objects;
    for (const QJsonValue &value : QJsonDocument::fromJson(content).array()) {
        if (value.isObject())
            objects.append(value);
    }
    return objects;
}

CableRequest request(double powerKw, int groups, double sectionLimit, bool heatingCable = false,
    int sensors = 0, const QString &glandType = kArmored, const QString &manufacturer = kGoreltech)
{
    // The helper takes the section limit third, but CableRequest lists heatingCable before it. So
    // request(30, 2, 4) means 30 kW, 2 groups and a limit of 4 mm², with no extras.
    return CableRequest { powerKw, groups, heatingCable, sectionLimit, glandType, manufacturer, sensors };
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The selection written the plain way: each record's two figures read as
// the JSON says, then one linear walk over all records per split count, so
// a faster search can be proven to give the same result.
CableSelection referenceSelection(const QJsonArray &records, const CableRequest &request)
{
    CableSelection selection;
    // Checked before any record is read, so such a selection never has rows, not even heating or
    // sensor rows.
    if (request.groupCount <= 0) {
        selection.outcome = SelectionOutcome::GroupCountMissing;
        return selection;
    }
    struct Figures
    {
        bool present;
        double powerKw;
        double sectionMm2;
    };
    QList<Figures> figures;
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        figures.append(Figures { value.isObject() && record.contains(QStringLiteral("maxPower"))
                && record.contains(QStringLiteral("maxSection")),
            record.value(QStringLiteral("maxPower")).toDouble(),
            record.value(QStringLiteral("maxSection")).toDouble() });
    }
    // For example, 30 kW over 2 groups gives 15 kW per group.
    const double powerPerGroupKw = request.totalPowerKw / static_cast<double>(request.groupCount);
    // Split counts run from 1 up to kSplitCountLimit - 1; the tests pin 99 as the last one tried.
    for (int splitCount = 1; splitCount < kSplitCountLimit; ++splitCount) {
        const double powerPerCableKw = powerPerGroupKw / splitCount;
        // The 1 kW floor applies only from the second split, so a group under 1 kW is still tried
        // once. For 1.5 kW, split 2 gives 0.75 kW and the loop ends with no rows.
        if (splitCount > 1 && powerPerCableKw < kMinimumPowerPerCableKw)
            return selection;
        for (int index = 0; index < figures.size(); ++index) {
            const Figures &record = figures.at(index);
            // The comparisons are negated, so a NaN power or limit fails every record. An infinite
            // power stays infinite at every split, so it fits nothing, while minus infinity fits
            // the first record within the limit.
            if (!record.present || !(powerPerCableKw <= record.powerKw)
                || !(request.sectionLimitMm2 >= record.sectionMm2))
                continue;
            // The first fitting record in file order wins, so of two records with equal figures
            // the earlier is taken.
            selection.outcome = SelectionOutcome::Selected;
            selection.rows.append(GlandRow {
                glandVariant(records.at(index).toObject(), request.glandType, request.manufacturer),
                static_cast<qint64>(request.groupCount) * splitCount });
            const QJsonObject firstGland
                = glandVariant(records.first().toObject(), request.glandType, request.manufacturer);
            // Rows come in a fixed order: supply, heating cable with quantity 1, then sensors with
            // quantity sensorCount.
            if (request.heatingCable)
                selection.rows.append(GlandRow { firstGland, 1 });
            if (request.sensorCount > 0)
                selection.rows.append(GlandRow { firstGland, request.sensorCount });
            return selection;
        }
    }
    return selection;
}

// A data file of many records in no order, with repeated powers and
// sections (ties), integer and fractional figures, records without a figure
// or with a string figure, and elements that are no records.
QJsonArray generatedRecords(int count, quint32 seed)
{
    // Seeded, so the same file is generated on every run and a failure can be reproduced.
    QRandomGenerator random(seed);
    const QList<double> sections
        = { 0.5, 1.5, 2.5, 4, 6, 10, 16, 25, 35, 50, 70, 95, 120, 150, 185, 240, 300 };
    QJsonArray records;
    for (int index = 0; index < count; ++index) {
        const QString name = QStringLiteral("N%1").arg(index);
        // The same gland sits under armored with both makers and under unarmored with the first
        // maker only, so unarmored with the other maker finds no gland.
        const QJsonObject gland { { "glandName", name }, { "glandSize", "M20" },
            { "cableName", name + "-cable" }, { "cableDiameter", "12.5" } };
        QJsonObject record { { "cableArmored", QJsonObject { { "goreltech", gland }, { "other", gland } } },
            { "cableUnarmored", QJsonObject { { "goreltech", gland } } } };
        // kind is 0 to 99. 0 drops maxSection, 1 makes power the string "10", 2 puts a string
        // element before the record, and 2 and 3 leave out maxPower. Any other kind gets a numeric
        // power, half the time a multiple of 0.25 up to 499.75, so that ties are likely.
        const int kind = random.bounded(100);
        if (kind != 0)
            record.insert("maxSection", sections.at(random.bounded(sections.size())));
        if (kind == 1)
            record.insert("maxPower", QStringLiteral("10"));
        else if (kind == 2)
            records.append(QStringLiteral("no record"));
        else if (kind != 3)
            record.insert(
                "maxPower", random.bounded(2) ? random.bounded(2000) * 0.25 : random.bounded(600.0));
        records.append(record);
    }
    return records;
}

// A request near the records' own figures: powers at and just past a
// record's capacity times a split count, section limits equal to a record's
// section, and figures no field gives (not a number, infinite, negative).
CableRequest randomRequest(QRandomGenerator &random, const QJsonArray &records)
{
    const QStringList glandTypes = { "под бронированный кабель", "под небронированный кабель", "под трубу" };
    const QStringList makers = { "Горэлтех", "Атекс электро" };
    const QList<double> odd = { kNaN, kInfinity, -kInfinity, -1.0, 0.0 };
    // records must not be empty; all three data sets hold records.
    const QJsonObject sample = records.at(random.bounded(records.size())).toObject();
    // 1 appears twice so single groups come more often; 0 and -1 reach the missing-group-count
    // path.
    const int groups = QList<int> { 1, 1, 2, 3, 7, 1000, 0, -1 }.at(random.bounded(8));
    // 1 to 119, so requests reach past the last split count of 99.
    const int splits = random.bounded(1, 120);

    CableRequest result;
    result.groupCount = groups;
    // For example, power 10, 3 splits and 2 groups give 60 kW total, which is exactly 10 kW per
    // cable at 3 splits. The nextafter case lands one step above that boundary.
    const double capacity = sample.value("maxPower").toDouble() * splits * qMax(groups, 1);
    switch (random.bounded(6)) {
    case 0:
        result.totalPowerKw = odd.at(random.bounded(odd.size()));
        break;
    case 1:
        result.totalPowerKw = capacity;
        break;
    case 2:
        result.totalPowerKw = std::nextafter(capacity, kInfinity);
        break;
    default:
        // Cases 3 to 5 all draw a plain power in [0, 100000).
        result.totalPowerKw = random.bounded(100000.0);
    }
    const QList<double> limits = { 25, 50, 70, 95, 120, 150, 185, 240 };
    switch (random.bounded(5)) {
    case 0:
        result.sectionLimitMm2 = odd.at(random.bounded(odd.size()));
        break;
    case 1:
        // A limit equal to the sampled record's section tests the inclusive bound.
        result.sectionLimitMm2 = sample.value("maxSection").toDouble();
        break;
    default:
        result.sectionLimitMm2 = limits.at(random.bounded(limits.size()));
    }
    result.heatingCable = random.bounded(2);
    result.sensorCount = random.bounded(5);
    result.glandType = glandTypes.at(random.bounded(glandTypes.size()));
    result.manufacturer = makers.at(random.bounded(makers.size()));
    return result;
}

QString describeRequest(const CableRequest &request)
{
    // 17 significant digits print a double exactly, so a boundary value in a failure message can
    // be pasted back as it is.
    return QStringLiteral("P=%1 N=%2 S=%3")
        .arg(request.totalPowerKw, 0, 'g', 17)
        .arg(request.groupCount)
        .arg(request.sectionLimitMm2, 0, 'g', 17);
}
} // namespace

// Both types become QTest data columns, which needs them registered as metatypes.
Q_DECLARE_METATYPE(CableRequest)
Q_DECLARE_METATYPE(SelectionOutcome)

class TestCableSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectsRows_data();
    void selectsRows();
    void reportsTheSupplyCableChosen_data();
    void reportsTheSupplyCableChosen();
    void reportsNoCable_data();
    void reportsNoCable();
    void reportsMissingGroupCount_data();
    void reportsMissingGroupCount();
    void pinsBoundariesTiesAndOddFigures_data();
    void pinsBoundariesTiesAndOddFigures();
    void matchesThePlainSearch_data();
    void matchesThePlainSearch();
    void recordsAreSearchedInFileOrder();
    void recordsWithoutPowerOrSectionAreSkipped();
    void stringPowerCountsAsZero();
    void glandVariantFollowsTypeAndMaker_data();
    void glandVariantFollowsTypeAndMaker();
    void rowTextsLeaveNonStringsEmpty();
    void emptyGlandGivesOnlyQuantity();
};

void TestCableSelection::selectsRows_data()
{
    QTest::addColumn<CableRequest>("input");
    QTest::addColumn<QStringList>("expected");

    // In three_records.json the 4 mm² record carries 10 kW, so 15 kW per group needs the 10 mm²
    // record, one cable per group, giving a quantity of 2.
    QTest::newRow("15 kW per group fits the second record, one cable per group")
        << request(30, 2, 240) << QStringList { "R10-arm-gt x2" };
    // 15 kW > 10 kW on one cable; on 2 cables 7.5 kW fits, so the quantity is 2 groups × 2 = 4.
    QTest::newRow("section limit 4 splits each group over two cables")
        << request(30, 2, 4) << QStringList { "R4-arm-gt x4" };
    // 100 / 10 = 10 kW, exactly the record's capacity, so split 10 fits and splits 1 to 9 do not.
    QTest::newRow("100 kW under limit 4 needs ten cables of exactly 10 kW")
        << request(100, 1, 4) << QStringList { "R4-arm-gt x10" };
    QTest::newRow("limit equal to the record's section is allowed")
        << request(20, 1, 10) << QStringList { "R10-arm-gt x1" };
    // 0 kW fits any record with non-negative capacity, so the first in the limit is taken, once
    // for each of the 3 groups.
    QTest::newRow("zero power takes the first record within the limit")
        << request(0, 3, 25) << QStringList { "R4-arm-gt x3" };
    QTest::newRow("group power below 1 kW is still tried once")
        << request(0.5, 1, 4) << QStringList { "R4-arm-gt x1" };
    QTest::newRow("heating cable and two sensors use the first record")
        << request(30, 2, 240, true, 2) << QStringList { "R10-arm-gt x2", "R4-arm-gt x1", "R4-arm-gt x2" };
    QTest::newRow("one sensor alone gives quantity 1")
        << request(30, 2, 240, false, 1) << QStringList { "R10-arm-gt x2", "R4-arm-gt x1" };
    QTest::newRow("extra glands follow the gland type and maker") << request(30, 1, 240, true, 0,
        QStringLiteral("под небронированный кабель"),
        QStringLiteral("Атекс электро")) << QStringList { "R16-una-other x1", "R4-una-other x1" };
    // 1000 / 100 = 10 kW per group fits the 4 mm² record on one cable, giving a quantity of 100 ×
    // 1.
    QTest::newRow("many groups multiply the split count")
        << request(1000, 100, 4) << QStringList { "R4-arm-gt x100" };
}

void TestCableSelection::selectsRows()
{
    QFETCH(CableRequest, input);
    QFETCH(QStringList, expected);

    const CableSelection selection = selectGlandRows(fixture(QStringLiteral("three_records.json")), input);

    QCOMPARE(selection.outcome, SelectionOutcome::Selected);
    QCOMPARE(describe(selection), expected);
}

// The cable check takes the section and the power of each cable from here.
void TestCableSelection::reportsTheSupplyCableChosen_data()
{
    QTest::addColumn<CableRequest>("input");
    QTest::addColumn<double>("sectionMm2");
    QTest::addColumn<double>("powerPerCableKw");

    QTest::newRow("15 kW per group on one cable of the second record") << request(30, 2, 240) << 10.0 << 15.0;
    // 30 / 2 = 15 kW per group, over 2 cables under limit 4, is 7.5 kW per cable.
    QTest::newRow("two cables per group under limit 4 carry 7.5 kW each") << request(30, 2, 4) << 4.0 << 7.5;
    QTest::newRow("ten cables of exactly 10 kW") << request(100, 1, 4) << 4.0 << 10.0;
    // 30 kW on one group skips the 4 and 10 mm² records and lands on the 16 mm² one, with or
    // without extras.
    QTest::newRow("extra glands do not change the supply cable")
        << request(30, 1, 240, true, 3) << 16.0 << 30.0;
}

void TestCableSelection::reportsTheSupplyCableChosen()
{
    QFETCH(CableRequest, input);
    QFETCH(double, sectionMm2);
    QFETCH(double, powerPerCableKw);

    // The same fixture as selectsRows, so the expected sections are 4, 10 and 16 mm².
    const CableSelection selection = selectGlandRows(fixture(QStringLiteral("three_records.json")), input);

    QCOMPARE(selection.outcome, SelectionOutcome::Selected);
    QCOMPARE(selection.supplySectionMm2, sectionMm2);
    QCOMPARE(selection.powerPerCableKw, powerPerCableKw);
    // Total power over every cable chosen, as the check's power field shows it.
    QCOMPARE(input.totalPowerKw / static_cast<double>(selection.rows.first().quantity), powerPerCableKw);
}

void TestCableSelection::reportsNoCable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<CableRequest>("input");

    QTest::newRow("1.5 kW with no record in the limit stops at the 1 kW floor")
        << QStringLiteral("three_records.json") << request(1.5, 1, 1, true, 2);
    QTest::newRow("split count 99 still above every record")
        << QStringLiteral("three_records.json") << request(1000, 1, 4, true, 2);
    QTest::newRow("group power no record carries at any split")
        << QStringLiteral("three_records.json") << request(5000, 1, 240, true, 2);
    // 10 kW reaches the 1 kW floor at split 11 (10 / 11 < 1) and stops there.
    QTest::newRow("empty record list below 100 kW")
        << QStringLiteral("empty_array.json") << request(10, 1, 240, true, 2);
    // 500 kW stays above 1 kW per cable for all 99 splits (500 / 99 ≈ 5.05), so the split limit
    // ends it instead.
    QTest::newRow("empty record list from 100 kW on")
        << QStringLiteral("empty_array.json") << request(500, 1, 240, true, 2);
    QTest::newRow("infinite power") << QStringLiteral("three_records.json")
                                    << request(std::numeric_limits<double>::infinity(), 1, 240, true, 2);
}

void TestCableSelection::reportsNoCable()
{
    QFETCH(QString, file);
    QFETCH(CableRequest, input);

    const CableSelection selection = selectGlandRows(fixture(file), input);

    QCOMPARE(selection.outcome, SelectionOutcome::NoCableFits);
    QVERIFY2(selection.rows.isEmpty(), "heating cable and sensor glands must not pass for a result");
}

void TestCableSelection::reportsMissingGroupCount_data()
{
    QTest::addColumn<CableRequest>("input");

    // An empty groups field reads as 0; without groups there is no power per
    // group, whatever the power.
    QTest::newRow("zero groups and zero power") << request(0, 0, 240, true, 2);
    QTest::newRow("zero groups with power") << request(10, 0, 240, true, 2);
    // A negative count is treated the same as zero.
    QTest::newRow("negative groups") << request(10, -2, 240, true, 2);
}

void TestCableSelection::reportsMissingGroupCount()
{
    QFETCH(CableRequest, input);

    const CableSelection selection = selectGlandRows(fixture(QStringLiteral("three_records.json")), input);

    QCOMPARE(selection.outcome, SelectionOutcome::GroupCountMissing);
    QVERIFY2(selection.rows.isEmpty(), "heating cable and sensor glands must not pass for a result");
}

void TestCableSelection::pinsBoundariesTiesAndOddFigures_data()
{
    QTest::addColumn<CableRequest>("input");
    QTest::addColumn<SelectionOutcome>("outcome");
    QTest::addColumn<QStringList>("expected");

    const auto selected = SelectionOutcome::Selected;
    const auto none = SelectionOutcome::NoCableFits;
    // tricky_records.json in file order (power kW / section mm²): A 10/16,
    // B 10/16, C 5/4, D 25/50, E 25/25, F 0/1, G -3/0.5, H 100/240, a string,
    // NOSECTION 1000/-, BIG 100000/300.
    QTest::newRow("power exactly at a capacity fits; of two equal records the first wins")
        << request(10, 1, 16) << selected << QStringList { "A-arm-gt x1" };
    // One step above 10 kW fails every single cable; at 2 cables A is again the first to fit.
    QTest::newRow("just above a capacity splits in two")
        << request(std::nextafter(10.0, 11.0), 1, 16) << selected << QStringList { "A-arm-gt x2" };
    // The limit leaves out A, B, D and E. 10 kW fails C's 5 kW on one cable, but 2 cables give
    // exactly 5 kW.
    QTest::newRow("limit just below a section leaves the record out")
        << request(10, 1, std::nextafter(16.0, 0.0)) << selected << QStringList { "C-arm-gt x2" };
    // Limit 25 leaves out D at 50 mm², so E at 25 mm² carries 25 kW exactly.
    QTest::newRow("equal power, the thinner later record within a tighter limit")
        << request(25, 1, 25) << selected << QStringList { "E-arm-gt x1" };
    QTest::newRow("equal power, the earlier record once the limit allows it")
        << request(25, 1, 50) << selected << QStringList { "D-arm-gt x1" };
    // Within 1 mm² only F and G remain; 0 ≤ 0 fits F, while G's -3 kW does not.
    QTest::newRow("zero power on a zero-capacity record")
        << request(0, 1, 1) << selected << QStringList { "F-arm-gt x1" };
    // Only G fits the limit, and 0 ≤ -3 fails. Split 2 gives 0 kW, below the floor, so the search
    // ends.
    QTest::newRow("zero power where only a negative capacity is allowed")
        << request(0, 1, 0.5) << none << QStringList {};
    QTest::newRow("negative power fits a negative capacity")
        << request(-5, 1, 0.5) << selected << QStringList { "G-arm-gt x1" };
    QTest::newRow("negative power takes the first record within the limit")
        << request(-1, 1, 240) << selected << QStringList { "A-arm-gt x1" };
    QTest::newRow("below 1 kW per cable after the first split")
        << request(0.5, 1, 1) << none << QStringList {};
    // Split 2 gives exactly 1 kW, which is not below the floor, so it is tried and fails; split 3
    // gives 0.67 kW and stops.
    QTest::newRow("exactly 1 kW per cable is still tried") << request(2, 1, 1) << none << QStringList {};
    // 11 kW on 2 cables is 5.5 kW, above C's 5; on 3 cables it is 11 / 3 ≈ 3.67 kW, which fits.
    QTest::newRow("three cables of 3.67 kW")
        << request(11, 1, 4) << selected << QStringList { "C-arm-gt x3" };
    // BIG's 300 mm² exceeds 240 and A to E carry at most 25 kW, so only H fits: 9900 / 99 = 100 kW
    // exactly.
    QTest::newRow("split count 99 exactly at a capacity")
        << request(9900, 1, 240) << selected << QStringList { "H-arm-gt x99" };
    QTest::newRow("just past split count 99")
        << request(std::nextafter(9900.0, 1e9), 1, 240) << none << QStringList {};
    // 29700 / 3 = 9900 kW per group, on 99 cables, giving a quantity of 3 × 99 = 297.
    QTest::newRow("groups times split count 99")
        << request(29700, 3, 240) << selected << QStringList { "H-arm-gt x297" };
    QTest::newRow("record without a section is never chosen")
        << request(500, 1, 1e9) << selected << QStringList { "BIG-arm-gt x1" };
    // 1 kW over INT_MAX groups fits A on one cable, so the quantity equals the group count without
    // overflow.
    QTest::newRow("largest group count") << request(1, std::numeric_limits<int>::max(), 16) << selected
                                         << QStringList { "A-arm-gt x2147483647" };
    QTest::newRow("power not a number") << request(kNaN, 1, 240) << none << QStringList {};
    QTest::newRow("limit not a number") << request(10, 1, kNaN) << none << QStringList {};
    QTest::newRow("infinite power") << request(kInfinity, 1, 1e9) << none << QStringList {};
    QTest::newRow("minus infinite power")
        << request(-kInfinity, 1, 240) << selected << QStringList { "A-arm-gt x1" };
    QTest::newRow("infinite limit") << request(50000, 1, kInfinity) << selected
                                    << QStringList { "BIG-arm-gt x1" };
    // No record has a section at or below -1 mm².
    QTest::newRow("negative limit") << request(-5, 1, -1) << none << QStringList {};
    // Even with A and B tied and A chosen, the extra rows come from the first element, which is A.
    QTest::newRow("extra rows come from the first record, even a tied one") << request(
        10, 1, 16, true, 4) << selected << QStringList { "A-arm-gt x1", "A-arm-gt x1", "A-arm-gt x4" };
}

void TestCableSelection::pinsBoundariesTiesAndOddFigures()
{
    QFETCH(CableRequest, input);
    QFETCH(SelectionOutcome, outcome);
    QFETCH(QStringList, expected);

    const CableSelection selection = selectGlandRows(fixture(QStringLiteral("tricky_records.json")), input);

    QCOMPARE(selection.outcome, outcome);
    QCOMPARE(describe(selection), expected);
}

void TestCableSelection::matchesThePlainSearch_data()
{
    QTest::addColumn<QByteArray>("content");

    // Three data sets: the shipped file, the tricky fixture, and 10,000 generated records written
    // out with toJson so that parseCableData reads them.
    QTest::newRow("shipped data file") << fileContent(QStringLiteral(KESTRIVA_SHIPPED_CABLE_DATA));
    QTest::newRow("tricky records") << fileContent(
        QStringLiteral(KESTRIVA_CABLE_FIXTURES) + QStringLiteral("/tricky_records.json"));
    QTest::newRow("10,000 generated records") << QJsonDocument(generatedRecords(10000, 20261213)).toJson();
}

void TestCableSelection::matchesThePlainSearch()
{
    QFETCH(QByteArray, content);
    // A fixed seed, so the 3000 requests are the same on every run.
    QRandomGenerator random(1312);
    constexpr int kRequests = 3000;
    // The plain search reads the records with Qt's parser; the selection
    // searches them as the program loads them.
    const QJsonArray records = objectsOf(content);
    const CableData loaded = parseCableData(content);
    // Every data set must load without a problem; otherwise the comparison would run on an empty
    // list.
    QCOMPARE(loaded.problem, CableDataProblem::None);
    const CableRecords &searched = loaded.records;

    for (int run = 0; run < kRequests; ++run) {
        const CableRequest input = randomRequest(random, records);
        const CableSelection expected = referenceSelection(records, input);
        const CableSelection actual = selectGlandRows(searched, input);
        // Only outcome and rows are compared; the supply section and power per cable are checked
        // by reportsTheSupplyCableChosen.
        QVERIFY2(actual.outcome == expected.outcome, qUtf8Printable(describeRequest(input)));
        QVERIFY2(actual.rows.size() == expected.rows.size(), qUtf8Printable(describeRequest(input)));
        for (int row = 0; row < expected.rows.size(); ++row) {
            QVERIFY2(actual.rows.at(row).gland == expected.rows.at(row).gland,
                qUtf8Printable(describeRequest(input)));
            QCOMPARE(actual.rows.at(row).quantity, expected.rows.at(row).quantity);
        }
    }
}

void TestCableSelection::recordsAreSearchedInFileOrder()
{
    const CableRequest input = request(15, 1, 240);

    // The same 15 kW request picks a different record once the file order changes: the first
    // fitting record in the file wins, not the thinnest.
    QCOMPARE(describe(selectGlandRows(fixture(QStringLiteral("three_records.json")), input)),
        QStringList { "R10-arm-gt x1" });
    QCOMPARE(describe(selectGlandRows(fixture(QStringLiteral("three_records_swapped.json")), input)),
        QStringList { "R16-arm-gt x1" });
}

void TestCableSelection::recordsWithoutPowerOrSectionAreSkipped()
{
    // The first record lacks "maxPower": the search passes it by even at
    // 0 kW, yet it still gives the heating cable gland.
    const CableSelection selection
        = selectGlandRows(fixture(QStringLiteral("odd_records.json")), request(5, 1, 240, true));

    // Supply comes from the third record, NUMSIZE, whose gland name has no suffix; the heating row
    // comes from the first record, which has no power.
    QCOMPARE(describe(selection), (QStringList { "NUMSIZE x1", "NOPOWER-arm-gt x1" }));
}

void TestCableSelection::stringPowerCountsAsZero()
{
    const QJsonArray records = fixture(QStringLiteral("odd_records.json"));

    QCOMPARE(describe(selectGlandRows(records, request(0, 1, 4))), QStringList { "STRPOWER-arm-gt x1" });
    // 1 kW is more than the 0 kW that "10" counts as, and the limit keeps
    // the other records out: only the split stops it.
    QCOMPARE(selectGlandRows(records, request(1, 1, 4)).outcome, SelectionOutcome::NoCableFits);
}

void TestCableSelection::glandVariantFollowsTypeAndMaker_data()
{
    // Per these rows, only a type containing the unarmored marker, in any letter case, picks
    // unarmored. Pipe, heating cable and metal-hose armored types pick armored, and a maker name
    // that differs even in letter case picks "other".
    QTest::addColumn<QString>("glandType");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("expected");

    const QString atex = QStringLiteral("Атекс электро");
    QTest::newRow("armoured, Горэлтех") << kArmored << kGoreltech << "R4-arm-gt";
    QTest::newRow("unarmoured, Горэлтех")
        << QStringLiteral("под небронированный кабель") << kGoreltech << "R4-una-gt";
    QTest::newRow("armoured in metal hose")
        << QStringLiteral("под бронированный кабель в металлорукаве") << atex << "R4-arm-other";
    QTest::newRow("unarmoured in metal hose")
        << QStringLiteral("под небронированный кабель в металлорукаве") << atex << "R4-una-other";
    QTest::newRow("pipe uses armoured") << QStringLiteral("под трубу") << kGoreltech << "R4-arm-gt";
    QTest::newRow("heating cable uses armoured")
        << QStringLiteral("под греющий кабель") << kGoreltech << "R4-arm-gt";
    QTest::newRow("unarmoured marker in capitals")
        << QStringLiteral("ПОД НЕБРОНИРОВАННЫЙ КАБЕЛЬ") << kGoreltech << "R4-una-gt";
    QTest::newRow("maker name in lower case reads other")
        << kArmored << QStringLiteral("горэлтех") << "R4-arm-other";
}

void TestCableSelection::glandVariantFollowsTypeAndMaker()
{
    QFETCH(QString, glandType);
    QFETCH(QString, manufacturer);
    QFETCH(QString, expected);

    // The first record of three_records.json, whose gland names all start with R4.
    const QJsonObject record = fixture(QStringLiteral("three_records.json")).first().toObject();

    QCOMPARE(glandVariant(record, glandType, manufacturer).value(QStringLiteral("glandName")).toString(),
        expected);
}

void TestCableSelection::rowTextsLeaveNonStringsEmpty()
{
    // The third record, whose glandSize is the number 20.
    const QJsonObject record = fixture(QStringLiteral("odd_records.json")).at(2).toObject();
    const QJsonObject gland = glandVariant(record, kArmored, kGoreltech);

    // Columns follow the table headers. The quantity is written as given, 3, and the numeric gland
    // size becomes an empty string.
    QCOMPARE(glandRowTexts(gland, 3), (QStringList { "NUMSIZE", "3", QString(), "NUMSIZE-cable", "15.5" }));
}

void TestCableSelection::emptyGlandGivesOnlyQuantity()
{
    const QJsonArray records = fixture(QStringLiteral("odd_records.json"));
    const QString atex = QStringLiteral("Атекс электро");

    // "other" of the third record is a string, the fourth has no levels.
    QCOMPARE(glandVariant(records.at(2).toObject(), kArmored, atex), QJsonObject());
    QCOMPARE(glandVariant(records.at(3).toObject(), kArmored, kGoreltech), QJsonObject());
    // An empty gland still gives five cells, with only the quantity filled in.
    QCOMPARE(
        glandRowTexts(QJsonObject(), 7), (QStringList { QString(), "7", QString(), QString(), QString() }));
}

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestCableSelection)
#include "tst_cableselection.moc"
