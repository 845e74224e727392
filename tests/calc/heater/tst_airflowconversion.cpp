/*
 * Runs the air flow conversion through Qt data-driven rows. Each convertFlow row gives a
 * direction, a value, its from and to units, the working conditions and the expected text at three
 * decimals, so one comparison covers unit scaling, the pressure and temperature correction and
 * every refusal. The conditionsProblem rows check which single problem a set of conditions
 * reports. The two plain slots call the base formulas directly with absolute pascals and kelvins,
 * and every conditions value is built through the at() helper.
 */
#include "calc/heater/AirFlowConversion.h"
#include "core/NumberText.h"

#include <QtTest>

#include <optional>

// QTest::addColumn and QFETCH can only carry types registered this way, so each enum and struct
// used as a column is declared here.
Q_DECLARE_METATYPE(FlowDirection)
Q_DECLARE_METATYPE(WorkingConditions)
Q_DECLARE_METATYPE(ConditionsProblem)

namespace {
// What a row expects when the conversion is to give nothing.
const QString kNoConversion = QStringLiteral("no conversion");
// Decimals the flow fields show after a conversion.
constexpr int kShownDecimals = 3;

// These keep one spelling of the superscript ³ and the degree sign across all rows; the degC rows
// show that a unit spelled any other way is not recognised.
const QString kKPa = QStringLiteral("kPa");
const QString kCelsius = QStringLiteral("°C");
const QString kM3PerMin = QStringLiteral("m³/min");
const QString kNm3PerMin = QStringLiteral("Nm³/min");

// Braces fill WorkingConditions in the order gauge pressure, its unit, temperature, its unit;
// passing an empty optional builds the missing-reading rows.
WorkingConditions at(std::optional<double> gaugePressure, const QString &pressureUnit,
    std::optional<double> temperature, const QString &temperatureUnit)
{
    return { gaugePressure, pressureUnit, temperature, temperatureUnit };
}
} // namespace

// The conversion between the actual air flow at working pressure and
// temperature and the normal flow at 0 °C and 101325 Pa, which needs an
// absolute pressure above 0 Pa and an absolute temperature above 0 K.
class TestAirFlowConversion : public QObject
{
    Q_OBJECT

private slots:
    void convertFlow_data();
    void convertFlow();
    void conditionsProblem_data();
    void conditionsProblem();

    void baseFlowsAtTheWorkedExample();
    void normalFlowAtNormalConditionsEqualsActualFlow();
};

void TestAirFlowConversion::convertFlow_data()
{
    QTest::addColumn<FlowDirection>("direction");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QString>("toUnit");
    QTest::addColumn<WorkingConditions>("conditions");
    QTest::addColumn<QString>("shown");

    const auto toNormal = FlowDirection::ActualToNormal;
    const auto toActual = FlowDirection::NormalToActual;
    const std::optional<double> none;
    // 100 kPa gauge and 20 °C: 201325 Pa and 293.15 K.
    const WorkingConditions worked = at(100.0, kKPa, 20.0, kCelsius);

    // This is the worked row. 100 kPa gauge plus 101325 Pa gives 201325 Pa, so 10 × 201325/101325
    // × 273.15/293.15 = 18.5137, shown as 18.514; the rows after it only change units and must
    // land on the same figure.
    QTest::newRow("10 m³/min at 100 kPa, 20 °C is 18.514 Nm³/min")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << worked << "18.514";
    // Per hour is per minute times 60: 18.5137 × 60 = 1110.82.
    QTest::newRow("the same flow shown in Nm³/h")
        << toNormal << 10.0 << kM3PerMin << QStringLiteral("Nm³/h") << worked << "1110.820";
    QTest::newRow("600 m³/h is 10 m³/min")
        << toNormal << 600.0 << QStringLiteral("m³/h") << kNm3PerMin << worked << "18.514";
    // Litres scale by 1000 on both sides, so 1000 l/min gives 1851.367 Nl/min.
    QTest::newRow("1000 l/min into Nl/min")
        << toNormal << 1000.0 << QStringLiteral("l/min") << QStringLiteral("Nl/min") << worked << "1851.367";
    QTest::newRow("10 CFM into SCFM") << toNormal << 10.0 << QStringLiteral("CFM")
                                      << QStringLiteral("SCFM (@0°C/32°F)") << worked << "18.514";
    // These rows spell the same 201325 Pa and 293.15 K in other units (68 °F is 20 °C), so all of
    // them must still give 18.514.
    QTest::newRow("same conditions as 1 bar and 293.15 K")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(1.0, "bar", 293.15, "K") << "18.514";
    QTest::newRow("same conditions as 100000 Pa and 68 °F")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(100000.0, "Pa", 68.0, QStringLiteral("°F"))
        << "18.514";
    QTest::newRow("14.5 psi gauge adds the 14.7 psi atmosphere")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(14.5, "psi", 20.0, kCelsius) << "18.514";
    // A zero flow is a valid result and shows as 0.000, not as no conversion.
    QTest::newRow("no flow gives 0") << toNormal << 0.0 << kM3PerMin << kNm3PerMin << worked << "0.000";

    // Going back divides by the same factor 1.851366: 18.51 gives 9.998 and 37.03 gives 20.001.
    QTest::newRow("18.514 Nm³/min back to 10 m³/min")
        << toActual << 18.514 << kNm3PerMin << kM3PerMin << worked << "10.000";
    QTest::newRow("18.51 Nm³/min is 9.998 m³/min")
        << toActual << 18.51 << kNm3PerMin << kM3PerMin << worked << "9.998";
    QTest::newRow("37.03 Nm³/min is 20.001 m³/min")
        << toActual << 37.03 << kNm3PerMin << kM3PerMin << worked << "20.001";
    // 18.514 Nm³/min is 10.0002 m³/min, which shows as 600.011 per hour; 18514 Nl/min likewise
    // shows as 10000.181.
    QTest::newRow("shown in m³/h") << toActual << 18.514 << kNm3PerMin << QStringLiteral("m³/h") << worked
                                   << "600.011";
    QTest::newRow("Nl/min into l/min") << toActual << 18514.0 << QStringLiteral("Nl/min")
                                       << QStringLiteral("l/min") << worked << "10000.181";

    // Any absolute pressure and temperature above 0 convert: plain
    // atmospheric air, 0 °C and frost included.
    QTest::newRow("-10 °C converts") << toNormal << 10.0 << kM3PerMin << kNm3PerMin
                                     << at(100.0, kKPa, -10.0, kCelsius) << "20.624";
    // -10 °C is 263.15 K, so 10 × 1.986923 × 273.15/263.15 = 20.624. 10 °F is about 260.93 K and
    // gives 20.800.
    QTest::newRow("-10 °C typed as 263.15 K gives the same")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(100.0, kKPa, 263.15, "K") << "20.624";
    QTest::newRow("10 °F, below 0 °C, converts") << toNormal << 10.0 << kM3PerMin << kNm3PerMin
                                                 << at(100.0, kKPa, 10.0, QStringLiteral("°F")) << "20.800";
    QTest::newRow("0 °C converts") << toNormal << 10.0 << kM3PerMin << kNm3PerMin
                                   << at(100.0, kKPa, 0.0, kCelsius) << "19.869";
    // At 101325 Pa absolute and 273.15 K both ratios are 1, so the flow passes through unchanged.
    QTest::newRow("gauge pressure 0 at 0 °C is the normal state")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(0.0, kKPa, 0.0, kCelsius) << "10.000";
    // At 0 gauge and 20 °C only the temperature ratio acts: 10 × 293.15/273.15 = 10.732. At -50
    // kPa gauge, 51325 Pa absolute remains, so 10 × 101325/51325 = 19.742.
    QTest::newRow("gauge pressure 0 converts back")
        << toActual << 10.0 << kNm3PerMin << kM3PerMin << at(0.0, kKPa, 20.0, kCelsius) << "10.732";
    QTest::newRow("a small vacuum converts")
        << toActual << 10.0 << kNm3PerMin << kM3PerMin << at(-50.0, kKPa, 0.0, kCelsius) << "19.742";
    QTest::newRow("0 K stops") << toActual << 10.0 << kNm3PerMin << kM3PerMin << at(100.0, kKPa, 0.0, "K")
                               << kNoConversion;
    QTest::newRow("below absolute zero in °C stops")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(100.0, kKPa, -300.0, kCelsius) << kNoConversion;
    // -101.325 kPa gauge cancels the atmosphere exactly and leaves 0 Pa absolute, which is not
    // above 0.
    QTest::newRow("a full vacuum stops")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(-101.325, kKPa, 20.0, kCelsius) << kNoConversion;
    QTest::newRow("below a full vacuum stops")
        << toActual << 10.0 << kNm3PerMin << kM3PerMin << at(-200.0, kKPa, 20.0, kCelsius) << kNoConversion;
    QTest::newRow("pressure missing stops")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(none, kKPa, 20.0, kCelsius) << kNoConversion;
    QTest::newRow("temperature missing stops")
        << toActual << 10.0 << kNm3PerMin << kM3PerMin << at(100.0, kKPa, none, kCelsius) << kNoConversion;
    QTest::newRow("a temperature unit outside the list gives no finite flow")
        << toNormal << 10.0 << kM3PerMin << kNm3PerMin << at(100.0, kKPa, 20.0, "degC") << kNoConversion;
}

void TestAirFlowConversion::convertFlow()
{
    QFETCH(FlowDirection, direction);
    QFETCH(double, value);
    QFETCH(QString, fromUnit);
    QFETCH(QString, toUnit);
    QFETCH(WorkingConditions, conditions);
    QFETCH(QString, shown);

    // An empty optional maps to the same kNoConversion text the refusal rows expect, so one string
    // column holds both outcomes, and rounding to kShownDecimals absorbs the last bits of
    // floating-point error.
    const std::optional<double> converted = ::convertFlow(direction, value, fromUnit, toUnit, conditions);
    QCOMPARE(converted ? formatFixed(*converted, kShownDecimals) : kNoConversion, shown);
}

// The row with both readings missing expects PressureMissing, so pressure is checked before
// temperature and only the first problem found is reported.
void TestAirFlowConversion::conditionsProblem_data()
{
    QTest::addColumn<WorkingConditions>("conditions");
    QTest::addColumn<ConditionsProblem>("problem");

    const std::optional<double> none;
    QTest::newRow("100 kPa at 20 °C") << at(100.0, kKPa, 20.0, kCelsius) << ConditionsProblem::None;
    QTest::newRow("gauge 0 at 0 °C") << at(0.0, kKPa, 0.0, kCelsius) << ConditionsProblem::None;
    QTest::newRow("-20 °C") << at(0.0, kKPa, -20.0, kCelsius) << ConditionsProblem::None;
    // Units ending in abs are read without adding the atmosphere, so 1 kg/cm² abs passes and 0
    // mmHg abs fails, while a gauge reading of -2 bar falls below a full vacuum.
    QTest::newRow("absolute reading above 0")
        << at(1.0, QStringLiteral("kg/cm² abs"), 20.0, kCelsius) << ConditionsProblem::None;
    QTest::newRow("pressure missing, temperature too")
        << at(none, kKPa, none, kCelsius) << ConditionsProblem::PressureMissing;
    QTest::newRow("temperature missing")
        << at(100.0, kKPa, none, kCelsius) << ConditionsProblem::TemperatureMissing;
    QTest::newRow("absolute reading 0") << at(0.0, QStringLiteral("mmHg abs"), 20.0, kCelsius)
                                        << ConditionsProblem::AbsolutePressureNotAboveZero;
    QTest::newRow("gauge reading below a full vacuum")
        << at(-2.0, "bar", 20.0, kCelsius) << ConditionsProblem::AbsolutePressureNotAboveZero;
    // An unlisted unit is reported as a pressure or temperature not above zero, not as a missing
    // reading.
    QTest::newRow("pressure unit outside the list")
        << at(100.0, "atm", 20.0, kCelsius) << ConditionsProblem::AbsolutePressureNotAboveZero;
    QTest::newRow("0 K") << at(100.0, kKPa, 0.0, "K") << ConditionsProblem::AbsoluteTemperatureNotAboveZero;
    QTest::newRow("-460 °F, below absolute zero") << at(100.0, kKPa, -460.0, QStringLiteral("°F"))
                                                  << ConditionsProblem::AbsoluteTemperatureNotAboveZero;
    QTest::newRow("temperature unit outside the list")
        << at(100.0, kKPa, 20.0, "degC") << ConditionsProblem::AbsoluteTemperatureNotAboveZero;
}

void TestAirFlowConversion::conditionsProblem()
{
    QFETCH(WorkingConditions, conditions);
    QFETCH(ConditionsProblem, problem);
    QCOMPARE(::conditionsProblem(conditions), problem);
}

// The figures show that normalFlowFromActual takes m³/min and returns m³/s, hence the × 60, and
// that actualFlowFromNormal takes m³/s and returns m³/min, hence the 18.514/60.
void TestAirFlowConversion::baseFlowsAtTheWorkedExample()
{
    const double normalNm3PerSecond = normalFlowFromActual(10.0, 201325.0, 293.15);
    QCOMPARE(formatFixed(normalNm3PerSecond * 60.0, 3), QStringLiteral("18.514"));
    const double actualM3PerMin = actualFlowFromNormal(18.514 / 60.0, 201325.0, 293.15);
    QCOMPARE(formatFixed(actualM3PerMin, 3), QStringLiteral("10.000"));
}

void TestAirFlowConversion::normalFlowAtNormalConditionsEqualsActualFlow()
{
    // At 101325 Pa and 273.15 K only the minute-to-second step remains, so 6 m³/min is 0.1 m³/s
    // and back again.
    const double normal = normalFlowFromActual(6.0, 101325.0, 273.15);
    QCOMPARE(normal, 0.1);
    QCOMPARE(actualFlowFromNormal(0.1, 101325.0, 273.15), 6.0);
}

// The macro runs the slots under a QCoreApplication, and the moc include compiles the meta-object
// of a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestAirFlowConversion)
#include "tst_airflowconversion.moc"
