/*
 * Checks each HeaterFormulas method with data-driven rows, where each data slot lists the inputs
 * and the expected result and the matching slot calls one shared formulas object. Power, margin
 * and duct velocity compare doubles directly. Pipe velocity and element surface load compare text
 * rounded to two decimals. The surface load must also be finite, so zero counts, lengths and
 * diameters have to give 0 rather than infinity or NaN.
 */
#include "calc/heater/HeaterFormulas.h"
#include "core/NumberText.h"

#include <QtTest>

#include <cmath>
#include <optional>

// Registered so a column can hold a bend radius that may be absent.
Q_DECLARE_METATYPE(std::optional<double>)

// The heater page's formulas, with the worked examples of each calculation and the edges that keep
// them from dividing by zero.
class TestHeaterFormulas : public QObject
{
    Q_OBJECT

private slots:
    void flowThroughPower_data();
    void flowThroughPower();
    void batchPower_data();
    void batchPower();
    void withMargin_data();
    void withMargin();
    void pipeVelocity_data();
    void pipeVelocity();
    void ductVelocity_data();
    void ductVelocity();
    void elementSurfaceLoad_data();
    void elementSurfaceLoad();

private:
    // One default-built instance serves every row, so each expected result assumes nothing carries
    // over from earlier calls.
    HeaterFormulas formulas;
};

void TestHeaterFormulas::flowThroughPower_data()
{
    QTest::addColumn<double>("cp");
    QTest::addColumn<double>("massFlow");
    QTest::addColumn<double>("deltaT");
    QTest::addColumn<double>("expectedKw");

    // The mass flow is per hour: 4.2 × 1000 × 60 / 3600 = 70 kW. A negative temperature change
    // yields negative power instead of being rejected.
    QTest::newRow("water 1000 kg/h by 60 K") << 4.2 << 1000.0 << 60.0 << 70.0;
    QTest::newRow("cooling gives negative power") << 4.2 << 1000.0 << -60.0 << -70.0;
    QTest::newRow("no flow") << 4.2 << 0.0 << 60.0 << 0.0;
    QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestHeaterFormulas::flowThroughPower()
{
    QFETCH(double, cp);
    QFETCH(double, massFlow);
    QFETCH(double, deltaT);
    QFETCH(double, expectedKw);
    QCOMPARE(formulas.flowThroughPower(cp, massFlow, deltaT), expectedKw);
}

void TestHeaterFormulas::batchPower_data()
{
    QTest::addColumn<double>("cp");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("deltaT");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("expectedKw");

    // The time is converted to seconds: 4.2 × 1000 × 1 × 60 / (2 × 3600) = 35. A time of 0 or
    // below gives 0, never a division by zero or a flipped sign.
    QTest::newRow("1 m³ water by 60 K in 2 h") << 4.2 << 1000.0 << 1.0 << 60.0 << 2.0 << 35.0;
    QTest::newRow("zero time gives zero") << 4.2 << 1000.0 << 1.0 << 60.0 << 0.0 << 0.0;
    QTest::newRow("negative time gives zero") << 4.2 << 1000.0 << 1.0 << 60.0 << -1.0 << 0.0;
    QTest::newRow("cooling gives negative power") << 4.2 << 1000.0 << 1.0 << -60.0 << 2.0 << -35.0;
}

void TestHeaterFormulas::batchPower()
{
    QFETCH(double, cp);
    QFETCH(double, density);
    QFETCH(double, volume);
    QFETCH(double, deltaT);
    QFETCH(double, hours);
    QFETCH(double, expectedKw);
    QCOMPARE(formulas.batchPower(cp, density, volume, deltaT, hours), expectedKw);
}

void TestHeaterFormulas::withMargin_data()
{
    QTest::addColumn<double>("power");
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("expected");

    // The margin is a percentage added on top: 70 × 1.20 = 84 and 35 × 1.15 = 40.25; a negative
    // power grows in magnitude the same way.
    QTest::newRow("20 %") << 70.0 << 20.0 << 84.0;
    QTest::newRow("15 %") << 35.0 << 15.0 << 40.25;
    QTest::newRow("0 %") << 70.0 << 0.0 << 70.0;
    QTest::newRow("negative power") << -70.0 << 20.0 << -84.0;
}

void TestHeaterFormulas::withMargin()
{
    QFETCH(double, power);
    QFETCH(double, margin);
    QFETCH(double, expected);
    QCOMPARE(formulas.withMargin(power, margin), expected);
}

void TestHeaterFormulas::pipeVelocity_data()
{
    QTest::addColumn<double>("flowM3PerMin");
    QTest::addColumn<double>("diameterM");
    QTest::addColumn<QString>("shown");

    // The flow per minute is divided by the bore area with the diameter in metres: 10/60 m³/s over
    // π × 0.0545²/4 = 0.0023328 m² is 71.44 m/s. Both bores are DIN 2448 entries from the pipe
    // table.
    QTest::newRow("DN50 at 10 m³/min") << 10.0 << 0.0545 << "71.44";
    QTest::newRow("DN500 at 10 m³/min") << 10.0 << 0.486 << "0.90";
    QTest::newRow("no flow") << 0.0 << 0.0545 << "0.00";
}

void TestHeaterFormulas::pipeVelocity()
{
    QFETCH(double, flowM3PerMin);
    QFETCH(double, diameterM);
    QFETCH(QString, shown);
    QCOMPARE(formatFixed(formulas.pipeVelocity(flowM3PerMin, diameterM), 2), shown);
}

void TestHeaterFormulas::ductVelocity_data()
{
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("expected");

    // The flow per hour is divided by width times height: 1 m³/s through 0.5 m² is 2 m/s. Any side
    // of 0 or below gives 0.
    QTest::newRow("3600 m³/h through 1 × 0.5 m") << 3600.0 << 1.0 << 0.5 << 2.0;
    QTest::newRow("zero width") << 3600.0 << 0.0 << 0.5 << 0.0;
    QTest::newRow("zero height") << 3600.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("negative width") << 3600.0 << -1.0 << 0.5 << 0.0;
    QTest::newRow("no flow") << 0.0 << 1.0 << 0.5 << 0.0;
}

void TestHeaterFormulas::ductVelocity()
{
    QFETCH(double, flow);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, expected);
    QCOMPARE(formulas.ductVelocity(flow, width, height), expected);
}

void TestHeaterFormulas::elementSurfaceLoad_data()
{
    QTest::addColumn<double>("powerKw");
    QTest::addColumn<double>("distanceMm");
    QTest::addColumn<double>("diameterMm");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::optional<double>>("bendRadiusMm");
    QTest::addColumn<QString>("shown");

    const std::optional<double> none;
    // The figures fit a heated length per element of twice the distance plus π times the bend
    // radius. 10000 W over 3 × π × 1 cm × 200 cm = 1885 cm² gives 5.31, and a 50 mm bend adds 157
    // mm, which gives 4.92.
    QTest::newRow("no radius") << 10.0 << 1000.0 << 10.0 << 3 << none << "5.31";
    QTest::newRow("radius 50") << 10.0 << 1000.0 << 10.0 << 3 << std::optional<double>(50.0) << "4.92";
    // A radius of 0 or below is ignored like a missing one. A count of 0 or below, or a zero
    // power, distance or diameter, gives 0 even where the bend alone would add length.
    QTest::newRow("radius 0 counts as none")
        << 10.0 << 1000.0 << 10.0 << 3 << std::optional<double>(0.0) << "5.31";
    QTest::newRow("negative radius counts as none")
        << 10.0 << 1000.0 << 10.0 << 3 << std::optional<double>(-5.0) << "5.31";
    QTest::newRow("no elements") << 10.0 << 1000.0 << 10.0 << 0 << none << "0.00";
    QTest::newRow("negative count") << 10.0 << 1000.0 << 10.0 << -2 << none << "0.00";
    QTest::newRow("no power") << 0.0 << 1000.0 << 10.0 << 3 << none << "0.00";
    QTest::newRow("no distance, bend only")
        << 10.0 << 0.0 << 10.0 << 3 << std::optional<double>(50.0) << "0.00";
    QTest::newRow("no diameter") << 10.0 << 1000.0 << 0.0 << 3 << none << "0.00";
}

void TestHeaterFormulas::elementSurfaceLoad()
{
    QFETCH(double, powerKw);
    QFETCH(double, distanceMm);
    QFETCH(double, diameterMm);
    QFETCH(int, count);
    QFETCH(std::optional<double>, bendRadiusMm);
    QFETCH(QString, shown);
    const double load = formulas.elementSurfaceLoad(powerKw, distanceMm, diameterMm, count, bendRadiusMm);
    // Checked first, so a division by zero on an edge row fails here instead of depending on how
    // an infinity or NaN would be formatted.
    QVERIFY(std::isfinite(load));
    QCOMPARE(formatFixed(load, 2), shown);
}

QTEST_GUILESS_MAIN(TestHeaterFormulas)
#include "tst_heaterformulas.moc"
