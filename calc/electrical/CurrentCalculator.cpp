/*
 * Turns the page's two inputs into a current in A: power and voltage go through the formula of the
 * chosen network, power and resistance through I = √(P / R), and voltage and resistance through
 * Ohm's law.
 */
#include "calc/electrical/CurrentCalculator.h"

#include "core/UnitConstants.h"

#include <cmath>

namespace {
using UnitConstants::kWattsPerKilowatt;
constexpr double kSqrt3 = 1.7320508075688772; // line to phase voltage of a three-phase supply

double currentFromPowerAndVoltage(double powerKw, double voltage, double powerFactor, NetworkType network)
{
    const double powerW = powerKw * kWattsPerKilowatt;
    switch (network) {
    case NetworkType::SinglePhaseAc:
        return powerW / (powerFactor * voltage);
    case NetworkType::ThreePhaseAc:
        // With U the line voltage, 10 kW at 400 V and cos φ 1 gives 10000 / (400 · √3) ≈ 14.4 A.
        return powerW / (powerFactor * (voltage * kSqrt3));
    case NetworkType::DirectCurrent:
        return powerW / voltage;
    }
    return 0.0;
}
} // namespace

double CurrentCalculator::calculateCurrent(
    double first, double second, double powerFactor, CalculationMode mode, NetworkType network) const
{
    switch (mode) {
    case CalculationMode::PowerVoltage:
        return currentFromPowerAndVoltage(first, second, powerFactor, network);
    case CalculationMode::PowerResistance:
        return std::sqrt(first * kWattsPerKilowatt / second);
    case CalculationMode::VoltageResistance:
        return first / second;
    }
    return 0.0;
}
