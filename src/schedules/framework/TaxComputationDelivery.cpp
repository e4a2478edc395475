/*
 * Looks up the first tax computation schedule and gives null when there is no collection, no such
 * schedule, or one without the delivery interface.
 */
#include "schedules/framework/TaxComputationDelivery.h"

#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"

CTaxComputationDelivery* FindTaxComputationDelivery(const CBlkCollection* collection)
{
    if (!collection || collection->GetCount(kTaxComputationType) < 1)
        return nullptr;
    return dynamic_cast<CTaxComputationDelivery*>(collection->GetBlockInstance(kTaxComputationType, 0));
}
