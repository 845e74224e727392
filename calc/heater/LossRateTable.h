#pragma once

#include <optional>

// Heat lost by the open surface and the walls of a tank of hot liquid in
// still air of 15.6 °C, in W/m² by liquid temperature: a published table in
// Btu/(ft²·h) converted by 3.1546. The open-surface column is for water,
// whose evaporation dominates it; the wall columns are for bare steel and
// for walls under 25, 50 and 75 mm of insulation.
namespace LossRateTable {

enum class Column {
    OpenWaterSurface,
    BareWall,
    Insulated25Mm,
    Insulated50Mm,
    Insulated75Mm,
};

// The still air the table was measured in, °C.
inline constexpr double kStillAirC = 15.6;

// The hottest liquid the table holds, °C.
double highestLiquidC();

// W/m² of column at liquidC, linear between the rows. Below the first row the
// rate falls linearly to 0 at the still air temperature, and stays 0 at or
// below it. Nothing above the last row: the table is not extrapolated.
std::optional<double> wattsPerM2(Column column, double liquidC);

} // namespace LossRateTable
