#pragma once

#include <optional>

enum class TankShape {
    Rectangular,
    VerticalCylinder,
};

// The liquid in a tank: a rectangular tank uses length and width, a
// vertical cylinder its diameter; both the height of the liquid. Metres.
struct TankDimensions
{
    TankShape shape = TankShape::Rectangular;
    double lengthM = 0.0;
    double widthM = 0.0;
    double diameterM = 0.0;
    double liquidHeightM = 0.0;
};

// What the geometry gives the heat balance: the free liquid surface, the
// wetted walls with the bottom, and the liquid volume they enclose.
struct TankAreas
{
    double openSurfaceM2 = 0.0;
    double wallsAndBottomM2 = 0.0;
    double liquidVolumeM3 = 0.0;
};

// The areas and volume of the liquid in tank, or nothing when a dimension
// the shape needs is not above 0.
std::optional<TankAreas> tankAreas(const TankDimensions &tank);

// kg of the wetted walls and bottom of thickness wallThicknessMm in a
// material of materialDensity kg/m³; the part of the wall above the liquid
// is not counted, as it takes little of the heat.
double vesselMassKg(const TankAreas &areas, double wallThicknessMm, double materialDensity);
