#include "schedules/assets/AssetSchedules.h"

#include "schedules/assets/Blk022.h"
#include "schedules/framework/BlockRegistry.h"

namespace {

template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterAssetSchedules()
{
    RegisterBlockFactory(35, &Create<CBlk022>);
}
