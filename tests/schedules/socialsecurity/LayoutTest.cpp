#include "SocialFeeTestSupport.h"

#include "../framework/LayoutPicture.h"

#include <set>

namespace {

class SocialFeeLayoutTest : public SocialFeeTest
{
};

// Every field the schedule registers has exactly one value cell in its layouts, and every value
// cell belongs to a registered field.
TEST_F(SocialFeeLayoutTest, EveryFieldHasExactlyOneValueCell)
{
    for (int type : {125, 124}) {
        auto* s = CreateNew<CBlkSocialFeeBase>(type);
        ASSERT_NE(s, nullptr);
        const std::map<int, int> cells = ValueCellCounts(*s);
        ASSERT_FALSE(cells.empty()) << type;
        const std::vector<int> keys = s->GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << type << " " << id;
            EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
        }
        for (int id : registered)
            EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
    }
}


// The printed pages of both worked examples as pictures to look at (Swedish texts, no cell
// running into the next).
TEST_F(SocialFeeLayoutTest, PicturesOfThePages)
{
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    TypeBrokenYearExample(*broken);
    ASSERT_TRUE(broken->SetFieldText(HDR_PAGE, "1", 1));
    DrawLayoutPage(*broken, 0, "schedule-125-1.png");
    DrawLayoutPage(*broken, 1, "schedule-125-2.png");
    DrawLayoutPage(*broken, 2, "schedule-125-3.png");

    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    GetScheduleCollection().RemoveAll();
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2011>(124);
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1020, "1000000"}, {1110, "800000"}, {1750, "500"}, {1770, "30000"}, {3000, "200000"},
             {3090, "150000"}, {3960, "10000"}})
        Type(*calendar, id, text);
    DrawLayoutPage(*calendar, 0, "schedule-124-1.png");
    DrawLayoutPage(*calendar, 1, "schedule-124-2.png");
}

} // namespace
