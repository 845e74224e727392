#pragma once

#include "FuzzCheck.h"
#include "cable/CableSelection.h"

// What every selection must give, whatever the records and the request:
// the outcome its group count and rows call for, whole positive quantities,
// the supply cable's quantity a group count times a split count of 1 to 99,
// and five cell texts for every row.
inline void checkSelection(const CableRecords &records, const CableRequest &request)
{
    const CableSelection selection = selectGlandRows(records, request);
    if (request.groupCount <= 0) {
        fuzzCheck(selection.outcome == SelectionOutcome::GroupCountMissing,
            "no group count selects nothing and says so");
        return;
    }
    fuzzCheck(selection.outcome != SelectionOutcome::GroupCountMissing, "a group count is not missing");
    if (selection.outcome == SelectionOutcome::NoCableFits) {
        fuzzCheck(selection.rows.isEmpty(), "no cable found lists no rows");
        return;
    }
    fuzzCheck(!selection.rows.isEmpty() && selection.rows.size() <= 3,
        "a selection lists the supply cable and at most two extra rows");
    const qint64 supplyQuantity = selection.rows.first().quantity;
    fuzzCheck(supplyQuantity % request.groupCount == 0, "supply cables are split evenly over the groups");
    const qint64 splitCount = supplyQuantity / request.groupCount;
    fuzzCheck(splitCount >= 1 && splitCount < kSplitCountLimit, "each group gets 1 to 99 supply cables");
    for (const GlandRow &row : selection.rows) {
        fuzzCheck(row.quantity > 0, "every row needs at least one gland");
        fuzzCheck(glandRowTexts(row.gland, row.quantity).size() == 5, "every row fills five cells");
    }
}
