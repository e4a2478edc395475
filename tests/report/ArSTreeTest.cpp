/*
 * Checks which template documents CArSTree offers for a closing and what marking them leads to.
 * Open sets the closing's values in the global GetBokfData() and then loads the fixture files into
 * a CReportCtrl; CompareDocuments turns them into comparison rows, and tree.Build picks the rows
 * to offer. Marks made through the tree land in m_selected of the comparison rows, from which
 * RefreshDocument creates headings in the data document. The order is therefore values, load,
 * compare, build, mark, refresh. The global data and the report context outlive a test, so they
 * are reset before and after it.
 */
#include "report/ArSTree.h"

#include "data/BokfData.h"
#include "report/RepDiff.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
    return std::string(ARDENO_FIXTURES) + "/reporteditor/" + name;
}

// The values that decide what is offered; the name just labels a failure. The three numbers are
// plain ints filled by position, so two of them swapped would still compile.
struct Closing
{
    const char* name;
    int framework;
    int reportKind;
    int periodType;
};

// The closing file's framework code of K1, which has no name of its own in the model.
constexpr int kFrameworkK1 = 1;

const Closing kGeneral{"allmänna regler", FRAMEWORK_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL};
const Closing kK1{"K1", kFrameworkK1, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL};
const Closing kK3{"K3", FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL};
const Closing kK2Annual{"K2 årsbokslut", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL};
// An annual closing whose report is an annual report: still a K2 annual closing.
const Closing kK2AnnualReport{"K2 årsredovisning", FRAMEWORK_K2, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL};
// Differs from the annual K2 closings in both report kind and period type, so the listing test
// does not tell which of the two brings the other selection.
const Closing kK2Interim{"K2 delårsrapport", FRAMEWORK_K2, CLOSINGKIND_INTERIM, PERIODTYPE_INTERIM};

class ArSTreeTest : public ::testing::Test
{
protected:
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
    // The template and the data document are read under the closing's framework, as the
    // program reads them when the closing is opened.
    void Open(const Closing& closing, bool withData)
    {
        // Has to come before the loading: values set afterwards would not affect how the files
        // were read.
        GetBokfData().m_Framework = closing.framework;
        GetBokfData().m_ClosingKind = closing.reportKind;
        GetBokfData().SetPeriodType(closing.periodType);
        // A failed ASSERT leaves Open but not the test that called it; the test is marked as
        // failed and still runs on.
        ASSERT_EQ(ctrl.LoadTemplate(Fixture("standarddokument.mal").c_str()), 1);
        if (withData) {
            ASSERT_EQ(ctrl.LoadDataFile(Fixture("standarddokument.bin").c_str()), 1);
        }
        ASSERT_TRUE(boxes.Shown().empty());
    }
    // Each row as its level and name, in list order.
    static std::vector<std::string> Rows(const CArSTree& tree)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < tree.GetCount(); ++i)
            rows.push_back(std::to_string(tree.GetLevel(i)) + " " + tree.GetName(i).GetString());
        return rows;
    }
    static int IndexOf(const CArSTree& tree, const char* name)
    {
        // Gives the first row of that name, compared exactly, or -1 when the tree does not offer
        // it. The level plays no part, so a name used twice would find the upper row.
        for (int i = 0; i < tree.GetCount(); ++i)
            if (tree.GetName(i) == CString(name))
                return i;
        return -1;
    }
    // The names of the comparison rows selected for creation, depth first.
    static std::vector<std::string> Selected(CRepDiffDoc& comparison)
    {
        // Reads the marks from the comparison and not from the tree, which shows that they arrived
        // there. The template heading is followed for selected rows alone, so a selected row must
        // have one.
        std::vector<std::string> names;
        for (int i = 0; i < comparison.GetRowCount(); ++i)
            if (comparison.GetRowAt(i)->m_selected)
                names.push_back(comparison.GetRowAt(i)->m_templateHeading->GetName().GetString());
        return names;
    }

    // Members are destroyed in reverse order, so the tree goes before the control that owns the
    // comparison it was built from.
    CScriptedMessageBoxes boxes;
    CReportCtrl ctrl;
    CArSTree tree;
};

using Listing = std::vector<std::string>;

TEST_F(ArSTreeTest, ListsTheDocumentsTheClosingsFrameworkOffers)
{
    // Under K1 and K3 neither XBRL-only nor K2-only documents, nor chapters made only of them;
    // a chapter keeps the one sub-document that is neither.
    const Listing general = {"1 Förvaltningsberättelse", "2 Verksamheten",   "3 Väsentliga händelser",
                          "2 Egen upplysning",        "1 Kapitel utan XBRL", "2 Del A",
                          "2 Del B",                  "1 Kapitel med en",    "2 Del N",
                          "3 Del N1",                 "4 Del N11"};
    // In a K2 annual closing only what has an XBRL alternative somewhere below it.
    const Listing k2Annual = {"1 Förvaltningsberättelse", "2 Verksamheten", "2 Flerårsöversikt", "2 Egen upplysning",
                           "1 Bilaga för XBRL",        "1 Kapitel av XBRL", "2 Del X",          "2 Del Y",
                           "1 Kapitel med en",         "2 Del M"};
    // In a K2 interim closing only what has a K2 alternative somewhere below it.
    const Listing k2Interim = {"1 Förvaltningsberättelse", "2 Verksamheten", "2 Upplysning enligt K2", "1 Kapitel av K2",
                            "2 Del K"};
    struct Case
    {
        Closing closing;
        const Listing* rows;
    };
    const Case cases[] = {
        {kGeneral, &general}, {kK1, &general}, {kK3, &general},          {kK2Annual, &k2Annual},
        {kK2AnnualReport, &k2Annual}, {kK2Interim, &k2Interim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing.name);
        // All the closings run inside one test, so the reset that the framework does between tests
        // is called by hand for each of them.
        SetUp();
        Open(c.closing, false);
        tree.Build(ctrl.CompareDocuments());
        EXPECT_EQ(Rows(tree), *c.rows);
        EXPECT_TRUE(tree.HasRows());
        EXPECT_FALSE(tree.IsMarked());
        // The rows point to headings of the template, which the next Open loads anew, so they are
        // dropped first. The tree is not read again until it has been rebuilt.
        ctrl.m_comparison.Clear();
    }
}

TEST_F(ArSTreeTest, ReadAccessTellsWhatTheReportAlreadyHolds)
{
    Open(kK3, true);
    tree.Build(ctrl.CompareDocuments());
    // As many rows as the K3 listing has without a data document: what the report already holds
    // stays listed and is told apart by IsTemplateOnly.
    ASSERT_EQ(tree.GetCount(), 11);
    struct Expected
    {
        const char* name;
        const char* id;
        bool templateOnly;
    };
    const Expected expected[] = {
        {"Förvaltningsberättelse", "S0100", false},
        {"Verksamheten", "S0110", false},
        {"Väsentliga händelser", "S0111", true},
        {"Egen upplysning", "S0140", true},
        {"Kapitel utan XBRL", "S0300", true},
    };
    for (const Expected& e : expected) {
        const int i = IndexOf(tree, e.name);
        ASSERT_GE(i, 0) << e.name;
        EXPECT_EQ(tree.GetDocumentId(i), CString(e.id)) << e.name;
        EXPECT_EQ(tree.IsTemplateOnly(i), e.templateOnly) << e.name;
        EXPECT_EQ(tree.GetRow(i)->m_templateHeading->GetName(), CString(e.name));
    }
}

TEST_F(ArSTreeTest, MarksReachTheAncestorsOrTheOfferedDescendants)
{
    // "Del N1" shows both directions: with ancestors it selects "Kapitel med en", "Del N" and
    // itself but not "Del N11" below; with descendants it selects itself and "Del N11" but nothing
    // above. A row without children, such as "Del B", selects just itself.
    struct Case
    {
        const char* name;
        bool descendants;
        Listing selected;
    };
    const Case cases[] = {
        {"Del N1", false, {"Kapitel med en", "Del N", "Del N1"}},
        {"Väsentliga händelser", false, {"Förvaltningsberättelse", "Verksamheten", "Väsentliga händelser"}},
        {"Del N11", false, {"Kapitel med en", "Del N", "Del N1", "Del N11"}},
        // The XBRL-only sibling "Del M" is not offered under K3 and is not created with its chapter.
        {"Kapitel med en", true, {"Kapitel med en", "Del N", "Del N1", "Del N11"}},
        {"Del N1", true, {"Del N1", "Del N11"}},
        {"Del B", true, {"Del B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the rows of the previous case, marks included, before the template they point to
        // is loaded again.
        ctrl.m_comparison.Clear();
        Open(kK3, false);
        tree.Build(ctrl.CompareDocuments());
        const int i = IndexOf(tree, c.name);
        ASSERT_GE(i, 0);
        ASSERT_FALSE(tree.IsMarked());
        if (c.descendants)
            tree.MarkWithDescendants(i);
        else
            tree.MarkWithAncestors(i);
        EXPECT_TRUE(tree.IsMarked());
        EXPECT_EQ(Selected(ctrl.m_comparison), c.selected);
    }
}

TEST_F(ArSTreeTest, MarkedChapterIsCreatedWithItsOfferedPartsOnly)
{
    Open(kK3, true);
    tree.Build(ctrl.CompareDocuments());
    tree.MarkWithDescendants(IndexOf(tree, "Kapitel med en"));
    ctrl.RefreshDocument();
    CReportDoc* data = ctrl.GetDataDocument();
    ASSERT_TRUE(data);
    CReportRub* chapter = data->FindByName("Kapitel med en");
    ASSERT_TRUE(chapter);
    // The template chapter also has "Del M", which K3 does not offer; a count of 2 would mean that
    // the creation bypassed the tree's selection.
    ASSERT_EQ(chapter->GetSubHeadingCount(), 1);
    EXPECT_EQ(chapter->GetSubHeading(0)->GetName(), CString("Del N"));
    // This chapter is offered but was not marked, so it must not appear, while the chapter the
    // data file already had must survive the refresh.
    EXPECT_FALSE(data->FindByName("Kapitel utan XBRL"));
    EXPECT_TRUE(data->FindByName("Förvaltningsberättelse"));
}

TEST_F(ArSTreeTest, BuildingAgainGivesTheSameRowsUnmarkedAndClearEmptiesTheTree)
{
    Open(kK2Annual, true);
    tree.Build(ctrl.CompareDocuments());
    const Listing first = Rows(tree);
    // Gives the second Build a mark to lose; without it the unmarked result would prove nothing.
    tree.MarkWithAncestors(IndexOf(tree, "Del Y"));
    ASSERT_TRUE(tree.IsMarked());
    tree.Build(ctrl.CompareDocuments());
    EXPECT_EQ(Rows(tree), first);
    EXPECT_FALSE(tree.IsMarked());
    EXPECT_TRUE(tree.HasRows());

    tree.MarkWithDescendants(0);
    tree.Clear();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(tree.IsMarked());
    EXPECT_FALSE(tree.HasRows());
}

TEST_F(ArSTreeTest, NothingOfferedLeavesTheTreeWithoutRows)
{
    // A comparison without a template, and one whose every document is XBRL-only under K3.
    CRepDiffDoc empty;
    tree.Build(empty);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(tree.HasRows());

    Open(kK3, false);
    CReportDoc& templ = *ctrl.GetTemplateDocument();
    // Runs from the end, because removing a heading moves the later ones down one index and a
    // forward loop would skip some.
    for (int i = templ.GetHeadingCount() - 1; i >= 0; --i)
        if (templ.GetHeading(i)->GetName() != CString("Bilaga för XBRL"))
            templ.RemoveHeadingAt(i);
    // Makes sure the XBRL chapter is really there: with an empty template the tree would have no
    // rows either, and the filter would go untested.
    ASSERT_EQ(templ.GetHeadingCount(), 1);
    tree.Build(ctrl.CompareDocuments());
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_FALSE(tree.HasRows());
}

} // namespace
