#pragma once

#include <QString>

#include <optional>

// The four quantities of the air-flow inputs that carry a unit selector.
enum class UnitQuantity {
    Pressure,
    Temperature,
    ActualFlow,
    NormalFlow,
};

// A number together with the unit it was typed or computed in. A field keeps
// its value this way and re-expresses it from here at every unit switch, so
// a switch and back shows exactly what was typed.
struct UnitValue
{
    double value = 0.0;
    QString unit;
};

// value re-expressed from one unit of quantity into another, through the
// quantity's base (absolute Pa, K, m³/min, Nm³/s). Into its own unit the
// value comes back unchanged, without a detour through the base.
double convertBetweenUnits(
    UnitQuantity quantity, double value, const QString &fromUnit, const QString &toUnit);

// The most decimals a field shows for a value in unit (the unit names of the
// four selectors are all different): about the resolution an engineer reads
// in that unit (1 Pa of pressure in kPa, MPa, bar and Pa, a hundredth of a
// degree, a tenth of a litre per minute of flow). Any other unit: 3.
int unitDisplayDecimals(const QString &unit);

// value rounded to at most maxDecimals decimals for display, with as many
// decimals as it needs: no trailing zeros, no point without decimals, and no
// minus sign on a value that rounds to 0 ("1.5", "0.0015", "100000", "0").
QString displayText(double value, int maxDecimals);

// The text a field shows for source re-expressed in unit, rounded for
// display; nothing when the re-expressed value is not finite.
std::optional<QString> unitValueText(UnitQuantity quantity, const UnitValue &source, const QString &unit);
