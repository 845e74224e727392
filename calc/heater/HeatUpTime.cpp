/*
 * Returns the heat-up time of HeatUpTime.h in hours, settling the trivial and unreachable cases
 * before the logarithm.
 */
#include "calc/heater/HeatUpTime.h"

#include "core/UnitConstants.h"

#include <cmath>

using UnitConstants::kSecondsPerHour;

HeatUpTime heatUpTime(double heatCapacityKjPerK, double uaKwPerK, double deltaT, double powerKw)
{
    if (!(deltaT > 0.0))
        return { true, 0.0 };
    if (!(powerKw > 0.0))
        return { false, 0.0 };
    if (!(uaKwPerK > 0.0))
        return { true, heatCapacityKjPerK * deltaT / powerKw / kSecondsPerHour };
    const double lossShare = uaKwPerK * deltaT / powerKw;
    // A share of 1 or more means the losses at the target reach the power, so ln(1 − share) is
    // undefined.
    if (lossShare >= 1.0)
        return { false, 0.0 };
    // log1p keeps the figure exact when the losses are a small share.
    const double seconds = -(heatCapacityKjPerK / uaKwPerK) * std::log1p(-lossShare);
    return { true, seconds / kSecondsPerHour };
}
