/*
 * Draws up a tank's heat balance in stages. tankHeatBalance checks the inputs, then fillHeats gets
 * the geometry, masses and heats, then tankLosses gives the losses at the target, and fillPowers
 * derives the start-up, operating and required powers and the heat-up times. Each stage stops at
 * the first problem and records it in the balance's problem. Fields filled by earlier stages keep
 * their values, as heatsKnown reports, while later fields stay at their defaults.
 */
#include "calc/heater/TankHeatBalance.h"

#include "calc/heater/HeaterFormulas.h"
#include "core/UnitConstants.h"

#include <algorithm>

using UnitConstants::kSecondsPerHour;

namespace {

HeatBalanceProblem inputProblem(const TankHeatBalanceInput &input)
{
    // The checks run in this order and only the first failure is reported. The negated tests also
    // catch NaN.
    if (!(input.specificHeat > 0.0))
        return HeatBalanceProblem::NoSpecificHeat;
    if (!(input.density > 0.0))
        return HeatBalanceProblem::NoDensity;
    if (input.targetC < input.startC)
        return HeatBalanceProblem::TargetBelowStart;
    // A target equal to the start needs no heat-up time, because there is nothing to heat.
    if (input.targetC > input.startC && !(input.heatUpHours > 0.0))
        return HeatBalanceProblem::NoHeatUpTime;
    return HeatBalanceProblem::None;
}

HeatBalanceProblem lossProblem(LossProblem problem)
{
    switch (problem) {
    case LossProblem::None:
        return HeatBalanceProblem::None;
    case LossProblem::AboveTable:
        return HeatBalanceProblem::LossesAboveTable;
    case LossProblem::SurfaceTableIsForWater:
        return HeatBalanceProblem::SurfaceTableIsForWater;
    }
    // Reached only with a value outside the enumerators.
    return HeatBalanceProblem::None;
}

// Heat in kWh to raise massKg of specificHeat kJ/(kg·K) by deltaT.
double heatKwh(double massKg, double specificHeat, double deltaT)
{
    // Converts kJ to kWh. For example, 1000 kg with c = 4.19 raised by 50 K gives 209500 kJ / 3600
    // ≈ 58.2 kWh.
    return massKg * specificHeat * deltaT / kSecondsPerHour;
}

// kW per kelvin of rise: the losses at the target spread over the target's
// excess above the ambient air; 0 when the target is not above it.
double lossesPerKelvin(const TankHeatBalanceInput &input, double lossesKw)
{
    const double excess = input.targetC - input.ambientC;
    if (!(excess > 0.0))
        return 0.0;
    // For example, 5 kW of losses at 60 °C over 20 °C air gives 5 / 40 = 0.125 kW/K.
    return lossesKw / excess;
}

// Fills the geometry, masses and heats; false when one of them cannot be had.
bool fillHeats(const TankHeatBalanceInput &input, TankHeatBalance &balance)
{
    const std::optional<TankAreas> areas = tankAreas(input.tank);
    if (!areas) {
        balance.problem = HeatBalanceProblem::NoTankDimensions;
        return false;
    }
    balance.areas = *areas;
    // A typed volume takes precedence over the enclosed one. The dimensions are still required,
    // because the losses need the areas.
    balance.volumeM3 = input.volumeM3.value_or(areas->liquidVolumeM3);
    if (!(balance.volumeM3 > 0.0)) {
        balance.problem = HeatBalanceProblem::NoLiquid;
        return false;
    }
    const double deltaT = input.targetC - input.startC;
    const VesselInput &vessel = input.vessel;
    balance.liquidMassKg = balance.volumeM3 * input.density;
    // A typed vessel mass likewise takes precedence over the one computed from the wetted area and
    // wall thickness.
    balance.vesselMassKg
        = vessel.massKg.value_or(vesselMassKg(*areas, vessel.wallThicknessMm, vessel.materialDensity));
    balance.liquidHeatKwh = heatKwh(balance.liquidMassKg, input.specificHeat, deltaT);
    balance.vesselHeatKwh = heatKwh(balance.vesselMassKg, vessel.materialSpecificHeat, deltaT);
    return true;
}

void fillPowers(const TankHeatBalanceInput &input, TankHeatBalance &balance)
{
    const HeaterFormulas formulas;
    const double deltaT = input.targetC - input.startC;
    const double lossesKw = balance.losses.totalKw();
    // With no rise the heat-up time may be 0, so the division is skipped and the heat-up power is
    // 0.
    const double heatUpKw
        = deltaT > 0.0 ? (balance.liquidHeatKwh + balance.vesselHeatKwh) / input.heatUpHours : 0.0;
    const double startUp = heatUpKw + lossFractionValue(input.lossFraction) * lossesKw;
    // Make-up liquid at or above the target adds nothing, and a negative flow counts as none.
    const double makeUpRise = std::max(0.0, input.targetC - input.makeUpInletC);
    const double makeUpKw
        = formulas.flowThroughPower(input.specificHeat, std::max(0.0, input.makeUpKgPerHour), makeUpRise);
    balance.startUpKw = formulas.withMargin(startUp, input.marginPercent);
    balance.operatingKw = formulas.withMargin(makeUpKw + lossesKw, input.marginPercent);
    // The test is strictly greater, so a tie names the start-up power.
    balance.governing
        = balance.operatingKw > balance.startUpKw ? GoverningPower::Operating : GoverningPower::StartUp;
    balance.requiredKw = std::max(balance.startUpKw, balance.operatingKw);

    // The combined heat capacity of liquid and vessel, in kJ/K, used by both heat-up times.
    const double heatCapacity = balance.liquidMassKg * input.specificHeat
        + balance.vesselMassKg * input.vessel.materialSpecificHeat;
    const double ua = lossesPerKelvin(input, lossesKw);
    balance.timeAtRequired = heatUpTime(heatCapacity, ua, deltaT, balance.requiredKw);
    // Computed only when an installed power was given; otherwise it stays empty.
    if (input.installedPowerKw)
        balance.timeAtInstalled = heatUpTime(heatCapacity, ua, deltaT, *input.installedPowerKw);
}

} // namespace

double lossFractionValue(LossFraction fraction)
{
    switch (fraction) {
    case LossFraction::Half:
        return 1.0 / 2.0;
    case LossFraction::TwoThirds:
        return 2.0 / 3.0;
    case LossFraction::Full:
        return 1.0;
    }
    return 1.0;
}

bool TankHeatBalance::heatsKnown() const
{
    return problem == HeatBalanceProblem::None || problem == HeatBalanceProblem::LossesAboveTable
        || problem == HeatBalanceProblem::SurfaceTableIsForWater;
}

TankHeatBalance tankHeatBalance(const TankHeatBalanceInput &input)
{
    TankHeatBalance balance;
    balance.problem = inputProblem(input);
    // fillHeats runs only when the input checks pass; on its own failure it has already set the
    // problem.
    if (balance.problem != HeatBalanceProblem::None || !fillHeats(input, balance))
        return balance;
    balance.losses = tankLosses(balance.areas, input.losses, input.targetC);
    // A losses problem keeps the heats filled but skips fillPowers, so the powers and times stay
    // at their defaults.
    balance.problem = lossProblem(balance.losses.problem);
    if (balance.problem != HeatBalanceProblem::None)
        return balance;
    fillPowers(input, balance);
    return balance;
}
