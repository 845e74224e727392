#include "cable/CableSelection.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <limits>

namespace {
const QString kArmored = QStringLiteral("под бронированный кабель");
const QString kGoreltech = QStringLiteral("Горэлтех");

QJsonArray fixture(const QString &name)
{
    QFile file(QStringLiteral(KESTRIVA_CABLE_FIXTURES) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).array();
}

// "designation x quantity" per row, so a whole selection compares at once.
QStringList describe(const CableSelection &selection)
{
    QStringList rows;
    for (const GlandRow &row : selection.rows)
        rows << QStringLiteral("%1 x%2")
                    .arg(row.gland.value(QStringLiteral("glandName")).toString())
                    .arg(row.quantity);
    return rows;
}

CableRequest request(double powerKw, int groups, double sectionLimit, bool heatingCable = false,
    int sensors = 0, const QString &glandType = kArmored, const QString &manufacturer = kGoreltech)
{
    return CableRequest { powerKw, groups, heatingCable, sectionLimit, glandType, manufacturer, sensors };
}
} // namespace

Q_DECLARE_METATYPE(CableRequest)

class TestCableSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectsRows_data();
    void selectsRows();
    void reportsNoCable_data();
    void reportsNoCable();
    void reportsMissingGroupCount_data();
    void reportsMissingGroupCount();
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

    QTest::newRow("15 kW per group fits the second record, one cable per group")
        << request(30, 2, 240) << QStringList { "R10-arm-gt x2" };
    QTest::newRow("section limit 4 splits each group over two cables")
        << request(30, 2, 4) << QStringList { "R4-arm-gt x4" };
    QTest::newRow("100 kW under limit 4 needs ten cables of exactly 10 kW")
        << request(100, 1, 4) << QStringList { "R4-arm-gt x10" };
    QTest::newRow("limit equal to the record's section is allowed")
        << request(20, 1, 10) << QStringList { "R10-arm-gt x1" };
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
    QTest::newRow("empty record list below 100 kW")
        << QStringLiteral("empty_array.json") << request(10, 1, 240, true, 2);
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
    QTest::newRow("negative groups") << request(10, -2, 240, true, 2);
}

void TestCableSelection::reportsMissingGroupCount()
{
    QFETCH(CableRequest, input);

    const CableSelection selection = selectGlandRows(fixture(QStringLiteral("three_records.json")), input);

    QCOMPARE(selection.outcome, SelectionOutcome::GroupCountMissing);
    QVERIFY2(selection.rows.isEmpty(), "heating cable and sensor glands must not pass for a result");
}

void TestCableSelection::recordsAreSearchedInFileOrder()
{
    const CableRequest input = request(15, 1, 240);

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

    const QJsonObject record = fixture(QStringLiteral("three_records.json")).first().toObject();

    QCOMPARE(glandVariant(record, glandType, manufacturer).value(QStringLiteral("glandName")).toString(),
        expected);
}

void TestCableSelection::rowTextsLeaveNonStringsEmpty()
{
    const QJsonObject record = fixture(QStringLiteral("odd_records.json")).at(2).toObject();
    const QJsonObject gland = glandVariant(record, kArmored, kGoreltech);

    QCOMPARE(glandRowTexts(gland, 3), (QStringList { "NUMSIZE", "3", QString(), "NUMSIZE-cable", "15.5" }));
}

void TestCableSelection::emptyGlandGivesOnlyQuantity()
{
    const QJsonArray records = fixture(QStringLiteral("odd_records.json"));
    const QString atex = QStringLiteral("Атекс электро");

    // "other" of the third record is a string, the fourth has no levels.
    QCOMPARE(glandVariant(records.at(2).toObject(), kArmored, atex), QJsonObject());
    QCOMPARE(glandVariant(records.at(3).toObject(), kArmored, kGoreltech), QJsonObject());
    QCOMPARE(
        glandRowTexts(QJsonObject(), 7), (QStringList { QString(), "7", QString(), QString(), QString() }));
}

QTEST_GUILESS_MAIN(TestCableSelection)
#include "tst_cableselection.moc"
