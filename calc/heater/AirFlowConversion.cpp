#include "calc/heater/AirFlowConversion.h"

#include "calc/heater/Units.h"
#include "core/UnitConstants.h"

#include <cmath>

using UnitConstants::kSecondsPerMinute;

namespace {
// Normal temperature over normal pressure (273.15 K / 101325 Pa) and its
// inverse, in K/Pa and Pa/K.
constexpr double kNormalKelvinPerPascal = 0.002695780903034789;
constexpr double kNormalPascalPerKelvin = 370.950027457441;

// Both working conditions must be above 0 as typed, before any conversion
// to absolute pressure or kelvin.
bool conditionsAllowConversion(const WorkingConditions &conditions)
{
    return conditions.gaugePressure && conditions.temperature && *conditions.gaugePressure > 0.0
        && *conditions.temperature > 0.0;
}
} // namespace

std::optional<double> convertFlow(FlowDirection direction, double value, const QString &fromUnit,
    const QString &toUnit, const WorkingConditions &conditions)
{
    if (!conditionsAllowConversion(conditions))
        return std::nullopt;
    const double absolutePressurePa
        = pressureToAbsolutePa(*conditions.gaugePressure, conditions.pressureUnit);
    const double temperatureK = temperatureToKelvin(*conditions.temperature, conditions.temperatureUnit);

    double converted = 0.0;
    if (direction == FlowDirection::ActualToNormal) {
        const double actualM3PerMin = convertActualFlow(value, fromUnit, false);
        converted = normalFlowFromBase(
            normalFlowFromActual(actualM3PerMin, absolutePressurePa, temperatureK), toUnit);
    } else {
        const double normalNm3PerSecond = normalFlowToBase(value, fromUnit);
        converted = convertActualFlow(
            actualFlowFromNormal(normalNm3PerSecond, absolutePressurePa, temperatureK), toUnit, true);
    }
    if (!std::isfinite(converted))
        return std::nullopt;
    return converted;
}

double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK)
{
    return absolutePressurePa * actualM3PerMin / temperatureK * kNormalKelvinPerPascal / kSecondsPerMinute;
}

double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK)
{
    return temperatureK * (normalNm3PerSecond * kSecondsPerMinute) / absolutePressurePa
        * kNormalPascalPerKelvin;
}
