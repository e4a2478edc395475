/*
 * Connects the type numbers of the fixed-row account schedules with functions that build them.
 * RegisterFixedRowSchedules gives the registry one factory per type, so a schedule can be created
 * from its number alone. The numbers and class names agree with the rows of kMembers in
 * FixedRowTables.cpp, and the two lists have to change together.
 */
#include "schedules/accounts/FixedRowSchedules.h"

#include "schedules/accounts/ComputingSchedules.h"
#include "schedules/accounts/EntrySchedules.h"
#include "schedules/framework/BlockRegistry.h"

namespace {

// One instantiation per class gives factories of one common signature, which a single registry can
// hold. T needs a default constructor and a public base CBlkData.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterFixedRowSchedules()
{
    RegisterBlockFactory(4, &Create<CBlk003>);
    RegisterBlockFactory(5, &Create<CBlk004>);
    RegisterBlockFactory(6, &Create<CBlk005>);
    RegisterBlockFactory(12, &Create<CBlk011>);
    RegisterBlockFactory(13, &Create<CBlk012>);
    RegisterBlockFactory(18, &Create<CBlk042>);
    // The class name and the schedule code can differ: type 19 is CBlk013422, but its table row
    // carries the code "043".
    RegisterBlockFactory(19, &Create<CBlk013422>);
    RegisterBlockFactory(21, &Create<CBlk013443e>);
    RegisterBlockFactory(23, &Create<CBlk014415>);
    RegisterBlockFactory(24, &Create<CBlk014425a>);
    RegisterBlockFactory(25, &Create<CBlk014425d>);
    RegisterBlockFactory(26, &Create<CBlk014445b>);
    RegisterBlockFactory(27, &Create<CBlk014445c>);
    RegisterBlockFactory(38, &Create<CBlk029>);
    RegisterBlockFactory(39, &Create<CBlk030>);
    RegisterBlockFactory(48, &Create<CBlk039>);
    RegisterBlockFactory(49, &Create<CBlkTest101>);
    RegisterBlockFactory(51, &Create<CBlkTest103>);
    RegisterBlockFactory(52, &Create<CBlkTest201>);
    RegisterBlockFactory(53, &Create<CBlkTest202>);
    RegisterBlockFactory(54, &Create<CBlkTest901>);
    RegisterBlockFactory(55, &Create<CBlkTest902>);
    RegisterBlockFactory(56, &Create<CBlkTest903>);
    RegisterBlockFactory(57, &Create<CBlkTestL006>);
    RegisterBlockFactory(68, &Create<CBlk035B>);
    RegisterBlockFactory(69, &Create<CBlk022A>);
}
