/*
 * Tests the tank heat-balance calculation with small data-driven Qt tests. Most cases start from
 * openWaterTank, or from lossFreeTank built on it, and change a few fields of
 * TankHeatBalanceInput. Each then runs tankHeatBalance and checks the heats, losses, start-up and
 * operating powers, which power governs, and the heat-up times against figures worked by hand. The
 * free heatUpTime function also gets its own table of cases.
 */
#include "calc/heater/HeatUpTime.h"
#include "calc/heater/HeaterFormulas.h"
#include "calc/heater/TankHeatBalance.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(HeatBalanceProblem)
Q_DECLARE_METATYPE(TankHeatBalanceInput)

namespace {

// Relative tolerance with a floor of 1. Below an expected magnitude of 1 the tolerance is
// absolute; above it, it scales, so expected 6.121 allows about 6.1e-9.
bool near(double actual, double expected, double tolerance = 1e-9)
{
    return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

// 1 m³ of water in an open, bare 1 × 1 m steel tank of 3 mm walls, heated
// from 15 to 65.6 °C in 3 h, half the losses counted, no margin.
TankHeatBalanceInput openWaterTank()
{
    // The tank list reads as shape, length, width, diameter and liquid height. That gives 1 m² of
    // open surface and 5 m² of walls and bottom. The rise is 50.6 K, and 65.6 °C is a row of the
    // loss table, so no interpolation is involved.
    TankHeatBalanceInput input;
    input.specificHeat = 4.19;
    input.density = 1000.0;
    input.startC = 15.0;
    input.targetC = 65.6;
    input.heatUpHours = 3.0;
    input.tank = { TankShape::Rectangular, 1.0, 1.0, 0.0, 1.0 };
    input.vessel.wallThicknessMm = 3.0;
    input.makeUpInletC = 15.0;
    return input;
}

// The same liquid without losses and without a vessel.
TankHeatBalanceInput lossFreeTank()
{
    TankHeatBalanceInput input = openWaterTank();
    input.losses.typedRates = TypedLossRates { 0.0, 0.0 };
    input.vessel.massKg = 0.0;
    return input;
}

// kW per kelvin of rise the heat-up model uses for this balance.
double lossesPerKelvin(const TankHeatBalanceInput &input, const TankHeatBalance &balance)
{
    // Total loss at the target divided by target minus ambient gives a UA in kW/K. Times a rise,
    // it gives the loss the time model reaches at the end of that rise.
    return balance.losses.totalKw() / (input.targetC - input.ambientC);
}

} // namespace

// The heat balance of a tank: heats of the liquid and the vessel, losses,
// start-up and operating power, and the time the heat-up takes.
class TestTankHeatBalance : public QObject
{
    Q_OBJECT

private slots:
    void heatUpTime_data();
    void heatUpTime();

    void workedOpenTank();
    void problems_data();
    void problems();
    void withoutLossesAndVesselItIsTheBatchPower();
    void longerHeatUpNeverRaisesStartUpPower_data();
    void longerHeatUpNeverRaisesStartUpPower();
    void lossFractionsScaleTheLossesOfTheStartUp();
    void equalTemperaturesNeedOnlyTheLosses();
    void makeUpFlowCanGovern();
    void makeUpHotterThanTargetNeedsNoHeat();
    void typedVesselMassOverridesTheWalls();
    void emptyVolumeTakesTheTanksOwn();
    void heatUpWithFullStartUpPowerIsFaster();
    void powerAtTheLossesNeverReachesTarget();
    void targetBelowAmbientCountsNoLossesInTheTime();
};

void TestTankHeatBalance::heatUpTime_data()
{
    QTest::addColumn<double>("capacity");
    QTest::addColumn<double>("ua");
    QTest::addColumn<double>("deltaT");
    QTest::addColumn<double>("power");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<double>("hours");

    // Capacity is in kJ/K, power in kW and the result in hours. For example, 4200 × 60 / 35 = 7200
    // s = 2 h.
    QTest::newRow("1 t of water by 60 K at 35 kW, no losses") << 4200.0 << 0.0 << 60.0 << 35.0 << true << 2.0;
    // UA 0.1 kW/K over 50 K loses 5 kW, half the 10 kW supplied. The time is then C/UA × ln(P / (P
    // − UA·ΔT)) = 42000 s × ln 2 ≈ 8.09 h.
    QTest::newRow("losses half the power at the target: ln 2 of C/UA")
        << 4200.0 << 0.1 << 50.0 << 10.0 << true << 42000.0 * std::log(2.0) / 3600.0;
    QTest::newRow("tiny losses come close to the loss-free time")
        << 4200.0 << 1e-9 << 60.0 << 35.0 << true << 2.0;
    // Power equal to or below the loss at the target never reaches it, and these rows expect 0
    // hours. A zero rise, by contrast, counts as reached even with no power.
    QTest::newRow("power equal to the losses at target") << 4200.0 << 0.1 << 50.0 << 5.0 << false << 0.0;
    QTest::newRow("power below the losses at target") << 4200.0 << 0.1 << 50.0 << 4.0 << false << 0.0;
    QTest::newRow("no power") << 4200.0 << 0.0 << 50.0 << 0.0 << false << 0.0;
    QTest::newRow("no rise takes no time") << 4200.0 << 0.1 << 0.0 << 0.0 << true << 0.0;
}

void TestTankHeatBalance::heatUpTime()
{
    QFETCH(double, capacity);
    QFETCH(double, ua);
    QFETCH(double, deltaT);
    QFETCH(double, power);
    QFETCH(bool, reached);
    QFETCH(double, hours);
    const HeatUpTime time = ::heatUpTime(capacity, ua, deltaT, power);
    QCOMPARE(time.reached, reached);
    QVERIFY2(near(time.hours, hours, 1e-6), qUtf8Printable(QString::number(time.hours)));
}

void TestTankHeatBalance::workedOpenTank()
{
    const TankHeatBalance balance = tankHeatBalance(openWaterTank());
    QCOMPARE(balance.problem, HeatBalanceProblem::None);
    QVERIFY(near(balance.areas.openSurfaceM2, 1.0));
    QVERIFY(near(balance.areas.wallsAndBottomM2, 5.0));
    QVERIFY(near(balance.volumeM3, 1.0));
    QVERIFY(near(balance.vesselMassKg, 117.75)); // 5 m² × 3 mm × 7850 kg/m³
    // The liquid needs 1000 × 4.19 × 50.6 / 3600 ≈ 58.89 kWh. The vessel line expects 0.5 kJ/kg·K
    // for its walls, since openWaterTank sets no material specific heat, giving about 0.83 kWh.
    QVERIFY(near(balance.liquidHeatKwh, 1000 * 4.19 * 50.6 / 3600));
    QVERIFY(near(balance.vesselHeatKwh, 117.75 * 0.5 * 50.6 / 3600));
    // The table rates at 65.6 °C times the areas give 3281 W/m² × 1 m² = 3.281 kW and 568 W/m² × 5
    // m² = 2.84 kW, which is 6.121 kW in all.
    QVERIFY(near(balance.losses.surfaceKw, 3.281));
    QVERIFY(near(balance.losses.wallKw, 2.84));
    const double heatUp = (balance.liquidHeatKwh + balance.vesselHeatKwh) / 3.0;
    // Start-up is about 59.72 kWh / 3 h ≈ 19.91 kW plus half of 6.121 kW, so about 22.97 kW. That
    // exceeds the operating power, so start-up governs.
    QVERIFY(near(balance.startUpKw, heatUp + 0.5 * 6.121));
    QVERIFY(near(balance.operatingKw, 6.121));
    QCOMPARE(balance.governing, GoverningPower::StartUp);
    QCOMPARE(balance.requiredKw, balance.startUpKw);
    // Half the losses in the start-up power, but the model's losses reach
    // their full value at the end: a little longer than the 3 h asked.
    QVERIFY(balance.timeAtRequired.reached);
    QVERIFY2(near(balance.timeAtRequired.hours, 3.03025, 1e-5),
        qUtf8Printable(QString::number(balance.timeAtRequired.hours, 'f', 6)));
    QVERIFY(!balance.timeAtInstalled);
}

void TestTankHeatBalance::problems_data()
{
    QTest::addColumn<TankHeatBalanceInput>("input");
    QTest::addColumn<HeatBalanceProblem>("problem");
    QTest::addColumn<bool>("heatsKnown");

    // Each row restarts from openWaterTank so that only one field is wrong. The two pairs at the
    // end build on the row before.
    TankHeatBalanceInput input = openWaterTank();
    input.specificHeat = 0.0;
    QTest::newRow("no specific heat") << input << HeatBalanceProblem::NoSpecificHeat << false;
    input = openWaterTank();
    input.density = 0.0;
    QTest::newRow("no density") << input << HeatBalanceProblem::NoDensity << false;
    input = openWaterTank();
    input.tank.liquidHeightM = 0.0;
    QTest::newRow("no tank dimensions") << input << HeatBalanceProblem::NoTankDimensions << false;
    input = openWaterTank();
    // An explicit zero volume is NoLiquid. A volume left unset falls back to the tank's own, as
    // emptyVolumeTakesTheTanksOwn checks.
    input.volumeM3 = 0.0;
    QTest::newRow("zero volume") << input << HeatBalanceProblem::NoLiquid << false;
    input = openWaterTank();
    input.targetC = 10.0;
    QTest::newRow("target below start") << input << HeatBalanceProblem::TargetBelowStart << false;
    input = openWaterTank();
    input.heatUpHours = 0.0;
    QTest::newRow("no heat-up time") << input << HeatBalanceProblem::NoHeatUpTime << false;
    input = openWaterTank();
    input.targetC = 120.0;
    QTest::newRow("above the table") << input << HeatBalanceProblem::LossesAboveTable << true;
    // Typed rates for surface and walls stand in for the table and clear the problem at the same
    // 120 °C.
    input.losses.typedRates = TypedLossRates { 12000.0, 1300.0 };
    QTest::newRow("above the table with typed rates") << input << HeatBalanceProblem::None << true;
    input = openWaterTank();
    input.losses.liquidIsWater = false;
    QTest::newRow("oil on the water surface column")
        << input << HeatBalanceProblem::SurfaceTableIsForWater << true;
    input.losses.surface = OpenSurface::NoEvaporation;
    QTest::newRow("oil without evaporation") << input << HeatBalanceProblem::None << true;
}

void TestTankHeatBalance::problems()
{
    QFETCH(TankHeatBalanceInput, input);
    QFETCH(HeatBalanceProblem, problem);
    QFETCH(bool, heatsKnown);
    const TankHeatBalance balance = tankHeatBalance(input);
    QCOMPARE(balance.problem, problem);
    QCOMPARE(balance.heatsKnown(), heatsKnown);
    // Heats survive the loss-related problems, but powers are known only with no problem at all.
    // Without them, requiredKw must read 0.
    QCOMPARE(balance.powersKnown(), problem == HeatBalanceProblem::None);
    if (heatsKnown)
        QVERIFY(balance.liquidHeatKwh > 0.0);
    if (!balance.powersKnown())
        QCOMPARE(balance.requiredKw, 0.0);
}

void TestTankHeatBalance::withoutLossesAndVesselItIsTheBatchPower()
{
    // The batch section's example: cp 4.2, ΔT 60, 1 m³ of 1000 kg/m³ in
    // 2 h, margin 15 %: 40.25 kW.
    TankHeatBalanceInput input = lossFreeTank();
    input.specificHeat = 4.2;
    input.startC = 20.0;
    input.targetC = 80.0;
    input.heatUpHours = 2.0;
    input.marginPercent = 15.0;
    const HeaterFormulas formulas;
    // 4.2 × 1000 × 60 kJ over 7200 s is 35 kW, and 15 % margin gives 40.25 kW.
    const double batch = formulas.withMargin(formulas.batchPower(4.2, 1000.0, 1.0, 60.0, 2.0), 15.0);
    const TankHeatBalance balance = tankHeatBalance(input);
    QVERIFY(near(batch, 40.25));
    QVERIFY(near(balance.startUpKw, batch));
    QVERIFY(near(balance.requiredKw, batch));
    QCOMPARE(balance.operatingKw, 0.0);
    // Without losses the model takes exactly the heat-up time at the power
    // without margin; the margin makes it shorter by its factor.
    QVERIFY(near(balance.timeAtRequired.hours, 2.0 / 1.15));
}

void TestTankHeatBalance::longerHeatUpNeverRaisesStartUpPower_data()
{
    QTest::addColumn<TankHeatBalanceInput>("input");
    TankHeatBalanceInput input = openWaterTank();
    QTest::newRow("open bare water tank") << input;
    input.losses.top = TankTop::Covered;
    input.losses.insulation = WallInsulation::Insulated50Mm;
    QTest::newRow("covered insulated tank") << input;
    input.lossFraction = LossFraction::Full;
    input.marginPercent = 20.0;
    input.makeUpKgPerHour = 200.0;
    QTest::newRow("all losses, make-up and margin") << input;
    QTest::newRow("no losses") << lossFreeTank();
}

void TestTankHeatBalance::longerHeatUpNeverRaisesStartUpPower()
{
    QFETCH(TankHeatBalanceInput, input);
    // Each step doubles the heat-up time, from a quarter hour up to 100 h. The start-up power at
    // the longer time must not exceed the shorter one.
    for (double hours : { 0.25, 1.0, 3.0, 10.0, 50.0 }) {
        input.heatUpHours = hours;
        const double shorter = tankHeatBalance(input).startUpKw;
        input.heatUpHours = 2 * hours;
        const double longer = tankHeatBalance(input).startUpKw;
        QVERIFY2(longer <= shorter, qUtf8Printable(QStringLiteral("%1 h").arg(hours)));
    }
}

void TestTankHeatBalance::lossFractionsScaleTheLossesOfTheStartUp()
{
    TankHeatBalanceInput input = openWaterTank();
    const TankHeatBalance half = tankHeatBalance(input);
    input.lossFraction = LossFraction::TwoThirds;
    const TankHeatBalance twoThirds = tankHeatBalance(input);
    input.lossFraction = LossFraction::Full;
    const TankHeatBalance full = tankHeatBalance(input);
    const double heatUp = (half.liquidHeatKwh + half.vesselHeatKwh) / input.heatUpHours;
    const double losses = half.losses.totalKw();
    // Heats and losses are taken from the half balance for all three fractions. Only the
    // multiplier on the losses differs: 1/2, 2/3 or 1. Operating power stays the same.
    QVERIFY(near(half.startUpKw, heatUp + losses / 2));
    QVERIFY(near(twoThirds.startUpKw, heatUp + losses * 2 / 3));
    QVERIFY(near(full.startUpKw, heatUp + losses));
    QCOMPARE(full.operatingKw, half.operatingKw);
}

void TestTankHeatBalance::equalTemperaturesNeedOnlyTheLosses()
{
    TankHeatBalanceInput input = openWaterTank();
    input.startC = input.targetC;
    // A zero time is accepted here only because there is no rise. The NoHeatUpTime row of problems
    // still has one.
    input.heatUpHours = 0.0; // nothing to heat up, so no time is needed
    input.marginPercent = 20.0;
    const TankHeatBalance balance = tankHeatBalance(input);
    QCOMPARE(balance.problem, HeatBalanceProblem::None);
    QCOMPARE(balance.liquidHeatKwh, 0.0);
    QCOMPARE(balance.vesselHeatKwh, 0.0);
    // With no heat to add, start-up is half the losses with margin, 6.121 × 0.5 × 1.2 ≈ 3.67 kW.
    // Operating is 6.121 × 1.2 ≈ 7.35 kW and governs.
    QVERIFY(near(balance.startUpKw, 6.121 * 0.5 * 1.2));
    QVERIFY(near(balance.operatingKw, 6.121 * 1.2));
    QCOMPARE(balance.governing, GoverningPower::Operating);
    QVERIFY(balance.timeAtRequired.reached);
    QCOMPARE(balance.timeAtRequired.hours, 0.0);
}

void TestTankHeatBalance::makeUpFlowCanGovern()
{
    TankHeatBalanceInput input = openWaterTank();
    input.makeUpKgPerHour = 500.0;
    input.marginPercent = 15.0;
    const TankHeatBalance balance = tankHeatBalance(input);
    // Make-up raised from 15 to 65.6 °C needs 4.19 × 500 × 50.6 / 3600 ≈ 29.45 kW. Adding the
    // losses and 15 % gives about 40.90 kW, above the start-up power.
    const double makeUp = 4.19 * 500.0 * (65.6 - 15.0) / 3600.0;
    QVERIFY(near(balance.operatingKw, (makeUp + 6.121) * 1.15));
    QCOMPARE(balance.governing, GoverningPower::Operating);
    QCOMPARE(balance.requiredKw, balance.operatingKw);
    QVERIFY(balance.startUpKw < balance.operatingKw);
}

void TestTankHeatBalance::makeUpHotterThanTargetNeedsNoHeat()
{
    TankHeatBalanceInput input = openWaterTank();
    input.makeUpKgPerHour = 500.0;
    // An inlet above the target adds no make-up term rather than a negative one. Operating power
    // is then just the 6.121 kW of losses.
    input.makeUpInletC = 90.0;
    QVERIFY(near(tankHeatBalance(input).operatingKw, 6.121));
}

void TestTankHeatBalance::typedVesselMassOverridesTheWalls()
{
    TankHeatBalanceInput input = openWaterTank();
    input.vessel.massKg = 400.0;
    input.vessel.materialSpecificHeat = 0.46;
    const TankHeatBalance balance = tankHeatBalance(input);
    QCOMPARE(balance.vesselMassKg, 400.0);
    QVERIFY(near(balance.vesselHeatKwh, 400.0 * 0.46 * 50.6 / 3600));
}

void TestTankHeatBalance::emptyVolumeTakesTheTanksOwn()
{
    TankHeatBalanceInput input = openWaterTank();
    // This cylinder is 2 m across with 1.5 m of liquid and no volume set. Its own volume is π/4 ×
    // 2² × 1.5 = 1.5π ≈ 4.71 m³.
    input.tank = { TankShape::VerticalCylinder, 0.0, 0.0, 2.0, 1.5 };
    const TankHeatBalance fromTank = tankHeatBalance(input);
    QVERIFY(near(fromTank.volumeM3, 3.141592653589793 * 1.5));
    input.volumeM3 = 4.0;
    const TankHeatBalance typed = tankHeatBalance(input);
    QCOMPARE(typed.volumeM3, 4.0);
    QVERIFY(near(typed.liquidMassKg, 4000.0));
    // The areas still come from the dimensions.
    QVERIFY(near(typed.areas.openSurfaceM2, fromTank.areas.openSurfaceM2));
}

void TestTankHeatBalance::heatUpWithFullStartUpPowerIsFaster()
{
    for (TankTop top : { TankTop::Open, TankTop::Covered }) {
        TankHeatBalanceInput input = openWaterTank();
        input.losses.top = top;
        input.lossFraction = LossFraction::Full;
        const TankHeatBalance balance = tankHeatBalance(input);
        // Full losses count the loss at the target for all 3 h. The model's losses are smaller
        // while the liquid is cold, so that exact power must finish sooner, both open and covered.
        input.installedPowerKw = balance.startUpKw;
        const TankHeatBalance installed = tankHeatBalance(input);
        QVERIFY(installed.timeAtInstalled);
        QVERIFY(installed.timeAtInstalled->reached);
        QVERIFY2(installed.timeAtInstalled->hours < input.heatUpHours,
            qUtf8Printable(QString::number(installed.timeAtInstalled->hours)));
    }
}

void TestTankHeatBalance::powerAtTheLossesNeverReachesTarget()
{
    TankHeatBalanceInput input = openWaterTank();
    const TankHeatBalance balance = tankHeatBalance(input);
    // UA times the 50.6 K rise is the loss at the target. Powers equal to it, half of it, or zero
    // must all report not reached.
    const double atTarget = lossesPerKelvin(input, balance) * (input.targetC - input.startC);
    for (double power : { atTarget, atTarget * 0.5, 0.0 }) {
        input.installedPowerKw = power;
        const TankHeatBalance installed = tankHeatBalance(input);
        QVERIFY(installed.timeAtInstalled);
        QVERIFY2(!installed.timeAtInstalled->reached, qUtf8Printable(QString::number(power)));
    }
    input.installedPowerKw = atTarget * 1.01;
    QVERIFY(tankHeatBalance(input).timeAtInstalled->reached);
}

void TestTankHeatBalance::targetBelowAmbientCountsNoLossesInTheTime()
{
    // Typed losses in a warm room: the target is below the air, so the
    // losses do not grow with the rise and the time is C·ΔT/P.
    TankHeatBalanceInput input = lossFreeTank();
    input.losses.typedRates = TypedLossRates { 100.0, 50.0 };
    input.startC = 10.0;
    input.targetC = 20.0;
    input.ambientC = 25.0;
    input.installedPowerKw = 10.0;
    const TankHeatBalance balance = tankHeatBalance(input);
    QVERIFY(balance.losses.totalKw() > 0.0);
    // lossFreeTank has no vessel, so only the liquid is heated: 1000 × 4.19 × 10 K / 10 kW = 4190
    // s ≈ 1.16 h.
    QVERIFY(near(balance.timeAtInstalled->hours, 1000 * 4.19 * 10.0 / 10.0 / 3600));
}

QTEST_GUILESS_MAIN(TestTankHeatBalance)
#include "tst_tankheatbalance.moc"
