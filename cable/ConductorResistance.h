#pragma once

#include <optional>

// Resistance of the copper conductors of a cable, Ω/km.

// Temperature coefficient of copper's resistance at 20 °C, 1/K.
inline constexpr double kCopperTemperatureCoefficientPerK = 0.00393;
// Temperature at which the tabulated resistances hold, °C.
inline constexpr double kResistanceTableTemperatureC = 20.0;

// The largest DC resistance at 20 °C of a plain copper class 2 (stranded)
// conductor of sectionMm2 (IEC 60228, Table 2), or nothing for a
// cross-section the table does not list.
std::optional<double> copperResistanceAt20OhmPerKm(double sectionMm2);

// resistanceAt20 at temperatureC: R₂₀ · (1 + α · (θ − 20)).
double resistanceAtTemperatureOhmPerKm(double resistanceAt20OhmPerKm, double temperatureC);
