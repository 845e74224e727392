#include "calc/heater/AirFlowConversion.h"

namespace {
// Normal temperature over normal pressure (273.15 K / 101325 Pa) and its
// inverse, in K/Pa and Pa/K.
constexpr double kNormalKelvinPerPascal = 0.002695780903034789;
constexpr double kNormalPascalPerKelvin = 370.950027457441;
constexpr double kSecondsPerMinute = 60.0;
} // namespace

double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK)
{
    return absolutePressurePa * actualM3PerMin / temperatureK * kNormalKelvinPerPascal / kSecondsPerMinute;
}

double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK)
{
    return temperatureK * (normalNm3PerSecond * kSecondsPerMinute) / absolutePressurePa
        * kNormalPascalPerKelvin;
}
