#pragma once

// Conversion factors shared by the calculators, each named with its units.
namespace UnitConstants {

inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr double kWattsPerKilowatt = 1000.0;
inline constexpr double kMmPerM = 1000.0;
inline constexpr double kMmPerCm = 10.0;
inline constexpr double kPi = 3.141592653589793;

} // namespace UnitConstants
