#pragma once

#include "cable/CableCheck.h"
#include "cable/SectionCapacity.h"

#include <optional>
#include <vector>

// The smallest cross-section of capacities that passes both checks for
// request (its own sectionMm2 is ignored), or nothing when none does: the
// run is then too long or the load too large for one cable of any section,
// and the load has to be split over parallel cables.
std::optional<double> smallestPassingSection(
    const CableCheckRequest &request, const std::vector<SectionCapacity> &capacities);
