#include "BalanceTestSupport.h"

#include "../framework/LayoutPicture.h"

namespace {

using LayoutTest = BalanceTest;

const struct
{
    int type;
    int body;
    const char* picture;
} kForms[] = {
    {40, 139, "layout-031.png"}, {7, 106, "layout-006.png"},  {8, 107, "layout-007.png"},
    {41, 140, "layout-032.png"}, {11, 110, "layout-010.png"}, {82, 184, "layout-012Gml.png"},
    {17, 116, "layout-046.png"}, {16, 115, "layout-047.png"}, {15, 114, "layout-048.png"},
    {72, 173, "layout-061.png"}, {64, 166, "layout-050.png"},
};

// Every field of the form's body has exactly one value cell, and every value cell is a field.
TEST_F(LayoutTest, EveryFieldHasExactlyOneValueCellAndEveryCellAField)
{
    for (const auto& form : kForms) {
        auto* s = Make<CBlkData2>(form.type);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetLayoutResourceIds(false)[1], form.body) << form.type;
        const std::map<int, int> cells = ValueCellCounts(*s);
        ASSERT_FALSE(cells.empty()) << form.body;
        for (int id : s->GetFieldMap().Keys()) {
            if (id >= 1000 && id < HDR_PREPARED_BY) {
                EXPECT_EQ(cells.count(id) ? cells.at(id) : 0, 1) << form.body << " field " << id;
            }
        }
        for (const auto& [id, count] : cells)
            EXPECT_NE(s->FindFieldEntry(id), nullptr) << form.body << " cell " << id;
    }
}

// Pictures of the printed forms with a few values, to look at.
TEST_F(LayoutTest, PicturesOfThePrintedForms)
{
    SetBalance(1910, 2200);
    for (const auto& form : kForms) {
        auto* s = Make<CBlkData2>(form.type, "Specifikation");
        ASSERT_NE(s, nullptr);
        for (int id : s->GetFieldMap().Keys()) {
            const CIDOTabEntry* entry = s->FindFieldEntry(id);
            if (id < 1000 || id >= HDR_PREPARED_BY || entry->flags != FIELD_EDITABLE || id % 7 != 0)
                continue;
            const int kind = entry->kind & FIELD_KIND_MASK;
            const char* text = kind == KIND_TEXT ? "Åtgärd öre" : kind == KIND_DATE ? "2013-12-31"
                               : kind == KIND_LONG ? "1910" : "1234,50";
            Type(*s, id, text);
        }
        DrawLayoutPage(*s, 0, form.picture);
    }
}

} // namespace
