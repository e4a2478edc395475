/*
 * Makes the fixed-asset schedules available by type number. RegisterAssetSchedules hands the
 * registry one Create instance per class, and the registry's users then need only the number.
 */
#include "schedules/assets/AssetSchedules.h"

#include "schedules/assets/Blk009.h"
#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk018.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/Blk024.h"
#include "schedules/assets/Blk038.h"
#include "schedules/assets/Blk071.h"
#include "schedules/assets/Blk040.h"
#include "schedules/framework/BlockRegistry.h"

namespace {

// Returns the new object as its base type, so that the factories share one signature.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterAssetSchedules()
{
    // The number must be the one the class gives itself: CBlk009 calls SetTypeIndex(10). CBlk009
    // also compares requester types with 30, 31, 37 and 47, registered below.
    RegisterBlockFactory(10, &Create<CBlk009>);
    RegisterBlockFactory(29, &Create<CBlk016>);
    RegisterBlockFactory(30, &Create<CBlk017>);
    RegisterBlockFactory(31, &Create<CBlk018>);
    RegisterBlockFactory(33, &Create<CBlk020>);
    RegisterBlockFactory(35, &Create<CBlk022>);
    RegisterBlockFactory(36, &Create<CBlk023>);
    RegisterBlockFactory(37, &Create<CBlk024>);
    RegisterBlockFactory(47, &Create<CBlk038>);
    RegisterBlockFactory(58, &Create<CBlk040>);
    RegisterBlockFactory(62, &Create<CBlk022Plan>);
    RegisterBlockFactory(87, &Create<CBlk023Gml>);
    RegisterBlockFactory(88, &Create<CBlk024Gml>);
    RegisterBlockFactory(89, &Create<CBlk071>);
    RegisterBlockFactory(90, &Create<CBlk022DPlan>);
    RegisterBlockFactory(98, &Create<CBlk076>);
}
