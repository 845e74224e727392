#pragma once

// How circuits laid together are arranged, which fixes how much their heat
// lowers each one's current-carrying capacity.
enum class CableLaying {
    Bunched, // bunched in air, on a surface, embedded or enclosed
    SingleLayerOnWall // single layer on a wall, floor or unperforated tray
};
