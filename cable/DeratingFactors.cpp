#include "cable/DeratingFactors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
struct AmbientRow
{
    double temperatureC;
    double pvc; // NaN beyond the temperature PVC may see
    double xlpe;
};

constexpr double kNotListed = std::numeric_limits<double>::quiet_NaN();

// IEC 60364-5-52:2009, Table B.52.14: ambient air temperatures other than
// 30 °C, for cables in air. 30 °C is the reference of every capacity.
constexpr std::array<AmbientRow, 15> kAmbientRows = { {
    { 10.0, 1.22, 1.15 },
    { 15.0, 1.17, 1.12 },
    { 20.0, 1.12, 1.08 },
    { 25.0, 1.06, 1.04 },
    { 30.0, 1.00, 1.00 },
    { 35.0, 0.94, 0.96 },
    { 40.0, 0.87, 0.91 },
    { 45.0, 0.79, 0.87 },
    { 50.0, 0.71, 0.82 },
    { 55.0, 0.61, 0.76 },
    { 60.0, 0.50, 0.71 },
    { 65.0, kNotListed, 0.65 },
    { 70.0, kNotListed, 0.58 },
    { 75.0, kNotListed, 0.50 },
    { 80.0, kNotListed, 0.41 },
} };

struct GroupingRow
{
    int circuits;
    double bunched;
    double singleLayerOnWall;
};

// IEC 60364-5-52:2009, Table B.52.17, items 1 (bunched in air, on a
// surface, embedded or enclosed) and 2 (single layer on wall, floor or
// unperforated tray; no further reduction beyond nine circuits).
constexpr std::array<GroupingRow, 12> kGroupingRows = { {
    { 1, 1.00, 1.00 },
    { 2, 0.80, 0.85 },
    { 3, 0.70, 0.79 },
    { 4, 0.65, 0.75 },
    { 5, 0.60, 0.73 },
    { 6, 0.57, 0.72 },
    { 7, 0.54, 0.72 },
    { 8, 0.52, 0.71 },
    { 9, 0.50, 0.70 },
    { 12, 0.45, 0.70 },
    { 16, 0.41, 0.70 },
    { kMostGroupedCircuits, 0.38, 0.70 },
} };

double ambientFactorOf(const AmbientRow &row, CableInsulation insulation)
{
    return insulation == CableInsulation::Pvc ? row.pvc : row.xlpe;
}
} // namespace

std::optional<double> ambientTemperatureFactor(CableInsulation insulation, double ambientC)
{
    const AmbientSpan span = ambientTemperatureSpan(insulation);
    if (!(ambientC >= span.lowestC && ambientC <= span.highestC))
        return std::nullopt;
    // The first listed temperature at or above ambientC: the safe side.
    const auto row = std::find_if(kAmbientRows.begin(), kAmbientRows.end(),
        [ambientC](const AmbientRow &listed) { return ambientC <= listed.temperatureC; });
    return ambientFactorOf(*row, insulation);
}

AmbientSpan ambientTemperatureSpan(CableInsulation insulation)
{
    AmbientSpan span { kAmbientRows.front().temperatureC, kAmbientRows.front().temperatureC };
    for (const AmbientRow &row : kAmbientRows) {
        if (!std::isnan(ambientFactorOf(row, insulation)))
            span.highestC = row.temperatureC;
    }
    return span;
}

std::optional<double> groupingFactor(CableLaying laying, int circuits)
{
    if (circuits < kGroupingRows.front().circuits)
        return std::nullopt;
    // The first listed count at or above circuits: the safe side.
    const auto row = std::find_if(kGroupingRows.begin(), kGroupingRows.end(),
        [circuits](const GroupingRow &listed) { return circuits <= listed.circuits; });
    if (row == kGroupingRows.end())
        return std::nullopt;
    return laying == CableLaying::Bunched ? row->bunched : row->singleLayerOnWall;
}
