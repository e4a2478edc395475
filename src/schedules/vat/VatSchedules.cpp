/*
 * Connects the VAT, real-estate and standard-income schedules to the schedule framework.
 * RegisterVatSchedules puts one factory function per block type into the registry, so the
 * framework can make a schedule from its type number alone. It also installs a collector that
 * walks the standard-income schedules and adds their field codes and amounts to the tax-return
 * entries.
 */
#include "schedules/vat/VatSchedules.h"

#include "print/SRUPr.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/vat/Blk067.h"
#include "schedules/vat/Blk111.h"
#include "schedules/vat/Blk111_2.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/BlkMomsArsvis.h"
#include "schedules/vat/BlkMomsRettelse.h"
#include "schedules/vat/BlkMomsSpec.h"
#include "schedules/vat/BlkSchablonPFond.h"

namespace {

// Gives each default-constructed schedule class a plain function of the same signature, which is
// what the registry stores.
template <class T>
std::unique_ptr<CBlkData> Create()
{
    return std::make_unique<T>();
}

// A factory takes no arguments, so the type number is fixed as a template argument and handed to
// the constructor from there.
template <int Type>
std::unique_ptr<CBlkData> CreateProperty()
{
    return std::make_unique<CBlkFastighetUB>(Type);
}

// The standard income on tax allocation reserves for the tax-return program.
class CStandardIncomeTaxReturn : public CTaxReturnCollector
{
public:
    void Collect(std::vector<CSRUHuvudInfo>& entries) override
    {
        CBlkCollection& collection = GetScheduleCollection();
        for (int i = 0; i < collection.GetCount(TYPE_STANDARD_INCOME); ++i) {
            auto* schedule = dynamic_cast<CBlkSchablonPFond*>(collection.GetBlockInstance(TYPE_STANDARD_INCOME, i));
            // A block of another class in this slot is passed over.
            if (!schedule)
                continue;
            int count = 0;
            std::vector<CString> codes;
            CNum0 amount;
            schedule->GetTaxReturnFields(count, codes, amount);
            // Both limits apply: a count of 3 with 2 codes gives 2 entries, each with the same
            // amount.
            for (int c = 0; c < count && c < static_cast<int>(codes.size()); ++c) {
                CSRUHuvudInfo entry;
                entry.schedule = schedule;
                entry.nodeText = schedule->GetTitleText();
                entry.printTitle = schedule->GetTitleText();
                entry.fieldCodeText = codes[static_cast<size_t>(c)];
                entry.amount = amount;
                entries.push_back(entry);
            }
        }
    }
};

} // namespace

void RegisterVatSchedules()
{
    // Static, because the collector is handed over by address and must outlive this call.
    static CStandardIncomeTaxReturn taxReturn;
    SetTaxReturnCollector(&taxReturn);
    RegisterBlockFactory(TYPE_FREE_SCHEDULE, &Create<CBlkEgenBilaga>);
    RegisterBlockFactory(TYPE_VAT_NOTES, &Create<CBlk067>);
    RegisterBlockFactory(TYPE_VAT_TURNOVER, &Create<CBlk111>);
    RegisterBlockFactory(TYPE_VAT_RECONCILIATION, &Create<CBlk111_2>);
    RegisterBlockFactory(TYPE_STANDARD_INCOME, &Create<CBlkSchablonPFond>);
    RegisterBlockFactory(TYPE_REAL_ESTATE, &Create<CBlkFastighetSamling>);
    // The slot and the template argument must name the same type, since one class serves all three
    // property slots.
    RegisterBlockFactory(TYPE_PROPERTY_A, &CreateProperty<TYPE_PROPERTY_A>);
    RegisterBlockFactory(TYPE_PROPERTY_B, &CreateProperty<TYPE_PROPERTY_B>);
    RegisterBlockFactory(TYPE_PROPERTY_C, &CreateProperty<TYPE_PROPERTY_C>);
    RegisterBlockFactory(TYPE_ANNUAL_VAT, &Create<CBlkMomsArsvis>);
    RegisterBlockFactory(TYPE_VAT_CORRECTION, &Create<CBlkMomsRettelse>);
    RegisterBlockFactory(TYPE_VAT_SPECIFICATION, &Create<CBlkMomsSpec>);
}
