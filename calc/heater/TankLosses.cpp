/*
 * Turns tank areas and loss settings into surface and wall losses in kW. The rates per m² come
 * either from the user's typed figures or from LossRateTable at the liquid temperature, in a
 * column chosen by the top, the insulation and the kind of open surface.
 */
#include "calc/heater/TankLosses.h"

#include "calc/heater/LossRateTable.h"
#include "core/UnitConstants.h"

using LossRateTable::Column;
using UnitConstants::kWattsPerKilowatt;

namespace {

Column wallColumn(WallInsulation insulation)
{
    switch (insulation) {
    case WallInsulation::None:
        return Column::BareWall;
    case WallInsulation::Insulated25Mm:
        return Column::Insulated25Mm;
    case WallInsulation::Insulated50Mm:
        return Column::Insulated50Mm;
    case WallInsulation::Insulated75Mm:
        return Column::Insulated75Mm;
    }
    return Column::BareWall;
}

Column surfaceColumn(const LossSettings &settings)
{
    // A covered top is insulated like the walls, so it reads the walls' column.
    if (settings.top == TankTop::Covered)
        return wallColumn(settings.insulation);
    if (settings.surface == OpenSurface::EvaporatingWater)
        return Column::OpenWaterSurface;
    return Column::BareWall;
}

TankLosses fromRates(const TankAreas &areas, double surfaceWPerM2, double wallWPerM2)
{
    // W to kW: 2 m² at 500 W/m² gives 1 kW.
    return { LossProblem::None, areas.openSurfaceM2 * surfaceWPerM2 / kWattsPerKilowatt,
        areas.wallsAndBottomM2 * wallWPerM2 / kWattsPerKilowatt };
}

} // namespace

TankLosses tankLosses(const TankAreas &areas, const LossSettings &settings, double liquidC)
{
    if (settings.typedRates) {
        const TypedLossRates &typed = *settings.typedRates;
        // Typed rates bypass the table, so neither table problem can arise on this path.
        const double surfaceRate = settings.top == TankTop::Covered ? typed.wallWPerM2 : typed.surfaceWPerM2;
        return fromRates(areas, surfaceRate, typed.wallWPerM2);
    }
    const Column surface = surfaceColumn(settings);
    // Only the water column is refused for other liquids. The bare-wall column, used when nothing
    // evaporates, is accepted for any liquid.
    if (surface == Column::OpenWaterSurface && !settings.liquidIsWater)
        return { LossProblem::SurfaceTableIsForWater, 0.0, 0.0 };
    const std::optional<double> surfaceRate = LossRateTable::wattsPerM2(surface, liquidC);
    const std::optional<double> wallRate
        = LossRateTable::wattsPerM2(wallColumn(settings.insulation), liquidC);
    // If either rate lies past the table's last row, the result carries the problem and zero
    // losses.
    if (!surfaceRate || !wallRate)
        return { LossProblem::AboveTable, 0.0, 0.0 };
    return fromRates(areas, *surfaceRate, *wallRate);
}
