/*
 * Checks that the page layouts fit the field and row tables of the fixed-row schedules. Load runs
 * the layout loader for a list of layouts and copies out the cells with their label texts, and
 * IsValueCell picks the cells that show a field. The tests compare those cells with the runs and
 * grid records of each member, then check which texts the print skip codes remove. The last test
 * draws pages to image files for inspection by eye.
 */
#include "AccountsTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/layout/BlkDescr.h"

#include <algorithm>
#include <set>

namespace {

using LayoutTest = FixedRowTest;

// The two lists run in parallel: texts[i] is the label of cells[i]. After a failed load ok is
// false and both are empty, so a test that looks for the absence of something must check ok first.
struct Loaded
{
    bool ok = false;
    std::vector<LayoutCell> cells;
    std::vector<std::string> texts;
};

// The cells of layouts loaded for the schedule (screen, or print with the schedule's skip
// codes), with the label texts.
Loaded Load(CBlkData& s, std::vector<int> ids, bool printer)
{
    // The loader's id list ends with -1. The vector is taken by value, so the caller's list does
    // not grow.
    ids.push_back(-1);
    Loaded out;
    CBlkDescr layout(printer ? 1 : 0);
    std::unique_ptr<CDeviceContext> image;
    if (printer)
        image = CreateImageDevice(1240, 1754, 150);
    // A negative result means failure. The skip codes come from the schedule at this moment, so
    // printRun has to be set before Load is called.
    if (layout.Load(ids.data(), s.GetResourceSkipCodes(printer, 0), 100, nullptr, image.get(), &s, printer) < 0)
        return out;
    out.ok = true;
    // A cell's text1 is resolved by the page it belongs to, so the text is fetched here, while the
    // layout is still loaded.
    for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
        for (const LayoutCell& c : layout.GetPage(p)->cells) {
            out.cells.push_back(c);
            out.texts.push_back(layout.GetPage(p)->Text(c.text1));
        }
    layout.Release();
    return out;
}

// Buttons also carry a controlId, but they have another kind and are therefore not counted. A
// content cell with controlId 0 belongs to no field.
bool IsValueCell(const LayoutCell& c)
{
    return c.kind == CELLKIND_CONTENT && c.controlId != 0 &&
           (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2 || c.cellType == CELLTYPE_OUTPUT);
}

// Every field the member shows has exactly one value cell in its body layout, every value cell
// is a registered field, and the hidden runs have none.
TEST_F(LayoutTest, EveryShownFieldHasExactlyOneValueCellInItsBodyLayout)
{
    for (const FixedRowMember* m : FixedRowMembers()) {
        auto* s = Create<CFixedRowSchedule>(m->typeIndex);
        ASSERT_NE(s, nullptr);
        // The body is the second entry in the schedule's list of page layouts.
        EXPECT_EQ(s->GetLayoutResourceIds(false)[1], m->bodyLayout);
        const Loaded body = Load(*s, {m->bodyLayout}, false);
        ASSERT_TRUE(body.ok) << m->bodyLayout;
        std::map<int, int> cells;
        for (const LayoutCell& c : body.cells)
            if (IsValueCell(c))
                ++cells[c.controlId];
        std::set<int> shown, hidden;
        // A run describes ids at even distances: id 1000 with count 3 and step 10 gives 1000, 1010
        // and 1020. Ids of hidden runs go to the other set, so a value cell for one of them fails
        // the check against shown below.
        for (size_t r = 0; r < m->runCount; ++r)
            for (int i = 0; i < m->runs[r].count; ++i)
                (m->runs[r].hidden ? hidden : shown).insert(m->runs[r].id + i * m->runs[r].step);
        // Looking up an id without a cell gives 0, so a missing cell fails here as well as a
        // doubled one.
        for (int id : shown)
            EXPECT_EQ(cells[id], 1) << m->bodyLayout << " field " << id;
        for (const auto& [id, count] : cells) {
            EXPECT_TRUE(shown.count(id)) << m->bodyLayout << " cell " << id << " shows no field";
            EXPECT_NE(s->FindFieldEntry(id), nullptr) << m->bodyLayout << " " << id;
        }
        // The whole page loads with the header and the footer.
        EXPECT_TRUE(Load(*s, {158, m->bodyLayout, 156}, false).ok);
    }
}

// The row tables of the row commands agree with the body layouts: the cells of a row in layout
// order, the last cell, and follow-ups in row 0.
TEST_F(LayoutTest, RowTablesAgreeWithTheBodyLayouts)
{
    // Counts the grid records over all members. The total is checked at the end, so that a table
    // which goes missing cannot pass by simply not being looped over.
    int records = 0;
    for (const FixedRowMember* m : FixedRowMembers()) {
        if (!m->grid)
            continue;
        auto* s = Create<CFixedRowSchedule>(m->typeIndex);
        const Loaded body = Load(*s, {m->bodyLayout}, false);
        std::vector<int> order;
        for (const LayoutCell& c : body.cells)
            if (IsValueCell(c))
                order.push_back(c.controlId);
        // A record with firstId 0 ends the table.
        for (const BlkGridDescriptor* g = m->grid; g->firstId != 0; ++g, ++records) {
            auto first = std::find(order.begin(), order.end(), g->firstId);
            auto last = std::find(order.begin(), order.end(), g->lastId);
            ASSERT_NE(first, order.end()) << m->code;
            ASSERT_NE(last, order.end()) << m->code;
            // Both ends are included, hence last + 1. The two assertions above must come first,
            // since stepping past end() is not allowed when an id has no cell.
            const std::vector<int> block(first, last + 1);
            ASSERT_GE(static_cast<int>(block.size()), g->columnsPerRow);
            EXPECT_EQ(block.size() % static_cast<size_t>(g->columnsPerRow), 0u) << m->code;
            // The cells stand row by row, so the first columnsPerRow ids are row 0 and give the
            // pattern for the rows below.
            const std::vector<int> row0(block.begin(), block.begin() + g->columnsPerRow);
            const int rows = static_cast<int>(block.size()) / g->columnsPerRow;
            // Row r holds the row-0 ids plus r.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < g->columnsPerRow; ++c)
                    EXPECT_EQ(block[static_cast<size_t>(r * g->columnsPerRow + c)], row0[static_cast<size_t>(c)] + r)
                        << m->code << " row " << r;
            // For example, a row 0 of 1000, 1100, 1200, 1300 with 35 rows has its last cell at
            // 1300 + 35 - 1 = 1334.
            EXPECT_EQ(g->lastId, row0.back() + rows - 1) << m->code;
            for (int follow : g->recalcIds) {
                // Entries of 0 or below are not field ids and are passed over.
                if (follow > 0) {
                    EXPECT_NE(std::find(row0.begin(), row0.end(), follow), row0.end()) << m->code << " " << follow;
                }
            }
        }
    }
    EXPECT_EQ(records, 7);
}

TEST_F(LayoutTest, TheTextLineAndTheButtonStandWhereTheFormsNeedThem)
{
    for (const FixedRowMember* m : FixedRowMembers()) {
        auto* s = Create<CFixedRowSchedule>(m->typeIndex);
        const Loaded body = Load(*s, {m->bodyLayout}, false);
        std::vector<int> buttons;
        int group101 = 0;
        for (size_t i = 0; i < body.cells.size(); ++i) {
            const LayoutCell& c = body.cells[i];
            if (c.kind == CELLKIND_BUTTON)
                buttons.push_back(c.controlId);
            // The counter moves on with each match: the first cell must hold the first line and a
            // later one the second. The count afterwards requires two for type 49 and none for the
            // others, so a missing or extra line fails too.
            if (c.sectionCode == 101 && !body.texts[i].empty()) {
                // The loader gives each line of the text a cell of its own.
                EXPECT_EQ(body.texts[i], group101++ == 0 ? "Denna blankett är avsedd för egna anteckn."
                                                         : "och kan ej användas som deklarationsblankett.");
            }
        }
        // Type 69 alone has a button in its body, the one with id 300.
        EXPECT_EQ(buttons, m->typeIndex == 69 ? std::vector<int>{300} : std::vector<int>{}) << m->code;
        EXPECT_EQ(group101, m->typeIndex == 49 ? 2 : 0) << m->code;
        if (m->typeIndex == 24) {
            // Needed before none_of, which also holds for the empty list of a failed load.
            ASSERT_TRUE(body.ok);
            EXPECT_TRUE(std::none_of(body.cells.begin(), body.cells.end(), IsValueCell));
            EXPECT_NE(std::find(body.texts.begin(), body.texts.end(), "Blanketten har inget eget innehåll."),
                      body.texts.end());
        }
    }
}

// In print the text line of 148 is left out; a print run without footers drops "Upprättad av"
// and "Datum".
TEST_F(LayoutTest, PrintLeavesOutTheTextLineAndInAPrintRunTheFooter)
{
    auto has = [](const Loaded& l, const char* text) {
        return std::any_of(l.texts.begin(), l.texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    };
    auto* vat = Create<CBlkTest101>(49);
    EXPECT_TRUE(has(Load(*vat, {158, 148, 156}, false), "Denna blankett"));
    const Loaded printed = Load(*vat, {158, 148, 156}, true);
    // The check for a missing text below would pass on a page that did not load.
    ASSERT_TRUE(printed.ok);
    EXPECT_FALSE(has(printed, "Denna blankett"));
    EXPECT_TRUE(has(printed, "Upprättad av"));

    auto* bank = Create<CBlk003>(4);
    // Shows the footer in ordinary print, so that its absence further down can be put down to
    // printRun.
    EXPECT_TRUE(has(Load(*bank, {158, 103, 156}, true), "Upprättad av"));
    GetScheduleContext().printRun = true;
    const Loaded run = Load(*bank, {158, 103, 156}, true);
    // Reset before the assertion, which leaves the test when it fails and would otherwise hand the
    // flag on to later tests.
    GetScheduleContext().printRun = false;
    ASSERT_TRUE(run.ok);
    EXPECT_FALSE(has(run, "Upprättad av"));
    EXPECT_FALSE(has(run, "Datum"));
    // The body must still be printed; only the footer texts go.
    EXPECT_TRUE(has(run, "SUMMA LIKVIDA MEDEL"));
}

// Pictures of a few printed pages to look at (Swedish texts, nothing cut or overlapping).
TEST_F(LayoutTest, PicturesOfPrintedPages)
{
    auto* bank = Create<CBlk003>(4);
    Type(*bank, 1000, "Handelsbanken");
    Type(*bank, 1300, "100");
    Type(*bank, 1301, "250,50");
    DrawLayoutPage(*bank, 0, "schedule-003-page.png");
    auto* shares = Create<CBlk004>(5);
    Type(*shares, 1000, "Aktiebolaget Öst");
    Type(*shares, 1100, "10,5");
    Type(*shares, 1300, "12,34");
    DrawLayoutPage(*shares, 0, "schedule-004-page.png");
    // These forms are drawn as created, with nothing typed in, to show their fixed texts and
    // lines.
    for (const auto& [type, file] : std::initializer_list<std::pair<int, const char*>>{
             {13, "schedule-012-page.png"}, {18, "schedule-042-page.png"}, {39, "schedule-030-page.png"},
             {24, "schedule-014425a-page.png"}, {26, "schedule-014445b-page.png"}, {49, "schedule-101-page.png"},
             {51, "schedule-103-page.png"}, {68, "schedule-035B-page.png"}, {69, "schedule-022PLAN2-page.png"},
             {21, "schedule-013443e-page.png"}})
        DrawLayoutPage(*Create<CFixedRowSchedule>(type), 0, file);
}

} // namespace
