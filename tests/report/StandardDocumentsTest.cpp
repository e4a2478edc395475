/*
 * Drives the list of standard documents from template to finished report, against one fixture
 * template opened under different closings. A test opens the template through the controller,
 * rebuilds the tree from it, lists the entries, ticks some, marks the ticked ones and lets the
 * controller create them. The marks end up on the controller's comparison rows, so the tree has to
 * be rebuilt from that controller before marking. Which entries are ticked automatically depends
 * on the global bookkeeping data, which is therefore set before the template is read and reset
 * around every test.
 */
#include "report/StandardDocuments.h"

#include "data/BokfData.h"
#include "report/ArSTree.h"
#include "report/RepDiff.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Filled by position in the constants below. The last four fields are plain ints, so two values
// swapped there would still compile and merely open another closing.
struct Closing
{
    const char* name;
    int framework;
    int reportKind;
    int periodType;
    int balanceSheet;
};

constexpr int kFrameworkK1 = 1;

// The two abridged closings differ from kK3 and kK2 only in name and balance sheet kind, so a
// difference in ticks within a pair comes from the balance sheet alone. The K1 and K2 closings are
// annual accounts, the K3 ones annual reports.
const Closing kK3{"K3 årsredovisning", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL, BALANCESHEET_FULL};
const Closing kK3Abridged{"K3 förkortad balansräkning", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL,
                          BALANCESHEET_ABRIDGED};
const Closing kK1{"K1 årsbokslut", kFrameworkK1, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL, BALANCESHEET_FULL};
const Closing kK2{"K2 årsbokslut", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL, BALANCESHEET_FULL};
const Closing kK2Abridged{"K2 förkortad balansräkning", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL,
                          BALANCESHEET_ABRIDGED};

// GoogleTest builds a new fixture object for each test, which renews ctrl and tree but not the
// global bookkeeping data and report context. Those two are reset in SetUp and TearDown.
class StandardDocumentsTest : public ::testing::Test
{
protected:
    // Also called directly by the tests that loop over cases, to clear the globals between two
    // closings. It leaves ctrl and tree as they are, so those loops drop the loaded documents
    // themselves.
    void SetUp() override
    {
        GetBokfData().Reset();
        ResetReportContext();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        ResetReportContext();
    }
    // The template is read under the closing's framework, as the program reads it.
    void Open(const Closing& closing)
    {
        GetBokfData().m_Framework = closing.framework;
        GetBokfData().m_ClosingKind = closing.reportKind;
        GetBokfData().SetPeriodType(closing.periodType);
        GetBokfData().SetBalanceSheetKind(closing.balanceSheet);
        // ASSERT_EQ needs a function returning void, and on a failed load it leaves Open, not the
        // test that called it.
        ASSERT_EQ(ctrl.LoadTemplate((std::string(ARDENO_FIXTURES) + "/report/nya-dokument.mal").c_str()), 1);
    }
    // Gives the names in list order, so comparing with an expected list checks the order too. The
    // tree must be the one the entries were listed from, since an entry knows its heading only by
    // row number.
    static Names Ticked(const std::vector<CStandardDocumentEntry>& entries, const CArSTree& tree)
    {
        Names names;
        for (const CStandardDocumentEntry& e : entries)
            if (e.ticked)
                names.push_back(tree.GetName(e.row).GetString());
        return names;
    }
    // Every heading of the data document by name, depth first.
    static void Collect(const CReportRub& heading, Names& names)
    {
        names.push_back(heading.GetName().GetString());
        for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
            Collect(*heading.GetSubHeading(i), names);
    }
    // Empty both when there is no data document and when it has no headings; a test that cares
    // about the difference checks GetDataDocument first.
    Names DataHeadings() const
    {
        Names names;
        if (CReportDoc* data = ctrl.GetDataDocument())
            for (int i = 0; i < data->GetHeadingCount(); ++i)
                Collect(*data->GetHeading(i), names);
        return names;
    }
    // Answers a position in the list, not a tree row: "Balansräkning i sammandrag" is entry 4 but
    // row 5. The name is looked up through the tree because the entry's own text carries the
    // indentation. Gives -1 when the list does not hold the name.
    int Entry(const std::vector<CStandardDocumentEntry>& entries, const char* name) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (tree.GetName(entries[i].row) == CString(name))
                return static_cast<int>(i);
        return -1;
    }

    // Declared ahead of ctrl and tree, so it is constructed before them and destroyed after them
    // and covers their whole lifetime.
    CScriptedMessageBoxes boxes;
    CReportCtrl ctrl;
    CArSTree tree;
};

TEST_F(StandardDocumentsTest, ListLeavesOutDeepRowsAndAlternativeStatementsAndIndentsByLevel)
{
    Open(kK3);
    RebuildStandardDocumentTree(ctrl, tree);
    const auto entries = ListStandardDocuments(tree, false);
    std::vector<std::string> texts;
    for (const CStandardDocumentEntry& e : entries)
        texts.push_back(e.text.GetString());
    // A heading below the top level starts with a single \xA0, followed by six blanks for each
    // step down. "Maskiner i drift" lies three steps down and so gets 18 blanks, still with only
    // one \xA0 in front.
    const std::string blanks6(6, ' ');
    const Names expected = {"Förvaltningsberättelse",
                            "\xA0" + blanks6 + "Verksamheten",
                            "\xA0" + blanks6 + "Delårets händelser",
                            "Resultaträkning",
                            "Balansräkning i sammandrag",
                            "Noter",
                            "\xA0" + blanks6 + "Redovisningsprinciper",
                            "\xA0" + blanks6 + "Byggnader och mark",
                            "\xA0" + blanks6 + "Anläggningar",
                            "\xA0" + blanks6 + blanks6 + "Maskiner",
                            "\xA0" + blanks6 + blanks6 + blanks6 + "Maskiner i drift",
                            "Underskrifter"};
    EXPECT_EQ(texts, expected);
    // The item data is the tree row, which counts the rows left out of the list.
    EXPECT_EQ(tree.GetName(entries[4].row), CString("Balansräkning i sammandrag"));
    EXPECT_EQ(entries[4].row, 5);
    // The row just before "Underskrifter" is the part below "Maskiner i drift". It lies at level 5
    // and is in the tree but not in the list.
    EXPECT_EQ(tree.GetLevel(entries.back().row - 1), 5);
    // Nothing of the report exists yet: nothing is ticked outside automatic mode.
    EXPECT_TRUE(Ticked(entries, tree).empty());
}

// "Redovisningsprinciper" shows the two rules side by side: its condition KTRE drops it under K1,
// yet K2 ticks it because the K2 mark alone counts there. The abridged balance sheet changes the
// ticks under K3 but not under K2, where "Byggnader och mark" has no tick to hand over.
TEST_F(StandardDocumentsTest, AutomaticTicksFollowTheDefaultConditionsOfTheFramework)
{
    struct Case
    {
        Closing closing;
        Names ticked;
    };
    const Case cases[] = {
        {kK3,
         {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter", "Redovisningsprinciper",
          "Byggnader och mark"}},
        // The condition KTRE does not hold outside K3.
        {kK1, {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter", "Byggnader och mark"}},
        // The note's tick goes to the abridged statement listed above it.
        {kK3Abridged,
         {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Balansräkning i sammandrag", "Noter",
          "Redovisningsprinciper"}},
        // Under K2 only what the template marks for K2, whatever its other condition says.
        {kK2,
         {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter", "Redovisningsprinciper",
          "Underskrifter"}},
        {kK2Abridged,
         {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter", "Redovisningsprinciper",
          "Underskrifter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing.name);
        // All cases share one ctrl. The globals and the former template are cleared so that each
        // closing starts from a template read under its own framework.
        SetUp();
        ctrl.SetTemplateDocument(nullptr);
        Open(c.closing);
        RebuildStandardDocumentTree(ctrl, tree);
        // With true the ticks come from the template's conditions. No report exists here, so
        // listing with false would tick nothing.
        EXPECT_EQ(Ticked(ListStandardDocuments(tree, true), tree), c.ticked);
    }
}

TEST_F(StandardDocumentsTest, AbridgedNoteWithoutStatementAboveKeepsItsTick)
{
    Open(kK3Abridged);
    // The abridged statement moved below the notes: no entry before the note takes its tick.
    CReportDoc& templ = *ctrl.GetTemplateDocument();
    // The heading is taken out of the template and appended as the last one, after
    // "Underskrifter". The tree is rebuilt only afterwards, because it takes its order from the
    // template.
    const int at = templ.IndexOfName("Balansräkning i sammandrag");
    ASSERT_GE(at, 0);
    templ.AppendHeading(templ.DetachHeadingAt(at));
    RebuildStandardDocumentTree(ctrl, tree);
    const Names ticked = Ticked(ListStandardDocuments(tree, true), tree);
    // Both halves matter: the note keeps its tick and the statement gets none. With the template's
    // own order, the same closing gives the opposite result in the test of the automatic ticks.
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), "Byggnader och mark"), ticked.end());
    EXPECT_EQ(std::find(ticked.begin(), ticked.end(), "Balansräkning i sammandrag"), ticked.end());
}

TEST_F(StandardDocumentsTest, TickedEntriesAreMarkedWithTheirChaptersOrTheirParts)
{
    struct Case
    {
        const char* ticked;
        Names created;
    };
    const Case cases[] = {
        // Level 3 and above come with their chapters, not with their parts.
        {"Maskiner", {"Noter", "Anläggningar", "Maskiner"}},
        {"Verksamheten", {"Förvaltningsberättelse", "Verksamheten"}},
        // Deeper than level 3: with every part, also those the list does not show; the chapters
        // above were ticked by the dialog.
        {"Maskiner i drift", {"Maskiner i drift", "Maskiner i lager"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        SetUp();
        ctrl.SetDataDocument(nullptr);
        ctrl.SetTemplateDocument(nullptr);
        Open(kK3);
        RebuildStandardDocumentTree(ctrl, tree);
        auto entries = ListStandardDocuments(tree, false);
        const int i = Entry(entries, c.ticked);
        ASSERT_GE(i, 0);
        // Only this one entry is ticked, so any other heading selected below was added by the
        // marking itself.
        entries[static_cast<size_t>(i)].ticked = true;
        MarkTickedStandardDocuments(tree, entries);
        EXPECT_TRUE(tree.IsMarked());
        Names selected;
        // The marking was given only the tree, yet its result is read from ctrl: the rebuild ties
        // the tree to this comparison. Rows come in template order, so chapters stand before their
        // parts.
        for (int r = 0; r < ctrl.m_comparison.GetRowCount(); ++r)
            if (ctrl.m_comparison.GetRowAt(r)->m_selected)
                selected.push_back(ctrl.m_comparison.GetRowAt(r)->m_templateHeading->GetName().GetString());
        EXPECT_EQ(selected, c.created);
    }
}

TEST_F(StandardDocumentsTest, CreationBringsTheDefaultDocumentsAndTheyAreTickedNextTime)
{
    Open(kK3);
    // No rebuild is needed before this call, which fills the tree itself. The six headings that
    // follow are the automatic ticks of the same closing.
    ASSERT_TRUE(CreateDefaultStandardDocuments(ctrl, tree));
    ASSERT_TRUE(ctrl.GetDataDocument());
    EXPECT_EQ(DataHeadings(), (Names{"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter",
                                     "Redovisningsprinciper", "Byggnader och mark"}));
    EXPECT_TRUE(ctrl.GetDataDocument()->IsFileModified());
    // The merge's hand-over is not left behind in the context.
    EXPECT_EQ(GetReportContext().diffLastAddedHeading, nullptr);
    EXPECT_FALSE(GetReportContext().diffInsertCommandRunning);

    // Opened again, the list ticks what the report holds.
    RebuildStandardDocumentTree(ctrl, tree);
    // False again, but now a report exists, so its headings decide the ticks and not the
    // template's conditions.
    auto entries = ListStandardDocuments(tree, false);
    EXPECT_EQ(Ticked(entries, tree), (Names{"Förvaltningsberättelse", "Verksamheten", "Resultaträkning", "Noter",
                                            "Redovisningsprinciper", "Byggnader och mark"}));
    // One more document: the heading added last is answered, the earlier ones are kept.
    entries[static_cast<size_t>(Entry(entries, "Anläggningar"))].ticked = true;
    MarkTickedStandardDocuments(tree, entries);
    CReportRub* added = CreateMarkedStandardDocuments(ctrl, true);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetName(), CString("Anläggningar"));
    // Six headings plus one. "Noter" is the chapter of the new document and is still ticked, but
    // since the report already holds it, it is not created a second time.
    EXPECT_EQ(DataHeadings().size(), 7u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(StandardDocumentsTest, DocumentTheReportHoldsIsNotMadeAgainWithItsRemovedParts)
{
    Open(kK3);
    RebuildStandardDocumentTree(ctrl, tree);
    auto entries = ListStandardDocuments(tree, false);
    // The chapters are ticked along with "Maskiner i drift", as a heading that deep does not bring
    // them by itself.
    for (const char* name : {"Noter", "Anläggningar", "Maskiner", "Maskiner i drift"})
        entries[static_cast<size_t>(Entry(entries, name))].ticked = true;
    MarkTickedStandardDocuments(tree, entries);
    CreateMarkedStandardDocuments(ctrl, false);
    CReportRub* running = ctrl.GetDataDocument()->FindByName("Noter")->FindSubHeadingByName("Anläggningar");
    ASSERT_TRUE(running);
    // Steps through "Maskiner" to its first part. The checks on name and count make sure that the
    // part deleted next is the one that came along with "Maskiner i drift".
    running = running->GetSubHeading(0)->GetSubHeading(0);
    ASSERT_EQ(running->GetName(), CString("Maskiner i drift"));
    ASSERT_EQ(running->GetSubHeadingCount(), 1);
    running->DeleteSubHeadingAt(0);

    // Opened again with the existing document ticked and nothing else: nothing is marked.
    RebuildStandardDocumentTree(ctrl, tree);
    // In a report without it, a ticked "Maskiner i drift" selects itself and its part. Here the
    // heading exists, so its tick selects nothing, and the part the user removed stays away.
    MarkTickedStandardDocuments(tree, ListStandardDocuments(tree, false));
    EXPECT_FALSE(tree.IsMarked());
    for (int r = 0; r < ctrl.m_comparison.GetRowCount(); ++r)
        EXPECT_FALSE(ctrl.m_comparison.GetRowAt(r)->m_selected);
}

TEST_F(StandardDocumentsTest, TemplateWithoutDefaultsGivesAnEmptyReport)
{
    Open(kK3);
    // A std::function, because a lambda must have a named type to call itself through its capture.
    // It clears the condition at every level, so that no nested heading is ticked by default.
    std::function<void(CReportRub&)> strip = [&](CReportRub& heading) {
        heading.m_hasCondition = 0;
        for (int i = 0; i < heading.GetSubHeadingCount(); ++i)
            strip(*heading.GetSubHeading(i));
    };
    CReportDoc& templ = *ctrl.GetTemplateDocument();
    for (int i = 0; i < templ.GetHeadingCount(); ++i)
        strip(*templ.GetHeading(i));
    // Having nothing to mark still counts as success: the call returns true and leaves a data
    // document with no headings, not a missing one.
    EXPECT_TRUE(CreateDefaultStandardDocuments(ctrl, tree));
    EXPECT_FALSE(tree.IsMarked());
    ASSERT_TRUE(ctrl.GetDataDocument());
    EXPECT_EQ(ctrl.GetDataDocument()->GetHeadingCount(), 0);
}

} // namespace
