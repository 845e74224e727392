/*
 * Computes the rated power and voltage of each tubular element from a heater's total power, and
 * the surface load of one element from its dimensions. calculateElementPower validates its inputs,
 * spreads the power over the elements and adds the manufacturer's margin. It then derives the
 * voltage the element sees from the scheme and the voltage it is rated at from the manufacturer,
 * and scales the power by the square of their ratio. calculateSurfaceLoad checks its inputs and
 * divides the power by the tube's heated cylindrical surface.
 */
#include "calc/ten/TenCalculator.h"

#include "calc/ten/ConnectionScheme.h"
#include "calc/ten/ElementManufacturer.h"
#include "core/UnitConstants.h"

#include <cmath>

namespace {

constexpr int kHighestSinglePhaseSupplyV = 230; // schemes across two phases need more
// Each factor must agree with its percent: 1.02 is the 2 % margin and 1.05 the 5 % margin.
constexpr double kDoridezodMarginFactor = 1.02;
constexpr int kDoridezodMarginPercent = 2;
constexpr double kThirdPartyMarginFactor = 1.05;
constexpr int kThirdPartyMarginPercent = 5;
using UnitConstants::kMmPerCm;
using UnitConstants::kPi;
using UnitConstants::kWattsPerKilowatt;

// Standard rated voltages of third-party elements, V.
constexpr int kThirdPartyLowRatingV = 254;
constexpr int kThirdPartyHighRatingV = 430;

// Also rejects NaN and infinities.
bool isPositive(double value) { return std::isfinite(value) && value > 0.0; }

// Voltage across one element: a star connection puts each element across
// the phase voltage of the line voltage it is fed from.
int voltageAcrossElement(int supplyVoltage, ConnectionScheme scheme)
{
    if (scheme != ConnectionScheme::Star)
        return supplyVoltage;
    // Only the four three-phase supply voltages are mapped to a phase voltage; 220 or 230 passes
    // through unchanged.
    switch (supplyVoltage) {
    case 380:
        return 220;
    case 400:
        return 230;
    case 660:
        return 380;
    case 690:
        return 400;
    default:
        return supplyVoltage;
    }
}

// Rated voltage of an element that sees elementVoltage in operation.
int ratedElementVoltage(int elementVoltage, ElementManufacturer manufacturer)
{
    // Any manufacturer value other than ThirdParty keeps the voltage the element sees. For
    // third-party elements, 660 and 690 V also pass through unchanged.
    if (manufacturer != ElementManufacturer::ThirdParty)
        return elementVoltage;
    if (elementVoltage == 220 || elementVoltage == 230)
        return kThirdPartyLowRatingV;
    if (elementVoltage == 380 || elementVoltage == 400)
        return kThirdPartyHighRatingV;
    return elementVoltage;
}

} // namespace

ElementPowerResult TenCalculator::calculateElementPower(
    int supplyVoltage, double heaterPower, double elementCount, int manufacturer, int scheme) const
{
    ElementPowerResult result;
    const auto connection = static_cast<ConnectionScheme>(scheme);
    if (!isPositive(elementCount) || !isPositive(heaterPower) || supplyVoltage <= 0)
        return result;
    // Every scheme but phase + neutral needs a supply above 230 V, so 220 and 230 give an invalid
    // result.
    if (connection != ConnectionScheme::PhaseNeutral && supplyVoltage <= kHighestSinglePhaseSupplyV)
        return result;

    // Example: 12 kW over 6 elements is 2000 W each, or 2040 W with the Doridezod margin.
    double powerPerElementW = heaterPower * kWattsPerKilowatt / elementCount;
    if (static_cast<ElementManufacturer>(manufacturer) == ElementManufacturer::Doridezod) {
        powerPerElementW *= kDoridezodMarginFactor;
        result.marginPercent = kDoridezodMarginPercent;
    } else {
        powerPerElementW *= kThirdPartyMarginFactor;
        result.marginPercent = kThirdPartyMarginPercent;
    }

    const int seenVoltage = voltageAcrossElement(supplyVoltage, connection);
    const int ratedVoltage = ratedElementVoltage(seenVoltage, static_cast<ElementManufacturer>(manufacturer));

    // An element rated ratedVoltage must deliver powerPerElementW at seenVoltage:
    // its resistance is seenVoltage² / powerPerElementW.
    const double seenSquared = static_cast<double>(seenVoltage) * seenVoltage;
    const double ratedSquared = static_cast<double>(ratedVoltage) * ratedVoltage;
    // This equals powerPerElementW × (rated / seen)². Equal voltages leave the power unchanged;
    // 2100 W seen at 230 V and rated at 254 V becomes about 2561 W.
    result.elementPower = ratedSquared / (seenSquared / powerPerElementW);
    result.elementVoltage = ratedVoltage;
    result.valid = true;
    return result;
}

SurfaceLoadResult TenCalculator::calculateSurfaceLoad(
    double power, double developedLength, double coldZone, double diameter) const
{
    SurfaceLoadResult result;
    if (!isPositive(developedLength) || !isPositive(diameter) || !isPositive(power))
        return result;
    if (!std::isfinite(coldZone) || coldZone < 0.0)
        return result;
    // Equal lengths are rejected too, so the heated length and the area are always positive before
    // the division.
    if (developedLength <= 2.0 * coldZone)
        return result;

    const double heatedLengthCm = (developedLength - 2.0 * coldZone) / kMmPerCm;
    const double diameterCm = diameter / kMmPerCm;
    // Side surface of a cylinder: π × diameter × heated length.
    result.surfaceArea = diameterCm * kPi * heatedLengthCm;
    result.surfaceLoad = power / result.surfaceArea;
    return result;
}
