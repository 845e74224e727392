#include "calc/heater/UnitSwitch.h"

#include "calc/heater/Units.h"
#include "core/NumberText.h"

#include <cmath>

namespace {
constexpr int kPressureDecimals = 3;
constexpr int kTemperatureDecimals = 2;
constexpr int kActualFlowDecimals = 3;
constexpr int kNormalFlowDecimals = 3;
} // namespace

double convertBetweenUnits(
    UnitQuantity quantity, double value, const QString &fromUnit, const QString &toUnit)
{
    switch (quantity) {
    case UnitQuantity::Pressure:
        return absolutePaToGauge(pressureToAbsolutePa(value, fromUnit), toUnit);
    case UnitQuantity::Temperature:
        return kelvinToTemperature(temperatureToKelvin(value, fromUnit), toUnit);
    case UnitQuantity::ActualFlow:
        return convertActualFlow(convertActualFlow(value, fromUnit, false), toUnit, true);
    case UnitQuantity::NormalFlow:
        return normalFlowFromBase(normalFlowToBase(value, fromUnit), toUnit);
    }
    return 0.0;
}

int unitSwitchDecimals(UnitQuantity quantity)
{
    switch (quantity) {
    case UnitQuantity::Pressure:
        return kPressureDecimals;
    case UnitQuantity::Temperature:
        return kTemperatureDecimals;
    case UnitQuantity::ActualFlow:
        return kActualFlowDecimals;
    case UnitQuantity::NormalFlow:
        return kNormalFlowDecimals;
    }
    return 0;
}

std::optional<QString> switchUnitText(
    UnitQuantity quantity, const QString &text, const QString &fromUnit, const QString &toUnit)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const double converted = convertBetweenUnits(quantity, *value, fromUnit, toUnit);
    if (!std::isfinite(converted))
        return std::nullopt;
    return formatFixed(converted, unitSwitchDecimals(quantity));
}
