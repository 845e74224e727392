#pragma once

#include "calc/heater/TankGeometry.h"

#include <optional>

enum class TankTop {
    Open,
    Covered,
};

enum class WallInsulation {
    None,
    Insulated25Mm,
    Insulated50Mm,
    Insulated75Mm,
};

// What the open liquid surface loses by: the table's water column, where
// evaporation dominates, or, for oils and other media that hardly
// evaporate, the bare-wall column.
enum class OpenSurface {
    EvaporatingWater,
    NoEvaporation,
};

// Loss rates the user takes from a maker's own curve, W/m², at the target
// temperature.
struct TypedLossRates
{
    double surfaceWPerM2 = 0.0;
    double wallWPerM2 = 0.0;
};

struct LossSettings
{
    TankTop top = TankTop::Open;
    WallInsulation insulation = WallInsulation::None;
    OpenSurface surface = OpenSurface::EvaporatingWater;
    // Used instead of the table when given, at any temperature.
    std::optional<TypedLossRates> typedRates;
    // The table's open-surface figures hold for water only.
    bool liquidIsWater = true;
};

// Why the losses could not be taken from the table.
enum class LossProblem {
    None,
    // The liquid is hotter than the table's last row.
    AboveTable,
    // An open surface of a liquid other than water on the water column.
    SurfaceTableIsForWater,
};

struct TankLosses
{
    LossProblem problem = LossProblem::None;
    double surfaceKw = 0.0;
    double wallKw = 0.0;

    double totalKw() const { return surfaceKw + wallKw; }
};

// The losses of a tank holding liquid at liquidC, in kW: the open surface at
// its rate plus the walls and bottom at the wall rate of their insulation.
// A covered top loses like a wall under the same insulation (with typed
// rates: at the typed wall rate). An open surface is not insulated: it
// loses at the water column or, without evaporation, at the bare-wall
// column. With a problem both losses are 0.
TankLosses tankLosses(const TankAreas &areas, const LossSettings &settings, double liquidC);
