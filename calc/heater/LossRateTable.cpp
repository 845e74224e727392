/*
 * Looks up heat-loss rates in a fixed table of W/m² by liquid temperature, interpolating linearly
 * between neighbouring rows. rateOf picks one column of a row, between draws the straight line
 * through two points, and wattsPerM2 walks the rows to find the pair that brackets the
 * temperature. The walk relies on the rows staying in ascending liquidC order.
 */
#include "calc/heater/LossRateTable.h"

#include <iterator>

namespace {

struct Row
{
    double liquidC;
    double openWaterSurface;
    double bareWall;
    double insulated25Mm;
    double insulated50Mm;
    double insulated75Mm;
};

// W/m², still air 15.6 °C.
constexpr Row kRows[] = {
    { 32.2, 410, 158, 38, 16, 13 },
    { 37.8, 726, 221, 47, 25, 19 },
    { 43.3, 1041, 284, 60, 32, 22 },
    { 48.9, 1483, 347, 73, 38, 28 },
    { 54.4, 1940, 426, 85, 44, 32 },
    { 60.0, 2587, 505, 98, 50, 38 },
    { 65.6, 3281, 568, 107, 57, 41 },
    { 71.1, 4133, 662, 120, 66, 47 },
    { 76.7, 5095, 741, 132, 73, 50 },
    { 82.2, 6309, 820, 145, 79, 54 },
    { 87.8, 7729, 915, 158, 85, 60 },
    { 93.3, 9464, 1009, 167, 91, 63 },
    { 98.9, 11357, 1136, 180, 98, 69 },
};

// Maps the column selector to the matching field of the row; a value outside the enumerators falls
// through the switch and yields 0.
double rateOf(const Row &row, LossRateTable::Column column)
{
    switch (column) {
    case LossRateTable::Column::OpenWaterSurface:
        return row.openWaterSurface;
    case LossRateTable::Column::BareWall:
        return row.bareWall;
    case LossRateTable::Column::Insulated25Mm:
        return row.insulated25Mm;
    case LossRateTable::Column::Insulated50Mm:
        return row.insulated50Mm;
    case LossRateTable::Column::Insulated75Mm:
        return row.insulated75Mm;
    }
    return 0.0;
}

double between(double x, double x0, double y0, double x1, double y1)
{
    // Straight line through (x0, y0) and (x1, y1): bare wall between 37.8 °C (221) and 43.3 °C
    // (284) gives, at 40 °C, 221 + 63 × 2.2 / 5.5 = 246.2 W/m².
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

} // namespace

namespace LossRateTable {

double highestLiquidC() { return std::prev(std::end(kRows))->liquidC; }

std::optional<double> wattsPerM2(Column column, double liquidC)
{
    if (liquidC <= kStillAirC)
        return 0.0;
    const Row &first = kRows[0];
    // Below the first row the rate ramps up from 0 at the still air: open water at 24 °C gives 410
    // × 8.4 / 16.6 ≈ 207.5 W/m².
    if (liquidC < first.liquidC)
        return between(liquidC, kStillAirC, 0.0, first.liquidC, rateOf(first, column));
    // Each step compares with the upper row of a pair, so a temperature equal to a row's own
    // returns that row's rate exactly; past the last pair the loop ends and nothing is returned.
    for (auto row = std::begin(kRows); std::next(row) != std::end(kRows); ++row) {
        const Row &next = *std::next(row);
        if (liquidC <= next.liquidC)
            return between(liquidC, row->liquidC, rateOf(*row, column), next.liquidC, rateOf(next, column));
    }
    return std::nullopt;
}

} // namespace LossRateTable
