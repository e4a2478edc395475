#include "AssetTestSupport.h"

#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk040.h"

#include <vector>

namespace {

class AssetClosingTest : public AssetTest
{
};

// One schedule of each of the six types, filled and linked as in the examples (022 and 022Plan
// feed 016, 020 and 022DPlan feed 040), saves, reopens with its links and saves the same bytes.
TEST_F(AssetClosingTest, EverySixTypesSaveAndReopenWithTheirLinks)
{
    auto* accounts = CreateNew<CBlk016>(29, "016");
    Type(*accounts, 1000, "1220");
    Type(*accounts, 1005, "1229");
    auto* excess = CreateNew<CBlk040>(58, "040");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {2000, "1220"}, {3000, "1229"}, {1000, "2150"}, {1010, "8850"}})
        Type(*excess, id, text);
    auto* equipment = CreateNew<CBlk022>(35, "022.E");
    Type(*equipment, 1050, "2011-01-01");
    Type(*equipment, 1150, "10000");
    Type(*equipment, 1280, "20");
    equipment->AddPage(false);
    Type(*equipment, 101051, "2012-10-01");
    Type(*equipment, 101151, "50000");
    Type(*equipment, 101281, "20");
    auto* plan = CreateNew<CBlk022Plan>(62, "022Plan");
    Type(*plan, 1050, "2012-07-01");
    Type(*plan, 1150, "100000");
    Type(*plan, 1950, "20");
    auto* buildings = CreateNew<CBlk022DPlan>(90, "022DPlan");
    Type(*buildings, 1050, "2010-03-01");
    Type(*buildings, 1150, "1000000");
    Type(*buildings, 1950, "2");
    auto* tax = CreateNew<CBlk020>(33, "020");
    Type(*tax, 1015, "100000");
    Type(*tax, 1110, "60000");
    for (CBlkData* feeder : std::initializer_list<CBlkData*>{equipment, plan}) {
        feeder->SetLink(29, accounts->GetInstance());
        feeder->NotifyLinkedBlock();
    }
    for (CBlkData* feeder : std::initializer_list<CBlkData*>{tax, buildings}) {
        feeder->SetLink(58, excess->GetInstance());
        feeder->NotifyLinkedBlock();
    }
    const std::string yearDepreciation = V(accounts->yearDepreciation);
    const std::string lowest = V(excess->lowestTaxValue);

    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    auto* accountsAgain = dynamic_cast<CBlk016*>(GetScheduleCollection().GetBlockInstance(29, 0));
    auto* excessAgain = dynamic_cast<CBlk040*>(GetScheduleCollection().GetBlockInstance(58, 0));
    auto* equipmentAgain = dynamic_cast<CBlk022*>(GetScheduleCollection().GetBlockInstance(35, 0));
    ASSERT_NE(accountsAgain, nullptr);
    ASSERT_NE(excessAgain, nullptr);
    ASSERT_NE(equipmentAgain, nullptr);
    EXPECT_EQ(equipmentAgain->GetVariant(), VARIANT_022_E);
    EXPECT_EQ(equipmentAgain->GetPageCount(), 2);
    EXPECT_EQ(equipmentAgain->GetLinkedBlock(), accountsAgain);
    EXPECT_EQ(accountsAgain->FindLinkingBlock(62, 0), GetScheduleCollection().GetBlockInstance(62, 0));
    EXPECT_EQ(excessAgain->FindLinkingBlock(33, 0), GetScheduleCollection().GetBlockInstance(33, 0));
    EXPECT_EQ(V(accountsAgain->yearDepreciation), yearDepreciation);
    EXPECT_EQ(V(excessAgain->lowestTaxValue), lowest);
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
}

} // namespace
