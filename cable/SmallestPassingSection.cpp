/*
 * Checks each listed section in place of the request's, keeping the smallest that passes; once one
 * passes, larger sections are skipped without a check.
 */
#include "cable/SmallestPassingSection.h"

std::optional<double> smallestPassingSection(
    const CableCheckRequest &request, const std::vector<SectionCapacity> &capacities)
{
    std::optional<double> smallest;
    CableCheckRequest candidate = request;
    for (const SectionCapacity &capacity : capacities) {
        candidate.sectionMm2 = capacity.sectionMm2;
        if (smallest && !(capacity.sectionMm2 < *smallest))
            continue;
        if (checkCable(candidate, capacities).passes())
            smallest = capacity.sectionMm2;
    }
    return smallest;
}
