#pragma once

// What the current is computed from; the values follow the order of the
// option buttons on the "Электрика" page.
enum class CalculationMode {
    PowerVoltage = 0,
    PowerResistance = 1,
    VoltageResistance = 2,
};
