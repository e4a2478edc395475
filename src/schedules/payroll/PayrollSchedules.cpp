#include "schedules/payroll/PayrollSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/payroll/Blk070.h"

namespace {

template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterPayrollSchedules()
{
    InstallConstantRateSource();
    RegisterBlockFactory(109, &Create<CBlk070_2009>);
    RegisterBlockFactory(115, &Create<CBlk070_2009_1>);
}
