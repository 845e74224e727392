#pragma once

#include <QString>

#include <optional>

// Conversion between the actual air flow at working conditions and the
// normal flow at 0 °C and 101325 Pa (ideal gas).

// Which flow field the user finished editing, and so which one receives the
// converted value.
enum class FlowDirection {
    ActualToNormal,
    NormalToActual,
};

// The working conditions as the user gave them: each number (nothing when
// its field holds none) in the unit it was typed or last computed in.
struct WorkingConditions
{
    std::optional<double> gaugePressure;
    QString pressureUnit;
    std::optional<double> temperature;
    QString temperatureUnit;
};

// Why the working conditions allow no conversion, or None when they do. The
// ideal gas law needs an absolute pressure above 0 Pa and an absolute
// temperature above 0 K; 0 °C, a negative Celsius temperature and a gauge
// pressure of 0 (plain atmospheric air) are ordinary conditions.
enum class ConditionsProblem {
    None,
    PressureMissing,
    TemperatureMissing,
    AbsolutePressureNotAboveZero,
    AbsoluteTemperatureNotAboveZero,
};

// The first problem of conditions, in the order of the enumeration. A unit
// outside the tables reads as 0 absolute (see Units.h) and so as not above 0.
ConditionsProblem conditionsProblem(const WorkingConditions &conditions);

// The flow value, typed in fromUnit, converted into the other flow in
// toUnit: an actual flow ("m³/min", "m³/h", "l/min", "CFM") into a normal
// flow ("Nm³/min", "Nm³/h", "Nl/min", "SCFM (@0°C/32°F)") or back, as the
// direction says. Nothing when conditionsProblem finds a problem, or when
// the result is not a finite number.
std::optional<double> convertFlow(FlowDirection direction, double value, const QString &fromUnit,
    const QString &toUnit, const WorkingConditions &conditions);

// Normal flow in Nm³/s of an actual flow in m³/min at an absolute pressure
// in Pa and a temperature in K.
double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK);

// Actual flow in m³/min of a normal flow in Nm³/s at an absolute pressure in
// Pa and a temperature in K.
double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK);
