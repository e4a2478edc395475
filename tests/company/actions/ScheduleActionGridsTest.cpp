// The grids of the schedule action dialogs as the grid layer asks them, and the walk from a
// schedule-tree node to its main schedule.

#include "ScheduleActionsTestSupport.h"

#include "company/actions/AtgardsDlg.h"

#include <string>
#include <vector>

namespace {

class ScheduleActionGrids : public ScheduleActionsTest
{
protected:
    // The text is copied into a std::string while the local buffer still lives, so the result does
    // not depend on it.
    static std::string Cell(CPGridData& grid, int row, int col)
    {
        CString text;
        return std::string(grid.GetCellText(text, row, col));
    }
    static std::vector<std::string> Row(CPGridData& grid, int row)
    {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.GetColCount(); ++col)
            cells.push_back(Cell(grid, row, col));
        return cells;
    }
};

TEST_F(ScheduleActionGrids, TheGridShowsTheSchedulesPostsAndAnEmptyLastRow)
{
    // The list gets posts 3 and 5 for the receivables and 4 for the taxes. The expected 3 rows are
    // the two receivable posts plus the empty row, not the three posts of the list.
    TwoReceivableActions();
    GetScheduleActions().AddPost(Post(4, "Stäm av skattekontot.", Code(taxes)));
    CAtgardsGridData grid(&GetScheduleActions(), Code(receivables));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"Specificera kundfordringarna.", "1", "2013-01-31", "CD",
                                                       "Stämmer mot reskontran", "", "", ""}));
    // A rolled-forward post shows last year's texts in the last two columns only; its own comment
    // and reference are still empty.
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"Bedöm nedskrivningsbehovet.", "0", "", "", "", "", "Inga osäkra",
                                                       "Pärm 3"}));
    EXPECT_EQ(Row(grid, 2), std::vector<std::string>(8, ""));

    std::vector<std::string> headings;
    std::vector<int> widths;
    for (int col = 0; col < grid.GetColCount(); ++col)
    {
        CString text;
        headings.push_back(std::string(grid.GetColumnHeading(text, col)));
        widths.push_back(CAtgardsGridData::ColumnChars(col));
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Kontroll", "Klar", "Datum", "Sign", "Kommentar", "Hänvisning",
                                                   "Kommentar fg år", "Hänvisning fg år"}));
    EXPECT_EQ(widths, (std::vector<int>{16, 4, 9, 7, 16, 16, 16, 16}));
    EXPECT_EQ(grid.GetCellControl(0, ATGCOL_KLAR), kGridCheckId);
    EXPECT_NE(grid.GetCellControl(0, ATGCOL_KONTROLL), kGridCheckId);
    EXPECT_TRUE(grid.IsReadOnly(0, ATGCOL_KOMMENTAR_FG));
    EXPECT_TRUE(grid.IsReadOnly(0, ATGCOL_HANVISNING_FG));
    EXPECT_FALSE(grid.IsReadOnly(0, ATGCOL_KOMMENTAR));

    // The rolled-forward post's comment and reference are grey until it is edited.
    const COLORREF grey = RGB(192, 192, 192);
    EXPECT_EQ(grid.GetEditableCellColor(1, ATGCOL_KOMMENTAR), grey);
    EXPECT_EQ(grid.GetEditableCellColor(1, ATGCOL_HANVISNING), grey);
    EXPECT_NE(grid.GetEditableCellColor(1, ATGCOL_KONTROLL), grey);
    EXPECT_NE(grid.GetEditableCellColor(0, ATGCOL_KOMMENTAR), grey);
    // The signature is neither of the grey columns: an edit anywhere in the row clears
    // FromPrevYear, and the comment loses its grey with it.
    ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_SIGN, "EF"));
    EXPECT_NE(grid.GetEditableCellColor(1, ATGCOL_KOMMENTAR), grey);
    // Index 1 counts in the whole list, where post 5 was added before post 4, so it happens to
    // match the grid row here.
    EXPECT_EQ(GetScheduleActions().GetPost(1)->FromPrevYear.GetValue(), 0);
}

// Typing into the empty last row makes a user action of this schedule, and each column stores
// into its field; last year's columns take nothing.
TEST_F(ScheduleActionGrids, EditsStoreIntoTheirFieldsAndTheLastRowMakesAnAction)
{
    GetScheduleActions().AddPost(Post(10004, "Annan bilagas egen", Code(taxes)));
    // Post would have set 10004 * 100 = 1000400. With 10400 instead, the next sort order is 10400
    // + 100 = 10500, which cannot be mistaken for one derived from the new number 10005.
    GetScheduleActions().GetPost(0)->SortOrder.SetValue(10400);
    CAtgardsGridData grid(&GetScheduleActions(), Code(receivables));
    // The only post belongs to the taxes, so row 0 is the empty last row and storing into it
    // creates the post.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KONTROLL, "Egen kontroll"));
    ASSERT_EQ(grid.GetRowCount(), 2) << "a new empty row";
    const CAtgardPost* made = grid.PostOfRow(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Nr.GetValue(), 10005);
    EXPECT_EQ(made->SortOrder.GetValue(), 10500) << "above the whole list's, as the numbers";
    EXPECT_EQ(made->Kod.GetValue(), Code(receivables));
    EXPECT_EQ(made->Kontroll, "Egen kontroll");

    struct Case
    {
        int col;
        const char* text;
        std::string shown;
    };
    // The cases run in order on the same row: the last one empties the date that the first one
    // stored, showing that an empty text is accepted and clears the field.
    const Case cases[] = {
        {ATGCOL_DATUM, "2013-02-01", "2013-02-01"}, {ATGCOL_SIGN, "GH", "GH"},
        {ATGCOL_KOMMENTAR, "Kommenterad", "Kommenterad"}, {ATGCOL_HANVISNING, "Pärm 1", "Pärm 1"},
        {ATGCOL_DATUM, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.col);
        EXPECT_TRUE(grid.StoreCellText(0, c.col, c.text));
        EXPECT_EQ(Cell(grid, 0, c.col), c.shown);
    }
    EXPECT_FALSE(grid.StoreCellText(0, ATGCOL_KOMMENTAR_FG, "Nej"));
    EXPECT_EQ(Cell(grid, 0, ATGCOL_KOMMENTAR_FG), "");
    // Still the new action and one empty row; the list's count of 2 is made up differently, of the
    // tax post 10004 and the new 10005.
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(GetScheduleActions().GetCount(), 2);
}

// The expected values come from the fixture: its clock stands at 2013-02-15 and its data host
// signs "AB". Unticking changes Klar alone, so the date and signature filled in by the tick
// remain.
TEST_F(ScheduleActionGrids, TickingDoneFillsTodayAndTheSignatureUntickingKeepsThem)
{
    TwoReceivableActions();
    CAtgardsGridData grid(&GetScheduleActions(), Code(receivables));
    // An open action without date or signature.
    ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_KLAR, "1"));
    EXPECT_EQ(Row(grid, 1)[1], "1");
    EXPECT_EQ(Cell(grid, 1, ATGCOL_DATUM), "2013-02-15");
    EXPECT_EQ(Cell(grid, 1, ATGCOL_SIGN), "AB");
    ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_KLAR, "0"));
    EXPECT_EQ(Cell(grid, 1, ATGCOL_KLAR), "0");
    EXPECT_EQ(Cell(grid, 1, ATGCOL_DATUM), "2013-02-15");
    EXPECT_EQ(Cell(grid, 1, ATGCOL_SIGN), "AB");
    // A date and signature of their own stay when the action is ticked again.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KLAR, "0"));
    // Post 3 starts out done, so it is unticked first to make this a real change from open to
    // done. Only empty fields are filled, which is why 2013-01-31 and "CD" survive.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KLAR, "1"));
    EXPECT_EQ(Cell(grid, 0, ATGCOL_DATUM), "2013-01-31");
    EXPECT_EQ(Cell(grid, 0, ATGCOL_SIGN), "CD");
}

TEST_F(ScheduleActionGrids, ARefusedChangeStoresNothing)
{
    TwoReceivableActions();
    bool allowed = false;
    // The grid asks the callback at each store, and the lambda holds allowed by reference, so
    // setting it later opens the same grid for changes.
    CAtgardsGridData grid(&GetScheduleActions(), Code(receivables), [&] { return allowed; });
    // Row 2 is the empty last row, where an accepted text would add a post; the row count of 3
    // below shows that none was made.
    EXPECT_FALSE(grid.StoreCellText(2, ATGCOL_KONTROLL, "Ny"));
    EXPECT_FALSE(grid.StoreCellText(1, ATGCOL_KLAR, "1"));
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(GetScheduleActions().GetPost(1)->Klar.GetValue(), 0);
    // A refused edit must not count as an edit: the post keeps its rolled-forward mark, and with
    // it the grey cells.
    EXPECT_EQ(GetScheduleActions().GetPost(1)->FromPrevYear.GetValue(), 1);
    allowed = true;
    EXPECT_TRUE(grid.StoreCellText(1, ATGCOL_KLAR, "1"));
}

// The template actions of the schedule's accounts: one already in the list shows ticked and grey
// and cannot be unticked; OK's addition orders the list by number.
TEST_F(ScheduleActionGrids, TheStandardActionsGridTicksTemplateActions)
{
    // Templates are matched by account, so the schedule needs 1510 before they are assigned.
    AddAccount(1510, 1510, 0, "Kundfordringar");
    CBilageAtgardHanterare copy;
    copy.CopyFrom(GetScheduleActions());
    copy.AddPost(Post(5, "Redan vald", Code(receivables)));
    AssignActionTemplates(copy, kMainScheduleType, Code(receivables));
    // Of the fixture's template, 3 ("1500-1599") and 5 ("1510..1519") cover 1510.
    ASSERT_EQ(copy.CountTemplatesOfSchedule(Code(receivables)), 2);
    // Marking compares the templates with the posts already in the copy, so post 5 has to be added
    // first; it is what makes template 5 show as ticked.
    copy.MarkTemplateChoices();
    CAllaBilageAtgardsGridData grid(&copy, Code(receivables));
    ASSERT_EQ(grid.GetRowCount(), 2);
    CString text;
    EXPECT_EQ(std::string(grid.GetColumnHeading(text, 0)), "Ingår");
    EXPECT_EQ(std::string(grid.GetColumnHeading(text, 1)), "Kontroll");
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"0", "Specificera kundfordringarna och pröva \"osäkra\" fordringar."}));
    // The text is the template's, not the "Redan vald" of the post with the same number: the match
    // goes by number, not by wording.
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"1", "Bedöm nedskrivningsbehovet."}));
    const COLORREF grey = RGB(192, 192, 192);
    // The text column is read-only in both rows, so its colour is asked through the read-only call
    // and the tick's through the editable one.
    EXPECT_EQ(grid.GetReadOnlyCellColor(1, 1), grey);
    EXPECT_EQ(grid.GetEditableCellColor(1, 0), grey);
    EXPECT_NE(grid.GetReadOnlyCellColor(0, 1), grey);
    EXPECT_TRUE(grid.IsReadOnly(1, 0));
    EXPECT_TRUE(grid.IsReadOnly(0, 1));
    EXPECT_FALSE(grid.IsReadOnly(0, 0));
    EXPECT_FALSE(grid.StoreCellText(1, 0, "0"));
    EXPECT_EQ(Cell(grid, 1, 0), "1");
    ASSERT_TRUE(grid.StoreCellText(0, 0, "1"));
    EXPECT_EQ(Cell(grid, 0, 0), "1");
    // Template 3 is added and 5 is not doubled, hence two posts. Post 5 was in the list first, yet
    // 3 comes before it afterwards because the addition orders by number.
    copy.AddChosenTemplates();
    ASSERT_EQ(copy.CountPostsOfSchedule(Code(receivables)), 2);
    EXPECT_EQ(copy.FindPostOfSchedule(Code(receivables), 0)->Nr.GetValue(), 3);
    EXPECT_EQ(copy.FindPostOfSchedule(Code(receivables), 1)->Nr.GetValue(), 5);
}

// A main schedule's node is its own answer, and the sub-schedule's leads up to the receivables. A
// node that was never put in the tree and a null pointer both give null.
TEST_F(ScheduleActionGrids, TheWalkFromANodeEndsAtItsMainSchedule)
{
    EXPECT_EQ(FindMainScheduleNodeAbove(subNode), NodeOf(receivables));
    EXPECT_EQ(FindMainScheduleNodeAbove(NodeOf(taxes)), NodeOf(taxes));
    CNodeInfo outside;
    EXPECT_EQ(FindMainScheduleNodeAbove(&outside), nullptr);
    EXPECT_EQ(FindMainScheduleNodeAbove(nullptr), nullptr);
}

} // namespace
