/*
 * Re-expresses a value from one unit of an air-flow quantity into another and formats it for a
 * field. The conversion goes through the quantity's base via the Units functions. The text is
 * rounded to the decimals listed for the target unit and then stripped of trailing zeros.
 */
#include "calc/heater/UnitSwitch.h"

#include "calc/heater/Units.h"
#include "core/NumberText.h"

#include <QHash>

#include <cmath>

namespace {

// Decimals shown per unit; a unit outside the tables shows kFallbackDecimals.
constexpr int kFallbackDecimals = 3;

const QHash<QString, int> &displayDecimalsByUnit()
{
    // Built once on first use. The keys must match the unit strings of Units exactly, or the
    // fallback of 3 decimals applies.
    static const QHash<QString, int> decimals {
        { QStringLiteral("kPa"), 3 },
        { QStringLiteral("MPa"), 6 },
        { QStringLiteral("bar"), 5 },
        { QStringLiteral("psi"), 3 },
        { QStringLiteral("Pa"), 0 },
        { QStringLiteral("°C"), 2 },
        { QStringLiteral("K"), 2 },
        { QStringLiteral("°F"), 2 },
        { QStringLiteral("m³/min"), 4 },
        { QStringLiteral("m³/h"), 2 },
        { QStringLiteral("l/min"), 1 },
        { QStringLiteral("CFM"), 3 },
        { QStringLiteral("Nm³/min"), 4 },
        { QStringLiteral("Nm³/h"), 2 },
        { QStringLiteral("Nl/min"), 1 },
        { QStringLiteral("SCFM (@0°C/32°F)"), 3 },
    };
    return decimals;
}

} // namespace

double convertBetweenUnits(
    UnitQuantity quantity, double value, const QString &fromUnit, const QString &toUnit)
{
    // The same unit returns the value untouched, so no round trip through the base adds
    // floating-point error.
    if (fromUnit == toUnit)
        return value;
    switch (quantity) {
    case UnitQuantity::Pressure:
        return absolutePaToGauge(pressureToAbsolutePa(value, fromUnit), toUnit);
    case UnitQuantity::Temperature:
        return kelvinToTemperature(temperatureToKelvin(value, fromUnit), toUnit);
    case UnitQuantity::ActualFlow:
        // The flag false brings the value into m³/min; the flag true takes it from there into
        // toUnit.
        return convertActualFlow(convertActualFlow(value, fromUnit, false), toUnit, true);
    case UnitQuantity::NormalFlow:
        return normalFlowFromBase(normalFlowToBase(value, fromUnit), toUnit);
    }
    // Reached only with a value outside the enumerators.
    return 0.0;
}

int unitDisplayDecimals(const QString &unit)
{
    return displayDecimalsByUnit().value(unit, kFallbackDecimals);
}

QString displayText(double value, int maxDecimals)
{
    QString text = formatFixed(value, maxDecimals);
    // Zeros are trimmed only after a point, so "100000" keeps its zeros and "2.500" becomes "2.5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // If formatFixed gives "-0.00" for -0.001 at 2 decimals, trimming leaves "-0", which is shown
    // as "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

std::optional<QString> unitValueText(UnitQuantity quantity, const UnitValue &source, const QString &unit)
{
    const double value = convertBetweenUnits(quantity, source.value, source.unit, unit);
    // An infinite or NaN result yields no text rather than the text of a non-number.
    if (!std::isfinite(value))
        return std::nullopt;
    return displayText(value, unitDisplayDecimals(unit));
}
