#pragma once

// The supply a load is connected to; the values equal the index of the item
// in the network combo box.
enum class NetworkType {
    SinglePhaseAc = 0,
    ThreePhaseAc = 1,
    DirectCurrent = 2,
};
