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

// The working conditions as the user typed them: each number (nothing when
// its field holds none) in the unit its selector shows.
struct WorkingConditions
{
    std::optional<double> gaugePressure;
    QString pressureUnit;
    std::optional<double> temperature;
    QString temperatureUnit;
};

// The flow value, typed in fromUnit, converted into the other flow in
// toUnit: an actual flow ("m³/min", "m³/h", "l/min", "CFM") into a normal
// flow ("Nm³/min", "Nm³/h", "Nl/min", "SCFM (@0°C/32°F)") or back, as the
// direction says. Nothing when the pressure or the temperature is missing
// or not above 0 as typed in its own unit (a gauge pressure of 0 and 0 °C
// both stop the conversion), or when the result is not a finite number.
std::optional<double> convertFlow(FlowDirection direction, double value, const QString &fromUnit,
    const QString &toUnit, const WorkingConditions &conditions);

// Normal flow in Nm³/s of an actual flow in m³/min at an absolute pressure
// in Pa and a temperature in K.
double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK);

// Actual flow in m³/min of a normal flow in Nm³/s at an absolute pressure in
// Pa and a temperature in K.
double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK);
