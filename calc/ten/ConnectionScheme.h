#pragma once

// How the tubular elements of a heater are wired to the supply. The values
// equal the item indexes of the tab's scheme selector.
enum class ConnectionScheme : int {
    PhaseNeutral = 0, // single phase: phase + neutral
    PhasePhase = 1, // line voltage across one element
    Delta = 2, // three phases, each element across a line voltage
    Star = 3, // three phases, each element across a phase voltage
};
