/*
 * Connects the pension tax schedule classes with the framework: each registry slot gets a function
 * that creates one new schedule of its class. The slot numbers must match the type indexes by
 * which schedules are counted and read elsewhere, such as 117, 119 and 121.
 */
#include "schedules/pensiontax/PensionTaxSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/pensiontax/Blk021.h"
#include "schedules/pensiontax/Blk021NB_2010.h"
#include "schedules/pensiontax/Blk021NB_2009.h"
#include "schedules/pensiontax/Blk021NH_2009.h"
#include "schedules/pensiontax/Blk021NB_2011.h"
#include "schedules/pensiontax/Blk021NH_2010.h"
#include "schedules/pensiontax/Blk021NH_2011.h"
#include "schedules/pensiontax/Blk121.h"

namespace {

// Each instantiation is a plain function whose address fits the registry and which hands the new
// object over as its base type. The class needs a constructor without arguments.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterPensionTaxSchedules()
{
    InstallConstantRateSource();
    RegisterBlockFactory(34, &Create<CBlk021>);
    RegisterBlockFactory(86, &Create<CBlk021Gml>);
    RegisterBlockFactory(95, &Create<CBlk021NB>);
    RegisterBlockFactory(108, &Create<CBlk021NB_2008>);
    RegisterBlockFactory(94, &Create<CBlk021NH>);
    RegisterBlockFactory(107, &Create<CBlk021NH_2008>);
    RegisterBlockFactory(112, &Create<CBlk021NH_2009>);
    RegisterBlockFactory(113, &Create<CBlk021NB_2009>);
    RegisterBlockFactory(114, &Create<CBlk021NB_2009_2>);
    RegisterBlockFactory(117, &Create<CBlk021NH_2010>);
    RegisterBlockFactory(119, &Create<CBlk021NB_2010>);
    RegisterBlockFactory(121, &Create<CBlk121>);
    RegisterBlockFactory(122, &Create<CBlk021NH_2011>);
    RegisterBlockFactory(123, &Create<CBlk021NB_2011>);
}
