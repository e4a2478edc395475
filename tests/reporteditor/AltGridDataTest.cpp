/*
 * Exercises the table data behind the report editor's grid: cell texts, accepted input, locks, row
 * insertion and deletion, equity differences and menu entries. The cases build a small report as
 * text, load it once as template and once as data file, and select a document in the editor's
 * controller, from which the grid data takes its table. Each case opens the report first and then
 * shows a document; showing another one moves the same grid data to a new table. The closing's
 * framework is global state and decides which locks apply, so several cases switch it between two
 * showings. The window cases at the end attach the same grid data to a real grid in a dialog and
 * use window coordinates, which are one higher than the data's.
 */
#include "reporteditor/AltGridData.h"

#include "ArCellPicture.h"
#include "ArDialogTestSupport.h"
#include "../support/app/AppTestSupport.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportStyle.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "platform/gui/DialogTestDriver.h"
#include "pages/report/TranslateDlg.h"
#include "reporteditor/AltGrid.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArTreeItemList.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGridCombo.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The documents the cases need; the same bodies serve as template and as data (chosen).
std::string Documents(bool data)
{
    const std::string alt = data ? "\\ALT* " : "\\ALT ";
    // Every alternative is one of K2 as well, so that a K2 annual closing shows it.
    const std::string k2 = " \\K2ALT \\XBRLALT";
    std::string s;
    auto add = [&](const std::string& line) { s += line + "\r\n"; };
    add("\\RUB1 \"Tabell\" \"Tabell\" \\DOCID \"S0300\"");
    add(alt + "\"Tabell\"" + k2);
    add("\\TABELL");
    add("\\KOLUMN \\TEXT \"Text\"");
    add("\\KOLUMN \\TAL \"Tal\"");
    add("\\KOLUMN \\TAL2 \"Tal2\"");
    add("\\KOLUMN \\TAL1 \"Tal1\"");
    add("\\KOLUMN \\BELOPP \"Belopp\"");
    // The first three rows of S0300 carry the element names that limit input: a fixed set of
    // texts, a fixed answer and a date. The last two rows have no name and serve the number
    // formats.
    add("\\RAD \\XBRLTAX \"UpplysningarAktiekapitalBeloppsslag\"");
    add("\"Ingående belopp\" \"\" \"\" \"\" \"\"");
    add("\\RAD \\XBRLTAX \"StalldaSakerheter\"");
    add("\"Ställda säkerheter\" \"\" \"\" \"\" \"\"");
    add("\\RAD \\XBRLTAX \"RevisionensAvslutandeDatum\"");
    add("\"Datum\" \"\" \"\" \"\" \"\"");
    add("\\RAD");
    add("\"Vanlig\" \"1234,5\" \"3\" \"2\" \"#SUM#\"");
    add("\\RAD");
    // Columns 2 and 3 hold more decimals than their types show (3,456 under TAL2 and 2,25 under
    // TAL1), and "x" in column 1 is no number. This row therefore covers the cases where the plain
    // type format does not apply.
    add("\"1234\" \"x\" \"3,456\" \"2,25\" \"-1000\"");

    add("\\RUB1 \"Bredder\" \"Bredder\" \\DOCID \"S0310\"");
    add(alt + "\"Bredder\"" + k2);
    add("\\TABELL");
    // The widths 60, 60 and 0 do not add up to 100, so the table cannot be shown with them as they
    // stand; ColumnWidthsAreNormalised checks the result.
    add("\\KOLUMN \\BELOPP \"A\" \\KKOLUMNBREDD \"60\"");
    add("\\KOLUMN \\BELOPP \"B\" \\KKOLUMNBREDD \"60\"");
    add("\\KOLUMN \\TEXT \"C\" \\KKOLUMNBREDD \"0\"");
    add("\\RAD");
    add("\"1\" \"2\" \"3\"");

    add("\\RUB1 \"Hänvisning\" \"Hänvisning\" \\DOCID \"S0320\"");
    add(alt + "\"Hänvisning\"" + k2);
    add("\\TABELL");
    add("\\KOLUMN \\TEXT \"Text\"");
    add("\\KOLUMN \\NOTREF \"Not\"");
    add("\\RAD");
    add("\"Kassa\" \"S3000\"");
    // S9999 belongs to no document here, while S3000 in the row above is the note at the end of
    // the list.
    add("\\RAD");
    add("\"Ingen\" \"S9999\"");

    add("\\RUB1 \"Rubriker\" \"Rubriker\" \\DOCID \"S4003\"");
    add(alt + "\"Rubriker\"" + k2);
    add("\\TABELL");
    // Six columns are needed because under K2 the headings of S4003 are editable in columns 0 to 2
    // and locked from column 3 on.
    for (int i = 0; i < 6; ++i)
        add("\\KOLUMN \\TAL \"K\"");
    add("\\RAD");
    add("\"a\" \"1\" \"2\" \"3\" \"4\" \"5\"");

    add("\\RUB1 \"Regler\" \"Regler\" \\DOCID \"S0400\"");
    add(alt + "\"Regler\"" + k2);
    add("\\TABELL");
    add("\\KOLUMN \\TEXT \"Text\"");
    add("\\KOLUMN \\TAL \"A\"");
    add("\\KOLUMN \\TAL \"B\"");
    add("\\RAD \\XBRLTAX \"Rad\" \\K2ROWSLOCKED");
    add("\"Låst\" \"1\" \"2\"");
    add("\\RAD \\XBRLTAX \"LonerOchAndraErsattningar\"");
    add("\"Löner\" \"1\" \"2\"");
    // A row's element name holds one part per column, separated by "#". Here column 0 has
    // "Forsta", column 1 has "!" for no element, and column 2 has "Tredje".
    add("\\RAD \\XBRLTAX \"Forsta#!#Tredje\"");
    add("\"Delad\" \"1\" \"2\"");
    add("\\RAD");
    add("\"Utan\" \"1\" \"2\"");

    add("\\RUB1 \"Grupper\" \"Grupper\" \\DOCID \"S0410\"");
    add(alt + "\"Grupper\"" + k2);
    // A tuple table repeats a group of rows. The template has one group, NamnA and NamnB, and the
    // data file has two, so that a case can tell a group copied from the template (A1, B1) from
    // the data's second group (A2, B2).
    add("\\TABELL \\XBRLTUPLE \"Tupel\"");
    add("\\KOLUMN \\TEXT \"Text\"");
    add("\\KOLUMN \\TAL \"Tal\"");
    add("\\RAD \\XBRLTAX \"NamnA\"");
    add("\"A1\" \"1\"");
    add("\\RAD \\XBRLTAX \"NamnB\" \\XBRLTEXT");
    add("\"B1\" \"2\"");
    if (data) {
        add("\\RAD \\XBRLTAX \"NamnA\"");
        add("\"A2\" \"3\"");
        add("\\RAD \\XBRLTAX \"NamnB\" \\XBRLTEXT");
        add("\"B2\" \"4\"");
    }

    // Three documents with the same body but different ids, so that a difference in what may be
    // inserted or deleted can only come from the id. R1 is the row with the K2 lock.
    for (const char* id : {"S4014", "S1997", "S0550"}) {
        add(std::string("\\RUB1 \"Dok ") + id + "\" \"Dok\" \\DOCID \"" + id + "\"");
        add(alt + "\"Dok\"" + k2);
        add("\\TABELL");
        add("\\KOLUMN \\TEXT \"Text\"");
        add("\\KOLUMN \\TAL \"Tal\"");
        add("\\RAD \\XBRLTAX \"R1\" \\K2ROWSLOCKED");
        add("\"a\" \"1\"");
        add("\\RAD \\XBRLTAX \"R2\"");
        add("\"b\" \"2\"");
        add("\\RAD \\XBRLTAX \"R3\"");
        add("\"c\" \"3\"");
    }

    // The closing row equals the sum of the rows above it in both columns: 100 + 50 + 25 = 175 and
    // 200 + 0 + 0 = 200. The equity cases start from this zero difference, so changed amounts here
    // need new expected differences there.
    for (const char* id : {"S4114", "S6022"}) {
        add(std::string("\\RUB1 \"Eget kapital ") + id + "\" \"EK\" \\DOCID \"" + id + "\"");
        add(alt + "\"EK\"" + k2);
        add("\\TABELL");
        add("\\KOLUMN \\TEXT \"Text\"");
        add("\\KOLUMN \\BELOPP \"Aktiekapital\"");
        add("\\KOLUMN \\BELOPP \"Fritt\"");
        add("\\RAD");
        add("\"Belopp vid årets ingång\" \"100\" \"200\"");
        add("\\RAD");
        add("\"Nyemission\" \"50\" \"0\"");
        add("\\RAD");
        add("\"Årets resultat\" \"25\" \"0\"");
        add("\\RAD");
        add("\"Belopp vid årets utgång\" \"175\" \"200\"");
    }

    add("\\RUB1 \"Noter\" \"Noter\" \\DOCID \"S3900\"");
    add(alt + "\"Noter\"" + k2);
    // The note is a subheading of S3900, which is why FindIn has to search below the top level.
    add("\\RUB2 \"Kassa och bank\" \"Kassa och bank\" \\NOTDEF \"4000000000,12,2147483647\" \\DOCID \"S3000\"");
    add(alt + "\"Kassa\"" + k2);
    add("\\BRÖDTEXT");
    add("Text.");
    add("\\TEXTSLUT");
    return s;
}

class AltGridDataTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("settings");
        // The folder has to exist and be set before Initialize runs, so that the settings go into
        // this test's own home folder.
        app.folder = Path("settings").c_str();
        app.Initialize();
        SetMessageBoxDisplay(&boxes);
        // The expected texts, such as "1 234,5", are written with these separators. Fixing them
        // here keeps the cases independent of the machine's number settings.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        // The closing data and the report context are global, so they are cleared both before and
        // after a case.
        GetBokfData().Reset();
        ResetReportContext();
    }
    void TearDown() override
    {
        // The grid data lets go of the controller before the global objects it may reach are
        // reset.
        grid.SetController(nullptr);
        ResetStatementContext();
        // Removes the account that EquityBoundaryRowsComeFromTheBalanceSheet adds to the global
        // account list, so that no later case calculates with it.
        GetKontoHanterare().Clear();
        SetMessageBoxDisplay(nullptr);
        ResetNumberSettings();
        GetBokfData().Reset();
        ResetReportContext();
        TempHomeTest::TearDown();
    }
    // Opens the fixture report under the closing's framework and kind.
    static void SetClosing(bool k2Annual)
    {
        // Only the framework depends on the argument; the closing is an annual one in both cases.
        // The function touches nothing but global settings, so a case may call it while the report
        // is open and then show a document again.
        GetBokfData().m_Framework = k2Annual ? FRAMEWORK_K2 : FRAMEWORK_NONE;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    }
    void Open(bool k2Annual)
    {
        SetClosing(k2Annual);
        // Both files get the same documents behind different file headers. Documents(true) differs
        // from Documents(false) in the alternative's mark and in the second tuple group of S0410.
        WriteFile("ardok.mal", "\\FORMATVERSION \"133\"\r\n\\MALLFIL\r\n" + Documents(false));
        WriteFile("ArDok.bin", "\\FORMATVERSION \"133\"\r\n\\DATAFIL \"1\" \"Testbolaget\"\r\n" + Documents(true));
        ASSERT_EQ(report.LoadTemplate(Path("ardok.mal").c_str()), 1);
        ASSERT_EQ(report.LoadDataFile(Path("ArDok.bin").c_str()), 1);
        // As the closing's opening does: the data headings get the template's alternatives.
        report.CompareDocuments();
        report.RefreshDocument();
        // The message boxes are scripted and record what is shown, so a complaint raised during
        // loading fails here and not as an odd result further on.
        ASSERT_TRUE(boxes.Shown().empty());
        // The row list is built from the loaded report, and the controller then needs both of
        // them. Show looks up its row in this list, so Open has to come first.
        ASSERT_TRUE(list.Reload(&report));
        ctrl.SetReportCtrl(&report);
        ctrl.SetDocumentList(&list);
    }
    // Shows the document's table in the grid data as the editor does.
    void Show(const char* documentId)
    {
        // The heading is looked up in the data document, since the rows of the list stand for the
        // data's headings and not the template's.
        CReportRub* heading = FindHeading(report.GetDataDocument(), documentId);
        ASSERT_NE(heading, nullptr) << documentId;
        CArTreeItem* row = list.FindRow(heading);
        ASSERT_NE(row, nullptr) << documentId;
        // Selecting the row gives the controller its current alternative, and the grid data reads
        // its table from there. The selection therefore precedes the calls on the grid.
        ctrl.SelectItem(row, 1);
        ASSERT_NE(ctrl.GetCurrentAlternative(), nullptr) << documentId;
        grid.SetTableIndex(0);
        grid.SetController(&ctrl);
        // The note list and the equity differences are worked out by these two calls, so a case
        // that changes notes or the closing does so before Show, or repeats the call itself.
        grid.FillNoteList();
        grid.RefreshEquityDifferences();
        ASSERT_NE(grid.GetTable(), nullptr) << documentId;
    }
    static CReportRub* FindHeading(CReportDoc* doc, const char* id)
    {
        // A missing document gives no loop and a null result, which Show reports with the id it
        // looked for.
        for (int i = 0; doc && i < doc->GetHeadingCount(); ++i)
            if (CReportRub* found = FindIn(doc->GetHeading(i), id))
                return found;
        return nullptr;
    }
    static CReportRub* FindIn(CReportRub* heading, const char* id)
    {
        // The heading itself is compared before its subheadings, and the search goes down one
        // branch completely before the next. With a repeated id the first heading in document
        // order wins.
        if (heading->GetDocumentId() == CString(id))
            return heading;
        for (int i = 0; i < heading->GetSubHeadingCount(); ++i)
            if (CReportRub* found = FindIn(heading->GetSubHeading(i), id))
                return found;
        return nullptr;
    }
    // Text takes grid rows, where row 0 is the headings and table rows start at 1. It gives the
    // text as displayed, for example "1 234,5" where "1234,5" is stored.
    std::string Text(int row, int col) { return grid.GetCellTextEx(row, col, 1).GetString(); }
    // Takes the same grid row as Text but subtracts one, since the controller counts table rows
    // from 0; it also wants the column before the row. Row 0, the headings, cannot be read this
    // way.
    std::string Stored(int row, int col) { return ctrl.GetCellText(0, col, row - 1, 1).GetString(); }
    std::vector<int> Widths()
    {
        std::vector<int> widths;
        for (int c = 0; c < grid.GetColCount(); ++c)
            widths.push_back(grid.GetColumnPercent(c));
        return widths;
    }

    // Members are destroyed in reverse order, so the grid data goes first, then the controller and
    // the list, and the report they point to after them. Keep a new member below what it refers
    // to.
    CArTestAppSupport app;
    CScriptedMessageBoxes boxes;
    CReportCtrl report;
    CArTreeItemList list;
    CArCtrl ctrl;
    CAltGridData grid;
};

TEST_F(AltGridDataTest, LayoutHasHeadingRowTableRowsAndExtraRow)
{
    // Without a controller there are no rows at all, not even the heading row.
    EXPECT_EQ(grid.GetRowCount(), 0);
    Open(false);
    Show("S0300");
    EXPECT_EQ(grid.GetRowCount(), 5 + 2);
    EXPECT_EQ(grid.GetColCount(), 5);
    EXPECT_EQ(Text(0, 1), "Tal");
    // Row 6 is the empty extra row after the five table rows. The next two checks lie outside the
    // grid, where the text is empty and nothing fails.
    EXPECT_EQ(Text(6, 0), "");
    EXPECT_EQ(Text(-1, 0), "");
    EXPECT_EQ(Text(1, 9), "");
    grid.SetTableIndex(1);  // no table there: the heading row and the extra row, no columns
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetColCount(), 0);
    grid.SetTableIndex(-1);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColCount(), 0);
}

TEST_F(AltGridDataTest, ColumnWidthsAreNormalised)
{
    Open(false);
    Show("S0300");
    // The percentages add up to 100 in both tables, with column 0 holding what the others leave:
    // 100 - 4 * 17 = 32 here, and 100 - 60 - 10 = 30 for S0310, whose zero width is raised to 10.
    EXPECT_EQ(Widths(), (std::vector<int>{32, 17, 17, 17, 17}));
    Show("S0310");
    EXPECT_EQ(Widths(), (std::vector<int>{30, 60, 10}));
}

TEST_F(AltGridDataTest, CellTextsShowNumbersByColumnType)
{
    Open(false);
    Show("S0300");
    // Columns 1 to 4 have the types TAL, TAL2, TAL1 and BELOPP. A stored "3" is shown as "3,00" in
    // column 2, whereas "3,456" in the same column keeps its three decimals, because rounding
    // would hide part of the stored value.
    struct Case { int row, col; const char* shown; } cases[] = {
        {4, 1, "1 234,5"},  // number, grouped, trailing zeros dropped
        {4, 2, "3,00"},     // two decimals
        {4, 3, "2,0"},      // one decimal
        {4, 4, "#SUM#"},    // a marker is text
        {5, 0, "1234"},     // text column as stored
        {5, 1, "x"},        // unparsable as stored
        {5, 2, "3,456"},    // more decimals than the type: trimmed number
        {5, 3, "2,25"},
        {5, 4, "-1 000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.row, c.col), c.shown) << c.row << "," << c.col;
}

TEST_F(AltGridDataTest, RestrictedAndDateRowsAcceptOnlyTheirValues)
{
    Open(false);
    Show("S0300");
    // The steps run in order on one table, so the stored text after a refusal is the one an
    // earlier step left. "Summa" leaves the original text of row 1, and the empty text after
    // "Nyemission" leaves "Nyemission".
    struct Case { int row, col; const char* typed; int result; const char* stored; } cases[] = {
        {1, 0, "Summa", 0, "Ingående belopp"},
        {1, 0, "Nyemission", 1, "Nyemission"},
        {1, 0, "", 0, "Nyemission"},
        {1, 1, "100", 1, "100"},  // only column 0 of this row is restricted
        {2, 1, "Inga", 1, "Inga"},
        {2, 2, "", 1, ""},
        {2, 3, "100", 0, ""},
        {3, 1, "2013-3-5", 1, "2013-03-05"},
        {3, 1, "2013-02-30", 0, "2013-03-05"},
        {3, 1, "2013/12/1", 1, "2013-12-01"},
        {3, 2, "20130506", 1, "2013-05-06"},
        {3, 2, "", 1, ""},
        {3, 3, "igår", 0, ""},
        {3, 0, "Ej datum", 1, "Ej datum"},  // the row text is free
    };
    for (const Case& c : cases) {
        // The result tells whether the text was accepted, and the stored text is checked as well:
        // an accepted date is rewritten, as "2013-3-5" becomes "2013-03-05", and a refused one
        // such as 30 February leaves the cell alone.
        EXPECT_EQ(grid.SetCellTextEx(c.row, c.col, c.typed, 1), c.result) << c.typed;
        EXPECT_EQ(Stored(c.row, c.col), c.stored) << c.typed;
    }
    CString choices;
    // The choices are separated by line breaks, so the leading one stands for the empty text,
    // which row 2 accepts too.
    EXPECT_EQ(std::string(grid.GetChoiceList(choices, 2, 1).GetString()), "\nInga");
    // Cells limited to a set of texts get control 609, and the others checked here get the normal
    // cell edit. The control has to agree with what SetCellTextEx accepts for the cell.
    EXPECT_EQ(grid.GetCellControl(1, 0), 609);
    EXPECT_EQ(grid.GetCellControl(2, 1), 609);
    EXPECT_EQ(grid.GetCellControl(2, 0), kAltGridEditId);
    EXPECT_EQ(grid.GetCellControl(4, 1), kAltGridEditId);
}

TEST_F(AltGridDataTest, ExtraRowAppendsAndHeadingRowSetsHeading)
{
    Open(false);
    Show("S0310");
    // S0310 has one table row, so row 2 is the extra row. Typing there makes a real table row of
    // it, and a new extra row follows as row 3, which gives four rows in all.
    EXPECT_EQ(grid.SetCellTextEx(2, 0, "Ny rad", 1), 1);
    EXPECT_EQ(grid.GetRowCount(), 2 + 2);
    EXPECT_EQ(Stored(2, 0), "Ny rad");
    // Row 5 lies beyond the extra row and row -1 before the headings. Both are refused, so a text
    // can add a row only directly after the last one.
    EXPECT_EQ(grid.SetCellTextEx(5, 0, "för långt", 1), 0);
    EXPECT_EQ(grid.SetCellTextEx(-1, 0, "x", 1), 0);
    EXPECT_EQ(grid.SetCellTextEx(0, 1, "Rubrik", 1), 1);
    EXPECT_EQ(Text(0, 1), "Rubrik");
    // The last argument chooses between two separately stored texts. Writing "Heading" with 0
    // leaves the "Rubrik" written with 1 untouched.
    EXPECT_EQ(grid.SetCellTextEx(0, 1, "Heading", 0), 1);
    EXPECT_EQ(std::string(grid.GetCellTextEx(0, 1, 0).GetString()), "Heading");
    EXPECT_EQ(Text(0, 1), "Rubrik");
}

TEST_F(AltGridDataTest, HyphenatedHeadingsBreakInOneDocumentOnly)
{
    Open(false);
    // The line break is added only when the document is S4003, the text has exactly 23 characters
    // and the twelfth is a hyphen. Each of the other cases misses one or more of these conditions
    // and is stored as typed.
    struct Case { const char* document; const char* typed; const char* stored; } cases[] = {
        {"S4003", "Abcdefghijk-lmnopqrstuv", "Abcdefghijk-\r\nlmnopqrstuv"},  // 23, twelfth "-"
        {"S4003", "Abcdefghijk-lmnopqrstu", "Abcdefghijk-lmnopqrstu"},       // 22
        {"S4003", "Abcdefghijkl-mnopqrstuv", "Abcdefghijkl-mnopqrstuv"},     // 23, twelfth not "-"
        {"S4003", "Abcdefghijk-lmnopqrstuvw", "Abcdefghijk-lmnopqrstuvw"},   // 24
        {"S4003", "Abcde-fghij", "Abcde-fghij"},                             // 11
        {"S0310", "Abcdefghijk-lmnopqrstuv", "Abcdefghijk-lmnopqrstuv"},
    };
    for (const Case& c : cases) {
        Show(c.document);
        EXPECT_EQ(grid.SetCellTextEx(0, 1, c.typed, 1), 1);
        // The heading is read from the controller, so that the check sees the line break as it is
        // stored.
        EXPECT_EQ(std::string(ctrl.GetColumnHeading(0, 1, 1).GetString()), c.stored) << c.typed;
    }
}

TEST_F(AltGridDataTest, NoteReferencesShowAndTakeTheNoteText)
{
    Open(false);
    // The number has to be set before Show, because Show fills the note list and the number
    // becomes part of the text, "Not 3 Kassa och bank".
    FindHeading(report.GetDataDocument(), "S3000")->SetNoteNumber(3);
    Show("S0320");
    const auto& notes = grid.GetNoteItems();
    ASSERT_GE(notes.size(), 3u);
    // The list starts with an empty entry, then come the numbered notes and a separator line. The
    // separator is an entry as well, so an index into the list need not mean a note.
    EXPECT_EQ(std::string(notes[0].text.GetString()), "");
    EXPECT_EQ(std::string(notes[1].text.GetString()), "Not 3 Kassa och bank");
    EXPECT_EQ(std::string(notes[1].documentId.GetString()), "S3000");
    EXPECT_EQ(std::string(notes[2].text.GetString()), "-----------------");
    EXPECT_EQ(Text(1, 1), "Not 3 Kassa och bank");
    EXPECT_EQ(Text(2, 1), "");  // a document id no note has
    EXPECT_EQ(grid.GetCellControl(1, 1), kAltGridNoteListId);
    // The typed text is matched against the list without regard to case, and the note's document
    // id is stored in its place. The cell then shows the list's own spelling.
    EXPECT_EQ(grid.SetCellTextEx(2, 1, "not 3 kassa och bank", 1), 1);
    EXPECT_EQ(Stored(2, 1), "S3000");
    EXPECT_EQ(Text(2, 1), "Not 3 Kassa och bank");
}

TEST_F(AltGridDataTest, OutsideK2EveryCellIsEditable)
{
    Open(false);
    Show("S0400");
    // The loops include the heading row and the extra row, which K2 locks in this same document.
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColCount(); ++col)
            EXPECT_FALSE(grid.IsReadOnly(row, col)) << row << "," << col;
}

TEST_F(AltGridDataTest, K2ReadOnlyRulesInOrder)
{
    Open(true);
    // Rows: 0 headings; 1 K2ROWSLOCKED "Rad"; 2 a salary row; 3 "Forsta#!#Tredje"; 4 no name;
    // 5 the extra row.
    struct Case { int row, col; bool readOnly; } cases[] = {
        {1, 0, true},  {1, 1, false}, {1, 2, false},  // K2 row lock; not a tuple: column 0 locked
        {2, 0, true},  {2, 1, true},  {2, 2, true},   // salary row
        {0, 0, true},  {0, 1, true},                  // headings
        {3, 1, true},  {3, 2, false},                 // "!" marks a column without element
        {4, 1, true},  {5, 1, true},                  // without XBRL element
    };
    Show("S0400");
    for (const Case& c : cases)
        EXPECT_EQ(grid.IsReadOnly(c.row, c.col), c.readOnly) << c.row << "," << c.col;
    // A locked cell is shown in grey; this one belongs to the salary row.
    EXPECT_EQ(grid.GetCellTextColor(2, 1), RGB(128, 128, 128));

    // The INI switch lifts the salary rows' lock.
    app.WriteProfileInt(app.profileSection, "SkipXbrlNoteReadOnly", 1);
    // The call comes after the setting is written and before the locks are read again, so that the
    // grid data works with the new value.
    grid.LoadColumnWidths();
    EXPECT_FALSE(grid.IsReadOnly(2, 1));
    EXPECT_TRUE(grid.IsReadOnly(2, 0));

    // A free alternative: only column 0 of K2-locked rows stays locked.
    ctrl.GetCurrentAlternative()->m_noXbrlExport = 1;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColCount(); ++col)
            EXPECT_EQ(grid.IsReadOnly(row, col), row == 1 && col == 0) << row << "," << col;

    // Headings of one document are editable in three columns.
    Show("S4003");
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid.IsReadOnly(0, col), col < 3) << col;
}

TEST_F(AltGridDataTest, K2TupleTableEditsRowTextsOfTextRowsAndGroupsRows)
{
    Open(true);
    Show("S0410");
    // In a tuple table the lock of column 0 depends on the row: a row marked as XBRL text has its
    // text open and its amount locked, and the other rows have it the other way round.
    EXPECT_TRUE(grid.IsXbrlTupleTable());
    struct Case { int row, col; bool readOnly; } cases[] = {
        {1, 0, true}, {1, 1, false},  // an amount row
        {2, 0, false}, {2, 1, true},  // an XBRL text row
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.IsReadOnly(c.row, c.col), c.readOnly) << c.row << "," << c.col;

    // Inserting in the second group adds the template's group before it.
    ASSERT_EQ(grid.InsertRowAt(4), 1);
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.GetTable()->GetRowCount(); ++row)
        texts.push_back(Stored(row, 0));
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "B1", "A1", "B1", "A2", "B2"}));
    // Deleting removes the whole group of the row.
    ASSERT_EQ(grid.DeleteRowAt(1), 1);
    texts.clear();
    for (int row = 1; row <= grid.GetTable()->GetRowCount(); ++row)
        texts.push_back(Stored(row, 0));
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "B1", "A2", "B2"}));
    // Row 0 holds the headings and belongs to no group, so both calls refuse it.
    EXPECT_EQ(grid.InsertRowAt(0), 0);
    EXPECT_EQ(grid.DeleteRowAt(0), 0);
}

TEST_F(AltGridDataTest, InsertAndDeleteRulesOfTheDocuments)
{
    // Under K2, S4014 protects its first two rows from both actions, S1997 refuses insertion at
    // its locked row only, S0550 refuses insertion but allows deletion, and the two equity
    // documents refuse both. S0400 shows that a K2 row lock by itself blocks neither.
    struct Case { bool k2; const char* document; int row; bool insert, remove; } cases[] = {
        {true, "S4014", 1, false, false},
        {true, "S4014", 2, false, false},
        {true, "S4014", 3, true, true},
        {false, "S4014", 1, true, true},
        {true, "S1997", 1, false, true},  // K2-locked row
        {true, "S1997", 2, true, true},
        {false, "S1997", 1, true, true},
        {true, "S0550", 2, false, true},
        {false, "S0550", 2, true, true},
        {true, "S4114", 2, false, false},
        {true, "S6022", 2, false, false},
        {false, "S6022", 2, true, true},
        {true, "S0400", 1, true, true},
    };
    Open(false);
    // The report is loaded once and only the closing changes. K2 comes last, so the checks after
    // the loops run under K2, which the equity table at the end needs for its refusals.
    for (bool k2 : {false, true}) {
        SetClosing(k2);
        for (const Case& c : cases) {
            if (c.k2 != k2)
                continue;
            Show(c.document);
            EXPECT_EQ(grid.CanInsertRow(c.row), c.insert) << c.document << " " << c.row;
            EXPECT_EQ(grid.CanDeleteRow(c.row), c.remove) << c.document << " " << c.row;
        }
    }
    // The plain table: one row each.
    Show("S0400");
    const int rows = grid.GetTable()->GetRowCount();
    ASSERT_EQ(grid.InsertRowAt(2), 1);
    EXPECT_EQ(grid.GetTable()->GetRowCount(), rows + 1);
    // The new row takes position 2 with empty texts and pushes the old row 2 down. Deleting row 2
    // afterwards therefore restores the table.
    EXPECT_EQ(Stored(2, 0), "");
    ASSERT_EQ(grid.DeleteRowAt(2), 1);
    EXPECT_EQ(grid.GetTable()->GetRowCount(), rows);
    // Equity tables take no rows.
    Show("S4114");
    // InsertRowAt and DeleteRowAt refuse by themselves; the caller does not have to ask
    // CanInsertRow or CanDeleteRow first.
    EXPECT_EQ(grid.InsertRowAt(2), 0);
    EXPECT_EQ(grid.DeleteRowAt(2), 0);
}

TEST_F(AltGridDataTest, EquityTableShowsTheDifferenceStillToDistribute)
{
    Open(true);
    for (const char* document : {"S4114", "S6022"}) {
        Show(document);
        ASSERT_TRUE(grid.IsEquityTable());
        // In an equity table the extra row shows the difference. With four table rows it is row 5.
        const int last = grid.GetRowCount() - 1;
        // The movement rows add up to the closing row in both columns.
        EXPECT_EQ(Text(last, 0), "Differens att fördela:");
        // A difference of zero is shown as an empty text, not as "0".
        EXPECT_EQ(Text(last, 1), "");
        EXPECT_EQ(Text(last, 2), "");
        EXPECT_EQ(grid.GetCellTextColor(last, 1), RGB(255, 0, 0));
        EXPECT_EQ(grid.GetMinColumnWidth(0), 200);
        EXPECT_EQ(grid.GetMaxColumnWidth(1), 80);
        EXPECT_EQ(grid.GetEditableCellColor(1, 1), RGB(255, 255, 255));
        EXPECT_EQ(grid.GetReadOnlyCellColor(1, 1), RGB(242, 242, 242));
        // In a plain table typing in the last row appends a row, but here it has to be refused, or
        // the difference row would turn into table data.
        EXPECT_EQ(grid.SetCellTextEx(last, 1, "1", 1), 0);  // the difference row is no table row
    }
}

TEST_F(AltGridDataTest, EquityDifferenceFollowsEdits)
{
    Open(true);
    Show("S4114");
    const int last = grid.GetRowCount() - 1;
    // Each step is typed into the table as it stands after the steps before it.
    struct Step { int row, col; const char* typed; const char* difference1; const char* difference2; } steps[] = {
        {2, 2, "1000", "", "1 000"},     // the movements exceed the closing row
        {4, 1, "125", "50", "1 000"},
        {4, 1, "#SUM#", "", "1 000"},    // a sum closing row always adds up
        {3, 2, "#RADSUM#", "", "1 025"}, // a row sum counts the row's columns before it
        {2, 1, "x", "", "1 025"},        // unparsable text counts nothing
    };
    for (const Step& s : steps) {
        // A difference is the sum of the rows above the closing row minus the closing row. After
        // the first step column 2 gives 200 + 1000 + 0 - 200 = 1000, and with 125 typed as
        // closing, column 1 gives 175 - 125 = 50. The row sum then adds the 25 to its left to
        // column 2: 1025.
        ASSERT_EQ(grid.SetCellTextEx(s.row, s.col, s.typed, 1), 1) << s.typed;
        EXPECT_EQ(Text(last, 1), s.difference1) << s.typed;
        EXPECT_EQ(Text(last, 2), s.difference2) << s.typed;
    }
    // Outside a K2 annual closing the same document is a plain table.
    SetClosing(false);
    // The document is shown again after the switch, so that the difference row is worked out anew
    // for the other framework.
    Show("S4114");
    EXPECT_FALSE(grid.IsEquityTable());
    EXPECT_EQ(Text(grid.GetRowCount() - 1, 0), "");
}

TEST_F(AltGridDataTest, EquityBoundaryRowsComeFromTheBalanceSheet)
{
    // Share capital: 100 000 at the year's end, 80 000 a year before (credit balances).
    CKonto* account = GetKontoHanterare().GetOrCreateAccount(2081);
    account->m_Name = "Aktiekapital";
    account->m_BookBalance = CNum2(-100000.0);
    account->m_PrevYearBalance = CNum2(-80000.0);
    account->m_BaseAccount = 2081;
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    uint32_t id = 10;
    // Each row gets its own id, and the list takes over ownership. The returned pointer lets the
    // caller set further fields and stays valid as long as the list keeps the row.
    auto row = [&](int level, const char* name, int kind) {
        auto made = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind, id++);
        CBrRrMallNodeInfo* raw = made.get();
        balance.Append(std::move(made));
        return raw;
    };
    row(0, "TILLGÅNGAR", BRRR_TOP_HEADING)->m_AssetSide = true;
    row(1, "SUMMA TILLGÅNGAR", BRRR_SUM);
    row(0, "EGET KAPITAL OCH SKULDER", BRRR_TOP_HEADING);
    // The heading is found by this element name, which is the component MapEquityElement extracts
    // from the names given to the table rows below. The account under it supplies the amount.
    row(1, "Aktiekapital", BRRR_HEADING)->m_XbrlName = "Aktiekapital";
    row(2, "2081 Aktiekapital", BRRR_ACCOUNT)->m_BalanceCondition = BALANCE_ALWAYS;
    row(1, "SUMMA EGET KAPITAL OCH SKULDER", BRRR_SUM);
    row(0, "", BRRR_END);

    Open(true);
    Show("S4114");
    CRepTabell* table = grid.GetTable();
    // One part per column: the text column has none, column 1 the opening share capital, column 2
    // none. The closing row gets an unknown component in column 2 instead, so both ways of finding
    // no amount are covered.
    table->GetRow(0)->m_xbrlName = "!#ForandringEgetKapitalAktiekapitalAretsIngang#!";
    table->GetRow(3)->m_xbrlName = "!#ForandringEgetKapitalAktiekapitalAretsUtgang#ForandringEgetKapitalOkand";
    CBrRrMallNodeInfo* own = balance.FindRowByXbrlName("Aktiekapital");
    // A marker value: the calculation must not change the closing's own template, so the amount
    // has to be 1 at the end as well.
    own->m_AmountCurrent = CNum2(1.0);
    // Show has already calculated once, before the rows had element names, so the calculation is
    // repeated here.
    grid.RefreshEquityDifferences();
    CNum2 opening, closing;
    // The stored texts are parsed and compared as numbers, so the check does not depend on how the
    // amount is written. The credit balances of -80 000 and -100 000 arrive as positive amounts.
    ASSERT_TRUE(opening.ParseText(Stored(1, 1).c_str())) << Stored(1, 1);
    ASSERT_TRUE(closing.ParseText(Stored(4, 1).c_str())) << Stored(4, 1);
    EXPECT_EQ(opening.AsDouble(), 80000.0);
    EXPECT_EQ(closing.AsDouble(), 100000.0);
    EXPECT_EQ(Stored(1, 2), "200");  // "!" marks no element
    EXPECT_EQ(Stored(4, 2), "200");  // no balance-sheet row of that name
    // 80 000 + 50 + 25 against 100 000.
    EXPECT_EQ(Text(grid.GetRowCount() - 1, 1), "-19 925");
    // The copy was calculated, not the closing's own template.
    EXPECT_EQ(own->m_AmountCurrent.AsDouble(), 1.0);
}

TEST_F(AltGridDataTest, MapEquityElementOfBothDocuments)
{
    // The component is what remains of the name without its common beginning and its year-start or
    // year-end ending. For S6022 the K2 transition part and a trailing "Korrigerat" go too, so
    // "AktiekapitalKorrigerat" gives "Aktiekapital". An empty component means that no balance
    // sheet amount is fetched, and other documents always get that.
    struct Case { const char* document; const char* name; const char* component; bool closing; } cases[] = {
        {"S4114", "ForandringEgetKapitalAktiekapitalAretsUtgang", "Aktiekapital", true},
        {"S4114", "ForandringEgetKapitalAktiekapitalAretsIngang", "Aktiekapital", false},
        {"S4114", "ForandringEgetKapitalAretsResultat", "AretsResultat", false},
        {"S4114", "ForandringEgetKapitalTotaltAretsUtgang", "EgetKapital", true},
        {"S4114", "ForandringEgetKapitalTotaltAretsIngang", "", false},
        {"S4114", "ForandringEgetKapitalBalanseratResultatAretsIngang", "", false},
        {"s4114", "ForandringEgetKapitalUppskrivningsfondAretsIngang", "", false},
        {"S6022", "ForandringEgetKapitalKorrigeringOvergangK2", "EgetKapital", false},
        {"S6022", "ForandringEgetKapitalKorrigeringOvergangK2AktiekapitalKorrigerat", "Aktiekapital", false},
        {"S6022", "ForandringEgetKapitalKorrigeringOvergangK2Fond", "Fond", false},
        {"S6022", "ForandringEgetKapitalKorrigeringOvergangK2Korrigerat", "", false},
        {"S6022", "ForandringEgetKapitalKorrigeringOvergangK2BalanseratResultatKorrigerat", "", false},
        {"S0300", "ForandringEgetKapitalAktiekapitalAretsUtgang", "", false},
    };
    for (const Case& c : cases) {
        // The flag starts with the opposite of the expected value, so the call has to write it,
        // even when it returns an empty component.
        bool closing = !c.closing;
        EXPECT_EQ(std::string(CAltGridData::MapEquityElement(c.document, c.name, closing).GetString()), c.component)
            << c.name;
        EXPECT_EQ(closing, c.closing) << c.name;
    }
}

TEST_F(AltGridDataTest, FormatMarksFollowOwnAttributes)
{
    Open(false);
    Show("S0300");
    CRepTabell* table = grid.GetTable();
    // GetCell takes the column first and counts table rows from 0, so this is grid row 4, column
    // 1. GetRow(4) is likewise grid row 5, and GetColumn(2) is the heading at row 0, column 2.
    table->GetCell(1, 3)->m_bold = 1;
    table->GetRow(4)->m_italic = 1;
    table->GetColumn(2)->m_underline = 1;
    // A row's own format gives the row mark but no cell mark: cell (5, 0) is italic only through
    // its row.
    struct Case { int row, col; bool cell, rowMark; } cases[] = {
        {4, 1, true, false},  // own bold in a plain row
        {4, 0, false, false},
        {5, 0, false, true},  // the row's own italic
        {0, 2, true, false},  // a column heading's own underline
        {0, 1, false, false},
        {3, 1, false, false},
    };
    for (const Case& c : cases) {
        // Both flags start with the opposite of the expected value, so a call that leaves one
        // unset fails.
        bool cell = !c.cell, row = !c.rowMark;
        grid.GetFormatMarks(c.row, c.col, cell, row);
        EXPECT_EQ(cell, c.cell) << c.row << "," << c.col;
        EXPECT_EQ(row, c.rowMark) << c.row << "," << c.col;
    }
}

// ---- The grid window ----------------------------------------------------------------------------------

constexpr UINT kGridDialogId = 29810;
// The dialog text below repeats both ids as plain numbers, so a change has to be made in both
// places.
constexpr int kGridControlId = 9829;

const char8_t kGridDialog[] = u8R"(DIALOG 29810 0 0 420 150
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
CAPTION "Tabell"
FONT 8 "MS Sans Serif"
CONTROL 9829 "" GXWND 7 7 406 136 WS_TABSTOP | WS_BORDER
END
)";

class AltGridWindowTest : public AltGridDataTest
{
protected:
    // Runs once before the cases of this class, because the graphical system needs starting only
    // once for all of them.
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        AltGridDataTest::SetUp();
        scope = std::make_unique<CDialogTestScope>(kGridDialog);
        ASSERT_TRUE(scope->ok) << scope->error.GetString();
        // The window class has to be registered before OpenWindow creates the dialog, since the
        // dialog contains a control of that class.
        RegisterGridKitClass();
    }
    void TearDown() override
    {
        // The translation setting is global, and TableMenuEnablesByTheLocks replaces it; clearing
        // it keeps the extra menu command out of other cases.
        GetTranslateDialogContext().englishReportSetting = nullptr;
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        // Events left over from the closed window are handled while the dialog object and the grid
        // data still exist. Only then are the dialog, its description and finally the base
        // fixture's data taken down.
        PumpGuiEvents();
        dialog.reset();
        scope.reset();
        AltGridDataTest::TearDown();
    }
    // The editor's order: the grid gets its data once, then each shown table is loaded.
    void OpenWindow(const char* documentId)
    {
        dialog = std::make_unique<CPDialog2>(kGridDialogId, nullptr);
        ASSERT_TRUE(dialog->Create(kGridDialogId, nullptr));
        dialog->ShowWindow(SW_SHOW);
        // The window is attached before a document is shown, so the grid data is still without a
        // controller at this point. Show then gives it the table.
        ASSERT_EQ(window.AttachData(dialog.get(), kGridControlId, &grid, nullptr), 1);
        Show(documentId);
        PumpGuiEvents();
    }
    // The shared menu as the grid data fills it for the current cell: command and enabled.
    std::vector<std::pair<int, bool>> MenuEntries()
    {
        CRButtonMenu* menu = GetRButtonMenu(&window, 5, 5);
        EXPECT_NE(menu, nullptr);
        std::vector<std::pair<int, bool>> entries;
        // This function returns a value, so it cannot use an ASSERT macro; it records the failure
        // and leaves early instead.
        if (!menu)
            return entries;
        grid.AddCellMenuItems(-2, -2);
        for (int i = 0; i < menu->count && i < kRButtonMaxEntries; ++i) {
            // The menu's own command ids run upwards from the first command in the order of the
            // entries, while the editor's command for entry i is kept in values[i]. The state is
            // therefore asked for by the former and reported with the latter.
            const UINT state = menu->menu.GetMenuState(kRButtonFirstCommand + static_cast<UINT>(i), MF_BYCOMMAND);
            entries.emplace_back(menu->values[i], (state & MF_GRAYED) == 0);
        }
        return entries;
    }

    std::unique_ptr<CDialogTestScope> scope;
    std::unique_ptr<CPDialog2> dialog;
    CAltGrid window;
};

TEST_F(AltGridWindowTest, AttachingRegistersTheEditAndTheNoteList)
{
    Open(false);
    FindHeading(report.GetDataDocument(), "S3000")->SetNoteNumber(3);
    OpenWindow("S0320");
    auto* edit = dynamic_cast<CPArGridGXEditControl2*>(window.GetRegisteredControl(kAltGridEditId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_pAltGrid, &window);
    EXPECT_EQ(window.GetRegisteredControl(kAltGridNoteListId), window.GetNoteList());
    ASSERT_NE(grid.GetNoteList(), nullptr);
    EXPECT_EQ(grid.GetNoteList(), window.GetNoteList());
    // The heading row, the two table rows of S0320 and the extra row.
    EXPECT_EQ(window.GetRowCount(), 4);
    EXPECT_EQ(std::string(window.GetCellText(1, 1).GetString()), "Not 3 Kassa och bank");
}

TEST_F(AltGridWindowTest, CellStyleFollowsTheReportTextStyles)
{
    Open(false);
    OpenWindow("S0300");
    CGridCellStyle heading, sum, plain, text;
    // Style coordinates are one higher than the data's: (1, 2) is the heading of data column 1,
    // and (6, 2) is data row 5, column 1, which holds "x".
    ASSERT_TRUE(window.GetStyleRowCol(1, 2, heading, 0, 0));
    // This is data cell (4, 1), while "#SUM#" stands in column 4 of that row. One sum cell makes
    // the whole row bold.
    ASSERT_TRUE(window.GetStyleRowCol(5, 2, sum, 0, 0));    // the row that holds #SUM#
    ASSERT_TRUE(window.GetStyleRowCol(6, 2, plain, 0, 0));
    ASSERT_TRUE(window.GetStyleRowCol(6, 1, text, 0, 0));
    EXPECT_EQ(heading.italic, 1);
    EXPECT_TRUE(sum.IsBold());
    EXPECT_FALSE(plain.IsBold());
    EXPECT_EQ(plain.hAlign, 2);  // a number column
    EXPECT_EQ(text.hAlign, 0);   // the text column
    EXPECT_EQ(std::string(plain.value.GetString()), "x");
    // The face and size of the report's table style, and a cell's own underline.
    const CArStyleSettings& report = GetReportStyle();
    EXPECT_EQ(plain.pointSize, report.tableSize);
    EXPECT_EQ(std::string(plain.faceName), std::string(report.tableFont));
    EXPECT_NE(plain.underline, 1);
    grid.GetTable()->GetCell(1, 4)->m_underline = 1;
    CGridCellStyle underlined;
    ASSERT_TRUE(window.GetStyleRowCol(6, 2, underlined, 0, 0));
    EXPECT_EQ(underlined.underline, 1);
    // Back to -1, so that the cell has no underline of its own in the checks that follow.
    grid.GetTable()->GetCell(1, 4)->m_underline = -1;

    // The current cell is left-aligned; Ctrl+Enter neither moves nor stores it.
    window.SetFocus();
    window.SetCurrentCell(6, 2);
    PumpGuiEvents();
    CGridCellStyle current;
    ASSERT_TRUE(window.GetStyleRowCol(6, 2, current, 0, 0));
    EXPECT_EQ(current.hAlign, 0);
    // Ctrl is pressed as real input, since the key handler has to see it held down when Enter
    // arrives. It is released straight after, so that it does not affect later input.
    DeliverInput(window.m_hWnd, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_TRUE(window.ProcessKeys(&window, WM_KEYDOWN, VK_RETURN, 1, 0));
    DeliverInput(window.m_hWnd, WM_KEYUP, VK_CONTROL, 0);
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(window.GetKitCurrentCell(row, col));
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 2);

    // The format marks of a bold cell.
    grid.GetTable()->GetCell(1, 3)->m_bold = 1;
    // Both flags start with the opposite of the expected result. The row and column on the next
    // line are data coordinates, unlike those passed to GetStyleRowCol above.
    bool cellMark = false, rowMark = true;
    EXPECT_TRUE(window.GetFormatMarks(4, 1, cellMark, rowMark));
    EXPECT_TRUE(cellMark);
    EXPECT_FALSE(rowMark);
    window.Invalidate();
    CDialogDriver driver(*dialog);
    // Seven rows are the five of the table plus the heading and the extra row. Waiting here lets
    // the pending drawing finish before the picture is taken.
    EXPECT_TRUE(WaitForGui([&] { return window.GetRowCount() == 7; }));
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/altgrid-tabell.png"));
}

TEST_F(AltGridWindowTest, CellEditDrawsTheMarksOfOwnFormatting)
{
    Open(false);
    OpenWindow("S0300");
    ASSERT_NE(window.GetEdit(), nullptr);
    grid.GetTable()->GetCell(1, 3)->m_bold = 1;  // own bold in a row without own formatting
    grid.GetTable()->GetRow(4)->m_italic = 1;    // the next row's own italic
    // Window coordinates: the data row and column plus one.
    struct Case { ROWCOL row, col; bool cell, rowMark; } cases[] = {
        {5, 2, true, false}, {5, 1, false, false}, {6, 1, false, true}, {6, 2, false, false},
    };
    for (const Case& c : cases) {
        CArCellPicture cell(window, *window.GetEdit(), c.row, c.col);
        // The marks are read from the drawn cell, not from the grid data. The row mark is drawn in
        // the first column only: (6, 1) has it and (6, 2), in the same italic row, has not.
        EXPECT_EQ(cell.HasCellMark(), c.cell) << c.row << "," << c.col;
        EXPECT_EQ(cell.HasRowMark(), c.rowMark) << c.row << "," << c.col;
    }
}

TEST_F(AltGridWindowTest, TableMenuEnablesByTheLocks)
{
    Open(false);
    OpenWindow("S0400");
    window.SetFocus();
    // Window cell (2, 1) is data row 1, column 0, the row with the K2 lock. The menu is filled for
    // this cell in all three situations below.
    window.SetCurrentCell(2, 1);
    PumpGuiEvents();
    using Entries = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(MenuEntries(), (Entries{{506, true}, {505, true}, {45014, true}, {45008, true}, {45009, true},
                                      {45015, true}, {45003, true}, {45004, true}, {45010, true}, {45011, true},
                                      {45016, true}}));
    // Under K2 a locked, tagged table leaves only the always-enabled commands; with the English
    // translation on, the translation command joins them.
    SetClosing(true);
    // Any callback that returns a value other than 0 would do; it adds command 45023 to the end of
    // the menu.
    GetTranslateDialogContext().englishReportSetting = [] { return 1; };
    EXPECT_EQ(MenuEntries(), (Entries{{506, false}, {505, false}, {45014, false}, {45008, true}, {45009, true},
                                      {45015, true}, {45003, false}, {45004, true}, {45010, false}, {45011, false},
                                      {45016, false}, {45023, true}}));
    // A free alternative: the row lock alone keeps deletion off.
    ctrl.GetCurrentAlternative()->m_noXbrlExport = 1;
    // The menu is stricter than CanDeleteRow, which allows deleting this row under K2: command 505
    // stays disabled because the row is locked, while 506 and 45014 are enabled again.
    Entries entries = MenuEntries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<int, bool>{506, true}));
    EXPECT_EQ(entries[1], (std::pair<int, bool>{505, false}));
    EXPECT_EQ(entries[2], (std::pair<int, bool>{45014, true}));
}

} // namespace
