#pragma once

#include "cable/CableInsulation.h"
#include "cable/CableLaying.h"
#include "cable/CableSupply.h"
#include "cable/SectionCapacity.h"
#include "cable/VoltageDrop.h"

#include <vector>

// Whether one supply cable of a chosen cross-section is usable over its run:
// its voltage drop against the allowed one, and its load against the data
// file's capacity lowered for a hotter room and for circuits laid together.

// Reactance of a low-voltage multi-core cable, Ω/km: negligible below
// 50 mm², kept for every section for simplicity.
inline constexpr double kCableReactanceOhmPerKm = 0.08;

struct CableCheckRequest
{
    double powerPerCableKw = 0.0;
    CableSupply supply;
    double lengthM = 0.0; // one way
    double ambientC = 30.0;
    CableInsulation insulation = CableInsulation::Pvc;
    int circuits = 1; // laid together, this cable's among them
    CableLaying laying = CableLaying::Bunched;
    double allowedDropPercent = 4.0;
    double sectionMm2 = 0.0;
};

// Why a check gives no result. Inputs that are not numbers (an empty field)
// count as missing.
enum class CableCheckProblem {
    None,
    PowerMissing, // not a number, or below 0
    VoltageMissing, // not a number, or not above 0
    PowerFactorOutOfRange, // outside (0, 1]
    LengthMissing, // not a number, or below 0
    AllowedDropMissing, // not a number, or not above 0
    AmbientOutsideTable, // see ambientTemperatureSpan()
    CircuitsOutsideTable, // outside 1 to kMostGroupedCircuits
    SectionUnknown // no resistance or no capacity listed for it
};

struct CableCheckResult
{
    CableCheckProblem problem = CableCheckProblem::None;
    double currentA = 0.0;
    double conductorTemperatureC = 0.0;
    double resistanceOhmPerKm = 0.0; // at conductorTemperatureC
    VoltageDrop drop;
    double ambientFactor = 1.0;
    double groupingFactor = 1.0;
    double capacityA = 0.0; // derated
    double capacityKw = 0.0; // derated, at the request's supply
    bool withinCapacity = false;
    bool withinDrop = false;

    bool passes() const { return problem == CableCheckProblem::None && withinCapacity && withinDrop; }
};

// Checks request.sectionMm2 against the capacities of the data file. The
// capacity is compared as a current: the record's maxPower stands for a
// current at 400 V three-phase (referenceCurrentA), so a single-phase or a
// lower power factor supply is judged by the current it really draws.
CableCheckResult checkCable(const CableCheckRequest &request, const std::vector<SectionCapacity> &capacities);
