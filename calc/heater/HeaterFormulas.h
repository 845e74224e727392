#pragma once

#include <optional>

// The heater page's formulas: liquid heating power, air velocity and the
// surface load of tubular elements. Holds no state.
class HeaterFormulas
{
public:
    // kW to heat a steady mass flow: cp in kJ/(kg·K), massFlow in kg/h,
    // deltaT in K. A negative deltaT gives a negative power.
    double flowThroughPower(double cp, double massFlowKgPerHour, double deltaT) const;

    // kW to heat a batch of volume m³ at density kg/m³ by deltaT within
    // hours; 0 when hours is 0 or below.
    double batchPower(double cp, double density, double volumeM3, double deltaT, double hours) const;

    // power raised by marginPercent per cent.
    double withMargin(double power, double marginPercent) const;

    // m/s of flowM3PerMin through a round bore of innerDiameterM.
    double pipeVelocity(double flowM3PerMin, double innerDiameterM) const;

    // m/s of flowM3PerHour through a widthM × heightM duct; 0 when either
    // side is 0 or below.
    double ductVelocity(double flowM3PerHour, double widthM, double heightM) const;

    // W/cm² on the heated surface of elementCount U-shaped elements of
    // elementDiameterMm, two legs of nozzleDistanceMm each plus, when a bend
    // radius above 0 is given, the half-circle of the bend. 0 when power,
    // distance, diameter or count is 0 or below.
    double elementSurfaceLoad(double powerKw, double nozzleDistanceMm, double elementDiameterMm,
        int elementCount, std::optional<double> bendRadiusMm) const;
};
