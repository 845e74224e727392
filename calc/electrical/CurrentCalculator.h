#pragma once

#include "calc/electrical/CalculationMode.h"
#include "calc/electrical/NetworkType.h"

// Computes the current drawn by a load. Holds no state.
class CurrentCalculator
{
public:
    // Current in A. The meaning of first and second follows the mode:
    // PowerVoltage: P in kW and U in V (powerFactor is cos φ, ignored for DC);
    // PowerResistance: P in kW and R in Ω; VoltageResistance: U in V and R in Ω.
    // A zero divisor gives an infinite or undefined value; callers check the
    // result with std::isfinite before showing it.
    double calculateCurrent(
        double first, double second, double powerFactor, CalculationMode mode, NetworkType network) const;
};
