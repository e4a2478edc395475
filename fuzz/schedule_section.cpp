// Fuzz entry point: the schedule section of the closing file, with a test schedule of every
// field kind, the accrued social-fee schedules of every form, the fixed-row account schedules,
// the pension-tax schedules, the fixed-asset schedules, the balance schedules, the tax schedules
// and the VAT, real-estate and special schedules.
//
// The first byte picks the format level (4 to 133), the rest is the section. Whatever the
// bytes, loading must not crash, hang or allocate beyond what the bytes can hold; a section
// that loads saves to bytes that load again.

#include "data/ClosingFileValues.h"
#include "schedules/accounts/FixedRowSchedules.h"
#include "schedules/assets/AssetSchedules.h"
#include "schedules/balances/BalanceSchedules.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/pensiontax/PensionTaxSchedules.h"
#include "schedules/socialsecurity/SocialSecuritySchedules.h"
#include "schedules/tax/TaxSchedules.h"
#include "schedules/vat/VatSchedules.h"
#include "system/MessageBox.h"

#include "SectionRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A schedule with a field of every kind the section stores.
class CFuzzSchedule : public CBlkData
{
public:
    void AttachToClosing(CBlkCollection* collection, int instance) override
    {
        CBlkData::AttachToClosing(collection, instance);
        text.Init(this, 10, 0, 0, 80);
        date.Init(this, 20, 0, 0, 20991231);
        number.Init(this, 50, 0, 0, 1000);
        account.Init(this, 60, 0, 0, 9999);
        amount.Init(this, 71, 0, 0, 0);
        rate.Init(this, 72, 0, 0, 0);
        flag.Init(this, 15, 0, 0, 1);
    }
    CBlkString text;
    CBlkDate date;
    CBlkInt number;
    CBlkLong account;
    CBlkNum2 amount;
    CBlkNum4 rate;
    CBlkBoolF flag;
};

std::unique_ptr<CBlkData> MakeFuzzSchedule()
{
    return std::make_unique<CFuzzSchedule>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static CScriptedMessageBoxes boxes;
    // The fixed-row account schedules; type 5 stays the schedule of every field kind that the
    // seeds were written for (its class shares the frame of the other 25).
    RegisterFixedRowSchedules();
    for (int type : {2, 5, 85})
        RegisterBlockFactory(type, &MakeFuzzSchedule);
    // The accrued social-fee schedules: 124 and 125, and the older forms 100, 111, 116 and 118.
    RegisterSocialSecuritySchedules();
    // The pension-tax schedules 34, 86, 94, 95, 107, 108, 112, 113, 114, 117, 119, 121, 122 and 123
    // (34 and 86 with their period members after the header record).
    RegisterPensionTaxSchedules();
    // The fixed-asset schedules, whose records carry trailing data of their own.
    RegisterAssetSchedules();
    // The tax schedules (015, 060, 074, 075, the adjustment schedules 064, 064HB and 064Stift, the
    // income types 072, the cost types 073 over their pages, and the older forms 065, 062, 063,
    // 015Gml, 036, 037, 068 and 069) with their own stored fields.
    RegisterTaxSchedules();
    // The invoice lists, cash count, reconciliations and liquid funds (061 with its row tables
    // after the header record), the equity schedules, the loans over pages with their row
    // info, and the pledged assets and contingent liabilities.
    RegisterBalanceSchedules();
    // The VAT, real-estate and special schedules (the property schedules with their variant
    // after the header record).
    RegisterVatSchedules();
    ScheduleSectionRoundTrip(data, size);
    return 0;
}
