#include "cable/VoltageDrop.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSqrt3 = 1.7320508075688772; // three-phase drop per conductor drop
constexpr double kSinglePhaseConductors = 2.0; // the current goes out and back
constexpr double kPercent = 100.0;
constexpr double kMPerKm = 1000.0;
} // namespace

VoltageDrop voltageDrop(const VoltageDropInput &input)
{
    const double cosPhi = input.supply.powerFactor;
    // A power factor a hair above 1 from rounding gives sin φ = 0, not NaN.
    const double sinPhi = std::sqrt(std::max(0.0, 1.0 - cosPhi * cosPhi));
    const double conductors
        = input.supply.phases == SupplyPhases::ThreePhase ? kSqrt3 : kSinglePhaseConductors;
    const double lengthKm = input.lengthM / kMPerKm;
    VoltageDrop drop;
    drop.volts = conductors * input.currentA
        * (input.resistanceOhmPerKm * cosPhi + input.reactanceOhmPerKm * sinPhi) * lengthKm;
    drop.percent = drop.volts / input.supply.voltageV * kPercent;
    return drop;
}
