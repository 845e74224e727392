/*
 * Checks the two calculations of TenCalculator through Qt's data-driven tests: the power each
 * heating element needs, and the surface load of a heating tube. Each _data slot declares typed,
 * named columns and adds named rows, and QTest runs the slot of the same name without the suffix
 * once per row. QFETCH in that slot reads each column back by name and type, so any change to a
 * column must be made in both places. Every row uses the one calculator member, and floating-point
 * results are compared within a tolerance, with the actual value printed on failure.
 */
#include "calc/ten/ConnectionScheme.h"
#include "calc/ten/ElementManufacturer.h"
#include "calc/ten/TenCalculator.h"

#include <QtTest>

#include <limits>

namespace {
// The enum values are converted to int once here so that rows can keep them in int columns and
// pass them to the calculator unchanged.
constexpr int kPhaseNeutral = static_cast<int>(ConnectionScheme::PhaseNeutral);
constexpr int kPhasePhase = static_cast<int>(ConnectionScheme::PhasePhase);
constexpr int kDelta = static_cast<int>(ConnectionScheme::Delta);
constexpr int kStar = static_cast<int>(ConnectionScheme::Star);
constexpr int kDoridezod = static_cast<int>(ElementManufacturer::Doridezod);
constexpr int kThirdParty = static_cast<int>(ElementManufacturer::ThirdParty);
// NaN and infinity feed rows that expect the calculator to reject input that is not finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
} // namespace

class TestTenCalculator : public QObject
{
    Q_OBJECT

private slots:
    void elementPowerForEverySchemeVoltageAndMaker_data();
    void elementPowerForEverySchemeVoltageAndMaker();
    void elementPowerWorkedExamples_data();
    void elementPowerWorkedExamples();
    void elementPowerInvalidInput_data();
    void elementPowerInvalidInput();
    void surfaceLoad_data();
    void surfaceLoad();

private:
    // The same instance serves every slot and row, so each expected result assumes that earlier
    // calls leave nothing behind that could change a later one.
    TenCalculator calculator;
};

// 10 kW shared by 6 elements: 1666.67 W each, 1700 W with the 2 % margin of
// Doridezod, 1750 W with the 5 % margin of a third-party maker; a third-party
// element rated above the voltage it sees is scaled by (rated / seen)².
void TestTenCalculator::elementPowerForEverySchemeVoltageAndMaker_data()
{
    QTest::addColumn<int>("supplyVoltage");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("elementVoltage");
    QTest::addColumn<double>("elementPower");
    QTest::addColumn<int>("marginPercent");

    // One entry per case keeps the 48 combinations readable as a table; the fields follow the
    // column order declared above.
    struct Row
    {
        const char *name;
        int supplyVoltage;
        int scheme;
        int manufacturer;
        bool valid;
        int elementVoltage;
        double elementPower;
        int marginPercent;
    };
    // For example, third-party on 220 V phase-neutral: 1666.67 W × 1.05 = 1750 W, then × (254 /
    // 220)² ≈ 1.333 gives 2332.71 W. Star on 380 V gives elements 220 V, so the same power is
    // expected. Rows expected to be invalid carry zeros that are never compared.
    const Row rows[] = {
        // Phase + neutral: the element sees the supply voltage.
        { "220 V phase-neutral Doridezod", 220, kPhaseNeutral, kDoridezod, true, 220, 1700.0, 2 },
        { "230 V phase-neutral Doridezod", 230, kPhaseNeutral, kDoridezod, true, 230, 1700.0, 2 },
        { "380 V phase-neutral Doridezod", 380, kPhaseNeutral, kDoridezod, true, 380, 1700.0, 2 },
        { "400 V phase-neutral Doridezod", 400, kPhaseNeutral, kDoridezod, true, 400, 1700.0, 2 },
        { "660 V phase-neutral Doridezod", 660, kPhaseNeutral, kDoridezod, true, 660, 1700.0, 2 },
        { "690 V phase-neutral Doridezod", 690, kPhaseNeutral, kDoridezod, true, 690, 1700.0, 2 },
        { "220 V phase-neutral third party", 220, kPhaseNeutral, kThirdParty, true, 254, 2332.71, 5 },
        { "230 V phase-neutral third party", 230, kPhaseNeutral, kThirdParty, true, 254, 2134.27, 5 },
        { "380 V phase-neutral third party", 380, kPhaseNeutral, kThirdParty, true, 430, 2240.82, 5 },
        { "400 V phase-neutral third party", 400, kPhaseNeutral, kThirdParty, true, 430, 2022.34, 5 },
        { "660 V phase-neutral third party", 660, kPhaseNeutral, kThirdParty, true, 660, 1750.0, 5 },
        { "690 V phase-neutral third party", 690, kPhaseNeutral, kThirdParty, true, 690, 1750.0, 5 },
        // Phase + phase: as phase-neutral, but not on 230 V or less.
        { "220 V phase-phase Doridezod", 220, kPhasePhase, kDoridezod, false, 0, 0.0, 0 },
        { "230 V phase-phase Doridezod", 230, kPhasePhase, kDoridezod, false, 0, 0.0, 0 },
        { "380 V phase-phase Doridezod", 380, kPhasePhase, kDoridezod, true, 380, 1700.0, 2 },
        { "400 V phase-phase Doridezod", 400, kPhasePhase, kDoridezod, true, 400, 1700.0, 2 },
        { "660 V phase-phase Doridezod", 660, kPhasePhase, kDoridezod, true, 660, 1700.0, 2 },
        { "690 V phase-phase Doridezod", 690, kPhasePhase, kDoridezod, true, 690, 1700.0, 2 },
        { "220 V phase-phase third party", 220, kPhasePhase, kThirdParty, false, 0, 0.0, 0 },
        { "230 V phase-phase third party", 230, kPhasePhase, kThirdParty, false, 0, 0.0, 0 },
        { "380 V phase-phase third party", 380, kPhasePhase, kThirdParty, true, 430, 2240.82, 5 },
        { "400 V phase-phase third party", 400, kPhasePhase, kThirdParty, true, 430, 2022.34, 5 },
        { "660 V phase-phase third party", 660, kPhasePhase, kThirdParty, true, 660, 1750.0, 5 },
        { "690 V phase-phase third party", 690, kPhasePhase, kThirdParty, true, 690, 1750.0, 5 },
        // Delta: each element across a line voltage.
        { "220 V delta Doridezod", 220, kDelta, kDoridezod, false, 0, 0.0, 0 },
        { "230 V delta Doridezod", 230, kDelta, kDoridezod, false, 0, 0.0, 0 },
        { "380 V delta Doridezod", 380, kDelta, kDoridezod, true, 380, 1700.0, 2 },
        { "400 V delta Doridezod", 400, kDelta, kDoridezod, true, 400, 1700.0, 2 },
        { "660 V delta Doridezod", 660, kDelta, kDoridezod, true, 660, 1700.0, 2 },
        { "690 V delta Doridezod", 690, kDelta, kDoridezod, true, 690, 1700.0, 2 },
        { "220 V delta third party", 220, kDelta, kThirdParty, false, 0, 0.0, 0 },
        { "230 V delta third party", 230, kDelta, kThirdParty, false, 0, 0.0, 0 },
        { "380 V delta third party", 380, kDelta, kThirdParty, true, 430, 2240.82, 5 },
        { "400 V delta third party", 400, kDelta, kThirdParty, true, 430, 2022.34, 5 },
        { "660 V delta third party", 660, kDelta, kThirdParty, true, 660, 1750.0, 5 },
        { "690 V delta third party", 690, kDelta, kThirdParty, true, 690, 1750.0, 5 },
        // Star: each element across the phase voltage of the line voltage.
        { "220 V star Doridezod", 220, kStar, kDoridezod, false, 0, 0.0, 0 },
        { "230 V star Doridezod", 230, kStar, kDoridezod, false, 0, 0.0, 0 },
        { "380 V star Doridezod", 380, kStar, kDoridezod, true, 220, 1700.0, 2 },
        { "400 V star Doridezod", 400, kStar, kDoridezod, true, 230, 1700.0, 2 },
        { "660 V star Doridezod", 660, kStar, kDoridezod, true, 380, 1700.0, 2 },
        { "690 V star Doridezod", 690, kStar, kDoridezod, true, 400, 1700.0, 2 },
        { "220 V star third party", 220, kStar, kThirdParty, false, 0, 0.0, 0 },
        { "230 V star third party", 230, kStar, kThirdParty, false, 0, 0.0, 0 },
        { "380 V star third party", 380, kStar, kThirdParty, true, 254, 2332.71, 5 },
        { "400 V star third party", 400, kStar, kThirdParty, true, 254, 2134.27, 5 },
        { "660 V star third party", 660, kStar, kThirdParty, true, 430, 2240.82, 5 },
        { "690 V star third party", 690, kStar, kThirdParty, true, 430, 2022.34, 5 },
    };
    // The values are streamed in column order, because QTest matches each value to the next
    // declared column and its type.
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.supplyVoltage << row.scheme << row.manufacturer << row.valid
                                << row.elementVoltage << row.elementPower << row.marginPercent;
    }
}

void TestTenCalculator::elementPowerForEverySchemeVoltageAndMaker()
{
    QFETCH(int, supplyVoltage);
    QFETCH(int, scheme);
    QFETCH(int, manufacturer);
    QFETCH(bool, valid);
    QFETCH(int, elementVoltage);
    QFETCH(double, elementPower);
    QFETCH(int, marginPercent);

    const ElementPowerResult result
        = calculator.calculateElementPower(supplyVoltage, 10.0, 6.0, manufacturer, scheme);

    // Validity is compared first. Invalid rows stop here, so only the validity of their result is
    // checked.
    QCOMPARE(result.valid, valid);
    if (!valid)
        return;
    QCOMPARE(result.elementVoltage, elementVoltage);
    // Expected powers are rounded to two decimals, hence the 0.01 W tolerance; on failure the
    // actual power is printed to four decimals.
    QVERIFY2(qAbs(result.elementPower - elementPower) < 0.01,
        qUtf8Printable(QString::number(result.elementPower, 'f', 4)));
    QCOMPARE(result.marginPercent, marginPercent);
}

// Traced examples: 3 kW on 3 elements is 1000 W, × 1.05 = 1050 W, × (254 / 230)² ≈ 1.2196 gives
// 1280.56 W. 12 kW on 6 is 2000 W, × 1.05 = 2100 W; on 660 V star an element sees 380 V, rated 430
// V, × (430 / 380)² ≈ 1.2805 gives 2688.99 W. Doridezod 0.5 kW on one element is 500 W × 1.02 =
// 510 W; 100000 kW on 100 elements is 1000000 W × 1.02 = 1020000 W.
void TestTenCalculator::elementPowerWorkedExamples_data()
{
    QTest::addColumn<int>("supplyVoltage");
    QTest::addColumn<double>("heaterPowerKw");
    // The count is a double so that rows can pass zero, negative and NaN counts.
    QTest::addColumn<double>("elementCount");
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("elementVoltage");
    QTest::addColumn<double>("elementPower");
    QTest::addColumn<int>("marginPercent");

    QTest::newRow("230 V 3 kW 3 elements phase-neutral third party: 1050 W seen at 230 V")
        << 230 << 3.0 << 3.0 << kThirdParty << kPhaseNeutral << 254 << 1280.56 << 5;
    QTest::newRow("660 V 12 kW 6 elements star third party: element sees 380 V")
        << 660 << 12.0 << 6.0 << kThirdParty << kStar << 430 << 2688.99 << 5;
    // At 690 V delta the expected rated voltage equals the 690 V seen, so the (rated / seen)²
    // factor is 1 and only the 5 % margin applies.
    QTest::newRow("690 V 10 kW 6 elements delta third party: no standard step, power unscaled")
        << 690 << 10.0 << 6.0 << kThirdParty << kDelta << 690 << 1750.0 << 5;
    QTest::newRow("fractional power 0.5 kW on one element")
        << 400 << 0.5 << 1.0 << kDoridezod << kDelta << 400 << 510.0 << 2;
    QTest::newRow("largest heater 100000 kW on 100 elements")
        << 400 << 100000.0 << 100.0 << kDoridezod << kStar << 230 << 1020000.0 << 2;
}

// Unlike the table test, every row here must be valid, so all four result fields are always
// compared.
void TestTenCalculator::elementPowerWorkedExamples()
{
    QFETCH(int, supplyVoltage);
    QFETCH(double, heaterPowerKw);
    QFETCH(double, elementCount);
    QFETCH(int, manufacturer);
    QFETCH(int, scheme);
    QFETCH(int, elementVoltage);
    QFETCH(double, elementPower);
    QFETCH(int, marginPercent);

    const ElementPowerResult result
        = calculator.calculateElementPower(supplyVoltage, heaterPowerKw, elementCount, manufacturer, scheme);

    QVERIFY(result.valid);
    QCOMPARE(result.elementVoltage, elementVoltage);
    QVERIFY2(qAbs(result.elementPower - elementPower) < 0.01,
        qUtf8Printable(QString::number(result.elementPower, 'f', 4)));
    QCOMPARE(result.marginPercent, marginPercent);
}

// There is no maker column, because the test checks every row with both makers.
void TestTenCalculator::elementPowerInvalidInput_data()
{
    QTest::addColumn<int>("supplyVoltage");
    QTest::addColumn<double>("heaterPowerKw");
    QTest::addColumn<double>("elementCount");
    QTest::addColumn<int>("scheme");

    // Each row breaks a single input and keeps the others at values that are valid elsewhere: 400
    // V, 10 kW, 6 elements.
    QTest::newRow("no elements") << 400 << 10.0 << 0.0 << kDelta;
    QTest::newRow("negative count") << 400 << 10.0 << -6.0 << kDelta;
    QTest::newRow("no power") << 400 << 0.0 << 6.0 << kDelta;
    QTest::newRow("negative power") << 400 << -10.0 << 6.0 << kDelta;
    QTest::newRow("power not a number") << 400 << kNaN << 6.0 << kDelta;
    QTest::newRow("infinite power") << 400 << kInfinity << 6.0 << kDelta;
    QTest::newRow("count not a number") << 400 << 10.0 << kNaN << kDelta;
    QTest::newRow("no supply voltage phase-neutral") << 0 << 10.0 << 6.0 << kPhaseNeutral;
    QTest::newRow("negative supply voltage phase-neutral") << -230 << 10.0 << 6.0 << kPhaseNeutral;
    QTest::newRow("no supply voltage delta") << 0 << 10.0 << 6.0 << kDelta;
}

void TestTenCalculator::elementPowerInvalidInput()
{
    QFETCH(int, supplyVoltage);
    QFETCH(double, heaterPowerKw);
    QFETCH(double, elementCount);
    QFETCH(int, scheme);

    // Both makers must reject the same input in the same way, with every field of the result at
    // zero.
    for (int manufacturer : { kDoridezod, kThirdParty }) {
        const ElementPowerResult result = calculator.calculateElementPower(
            supplyVoltage, heaterPowerKw, elementCount, manufacturer, scheme);
        QVERIFY(!result.valid);
        QCOMPARE(result.elementVoltage, 0);
        QCOMPARE(result.elementPower, 0.0);
        QCOMPARE(result.marginPercent, 0);
    }
}

// The expected area equals π × diameter × (length − 2 × cold zone) / 100, and the load equals
// power / area. For example, 1000 − 2 × 50 = 900, π × 10 × 900 / 100 = 282.7433, and 900 /
// 282.7433 = 3.1831. With a 499 cold zone the heated length is 2, giving 0.6283 and 100 / 0.6283 =
// 159.1549. Rows whose heated length, power or diameter is not positive, or whose input is NaN or
// a negative cold zone, expect both values to be 0.
void TestTenCalculator::surfaceLoad_data()
{
    QTest::addColumn<double>("power");
    QTest::addColumn<double>("developedLength");
    QTest::addColumn<double>("coldZone");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("surfaceArea");
    QTest::addColumn<double>("surfaceLoad");

    QTest::newRow("1000 mm, 50 mm cold zones, 10 mm, 900 W")
        << 900.0 << 1000.0 << 50.0 << 10.0 << 282.7433 << 3.1831;
    QTest::newRow("no cold zone heats the whole length")
        << 900.0 << 1000.0 << 0.0 << 10.0 << 314.1593 << 2.8648;
    QTest::newRow("cold zone 1 mm short of half") << 100.0 << 1000.0 << 499.0 << 10.0 << 0.6283 << 159.1549;
    // 1500 − 2 × 100 = 1300 and π × 13.5 × 1300 / 100 = 551.3495, so 2000 / 551.3495 = 3.6274.
    QTest::newRow("fractional diameter 13.5 mm") << 2000.0 << 1500.0 << 100.0 << 13.5 << 551.3495 << 3.6274;
    QTest::newRow("cold zone exactly half the length") << 900.0 << 1000.0 << 500.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("cold zone more than half the length") << 900.0 << 1000.0 << 600.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("no power") << 0.0 << 1000.0 << 50.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("no diameter") << 900.0 << 1000.0 << 50.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("no developed length") << 900.0 << 0.0 << 0.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("everything empty") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative power") << -900.0 << 1000.0 << 50.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("negative cold zone would enlarge the tube")
        << 900.0 << 1000.0 << -50.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("length not a number") << 900.0 << kNaN << 50.0 << 10.0 << 0.0 << 0.0;
    QTest::newRow("cold zone not a number") << 900.0 << 1000.0 << kNaN << 10.0 << 0.0 << 0.0;
}

// Both the area and the load are checked for every row, including those where both are expected to
// be zero.
void TestTenCalculator::surfaceLoad()
{
    QFETCH(double, power);
    QFETCH(double, developedLength);
    QFETCH(double, coldZone);
    QFETCH(double, diameter);
    QFETCH(double, surfaceArea);
    QFETCH(double, surfaceLoad);

    const SurfaceLoadResult result
        = calculator.calculateSurfaceLoad(power, developedLength, coldZone, diameter);

    // Expected values are given to four decimals, hence the 0.0001 tolerance; on failure the
    // actual value is printed to six decimals.
    QVERIFY2(qAbs(result.surfaceArea - surfaceArea) < 0.0001,
        qUtf8Printable(QString::number(result.surfaceArea, 'f', 6)));
    QVERIFY2(qAbs(result.surfaceLoad - surfaceLoad) < 0.0001,
        qUtf8Printable(QString::number(result.surfaceLoad, 'f', 6)));
}

// The generated main uses a QCoreApplication rather than a GUI application and runs every private
// slot. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTenCalculator)
#include "tst_tencalculator.moc"
