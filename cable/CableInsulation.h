#pragma once

// The insulation of a cable's cores, which fixes the highest temperature the
// conductor may reach in normal operation.
enum class CableInsulation {
    Pvc, // polyvinyl chloride, 70 °C
    Xlpe // cross-linked polyethylene, 90 °C
};

// The conductor's highest operating temperature under insulation, °C.
inline constexpr double conductorMaxTemperatureC(CableInsulation insulation)
{
    return insulation == CableInsulation::Pvc ? 70.0 : 90.0;
}
