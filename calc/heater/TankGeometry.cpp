/*
 * Turns tank dimensions into the liquid's open surface, its wetted walls with bottom, and its
 * volume, and turns the wetted shell into a mass. The heat balance uses both.
 */
#include "calc/heater/TankGeometry.h"

#include "core/UnitConstants.h"

using UnitConstants::kMmPerM;
using UnitConstants::kPi;

std::optional<TankAreas> tankAreas(const TankDimensions &tank)
{
    const double height = tank.liquidHeightM;
    // The negated test rejects NaN as well as 0 and negative heights. The same holds for every
    // dimension check below.
    if (!(height > 0.0))
        return std::nullopt;
    if (tank.shape == TankShape::Rectangular) {
        if (!(tank.lengthM > 0.0) || !(tank.widthM > 0.0))
            return std::nullopt;
        const double surface = tank.lengthM * tank.widthM;
        const double walls = 2.0 * (tank.lengthM + tank.widthM) * height;
        // The bottom equals the open surface, so it is added to the walls. For 2 m × 1 m at 0.5 m
        // this gives 2 m², 3 + 2 = 5 m² and 1 m³.
        return TankAreas { surface, walls + surface, surface * height };
    }
    if (!(tank.diameterM > 0.0))
        return std::nullopt;
    const double surface = kPi * tank.diameterM * tank.diameterM / 4.0;
    const double walls = kPi * tank.diameterM * height;
    return TankAreas { surface, walls + surface, surface * height };
}

double vesselMassKg(const TankAreas &areas, double wallThicknessMm, double materialDensity)
{
    // 5 m² of 3 mm wall at 7850 kg/m³ gives 5 × 0.003 × 7850 = 117.75 kg.
    return areas.wallsAndBottomM2 * wallThicknessMm / kMmPerM * materialDensity;
}
