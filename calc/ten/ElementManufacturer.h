#pragma once

// Who makes the elements. The values equal the item indexes of the tab's
// manufacturer selector.
enum class ElementManufacturer : int {
    Doridezod = 0, // rates elements at the voltage they actually see
    ThirdParty = 1, // rates elements at the next standard voltage, 254 V or 430 V
};
