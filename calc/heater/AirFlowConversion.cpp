/*
 * Checks the working conditions and converts a flow between actual and normal volume with the
 * ideal gas law, V_n = V · p · T_n / (p_n · T). convertFlow first brings the typed value to a base
 * unit, m³/min for an actual flow and Nm³/s for a normal one. It then applies normalFlowFromActual
 * or actualFlowFromNormal at the absolute pressure and temperature, and converts the result into
 * the target unit.
 */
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
} // namespace

ConditionsProblem conditionsProblem(const WorkingConditions &conditions)
{
    if (!conditions.gaugePressure)
        return ConditionsProblem::PressureMissing;
    if (!conditions.temperature)
        return ConditionsProblem::TemperatureMissing;
    // The negated comparison rejects a NaN absolute value as well as zero or below.
    if (!(pressureToAbsolutePa(*conditions.gaugePressure, conditions.pressureUnit) > 0.0))
        return ConditionsProblem::AbsolutePressureNotAboveZero;
    if (!(temperatureToKelvin(*conditions.temperature, conditions.temperatureUnit) > 0.0))
        return ConditionsProblem::AbsoluteTemperatureNotAboveZero;
    return ConditionsProblem::None;
}

std::optional<double> convertFlow(FlowDirection direction, double value, const QString &fromUnit,
    const QString &toUnit, const WorkingConditions &conditions)
{
    // This check is what makes the dereferences of the optionals below valid.
    if (conditionsProblem(conditions) != ConditionsProblem::None)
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
    // A value can still overflow to infinity after the conditions pass.
    if (!std::isfinite(converted))
        return std::nullopt;
    return converted;
}

double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK)
{
    // 1 m³/min at 101325 Pa and 273.15 K gives 1/60 ≈ 0.0167 Nm³/s, because at normal conditions
    // the two volumes are equal.
    return absolutePressurePa * actualM3PerMin / temperatureK * kNormalKelvinPerPascal / kSecondsPerMinute;
}

double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK)
{
    return temperatureK * (normalNm3PerSecond * kSecondsPerMinute) / absolutePressurePa
        * kNormalPascalPerKelvin;
}
