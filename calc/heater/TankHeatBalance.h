#pragma once

#include "calc/heater/HeatUpTime.h"
#include "calc/heater/LossRateTable.h"
#include "calc/heater/TankGeometry.h"
#include "calc/heater/TankLosses.h"

#include <optional>

// The share of the losses at the target temperature counted while the tank
// heats up: half averages losses that grow from nothing at the start to
// full at temperature, two thirds is another maker's rule, and some count
// them fully.
enum class LossFraction {
    Half,
    TwoThirds,
    Full,
};

double lossFractionValue(LossFraction fraction);

// The vessel heats with its liquid: its mass is typed, or follows from the
// wetted walls and bottom, the wall thickness and the material density.
struct VesselInput
{
    std::optional<double> massKg;
    double wallThicknessMm = 0.0;
    double materialDensity = 7850.0; // kg/m³, steel
    double materialSpecificHeat = 0.50; // kJ/(kg·K), steel
};

struct TankHeatBalanceInput
{
    double specificHeat = 0.0; // kJ/(kg·K)
    double density = 1000.0; // kg/m³
    // Nothing: the volume the tank's dimensions enclose.
    std::optional<double> volumeM3;
    double startC = 0.0;
    double targetC = 0.0;
    double heatUpHours = 0.0;
    TankDimensions tank;
    VesselInput vessel;
    LossSettings losses;
    LossFraction lossFraction = LossFraction::Half;
    double makeUpKgPerHour = 0.0;
    double makeUpInletC = 0.0;
    double marginPercent = 0.0;
    // Only the heat-up time uses it: UA = L / (target − ambient).
    double ambientC = LossRateTable::kStillAirC;
    // A heater whose heat-up time is wanted besides that of the required
    // power.
    std::optional<double> installedPowerKw;
};

// Why the balance could not be drawn up. The first group stops everything;
// with a losses problem the geometry, masses and heats are still known.
enum class HeatBalanceProblem {
    None,
    NoSpecificHeat,
    NoDensity,
    NoTankDimensions,
    NoLiquid,
    TargetBelowStart,
    NoHeatUpTime,
    LossesAboveTable,
    SurfaceTableIsForWater,
};

// Which of the two powers the required power is.
enum class GoverningPower {
    StartUp,
    Operating,
};

struct TankHeatBalance
{
    HeatBalanceProblem problem = HeatBalanceProblem::None;
    TankAreas areas;
    double volumeM3 = 0.0;
    double liquidMassKg = 0.0;
    double vesselMassKg = 0.0;
    double liquidHeatKwh = 0.0;
    double vesselHeatKwh = 0.0;
    TankLosses losses;
    double startUpKw = 0.0;
    double operatingKw = 0.0;
    double requiredKw = 0.0;
    GoverningPower governing = GoverningPower::StartUp;
    HeatUpTime timeAtRequired;
    std::optional<HeatUpTime> timeAtInstalled;

    // The heats (and what they come from) are figures of the input.
    bool heatsKnown() const;
    // The losses, powers and times are figures of the input too.
    bool powersKnown() const { return problem == HeatBalanceProblem::None; }
};

// The heat balance of a tank heated from start to target temperature:
//   Q_liquid = m·c·ΔT, Q_vessel = m_v·c_v·ΔT (kWh),
//   L = surface and wall losses at the target temperature (kW),
//   start-up = ((Q_liquid + Q_vessel) / t + f·L) × (1 + margin),
//   operating = (make-up flow · c · (target − inlet) + L) × (1 + margin),
//   required = the larger of the two (the start-up power when equal).
// Make-up liquid that arrives at or above the target needs no heat. The
// heat-up time at the required (and at an installed) power follows the
// first-order model of heatUpTime, with the liquid and the vessel as one
// heat capacity; when the target is not above the ambient air, the losses
// do not grow with the rise and the time counts none.
TankHeatBalance tankHeatBalance(const TankHeatBalanceInput &input);
