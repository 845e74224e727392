#pragma once

#include "cable/CableSupply.h"

// The current in each conductor of a cable feeding powerKw from supply:
// I = P / (√3 · U · cos φ) three-phase, I = P / (U · cos φ) single-phase.
// A zero voltage or power factor gives an infinite or undefined value;
// callers refuse those first.
double loadCurrentA(double powerKw, const CableSupply &supply);

// The power, kW, that makes currentA flow from supply: loadCurrentA inverted.
double loadPowerKw(double currentA, const CableSupply &supply);
