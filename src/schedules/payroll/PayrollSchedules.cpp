/*
 * Registers the payroll schedules by pairing each numeric type index with a function that creates
 * the matching class, after installing the source of the rates.
 */
#include "schedules/payroll/PayrollSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/Blk070Support.h"
#include "schedules/payroll/PayrollLiabilities.h"
#include "schedules/payroll/PayrollMonthly.h"

namespace {

// Gives each class a plain function with the same signature, whose address fits the registry; the
// caller owns the new object.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterPayrollSchedules()
{
    InstallConstantRateSource();
    // The index has to agree with the class's own SetTypeIndex call, as 50 does for CBlk102 and 77
    // for CBlk066.
    RegisterBlockFactory(9, &Create<CBlk008>);
    RegisterBlockFactory(20, &Create<CBlk013440>);
    RegisterBlockFactory(22, &Create<CBlk014>);
    RegisterBlockFactory(42, &Create<CBlk033>);
    RegisterBlockFactory(50, &Create<CBlk102>);
    RegisterBlockFactory(77, &Create<CBlk066>);
    RegisterBlockFactory(81, &Create<CBlk070>);
    RegisterBlockFactory(83, &Create<CBlk013Gml>);
    RegisterBlockFactory(85, &Create<CBlk008Gml>);
    RegisterBlockFactory(97, &Create<CBlk070Gml>);
    RegisterBlockFactory(99, &Create<CBlk070Ny>);
    RegisterBlockFactory(103, &Create<CBlk070_2007>);
    RegisterBlockFactory(105, &Create<CBlk070_2008>);
    RegisterBlockFactory(109, &Create<CBlk070_2009>);
    RegisterBlockFactory(115, &Create<CBlk070_2009_1>);
}
