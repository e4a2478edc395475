// The special payroll tax of the pension-cost schedules reaches the tax computation through the
// delivery interface the two families share.

#include "TaxTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/pensiontax/PensionTaxSchedules.h"
#include "schedules/pensiontax/PensionTaxShared.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class PensionTaxDeliveryTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        RegisterPensionTaxSchedules();
        std::string rates = "#Text \"Löneskatt\"\r\n";
        for (int year : {2012, 2013, 2014})
            rates += "#LÖNESKATT " + std::to_string(year) + " 0.2426\r\n";
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ardeno-tax-" + std::to_string(::getpid()) + ".mal");
        std::ofstream(path, std::ios::binary) << rates;
        GetConstantTable().LoadConstantsFrom(CString(path.string().c_str()));
        std::filesystem::remove(path);
    }
};

TEST_F(PensionTaxDeliveryTest, TheCalendarYearScheduleHandsItsTaxToTheTaxComputation)
{
    CBlk074* tax = Create074();
    const CNum0 before = tax->N(5082);
    auto* payroll = Create<CBlkData2>(TYPE_PAYROLL_TAX_NH_2011, "Särskild löneskatt");
    ASSERT_NE(payroll, nullptr);
    Type(*payroll, 1020, "100000");
    ASSERT_EQ(Text(ReadScheduleAmount(TYPE_PAYROLL_TAX_NH_2011, 1510)), "24260");
    EXPECT_EQ(Text(tax->N(5032)), "24260");
    EXPECT_EQ(Text(CNum0::Minus(tax->N(5082), before)), "24260");
    // The tax computation fetches it again itself, and forgets it with the schedule.
    tax->N(5032).SetEmpty();
    tax->RefreshFromLinked(0, 0, 0);
    EXPECT_EQ(Text(tax->N(5032)), "24260");
    GetScheduleCollection().RemoveBlock(TYPE_PAYROLL_TAX_NH_2011, 0);
    EXPECT_TRUE(tax->N(5032).IsEmpty());
    EXPECT_EQ(Text(tax->N(5082)), Text(before));
}

} // namespace
