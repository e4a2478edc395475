/*
 * Holds the field maps of the pension-tax schedules against the layout resources that draw them.
 * The tests take a type's layout ids from its registry descriptor, parse each resource and add up
 * the value cells per field id. They then compare both ways, so that a cell without a field and a
 * field without a cell both fail. Schedules are created without closing data, because only their
 * field maps matter here.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutTypes.h"

#include <map>
#include <set>

namespace {

using PensionTaxLayoutTest = PensionTaxTest;

// The value cells of a layout resource by field id.
std::map<int, int> ValueCells(int layoutId)
{
    std::map<int, int> cells;
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!FindLayoutResource(layoutId, bytes, size))
        return cells;
    RawLayout raw;
    if (!ParseLayoutResource(bytes, size, raw))
        return cells;
    // Only cells of kind 1 show a field's value; the button test below looks for kind 2.
    for (const RawLayoutCell& cell : raw.cells)
        if (cell.kind == 1)
            ++cells[cell.controlId];
    return cells;
}

TEST_F(PensionTaxLayoutTest, EveryFieldHasOneValueCellAndEveryCellItsField)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    // Fields that stand on no page: the stored declaration item and the old fold of 119.
    const std::map<int, std::set<int>> offPage = {
        {117, {9000}}, {119, {9000, 3210}}, {121, {}}, {122, {}}, {123, {}}, {112, {}}, {113, {}}, {94, {}}, {107, {}}, {95, {}}, {108, {}},
        // The ages of the wage-level form are kept but not shown.
        {114, {2065, 24001}},
    };
    for (const auto& [type, hidden] : offPage) {
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(type, "Löneskatt"));
        ASSERT_NE(s, nullptr) << type;
        const BlockRegistryDescriptor* d = GetTypeDescriptor(type);
        ASSERT_NE(d, nullptr);
        std::map<int, int> cells;
        int pages = 0;
        // The id list ends with -1. Layouts 158 and 156 are left out of both the page count and
        // the cell count.
        for (const int* id = d->layoutIds; *id != -1; ++id) {
            if (*id == 158 || *id == 156)
                continue;
            const std::map<int, int> page = ValueCells(*id);
            EXPECT_FALSE(page.empty()) << "layout " << *id;
            // Counts are added over all pages, so a field drawn once on each of two pages is
            // caught as well.
            for (const auto& [field, n] : page)
                cells[field] += n;
            ++pages;
        }
        // Guards the comparison below: a page dropped from the descriptor is reported as such, not
        // only as a row of missing fields.
        EXPECT_EQ(pages, type == 121 ? 1 : (type == 119 || type == 123) ? 3 : 2) << type;
        for (const auto& [field, n] : cells) {
            EXPECT_NE(s->FindFieldEntry(field), nullptr) << type << " cell " << field;
            EXPECT_EQ(n, 1) << type << " cells of " << field;
        }
        for (int field : s->GetFieldMap().Keys()) {
            // Fields below 1000, such as the header account 60, and those from 30000 up are not
            // held to the one-cell rule.
            if (field < 1000 || field >= 30000)
                continue;
            // The map holds a field at most once, so count gives 0 or 1; repeated cells are caught
            // by the loop above.
            EXPECT_EQ(cells.count(field), hidden.count(field) ? 0u : 1u) << type << " field " << field;
        }
    }
}

TEST_F(PensionTaxLayoutTest, LaterPagesStartANewPageAndTheButtonStandsOnPageOne)
{
    // Every layout listed here must carry the new-page flag, or its content would go on directly
    // below the page before.
    for (int id : {229, 230, 224, 236, 242, 234, 216, 217, 218, 198, 211, 197, 212}) {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        ASSERT_TRUE(FindLayoutResource(id, bytes, size)) << id;
        RawLayout raw;
        ASSERT_TRUE(ParseLayoutResource(bytes, size, raw)) << id;
        EXPECT_TRUE(raw.newPage) << id;
    }
    for (int id : {235, 233}) {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        ASSERT_TRUE(FindLayoutResource(id, bytes, size));
        RawLayout raw;
        ASSERT_TRUE(ParseLayoutResource(bytes, size, raw));
        int buttons = 0;
        for (const RawLayoutCell& cell : raw.cells)
            buttons += cell.kind == 2 && cell.controlId == 990;
        EXPECT_EQ(buttons, 1) << id;
    }
}

TEST_F(PensionTaxLayoutTest, TheFirstPensionCostFormsHaveOneCellPerField)
{
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    // Both types are checked with no exceptions: each field in the range needs a cell. The
    // expected ids are compared as a list, so the order of the pages counts as well.
    for (const auto& [type, layouts] : {std::pair{34, std::vector<int>{133, 180}}, {86, std::vector<int>{188}}}) {
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(type, "Löneskatt"));
        ASSERT_NE(s, nullptr) << type;
        const BlockRegistryDescriptor* d = GetTypeDescriptor(type);
        ASSERT_NE(d, nullptr);
        std::vector<int> pages;
        for (const int* id = d->layoutIds; *id != -1; ++id)
            if (*id != 158 && *id != 156)
                pages.push_back(*id);
        EXPECT_EQ(pages, layouts) << type;
        std::map<int, int> cells;
        for (int id : pages)
            for (const auto& [field, n] : ValueCells(id))
                cells[field] += n;
        for (const auto& [field, n] : cells) {
            EXPECT_NE(s->FindFieldEntry(field), nullptr) << type << " cell " << field;
            EXPECT_EQ(n, 1) << type << " cells of " << field;
        }
        for (int field : s->GetFieldMap().Keys()) {
            // The limit is 500 here and not 1000, because the account fields 500 and 550 of type
            // 34 have cells of their own and must be covered.
            if (field < 500 || field >= 30000)
                continue;
            EXPECT_EQ(cells.count(field), 1u) << type << " field " << field;
        }
    }
    // Page 2 of "021" starts a new page under its own header copy; the old form opens with its note.
    for (const auto& [id, newPage] : {std::pair{133, false}, {180, true}, {188, false}}) {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        ASSERT_TRUE(FindLayoutResource(id, bytes, size)) << id;
        RawLayout raw;
        ASSERT_TRUE(ParseLayoutResource(bytes, size, raw)) << id;
        EXPECT_EQ(raw.newPage, newPage) << id;
    }
}

} // namespace
