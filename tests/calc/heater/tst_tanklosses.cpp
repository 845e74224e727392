/*
 * Tests what the heat balance draws on. LossRateTable gives watts per square metre by column and
 * liquid temperature. tankAreas and vesselMassKg work from tank dimensions. tankLosses joins
 * areas, settings and a temperature into surface and wall losses in kW. The rate tests pin exact
 * rows, interpolation, the slope down to still air and the cut-off past the last row. They then
 * sweep the range for growth and column order. The loss cases use kPublishedTank at table rows, so
 * each expected figure is a rate times an area.
 */
#include "calc/heater/LossRateTable.h"
#include "calc/heater/TankGeometry.h"
#include "calc/heater/TankLosses.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(LossRateTable::Column)
Q_DECLARE_METATYPE(TankShape)
Q_DECLARE_METATYPE(TankTop)
Q_DECLARE_METATYPE(WallInsulation)
Q_DECLARE_METATYPE(OpenSurface)
Q_DECLARE_METATYPE(LossProblem)

using LossRateTable::Column;

namespace {

// The liquid temperatures of the table's rows, °C.
const QList<double> kTableRowsC
    = { 32.2, 37.8, 43.3, 48.9, 54.4, 60.0, 65.6, 71.1, 76.7, 82.2, 87.8, 93.3, 98.9 };

// The published example: 10 ft² of open water, 50 ft² of bare wall.
const TankAreas kPublishedTank { 0.929, 4.645, 0.0 };

// Watts in one Btu per hour. Dividing watts by it gives Btu/h for the published figure.
constexpr double kWattsPerBtuPerHour = 0.29307107;

bool near(double actual, double expected, double tolerance = 1e-9)
{
    return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

} // namespace

// The loss-rate table, the areas of a tank's liquid and the losses they give
// together, with the published example and the limits of the table.
class TestTankLosses : public QObject
{
    Q_OBJECT

private slots:
    void tableRates_data();
    void tableRates();
    void everyColumnGrowsWithTemperature();
    void insulationLosesLessAtEveryRow();

    void areas_data();
    void areas();
    void vesselMassOfWettedWalls();

    void losses_data();
    void losses();
    void coveredInsulatedTankLosesLessThanOpenBareOne();
};

void TestTankLosses::tableRates_data()
{
    QTest::addColumn<Column>("column");
    QTest::addColumn<double>("liquidC");
    QTest::addColumn<std::optional<double>>("expected");

    // At a table row the column value comes back exactly, in W/m².
    QTest::newRow("water surface at a row") << Column::OpenWaterSurface << 65.6 << std::optional(3281.0);
    QTest::newRow("bare wall at a row") << Column::BareWall << 65.6 << std::optional(568.0);
    QTest::newRow("25 mm at the first row") << Column::Insulated25Mm << 32.2 << std::optional(38.0);
    QTest::newRow("50 mm at the last row") << Column::Insulated50Mm << 98.9 << std::optional(98.0);
    QTest::newRow("75 mm at the last row") << Column::Insulated75Mm << 98.9 << std::optional(69.0);
    // 35.0 °C is the midpoint of the 32.2 and 37.8 °C rows. The expected 568 is therefore the mean
    // of those two rows, which shows linear interpolation.
    QTest::newRow("halfway between two rows") << Column::OpenWaterSurface << 35.0 << std::optional(568.0);
    // Below the first row the rate falls linearly to zero at the still air. 23.9 °C lies midway
    // between 15.6 and 32.2 °C, so it gets half the first row's rate.
    QTest::newRow("below the first row, towards 0 at still air")
        << Column::OpenWaterSurface << 23.9 << std::optional(205.0);
    QTest::newRow("at the still air") << Column::BareWall << 15.6 << std::optional(0.0);
    QTest::newRow("colder than the still air") << Column::BareWall << 5.0 << std::optional(0.0);
    // Past the 98.9 °C row there is no value at all, not an extrapolated one, even 0.1 K above.
    QTest::newRow("just above the table") << Column::BareWall << 99.0 << std::optional<double>();
    QTest::newRow("boiling water is off the table")
        << Column::OpenWaterSurface << 100.0 << std::optional<double>();
    QTest::newRow("hot oil is off the table") << Column::Insulated75Mm << 180.0 << std::optional<double>();
}

void TestTankLosses::tableRates()
{
    QFETCH(Column, column);
    QFETCH(double, liquidC);
    QFETCH(std::optional<double>, expected);
    const std::optional<double> rate = LossRateTable::wattsPerM2(column, liquidC);
    QCOMPARE(rate.has_value(), expected.has_value());
    if (expected)
        QVERIFY2(near(*rate, *expected), qUtf8Printable(QString::number(*rate)));
}

void TestTankLosses::everyColumnGrowsWithTemperature()
{
    for (Column column : { Column::OpenWaterSurface, Column::BareWall, Column::Insulated25Mm,
             Column::Insulated50Mm, Column::Insulated75Mm }) {
        double previous = 0.0;
        // This steps 0.1 K at a time from still air to the last row. Every step must have a rate
        // no lower than the one before, starting from 0. Interpolation must never dip between
        // rows.
        for (double liquidC = LossRateTable::kStillAirC; liquidC <= LossRateTable::highestLiquidC();
             liquidC += 0.1) {
            const std::optional<double> rate = LossRateTable::wattsPerM2(column, liquidC);
            QVERIFY(rate);
            QVERIFY2(*rate >= previous, qUtf8Printable(QString::number(liquidC)));
            previous = *rate;
        }
    }
}

void TestTankLosses::insulationLosesLessAtEveryRow()
{
    const QList<Column> thinnerToThicker = { Column::OpenWaterSurface, Column::BareWall,
        Column::Insulated25Mm, Column::Insulated50Mm, Column::Insulated75Mm };
    // At each row, every column must lose strictly less than the one before it in this list. The
    // rates are dereferenced unchecked because every row lies inside the table.
    for (double liquidC : kTableRowsC) {
        for (int i = 1; i < thinnerToThicker.size(); ++i) {
            QVERIFY2(*LossRateTable::wattsPerM2(thinnerToThicker[i], liquidC)
                    < *LossRateTable::wattsPerM2(thinnerToThicker[i - 1], liquidC),
                qUtf8Printable(QStringLiteral("column %1 at %2 °C").arg(i).arg(liquidC)));
        }
    }
}

void TestTankLosses::areas_data()
{
    QTest::addColumn<TankShape>("shape");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("surface");
    QTest::addColumn<double>("wallsAndBottom");
    QTest::addColumn<double>("volume");

    const double pi = 3.141592653589793;
    // Surface is 2 × 1 = 2 m². Walls and bottom are 2 + 2 × (2 + 1) × 1.5 = 11 m², with walls
    // counted up to the liquid only. Volume is 3 m³.
    QTest::newRow("rectangular 2 × 1 m, 1.5 m of liquid")
        << TankShape::Rectangular << 2.0 << 1.0 << 0.0 << 1.5 << true << 2.0 << 11.0 << 3.0;
    QTest::newRow("rectangular ignores a diameter")
        << TankShape::Rectangular << 2.0 << 1.0 << 5.0 << 1.5 << true << 2.0 << 11.0 << 3.0;
    // Surface is π/4. Wall is π × 1 × 2 = 2π, plus the π/4 bottom. Volume is π/4 × 2 = π/2.
    QTest::newRow("cylinder 1 m across, 2 m of liquid") << TankShape::VerticalCylinder << 0.0 << 0.0 << 1.0
                                                        << 2.0 << true << pi / 4 << 2 * pi + pi / 4 << pi / 2;
    // A zero in any dimension the shape needs, or in the liquid height, gives no areas at all.
    QTest::newRow("rectangular without width")
        << TankShape::Rectangular << 2.0 << 0.0 << 1.0 << 1.5 << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("cylinder without diameter")
        << TankShape::VerticalCylinder << 2.0 << 1.0 << 0.0 << 1.5 << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("no liquid height")
        << TankShape::Rectangular << 2.0 << 1.0 << 0.0 << 0.0 << false << 0.0 << 0.0 << 0.0;
}

void TestTankLosses::areas()
{
    QFETCH(TankShape, shape);
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(double, diameter);
    QFETCH(double, height);
    QFETCH(bool, valid);
    QFETCH(double, surface);
    QFETCH(double, wallsAndBottom);
    QFETCH(double, volume);
    const std::optional<TankAreas> areas = tankAreas({ shape, length, width, diameter, height });
    QCOMPARE(areas.has_value(), valid);
    if (!valid)
        return;
    QVERIFY(near(areas->openSurfaceM2, surface));
    QVERIFY(near(areas->wallsAndBottomM2, wallsAndBottom));
    QVERIFY(near(areas->liquidVolumeM3, volume));
}

void TestTankLosses::vesselMassOfWettedWalls()
{
    // 11 m² of 3 mm steel.
    QVERIFY(near(vesselMassKg({ 2.0, 11.0, 3.0 }, 3.0, 7850.0), 259.05));
    // The 259.05 kg is 11 m² of walls and bottom × 0.003 m × 7850 kg/m³, with the open surface
    // adding nothing. Zero thickness gives zero mass.
    QCOMPARE(vesselMassKg({ 2.0, 11.0, 3.0 }, 0.0, 7850.0), 0.0);
}

void TestTankLosses::losses_data()
{
    QTest::addColumn<TankTop>("top");
    QTest::addColumn<WallInsulation>("insulation");
    QTest::addColumn<OpenSurface>("surface");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("water");
    QTest::addColumn<double>("liquidC");
    QTest::addColumn<LossProblem>("problem");
    QTest::addColumn<double>("surfaceW");
    QTest::addColumn<double>("wallW");

    // 3281 W/m² × 0.929 m² of surface, and 568 W/m² × 4.645 m² of wall.
    QTest::newRow("published: open water, bare walls at 65.6 °C")
        << TankTop::Open << WallInsulation::None << OpenSurface::EvaporatingWater << false << true << 65.6
        << LossProblem::None << 3281 * 0.929 << 568 * 4.645;
    QTest::newRow("insulation does not cover the open surface")
        << TankTop::Open << WallInsulation::Insulated50Mm << OpenSurface::EvaporatingWater << false << true
        << 65.6 << LossProblem::None << 3281 * 0.929 << 57 * 4.645;
    // A covered top takes the wall column for its insulation, so surface and walls share one rate.
    // Insulation never changes an open top's evaporating rate.
    QTest::newRow("covered top loses like an insulated wall")
        << TankTop::Covered << WallInsulation::Insulated50Mm << OpenSurface::EvaporatingWater << false << true
        << 65.6 << LossProblem::None << 57 * 0.929 << 57 * 4.645;
    QTest::newRow("covered bare top loses like a bare wall")
        << TankTop::Covered << WallInsulation::None << OpenSurface::EvaporatingWater << false << true << 65.6
        << LossProblem::None << 568 * 0.929 << 568 * 4.645;
    // An open non-water surface without evaporation uses the bare-wall rate, whatever the wall
    // insulation.
    QTest::newRow("oil surface without evaporation at the bare-wall rate")
        << TankTop::Open << WallInsulation::Insulated25Mm << OpenSurface::NoEvaporation << false << false
        << 65.6 << LossProblem::None << 568 * 0.929 << 107 * 4.645;
    // A refused case reports zero for both losses.
    QTest::newRow("oil on the water column is refused")
        << TankTop::Open << WallInsulation::None << OpenSurface::EvaporatingWater << false << false << 65.6
        << LossProblem::SurfaceTableIsForWater << 0.0 << 0.0;
    QTest::newRow("covered oil tank needs no water column")
        << TankTop::Covered << WallInsulation::None << OpenSurface::EvaporatingWater << false << false << 65.6
        << LossProblem::None << 568 * 0.929 << 568 * 4.645;
    // Past the last row the refusal holds even when covered, insulated and without evaporation.
    QTest::newRow("above the table is refused")
        << TankTop::Open << WallInsulation::None << OpenSurface::EvaporatingWater << false << true << 99.5
        << LossProblem::AboveTable << 0.0 << 0.0;
    QTest::newRow("covered and insulated above the table is refused too")
        << TankTop::Covered << WallInsulation::Insulated75Mm << OpenSurface::NoEvaporation << false << true
        << 120.0 << LossProblem::AboveTable << 0.0 << 0.0;
    // Typed rates apply at any temperature and to any liquid, bypassing the table limit and the
    // water check. A covered top then takes the typed wall rate.
    QTest::newRow("typed rates hold above the table")
        << TankTop::Open << WallInsulation::None << OpenSurface::EvaporatingWater << true << false << 150.0
        << LossProblem::None << 2000 * 0.929 << 300 * 4.645;
    QTest::newRow("covered top takes the typed wall rate")
        << TankTop::Covered << WallInsulation::None << OpenSurface::EvaporatingWater << true << true << 60.0
        << LossProblem::None << 300 * 0.929 << 300 * 4.645;
    QTest::newRow("liquid at still air loses nothing")
        << TankTop::Open << WallInsulation::None << OpenSurface::EvaporatingWater << false << true << 15.6
        << LossProblem::None << 0.0 << 0.0;
}

void TestTankLosses::losses()
{
    QFETCH(TankTop, top);
    QFETCH(WallInsulation, insulation);
    QFETCH(OpenSurface, surface);
    QFETCH(bool, typed);
    QFETCH(bool, water);
    QFETCH(double, liquidC);
    QFETCH(LossProblem, problem);
    QFETCH(double, surfaceW);
    QFETCH(double, wallW);

    // The list is top, insulation, surface, typed rates and the water flag. Expected watts are
    // divided by 1000 to compare in kW.
    LossSettings settings { top, insulation, surface, std::nullopt, water };
    if (typed)
        settings.typedRates = TypedLossRates { 2000.0, 300.0 };
    const TankLosses losses = tankLosses(kPublishedTank, settings, liquidC);
    QCOMPARE(losses.problem, problem);
    QVERIFY2(near(losses.surfaceKw, surfaceW / 1000), qUtf8Printable(QString::number(losses.surfaceKw)));
    QVERIFY2(near(losses.wallKw, wallW / 1000), qUtf8Printable(QString::number(losses.wallKw)));
}

void TestTankLosses::coveredInsulatedTankLosesLessThanOpenBareOne()
{
    const LossSettings openBare { TankTop::Open, WallInsulation::None, OpenSurface::EvaporatingWater };
    const LossSettings coveredInsulated { TankTop::Covered, WallInsulation::Insulated50Mm,
        OpenSurface::EvaporatingWater };
    for (double liquidC : kTableRowsC) {
        const double open = tankLosses(kPublishedTank, openBare, liquidC).totalKw();
        const double covered = tankLosses(kPublishedTank, coveredInsulated, liquidC).totalKw();
        QVERIFY2(covered < open, qUtf8Printable(QStringLiteral("%1 °C").arg(liquidC)));
    }
    // The published figure: 19,400 Btu/h, 5.69 kW.
    const double published = tankLosses(kPublishedTank, openBare, 65.6).totalKw();
    // 3281 × 0.929 + 568 × 4.645 ≈ 5686.4 W. That rounds to 5.69 kW and is about 19403 Btu/h,
    // within 0.1 % of 19,400.
    QCOMPARE(qRound(published * 100), 569);
    QVERIFY(std::abs(published * 1000 / kWattsPerBtuPerHour - 19400) < 19400 * 0.001);
}

QTEST_GUILESS_MAIN(TestTankLosses)
#include "tst_tanklosses.moc"
