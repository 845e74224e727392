#pragma once

#include "calc/ten/ElementPowerResult.h"
#include "calc/ten/SurfaceLoadResult.h"

// Stateless formulas of the tubular element tab.
class TenCalculator
{
public:
    // Rated voltage and power of each of elementCount elements sharing
    // heaterPower (kW) on a supply of supplyVoltage (V, line voltage for the
    // three-phase schemes). manufacturer is an ElementManufacturer value,
    // scheme a ConnectionScheme value. Not valid for a count or power that
    // is not positive, a supply that is not positive, or a scheme other than
    // phase + neutral on a supply of 230 V or less.
    ElementPowerResult calculateElementPower(
        int supplyVoltage, double heaterPower, double elementCount, int manufacturer, int scheme) const;

    // Heated surface (cm²) and surface load (W/cm²) of one element of the
    // given power (W), developed length, cold zone at each end and tube
    // diameter (all mm). No elongation factor is applied. Zeros when the
    // length, diameter or power is not positive, the cold zone is negative,
    // or the two cold zones take up the whole length.
    SurfaceLoadResult calculateSurfaceLoad(
        double power, double developedLength, double coldZone, double diameter) const;
};
