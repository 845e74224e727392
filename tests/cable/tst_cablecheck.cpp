/*
 * Qt Test suite for the supply cable check. It covers load current from power, copper resistance
 * corrected for temperature, voltage drop, ambient and grouping derating, the full checkCable
 * verdict on a chosen section, refusal of inputs outside the method, and the search for the
 * smallest passing section. Tests that need the data file call shippedCapacities, which reads it
 * again on every call. Most cases vary one field of referenceRun and compare figures formatted
 * through formatFixed, so expected values are written as fixed-decimal strings, or "none" for an
 * absent optional. The last slots sweep ambient temperature, circuit count and run length to check
 * that derating and drop move only in the safe direction.
 */
#include "cable/CableCheck.h"
#include "cable/CableData.h"
#include "cable/ConductorResistance.h"
#include "cable/DeratingFactors.h"
#include "cable/LoadCurrent.h"
#include "cable/SectionCapacity.h"
#include "cable/SmallestPassingSection.h"
#include "cable/VoltageDrop.h"
#include "core/NumberText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

// The supply cable check: current, conductor resistance, voltage drop,
// derating and the smallest section that passes, against the shipped
// cable_data.json (copper, PVC, 30 °C, method C, 400 V three-phase).

namespace {
// Stands for a field left empty. Rows use it to show that a missing value gives "none" or a
// refusal, never a figure.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The third field is the power factor, cos φ, so 1.0 makes these supplies purely resistive.
constexpr CableSupply kThreePhase400 { SupplyPhases::ThreePhase, 400.0, 1.0 };
constexpr CableSupply kSinglePhase230 { SupplyPhases::SinglePhase, 230.0, 1.0 };

// Builds a fresh vector on each call. A missing file stops the whole run through qFatal instead of
// failing a single test.
std::vector<SectionCapacity> shippedCapacities()
{
    QFile file(QStringLiteral(KESTRIVA_SHIPPED_CABLE_DATA));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing the shipped cable data");
    // The records pass through sectionCapacities, which, as the last slot shows, keeps only valid
    // sections and lists them once each, smallest first.
    return sectionCapacities(parseCableData(file.readAll()).records);
}

// The reference run: 30 kW over 60 m of 10 mm² PVC at 400 V.
CableCheckRequest referenceRun()
{
    // Baseline that most checkCable rows copy and then change in one field. Its expected figures
    // are 43.30 A, 2.190 Ω/km and a 9.85 V (2.46 %) drop.
    CableCheckRequest request;
    request.powerPerCableKw = 30.0;
    request.supply = kThreePhase400;
    request.lengthM = 60.0;
    // At 30 °C the PVC ambient factor is 1.00. With one circuit the grouping factor is also 1.00,
    // so the capacity equals the file's 56.87 A for 10 mm².
    request.ambientC = 30.0;
    request.insulation = CableInsulation::Pvc;
    request.circuits = 1;
    request.laying = CableLaying::Bunched;
    request.allowedDropPercent = 4.0;
    request.sectionMm2 = 10.0;
    return request;
}

// A figure as the page shows it, so a test reads like the screen.
QString shown(double value, int decimals) { return formatFixed(value, decimals); }

// An optional factor or section as text: "none" for nothing.
QString shown(const std::optional<double> &value, int decimals)
{
    // An absent optional becomes "none", which is why the data tables write "none" where no value
    // exists.
    return value ? formatFixed(*value, decimals) : QStringLiteral("none");
}
} // namespace

// The custom types must be registered with the metatype system before QTest::addColumn and QFETCH
// can hold them in a test data table.
Q_DECLARE_METATYPE(CableSupply)
Q_DECLARE_METATYPE(CableInsulation)
Q_DECLARE_METATYPE(CableLaying)
Q_DECLARE_METATYPE(CableCheckRequest)
Q_DECLARE_METATYPE(VoltageDropInput)
Q_DECLARE_METATYPE(CableCheckProblem)

class TestCableCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table, and Qt Test runs the slot of the same name once per row.
    void loadCurrent_data();
    void loadCurrent();
    void conductorResistance_data();
    void conductorResistance();
    void everySectionOfTheDataFileHasAResistance();
    void voltageDropOverTheRun_data();
    void voltageDropOverTheRun();
    void ambientFactorTakesTheSafeSide_data();
    void ambientFactorTakesTheSafeSide();
    void groupingFactorTakesTheSafeSide_data();
    void groupingFactorTakesTheSafeSide();
    void checksTheChosenSection_data();
    void checksTheChosenSection();
    void refusesInputsOutsideTheMethod_data();
    void refusesInputsOutsideTheMethod();
    void namesTheSmallestPassingSection_data();
    void namesTheSmallestPassingSection();
    void hotterRoomOrMoreCircuitsNeverRaiseTheCapacity_data();
    void hotterRoomOrMoreCircuitsNeverRaiseTheCapacity();
    void longerRunNeverLowersTheDrop_data();
    void longerRunNeverLowersTheDrop();
    void sectionsOfTheDataFileComeOnceSmallestFirst();
};

// The expected currents follow I = P / (√3 · U · cos φ) for three-phase and P / (U · cos φ) for
// single-phase. For example, 30000 / (1.732 · 400) = 43.30 A, and 10000 / 230 = 43.48 A.
void TestCableCheck::loadCurrent_data()
{
    QTest::addColumn<double>("powerKw");
    QTest::addColumn<CableSupply>("supply");
    QTest::addColumn<QString>("currentA");

    QTest::newRow("30 kW from 400 V three-phase, resistive") << 30.0 << kThreePhase400 << "43.30";
    // Dividing by cos φ 0.8 gives 43.30 / 0.8 = 54.13 A, which is the quarter more named in the
    // row.
    QTest::newRow("the same power at cos φ 0.8 draws a quarter more")
        << 30.0 << CableSupply { SupplyPhases::ThreePhase, 400.0, 0.8 } << "54.13";
    QTest::newRow("10 kW from 230 V single-phase") << 10.0 << kSinglePhase230 << "43.48";
    // A voltage other than 400 V is accepted: 100000 / (1.732 · 690) = 83.67 A.
    QTest::newRow("typed 690 V three-phase")
        << 100.0 << CableSupply { SupplyPhases::ThreePhase, 690.0, 1.0 } << "83.67";
    // Zero power must give zero current, and the inverse must then give zero power back.
    QTest::newRow("no power, no current") << 0.0 << kThreePhase400 << "0.00";
}

void TestCableCheck::loadCurrent()
{
    QFETCH(double, powerKw);
    QFETCH(CableSupply, supply);
    QFETCH(QString, currentA);

    // The result is compared after formatting to two decimals, so any change in rounding inside
    // loadCurrentA that stays below 0.005 A goes unnoticed here.
    QCOMPARE(shown(loadCurrentA(powerKw, supply), 2), currentA);
    // The inverse gives the power back.
    QVERIFY(std::abs(loadPowerKw(loadCurrentA(powerKw, supply), supply) - powerKw) < 1e-9);
}

// The expected values fit R20 · (1 + 0.00393 · (T − 20)). For 10 mm² at 70 °C that is 1.830 ·
// 1.1965 = 2.190, and at 90 °C it is 1.830 · 1.2751 = 2.333.
void TestCableCheck::conductorResistance_data()
{
    QTest::addColumn<double>("sectionMm2");
    QTest::addColumn<double>("temperatureC");
    QTest::addColumn<QString>("ohmPerKm");

    QTest::newRow("10 mm² at 20 °C is the table's value") << 10.0 << 20.0 << "1.830";
    QTest::newRow("10 mm² PVC at 70 °C") << 10.0 << 70.0 << "2.190";
    QTest::newRow("10 mm² XLPE at 90 °C") << 10.0 << 90.0 << "2.333";
    // 14.478 / 1.1965 puts the 1.5 mm² table value at 12.1 Ω/km at 20 °C.
    QTest::newRow("smallest section, 1.5 mm² at 70 °C") << 1.5 << 70.0 << "14.478";
    QTest::newRow("largest section, 240 mm² at 70 °C") << 240.0 << 70.0 << "0.090";
    // Sections outside the table, zero and NaN all make copperResistanceAt20OhmPerKm return
    // nothing, with no attempt to interpolate.
    QTest::newRow("0.75 mm² is not in the table") << 0.75 << 70.0 << "none";
    QTest::newRow("300 mm² is not in the table") << 300.0 << 70.0 << "none";
    QTest::newRow("no section") << 0.0 << 70.0 << "none";
    QTest::newRow("not a number") << kNaN << 70.0 << "none";
}

void TestCableCheck::conductorResistance()
{
    QFETCH(double, sectionMm2);
    QFETCH(double, temperatureC);
    QFETCH(QString, ohmPerKm);

    // The temperature correction runs only when the lookup found the section. An unknown section
    // therefore carries nullopt through to "none".
    const std::optional<double> atTwenty = copperResistanceAt20OhmPerKm(sectionMm2);
    const std::optional<double> atTemperature = atTwenty
        ? std::optional<double>(resistanceAtTemperatureOhmPerKm(*atTwenty, temperatureC))
        : std::nullopt;
    QCOMPARE(shown(atTemperature, 3), ohmPerKm);
}

// A section added to the data file without its resistance could never be
// checked; this catches the two tables drifting apart.
void TestCableCheck::everySectionOfTheDataFileHasAResistance()
{
    const std::vector<SectionCapacity> capacities = shippedCapacities();
    // The shipped file lists 15 sections, and this count changes whenever the file gains or loses
    // one.
    QCOMPARE(capacities.size(), size_t(15));
    // The failure message names the section that lacks a resistance.
    for (const SectionCapacity &capacity : capacities)
        QVERIFY2(copperResistanceAt20OhmPerKm(capacity.sectionMm2),
            qUtf8Printable(QStringLiteral("%1 mm²").arg(capacity.sectionMm2)));
}

// The drop follows k · I · (R · cos φ + X · sin φ) · L, with L in km, k = √3 for three-phase and k
// = 2 for single-phase. The percentage is taken against the supply voltage. The third field of
// each input is the reactance, 0.08 Ω/km.
void TestCableCheck::voltageDropOverTheRun_data()
{
    QTest::addColumn<VoltageDropInput>("input");
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("percent");

    // 1.83 Ω/km at 20 °C, lifted 50 K to the 70 °C conductor temperature, gives 2.190 Ω/km.
    const double tenSquareAt70 = 1.83 * (1.0 + 0.00393 * 50.0);
    // The current of the reference run: 30 kW at 400 V with cos φ 1 gives 43.30 A.
    const double current = 30000.0 / (std::sqrt(3.0) * 400.0);
    // 1.732 · 43.30 · 2.190 · 0.06 = 9.85 V, and 9.85 / 400 = 2.46 %.
    QTest::newRow("30 kW over 60 m of 10 mm², 400 V")
        << VoltageDropInput { current, tenSquareAt70, 0.08, 60.0, kThreePhase400 } << "9.85"
        << "2.46";
    // The drop is linear in length, so five times the run gives five times the drop: 49.27 V, or
    // 12.32 %.
    QTest::newRow("the same over 300 m")
        << VoltageDropInput { current, tenSquareAt70, 0.08, 300.0, kThreePhase400 } << "49.27"
        << "12.32";
    QTest::newRow("zero length loses nothing")
        << VoltageDropInput { current, tenSquareAt70, 0.08, 0.0, kThreePhase400 } << "0.00"
        << "0.00";
    // 2 · 43.48 A · 2.190 Ω/km · 0.06 km.
    QTest::newRow("single phase counts out and back")
        << VoltageDropInput { 10000.0 / 230.0, tenSquareAt70, 0.08, 60.0, kSinglePhase230 } << "11.42"
        << "4.97";
    // √3 · 50 A · (1 · 0.8 + 0.08 · 0.6) Ω/km · 0.1 km.
    QTest::newRow("cos φ 0.8 adds the reactance's share")
        << VoltageDropInput { 50.0, 1.0, 0.08, 100.0, CableSupply { SupplyPhases::ThreePhase, 400.0, 0.8 } }
        << "7.34"
        << "1.84";
}

void TestCableCheck::voltageDropOverTheRun()
{
    QFETCH(VoltageDropInput, input);
    QFETCH(QString, volts);
    QFETCH(QString, percent);

    // volts and percent come back together in one VoltageDrop, and both are checked to two
    // decimals.
    const VoltageDrop drop = voltageDrop(input);
    QCOMPARE(shown(drop.volts, 2), volts);
    QCOMPARE(shown(drop.percent, 2), percent);
}

// A temperature between listed rows takes the next hotter row, which has the lower factor. PVC is
// listed from 10 to 60 °C and XLPE up to 80 °C. Anything outside the range, or NaN, gives no
// factor.
void TestCableCheck::ambientFactorTakesTheSafeSide_data()
{
    QTest::addColumn<CableInsulation>("insulation");
    QTest::addColumn<double>("ambientC");
    QTest::addColumn<QString>("factor");

    const CableInsulation pvc = CableInsulation::Pvc;
    const CableInsulation xlpe = CableInsulation::Xlpe;
    QTest::newRow("PVC at the reference 30 °C") << pvc << 30.0 << "1.00";
    QTest::newRow("PVC at a listed 40 °C") << pvc << 40.0 << "0.87";
    // 32 °C rounds up to the 35 °C row (0.94), not down to the 30 °C row.
    QTest::newRow("PVC at 32 °C takes 35 °C") << pvc << 32.0 << "0.94";
    // There is no tolerance: 40.1 °C already moves past the 40 °C row to the 45 °C row.
    QTest::newRow("PVC at 40.1 °C takes 45 °C") << pvc << 40.1 << "0.79";
    QTest::newRow("PVC at the coolest listed 10 °C") << pvc << 10.0 << "1.22";
    QTest::newRow("PVC at 12 °C takes 15 °C") << pvc << 12.0 << "1.17";
    QTest::newRow("PVC at its hottest listed 60 °C") << pvc << 60.0 << "0.50";
    QTest::newRow("PVC at 61 °C is beyond its table") << pvc << 61.0 << "none";
    // A temperature is judged against the table of its own insulation, so a row listed only for
    // XLPE does not serve PVC.
    QTest::newRow("PVC at 70 °C, listed only for XLPE") << pvc << 70.0 << "none";
    QTest::newRow("below the table") << pvc << 9.9 << "none";
    QTest::newRow("frost is below the table") << pvc << -20.0 << "none";
    QTest::newRow("XLPE at 62 °C takes 65 °C") << xlpe << 62.0 << "0.65";
    QTest::newRow("XLPE at its hottest listed 80 °C") << xlpe << 80.0 << "0.41";
    QTest::newRow("XLPE at 80.5 °C is beyond its table") << xlpe << 80.5 << "none";
    QTest::newRow("XLPE at 20 °C") << xlpe << 20.0 << "1.08";
    QTest::newRow("no temperature") << xlpe << kNaN << "none";
}

void TestCableCheck::ambientFactorTakesTheSafeSide()
{
    QFETCH(CableInsulation, insulation);
    QFETCH(double, ambientC);
    QFETCH(QString, factor);

    QCOMPARE(shown(ambientTemperatureFactor(insulation, ambientC), 2), factor);
}

// A count between listed counts takes the next larger listed count, as 10 → 12 and 13 → 16 show.
// Bunched circuits end at 20. A count of zero or below gives no factor.
void TestCableCheck::groupingFactorTakesTheSafeSide_data()
{
    QTest::addColumn<CableLaying>("laying");
    QTest::addColumn<int>("circuits");
    QTest::addColumn<QString>("factor");

    const CableLaying bunched = CableLaying::Bunched;
    const CableLaying wall = CableLaying::SingleLayerOnWall;
    QTest::newRow("one circuit alone") << bunched << 1 << "1.00";
    QTest::newRow("two bunched") << bunched << 2 << "0.80";
    QTest::newRow("three bunched") << bunched << 3 << "0.70";
    QTest::newRow("ten bunched take twelve") << bunched << 10 << "0.45";
    QTest::newRow("thirteen bunched take sixteen") << bunched << 13 << "0.41";
    QTest::newRow("twenty bunched, the table's end") << bunched << 20 << "0.38";
    QTest::newRow("twenty-one are beyond the table") << bunched << 21 << "none";
    QTest::newRow("no circuit") << bunched << 0 << "none";
    QTest::newRow("a negative count") << bunched << -3 << "none";
    QTest::newRow("two in one layer on a wall") << wall << 2 << "0.85";
    QTest::newRow("nine in one layer on a wall") << wall << 9 << "0.70";
    // In one layer on a wall the factor stays at 0.70 from nine circuits up to 20, yet 21 is still
    // refused.
    QTest::newRow("no further reduction in one layer beyond nine") << wall << 20 << "0.70";
    QTest::newRow("one layer of twenty-one is beyond the table") << wall << 21 << "none";
}

void TestCableCheck::groupingFactorTakesTheSafeSide()
{
    QFETCH(CableLaying, laying);
    QFETCH(int, circuits);
    QFETCH(QString, factor);

    QCOMPARE(shown(groupingFactor(laying, circuits), 2), factor);
}

// Capacity in amperes is the file's current for the section times the ambient and grouping
// factors. Capacity in kW is the power drawn at that current on the request's supply.
void TestCableCheck::checksTheChosenSection_data()
{
    QTest::addColumn<CableCheckRequest>("request");
    QTest::addColumn<QStringList>("figures"); // I A, R Ω/km, ΔU V, ΔU %, capacity A, capacity kW
    QTest::addColumn<bool>("withinCapacity");
    QTest::addColumn<bool>("withinDrop");

    // The file's 39.40 kW for 10 mm² corresponds to 39400 / (1.732 · 400) = 56.87 A.
    QTest::newRow("30 kW over 60 m of 10 mm² PVC passes")
        << referenceRun() << QStringList { "43.30", "2.190", "9.85", "2.46", "56.87", "39.40" } << true
        << true;
    // At 300 m the drop of 12.32 % exceeds the allowed 4 %, while the capacity is unchanged.
    CableCheckRequest far = referenceRun();
    far.lengthM = 300.0;
    QTest::newRow("the same over 300 m loses too much")
        << far << QStringList { "43.30", "2.190", "49.27", "12.32", "56.87", "39.40" } << true << false;
    CableCheckRequest near = referenceRun();
    near.lengthM = 0.0;
    QTest::newRow("zero length loses nothing")
        << near << QStringList { "43.30", "2.190", "0.00", "0.00", "56.87", "39.40" } << true << true;
    CableCheckRequest hot = referenceRun();
    hot.ambientC = 50.0;
    // 40.38 / 56.87 = 0.71, which is the PVC factor at 50 °C, and 39.40 · 0.71 = 27.97 kW falls
    // below the 30 kW asked.
    QTest::newRow("at 50 °C 10 mm² carries only 28 kW")
        << hot << QStringList { "43.30", "2.190", "9.85", "2.46", "40.38", "27.97" } << false << true;
    CableCheckRequest grouped = referenceRun();
    grouped.circuits = 3;
    grouped.laying = CableLaying::SingleLayerOnWall;
    // 44.93 / 56.87 = 0.79 is the one-layer factor for three circuits.
    QTest::newRow("three circuits in one layer on a wall")
        << grouped << QStringList { "43.30", "2.190", "9.85", "2.46", "44.93", "31.13" } << true << true;
    CableCheckRequest xlpe = referenceRun();
    xlpe.insulation = CableInsulation::Xlpe;
    xlpe.ambientC = 50.0;
    // The data file's PVC capacity with the XLPE factor: on the safe side of
    // a real XLPE cable, which carries more.
    QTest::newRow("XLPE runs hotter and derates less")
        << xlpe << QStringList { "43.30", "2.333", "10.50", "2.63", "46.63", "32.31" } << true << true;
    CableCheckRequest singlePhase = referenceRun();
    singlePhase.powerPerCableKw = 10.0;
    singlePhase.supply = kSinglePhase230;
    // 10 kW is far below the file's 39.4 kW, but at 230 V it draws 43 A.
    QTest::newRow("single phase is judged by its current")
        << singlePhase << QStringList { "43.48", "2.190", "11.42", "4.97", "56.87", "13.08" } << true
        << false;
    CableCheckRequest heavySinglePhase = singlePhase;
    heavySinglePhase.powerPerCableKw = 15.0;
    heavySinglePhase.lengthM = 10.0;
    // 15000 / 230 = 65.22 A is above 56.87 A, so the current fails while the short 10 m run keeps
    // the drop at 1.24 %.
    QTest::newRow("15 kW at 230 V is too much current for 10 mm²")
        << heavySinglePhase << QStringList { "65.22", "2.190", "2.86", "1.24", "56.87", "13.08" } << false
        << true;
    CableCheckRequest exactlyFull = referenceRun();
    exactlyFull.powerPerCableKw = 39.4;
    // The current equals the capacity exactly, and it still counts as within capacity, so the
    // comparison includes the limit.
    QTest::newRow("exactly the file's power is within it")
        << exactlyFull << QStringList { "56.87", "2.190", "12.94", "3.24", "56.87", "39.40" } << true << true;
}

void TestCableCheck::checksTheChosenSection()
{
    QFETCH(CableCheckRequest, request);
    QFETCH(QStringList, figures);
    QFETCH(bool, withinCapacity);
    QFETCH(bool, withinDrop);

    // Every row expects no problem, so its inputs must stay inside the ambient and grouping
    // tables.
    const CableCheckResult result = checkCable(request, shippedCapacities());

    QCOMPARE(result.problem, CableCheckProblem::None);
    QCOMPARE((QStringList { shown(result.currentA, 2), shown(result.resistanceOhmPerKm, 3),
                 shown(result.drop.volts, 2), shown(result.drop.percent, 2), shown(result.capacityA, 2),
                 shown(result.capacityKw, 2) }),
        figures);
    QCOMPARE(result.withinCapacity, withinCapacity);
    QCOMPARE(result.withinDrop, withinDrop);
    // passes() must be exactly the conjunction of the two verdicts.
    QCOMPARE(result.passes(), withinCapacity && withinDrop);
}

// Each row breaks one input of the reference run. cos φ must lie in (0, 1], power must not be
// negative or NaN, voltage must be positive, length must not be negative or NaN, and the allowed
// drop must not be zero. Ambient, circuits and section must be inside their tables.
void TestCableCheck::refusesInputsOutsideTheMethod_data()
{
    QTest::addColumn<CableCheckRequest>("request");
    QTest::addColumn<CableCheckProblem>("problem");

    // Each row gets its own copy of the reference run, so a change made for one row never reaches
    // another.
    const auto with = [](auto change) {
        CableCheckRequest request = referenceRun();
        change(request);
        return request;
    };
    QTest::newRow("cos φ 0") << with([](CableCheckRequest &r) { r.supply.powerFactor = 0.0; })
                             << CableCheckProblem::PowerFactorOutOfRange;
    QTest::newRow("cos φ above 1") << with([](CableCheckRequest &r) { r.supply.powerFactor = 1.01; })
                                   << CableCheckProblem::PowerFactorOutOfRange;
    QTest::newRow("negative cos φ") << with([](CableCheckRequest &r) { r.supply.powerFactor = -0.5; })
                                    << CableCheckProblem::PowerFactorOutOfRange;
    QTest::newRow("no cos φ") << with([](CableCheckRequest &r) { r.supply.powerFactor = kNaN; })
                              << CableCheckProblem::PowerFactorOutOfRange;
    QTest::newRow("no power") << with([](CableCheckRequest &r) { r.powerPerCableKw = kNaN; })
                              << CableCheckProblem::PowerMissing;
    QTest::newRow("negative power") << with([](CableCheckRequest &r) { r.powerPerCableKw = -1.0; })
                                    << CableCheckProblem::PowerMissing;
    QTest::newRow("zero voltage") << with([](CableCheckRequest &r) { r.supply.voltageV = 0.0; })
                                  << CableCheckProblem::VoltageMissing;
    QTest::newRow("no voltage") << with([](CableCheckRequest &r) { r.supply.voltageV = kNaN; })
                                << CableCheckProblem::VoltageMissing;
    QTest::newRow("no length") << with([](CableCheckRequest &r) { r.lengthM = kNaN; })
                               << CableCheckProblem::LengthMissing;
    QTest::newRow("negative length") << with([](CableCheckRequest &r) { r.lengthM = -5.0; })
                                     << CableCheckProblem::LengthMissing;
    QTest::newRow("no drop allowed") << with([](CableCheckRequest &r) { r.allowedDropPercent = 0.0; })
                                     << CableCheckProblem::AllowedDropMissing;
    QTest::newRow("PVC at 65 °C, beyond its table")
        << with([](CableCheckRequest &r) { r.ambientC = 65.0; }) << CableCheckProblem::AmbientOutsideTable;
    QTest::newRow("XLPE at 85 °C, beyond its table") << with([](CableCheckRequest &r) {
        r.insulation = CableInsulation::Xlpe;
        r.ambientC = 85.0;
    }) << CableCheckProblem::AmbientOutsideTable;
    QTest::newRow("5 °C, below the table")
        << with([](CableCheckRequest &r) { r.ambientC = 5.0; }) << CableCheckProblem::AmbientOutsideTable;
    QTest::newRow("no ambient temperature")
        << with([](CableCheckRequest &r) { r.ambientC = kNaN; }) << CableCheckProblem::AmbientOutsideTable;
    QTest::newRow("25 circuits") << with([](CableCheckRequest &r) { r.circuits = 25; })
                                 << CableCheckProblem::CircuitsOutsideTable;
    QTest::newRow("no circuit") << with([](CableCheckRequest &r) { r.circuits = 0; })
                                << CableCheckProblem::CircuitsOutsideTable;
    QTest::newRow("a section the data file lacks")
        << with([](CableCheckRequest &r) { r.sectionMm2 = 0.75; }) << CableCheckProblem::SectionUnknown;
    QTest::newRow("no section chosen")
        << with([](CableCheckRequest &r) { r.sectionMm2 = kNaN; }) << CableCheckProblem::SectionUnknown;
}

// Every refusal must also fail passes().
void TestCableCheck::refusesInputsOutsideTheMethod()
{
    QFETCH(CableCheckRequest, request);
    QFETCH(CableCheckProblem, problem);

    const CableCheckResult result = checkCable(request, shippedCapacities());
    QCOMPARE(result.problem, problem);
    QVERIFY(!result.passes());
    // The smallest-section search ignores the chosen section. Only the SectionUnknown rows
    // therefore still yield a section; every other problem leaves the search with nothing.
    QCOMPARE(smallestPassingSection(request, shippedCapacities()).has_value(),
        problem == CableCheckProblem::SectionUnknown);
}

// Each row names the smallest section of the file that passes both current and drop for the
// request. A section passes only when both the current and the drop stay within limits.
void TestCableCheck::namesTheSmallestPassingSection_data()
{
    QTest::addColumn<CableCheckRequest>("request");
    QTest::addColumn<QString>("section");

    QTest::newRow("30 kW over 60 m: 10 mm² already passes") << referenceRun() << "10.0";
    CableCheckRequest far = referenceRun();
    far.lengthM = 300.0;
    QTest::newRow("30 kW over 300 m needs 35 mm² for 4 %") << far << "35.0";
    // The row above already stored its own copy of far, so raising the limit here affects only the
    // next row.
    far.allowedDropPercent = 8.0;
    QTest::newRow("an own substation's 8 % allows 16 mm²") << far << "16.0";
    CableCheckRequest hot = referenceRun();
    hot.ambientC = 50.0;
    QTest::newRow("at 50 °C 16 mm² carries it") << hot << "16.0";
    CableCheckRequest singlePhase = referenceRun();
    singlePhase.powerPerCableKw = 20.0;
    singlePhase.supply = kSinglePhase230;
    // Zero length removes the drop, so only the current decides. 20000 / 230 = 86.96 A, and 25 mm²
    // is the first section to carry it.
    singlePhase.lengthM = 0.0;
    QTest::newRow("20 kW at 230 V draws 87 A: 25 mm²") << singlePhase << "25.0";
    CableCheckRequest veryFar = referenceRun();
    veryFar.lengthM = 5000.0;
    // Even the largest section exceeds 4 % over 5 km, so the search finds nothing.
    QTest::newRow("5 km is too far for any one cable") << veryFar << "none";
    CableCheckRequest tooMuch = referenceRun();
    tooMuch.powerPerCableKw = 300.0;
    tooMuch.lengthM = 0.0;
    QTest::newRow("300 kW is too much for any one cable") << tooMuch << "none";
}

void TestCableCheck::namesTheSmallestPassingSection()
{
    QFETCH(CableCheckRequest, request);
    QFETCH(QString, section);

    const std::vector<SectionCapacity> capacities = shippedCapacities();
    // Checks minimality as well as the value: the section found must pass, and the section before
    // it in the file must fail.
    const std::optional<double> smallest = smallestPassingSection(request, capacities);
    QCOMPARE(shown(smallest, 1), section);
    if (!smallest)
        return;
    // It passes, and the next smaller section of the file does not.
    CableCheckRequest atSmallest = request;
    atSmallest.sectionMm2 = *smallest;
    QVERIFY(checkCable(atSmallest, capacities).passes());
    // The loop starts at index 1, so when the smallest section found is the file's first entry
    // there is no smaller section to test. The check relies on the list being ascending with each
    // section once.
    for (size_t index = 1; index < capacities.size(); ++index) {
        if (capacities[index].sectionMm2 != *smallest)
            continue;
        CableCheckRequest smaller = request;
        smaller.sectionMm2 = capacities[index - 1].sectionMm2;
        QVERIFY(!checkCable(smaller, capacities).passes());
    }
}

// Rows cover both insulations, both layings and the two ends plus the middle of the section range.
void TestCableCheck::hotterRoomOrMoreCircuitsNeverRaiseTheCapacity_data()
{
    QTest::addColumn<CableInsulation>("insulation");
    QTest::addColumn<CableLaying>("laying");
    QTest::addColumn<double>("sectionMm2");

    QTest::newRow("PVC bunched, 10 mm²") << CableInsulation::Pvc << CableLaying::Bunched << 10.0;
    QTest::newRow("PVC in one layer, 1.5 mm²")
        << CableInsulation::Pvc << CableLaying::SingleLayerOnWall << 1.5;
    QTest::newRow("XLPE bunched, 240 mm²") << CableInsulation::Xlpe << CableLaying::Bunched << 240.0;
    QTest::newRow("XLPE in one layer, 50 mm²")
        << CableInsulation::Xlpe << CableLaying::SingleLayerOnWall << 50.0;
}

void TestCableCheck::hotterRoomOrMoreCircuitsNeverRaiseTheCapacity()
{
    QFETCH(CableInsulation, insulation);
    QFETCH(CableLaying, laying);
    QFETCH(double, sectionMm2);

    const std::vector<SectionCapacity> capacities = shippedCapacities();
    CableCheckRequest request = referenceRun();
    request.insulation = insulation;
    request.laying = laying;
    request.sectionMm2 = sectionMm2;
    // The sweep runs exactly over the insulation's ambient table, so every temperature in it must
    // be accepted.
    const AmbientSpan span = ambientTemperatureSpan(insulation);
    int checked = 0;
    for (int circuits = 1; circuits <= kMostGroupedCircuits; ++circuits) {
        // Reset for each circuit count. Starting at infinity lets the first temperature pass the
        // comparison.
        double previousAtThisCount = std::numeric_limits<double>::infinity();
        // Half-degree steps reach temperatures between listed rows and so exercise the rounding up
        // to the hotter row.
        for (double ambientC = span.lowestC; ambientC <= span.highestC; ambientC += 0.5) {
            request.circuits = circuits;
            request.ambientC = ambientC;
            const CableCheckResult result = checkCable(request, capacities);
            QCOMPARE(result.problem, CableCheckProblem::None);
            QVERIFY2(result.capacityA <= previousAtThisCount,
                qUtf8Printable(QStringLiteral("%1 °C, %2 circuits").arg(ambientC).arg(circuits)));
            previousAtThisCount = result.capacityA;
            // At the same temperature, one circuit fewer must never carry less.
            if (circuits > 1) {
                CableCheckRequest fewer = request;
                fewer.circuits = circuits - 1;
                QVERIFY2(result.capacityA <= checkCable(fewer, capacities).capacityA,
                    qUtf8Printable(QStringLiteral("%1 °C, %2 circuits").arg(ambientC).arg(circuits)));
            }
            ++checked;
        }
    }
    // Guards against a span or circuit range that silently runs too few points.
    QVERIFY(checked > 1000);
}

void TestCableCheck::longerRunNeverLowersTheDrop_data()
{
    QTest::addColumn<CableSupply>("supply");
    QTest::addColumn<double>("sectionMm2");

    QTest::newRow("400 V three-phase, resistive, 10 mm²") << kThreePhase400 << 10.0;
    // A low power factor makes the reactance term carry a large share of the drop.
    QTest::newRow("400 V three-phase, cos φ 0.3, 240 mm²")
        << CableSupply { SupplyPhases::ThreePhase, 400.0, 0.3 } << 240.0;
    QTest::newRow("230 V single-phase, 1.5 mm²") << kSinglePhase230 << 1.5;
}

void TestCableCheck::longerRunNeverLowersTheDrop()
{
    QFETCH(CableSupply, supply);
    QFETCH(double, sectionMm2);

    const std::vector<SectionCapacity> capacities = shippedCapacities();
    CableCheckRequest request = referenceRun();
    request.supply = supply;
    request.sectionMm2 = sectionMm2;
    // Starting below zero lets the 0 m step, with its zero drop, pass the first comparison.
    double previous = -1.0;
    bool lostTheLimit = false;
    // 401 lengths from 0 to 3000 m in 7.5 m steps. The drop percentage must never decrease along
    // the way.
    for (double lengthM = 0.0; lengthM <= 3000.0; lengthM += 7.5) {
        request.lengthM = lengthM;
        const CableCheckResult result = checkCable(request, capacities);
        QVERIFY2(result.drop.percent >= previous, qUtf8Printable(QStringLiteral("%1 m").arg(lengthM)));
        // Once too long, a longer run never passes the drop again.
        QVERIFY(!(lostTheLimit && result.withinDrop));
        // Remembers whether the previous, shorter run already exceeded the limit.
        lostTheLimit = !result.withinDrop;
        previous = result.drop.percent;
    }
    // Each row must exceed the drop limit somewhere by 3000 m.
    QVERIFY(lostTheLimit);
}

// The records include a repeated 16 mm², a zero section, a section given as the string "6" and a
// record with no section. Only three valid sections remain, sorted ascending.
void TestCableCheck::sectionsOfTheDataFileComeOnceSmallestFirst()
{
    const QJsonArray records { QJsonObject { { "maxPower", 40 }, { "maxSection", 16 } },
        QJsonObject { { "maxPower", 20 }, { "maxSection", 4 } },
        QJsonObject { { "maxPower", 99 }, { "maxSection", 16 } },
        QJsonObject { { "maxPower", 5 }, { "maxSection", 0 } },
        QJsonObject { { "maxPower", 7 }, { "maxSection", "6" } }, QJsonObject { { "maxPower", 9 } },
        QJsonObject { { "maxPower", 12.1 }, { "maxSection", 1.5 } } };

    QStringList listed;
    // Builds the records directly from the array, without reading the file.
    for (const SectionCapacity &capacity : sectionCapacities(CableRecords(records)))
        listed << QStringLiteral("%1 mm² %2 kW").arg(capacity.sectionMm2).arg(capacity.maxPowerKw);
    // A repeated section keeps its first record, as the selection would.
    QCOMPARE(listed, (QStringList { "1.5 mm² 12.1 kW", "4 mm² 20 kW", "16 mm² 40 kW" }));
}

// Generates a main that runs the suite without a GUI application.
QTEST_GUILESS_MAIN(TestCableCheck)
#include "tst_cablecheck.moc"
