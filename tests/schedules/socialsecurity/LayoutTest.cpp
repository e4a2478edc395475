/*
 * Checks the layouts of the six schedule types against their registered fields and draws their
 * pages as image files. The first test compares two sets, the value cells found in a layout and
 * the keys of the field map, in both directions. The other two fill schedules with the worked
 * examples and hand them to DrawLayoutPage, comparing no values themselves. The fiscal year is set
 * before a schedule is created, since its texts and rates depend on it.
 */
#include "SocialFeeTestSupport.h"

#include "../framework/LayoutPicture.h"

#include <set>

namespace {

class SocialFeeLayoutTest : public SocialFeeTest
{
};

// Every field the schedule registers has exactly one value cell in its layouts, and every value
// cell belongs to a registered field; only the carried declaration item 9000 of the 2010 forms
// has no cell.
TEST_F(SocialFeeLayoutTest, EveryFieldHasExactlyOneValueCell)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    for (int type : {125, 124, 118, 116, 100, 111}) {
        // Created through the common base class, so one loop can cover all six types.
        auto* s = CreateNew<CBlkSocialFeeBase>(type);
        ASSERT_NE(s, nullptr);
        const std::map<int, int> cells = ValueCellCounts(*s);
        // Without any cells the next loop would run zero times and find nothing wrong.
        ASSERT_FALSE(cells.empty()) << type;
        const std::vector<int> keys = s->GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        // This direction finds double cells and cells without a field. A field without a cell is
        // not in the map at all, so it takes the second loop over the registered ids to find it.
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << type << " " << id;
            EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
        }
        for (int id : registered)
            EXPECT_EQ(cells.count(id), id == 9000 ? 0u : 1u) << type << " field " << id;
    }
}


// The printed pages of both worked examples as pictures to look at (Swedish texts, no cell
// running into the next).
TEST_F(SocialFeeLayoutTest, PicturesOfThePages)
{
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    TypeBrokenYearExample(*broken);
    // The page number is typed before drawing so that the headers have a number to show. Page
    // indexes start at 0, while the picture names count from 1.
    ASSERT_TRUE(broken->SetFieldText(HDR_PAGE, "1", 1));
    DrawLayoutPage(*broken, 0, "schedule-125-1.png");
    DrawLayoutPage(*broken, 1, "schedule-125-2.png");
    DrawLayoutPage(*broken, 2, "schedule-125-3.png");

    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    // The broken-year schedule is finished with here. Its pointer is not used after the collection
    // is emptied.
    GetScheduleCollection().RemoveAll();
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2011>(124);
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1020, "1000000"}, {1110, "800000"}, {1750, "500"}, {1770, "30000"}, {3000, "200000"},
             {3090, "150000"}, {3960, "10000"}})
        Type(*calendar, id, text);
    DrawLayoutPage(*calendar, 0, "schedule-124-1.png");
    DrawLayoutPage(*calendar, 1, "schedule-124-2.png");
}

TEST_F(SocialFeeLayoutTest, PicturesOfTheOlderForms)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    TypeBroken2010Example(*broken);
    ASSERT_TRUE(broken->SetFieldText(HDR_PAGE, "1", 1));
    DrawLayoutPage(*broken, 0, "schedule-118-1.png");
    DrawLayoutPage(*broken, 1, "schedule-118-2.png");
    DrawLayoutPage(*broken, 2, "schedule-118-3.png");
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2010>(116);
    TypeCalendar2010Example(*calendar);
    DrawLayoutPage(*calendar, 0, "schedule-116-1.png");
    DrawLayoutPage(*calendar, 1, "schedule-116-2.png");
    auto* first = CreateNew<CBlkUpplupnaSocAvg>(100);
    Type(*first, 1001, "500000");
    Type(*first, 1401, "100000");
    DrawLayoutPage(*first, 0, "schedule-109.png");
    DrawLayoutPage(*CreateNew<CBlkUpplupnaSocAvg_2>(111), 0, "schedule-109_2.png");
}

} // namespace
