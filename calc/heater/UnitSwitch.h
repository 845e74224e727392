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

// value re-expressed from one unit of quantity into another, through the
// quantity's base (absolute Pa, K, m³/min, Nm³/s).
double convertBetweenUnits(
    UnitQuantity quantity, double value, const QString &fromUnit, const QString &toUnit);

// Decimals a field of the quantity shows after a unit switch.
int unitSwitchDecimals(UnitQuantity quantity);

// The text a field shows after its unit changed from fromUnit to toUnit, or
// nothing when the field is to stay as it is: its text is not a number, or
// the converted value is not finite.
std::optional<QString> switchUnitText(
    UnitQuantity quantity, const QString &text, const QString &fromUnit, const QString &toUnit);
