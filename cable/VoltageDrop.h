#pragma once

#include "cable/CableSupply.h"

// What decides the voltage lost along a cable run.
struct VoltageDropInput
{
    double currentA = 0.0;
    double resistanceOhmPerKm = 0.0; // at the conductor's temperature
    double reactanceOhmPerKm = 0.0;
    double lengthM = 0.0; // one way
    CableSupply supply;
};

struct VoltageDrop
{
    double volts = 0.0;
    double percent = 0.0; // of the supply voltage
};

// ΔU = k · I · (R · cos φ + X · sin φ) · L with L in km, k = √3 for three
// phases (the drop of the line-to-line voltage) and 2 for one phase (out
// and back).
VoltageDrop voltageDrop(const VoltageDropInput &input);
