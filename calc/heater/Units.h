#pragma once

#include <QString>
#include <QStringList>

// Units of the air-flow inputs and the conversions between each unit and a
// base quantity. A unit is identified by its exact display text ("m³/min",
// "°C", ...); a text outside the tables converts to 0 (see each function).

// Selector items, in order; the first item is the initial selection.
QStringList pressureUnits(); // gauge pressure
QStringList temperatureUnits();
QStringList actualFlowUnits(); // volumetric flow at working conditions
QStringList normalFlowUnits(); // volumetric flow at 0 °C and 101325 Pa

// Absolute pressure in Pa from a reading in unit. The selector units and the
// names ending in "G"/"g" are gauge readings (one standard atmosphere in the
// same unit is added); "kg/cm² abs" and "mmHg abs" are already absolute.
// Unknown unit: 0.
double pressureToAbsolutePa(double value, const QString &unit);

// Gauge reading in unit ("Pa", "kPa", "MPa", "psi", "bar") of an absolute
// pressure in Pa. Any other unit: 0.
double absolutePaToGauge(double pa, const QString &unit);

// Temperature in K from "°C", "K" or "°F", and back. Unknown unit: 0.
double temperatureToKelvin(double value, const QString &unit);
double kelvinToTemperature(double kelvin, const QString &unit);

// Actual volumetric flow: unit to m³/min (fromBase false) or m³/min to unit
// (fromBase true). Unknown unit: 0.
double convertActualFlow(double value, const QString &unit, bool fromBase);

// Normal volumetric flow: unit to Nm³/s (unknown unit: 0), and Nm³/s to unit
// (unknown unit: the value unchanged).
double normalFlowToBase(double value, const QString &unit);
double normalFlowFromBase(double value, const QString &unit);
