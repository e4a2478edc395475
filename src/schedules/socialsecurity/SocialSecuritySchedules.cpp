/*
 * Ties six schedule type numbers to functions that create the matching schedule class, so the
 * framework can make a schedule from its number alone.
 */
#include "schedules/socialsecurity/SocialSecuritySchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/socialsecurity/UpplupnaSocAvg.h"
#include "schedules/socialsecurity/UpplupnaSocAvgOlder.h"

namespace {

template <class T>
std::unique_ptr<CBlkData> Create()
{
    // T must derive from CBlkData and have a default constructor; ownership passes to the caller.
    return std::make_unique<T>();
}

} // namespace

void RegisterSocialSecuritySchedules()
{
    RegisterBlockFactory(100, &Create<CBlkUpplupnaSocAvg>);
    RegisterBlockFactory(111, &Create<CBlkUpplupnaSocAvg_2>);
    RegisterBlockFactory(116, &Create<CBlkUpplupnaSocAvg_2010>);
    RegisterBlockFactory(118, &Create<CBlkUpplupnaSocAvg_2010b>);
    RegisterBlockFactory(124, &Create<CBlkUpplupnaSocAvg_2011>);
    RegisterBlockFactory(125, &Create<CBlkUpplupnaSocAvg_2011b>);
}
