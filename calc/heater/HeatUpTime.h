#pragma once

// How long a heater of powerKw takes to raise a body of heat capacity
// heatCapacityKjPerK by deltaT while its losses grow in proportion to the
// rise, uaKwPerK per kelvin (a first-order model):
//   t = −(C / UA) · ln(1 − UA · ΔT / P).
// Without losses (UA 0) t = C · ΔT / P. The target is never reached when
// P ≤ UA · ΔT, or when P is not above 0 for a rise above 0. A rise of 0 or
// below takes no time.
struct HeatUpTime
{
    bool reached = false;
    double hours = 0.0;
};

HeatUpTime heatUpTime(double heatCapacityKjPerK, double uaKwPerK, double deltaT, double powerKw);
