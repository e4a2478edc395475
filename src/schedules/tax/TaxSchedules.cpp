/*
 * Ties the type index of each tax schedule to a function that creates its class.
 * RegisterTaxSchedules must run before a block of these types is created through the registry,
 * which receives function pointers only and no instances.
 */
#include "schedules/tax/TaxSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/tax/Blk015.h"
#include "schedules/tax/Blk015Gml.h"
#include "schedules/tax/Blk036.h"
#include "schedules/tax/Blk037.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/Blk064.h"
#include "schedules/tax/Blk065.h"
#include "schedules/tax/Blk068.h"
#include "schedules/tax/Blk072.h"
#include "schedules/tax/Blk073.h"
#include "schedules/tax/Blk074.h"
#include "schedules/tax/Blk075.h"

namespace {

// Each instantiation has the same signature whatever the class, so its address can be registered
// as a factory; the new schedule is owned by the caller.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterTaxSchedules()
{
    // The index given here must agree with the one the class sets in its constructor, as CBlk075
    // does with TYPE_DEFERRED_TAX.
    RegisterBlockFactory(TYPE_TAX_COST, &Create<CBlk015>);
    RegisterBlockFactory(TYPE_TAX_ALLOCATION_RESERVES, &Create<CBlk060>);
    RegisterBlockFactory(TYPE_TAX_COMPUTATION, &Create<CBlk074>);
    RegisterBlockFactory(TYPE_DEFERRED_TAX, &Create<CBlk075>);
    RegisterBlockFactory(TYPE_INK2S, &Create<CBlk064>);
    RegisterBlockFactory(TYPE_TAX_COMPUTATION_SIMULATION, &Create<CBlk065>);
    RegisterBlockFactory(TYPE_TAX_COST_OLD, &Create<CBlk015Gml>);
    RegisterBlockFactory(TYPE_OLD_NON_TAXABLE_INCOME, &Create<CBlk062>);
    RegisterBlockFactory(TYPE_OLD_NON_DEDUCTIBLE_COSTS, &Create<CBlk063>);
    RegisterBlockFactory(TYPE_INCOME_TYPES, &Create<CBlk072>);
    RegisterBlockFactory(TYPE_COST_TYPES, &Create<CBlk073>);
    RegisterBlockFactory(TYPE_INK4S, &Create<CBlk064HB>);
    RegisterBlockFactory(TYPE_INK3, &Create<CBlk064Stift>);
    RegisterBlockFactory(45, &Create<C036>);
    RegisterBlockFactory(46, &Create<CBlk037>);
    RegisterBlockFactory(79, &Create<CBlk068>);
    RegisterBlockFactory(80, &Create<CBlk069>);
}
