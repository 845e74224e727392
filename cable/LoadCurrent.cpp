#include "cable/LoadCurrent.h"

#include "core/UnitConstants.h"

namespace {
constexpr double kSqrt3 = 1.7320508075688772; // line-to-line over phase voltage

// U · cos φ, times √3 for three phases: watts per ampere of load current.
double wattsPerAmpere(const CableSupply &supply)
{
    const double phaseFactor = supply.phases == SupplyPhases::ThreePhase ? kSqrt3 : 1.0;
    return phaseFactor * supply.voltageV * supply.powerFactor;
}
} // namespace

double loadCurrentA(double powerKw, const CableSupply &supply)
{
    return powerKw * UnitConstants::kWattsPerKilowatt / wattsPerAmpere(supply);
}

double loadPowerKw(double currentA, const CableSupply &supply)
{
    return currentA * wattsPerAmpere(supply) / UnitConstants::kWattsPerKilowatt;
}
