#pragma once

#include "cable/CableInsulation.h"
#include "cable/CableLaying.h"

#include <optional>

// Correction factors for a cable's current-carrying capacity, tabulated for
// air at 30 °C and a single circuit. A value between two listed ones takes
// the next listed one on the safe side: the higher temperature, the larger
// number of circuits. Sources in resources/data/README.md.

// The listed ambient temperatures of one insulation, °C.
struct AmbientSpan
{
    double lowestC;
    double highestC;
};

// The factor for air at ambientC around a cable of insulation, or nothing
// when ambientC lies outside the table (or is not a number).
std::optional<double> ambientTemperatureFactor(CableInsulation insulation, double ambientC);
AmbientSpan ambientTemperatureSpan(CableInsulation insulation);

// The factor for circuits laid together as laying, or nothing when the
// count lies outside 1 to kMostGroupedCircuits.
std::optional<double> groupingFactor(CableLaying laying, int circuits);
inline constexpr int kMostGroupedCircuits = 20;
