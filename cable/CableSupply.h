#pragma once

// The supply a cable carries its load from.
enum class SupplyPhases {
    ThreePhase, // voltage is the line-to-line voltage, 400 V in most plants
    SinglePhase // voltage is the phase-to-neutral voltage, 230 V in most plants
};

struct CableSupply
{
    SupplyPhases phases = SupplyPhases::ThreePhase;
    double voltageV = 400.0;
    double powerFactor = 1.0; // cos φ; 1 for resistive heaters
};
