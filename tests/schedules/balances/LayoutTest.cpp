#include "BalanceTestSupport.h"

#include "../framework/LayoutPicture.h"

#include <algorithm>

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

// The row tables of the row commands follow the rows of the layouts: the cells from the first to
// the last id in layout order are rows of the stated width, row r holding row 0's ids plus r.
TEST_F(LayoutTest, RowTablesAgreeWithTheRowsOfTheLayouts)
{
    for (int type : {40, 7, 8, 41, 82}) {
        auto* s = Make<CBlkData2>(type);
        ASSERT_NE(s, nullptr);
        const BlkGridDescriptor* g = s->GetGridDescriptor();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g[1].firstId, 0);
        CBlkDescr layout(0);
        ASSERT_GE(layout.Load(s->GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, s, false), 0);
        std::vector<int> order;
        for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
            for (const LayoutCell& c : layout.GetPage(p)->cells)
                if (c.kind == CELLKIND_CONTENT && c.controlId != 0 && c.cellType == CELLTYPE_INPUT)
                    order.push_back(c.controlId);
        layout.Release();
        auto first = std::find(order.begin(), order.end(), g->firstId);
        auto last = std::find(order.begin(), order.end(), g->lastId);
        ASSERT_NE(first, order.end()) << type;
        ASSERT_NE(last, order.end()) << type;
        const std::vector<int> block(first, last + 1);
        const size_t width = static_cast<size_t>(g->columnsPerRow);
        ASSERT_EQ(block.size() % width, 0u) << type;
        const int rows = static_cast<int>(block.size() / width);
        EXPECT_EQ(rows, type == 82 ? 30 : 35) << type;
        for (int r = 0; r < rows; ++r)
            for (size_t c = 0; c < width; ++c)
                EXPECT_EQ(block[static_cast<size_t>(r) * width + c], block[c] + r) << type << " row " << r;
        EXPECT_NE(std::find(block.begin(), block.begin() + static_cast<long>(width), g->recalcIds[0]),
                  block.begin() + static_cast<long>(width))
            << type;
    }
    // The last id follows the pages.
    auto* list = Make<CBlk031>(40);
    ASSERT_TRUE(list->AddPage(false));
    EXPECT_EQ(list->GetGridDescriptor()->lastId, kPageIdStep + 1434);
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
