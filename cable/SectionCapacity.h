#pragma once

#include "cable/CableRecords.h"

#include <vector>

// What one cross-section of the data file may carry under the reference
// installation of its records: copper, PVC, 30 °C air, method C, no
// grouping, at 400 V three-phase and cos φ 1.
struct SectionCapacity
{
    double sectionMm2;
    double maxPowerKw; // the record's "maxPower"
};

// Every cross-section of records once, smallest first, with the power of
// its first record in file order (the one the selection would choose).
// Sections that are no positive number are left out.
std::vector<SectionCapacity> sectionCapacities(const CableRecords &records);

// The current, A, the records' maxPower stands for: the current of
// maxPowerKw drawn from 400 V three-phase at cos φ 1.
double referenceCurrentA(double maxPowerKw);
