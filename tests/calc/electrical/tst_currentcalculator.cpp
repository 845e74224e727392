/*
 * Tests CurrentCalculator::calculateCurrent as a pure function. Each row of the first table gives
 * two inputs, a power factor, a mode and a network type, and the test compares the returned
 * amperes with a value worked out by hand. The second table feeds zero divisors and only requires
 * that the result not be finite, because the page turns such values into an input error.
 */
#include "calc/electrical/CurrentCalculator.h"

#include <QtTest>

#include <cmath>

// Registering both enums lets the QTest columns and QFETCH carry them through QVariant.
Q_DECLARE_METATYPE(CalculationMode)
Q_DECLARE_METATYPE(NetworkType)

// The current of a load for each mode and supply, and the inputs that make
// it infinite or undefined (which the page reports as an input error).
class TestCurrentCalculator : public QObject
{
    Q_OBJECT

private slots:
    void calculateCurrent_data();
    void calculateCurrent();
    void zeroDivisorsGiveNoFiniteCurrent_data();
    void zeroDivisorsGiveNoFiniteCurrent();
};

void TestCurrentCalculator::calculateCurrent_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("powerFactor");
    QTest::addColumn<CalculationMode>("mode");
    QTest::addColumn<NetworkType>("network");
    QTest::addColumn<double>("expectedA");

    const auto pv = CalculationMode::PowerVoltage;
    // Power is given in kilowatts, so 10 becomes 10000 W. With the √3 of a three-phase line this
    // gives 10000 / (0.8 · 400 · 1.732) ≈ 18.04 A.
    QTest::newRow("three-phase 10 kW 400 V cos 0.8")
        << 10.0 << 400.0 << 0.8 << pv << NetworkType::ThreePhaseAc
        << 10000.0 / (0.8 * 400.0 * std::sqrt(3.0));
    // Single phase drops the √3: 10000 / (0.8 · 400) = 31.25 A.
    QTest::newRow("single-phase 10 kW 400 V cos 0.8")
        << 10.0 << 400.0 << 0.8 << pv << NetworkType::SinglePhaseAc << 31.25;
    QTest::newRow("direct current ignores power factor")
        << 10.0 << 400.0 << 0.3 << pv << NetworkType::DirectCurrent << 25.0;
    // Current from power and resistance is √(P/R) = √(2000 / 50) = √40 ≈ 6.32 A, whatever the
    // power factor or network.
    QTest::newRow("power and resistance") << 2.0 << 50.0 << 1.0 << CalculationMode::PowerResistance
                                          << NetworkType::ThreePhaseAc << std::sqrt(40.0);
    QTest::newRow("power and resistance ignore the network")
        << 2.0 << 50.0 << 0.5 << CalculationMode::PowerResistance << NetworkType::SinglePhaseAc
        << std::sqrt(40.0);
    // Ohm's law gives 230 / 100 = 2.3 A.
    QTest::newRow("voltage and resistance")
        << 230.0 << 100.0 << 1.0 << CalculationMode::VoltageResistance << NetworkType::DirectCurrent << 2.3;
    QTest::newRow("no power, no current") << 0.0 << 230.0 << 1.0 << pv << NetworkType::SinglePhaseAc << 0.0;
    // Enum values outside the named ones give 0 rather than any formula.
    QTest::newRow("unknown mode") << 10.0 << 400.0 << 0.8 << static_cast<CalculationMode>(7)
                                  << NetworkType::ThreePhaseAc << 0.0;
    QTest::newRow("unknown network") << 10.0 << 400.0 << 0.8 << pv << static_cast<NetworkType>(5) << 0.0;
}

void TestCurrentCalculator::calculateCurrent()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, powerFactor);
    QFETCH(CalculationMode, mode);
    QFETCH(NetworkType, network);
    QFETCH(double, expectedA);
    QCOMPARE(CurrentCalculator().calculateCurrent(first, second, powerFactor, mode, network), expectedA);
}

void TestCurrentCalculator::zeroDivisorsGiveNoFiniteCurrent_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("powerFactor");
    QTest::addColumn<CalculationMode>("mode");
    QTest::addColumn<NetworkType>("network");

    const auto pv = CalculationMode::PowerVoltage;
    // 10000 / 0 is infinite and the zero-power row's 0 / 0 is NaN, and std::isfinite rejects both.
    QTest::newRow("zero voltage three-phase") << 10.0 << 0.0 << 0.8 << pv << NetworkType::ThreePhaseAc;
    QTest::newRow("zero power factor single-phase")
        << 10.0 << 230.0 << 0.0 << pv << NetworkType::SinglePhaseAc;
    QTest::newRow("zero voltage direct current") << 10.0 << 0.0 << 1.0 << pv << NetworkType::DirectCurrent;
    QTest::newRow("zero power and zero voltage") << 0.0 << 0.0 << 0.8 << pv << NetworkType::ThreePhaseAc;
    QTest::newRow("zero resistance with power")
        << 2.0 << 0.0 << 1.0 << CalculationMode::PowerResistance << NetworkType::ThreePhaseAc;
    QTest::newRow("zero resistance with voltage")
        << 230.0 << 0.0 << 1.0 << CalculationMode::VoltageResistance << NetworkType::ThreePhaseAc;
}

void TestCurrentCalculator::zeroDivisorsGiveNoFiniteCurrent()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, powerFactor);
    QFETCH(CalculationMode, mode);
    QFETCH(NetworkType, network);
    QVERIFY(!std::isfinite(CurrentCalculator().calculateCurrent(first, second, powerFactor, mode, network)));
}

// No widgets are built, so a core application is enough.
QTEST_GUILESS_MAIN(TestCurrentCalculator)
#include "tst_currentcalculator.moc"
