#include "EquityTestSupport.h"

#include "../framework/LayoutPicture.h"

#include <set>

namespace {

using EquityLayoutTest = EquityTest;

// Every shown field has exactly one value cell and every value cell is a field; 053 keeps
// three dividend cells of the fund columns that the form has no place for.
TEST_F(EquityLayoutTest, EveryShownFieldHasExactlyOneValueCell)
{
    const struct
    {
        int type;
        int body;
        std::set<int> withoutCell;
        const char* picture;
    } forms[] = {
        {65, 167, {}, "layout-051.png"},  {44, 143, {}, "layout-035.png"},
        {66, 168, {}, "layout-052.png"},  {67, 169, {1210, 1215, 1220}, "layout-053.png"},
        {43, 142, {}, "layout-034.png"},  {104, 208, {}, "layout-112.png"},
        {106, 210, {}, "layout-113.png"},
    };
    for (const auto& form : forms) {
        auto* s = Make<CBlkData2>(form.type);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetLayoutResourceIds(false)[1], form.body) << form.type;
        const std::map<int, int> cells = ValueCellCounts(*s);
        ASSERT_FALSE(cells.empty()) << form.body;
        for (int id : s->GetFieldMap().Keys()) {
            if (id >= 1000 && id < HDR_PREPARED_BY && !form.withoutCell.count(id)) {
                EXPECT_EQ(cells.count(id) ? cells.at(id) : 0, 1) << form.body << " field " << id;
            }
        }
        for (const auto& [id, count] : cells) {
            EXPECT_NE(s->FindFieldEntry(id), nullptr) << form.body << " cell " << id;
            EXPECT_FALSE(form.withoutCell.count(id)) << form.body << " cell " << id;
        }
        DrawFirstPage(*s, form.picture);
    }
}

} // namespace
