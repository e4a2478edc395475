/*
 * Connects type numbers with the functions that create the balance schedules, so that the
 * framework can build one from its number alone. RegisterBalanceSchedules must therefore run
 * before any of these types is requested from the registry.
 */
#include "schedules/balances/BalanceSchedules.h"

#include "schedules/balances/Blk010.h"
#include "schedules/balances/Blk012Gml.h"
#include "schedules/balances/Blk034.h"
#include "schedules/balances/Blk035.h"
#include "schedules/balances/Blk050.h"
#include "schedules/balances/Blk051.h"
#include "schedules/balances/Blk052.h"
#include "schedules/balances/Blk053.h"
#include "schedules/balances/Blk061.h"
#include "schedules/balances/Blk112.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/balances/Reconciliations.h"
#include "schedules/framework/BlockRegistry.h"

namespace {

// Gives every class the same plain function signature, returning ownership through the base type.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterBalanceSchedules()
{
    // Each number must equal the type index of its class: CBlk010 sets 11 in its constructor, and
    // 72 is also kLiquidFundsType, by which feeding schedules recognise their requester.
    RegisterBlockFactory(7, &Create<CBlk006>);
    RegisterBlockFactory(8, &Create<CBlk007>);
    RegisterBlockFactory(11, &Create<CBlk010>);
    RegisterBlockFactory(15, &Create<CBlk013410>);
    RegisterBlockFactory(16, &Create<CBlk013413>);
    RegisterBlockFactory(17, &Create<CBlk013416>);
    RegisterBlockFactory(40, &Create<CBlk031>);
    RegisterBlockFactory(41, &Create<CBlk032>);
    RegisterBlockFactory(43, &Create<CBlk034>);
    RegisterBlockFactory(44, &Create<CBlk035>);
    RegisterBlockFactory(64, &Create<CBlk050>);
    RegisterBlockFactory(65, &Create<CBlk051>);
    RegisterBlockFactory(66, &Create<CBlk052>);
    RegisterBlockFactory(67, &Create<CBlk053>);
    RegisterBlockFactory(72, &Create<CBlk061>);
    RegisterBlockFactory(82, &Create<CBlk012Gml>);
    RegisterBlockFactory(104, &Create<CBlk112>);
    RegisterBlockFactory(106, &Create<CBlk113>);
}
