// The loss carried forward from earlier years, kept equal in every schedule that holds it.

#include "data/ClosingFileValues.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/tax/Blk015.h"

namespace {

// One place where the deficit is kept: a schedule type, the field in it, and the sign it is stored
// with.
struct Holder
{
    int type;
    int fieldId;
    // The tax computation holds the deficit as a negative amount.
    bool negated;
};
// The order is a ranking: FindUnusedDeficit takes the first usable amount, so a tax cost schedule
// wins over the reserves and those over the tax computation.
constexpr Holder kHolders[] = {
    {TYPE_TAX_COST, 2141, false},
    {TYPE_TAX_ALLOCATION_RESERVES, 3510, false},
    {TYPE_TAX_COMPUTATION, 3510, true},
};

const CBlkCollection& CollectionOr(const CBlkCollection* collection)
{
    return collection ? *collection : GetScheduleCollection();
}

CNum* DeficitField(CBlkData* schedule, int fieldId)
{
    CIDOTabEntry* entry = schedule ? schedule->FindFieldEntry(fieldId) : nullptr;
    return entry ? dynamic_cast<CNum*>(entry->value) : nullptr;
}

// Visits the holders in table order and, within a type, by instance. Empty slots and schedules
// without a numeric field of that id are skipped. The visitor cannot stop the walk, so it needs a
// flag of its own to ignore the rest.
template <class Visit>
void ForEachHolder(const CBlkCollection& collection, Visit visit)
{
    for (const Holder& h : kHolders)
        for (int i = 0; i < CountTaxSchedules(h.type, &collection); ++i)
            if (CBlkData* schedule = collection.GetBlockInstance(h.type, i))
                if (CNum* field = DeficitField(schedule, h.fieldId))
                    visit(h, *schedule, *field);
}

// Serves both reading and writing, since negating twice restores the amount: a deficit of 5000 is
// held as -5000 by the tax computation and comes back as 5000.
CNum0 AsHeld(const Holder& h, const CNum& value)
{
    return h.negated ? NegateKeepEmpty(CNum0(value)) : CNum0(value);
}

} // namespace

CNum0 CBlk015::FindUnusedDeficit(const CBlkCollection* collection)
{
    CNum0 found;
    found.SetState(NUM_EMPTY);
    bool done = false;
    ForEachHolder(CollectionOr(collection), [&](const Holder& h, CBlkData&, CNum& field) {
        if (done || field.IsError() || field == CNum0(0.0))
            return;
        found = AsHeld(h, field);
        done = true;
    });
    return found;
}

// Each schedule is recalculated right after its field is written, so its dependent amounts follow
// the new deficit.
void CBlk015::DistributeUnusedDeficit(const CNum& value, const CBlkCollection* collection)
{
    ForEachHolder(CollectionOr(collection), [&](const Holder& h, CBlkData& schedule, CNum& field) {
        field = AsHeld(h, value);
        schedule.Calculate(-99, h.fieldId);
    });
}

// Applies only while a file of a level from 0 to 106 is being read. The first deficit found is
// spread to all holders; when none is found the fields are left alone.
void CBlk015::DistributeDeficitOfOldFile(const CBlkCollection* schedules)
{
    const int level = GetCurrentReadLevel();
    if (level < 0 || level >= 107)
        return;
    const CBlkCollection& collection = CollectionOr(schedules);
    const CNum0 found = FindUnusedDeficit(&collection);
    if (found.IsEmpty())
        return;
    bool allEqual = true;
    ForEachHolder(collection, [&](const Holder& h, CBlkData&, CNum& field) {
        const CNum0 held = AsHeld(h, found);
        // The state is compared as well as the value, so an empty or erroneous field counts as
        // differing from the amount found.
        if (field.GetState() != held.GetState() || field != held)
            allEqual = false;
    });
    // When all holders already agree, nothing is written and no schedule is recalculated.
    if (!allEqual)
        DistributeUnusedDeficit(found, &collection);
}
