#pragma once

// Rated power and voltage of one tubular element. Only valid results carry
// meaningful numbers.
struct ElementPowerResult
{
    double elementPower = 0.0; // W, rated power of one element
    int elementVoltage = 0; // V, rated voltage of one element
    int marginPercent = 0; // power margin applied, percent
    bool valid = false;
};
