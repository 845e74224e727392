#include "cable/ConductorResistance.h"

#include <array>
#include <cmath>

namespace {
struct TabulatedResistance
{
    double sectionMm2;
    double ohmPerKm;
};

// IEC 60228:2004, Table 2: class 2 conductors, plain annealed copper,
// maximum DC resistance at 20 °C. Sources in resources/data/README.md.
constexpr std::array<TabulatedResistance, 15> kCopperClass2 = { {
    { 1.5, 12.1 },
    { 2.5, 7.41 },
    { 4.0, 4.61 },
    { 6.0, 3.08 },
    { 10.0, 1.83 },
    { 16.0, 1.15 },
    { 25.0, 0.727 },
    { 35.0, 0.524 },
    { 50.0, 0.387 },
    { 70.0, 0.268 },
    { 95.0, 0.193 },
    { 120.0, 0.153 },
    { 150.0, 0.124 },
    { 185.0, 0.0991 },
    { 240.0, 0.0754 },
} };

// Cross-sections come from the data file as JSON numbers; 1.5 and 2.5 are
// exact in binary, but a section typed as 2.50000001 is not 2.5.
constexpr double kSectionToleranceMm2 = 1e-9;
} // namespace

std::optional<double> copperResistanceAt20OhmPerKm(double sectionMm2)
{
    for (const TabulatedResistance &row : kCopperClass2) {
        if (std::abs(row.sectionMm2 - sectionMm2) <= kSectionToleranceMm2)
            return row.ohmPerKm;
    }
    return std::nullopt;
}

double resistanceAtTemperatureOhmPerKm(double resistanceAt20OhmPerKm, double temperatureC)
{
    return resistanceAt20OhmPerKm
        * (1.0 + kCopperTemperatureCoefficientPerK * (temperatureC - kResistanceTableTemperatureC));
}
