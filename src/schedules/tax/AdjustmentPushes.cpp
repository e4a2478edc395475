/*
 * Writes a total computed by another schedule into one field of the tax computation, tax cost or
 * allocation reserves schedules. The receiver is recalculated only on request, so a caller that is
 * already calculating can pass false and avoid re-entry. A missing receiver, or one of another
 * class, is skipped silently.
 */
#include "schedules/tax/Blk074.h"
#include "schedules/tax/TaxSchedule.h"

void PushAdjustmentToTaxComputation(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc)
{
    auto* tax = dynamic_cast<CBlk074*>(FirstSchedule(TYPE_TAX_COMPUTATION, collection));
    if (!tax)
        return;
    tax->SetAdjustmentAmount(fieldId, total);
    if (recalc)
        tax->CalculateFields(10234);
}

void PushAdjustmentToTaxCost(CBlkData2& taxCost, int fieldId, const CNum& total, bool recalc)
{
    auto* cost = dynamic_cast<CTaxSchedule*>(&taxCost);
    if (!cost)
        return;
    cost->N(fieldId).RoundToUnits(total);
    // The field id goes in as the caller, with changed id 0, so CBlk015 refills no account line.
    if (recalc)
        cost->Calculate(fieldId, 0);
}

void PushAdjustmentToTaxCosts(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc)
{
    for (CTaxSchedule* cost : TaxSchedulesOf(TYPE_TAX_COST, collection))
        PushAdjustmentToTaxCost(*cost, fieldId, total, recalc);
}

void PushAdjustmentToReserves(const CBlkCollection* collection, int fieldId, const CNum& total, bool recalc)
{
    for (CTaxSchedule* reserves : TaxSchedulesOf(TYPE_TAX_ALLOCATION_RESERVES, collection)) {
        reserves->N(fieldId).RoundToUnits(total);
        if (recalc)
            reserves->Calculate(fieldId, 0);
    }
}
