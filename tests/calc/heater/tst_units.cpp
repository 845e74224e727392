/*
 * Tests the unit helpers: the unit lists, conversions of each quantity to and from its base, and
 * the text a field shows after its unit is switched. Per the expected values, pressure is held as
 * absolute pascals and read back as gauge. Temperature is held as kelvin, actual flow as m³/min
 * and normal flow as Nm³/s. Unknown units give 0, except normalFlowFromBase, which returns the
 * value unchanged. Non-finite values give no text.
 */
#include "calc/heater/UnitSwitch.h"
#include "calc/heater/Units.h"

#include <QtTest>

#include <limits>

Q_DECLARE_METATYPE(UnitQuantity)

// Unit lists, the conversions between each unit and its base quantity, and
// the text a field shows for its value after its unit is switched.
class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void selectorListsInOrder();

    void pressureToAbsolutePa_data();
    void pressureToAbsolutePa();
    void absolutePaToGauge_data();
    void absolutePaToGauge();
    void temperatureConversions_data();
    void temperatureConversions();
    void actualFlowConversions_data();
    void actualFlowConversions();
    void normalFlowConversions_data();
    void normalFlowConversions();
    void unknownUnitsGiveZeroOrUnchanged();

    void unitValueText_data();
    void unitValueText();
    void displayText_data();
    void displayText();
    void nonFiniteValuesGiveNoText_data();
    void nonFiniteValuesGiveNoText();
};

void TestUnits::selectorListsInOrder()
{
    // Only these names convert back from base. Gauge-suffixed and absolute pressure names are
    // accepted only as input.
    QCOMPARE(pressureUnits(), (QStringList { "kPa", "MPa", "bar", "psi", "Pa" }));
    QCOMPARE(temperatureUnits(), (QStringList { QStringLiteral("°C"), "K", QStringLiteral("°F") }));
    QCOMPARE(actualFlowUnits(),
        (QStringList { QStringLiteral("m³/min"), QStringLiteral("m³/h"), "l/min", "CFM" }));
    QCOMPARE(normalFlowUnits(),
        (QStringList { QStringLiteral("Nm³/min"), QStringLiteral("Nm³/h"), "Nl/min",
            QStringLiteral("SCFM (@0°C/32°F)") }));
}

void TestUnits::pressureToAbsolutePa_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("expectedPa");

    // Plain pressure units are gauge, and 101325 Pa is added after scaling. So 100 Pa gives 101425
    // Pa and 100 kPa gives 201325 Pa. The G-suffixed names behave the same.
    QTest::newRow("Pa gauge") << 100.0 << "Pa" << 101425.0;
    QTest::newRow("kPa gauge") << 100.0 << "kPa" << 201325.0;
    QTest::newRow("kPaG") << 100.0 << "kPaG" << 201325.0;
    QTest::newRow("MPa gauge") << 1.0 << "MPa" << 1101325.0;
    QTest::newRow("MPaG") << 1.0 << "MPaG" << 1101325.0;
    QTest::newRow("bar gauge") << 1.0 << "bar" << 201325.0;
    QTest::newRow("barG") << 0.0 << "barG" << 101325.0;
    // For psi the atmosphere is 14.7 psi at 6894.76 Pa/psi, about 101353 Pa rather than 101325.
    QTest::newRow("psi gauge zero") << 0.0 << "psi" << 14.7 * 6894.76;
    QTest::newRow("psig") << 10.0 << "psig" << 24.7 * 6894.76;
    // kg/cm²G adds 1.03323 kg/cm², so 1 gauge is 2.03323 × 98066.5 Pa. mmHgG adds 760 mmHg.
    QTest::newRow("kg/cm²G") << 1.0 << QStringLiteral("kg/cm²G") << 2.03323 * 98066.5;
    QTest::newRow("mmHgG") << 0.0 << "mmHgG" << 760.0 * 133.322;
    // Names ending in abs are only scaled: 2 kg/cm² is 2 × 98066.5 = 196133 Pa.
    QTest::newRow("kg/cm² abs") << 2.0 << QStringLiteral("kg/cm² abs") << 196133.0;
    QTest::newRow("mmHg abs") << 760.0 << "mmHg abs" << 760.0 * 133.322;
    QTest::newRow("negative gauge") << -50.0 << "kPa" << 51325.0;
    // Matching is exact. An unlisted name, changed case, or kg/cm² without G or abs all give 0.
    QTest::newRow("unknown unit") << 100.0 << "atm" << 0.0;
    QTest::newRow("case matters") << 100.0 << "KPA" << 0.0;
    QTest::newRow("kg/cm² without suffix") << 1.0 << QStringLiteral("kg/cm²") << 0.0;
}

void TestUnits::pressureToAbsolutePa()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, expectedPa);
    // The :: prefix reaches the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::pressureToAbsolutePa(value, unit), expectedPa);
}

void TestUnits::absolutePaToGauge_data()
{
    QTest::addColumn<double>("pa");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("expected");

    QTest::newRow("Pa") << 201325.0 << "Pa" << 100000.0;
    QTest::newRow("kPa") << 201325.0 << "kPa" << 100.0;
    QTest::newRow("MPa") << 1101325.0 << "MPa" << 1.0;
    QTest::newRow("bar") << 201325.0 << "bar" << 1.0;
    // 101325 Pa is just under the 14.7 psi atmosphere, so it reads back as about −0.004 psi.
    QTest::newRow("psi") << 101325.0 << "psi" << 101325.0 / 6894.76 - 14.7;
    // Gauge-suffixed and absolute names give 0 here, although pressureToAbsolutePa accepts them.
    QTest::newRow("gauge name kPaG is not read back") << 201325.0 << "kPaG" << 0.0;
    QTest::newRow("absolute name is not read back") << 201325.0 << "mmHg abs" << 0.0;
    QTest::newRow("unknown") << 201325.0 << "torr" << 0.0;
}

void TestUnits::absolutePaToGauge()
{
    QFETCH(double, pa);
    QFETCH(QString, unit);
    QFETCH(double, expected);
    QCOMPARE(::absolutePaToGauge(pa, unit), expected);
}

void TestUnits::temperatureConversions_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("kelvin");

    QTest::newRow("0 °C") << 0.0 << QStringLiteral("°C") << 273.15;
    QTest::newRow("-40 °C") << -40.0 << QStringLiteral("°C") << 233.15;
    QTest::newRow("300 K") << 300.0 << "K" << 300.0;
    QTest::newRow("32 °F") << 32.0 << QStringLiteral("°F") << 273.15;
    QTest::newRow("212 °F") << 212.0 << QStringLiteral("°F") << 373.15;
    QTest::newRow("-40 °F") << -40.0 << QStringLiteral("°F") << 233.15;
}

void TestUnits::temperatureConversions()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, kelvin);
    QCOMPARE(temperatureToKelvin(value, unit), kelvin);
    QCOMPARE(kelvinToTemperature(kelvin, unit), value);
}

void TestUnits::actualFlowConversions_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("m3PerMin");

    QTest::newRow("m³/min") << 2.5 << QStringLiteral("m³/min") << 2.5;
    QTest::newRow("m³/h") << 120.0 << QStringLiteral("m³/h") << 2.0;
    QTest::newRow("l/min") << 1500.0 << "l/min" << 1.5;
    QTest::newRow("CFM") << 100.0 << "CFM" << 2.83168466;
}

void TestUnits::actualFlowConversions()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, m3PerMin);
    // The flag picks the direction: false converts into m³/min, true converts back out of it. For
    // example, 120 m³/h is 2 m³/min.
    QCOMPARE(convertActualFlow(value, unit, false), m3PerMin);
    QCOMPARE(convertActualFlow(m3PerMin, unit, true), value);
}

void TestUnits::normalFlowConversions_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("nm3PerSecond");

    // 60 Nm³/min is 1 Nm³/s, and 30000 Nl/min is 0.5.
    QTest::newRow("Nm³/min") << 60.0 << QStringLiteral("Nm³/min") << 1.0;
    QTest::newRow("Nm³/h") << 7200.0 << QStringLiteral("Nm³/h") << 2.0;
    QTest::newRow("Nl/min") << 30000.0 << "Nl/min" << 0.5;
    QTest::newRow("SCFM") << 1000.0 << QStringLiteral("SCFM (@0°C/32°F)") << 0.47194745;
}

void TestUnits::normalFlowConversions()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, nm3PerSecond);
    QCOMPARE(normalFlowToBase(value, unit), nm3PerSecond);
    QCOMPARE(normalFlowFromBase(nm3PerSecond, unit), value);
}

void TestUnits::unknownUnitsGiveZeroOrUnchanged()
{
    // Temperature and flow names must match the lists exactly, symbols included.
    QCOMPARE(temperatureToKelvin(20.0, QStringLiteral("C")), 0.0);
    QCOMPARE(kelvinToTemperature(293.15, QStringLiteral("degC")), 0.0);
    QCOMPARE(convertActualFlow(10.0, QStringLiteral("m3/min"), false), 0.0);
    QCOMPARE(convertActualFlow(10.0, QStringLiteral("m3/min"), true), 0.0);
    QCOMPARE(normalFlowToBase(10.0, QStringLiteral("Nm3/h")), 0.0);
    // Converting back into an unknown unit leaves the value as it is.
    QCOMPARE(normalFlowFromBase(10.0, QStringLiteral("Nm3/h")), 10.0);
}

void TestUnits::unitValueText_data()
{
    QTest::addColumn<UnitQuantity>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QString>("toUnit");
    QTest::addColumn<QString>("expected");

    const auto pressure = UnitQuantity::Pressure;
    const auto temperature = UnitQuantity::Temperature;
    const auto actual = UnitQuantity::ActualFlow;
    const auto normal = UnitQuantity::NormalFlow;
    // 0 kPa gauge is 101325 Pa, or about −0.004 psi gauge. The reverse gives 0.028 kPa, because
    // the 14.7 psi atmosphere is about 28 Pa above 101325.
    QTest::newRow("0 kPa to psi") << pressure << 0.0 << "kPa"
                                  << "psi"
                                  << "-0.004";
    QTest::newRow("0 psi to kPa") << pressure << 0.0 << "psi"
                                  << "kPa"
                                  << "0.028";
    QTest::newRow("1 MPa to bar") << pressure << 1.0 << "MPa"
                                  << "bar"
                                  << "10";
    QTest::newRow("100 kPa to Pa") << pressure << 100.0 << "kPa"
                                   << "Pa"
                                   << "100000";
    // 0.0015 shows four decimals where three would round it to 0.002.
    QTest::newRow("1.5 kPa to MPa keeps the digits that matter") << pressure << 1.5 << "kPa"
                                                                 << "MPa"
                                                                 << "0.0015";
    QTest::newRow("20 °C to °F") << temperature << 20.0 << QStringLiteral("°C") << QStringLiteral("°F")
                                 << "68";
    QTest::newRow("68 °F to K") << temperature << 68.0 << QStringLiteral("°F") << "K"
                                << "293.15";
    QTest::newRow("-100 °C to K") << temperature << -100.0 << QStringLiteral("°C") << "K"
                                  << "173.15";
    QTest::newRow("1 m³/min to CFM") << actual << 1.0 << QStringLiteral("m³/min") << "CFM"
                                     << "35.315";
    // 1000/60 ≈ 16.67 l/min shows as 16.7, while the CFM row keeps three decimals.
    QTest::newRow("1 m³/h to l/min") << actual << 1.0 << QStringLiteral("m³/h") << "l/min"
                                     << "16.7";
    QTest::newRow("0.5 l/min to m³/min") << actual << 0.5 << "l/min" << QStringLiteral("m³/min") << "0.0005";
    QTest::newRow("60 Nm³/h to Nm³/min")
        << normal << 60.0 << QStringLiteral("Nm³/h") << QStringLiteral("Nm³/min") << "1";
    QTest::newRow("1 Nm³/min to SCFM")
        << normal << 1.0 << QStringLiteral("Nm³/min") << QStringLiteral("SCFM (@0°C/32°F)") << "35.315";

    // Into the unit it was typed in, a value comes back as typed: the way
    // back of every round trip of units.
    QTest::newRow("1.5 kPa in kPa") << pressure << 1.5 << "kPa"
                                    << "kPa"
                                    << "1.5";
    QTest::newRow("0.5 l/min in l/min") << actual << 0.5 << "l/min"
                                        << "l/min"
                                        << "0.5";
    QTest::newRow("-17.25 °C in °C") << temperature << -17.25 << QStringLiteral("°C") << QStringLiteral("°C")
                                     << "-17.25";
    QTest::newRow("7 Nm³/h in Nm³/h")
        << normal << 7.0 << QStringLiteral("Nm³/h") << QStringLiteral("Nm³/h") << "7";
    // A unit outside the lists reads as 0 and shows 3 decimals at most.
    QTest::newRow("unknown target unit") << pressure << 100.0 << "kPa"
                                         << "atm"
                                         << "0";
}

void TestUnits::unitValueText()
{
    QFETCH(UnitQuantity, quantity);
    QFETCH(double, value);
    QFETCH(QString, fromUnit);
    QFETCH(QString, toUnit);
    QFETCH(QString, expected);
    const std::optional<QString> shown = ::unitValueText(quantity, UnitValue { value, fromUnit }, toUnit);
    QVERIFY(shown.has_value());
    QCOMPARE(*shown, expected);
    // With matching units the value must come back untouched.
    if (fromUnit == toUnit)
        QCOMPARE(convertBetweenUnits(quantity, value, fromUnit, toUnit), value);
}

void TestUnits::displayText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("maxDecimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole number has no point") << 10.0 << 3 << "10";
    QTest::newRow("trailing zeros dropped") << 1.5 << 4 << "1.5";
    QTest::newRow("all decimals needed") << 18.513674 << 4 << "18.5137";
    // Rounding happens once. Rounding first to four decimals would turn 0.00149999 into 0.0015 and
    // then into 0.002.
    QTest::newRow("rounded, not cut") << 0.00149999 << 3 << "0.001";
    // 9.99996 rounds to 10.0000, and the carry leaves a whole number with no point.
    QTest::newRow("rounding up carries") << 9.99996 << 4 << "10";
    QTest::newRow("small value with six decimals") << 0.0015000000000000013 << 6 << "0.0015";
    QTest::newRow("negative keeps its sign") << -0.004370 << 3 << "-0.004";
    // A negative value that rounds to zero shows 0, not −0.
    QTest::newRow("negative rounding to 0 has no sign") << -0.0004 << 3 << "0";
    QTest::newRow("no decimals") << 1499.6 << 0 << "1500";
    // No group separators appear, even past a million.
    QTest::newRow("large value without grouping") << 1234567.25 << 2 << "1234567.25";
}

void TestUnits::displayText()
{
    QFETCH(double, value);
    QFETCH(int, maxDecimals);
    QFETCH(QString, expected);
    QCOMPARE(::displayText(value, maxDecimals), expected);
}

void TestUnits::nonFiniteValuesGiveNoText_data()
{
    QTest::addColumn<UnitQuantity>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QString>("toUnit");

    // Non-finite values give no text even when the units match and no conversion is needed.
    const double infinity = std::numeric_limits<double>::infinity();
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite pressure") << UnitQuantity::Pressure << infinity << "kPa"
                                       << "Pa";
    QTest::newRow("temperature not a number")
        << UnitQuantity::Temperature << notANumber << QStringLiteral("°C") << "K";
    QTest::newRow("infinite actual flow in its own unit")
        << UnitQuantity::ActualFlow << infinity << QStringLiteral("m³/min") << QStringLiteral("m³/min");
    QTest::newRow("normal flow not a number")
        << UnitQuantity::NormalFlow << notANumber << QStringLiteral("Nm³/min") << QStringLiteral("Nm³/h");
}

// A value that is not finite has no text, so the field stays as it is.
void TestUnits::nonFiniteValuesGiveNoText()
{
    QFETCH(UnitQuantity, quantity);
    QFETCH(double, value);
    QFETCH(QString, fromUnit);
    QFETCH(QString, toUnit);
    // An unknown unit still gives the text 0, whereas here no text is returned at all.
    QVERIFY(!::unitValueText(quantity, UnitValue { value, fromUnit }, toUnit).has_value());
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
