#include "schedules/socialsecurity/SocialSecuritySchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/socialsecurity/UpplupnaSocAvg.h"

namespace {

template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterSocialSecuritySchedules()
{
    RegisterBlockFactory(124, &Create<CBlkUpplupnaSocAvg_2011>);
    RegisterBlockFactory(125, &Create<CBlkUpplupnaSocAvg_2011b>);
}
