#include "schedules/payroll/PayrollSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/Blk070Support.h"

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
    RegisterBlockFactory(81, &Create<CBlk070>);
    RegisterBlockFactory(97, &Create<CBlk070Gml>);
    RegisterBlockFactory(99, &Create<CBlk070Ny>);
    RegisterBlockFactory(103, &Create<CBlk070_2007>);
    RegisterBlockFactory(105, &Create<CBlk070_2008>);
    RegisterBlockFactory(109, &Create<CBlk070_2009>);
    RegisterBlockFactory(115, &Create<CBlk070_2009_1>);
}
