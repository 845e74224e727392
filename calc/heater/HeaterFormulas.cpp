/*
 * Evaluates the heater page's closed formulas for heating power, air velocity and element surface
 * load. Each method stands alone and keeps no state, and every unit change goes through a
 * UnitConstants value. batchPower, ductVelocity and elementSurfaceLoad return 0 instead of
 * dividing by a size of 0 or below.
 */
#include "calc/heater/HeaterFormulas.h"

#include "core/UnitConstants.h"

using UnitConstants::kMmPerCm;
using UnitConstants::kPi;
using UnitConstants::kSecondsPerHour;
using UnitConstants::kSecondsPerMinute;
using UnitConstants::kWattsPerKilowatt;

namespace {
constexpr double kPercent = 100.0;
} // namespace

double HeaterFormulas::flowThroughPower(double cp, double massFlowKgPerHour, double deltaT) const
{
    // kJ/(kg·K) × kg/h × K is kJ per hour, and over the seconds of an hour it becomes kJ/s, that
    // is kW: 4.19 × 1000 × 50 / 3600 ≈ 58.19 kW.
    return cp * massFlowKgPerHour * deltaT / kSecondsPerHour;
}

double HeaterFormulas::batchPower(
    double cp, double density, double volumeM3, double deltaT, double hours) const
{
    if (hours <= 0.0)
        return 0.0;
    return cp * density * volumeM3 * deltaT / (hours * kSecondsPerHour);
}

double HeaterFormulas::withMargin(double power, double marginPercent) const
{
    // A margin of 20 scales the power by 1.2, 0 leaves it as it is, and a negative margin lowers
    // it.
    return power * (1.0 + marginPercent / kPercent);
}

double HeaterFormulas::pipeVelocity(double flowM3PerMin, double innerDiameterM) const
{
    const double radiusM = innerDiameterM * 0.5;
    return flowM3PerMin / kSecondsPerMinute / (radiusM * radiusM * kPi);
}

double HeaterFormulas::ductVelocity(double flowM3PerHour, double widthM, double heightM) const
{
    if (widthM <= 0.0 || heightM <= 0.0)
        return 0.0;
    return flowM3PerHour / kSecondsPerHour / (widthM * heightM);
}

double HeaterFormulas::elementSurfaceLoad(double powerKw, double nozzleDistanceMm, double elementDiameterMm,
    int elementCount, std::optional<double> bendRadiusMm) const
{
    if (powerKw <= 0.0 || nozzleDistanceMm <= 0.0 || elementDiameterMm <= 0.0 || elementCount <= 0)
        return 0.0;
    double developedLengthMm = 2.0 * nozzleDistanceMm;
    // A radius of 0 or below adds no bend, the same as no radius at all.
    if (bendRadiusMm && *bendRadiusMm > 0.0)
        developedLengthMm += kPi * *bendRadiusMm;
    // Lateral area of a cylinder in cm²: a 10 mm element with 1000 mm developed length gives 1 × π
    // × 100 ≈ 314.16 cm², so 2 kW on one element is about 6.37 W/cm².
    const double surfaceCm2 = (elementDiameterMm / kMmPerCm) * kPi * (developedLengthMm / kMmPerCm);
    if (surfaceCm2 <= 0.0)
        return 0.0;
    return powerKw * kWattsPerKilowatt / elementCount / surfaceCm2;
}
