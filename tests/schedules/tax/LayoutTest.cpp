#include "TaxTestSupport.h"

#include "../framework/LayoutPicture.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk075.h"

#include <set>

namespace {

class TaxLayoutTest : public TaxTest
{
protected:
    // Every field the schedule shows has exactly one value cell in its layouts, and every value
    // cell belongs to a registered field. Buttons and the stored-only fields have no cell.
    static void ExpectOneCellPerField(CBlkData& s, const std::set<int>& withoutCell)
    {
        const std::map<int, int> cells = ValueCellCounts(s);
        ASSERT_FALSE(cells.empty()) << s.GetTypeIndex();
        const std::vector<int> keys = s.GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << s.GetTypeIndex() << " " << id;
            EXPECT_TRUE(registered.count(id)) << s.GetTypeIndex() << " cell " << id << " has no field";
        }
        for (int id : registered) {
            if (!withoutCell.count(id)) {
                EXPECT_EQ(cells.count(id), 1u) << s.GetTypeIndex() << " field " << id << " has no cell";
            }
        }
    }
};

TEST_F(TaxLayoutTest, EveryShownFieldHasExactlyOneValueCell)
{
    ExpectOneCellPerField(*Create074(), {1000, 10198, 10201, 3502, 10204, 5501, 5511, 5521, 5531});
    ExpectOneCellPerField(*Create015(), {1060, 2075, 3500, 2076, 1045});
    std::set<int> reservesWithout = {10008, 10010, 3501, 10012, 10006, 15070};
    for (int id = 10032; id <= 10067; ++id)
        reservesWithout.insert(id);
    for (int id = 11070; id <= 11075; ++id)
        reservesWithout.insert(id);
    ExpectOneCellPerField(*Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder"), reservesWithout);
    ExpectOneCellPerField(*Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt"), {5100, 5110});
}

// The printed pages of the worked examples as pictures to look at (Swedish texts, no cell
// running into the next).
TEST_F(TaxLayoutTest, PicturesOfThePages)
{
    CBlk074* tax = Create074();
    tax->OnButton(1000);
    Type(*tax, 5092, "20000");
    DrawLayoutPage(*tax, 0, "schedule-074-page.png");
    CBlk015* cost = Create015();
    Type(*cost, 1471, "12");
    Type(*cost, 1473, "1500");
    DrawLayoutPage(*cost, 0, "schedule-015-page.png");
    auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    Type(*reserves, 15090, "N");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {11080, "40000"}, {11020, "30000"}, {12000, "2128"}, {12010, "8819"}, {10017, "50000"}, {10020, "45000"}})
        Type(*reserves, id, text);
    DrawLayoutPage(*reserves, 0, "schedule-060-page.png");
    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    Type(*deferred, 4100, "Inventarier");
    Type(*deferred, 4200, "500000");
    Type(*deferred, 4300, "400000");
    Type(*deferred, 3200, "300000");
    Type(*deferred, 3300, "250000");
    ASSERT_TRUE(deferred->SetFieldText(HDR_PAGE, "1", 1));
    DrawLayoutPage(*deferred, 0, "schedule-075-page1.png");
    DrawLayoutPage(*deferred, 1, "schedule-075-page2.png");
}

} // namespace

namespace {

TEST_F(TaxLayoutTest, OldFormsShowEveryFieldOnce)
{
    const std::pair<int, const char*> forms[] = {{46, "layout-037.png"}, {45, "layout-036.png"},
                                                 {79, "layout-068.png"}, {80, "layout-069.png"}};
    for (const auto& [type, picture] : forms) {
        auto* s = Create<CBlkData2>(type, "Bilaga");
        ASSERT_NE(s, nullptr) << type;
        ExpectOneCellPerField(*s, {});
        DrawFirstPage(*s, picture);
    }
}

} // namespace
