#include "calc/heater/UnitSwitch.h"
#include "calc/heater/Units.h"

#include <QtTest>

Q_DECLARE_METATYPE(UnitQuantity)

// Unit lists, the conversions between each unit and its base quantity, and
// the text a field shows after its unit is switched.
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

    void switchUnitText_data();
    void switchUnitText();
    void nonNumbersAreLeftAlone_data();
    void nonNumbersAreLeftAlone();
};

void TestUnits::selectorListsInOrder()
{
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

    QTest::newRow("Pa gauge") << 100.0 << "Pa" << 101425.0;
    QTest::newRow("kPa gauge") << 100.0 << "kPa" << 201325.0;
    QTest::newRow("kPaG") << 100.0 << "kPaG" << 201325.0;
    QTest::newRow("MPa gauge") << 1.0 << "MPa" << 1101325.0;
    QTest::newRow("MPaG") << 1.0 << "MPaG" << 1101325.0;
    QTest::newRow("bar gauge") << 1.0 << "bar" << 201325.0;
    QTest::newRow("barG") << 0.0 << "barG" << 101325.0;
    QTest::newRow("psi gauge zero") << 0.0 << "psi" << 14.7 * 6894.76;
    QTest::newRow("psig") << 10.0 << "psig" << 24.7 * 6894.76;
    QTest::newRow("kg/cm²G") << 1.0 << QStringLiteral("kg/cm²G") << 2.03323 * 98066.5;
    QTest::newRow("mmHgG") << 0.0 << "mmHgG" << 760.0 * 133.322;
    QTest::newRow("kg/cm² abs") << 2.0 << QStringLiteral("kg/cm² abs") << 196133.0;
    QTest::newRow("mmHg abs") << 760.0 << "mmHg abs" << 760.0 * 133.322;
    QTest::newRow("negative gauge") << -50.0 << "kPa" << 51325.0;
    QTest::newRow("unknown unit") << 100.0 << "atm" << 0.0;
    QTest::newRow("case matters") << 100.0 << "KPA" << 0.0;
    QTest::newRow("kg/cm² without suffix") << 1.0 << QStringLiteral("kg/cm²") << 0.0;
}

void TestUnits::pressureToAbsolutePa()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, expectedPa);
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
    QTest::newRow("psi") << 101325.0 << "psi" << 101325.0 / 6894.76 - 14.7;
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
    QCOMPARE(convertActualFlow(value, unit, false), m3PerMin);
    QCOMPARE(convertActualFlow(m3PerMin, unit, true), value);
}

void TestUnits::normalFlowConversions_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("nm3PerSecond");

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
    QCOMPARE(temperatureToKelvin(20.0, QStringLiteral("C")), 0.0);
    QCOMPARE(kelvinToTemperature(293.15, QStringLiteral("degC")), 0.0);
    QCOMPARE(convertActualFlow(10.0, QStringLiteral("m3/min"), false), 0.0);
    QCOMPARE(convertActualFlow(10.0, QStringLiteral("m3/min"), true), 0.0);
    QCOMPARE(normalFlowToBase(10.0, QStringLiteral("Nm3/h")), 0.0);
    // Converting back into an unknown unit leaves the value as it is.
    QCOMPARE(normalFlowFromBase(10.0, QStringLiteral("Nm3/h")), 10.0);
}

void TestUnits::switchUnitText_data()
{
    QTest::addColumn<UnitQuantity>("quantity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QString>("toUnit");
    QTest::addColumn<QString>("expected");

    const auto pressure = UnitQuantity::Pressure;
    const auto temperature = UnitQuantity::Temperature;
    const auto actual = UnitQuantity::ActualFlow;
    const auto normal = UnitQuantity::NormalFlow;
    QTest::newRow("0 kPa to psi") << pressure << "0"
                                  << "kPa"
                                  << "psi"
                                  << "-0.004";
    QTest::newRow("0 psi to kPa") << pressure << "0"
                                  << "psi"
                                  << "kPa"
                                  << "0.028";
    QTest::newRow("1 MPa to bar") << pressure << "1"
                                  << "MPa"
                                  << "bar"
                                  << "10.000";
    QTest::newRow("100 kPa to Pa") << pressure << "100"
                                   << "kPa"
                                   << "Pa"
                                   << "100000.000";
    QTest::newRow("20 °C to °F") << temperature << "20" << QStringLiteral("°C") << QStringLiteral("°F")
                                 << "68.00";
    QTest::newRow("68 °F to K") << temperature << "68.00" << QStringLiteral("°F") << "K"
                                << "293.15";
    QTest::newRow("-100 °C to K") << temperature << "-100" << QStringLiteral("°C") << "K"
                                  << "173.15";
    QTest::newRow("1 m³/min to CFM") << actual << "1" << QStringLiteral("m³/min") << "CFM"
                                     << "35.315";
    QTest::newRow("1 m³/h to l/min") << actual << "1" << QStringLiteral("m³/h") << "l/min"
                                     << "16.667";
    QTest::newRow("60 Nm³/h to Nm³/min")
        << normal << "60" << QStringLiteral("Nm³/h") << QStringLiteral("Nm³/min") << "1.000";
    QTest::newRow("1 Nm³/min to SCFM")
        << normal << "1" << QStringLiteral("Nm³/min") << QStringLiteral("SCFM (@0°C/32°F)") << "35.315";
    QTest::newRow("blanks around the number")
        << actual << " 2 " << QStringLiteral("m³/min") << QStringLiteral("m³/h") << "120.000";
}

void TestUnits::switchUnitText()
{
    QFETCH(UnitQuantity, quantity);
    QFETCH(QString, text);
    QFETCH(QString, fromUnit);
    QFETCH(QString, toUnit);
    QFETCH(QString, expected);
    const std::optional<QString> shown = ::switchUnitText(quantity, text, fromUnit, toUnit);
    QVERIFY(shown.has_value());
    QCOMPARE(*shown, expected);
}

void TestUnits::nonNumbersAreLeftAlone_data()
{
    QTest::addColumn<UnitQuantity>("quantity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QString>("toUnit");

    QTest::newRow("empty field") << UnitQuantity::Pressure << ""
                                 << "kPa"
                                 << "bar";
    QTest::newRow("lone point") << UnitQuantity::Temperature << "." << QStringLiteral("°C") << "K";
    QTest::newRow("not a number") << UnitQuantity::ActualFlow << "abc" << QStringLiteral("m³/min") << "CFM";
    QTest::newRow("comma is not a separator")
        << UnitQuantity::NormalFlow << "1,5" << QStringLiteral("Nm³/min") << QStringLiteral("Nm³/h");
    QTest::newRow("infinity") << UnitQuantity::Pressure << "inf"
                              << "kPa"
                              << "Pa";
}

// Texts that are not numbers are left alone: the field does not change.
void TestUnits::nonNumbersAreLeftAlone()
{
    QFETCH(UnitQuantity, quantity);
    QFETCH(QString, text);
    QFETCH(QString, fromUnit);
    QFETCH(QString, toUnit);
    QVERIFY(!::switchUnitText(quantity, text, fromUnit, toUnit).has_value());
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
