/*
 * Converts the air-flow quantities between their selector units and a base for each quantity:
 * pressure to absolute pascals, temperature to kelvin, actual flow to m³/min and normal flow to
 * Nm³/s. Pressure units without a suffix are read as gauge, offset by one standard atmosphere, so
 * a switch from kPa to bar goes gauge, then absolute, then gauge. Each function matches the unit
 * string exactly against the constants below. An unknown unit gives 0, except in
 * normalFlowFromBase, which returns the value unchanged.
 */
#include "calc/heater/Units.h"

#include "core/UnitConstants.h"

using UnitConstants::kMinutesPerHour;
using UnitConstants::kSecondsPerHour;
using UnitConstants::kSecondsPerMinute;

namespace {

// One standard atmosphere, written in each unit a gauge reading uses.
constexpr double kAtmospherePa = 101325.0;
constexpr double kAtmosphereKPa = 101.325;
constexpr double kAtmosphereMPa = 0.101325;
constexpr double kAtmosphereBar = 1.01325;
constexpr double kAtmospherePsi = 14.7;
constexpr double kAtmosphereKgfPerCm2 = 1.03323;
constexpr double kAtmosphereMmHg = 760.0;

// Pascals per unit.
constexpr double kPaPerKPa = 1000.0;
constexpr double kPaPerMPa = 1000000.0;
constexpr double kPaPerBar = 100000.0;
constexpr double kPaPerPsi = 6894.76;
constexpr double kPaPerKgfPerCm2 = 98066.5;
constexpr double kPaPerMmHg = 133.322;

constexpr double kZeroCelsiusK = 273.15;
constexpr double kFahrenheitOffset = 32.0;

constexpr double kLitresPerM3 = 1000.0;
constexpr double kM3PerCubicFoot = 0.0283168466;

constexpr double kLitreSecondsPerM3Minute = 60000.0; // Nl/min per Nm³/s
constexpr double kNm3PerSecondPerScfm = 0.00047194745;

// These exact strings label the selectors and are the keys of UnitSwitch's decimals table, so a
// change here has to be matched there.
const QString kPa = QStringLiteral("Pa");
const QString kKPa = QStringLiteral("kPa");
const QString kMPa = QStringLiteral("MPa");
const QString kBar = QStringLiteral("bar");
const QString kPsi = QStringLiteral("psi");
const QString kKPaG = QStringLiteral("kPaG");
const QString kMPaG = QStringLiteral("MPaG");
const QString kBarG = QStringLiteral("barG");
const QString kPsiG = QStringLiteral("psig");
const QString kKgfPerCm2G = QStringLiteral("kg/cm²G");
const QString kMmHgG = QStringLiteral("mmHgG");
const QString kKgfPerCm2Abs = QStringLiteral("kg/cm² abs");
const QString kMmHgAbs = QStringLiteral("mmHg abs");

const QString kCelsius = QStringLiteral("°C");
const QString kKelvin = QStringLiteral("K");
const QString kFahrenheit = QStringLiteral("°F");

const QString kM3PerMin = QStringLiteral("m³/min");
const QString kM3PerHour = QStringLiteral("m³/h");
const QString kLitrePerMin = QStringLiteral("l/min");
const QString kCfm = QStringLiteral("CFM");

const QString kNm3PerMin = QStringLiteral("Nm³/min");
const QString kNm3PerHour = QStringLiteral("Nm³/h");
const QString kNLitrePerMin = QStringLiteral("Nl/min");
const QString kScfm = QStringLiteral("SCFM (@0°C/32°F)");

} // namespace

// The selector lists. Every pressure entry, Pa included, is read as a gauge unit by the functions
// below.
QStringList pressureUnits() { return { kKPa, kMPa, kBar, kPsi, kPa }; }

QStringList temperatureUnits() { return { kCelsius, kKelvin, kFahrenheit }; }

QStringList actualFlowUnits() { return { kM3PerMin, kM3PerHour, kLitrePerMin, kCfm }; }

QStringList normalFlowUnits() { return { kNm3PerMin, kNm3PerHour, kNLitrePerMin, kScfm }; }

double pressureToAbsolutePa(double value, const QString &unit)
{
    // Gauge to absolute: 100 kPa gives (100 + 101.325) × 1000 = 201325 Pa.
    if (unit == kPa)
        return value + kAtmospherePa;
    if (unit == kKPa || unit == kKPaG)
        return (value + kAtmosphereKPa) * kPaPerKPa;
    if (unit == kMPa || unit == kMPaG)
        return (value + kAtmosphereMPa) * kPaPerMPa;
    if (unit == kBar || unit == kBarG)
        return (value + kAtmosphereBar) * kPaPerBar;
    if (unit == kPsi || unit == kPsiG)
        return (value + kAtmospherePsi) * kPaPerPsi;
    if (unit == kKgfPerCm2G)
        return (value + kAtmosphereKgfPerCm2) * kPaPerKgfPerCm2;
    if (unit == kMmHgG)
        return (value + kAtmosphereMmHg) * kPaPerMmHg;
    // The "abs" units are already absolute, so no atmosphere is added.
    if (unit == kKgfPerCm2Abs)
        return value * kPaPerKgfPerCm2;
    if (unit == kMmHgAbs)
        return value * kPaPerMmHg;
    return 0.0;
}

double absolutePaToGauge(double pa, const QString &unit)
{
    // Absolute back to gauge: 201325 Pa in bar is 201325 / 100000 − 1.01325 = 1.0 bar.
    if (unit == kPa)
        return pa - kAtmospherePa;
    if (unit == kKPa)
        return pa / kPaPerKPa - kAtmosphereKPa;
    if (unit == kMPa)
        return pa / kPaPerMPa - kAtmosphereMPa;
    if (unit == kPsi)
        return pa / kPaPerPsi - kAtmospherePsi;
    if (unit == kBar)
        return pa / kPaPerBar - kAtmosphereBar;
    // Only the five units of pressureUnits are recognised here; any other unit gives 0.
    return 0.0;
}

double temperatureToKelvin(double value, const QString &unit)
{
    if (unit == kCelsius)
        return value + kZeroCelsiusK;
    if (unit == kKelvin)
        return value;
    // For example, 212 °F gives (212 − 32) × 5/9 + 273.15 = 373.15 K.
    if (unit == kFahrenheit)
        return (value - kFahrenheitOffset) * 5.0 / 9.0 + kZeroCelsiusK;
    return 0.0;
}

double kelvinToTemperature(double kelvin, const QString &unit)
{
    if (unit == kCelsius)
        return kelvin - kZeroCelsiusK;
    if (unit == kKelvin)
        return kelvin;
    if (unit == kFahrenheit)
        return (kelvin - kZeroCelsiusK) * 9.0 / 5.0 + kFahrenheitOffset;
    return 0.0;
}

// fromBase picks the direction. Into the base, 60 m³/h is divided by 60 to give 1 m³/min; out of
// the base, the value is multiplied back.
double convertActualFlow(double value, const QString &unit, bool fromBase)
{
    if (unit == kM3PerMin)
        return value;
    if (unit == kM3PerHour)
        return fromBase ? value * kMinutesPerHour : value / kMinutesPerHour;
    if (unit == kLitrePerMin)
        return fromBase ? value * kLitresPerM3 : value / kLitresPerM3;
    // One cubic foot per minute is 0.0283168466 m³/min, so a value is multiplied by that figure
    // into the base and divided by it out of the base.
    if (unit == kCfm)
        return fromBase ? value / kM3PerCubicFoot : value * kM3PerCubicFoot;
    return 0.0;
}

double normalFlowToBase(double value, const QString &unit)
{
    // The base is per second, so 120 Nm³/min becomes 2 Nm³/s.
    if (unit == kNm3PerMin)
        return value / kSecondsPerMinute;
    if (unit == kNm3PerHour)
        return value / kSecondsPerHour;
    // 60000 Nl/min becomes 1 Nm³/s.
    if (unit == kNLitrePerMin)
        return value / kLitreSecondsPerM3Minute;
    if (unit == kScfm)
        return value * kNm3PerSecondPerScfm;
    return 0.0;
}

double normalFlowFromBase(double value, const QString &unit)
{
    if (unit == kNm3PerMin)
        return value * kSecondsPerMinute;
    if (unit == kNm3PerHour)
        return value * kSecondsPerHour;
    if (unit == kNLitrePerMin)
        return value * kLitreSecondsPerM3Minute;
    if (unit == kScfm)
        return value / kNm3PerSecondPerScfm;
    // An unknown unit passes the value through unchanged.
    return value;
}
