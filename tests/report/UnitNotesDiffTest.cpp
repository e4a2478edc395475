// The report's amount unit, the note numbering, the document list and the comparison of
// template and data document.

#include "ReportTestSupport.h"

#include "report/RepDiff.h"
#include "report/RepNotMan.h"
#include "report/ReportCtrl.h"
#include "report/ReportUnit.h"

namespace {

class ReportUnitTest : public ReportTest
{
};

TEST_F(ReportUnitTest, UnitTextsByDivisorFrameworkAndLanguage)
{
    struct Case
    {
        int reportUnit;
        bool k2;
        const char* swedish;
        const char* english;
    };
    // K2 changes only the Swedish text of the units 0 and 1: "kr" becomes "SEK" and "kkr" becomes
    // "KSEK". Millions read the same in both frameworks.
    const Case cases[] = {
        {1, false, "kkr", "KSEK"}, {1, true, "KSEK", "KSEK"}, {2, false, "Mkr", "MSEK"},
        {2, true, "Mkr", "MSEK"},  {3, false, "SEK", "SEK"},  {0, false, "kr", "SEK"},
        {0, true, "SEK", "SEK"},
    };
    for (const Case& c : cases) {
        // The text is worked out from the global settings on each call, so both the closing and
        // the unit are set before asking.
        SetClosing(c.k2 ? FRAMEWORK_K2 : FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
        GetBokfData().m_BalanceSheetUnit = c.reportUnit;
        EXPECT_EQ(GetReportAmountUnit(false), CString(c.swedish)) << c.reportUnit << c.k2;
        EXPECT_EQ(GetReportAmountUnit(true), CString(c.english)) << c.reportUnit << c.k2;
    }
}

TEST_F(ReportUnitTest, AppropriationSwitchAndScaling)
{
    // The two units differ on purpose: the result inside the scope shows that the income
    // statement's unit is then used instead of the balance sheet's.
    GetBokfData().m_BalanceSheetUnit = 0;
    GetBokfData().m_IncomeStatementUnit = 1;
    {
        // The inner block ends the scope object's life, which puts the switch back to 0 and brings
        // back the balance sheet's unit, kronor.
        CAppropriationUnitScope scope;
        EXPECT_EQ(GetReportUnitDivisor(), 1000);
        EXPECT_TRUE(IsReportUnitThousands());
        EXPECT_EQ(GetReportAmountUnit(false), CString("kkr"));
    }
    EXPECT_EQ(GetReportContext().appropriationUnitSwitch, 0);
    EXPECT_TRUE(IsReportUnitKronor());

    CNum2 amount(1234567.89);
    // With kronor as the unit nothing is divided, so the stored values are compared exactly.
    EXPECT_EQ(ScaleAmountToReportUnit(amount).GetScaled(), amount.GetScaled());
    GetBokfData().m_BalanceSheetUnit = 1;
    // The result is rounded to the decimals of the type passed in: 1234.56789 becomes 1234.57 with
    // two decimals, and 1500/1000 = 1.5 becomes 2 with none.
    EXPECT_DOUBLE_EQ(ScaleAmountToReportUnit(amount).AsDouble(), 1234.57);
    EXPECT_DOUBLE_EQ(ScaleAmountToReportUnit(CNum0(1500.0)).AsDouble(), 2.0);
    GetBokfData().m_BalanceSheetUnit = 2;
    EXPECT_TRUE(IsReportUnitMillions());
    EXPECT_DOUBLE_EQ(ScaleAmountToReportUnit(amount).AsDouble(), 1.23);
    // In millions the same amount keeps 1.234568 with six decimals but only 1.23 with two, so the
    // number type decides how much is lost.
    EXPECT_DOUBLE_EQ(ScaleAmountToReportUnit(CNum6(1234567.89)).AsDouble(), 1.234568);
}

class ReportNotesTest : public ReportTest
{
protected:
    // Lists each heading before its sub-headings, in the order the numbering is expected to
    // follow. A heading without a note shows 0.
    static std::string Numbers(const CReportDoc& doc)
    {
        std::string out;
        // The function is held in a named std::function and captured by reference so that it can
        // call itself.
        std::function<void(const CReportRub&)> walk = [&](const CReportRub& h) {
            out += std::string(h.GetName().GetString()) + "=" + std::to_string(h.m_noteNumber) + " ";
            for (int i = 0; i < h.GetSubHeadingCount(); ++i)
                walk(*h.GetSubHeading(i));
        };
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            walk(*doc.GetHeading(i));
        return out;
    }
};

TEST_F(ReportNotesTest, NotesAreNumberedDepthFirstAndByRow)
{
    // The number in \NOTDEF is a key and not the note number: several headings may share a key,
    // and N2 has two. "Fri" has no key and must not use up a number between N1 and N2.
    auto doc = Build(Crlf("\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n"
                          "\\RUB1 \"Text\" \\ALT* \"a\"\n"
                          "\\RUB1 \"N1\" \\NOTDEF \"7\" \\ALT* \"a\"\n"
                          "\\RUB2 \"Fri\" \\ALT* \"a\"\n"
                          "\\RUB2 \"N2\" \\NOTDEF \"7, 9\" \\ALT* \"a\"\n"
                          "\\RUB1 \"N3\" \\NOTDEF \"8\" \\ALT* \"a\"\n"
                          "\\RUB1 \"N4\" \\NOTDEF \"9\" \\ALT* \"a\"\n"));
    ASSERT_TRUE(doc);
    CReportCtrl ctrl;
    ctrl.SetDataDocument(std::move(doc));
    // Cleared first, so that the modified state seen below can only come from the numbering.
    ctrl.GetDataDocument()->ClearFileModified();
    CRepNotMan& notes = ctrl.RenumberNotes();
    EXPECT_EQ(Numbers(*ctrl.GetDataDocument()), "Text=0 N1=1 Fri=0 N2=2 N3=3 N4=4 ");
    EXPECT_TRUE(ctrl.IsDataFileModified());
    // Numbering again must start afresh: there are still four notes with the same numbers, and the
    // reference taken from the first call shows the current list.
    ctrl.RenumberNotes();
    EXPECT_EQ(notes.GetNotes().size(), 4u);
    EXPECT_EQ(Numbers(*ctrl.GetDataDocument()), "Text=0 N1=1 Fri=0 N2=2 N3=3 N4=4 ");
    // Key 9 stands on N2 and N4, which gives 2 and 4; key 7 stands on N1 and N2. An unknown key
    // gives an empty list.
    EXPECT_EQ(notes.GetNoteNumbers(9), (std::vector<uint32_t>{2, 4}));
    EXPECT_EQ(notes.GetNoteNumbers(7), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(notes.GetNoteNumbers(5).empty());
}

TEST_F(ReportNotesTest, DocumentSelectionListsTheTopLevelHeadings)
{
    CReportCtrl ctrl;
    SetReportCtrl(&ctrl);
    CARSel selection;
    // The return value is 1 even without a document or with an empty one, so the count is what
    // tells whether there is anything to choose.
    EXPECT_EQ(selection.CollectDocuments(), 1);
    EXPECT_EQ(selection.m_count, 0);
    ctrl.SetDataDocument(std::make_unique<CReportDoc>("d"));
    EXPECT_EQ(selection.CollectDocuments(), 1);
    EXPECT_EQ(selection.m_count, 0);
    EXPECT_TRUE(selection.m_entries.empty());

    // C1 is on level 3 directly below a level 1 heading, and still it is not listed. Only the four
    // \RUB1 headings are.
    ctrl.SetDataDocument(Build(Crlf("\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n"
                                    "\\RUB1 \"A\" \\RUB2 \"A1\" \\RUB1 \"B\" \\RUB1 \"C\" \\RUB3 \"C1\" \\RUB1 \"D\"\n")));
    EXPECT_EQ(selection.CollectDocuments(), 1);
    ASSERT_EQ(selection.m_count, 4);
    std::string names;
    for (const CARSel::Entry& e : selection.m_entries)
        names += e.heading->GetName().GetString();
    EXPECT_EQ(names, "ABCD");
    EXPECT_EQ(selection.CountDocuments(), 4);
    SetReportCtrl(nullptr);
}

class ReportDiffTest : public ReportTest
{
protected:
    // Three top headings and one sub-heading, which gives 3 top rows and 4 rows in all. B has a
    // wording that differs from the data document and an extra alternative "Ny".
    std::unique_ptr<CReportDoc> Template()
    {
        return Build(Crlf("\\FORMATVERSION \"133\" \\MALLFIL\n"
                          "\\RUB1 \"A\" \\ALT \"Std\" \\BRÖDTEXT\nA\n\\TEXTSLUT\n"
                          "\\RUB2 \"A1\" \\ALT \"Std\" \\BRÖDTEXT\nA1\n\\TEXTSLUT\n"
                          "\\RUB1 \"B\" \\ALT \"Std\" \\BRÖDTEXT\nNy lydelse\n\\TEXTSLUT\n"
                          "\\ALT \"Ny\" \\BRÖDTEXT\nNytt alternativ\n\\TEXTSLUT\n"
                          "\\RUB1 \"C\" \\ALT \"Std\" \\BRÖDTEXT\nC\n\\TEXTSLUT\n"));
    }
    // Each letter becomes a top heading with "Std" chosen. B gets a text of its own to tell it
    // from the template's; an empty string gives a document without headings.
    std::unique_ptr<CReportDoc> Data(const char* headings)
    {
        std::string text = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\n";
        for (const char* h = headings; *h; ++h) {
            text += std::string("\\RUB1 \"") + *h + "\" \\ALT* \"Std\" \\BRÖDTEXT\n";
            text += *h == 'B' ? "Egen text" : std::string(1, *h);
            text += "\n\\TEXTSLUT\n";
        }
        return Build(Crlf(text));
    }
    static std::string Names(const CReportDoc& doc)
    {
        std::string names;
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            names += doc.GetHeading(i)->GetName().GetString();
        return names;
    }
};

TEST_F(ReportDiffTest, SelectedHeadingsArriveInTemplateOrder)
{
    struct Case
    {
        const char* data;
        const char* selected;
        const char* result;
    };
    // New headings go in by their place in the template, not at the end: A and B land before an
    // existing C, and A before B with C after it. A heading that is not selected stays out, as A
    // does in the third case.
    const Case cases[] = {
        {"B", "AC", "ABC"},
        {"C", "AB", "ABC"},
        {"B", "C", "BC"},
        {"", "", ""},
        {"", "AC", "AC"},
    };
    for (const Case& c : cases) {
        // Both documents are built anew in each round because ApplyTemplate changes the data
        // document. They are declared before the comparison, which is handed plain pointers to
        // them, and so outlive it.
        auto templ = Template();
        auto data = Data(c.data);
        CRepDiffDoc diff;
        diff.Compare(templ.get(), data.get());
        ASSERT_EQ(diff.GetTopRowCount(), 3);
        EXPECT_EQ(diff.GetRowCount(), 4);
        // Selects the rows whose heading letter occurs in the case's text. A heading already in
        // the data, like B in the first case, is not selected and still remains.
        for (int i = 0; i < diff.GetTopRowCount(); ++i)
            diff.GetTopRow(i)->m_selected =
                std::string(c.selected).find(diff.GetTopRow(i)->m_templateHeading->GetName().GetString()) !=
                std::string::npos;
        diff.ApplyTemplate();
        EXPECT_EQ(Names(*data), c.result) << c.data << " + " << c.selected;
    }
}

TEST_F(ReportDiffTest, CopiedHeadingTakesOnlyItsSelectedSubHeadings)
{
    for (bool selectSub : {false, true}) {
        auto templ = Template();
        auto data = Data("");
        CRepDiffDoc diff;
        diff.Compare(templ.get(), data.get());
        // The flat row list puts a sub-heading right after its parent, so row 0 is A and row 1 is
        // A1.
        diff.GetRowAt(0)->m_selected = true;
        EXPECT_EQ(diff.GetRowAt(1)->m_templateHeading->GetName(), CString("A1"));
        diff.GetRowAt(1)->m_selected = selectSub;
        diff.ApplyTemplate();
        ASSERT_EQ(data->GetHeadingCount(), 1);
        // Choosing the parent does not bring the child along; each row's own mark decides. The
        // copied heading is marked as data, unlike its source in the template file.
        EXPECT_EQ(data->GetHeading(0)->GetSubHeadingCount(), selectSub ? 1 : 0);
        EXPECT_EQ(data->GetHeading(0)->m_data, 1);
    }
}

TEST_F(ReportDiffTest, FoundHeadingKeepsItsTextAndGetsNewAlternatives)
{
    auto templ = Template();
    auto data = Data("B");
    data->Attach(nullptr);
    CReportRub& b = *data->GetHeading(0);
    // The mark is cleared so that the 1 expected below shows the effect of ApplyTemplate.
    b.GetChosenAlternativeIfAny()->m_modified = 0;
    CRepDiffDoc diff;
    diff.Compare(templ.get(), data.get());
    diff.ApplyTemplate();
    CReportAlt* chosen = b.GetChosenAlternativeIfAny();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->IsModified(), 1);
    ASSERT_EQ(chosen->GetItemCount(), 1);
    // The text is copied first, since Trim changes the string it is called on and the document
    // should stay as it was.
    CString text = static_cast<CRepText*>(chosen->GetItem(0))->m_swedishText;
    EXPECT_EQ(text.Trim(), CString("Egen text"));
    // "Std" was there already and "Ny" comes from the template, although the test selects no row.
    EXPECT_EQ(b.GetAlternativeCount(), 2);
    EXPECT_TRUE(b.FindAlternativeByName("Ny"));
}

TEST_F(ReportDiffTest, RowPredicates)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS);
    auto templ = Build(Crlf("\\FORMATVERSION \"133\" \\MALLFIL\n"
                            "\\RUB1 \"X\" \\ALT \"x\" \\XBRLALT\n"
                            "\\RUB1 \"Y\" \\ALT \"y\" \\XBRLALT \\XBRLNOEXPORT\n"
                            "\\RUB1 \"Z\" \\ALT \"z\"\n"));
    ASSERT_TRUE(templ);
    CRepDiffDoc diff;
    // Without a data document each template heading still gets its row.
    diff.Compare(templ.get(), nullptr);
    ASSERT_EQ(diff.GetTopRowCount(), 3);
    // The alternative of X is marked \XBRLALT only, Y also has \XBRLNOEXPORT, which takes away the
    // export-only state, and Z has neither mark.
    EXPECT_TRUE(diff.GetTopRow(0)->IsXbrlExportOnly());
    EXPECT_TRUE(diff.GetTopRow(0)->HasXbrlAlternative());
    EXPECT_FALSE(diff.GetTopRow(1)->IsXbrlExportOnly());
    EXPECT_FALSE(diff.GetTopRow(2)->IsXbrlExportOnly());
    EXPECT_FALSE(diff.GetTopRow(2)->HasXbrlAlternative());
    EXPECT_FALSE(diff.GetTopRow(2)->IsK2OnlyRow());
}

} // namespace
