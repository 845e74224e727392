#pragma once

// Conversion between the actual air flow at working conditions and the
// normal flow at 0 °C and 101325 Pa (ideal gas), in base units.

// Normal flow in Nm³/s of an actual flow in m³/min at an absolute pressure
// in Pa and a temperature in K.
double normalFlowFromActual(double actualM3PerMin, double absolutePressurePa, double temperatureK);

// Actual flow in m³/min of a normal flow in Nm³/s at an absolute pressure in
// Pa and a temperature in K.
double actualFlowFromNormal(double normalNm3PerSecond, double absolutePressurePa, double temperatureK);
