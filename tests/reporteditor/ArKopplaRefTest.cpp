// The linking of table rows and cells to the group consolidation's template: the two template
// readers and what they offer, the use counts, the working copy's rules and its write-back, and
// the dialog under the test display.

#include "ArDialogTestSupport.h"
#include "ArEditorPageSupport.h"
#include "ArEditorTestSupport.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/GridKit.h"
#include "print/PrintContext.h"
#include "reporteditor/AltGrid.h"
#include "reporteditor/ArDlg.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"
#include "reporteditor/ArKopplaRef.h"
#include "reporteditor/ArKopplaRefDlg.h"
#include "reporteditor/ArSparaKontoDlg.h"
#include "reporteditor/ArKopplaRefPreview.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Callers often write `Fixture(...).c_str()` inside a call: the temporary string lives until that
// full expression ends, so the pointer is good for the length of the call.
std::string Fixture(const char* name)
{
    return std::string(ARDENO_FIXTURES) + "/reporteditor/" + name;
}

// Turns positions into the template's row list into their reference texts, in the same order, so
// that a test can compare against a plain list. The positions are not checked; they must come from
// `ReferenceChoices` on the same template, since a negative one would be cast to a huge index.
std::vector<std::string> RefsOf(const CKopplaRefTemplate& tmpl, const std::vector<int>& rows)
{
    std::vector<std::string> refs;
    for (int row : rows)
        refs.push_back(tmpl.rows[static_cast<size_t>(row)].kopplingsRef.GetString());
    return refs;
}

// The column types of the report language's text and amount columns.
constexpr int kTextColumn = 63040;
constexpr int kAmountColumn = 63080;

// A table of a text column, then `current` "Aktuellt" and `previous` "Föregående" amount
// columns, with the rows Kassa, Bank, a subtotal and a sum.
std::unique_ptr<CRepTabell> MakeTable(int current, int previous)
{
    // Index -1 adds each column after those already there, so column 0 is the text column, then
    // come the current year's columns and last the previous year's. With `current` 2 and
    // `previous` 1 the amounts are columns 1, 2 and 3, and column 3 is the previous year's. With 0
    // and 0 only the text column is left.
    auto table = std::make_unique<CRepTabell>(1);
    table->InsertColumn(-1, "Post", kTextColumn, 40, "");
    for (int i = 0; i < current; ++i)
        table->InsertColumn(-1, i == 0 ? "2026" : "Budget", kAmountColumn, 20, "Aktuellt");
    for (int i = 0; i < previous; ++i)
        table->InsertColumn(-1, i == 0 ? "2025" : "Utfall", kAmountColumn, 20, "Föregående");
    const char* names[] = {"Kassa", "Bank", "Delsumma", "Summa"};
    for (int r = 0; r < 4; ++r) {
        table->AppendRow();
        table->SetCellText(0, r, names[r]);
        // Rows 2 and 3 get a sum marker in each amount column where the others get "100". The
        // tests of which cells take a reference depend on these two rows.
        for (int c = 1; c < table->GetColumnCount(); ++c)
            table->SetCellText(c, r, r == 2 ? "#DELSUM#" : r == 3 ? "#SUM#" : "100");
    }
    return table;
}

// A data document with the heading "Kassa och bank" (S1030) holding the table being linked and
// a row-level heading "Övrigt" whose table already uses "K-01" in both years.
struct CLinkReport
{
    // Builds the whole report and makes it the one found through the global report context. The
    // heading to link starts at cell level (row level 0, references on cells) and the other at row
    // level (1, references on rows), so a single fixture covers both modes.
    explicit CLinkReport(int current = 1, int previous = 1)
    {
        auto doc = std::make_unique<CReportDoc>("Data");
        doc->m_formatVersion = "133";
        auto heading = std::make_unique<CReportRub>("Kassa och bank");
        heading->SetLevel(1);
        heading->m_documentId = "S1030";
        heading->SetLinkRowLevel(0);
        auto alt = std::make_unique<CReportAlt>("Kassa");
        alt->AddItem(MakeTable(current, previous));
        heading->SetChosenAlternative(std::move(alt));
        // The raw pointer is taken before the heading is moved into the document. Moving a
        // `unique_ptr` leaves the object where it is, so the pointer stays good for as long as the
        // report keeps its data document.
        this->heading = heading.get();
        doc->AppendHeading(std::move(heading));

        auto other = std::make_unique<CReportRub>("Övrigt");
        other->SetLevel(1);
        other->m_documentId = "S0260";
        other->SetLinkRowLevel(1);
        auto otherAlt = std::make_unique<CReportAlt>("Övrigt");
        auto otherTable = MakeTable(1, 1);
        // One use that is there from the start: the counts of "K-01" begin at 1 in both years, and
        // a test that links "K-01" once more meets a reference already in use.
        otherTable->GetRow(0)->m_linkReference = "K-01";
        otherAlt->AddItem(std::move(otherTable));
        other->SetChosenAlternative(std::move(otherAlt));
        doc->AppendHeading(std::move(other));

        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        report.SetDataDocument(std::move(doc));
        GetReportContext().reportCtrl = &report;
    }
    ~CLinkReport()
    {
        // Clears the global pointer only if it still points at this report. Without the test,
        // destroying one report would also unregister another that had been set after it.
        if (GetReportContext().reportCtrl == &report)
            GetReportContext().reportCtrl = nullptr;
    }
    CRepTabell* Table() const
    {
        // The cast is unchecked. It holds because the constructor adds the table as the first item
        // of the chosen alternative.
        return static_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
    }
    // Owns the documents; `heading` below only points into the data document.
    CReportCtrl report;
    CReportRub* heading = nullptr;
};

// Resets the program-wide state on both sides of each test: the closing's data, the report context
// and what the linking remembers between dialogs. A test may thus leave any of them changed
// without affecting the next.
class ArKopplaRefTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        ResetReportContext();
        ResetKopplaRefMemory();
    }
    void TearDown() override
    {
        ResetKopplaRefMemory();
        ResetReportContext();
        GetBokfData().Reset();
    }
    // Answers message boxes in place of a user. `QueueButton` must come before the action that
    // raises the box, and `Shown()` grows over the whole test, which is why loops compare it with
    // a size taken beforehand.
    CScriptedMessageBoxes boxes;
};

// ---- Readers --------------------------------------------------------------------------------------

TEST_F(ArKopplaRefTest, DefaultFormatRegistersHeadingsAtTheirFirstAlternativeWithRows)
{
    CKopplaRefTemplate tmpl;
    // A fatal check, as the lines below index into the lists that this read fills.
    ASSERT_EQ(ReadDefaultReferenceTemplate(Fixture("koppla-standard.xml").c_str(), tmpl), KopplaRefReadResult::Ok);
    // "Noter" has no alternative of its own and is not offered; its nested headings are, in order.
    ASSERT_EQ(tmpl.headings.size(), 3u);
    EXPECT_EQ(tmpl.headings[0].radNamn, "Kassa och bank");
    EXPECT_EQ(tmpl.headings[0].docId, "S1030");
    EXPECT_EQ(tmpl.headings[1].docId, "S1020");
    EXPECT_EQ(tmpl.headings[2].docId, "S0260");
    // The alternative without rows is skipped.
    ASSERT_EQ(HeadingAlternatives(tmpl, 0).size(), 3u);
    // `alternatives` is one list for the whole template. The first heading's three come first, so
    // index 2 is the last of that heading's alternatives.
    EXPECT_EQ(tmpl.alternatives[2].name, "Sammanslagen");
    EXPECT_TRUE(tmpl.alternatives[2].isDefault);

    struct Case
    {
        int heading, alternative;
        std::vector<std::string> refs;
    };
    // The last three cases are out of range: alternative 3 where the heading has 0 to 2, heading 3
    // where the template has 0 to 2, and heading -1, which stands for no selection. Each must give
    // an empty list, not an error.
    const Case cases[] = {
        {0, 0, {"K-01", "K-02"}}, {0, 1, {"K-11"}}, {0, 2, {"K-21", "K-29"}}, {1, 0, {"M-01"}},
        {2, 0, {"V-01"}},         {0, 3, {}},       {3, 0, {}},               {-1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefsOf(tmpl, ReferenceChoices(tmpl, false, c.heading, c.alternative)), c.refs)
            << c.heading << "/" << c.alternative;
}

// A heading of this format holds no rows of its own, only a position in one common row list and a
// level. Its range starts at that position and has to be worked out from the headings that follow.
TEST_F(ArKopplaRefTest, UserFormatOffersRowsUpToTheNextHeadingOfTheSameOrAHigherLevel)
{
    CKopplaRefTemplate tmpl;
    ASSERT_EQ(ReadUserReferenceTemplate(Fixture("koppla-anvandare.xml").c_str(), tmpl), KopplaRefReadResult::Ok);
    EXPECT_EQ(tmpl.unit, "kkr");
    ASSERT_EQ(tmpl.headings.size(), 5u);
    // The ids are read from the file and are not positions: the heading at index 1 has id 2 and
    // the row at index 3 has id 13. `ReferenceChoices` works with positions.
    EXPECT_EQ(tmpl.headings[1].unikId, 2);
    EXPECT_EQ(tmpl.rows[3].unikId, 13);
    // The ranges nest. Heading 1 offers rows 1 to 3, all of them also offered by heading 0, and
    // heading 2 offers rows 2 and 3 out of those. Row 4 belongs to heading 3, whose level 2 ends
    // both heading 1 and heading 2.
    const std::vector<std::vector<std::string>> expected = {
        {"U-00", "U-01", "U-02", "U-03", "U-04"}, // level 1: the next level-1 heading points past the rows
        {"U-01", "U-02", "U-03"},                 // level 2: up to the next level-2 heading
        {"U-02", "U-03"},                         // level 3: ended by a level-2 heading
        {"U-04"},
        {},                                       // Pos past the rows
    };
    // The alternative is passed as -1 because user templates have none.
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(RefsOf(tmpl, ReferenceChoices(tmpl, true, h, -1)), expected[static_cast<size_t>(h)]) << h;
}

// Goes through `ReadReferenceTemplate`, which picks the reader by the `user` flag and shows the
// message itself, while the tests above call the two readers directly and look at their result
// codes.
TEST_F(ArKopplaRefTest, EachFailureShowsItsMessageAndAnEarlyFailureKeepsTheTemplate)
{
    const std::filesystem::path big = std::filesystem::temp_directory_path() / "koppla-stor-mall.xml";
    {
        // The inner block closes the stream, so the text is on disk before the size is set below.
        std::ofstream out(big, std::ios::binary);
        out << "<Export/>";
    }
    // Grows the file to one byte above the limit. The start is still well-formed XML, so the size
    // is the only thing the reader can object to before parsing.
    std::filesystem::resize_file(big, kMaxReferenceTemplateBytes + 1);
    const std::string missing = Fixture("finns-inte.xml");
    struct Case
    {
        std::string path;
        bool user;
        std::string message;
    };
    const Case cases[] = {
        {missing, false, "Hittar inte filen '" + missing + "'."},
        {missing, true, "Hittar inte filen '" + missing + "'."},
        {big.string(), false, "Minnesbrist!"},
        {Fixture("koppla-skadad-standard.xml"), false, "Felaktigheter i mallfilen."},
        {Fixture("koppla-skadad-anvandare.xml"), true, "Felaktig Tovra Lumaro mallfil"},
        // Each reader asks for its own elements.
        {Fixture("koppla-anvandare.xml"), false, "Felaktigheter i mallfilen."},
        {Fixture("koppla-standard.xml"), true, "Felaktig Tovra Lumaro mallfil"},
    };
    for (const Case& c : cases) {
        CKopplaRefTemplate tmpl;
        // A heading placed there beforehand shows whether a failed read touches the caller's
        // template: the count must still be 1 afterwards.
        tmpl.headings.push_back({7, "Kvar", 0, 0, "S1"});
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(ReadReferenceTemplate(c.path.c_str(), c.user, tmpl)) << c.path;
        // Fatal, because without a new box `LastText` would give the message of an earlier case.
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.path;
        EXPECT_EQ(boxes.LastText(), c.message.c_str());
        EXPECT_EQ(tmpl.headings.size(), 1u) << c.path;
    }
    std::filesystem::remove(big);
}

// Every table of the shipped report template finds the heading of its document in the shipped
// consolidation template, and that heading offers rows.
TEST_F(ArKopplaRefTest, ShippedTemplateLinksEveryTableOfTheShippedReport)
{
    // Uses the shipped files, not fixtures, so a change to either template that breaks their
    // pairing by document id fails here.
    CKopplaRefTemplate tmpl;
    ASSERT_TRUE(ReadReferenceTemplate(CString(ARDENO_MALL) + "/LumaroMall.xml", false, tmpl));
    EXPECT_TRUE(boxes.Shown().empty());
    CReportCtrl report;
    ASSERT_EQ(report.LoadTemplate((std::string(ARDENO_MALL) + "/ardok.mal").c_str()), 1);
    CReportDoc* doc = report.GetTemplateDocument();
    ASSERT_NE(doc, nullptr);
    int tables = 0;
    // Walks the heading tree depth first. The type is written out as `std::function` because the
    // lambda calls itself, which it could not do through an `auto` variable whose type is still
    // being deduced.
    std::function<void(CReportRub*)> visit = [&](CReportRub* heading) {
        bool hasTable = false;
        // Looks through all alternatives, not just one, so a heading counts as soon as any of them
        // holds a table.
        for (int a = 0; a < heading->GetAlternativeCount(); ++a)
            for (int i = 0; i < heading->GetAlternative(a)->GetItemCount(); ++i)
                hasTable = hasTable || heading->GetAlternative(a)->GetItem(i)->GetKind() == REPITEM_TABLE;
        if (hasTable) {
            ++tables;
            int found = -1;
            // Ids are compared without regard to case. The loop runs to the end, so if an id
            // occurred twice the last heading would be used.
            for (size_t h = 0; h < tmpl.headings.size(); ++h)
                if (tmpl.headings[h].docId.CompareNoCase(heading->GetDocumentId()) == 0)
                    found = static_cast<int>(h);
            // The assertion returns from the lambda only: the subheadings of a failing heading are
            // skipped, but the walk goes on with its siblings. It compiles here because the lambda
            // returns nothing.
            ASSERT_GE(found, 0) << heading->GetDocumentId().GetString();
            // Asks for the first alternative, index 0, which is enough to show that the heading
            // has something to offer.
            EXPECT_FALSE(ReferenceChoices(tmpl, false, found, 0).empty()) << heading->GetDocumentId().GetString();
        }
        for (int s = 0; s < heading->GetSubHeadingCount(); ++s)
            visit(heading->GetSubHeading(s));
    };
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        visit(doc->GetHeading(i));
    // The shipped report has tables in nine documents, the certificate of adoption's among them.
    EXPECT_GE(tables, 9);
}

// ---- Counts and the working copy --------------------------------------------------------------

TEST_F(ArKopplaRefTest, UsesAreCountedInTheModeOfEachTablesHeading)
{
    // Two current columns and one previous make columns 1 and 2 count as current and column 3 as
    // previous. `GetCell` takes the column first and then the row.
    CLinkReport report(2, 1);
    CRepTabell* table = report.Table();
    table->GetCell(1, 0)->m_linkRowReference = "K-02";
    table->GetCell(2, 1)->m_linkRowReference = "K-02";
    table->GetCell(3, 0)->m_linkRowReference = "K-11";
    // A row reference of a cell-level table counts nothing.
    table->GetRow(0)->m_linkReference = "K-99";
    CKopplaRefCounters counters;
    CountReferenceUses(*report.report.GetDataDocument(), counters);
    // The counts are kept as text, hence the comparison with "2". "K-02" stands in columns 1 and
    // 2, both current, which gives 2 there and no entry at all for the previous year.
    EXPECT_EQ(counters.current.at("K-02"), "2");
    EXPECT_EQ(counters.previous.at("K-11"), "1");
    // Comes from the other heading's table: it is linked at row level, and one row reference
    // counts once in each year.
    EXPECT_EQ(counters.current.at("K-01"), "1");
    EXPECT_EQ(counters.previous.at("K-01"), "1");
    EXPECT_EQ(counters.current.count("K-99"), 0u);
    EXPECT_EQ(counters.previous.count("K-02"), 0u);

    // The linked table counted at row level instead: its row reference counts in both years.
    CountReferenceUses(*report.report.GetDataDocument(), counters, table, 1);
    EXPECT_EQ(counters.current.at("K-99"), "1");
    EXPECT_EQ(counters.previous.at("K-99"), "1");
    // The second count starts from nothing and does not add to the first: "K-02", which stood at
    // 2, has no entry now that the cells of this table are left out.
    EXPECT_EQ(counters.current.count("K-02"), 0u);
}

TEST_F(ArKopplaRefTest, TheGridHasAPairOfColumnsPerYearColumnInCellModeAndThreeInRowMode)
{
    struct Case
    {
        int current, previous, cellColumns;
    };
    // Cell mode has one column for the row names and two for each amount column: 1 + 2 * (1 + 1) =
    // 5, 1 + 2 * (2 + 1) = 7, and 1 without amount columns. Row mode has three whatever the table
    // looks like, and no heading row, so its rows go from five to four.
    for (const Case& c : {Case{1, 1, 5}, Case{2, 1, 7}, Case{0, 0, 1}}) {
        CLinkReport report(c.current, c.previous);
        CARKopplaRefData data(report.heading, report.Table());
        EXPECT_EQ(data.GetColCount(), c.cellColumns);
        EXPECT_EQ(data.GetRowCount(), 5); // the heading row and four rows
        data.SetRowLevel(true);
        EXPECT_EQ(data.GetColCount(), 3);
        EXPECT_EQ(data.GetRowCount(), 4);
        // The mode is held in the working copy; `ApplyToDocument` is what carries it to the
        // heading.
        EXPECT_EQ(data.m_workRowLevel, 1);
    }
    CLinkReport report;
    CARKopplaRefData data(report.heading, report.Table());
    CString text;
    // With one column per year, columns 1 and 2 are the current year's pair and 3 and 4 the
    // previous year's. In each pair the first shows the template's row name and the second takes
    // the reference.
    EXPECT_EQ(data.GetColumnHeading(text, 0), "Rader i Tovra Ardeno");
    EXPECT_EQ(data.GetColumnHeading(text, 3), "Rader i Tovra Lumaro");
    EXPECT_EQ(data.GetColumnHeading(text, 4), "Koppla till RadID Tovra Lumaro");
    // The heading row shows the column's heading above its pair; table rows their first cell.
    EXPECT_EQ(data.GetCellText(text, 0, 3), "2025");
    // Grid row 2 is table row 1, because the heading row takes grid row 0 in cell mode.
    EXPECT_EQ(data.GetCellText(text, 2, 0), "Bank");
    EXPECT_EQ(data.GetCellControl(1, 2), 612);
    EXPECT_EQ(data.GetCellControl(1, 1), 608);
    EXPECT_EQ(data.GetColumnPercent(0), 20);
}

TEST_F(ArKopplaRefTest, OnlyReferenceCellsOfRowsWithoutSumsTakeAReference)
{
    CLinkReport report;
    CARKopplaRefData data(report.heading, report.Table());
    // Cell level: grid row 0 the headings, rows 1..4 the table's; column 2 and 4 the references.
    struct Case
    {
        bool rowLevel;
        int row, col;
        bool editable;
    };
    // The same grid position means different things in the two modes. Row 0, column 2 is a heading
    // in cell mode but the first table row's reference in row mode. The subtotal is row 3 in cell
    // mode and row 2 in row mode, and the sum row 4 and row 3.
    const Case cases[] = {
        {false, 1, 2, true},  {false, 2, 4, true},  {false, 0, 2, false}, {false, 1, 1, false},
        {false, 1, 0, false}, {false, 3, 2, false}, {false, 4, 4, false}, {true, 0, 2, true},
        {true, 1, 1, false},  {true, 2, 2, false},  {true, 3, 2, false},
    };
    for (const Case& c : cases) {
        data.SetRowLevel(c.rowLevel);
        EXPECT_EQ(!data.IsReadOnly(c.row, c.col), c.editable) << c.rowLevel << " " << c.row << "," << c.col;
        // `SetReference` has to refuse by itself and not rely on the grid asking `IsReadOnly`
        // first, since callers can reach it without the grid.
        EXPECT_EQ(data.SetReference(c.row, c.col, "X-1"), c.editable) << c.rowLevel << " " << c.row << "," << c.col;
    }
    // No counters are attached to this working copy, and none of the edits may raise a question.
    EXPECT_TRUE(boxes.Shown().empty());
}

// Follows one set of counters through linking, a refused and an accepted duplicate, the other
// year's column, clearing and a switch to row level. The steps build on each other: each expected
// count assumes the edits before it.
TEST_F(ArKopplaRefTest, AReferenceInUseAsksOnceAndTheCountsFollowEveryEdit)
{
    CLinkReport report;
    CARKopplaRefData data(report.heading, report.Table());
    CKopplaRefCounters counters;
    CountReferenceUses(*report.report.GetDataDocument(), counters);
    // The working copy keeps the counts up to date in the caller's object, so they have to be
    // filled from the document first. Otherwise the other table's use of "K-01" would be unknown
    // at the end of this test.
    data.SetCounters(&counters);
    CKopplaRefTemplate tmpl;
    ASSERT_EQ(ReadDefaultReferenceTemplate(Fixture("koppla-standard.xml").c_str(), tmpl), KopplaRefReadResult::Ok);
    // The template is what turns a reference into a row name; `false` says that it is in the
    // default format.
    data.SetTemplate(&tmpl, false);

    ASSERT_TRUE(data.SetReference(1, 2, "K-02"));
    EXPECT_EQ(counters.current.at("K-02"), "1");
    CString text;
    // Grid row 1 is the table's own row "Kassa", so the text "Bank" can only be the name of the
    // template's row "K-02".
    EXPECT_EQ(data.GetCellText(text, 1, 1), "Bank");
    // The same reference on another row: one question; "Avbryt" keeps the first link alone.
    boxes.QueueButton(2);
    EXPECT_FALSE(data.SetReference(2, 2, "K-02"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Referensen finns redan vald för annan rad. Vill du fortsätta?");
    // The refused edit has left the cell empty, and the count below stays at 1.
    EXPECT_EQ(data.GetReference(2, 2), "");
    EXPECT_EQ(counters.current.at("K-02"), "1");
    // "OK" links it twice.
    boxes.QueueButton(1);
    EXPECT_TRUE(data.SetReference(2, 2, "K-02"));
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(counters.current.at("K-02"), "2");
    // The previous year's column has its own counter: no question there.
    EXPECT_TRUE(data.SetReference(1, 4, "K-02"));
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(counters.previous.at("K-02"), "1");
    // Clearing counts down in both counters; the last use removes the entry.
    EXPECT_TRUE(data.SetReference(2, 2, ""));
    EXPECT_EQ(counters.current.at("K-02"), "1");
    EXPECT_EQ(counters.previous.count("K-02"), 0u);
    EXPECT_TRUE(data.SetReference(1, 2, ""));
    EXPECT_EQ(counters.current.count("K-02"), 0u);
    // A reference the other table uses in both years asks once in row level.
    data.SetRowLevel(true);
    // The other table already uses "K-01" once in each year, so this edit asks. No button is
    // queued for the question, and the edit goes through.
    EXPECT_TRUE(data.SetReference(0, 2, "K-01"));
    EXPECT_EQ(boxes.Shown().size(), 3u);
    // One use from the other table and one from this row give 2, in both counters, since a row
    // reference applies to both years.
    EXPECT_EQ(counters.current.at("K-01"), "2");
    EXPECT_EQ(counters.previous.at("K-01"), "2");
    // Nothing reached the document.
    EXPECT_EQ(report.Table()->GetRow(0)->m_linkReference, "");
}

// Sets references of both kinds and then saves and loads the report, to show that cell and row
// references live side by side in the file whichever mode the heading is left in.
TEST_F(ArKopplaRefTest, OkWritesTheLinksAndTheHeadingsChoicesWhichTheSavedReportKeeps)
{
    CLinkReport report;
    CARKopplaRefData data(report.heading, report.Table());
    ASSERT_TRUE(data.SetReference(1, 2, "K-01"));
    ASSERT_TRUE(data.SetReference(2, 4, "K-02"));
    // Written straight into the working table. The working copy is in cell mode at this point,
    // where `SetReference` takes only cells.
    data.GetWorkingTable().GetRow(1)->m_linkReference = "K-21";
    // The two choices that the dialog's combo boxes make are set by hand here, as this test runs
    // without a dialog.
    data.m_workDocId = "S1020";
    data.m_workAltIndex = 2;
    data.SetRowLevel(true);
    // Still the old id: the changes above are in the working copy until `ApplyToDocument`.
    EXPECT_EQ(report.heading->GetDocumentId(), "S1030");
    data.ApplyToDocument();
    EXPECT_EQ(report.heading->GetDocumentId(), "S1020");

    const std::string path = (std::filesystem::temp_directory_path() / "koppla-ArDok.bin").string();
    ASSERT_EQ(report.report.SaveDataFile(path.c_str()), 1);
    CReportCtrl read;
    std::ifstream saved(path, std::ios::binary);
    // The whole file is read as text only so that a failed load can print it.
    const std::string savedText((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    ASSERT_EQ(read.LoadDataFile(path.c_str()), 1) << savedText;
    std::filesystem::remove(path);
    // Looked up by name because the loaded report has objects of its own; `report.heading` points
    // into the original one.
    CReportRub* heading = read.GetDataDocument()->FindByName("Kassa och bank");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetDocumentId(), "S1020");
    EXPECT_EQ(heading->GetLinkAlternativeIndex(), 2);
    EXPECT_EQ(heading->GetLinkRowLevel(), 1);
    auto* table = static_cast<CRepTabell*>(heading->GetChosenAlternative()->GetItem(0));
    EXPECT_EQ(table->GetCell(1, 0)->m_linkRowReference, "K-01");
    EXPECT_EQ(table->GetCell(2, 1)->m_linkRowReference, "K-02");
    EXPECT_EQ(table->GetRow(1)->m_linkReference, "K-21");
    EXPECT_EQ(table->GetCellText(0, 1), "Bank");
}

// ---- The dialog -----------------------------------------------------------------------------------

class CFakeExport : public CKopplaRefExportService
{
public:
    // Writes one element per cell reference, row by row, and ignores row references. That is
    // enough to see whether the working table, and not the document's, was handed over. The
    // arguments are kept for the test to inspect.
    CString WriteNoteLinksXml(const CRepTabell* replaced, const CRepTabell& replacement, bool rowLevel) override
    {
        replacedTable = replaced;
        noteFlag = rowLevel;
        CString text = "<ArsRedovisningKopplingsRefNot>";
        // A position without a cell gives null and is passed over, like a cell without a
        // reference.
        for (int r = 0; r < replacement.GetRowCount(); ++r)
            for (int c = 0; c < replacement.GetColumnCount(); ++c)
                if (const CRepTabellCell* cell = replacement.GetCell(c, r); cell && !cell->m_linkRowReference.IsEmpty())
                    text += "<NotRad KopplingsRef=\"" + cell->m_linkRowReference + "\"/>";
        return text + "</ArsRedovisningKopplingsRefNot>";
    }
    // Kept only to compare addresses; it is not owned.
    const CRepTabell* replacedTable = nullptr;
    // Starts as true so that finding it false proves that the export ran and was given cell level.
    bool noteFlag = true;
};

class CFakeCheck : public CKopplaRefCheckService
{
public:
    // Records the text instead of opening a window, so the script that clicks the button can go on
    // at once.
    void ShowPreview(CWnd*, const CString& text) override { shown.push_back(text); }
    std::vector<CString> shown;
};

// Each test opens the real dialog and drives it from a queued script, with the fixture folder's
// template as the program's own.
class ArKopplaRefDlgTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        ResetKopplaRefMemory();
        // A closing for which linking is allowed. With K2 annual accounts the command is refused,
        // which one test below sets up on purpose.
        SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL);
    }
    void RestoreServices() override
    {
        // The chooser and the two services refer to objects local to a test, so they must be taken
        // out before another test can reach them.
        SetFileChooser(nullptr);
        GetStartupRegistry().RemoveService<CKopplaRefExportService>();
        GetStartupRegistry().RemoveService<CKopplaRefCheckService>();
        ResetKopplaRefMemory();
    }
    // Runs the dialog over the report's table with the fixture as the program's template.
    int Run(CLinkReport& report, const std::function<void(CARKopplaRefDlg&, CDialogDriver&)>& script,
            const char* defaultTemplate = "koppla-standard.xml")
    {
        // A new working copy for each run: whatever a script changes is lost unless it closes with
        // OK, so one report can serve several runs.
        CARKopplaRefData data(report.heading, report.Table());
        CARKopplaRefDlg dialog(nullptr, data);
        // Has to be set before `DoModal`, since the template is read when the dialog opens.
        dialog.m_defaultPath = Fixture(defaultTemplate).c_str();
        // Queued first because `DoModal` blocks until the dialog closes. The script must therefore
        // close it itself, or the test never returns. The cast inside holds because this dialog is
        // the next modal one to open.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            script(static_cast<CARKopplaRefDlg&>(d), driver);
        });
        return static_cast<int>(dialog.DoModal());
    }
    static int Selected(CDialogDriver& driver, int id)
    {
        // Gives -1 when nothing is selected. The cast is unchecked, so `id` must be that of a
        // combo box.
        return static_cast<CComboBox*>(driver.Item(id))->GetCurSel();
    }
    static int Count(CDialogDriver& driver, int id)
    {
        return static_cast<CComboBox*>(driver.Item(id))->GetCount();
    }
    CScriptedMessageBoxes boxes;
};

TEST_F(ArKopplaRefDlgTest, OpensOnTheHeadingOfTheDocumentWithItsStoredOrDefaultAlternative)
{
    CLinkReport report;
    Run(report, [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_KOPPLAREF_DOCUMENT), "Kassa och bank");
        EXPECT_EQ(Count(driver, IDC_KOPPLAREF_HEADING), 3);
        // The document's id "S1030" is that of the template's first heading, so index 0 is chosen.
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_HEADING), 0);
        EXPECT_EQ(Count(driver, IDC_KOPPLAREF_ALTERNATIVE), 3);
        // No alternative is stored on the heading yet, so the one marked as default, index 2, is
        // taken; its rows are "K-21" and "K-29".
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_ALTERNATIVE), 2);
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_SOURCE), 0);
        EXPECT_EQ(driver.Text(IDC_KOPPLAREF_SOURCE), "koppla-standard.xml");
        EXPECT_EQ(RefsOf(d.GetTemplate(), d.GetData().Choices()), (std::vector<std::string>{"K-21", "K-29"}));
        // Without the preview's services the button is off.
        EXPECT_FALSE(driver.Item(IDC_KOPPLAREF_PREVIEW)->IsWindowEnabled());
        // The window must be on screen before the picture is taken.
        EXPECT_TRUE(WaitForGui([&] { return d.IsWindowVisible() != FALSE; }));
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/ar-koppla-referenser.png").GetString()));
        // 2 is `IDCANCEL`. Nothing was changed, so closing asks nothing, as the check for boxes
        // after the run confirms.
        driver.Click(2);
    });
    EXPECT_TRUE(boxes.Shown().empty());

    // A stored index wins over the template's default: alternative 1 has the single row "K-11".
    report.heading->SetLinkAlternativeIndex(1);
    Run(report, [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_ALTERNATIVE), 1);
        EXPECT_EQ(RefsOf(d.GetTemplate(), d.GetData().Choices()), (std::vector<std::string>{"K-11"}));
        driver.Click(2);
    });
}

TEST_F(ArKopplaRefDlgTest, AnotherHeadingChangesTheDocumentIdOnlyOnOk)
{
    CLinkReport report;
    // Cancel after the change asks; "Nej" writes nothing.
    boxes.QueueButton(2);
    EXPECT_EQ(Run(report,
                  [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
                      // The new heading's id goes to the working copy at once, and the
                      // alternatives are refilled: this heading has one where the first had three.
                      driver.Choose(IDC_KOPPLAREF_HEADING, 1);
                      EXPECT_EQ(d.GetData().m_workDocId, "S1020");
                      EXPECT_EQ(Count(driver, IDC_KOPPLAREF_ALTERNATIVE), 1);
                      EXPECT_TRUE(d.GetData().SetReference(1, 2, "M-01"));
                      driver.Click(2);
                  }),
              IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Ska ändringar sparas?");
    // Three buttons here, so 2 means "Nej"; in the two-button questions elsewhere 2 means
    // "Avbryt".
    EXPECT_EQ(boxes.Shown()[0].labels.size(), 3u);
    EXPECT_EQ(report.heading->GetDocumentId(), "S1030");
    EXPECT_EQ(report.Table()->GetCell(1, 0)->m_linkRowReference, "");

    EXPECT_EQ(Run(report,
                  [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
                      driver.Choose(IDC_KOPPLAREF_HEADING, 1);
                      EXPECT_TRUE(d.GetData().SetReference(1, 2, "M-01"));
                      // The document still has its old id while the dialog is open, even though
                      // the combo box shows another heading.
                      EXPECT_EQ(report.heading->GetDocumentId(), "S1030");
                      driver.Click(IDC_KOPPLAREF_OK);
                  }),
              IDOK);
    EXPECT_EQ(report.heading->GetDocumentId(), "S1020");
    // Choosing another heading leaves the mode alone: the linking is still at cell level.
    EXPECT_EQ(report.heading->GetLinkRowLevel(), 0);
    EXPECT_EQ(report.Table()->GetCell(1, 0)->m_linkRowReference, "M-01");
}

TEST_F(ArKopplaRefDlgTest, RowLevelAsksAboutTheYearsWithSeveralColumns)
{
    // A year is named in the question when it has more than one column. With one column each, the
    // switch goes through without a question.
    struct Case
    {
        int current, previous;
        const char* years; // null: no question
    };
    const Case cases[] = {{2, 1, "'Aktuellt'"}, {1, 2, "'Föregående'"}, {2, 2, "'Aktuellt' och 'Föregående'"},
                          {1, 1, nullptr}};
    for (const Case& c : cases) {
        CLinkReport report(c.current, c.previous);
        const size_t before = boxes.Shown().size();
        // An answer is queued only where a question is expected. One left over would be used up by
        // the next box to come, the one that Cancel raises.
        if (c.years)
            boxes.QueueButton(2);
        Run(report, [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
            driver.Click(IDC_KOPPLAREF_ROW_LEVEL);
            const bool asked = boxes.Shown().size() > before;
            EXPECT_EQ(asked, c.years != nullptr) << c.current << "/" << c.previous;
            if (asked) {
                const std::string text = boxes.Shown()[before].text.GetString();
                // Only this part of the message is compared, so the rest of its wording can change
                // without failing the test.
                EXPECT_NE(text.find(std::string("flera kolumner med ") + c.years + " år."), std::string::npos) << text;
                // "Avbryt" unchecks the box and leaves the mode.
                EXPECT_EQ(static_cast<CButton*>(driver.Item(IDC_KOPPLAREF_ROW_LEVEL))->GetCheck(), 0);
                EXPECT_FALSE(d.GetData().IsRowLevel());
            } else {
                EXPECT_TRUE(d.GetData().IsRowLevel());
                EXPECT_EQ(d.GetData().GetColCount(), 3);
                // The recount covers this table in the new mode.
                EXPECT_EQ(d.GetCounters().current.at("K-01"), "1");
            }
            // Only a switch that went through counts as a change that Cancel asks about.
            if (!asked)
                boxes.QueueButton(2);
            driver.Click(2);
        });
    }
}

TEST_F(ArKopplaRefDlgTest, AK2AnnualClosingOnlyShowsTheRefusal)
{
    // Replaces the closing that `SetUp` chose.
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL);
    CLinkReport report;
    // No script is queued, since the refusal comes before any dialog is opened. The caller gets
    // the same result as from a cancelled dialog.
    EXPECT_EQ(LinkReferences(nullptr, report.heading, report.Table()), IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Det är inte möjligt att 'Koppla referenser' när elektronisk inlämning används.");
}

TEST_F(ArKopplaRefDlgTest, AFailedReadLeavesTheCombosEmptyAndOffersNoReference)
{
    struct Case
    {
        // A null message means that the text contains the path, so it is put together below from
        // the file's name.
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"finns-inte.xml", nullptr}, Case{"koppla-skadad-standard.xml", "Felaktigheter i mallfilen."}}) {
        CLinkReport report;
        const size_t before = boxes.Shown().size();
        Run(
            report,
            [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
                EXPECT_EQ(Count(driver, IDC_KOPPLAREF_HEADING), 0);
                EXPECT_EQ(Count(driver, IDC_KOPPLAREF_ALTERNATIVE), 0);
                EXPECT_TRUE(d.GetData().Choices().empty());
                driver.Click(2);
            },
            c.file);
        // Exactly one box per run: the message about the file. Closing with Cancel adds no
        // question, as an unreadable template does not count as a change.
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        const std::string expected =
            c.message ? std::string(c.message) : "Hittar inte filen '" + Fixture(c.file) + "'.";
        EXPECT_EQ(boxes.LastText(), expected.c_str());
    }
}

TEST_F(ArKopplaRefDlgTest, AUserTemplateChosenOnceIsOfferedAgainInTheSameRun)
{
    std::string answer = Fixture("koppla-anvandare.xml");
    std::vector<CFileChooserRequest> requests;
    // `answer` is captured by reference, so giving it another value further down changes what the
    // same chooser replies.
    SetFileChooser([&](CFileChooserRequest& r) {
        // The request is copied before the path is filled in, so the copy holds what the dialog
        // asked for.
        requests.push_back(r);
        r.path = answer.c_str();
        return true;
    });
    CLinkReport report;
    Run(report, [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
        driver.Click(IDC_KOPPLAREF_BROWSE);
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_SOURCE), 1);
        EXPECT_EQ(driver.Text(IDC_KOPPLAREF_SOURCE), "koppla-anvandare.xml");
        // User templates have no alternatives, so there is nothing to choose here.
        EXPECT_FALSE(driver.Item(IDC_KOPPLAREF_ALTERNATIVE)->IsWindowEnabled());
        EXPECT_EQ(Count(driver, IDC_KOPPLAREF_HEADING), 5);
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_HEADING), 1);
        // The rows of the heading at index 1, the range that the reader test works out for the
        // same file.
        EXPECT_EQ(RefsOf(d.GetTemplate(), d.GetData().Choices()), (std::vector<std::string>{"U-01", "U-02", "U-03"}));
        driver.Click(IDC_KOPPLAREF_OK);
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Välj mallfil koncern");
    ASSERT_EQ(requests[0].filters.size(), 3u);
    EXPECT_EQ(requests[0].filters[0].first, "LUMARO mall xml-filer (LUMARO*.xml)");
    EXPECT_EQ(requests[0].filters[1].second, "*.xml");

    // The dialog and its working copy are new, so the user template can only come from what is
    // remembered outside them.
    Run(report, [&](CARKopplaRefDlg&, CDialogDriver& driver) {
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_SOURCE), 1);
        EXPECT_EQ(Count(driver, IDC_KOPPLAREF_HEADING), 5);
        driver.Click(2);
    });
    // Still 1: the second run found the file without opening the chooser.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());

    // A damaged user file is refused with its message; the program's own template is read instead.
    answer = Fixture("koppla-skadad-anvandare.xml");
    // Without this the template chosen earlier would still be offered, and the checks for source 0
    // would say nothing about the damaged file.
    ResetKopplaRefMemory();
    Run(report, [&](CARKopplaRefDlg&, CDialogDriver& driver) {
        driver.Click(IDC_KOPPLAREF_BROWSE);
        EXPECT_EQ(boxes.LastText(), "Felaktig Tovra Lumaro mallfil");
        EXPECT_EQ(Selected(driver, IDC_KOPPLAREF_SOURCE), 0);
        EXPECT_EQ(driver.Text(IDC_KOPPLAREF_SOURCE), "koppla-standard.xml");
        EXPECT_EQ(Count(driver, IDC_KOPPLAREF_HEADING), 3);
        boxes.QueueButton(2);
        driver.Click(2);
    });
}

TEST_F(ArKopplaRefDlgTest, ThePreviewGetsTheWorkingLinksWrappedInAnExportElement)
{
    CFakeExport exporter;
    CFakeCheck check;
    // Services are registered by type and held as pointers. `exporter` and `check` are locals,
    // which is why `RestoreServices` takes them out again.
    GetStartupRegistry().RegisterService<CKopplaRefExportService>(&exporter);
    CLinkReport report;
    // One of the two parts is not enough.
    Run(report, [&](CARKopplaRefDlg&, CDialogDriver& driver) {
        EXPECT_FALSE(driver.Item(IDC_KOPPLAREF_PREVIEW)->IsWindowEnabled());
        driver.Click(2);
    });
    GetStartupRegistry().RegisterService<CKopplaRefCheckService>(&check);
    Run(report, [&](CARKopplaRefDlg& d, CDialogDriver& driver) {
        EXPECT_TRUE(driver.Item(IDC_KOPPLAREF_PREVIEW)->IsWindowEnabled());
        EXPECT_TRUE(d.GetData().SetReference(1, 2, "K-21"));
        driver.Click(IDC_KOPPLAREF_PREVIEW);
        // Queued after the preview and just before Cancel, for the question about the unsaved
        // reference.
        boxes.QueueButton(2);
        driver.Click(2);
    });
    ASSERT_EQ(check.shown.size(), 1u);
    const std::string text = check.shown[0].GetString();
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the element.
    EXPECT_EQ(text.rfind("<Export>", 0), 0u) << text;
    EXPECT_NE(text.find("KopplingsRef=\"K-21\""), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 9), "</Export>");
    // The exporter is given the document's own table as the one to replace, and the working copy
    // with "K-21" as its replacement.
    EXPECT_EQ(exporter.replacedTable, report.Table());
    EXPECT_FALSE(exporter.noteFlag);
    // The preview left the document as it was.
    EXPECT_EQ(report.Table()->GetCell(1, 0)->m_linkRowReference, "");
}

// ---- The editor's command ---------------------------------------------------------------------

// The template folder of the program, with the shipped consolidation template in it.
class CTemplateFolderApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    // The program looks for its template in the folder "mall" below this one, which `SetUp`
    // creates and fills.
    CString GetCommonBaseFolder() override { return base; }
    CString base;
};

// Runs the commands through the editor itself, so the default path of the template is used and not
// one set by the test.
class ArKopplaRefEditorTest : public ArEditorTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ArEditorTest::SetUp();
        ResetKopplaRefMemory();
        m_page.SetUp(report);
        // Drops scripts left from before, which would otherwise run in the first dialog that this
        // test opens.
        ClearModalScripts();
        // The process id keeps test programs that run at the same time from sharing, and deleting,
        // the same folder.
        const std::filesystem::path base =
            std::filesystem::temp_directory_path() / ("koppla-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base / "mall");
        std::filesystem::copy_file(std::string(ARDENO_MALL) + "/LumaroMall.xml", base / "mall" / "LumaroMall.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        m_app.base = base.string().c_str();
    }
    void TearDown() override
    {
        m_page.TearDown();
        // Fails the test if a dialog was opened that no script was waiting for. Read after the
        // page is closed, so dialogs raised by closing it count too.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        // With an error code `remove_all` does not throw, and a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(std::string(m_app.base.GetString()), ignored);
        ResetKopplaRefMemory();
        ArEditorTest::TearDown();
    }
    CArDlg& Open() { return m_page.Open(); }
    bool Enabled(UINT id) { return m_page.Enabled(id); }

    CScriptedMessageBoxes m_boxes;
    CTemplateFolderApp m_app;
    CArEditorPageHarness m_page{29871};
};

TEST_F(ArKopplaRefEditorTest, TheTableCommandLinksTheShownTableUnderItsTopLevelHeading)
{
    CReportRub* notes = Top(MakeHeading("Noter", "S1000"));
    notes->SetSwedishText("Noter");
    auto cash = MakeHeading("Kassa och bank", "S1030");
    cash->SetSwedishText("Kassa och bank");
    cash->AddAlternative(MakeAlt("Standard", "x"));
    cash->SetChosenAlternative(MakeAlt("Standard", "x"));
    // The heading is moved into its parent, but the object stays in place, so the returned pointer
    // and `notes` remain good when the document itself moves into the report below.
    CReportRub* table = Sub(notes, std::move(cash));
    doc->MarkAsData();
    report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
    report.SetDataDocument(std::move(doc));
    GetReportContext().reportCtrl = &report;

    CArDlg& dialog = Open();
    dialog.SelectDocumentRow(table);
    // Lets the editor handle the selection before its table is read.
    PumpGuiEvents();
    CRepTabell* shown = dialog.GetTableData().GetTable();
    ASSERT_NE(shown, nullptr);
    // Offered while the table has the focus.
    dialog.OnControlFocus(IDC_AR_TABLE, &dialog.GetGrid());
    EXPECT_TRUE(Enabled(45008));

    // Set from inside the script; a value above 0 afterwards also proves that the dialog was
    // opened.
    int headings = -1;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto& links = static_cast<CARKopplaRefDlg&>(d);
        // The name is that of the top-level heading, although the table belongs to "Kassa och
        // bank" below it.
        EXPECT_EQ(driver.Text(IDC_KOPPLAREF_DOCUMENT), "Noter");
        headings = static_cast<CComboBox*>(driver.Item(IDC_KOPPLAREF_HEADING))->GetCount();
        // A new heading links row by row.
        EXPECT_TRUE(links.GetData().IsRowLevel());
        // Row mode has no heading row, so row 0 is the table's first row.
        EXPECT_TRUE(links.GetData().SetReference(0, 2, "N1030-01"));
        driver.Click(IDC_KOPPLAREF_OK);
    });
    // `SendMessage` returns only when the command is done, dialog included, so the script has to
    // be queued before it and the results can be checked right after.
    dialog.SendMessage(WM_COMMAND, 45008, 0);
    EXPECT_GT(headings, 0);
    EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.LastText().GetString();
    // OK has written the link to the very table that the editor shows.
    EXPECT_EQ(shown->GetRow(0)->m_linkReference, "N1030-01");
    // The top-level heading carries the linking choices.
    EXPECT_EQ(notes->GetLinkRowLevel(), 1);
    EXPECT_EQ(notes->GetDocumentId(), "S1000");
}

TEST_F(ArKopplaRefEditorTest, TheTraceCommandPutsTheTracedFormulaIntoTheCurrentCell)
{
    CReportRub* notes = Top(MakeHeading("Noter", "S1000"));
    notes->SetSwedishText("Noter");
    auto cash = MakeHeading("Kassa och bank", "S1030");
    cash->SetSwedishText("Kassa och bank");
    cash->SetChosenAlternative(MakeAlt("Standard", "x"));
    CReportRub* table = Sub(notes, std::move(cash));
    doc->MarkAsData();
    report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
    report.SetDataDocument(std::move(doc));
    GetReportContext().reportCtrl = &report;

    CArDlg& dialog = Open();
    dialog.SelectDocumentRow(table);
    PumpGuiEvents();
    // The checks below read the result from this table, not from the grid.
    CRepTabell* shown = dialog.GetTableData().GetTable();
    ASSERT_NE(shown, nullptr);
    // The amount cell of the first table row (grid row 0 is the column headings).
    ASSERT_TRUE(dialog.GetGrid().MoveToCell(1, 1));
    PumpGuiEvents();
    EXPECT_TRUE(Enabled(45009));

    CString opened;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // The dialog opens with what the cell holds: nothing the first time, and the formula
        // itself the second time.
        opened = driver.Text(IDC_SPARA_FORMULA);
        driver.SetText(IDC_SPARA_FORMULA, "#K1930#");
        driver.Click(IDC_SPARA_OK);
    });
    dialog.SendMessage(WM_COMMAND, 45009, 0);
    EXPECT_EQ(opened, CString(""));
    // Column 1, table row 0: the cell that grid position (1, 1) stands for, one row less because
    // of the headings.
    EXPECT_EQ(shown->GetCellText(1, 0), CString("#K1930#"));
    EXPECT_TRUE(shown->IsModified());

    // Cancelled, the cell keeps what it holds.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(driver.Text(IDC_SPARA_FORMULA), CString("#K1930#"));
        driver.Click(IDCANCEL);
    });
    dialog.SendMessage(WM_COMMAND, 45009, 0);
    // The second script changes nothing and cancels, so the formula from the first run is still
    // there.
    EXPECT_EQ(shown->GetCellText(1, 0), CString("#K1930#"));
}

} // namespace
