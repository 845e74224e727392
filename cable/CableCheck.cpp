/*
 * Checks one supply cable and computes its figures. checkCable first validates the request's own
 * numbers in form order. It then looks up the ambient and grouping factors and the section's
 * resistance and listed capacity, refusing with the first problem it meets. A refusal carries only
 * the problem, with every other field left at its default. Only when all inputs succeed does it
 * compute the current, hot resistance, voltage drop and derated capacity, then set the two pass
 * flags.
 */
#include "cable/CableCheck.h"

#include "cable/ConductorResistance.h"
#include "cable/DeratingFactors.h"
#include "cable/LoadCurrent.h"

#include <cmath>
#include <optional>

namespace {
// std::isfinite rejects NaN (an empty field) and infinities. Zero is accepted here, so a length of
// 0 m passes.
bool isNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }
bool isPositive(double value) { return std::isfinite(value) && value > 0.0; }

// The first problem of the request's own figures, in the order of the form.
CableCheckProblem inputProblem(const CableCheckRequest &request)
{
    if (!isNonNegative(request.powerPerCableKw))
        return CableCheckProblem::PowerMissing;
    if (!isPositive(request.supply.voltageV))
        return CableCheckProblem::VoltageMissing;
    const double powerFactor = request.supply.powerFactor;
    // Written as a negated test so that NaN, for which both comparisons are false, is refused. A
    // value of 0 is refused, 1.0 is accepted.
    if (!(powerFactor > 0.0 && powerFactor <= 1.0))
        return CableCheckProblem::PowerFactorOutOfRange;
    if (!isNonNegative(request.lengthM))
        return CableCheckProblem::LengthMissing;
    if (!isPositive(request.allowedDropPercent))
        return CableCheckProblem::AllowedDropMissing;
    return CableCheckProblem::None;
}

std::optional<SectionCapacity> capacityOf(double sectionMm2, const std::vector<SectionCapacity> &capacities)
{
    for (const SectionCapacity &capacity : capacities) {
        // Exact floating-point match on the section. A record whose maxPowerKw is not finite is
        // skipped, so a later record for the same section can still match. The first usable match
        // wins.
        if (capacity.sectionMm2 == sectionMm2 && std::isfinite(capacity.maxPowerKw))
            return capacity;
    }
    return std::nullopt;
}

CableCheckResult refusal(CableCheckProblem problem)
{
    CableCheckResult result;
    result.problem = problem;
    return result;
}
} // namespace

CableCheckResult checkCable(const CableCheckRequest &request, const std::vector<SectionCapacity> &capacities)
{
    const CableCheckProblem problem = inputProblem(request);
    if (problem != CableCheckProblem::None)
        return refusal(problem);
    const std::optional<double> ambientFactor
        = ambientTemperatureFactor(request.insulation, request.ambientC);
    if (!ambientFactor)
        return refusal(CableCheckProblem::AmbientOutsideTable);
    const std::optional<double> groupFactor = groupingFactor(request.laying, request.circuits);
    if (!groupFactor)
        return refusal(CableCheckProblem::CircuitsOutsideTable);
    const std::optional<double> resistanceAt20 = copperResistanceAt20OhmPerKm(request.sectionMm2);
    const std::optional<SectionCapacity> capacity = capacityOf(request.sectionMm2, capacities);
    // Both a resistance and a capacity are needed; missing either one gives the same refusal.
    if (!resistanceAt20 || !capacity)
        return refusal(CableCheckProblem::SectionUnknown);

    CableCheckResult result;
    result.currentA = loadCurrentA(request.powerPerCableKw, request.supply);
    result.conductorTemperatureC = conductorMaxTemperatureC(request.insulation);
    // Resistance is taken at the insulation's maximum conductor temperature, not at ambient, which
    // gives the larger drop.
    result.resistanceOhmPerKm
        = resistanceAtTemperatureOhmPerKm(*resistanceAt20, result.conductorTemperatureC);
    result.drop = voltageDrop(VoltageDropInput { result.currentA, result.resistanceOhmPerKm,
        kCableReactanceOhmPerKm, request.lengthM, request.supply });
    result.ambientFactor = *ambientFactor;
    result.groupingFactor = *groupFactor;
    // Both factors scale the reference current; for example, 0.87 and 0.8 leave 0.696 of it.
    result.capacityA = referenceCurrentA(capacity->maxPowerKw) * result.ambientFactor * result.groupingFactor;
    result.capacityKw = loadPowerKw(result.capacityA, request.supply);
    // Equality passes: a current exactly at the derated capacity is within it.
    result.withinCapacity = result.currentA <= result.capacityA;
    // The drop is compared in percent, and an equal value passes; for example, 4.0 % against an
    // allowed 4.0 % is within.
    result.withinDrop = result.drop.percent <= request.allowedDropPercent;
    return result;
}
