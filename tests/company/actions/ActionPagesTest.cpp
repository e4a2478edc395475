// The general and annual-report action pages without their windows: the grids' answers, typing
// into them, the standard-action choice, the page's permission on a locked closing, and the
// action-list printout as its drawing calls.

#include "ActionsTestSupport.h"

#include "company/actions/ActionPrint.h"
#include "company/actions/ResAtgardsDlg.h"
#include "print/PageHeader.h"
#include "ui/controls/grids/PGridBase.h"
#include "values/StrFormat.h"

#include <string>
#include <vector>

namespace {

// Works the grid data and the pages the way a window would: StoreCellText for typing, GetCellText
// for what is shown, and a printout subclass that records its drawing calls. The grids change the
// list they are given, so the tests look at its posts afterwards. Message boxes are answered from
// a queue that a test fills before the call. The printout fonts are shared state and are reset on
// both sides of a test.
class ActionPages : public ActionsTest
{
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        // The signature that ticking an action as done fills in.
        host.signature = "KL";
        GetBokfData().m_IsOpen = true;
        // A table font unlike the schedule note's own, so that the printout shows which it took.
        ResetPrintoutFonts();
        // MultiLineText below leaves exactly this face at 9 points out of its record, so the two
        // places have to be changed together.
        GetPrintoutFonts().tableFace = "Courier New";
        GetPrintoutFonts().bodySize = 9;
    }
    void TearDown() override
    {
        ResetPrintoutFonts();
        ActionsTest::TearDown();
    }
    // Returns a CString by value, so the answer stays valid after the local buffer is gone.
    static CString Cell(CPGridData& grid, int row, int col)
    {
        CString text;
        return grid.GetCellText(text, row, col);
    }
};

} // namespace

TEST_F(ActionPages, TheGridAnswersTheListsQuestions)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    list.AddPost(Post(5, 500, "Stäm av banken"));
    CResAtgardsGridData grid(list, nullptr);
    EXPECT_EQ(grid.GetRowCount(), 2) << "one post and the empty row";
    EXPECT_EQ(grid.GetColCount(), 8);
    const char* headings[] = {"Kontroll", "Klar", "Datum", "Sign", "Kommentar", "Hänvisning", "Kommentar fg år",
                              "Hänvisning fg år"};
    // The eight widths add up to 100.
    const int widths[] = {15, 4, 11, 10, 15, 15, 15, 15};
    for (int col = 0; col < 8; ++col) {
        SCOPED_TRACE(col);
        CString heading;
        EXPECT_STREQ(grid.GetColumnHeading(heading, col), headings[col]);
        EXPECT_EQ(grid.GetColumnPercent(col), widths[col]);
        // Columns 6 and 7 show the previous year and cannot be typed into.
        EXPECT_EQ(grid.IsReadOnly(0, col), col >= 6);
        EXPECT_EQ(grid.GetCellControl(0, col) == kGridCheckId, col == 1);
        EXPECT_EQ(grid.ShowsTitleTip(0, col), col != 0 && col != 4 && col != 5);
    }
    EXPECT_EQ(grid.GetMaxTextLength(0, 0), 1000);
    EXPECT_STREQ(Cell(grid, 0, 0), "Stäm av banken");
    EXPECT_STREQ(Cell(grid, 0, 1), "0");
    // The Klar cell is also empty in the extra row, unlike the "0" of a post that is not done.
    for (int col = 0; col < 8; ++col)
        EXPECT_STREQ(Cell(grid, 1, col), "") << col;
}

TEST_F(ActionPages, TypingIntoTheEmptyRowAddsAUserActionAboveTheOthers)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    CResAtgardsGridData grid(list, nullptr);
    // Cleared first, so that the check further down proves that it was the typing that marked the
    // closing as changed.
    GetBokfData().SetModified(false);
    // The list is empty, so row 0 is the empty row and storing there creates the post. It gets the
    // first user number and sort order, 10001 and 10100.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KONTROLL, "Egen kontroll"));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 10001);
    EXPECT_EQ(list.GetPost(0)->SortOrder.GetValue(), 10100);
    EXPECT_EQ(list.GetPost(0)->Kod.GetValue(), 0);
    EXPECT_TRUE(GetBokfData().IsModified());
    EXPECT_EQ(grid.GetRowCount(), 2) << "a new empty row";

    // The empty row has moved down to row 1. Typing a comment starts a post just as typing a check
    // does.
    ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_KOMMENTAR, "Andra"));
    EXPECT_EQ(list.GetPost(1)->Nr.GetValue(), 10002);
    EXPECT_EQ(list.GetPost(1)->SortOrder.GetValue(), 10200);
    EXPECT_STREQ(list.GetPost(1)->Kommentar, "Andra");
    // The previous year's columns take nothing.
    EXPECT_FALSE(grid.StoreCellText(0, ATGCOL_KOMMENTAR_FG, "x"));
    // With two posts the empty row is row 2. Row 5 lies beyond it and must not create a post.
    EXPECT_FALSE(grid.StoreCellText(5, ATGCOL_KONTROLL, "past the end"));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ActionPages, DoneFillsTodayAndSignatureAndUndoneKeepsThem)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    list.AddPost(Post(1, 100, "Utan datum"));
    list.AddPost(Post(2, 200, "Med datum"));
    // This post has its own date and signature before it is ticked, unlike the first, so the two
    // show filling in and leaving alone.
    list.GetPost(1)->Datum = CPDate(2012, 3, 4);
    list.GetPost(1)->Signatur = "XY";
    CResAtgardsGridData grid(list, nullptr);

    // Ticking stores "1" and fills the two empty fields, today's date and the signature KL from
    // the host.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KLAR, "1"));
    EXPECT_EQ(list.GetPost(0)->Klar.GetValue(), 1);
    // Both sides use the %D format, so the test does not depend on how a date is laid out.
    EXPECT_STREQ(Cell(grid, 0, ATGCOL_DATUM), StrFormat("%D", CPDate::CPDateToday()));
    EXPECT_STREQ(list.GetPost(0)->Signatur, "KL");
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_KLAR, "0"));
    EXPECT_EQ(list.GetPost(0)->Klar.GetValue(), 0);
    EXPECT_STREQ(list.GetPost(0)->Signatur, "KL");
    EXPECT_STREQ(Cell(grid, 0, ATGCOL_DATUM), StrFormat("%D", CPDate::CPDateToday()));

    ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_KLAR, "1"));
    EXPECT_STREQ(list.GetPost(1)->Signatur, "XY") << "a signature stays";
    EXPECT_STREQ(Cell(grid, 1, ATGCOL_DATUM), StrFormat("%D", CPDate(2012, 3, 4))) << "a valid date stays";
}

TEST_F(ActionPages, ARolledForwardPostIsGreyUntilItIsEdited)
{
    CStandardAtgardHanterare& list = GetAnnualReportActions();
    list.AddPost(Post(1, 100, "Noterna"));
    list.GetPost(0)->Kommentar = "i fjol";
    // Moves this year's comment to the previous-year column and marks the post as coming from the
    // previous year. That mark turns columns 4 and 5 grey.
    list.RollForward();
    CResAtgardsGridData grid(list, nullptr);
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(grid.GetEditableCellColor(0, col) == kActionGrey, col == 4 || col == 5) << col;
    EXPECT_STREQ(Cell(grid, 0, ATGCOL_KOMMENTAR_FG), "i fjol");
    // The edit is made in the Sign column, yet it clears the mark for the whole post, so the
    // comment cell loses its grey without being typed into.
    ASSERT_TRUE(grid.StoreCellText(0, ATGCOL_SIGN, "AB"));
    EXPECT_EQ(list.GetPost(0)->FromPrevYear.GetValue(), 0);
    EXPECT_NE(grid.GetEditableCellColor(0, ATGCOL_KOMMENTAR), kActionGrey);
}

TEST_F(ActionPages, TheStandardChoiceAddsTheTickedTemplatesInSortOrder)
{
    CStandardAtgardHanterare list(ACTIONS_GENERAL);
    list.LoadTemplateFile(FixturePath("general.mal").c_str());
    ASSERT_EQ(list.GetTemplateCount(), 2);
    // Has the number of the second template, which is what makes that template count as already in
    // the list.
    list.AddPost(Post(2, 200, "redan med"));
    CResStandardAtgardsDlg choose(list, true);
    CResStandardAtgardsGridData& grid = choose.GridData();
    ASSERT_EQ(grid.GetRowCount(), 2);
    // The template is ordered by sort order: 1 first, then 2, which is in the list already.
    EXPECT_STREQ(Cell(grid, 0, 0), "0");
    // An action already in the list shows as ticked, like a chosen one; the read-only state and
    // the grey colour tell it apart.
    EXPECT_STREQ(Cell(grid, 1, 0), "1");
    EXPECT_TRUE(grid.IsReadOnly(1, 0));
    EXPECT_EQ(grid.GetReadOnlyCellColor(1, 1), kActionGrey);
    EXPECT_FALSE(grid.StoreCellText(1, 0, "0")) << "an action in the list cannot be unticked";
    EXPECT_TRUE(grid.StoreCellText(0, 0, "1"));
    // Adds template 1 alone. Template 2 shows a tick but is not added a second time, so the count
    // stays at two posts.
    list.AddChosenTemplates();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 1);
    EXPECT_EQ(list.GetPost(1)->Nr.GetValue(), 2);
    // The refused untick above is silent: it returns false without a message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ActionPages, ALockedClosingAsksAndNoKeepsTheListUnchanged)
{
    CBokfData& data = GetBokfData();
    data.m_ClosingLocked.SetValue(1);
    CResAtgardsDlg page(true);
    // The answer is queued before the call because the box is answered while the call runs. Button
    // 2 is no and leaves the lock on; button 1 is yes and clears it.
    boxes.QueueButton(2);
    EXPECT_FALSE(page.CanChangeControl());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(boxes.LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 1);
    boxes.QueueButton(1);
    EXPECT_TRUE(page.CanChangeControl()) << "unlocked on yes";
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 0);
    // The lock is already off here, so this refusal can come from the write protection alone.
    host.writeAccess = false;
    EXPECT_FALSE(page.CanChangeControl()) << "a write-protected closing";
}

TEST_F(ActionPages, ThePagesNameTheirOwnListsAndNotes)
{
    GetBokfData().m_ClosingNote1 = "allmän";
    GetBokfData().m_ClosingNote2 = "årsredovisning";
    CResAtgardsDlg general(true), annual(false);
    // Compares addresses: a page works on the global list itself and not on a copy.
    EXPECT_EQ(&general.List(), &GetGeneralActions());
    EXPECT_EQ(&annual.List(), &GetAnnualReportActions());
    EXPECT_STREQ(general.Note(), "allmän");
    EXPECT_STREQ(annual.Note(), "årsredovisning");
}

// ---- the printout -------------------------------------------------------------------------------

namespace {

// The printout's texts with the column they start in, as the line printer gets them.
class CRecordingPrint : public CResAtgardsPrint
{
public:
    using CResAtgardsPrint::CResAtgardsPrint;
    // Recorded as column and text, for example "0:Kontroller". The last argument is not kept.
    void PrintTextAt(int x, const char* text, int) override { texts.push_back(std::to_string(x) + ":" + text); }
    // Recorded as first and last column and text, for example "0-39:Öppen kontroll", with face and
    // size in front when the font is not the table font, as in "Arial10 0-100:Hela posten".
    void MultiLineText(const char* text, const char* face, int points, int x1, int x2, bool, bool, bool) override
    {
        // The table font is left out of the record; any other font is named.
        const std::string font = std::string(face) == "Courier New" && points == 9
                                     ? std::string()
                                     : std::string(face) + std::to_string(points) + " ";
        texts.push_back(font + std::to_string(x1) + "-" + std::to_string(x2) + ":" + text);
    }
    // Needs the whole entry to match, so it also checks the columns and the font.
    bool Has(const std::string& text) const
    {
        for (const std::string& t : texts)
            if (t == text)
                return true;
        return false;
    }
    // Looks for a part of an entry, which suits checks that a text is absent whatever its column
    // or font.
    bool Mentions(const std::string& part) const
    {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Kept in call order. Both overrides append and nothing empties it, so each printout is
    // recorded in an object of its own.
    std::vector<std::string> texts;
};

} // namespace

TEST_F(ActionPages, ThePrintFiltersThePostsAndShowsTheirStatus)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    list.AddPost(Post(1, 100, "Öppen kontroll"));
    list.AddPost(Post(2, 200, "Klar kontroll"));
    CAtgardPost& done = *list.GetPost(1);
    done.Klar.SetValue(1);
    done.Signatur = "KL";
    done.Datum = CPDate(2013, 2, 5);
    done.Kommentar = "Stämmer";
    done.Hanvisning = "Pärm 2";
    struct Case
    {
        int filter;
        bool open;
        bool done;
    };
    // Filtering on all shows both posts, on open the first and on done the second. The headings
    // come with each of the three.
    for (const Case& c : {Case{ACTIONPRINT_ALL, true, true}, Case{ACTIONPRINT_OPEN, true, false},
                          Case{ACTIONPRINT_DONE, false, true}}) {
        SCOPED_TRACE(c.filter);
        CRecordingPrint print(c.filter, list, ACTIONS_GENERAL);
        print.Print(0);
        EXPECT_TRUE(print.Has("0:Kontroller") && print.Has("40:Status") && print.Has("60:Kommentar") &&
                    print.Has("80:Hänvisning"));
        // The columns start at 0, 40, 60 and 80. A text ends one short of the next start, and the
        // last one runs to 100.
        EXPECT_EQ(print.Has("0-39:Öppen kontroll"), c.open);
        EXPECT_EQ(print.Has("0-39:Klar kontroll"), c.done);
        // The status cell joins Klar, signature and date with spaces.
        EXPECT_EQ(print.Has("40-59:Klar KL 2013-02-05"), c.done);
        EXPECT_EQ(print.Has("60-79:Stämmer"), c.done);
        // The last column's text reaches the printer with @n at its end, so the expected entry
        // includes it.
        EXPECT_EQ(print.Has("80-100:Pärm 2@n"), c.done);
        EXPECT_FALSE(print.Mentions("Notering")) << "an empty note prints no section";
    }
}

TEST_F(ActionPages, TheNoteSectionsOfTheThreeKinds)
{
    GetBokfData().m_ClosingNote1 = "Allmän notering";
    GetBokfData().m_ClosingNote2 = "Årsredovisningens notering";
    // The list is empty, yet the note is printed: the note section does not depend on there being
    // posts.
    CRecordingPrint general(0, GetGeneralActions(), ACTIONS_GENERAL);
    general.Print(0);
    EXPECT_TRUE(general.Has("0:Notering till generella åtgärder, Reko"));
    // No font in front of the columns means that the note is set in the table font. The schedule
    // note further down is recorded with Arial 10 instead.
    EXPECT_TRUE(general.Has("0-100:Allmän notering"));
    EXPECT_STREQ(general.Title(), "Generella åtgärder, Reko");

    CRecordingPrint annual(0, GetAnnualReportActions(), ACTIONS_ANNUAL_REPORT);
    annual.Print(0);
    EXPECT_TRUE(annual.Has("0:Notering till åtgärder årsredovisning, Reko"));
    EXPECT_TRUE(annual.Has("0-100:Årsredovisningens notering"));
    EXPECT_STREQ(annual.Title(), "Åtgärder årsredovisning, Reko");

    CBilageAtgardHanterare schedules;
    schedules.AddPost(Post(3, 300, "Kundreskontran", 17));
    schedules.AddPost(Post(4, 400, "Annan bilaga", 18));
    // MakeSchedulePrintList picks out the posts with code 17. The note is handed over as text
    // here, while the other two kinds take theirs from the closing.
    CRecordingPrint schedule(0, MakeSchedulePrintList(schedules, 17), ACTIONS_PRINT, "Hela posten");
    schedule.Print(0);
    EXPECT_TRUE(schedule.Has("0-39:Kundreskontran"));
    EXPECT_FALSE(schedule.Mentions("Annan bilaga"));
    EXPECT_TRUE(schedule.Has("0:Notering till hela balans-/resultatposten"));
    EXPECT_TRUE(schedule.Has("Arial10 0-100:Hela posten"));
    EXPECT_STREQ(schedule.Title(), "Åtgärder balans- och resultatkonton, Reko");
}
