#include "schedules/vat/VatSchedules.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "schedules/vat/BlkMomsArsvis.h"
#include "schedules/vat/BlkMomsRettelse.h"
#include "schedules/vat/BlkMomsSpec.h"

namespace {

template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterVatSchedules()
{
    RegisterBlockFactory(TYPE_FREE_SCHEDULE, &Create<CBlkEgenBilaga>);
    RegisterBlockFactory(TYPE_ANNUAL_VAT, &Create<CBlkMomsArsvis>);
    RegisterBlockFactory(TYPE_VAT_CORRECTION, &Create<CBlkMomsRettelse>);
    RegisterBlockFactory(TYPE_VAT_SPECIFICATION, &Create<CBlkMomsSpec>);
}
