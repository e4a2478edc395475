/*
 * Checks that the fields registered by the VAT schedules and the value cells in their layouts
 * match one to one, and draws pages holding typed amounts. A shared helper compares the two sets
 * of ids in both directions. The single-page schedules go straight into it, the property schedules
 * are first created through their type code, and the period schedules are calculated first and
 * bring a set of exempted header ids. A further test pins the cells per row and the id ranges of
 * the property grid once a second page exists.
 */
#include "VatTestSupport.h"

#include "../framework/LayoutPicture.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/BlkMomsArsvis.h"
#include "schedules/vat/BlkMomsRettelse.h"
#include "schedules/vat/BlkMomsSpec.h"
#include "schedules/vat/BlkSchablonPFond.h"

#include <set>

namespace {

class VatLayoutTest : public VatTest
{
protected:
    // Every field the schedule shows has exactly one value cell in its layouts, and every value
    // cell belongs to a registered field.
    static void ExpectOneCellPerField(CBlkData& s, const std::set<int>& withoutCell = {})
    {
        // Maps each field id to the number of value cells that show it. The check for an empty map
        // is fatal because the first loop below would otherwise pass without testing anything.
        const std::map<int, int> cells = ValueCellCounts(s);
        ASSERT_FALSE(cells.empty()) << s.GetTypeIndex();
        const std::vector<int> keys = s.GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        // The two loops catch opposite mistakes: this one finds a cell that occurs twice or has an
        // unregistered id, the next one a registered field that has no cell.
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << s.GetTypeIndex() << " " << id;
            EXPECT_TRUE(registered.count(id)) << s.GetTypeIndex() << " cell " << id << " has no field";
        }
        for (int id : registered) {
            // The exemption only excuses a missing cell. An exempted id that does have a cell must
            // still pass the loop above with a count of one.
            if (!withoutCell.count(id)) {
                EXPECT_EQ(cells.count(id), 1u) << s.GetTypeIndex() << " field " << id << " has no cell";
            }
        }
    }
    CBlkFastighetUB* Property(int type, const char* code)
    {
        // The type alone does not settle the variant, since 127.A and 127.B share TYPE_PROPERTY_A,
        // so the code is handed over as well. The result is null when no schedule could be
        // created.
        auto* s = CreateInTree<CBlkFastighetUB>(type, "Fastigheter", -1, -1, code);
        if (s)
            s->SetDocument(&document);
        return s;
    }
};

TEST_F(VatLayoutTest, EveryShownFieldHasExactlyOneValueCell)
{
    // The free schedule is the page header alone, without the footer.
    ExpectOneCellPerField(*New<CBlkEgenBilaga>(TYPE_FREE_SCHEDULE, "Egen bilaga"), {HDR_PREPARED_BY, HDR_PREPARED_DATE});
    ExpectOneCellPerField(*New<CBlkMomsArsvis>(TYPE_ANNUAL_VAT));
    ExpectOneCellPerField(*New<CBlkMomsRettelse>(TYPE_VAT_CORRECTION));
    ExpectOneCellPerField(*New<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION));
    ExpectOneCellPerField(*New<CBlkSchablonPFond>(TYPE_STANDARD_INCOME, "Schablonintäkt"));
    ExpectOneCellPerField(*New<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt"));
    ExpectOneCellPerField(*Property(TYPE_PROPERTY_A, "127.A"));
    ExpectOneCellPerField(*Property(TYPE_PROPERTY_B, "129.A"));
    ExpectOneCellPerField(*Property(TYPE_PROPERTY_C, "130.A"));
}

TEST_F(VatLayoutTest, ThePropertyRowsHaveTheCellsOfTheirRowBlocks)
{
    struct Case
    {
        int type;
        const char* code;
        int cells;
    } cases[] = {{TYPE_PROPERTY_A, "127.A", 6}, {TYPE_PROPERTY_B, "129.B", 5}, {TYPE_PROPERTY_C, "130.A", 7}};
    for (const Case& c : cases) {
        CBlkFastighetUB* s = Property(c.type, c.code);
        ASSERT_NE(s, nullptr);
        // The second page repeats the ids of the first one, moved up by 100000.
        s->AddPage(false);
        // The value cells of row 5 of the second page.
        const std::map<int, int> cells = ValueCellCounts(*s);
        int row = 0;
        // A column counts when its cell in row 5 exists, for instance 101350 + 5 = 101355. Of the
        // seven candidates the three types have 6, 5 and 7.
        for (int column : {101050, 101100, 101150, 101250, 101350, 101450, 101550})
            row += cells.count(column + 5) ? 1 : 0;
        EXPECT_EQ(row, c.cells) << c.code;
        EXPECT_EQ(s->CellsPerRow(), c.cells) << c.code;
        const BlkGridDescriptor* grid = s->GetGridDescriptor();
        // There is one grid entry per page. The first page runs from 1050 (column 1050, row 0) to
        // 1576 (column 1550, row 26). The second starts at 101051, one row further down, because
        // row 0 of a later page holds the tax carried over from the page before.
        EXPECT_EQ(grid[0].firstId, 1050);
        EXPECT_EQ(grid[0].lastId, 1576);
        EXPECT_EQ(grid[1].firstId, 101051);
        EXPECT_EQ(grid[1].lastId, 101576);
        EXPECT_EQ(grid[1].columnsPerRow, c.cells);
        EXPECT_EQ(grid[1].recalcIds[0], 101790);
        // An entry whose first id is 0 ends the list, which comes as a bare pointer without a
        // length.
        EXPECT_EQ(grid[2].firstId, 0);
    }
}

TEST_F(VatLayoutTest, PicturesOfThePages)
{
    auto* annual = New<CBlkMomsArsvis>(TYPE_ANNUAL_VAT, "Årsmoms");
    Type(*annual, 1050, "10000");
    Type(*annual, 1150, "2000");
    Type(*annual, 1280, "7000");
    DrawLayoutPage(*annual, 0, "layout-128.png");
    auto* correction = New<CBlkMomsRettelse>(TYPE_VAT_CORRECTION, "Rättelse");
    Type(*correction, 1090, "25000");
    Type(*correction, 1100, "27500");
    DrawLayoutPage(*correction, 0, "layout-131.png");
    auto* spec = New<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION, "Momsspecifikation");
    Type(*spec, 1040, "30000");
    Type(*spec, 1230, "12000");
    DrawLayoutPage(*spec, 0, "layout-132.png");
    DrawLayoutPage(*New<CBlkSchablonPFond>(TYPE_STANDARD_INCOME, "Schablonintäkt"), 0, "layout-110.png");
    auto* basis = New<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    Type(*basis, 32646, "1000000");
    DrawLayoutPage(*basis, 0, "layout-126.png");
    CBlkFastighetUB* property = Property(TYPE_PROPERTY_C, "130.A");
    Type(*property, 1050, "Staden 1:1");
    Type(*property, 1100, "10");
    Type(*property, 1250, "50");
    Type(*property, 1350, "10000000");
    DrawLayoutPage(*property, 0, "layout-130.png");
}

} // namespace

namespace {

TEST_F(VatLayoutTest, ThePeriodSchedulesShowEveryFieldOnce)
{
    // Null is passed on to the caller, which stops on it with a fatal check before the schedule is
    // dereferenced.
    auto page = [this](int type) {
        auto* s = CreateInTree<CBlkData2Multi>(type, "Moms");
        if (s) {
            s->SetDocument(&document);
            s->InitNew();
            s->Calculate(0, 0);
        }
        return s;
    };
    // The header copies of the later pages are not in the body layout's cells.
    auto laterHeaders = [](CBlkData2Multi& s) {
        std::set<int> ids;
        // Counting starts at page 1, so the header fields of page 0 are not exempted and still
        // need a cell. A schedule with a single page gives an empty set.
        for (int p = 1; p < s.GetPageCount(); ++p)
            for (int id : s.GetPage(p)->GetFieldIds())
                if (CBlkData2Multi::IsPageHeaderFieldId(id))
                    ids.insert(id);
        return ids;
    };
    for (int type : {TYPE_VAT_NOTES, TYPE_VAT_TURNOVER, TYPE_VAT_RECONCILIATION}) {
        CBlkData2Multi* s = page(type);
        ASSERT_NE(s, nullptr) << type;
        ExpectOneCellPerField(*s, laterHeaders(*s));
    }
}

TEST_F(VatLayoutTest, PicturesOfThePeriodSchedules)
{
    auto* notes = CreateInTree<CBlkData2Multi>(TYPE_VAT_NOTES, "Momsredovisning");
    notes->InitNew();
    notes->Calculate(0, 0);
    Type(*notes, 1160, "10000");
    DrawLayoutPage(*notes, 0, "layout-067.png");
    auto* turnover = CreateInTree<CBlkData2Multi>(TYPE_VAT_TURNOVER, "Omsättning");
    turnover->InitNew();
    Type(*turnover, 1110, "100000");
    DrawLayoutPage(*turnover, 0, "layout-111.png");
    auto* reconciliation = CreateInTree<CBlkData2Multi>(TYPE_VAT_RECONCILIATION, "Avstämning moms");
    reconciliation->InitNew();
    reconciliation->Calculate(0, 0);
    Type(*reconciliation, 1110, "100000");
    DrawLayoutPage(*reconciliation, 0, "layout-111_2.png");
}

} // namespace
