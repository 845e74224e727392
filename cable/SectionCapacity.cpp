/*
 * Turns the loaded records into one capacity per distinct positive cross-section, smallest first,
 * and converts a record's maxPower into its current at 400 V three-phase, cos φ 1.
 */
#include "cable/SectionCapacity.h"

#include "cable/CableSupply.h"
#include "cable/LoadCurrent.h"

#include <algorithm>

namespace {
// The supply the data file's powers are worked out for.
constexpr CableSupply kReferenceSupply { SupplyPhases::ThreePhase, 400.0, 1.0 };
} // namespace

std::vector<SectionCapacity> sectionCapacities(const CableRecords &records)
{
    std::vector<SectionCapacity> capacities;
    for (const CableRecords::Figures &record : records.searchable()) {
        // Written as a negated test so NaN, zero and negative sections are all skipped.
        if (!(record.maxSectionMm2 > 0.0))
            continue;
        // A section seen before keeps the power of its first record; later duplicates are dropped.
        const bool known = std::any_of(capacities.begin(), capacities.end(),
            [&record](const SectionCapacity &seen) { return seen.sectionMm2 == record.maxSectionMm2; });
        if (!known)
            capacities.push_back(SectionCapacity { record.maxSectionMm2, record.maxPowerKw });
    }
    std::stable_sort(capacities.begin(), capacities.end(),
        [](const SectionCapacity &a, const SectionCapacity &b) { return a.sectionMm2 < b.sectionMm2; });
    return capacities;
}

double referenceCurrentA(double maxPowerKw) { return loadCurrentA(maxPowerKw, kReferenceSupply); }
