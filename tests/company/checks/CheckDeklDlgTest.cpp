/*
 * Tests how the closing control's findings become dialog rows, a text list and stored ready marks.
 * Each test fills the fixture's list with headings and hand-made findings, runs one of the
 * dialog's free functions on it and compares the outcome as plain text or flags. The order of
 * adding matters, because a finding belongs to the heading added last before it and findings with
 * the same group number form one chain. The closing control context and the test clock are global,
 * so the fixture sets or clears them around every test.
 */
#include "ChecksTestSupport.h"

#include "app/AppSettings.h"
#include "company/checks/CheckDeklDlg.h"
#include "platform/os/Clock.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A finding with free choice of severity, code, text, reference and group. Its GoTo does nothing,
// so the navigator of the base fixture records no calls from it.
class CTestFinding : public CCheck
{
public:
    CTestFinding(CheckSeverity severity, CheckCode code, const char* text, const char* reference, int group)
        : CCheck(severity, code, text, reference, 0, group, -1)
    {
    }
    void GoTo() override {}
};

// The tabs in the text matter: the row shows what stands between the first and the second tab. The
// default group 7 differs from the 8 used for errors, so a default warning and a default error
// never share a group, while two default warnings do.
CCheck* Warning(CheckCode code, const char* reference, int group = 7, const char* text = "\tVarningen\t")
{
    return new CTestFinding(CHECK_WARNING, code, text, reference, group);
}
CCheck* Error(CheckCode code, const char* reference, int group = 8, const char* text = "\tFelet\t")
{
    return new CTestFinding(CHECK_ERROR, code, text, reference, group);
}

class CheckDeklDlgTest : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetClosingControlContext();
        // Set after the reset, which could otherwise overwrite these values.
        GetClosingControlContext().filter = CHECKFILTER_ALL;
        GetClosingControlContext().showWarnings = -1;
    }
    void TearDown() override
    {
        checks.DeleteAll();
        ResetClosingControlContext();
        GetClosingControlContext().showWarnings = -1;
        // Done here and not in the test that installs a clock, since gtest runs TearDown even when
        // a fatal assertion has left the test body early.
        SetClockForTesting(nullptr);
        ChecksTest::TearDown();
    }
    // Returns the row texts with each tab turned into a bar, so that the columns can be read in
    // the expected values: title, type, description, reference. An empty first column, as in
    // "|1.Fel:|Obalans|Balansräkningen", means that the section's title is on an earlier row.
    std::vector<std::string> Rows(int showErrors, int showWarnings, int filter)
    {
        std::vector<std::string> rows;
        for (const CCheckRow& row : BuildCheckRows(checks, showErrors, showWarnings, filter)) {
            CString text = row.text;
            text.Replace("\t", "|");
            rows.push_back(text.GetString());
        }
        return rows;
    }
    CCheckList checks;
};

// A section without findings never shows its title; a section's title is on its first shown row
// only; each member of a group has its own row with the head's description and its reference.
TEST_F(CheckDeklDlgTest, RowsCarryEachSectionTitleOnceAndEveryGroupMember)
{
    checks.AddCheck(new CHeaderCheck("Kontoplan"));
    checks.AddCheck(new CHeaderCheck("Bokslutsbilagor"));
    checks.AddCheck(new CHeaderCheck("Balans- och resultaträkningen"));
    // Only this head carries the shown description; "mer" lies after the second tab and is
    // dropped. The two members below have the default text "Varningen", which must not show up in
    // their rows.
    checks.AddCheck(Warning(23, "1930 Bank", 10, "\tKonto på flera rader\tmer"));
    checks.AddCheck(Warning(23, "1940 Plusgiro", 10));
    checks.AddCheck(Warning(23, "2440 Leverantörer", 10));
    checks.AddCheck(Error(17, "Balansräkningen", CHECKGROUP_NONE, "\tObalans\t"));
    EXPECT_EQ(Rows(1, 1, CHECKFILTER_ALL),
              (std::vector<std::string>{"Balans- och resultaträkningen|2.Varning:|Konto på flera rader|1930 Bank",
                                        "|2.Varning:|Konto på flera rader|1940 Plusgiro",
                                        "|2.Varning:|Konto på flera rader|2440 Leverantörer",
                                        "|1.Fel:|Obalans|Balansräkningen"}));
}

TEST_F(CheckDeklDlgTest, TypeSwitchesAndFilterChooseTheRows)
{
    checks.AddCheck(new CHeaderCheck("Kontoplan"));
    checks.AddCheck(Error(1, "3010 Försäljning"));
    CCheck* marked = Warning(2, "1510 Kundfordringar");
    // The mark puts "¤" after the type and decides which of the two narrower filters lets the
    // warning through.
    marked->readyMarked = true;
    checks.AddCheck(marked);
    checks.AddCheck(new CHeaderCheck("Bokslutsbilagor"));
    // Group 9 keeps this warning out of the chain that the marked warning has in group 7 under the
    // previous heading.
    checks.AddCheck(Warning(3, "Bilaga 1", 9));
    struct Case
    {
        int errors, warnings, filter;
        std::vector<std::string> rows;
    };
    // Each case runs on the same list, so the rows differ only through the switches and the
    // filter. With CHECKFILTER_READY the error falls away and the title "Kontoplan" moves to the
    // marked warning, while "Bokslutsbilagor" has no row left and disappears.
    const Case cases[] = {
        {1, 1, CHECKFILTER_ALL,
         {"Kontoplan|1.Fel:|Felet|3010 Försäljning", "|2.Varning:¤|Varningen|1510 Kundfordringar",
          "Bokslutsbilagor|2.Varning:|Varningen|Bilaga 1"}},
        // "F&el" cleared: errors go even under "Alla kontroller"; the title moves to the next row.
        {0, 1, CHECKFILTER_ALL,
         {"Kontoplan|2.Varning:¤|Varningen|1510 Kundfordringar", "Bokslutsbilagor|2.Varning:|Varningen|Bilaga 1"}},
        {1, 0, CHECKFILTER_ALL, {"Kontoplan|1.Fel:|Felet|3010 Försäljning"}},
        {1, 1, CHECKFILTER_ACTIVE,
         {"Kontoplan|1.Fel:|Felet|3010 Försäljning", "Bokslutsbilagor|2.Varning:|Varningen|Bilaga 1"}},
        {1, 1, CHECKFILTER_READY, {"Kontoplan|2.Varning:¤|Varningen|1510 Kundfordringar"}},
        {0, 0, CHECKFILTER_ALL, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(c.errors, c.warnings, c.filter), c.rows) << c.errors << c.warnings << c.filter;
}

// The three warnings share code 2 and group 7 and so form one chain, yet the ready filter gives
// three rows, one for each member. Under the active filter not even the heading remains.
TEST_F(CheckDeklDlgTest, OnlyActiveWithEveryWarningMarkedIsEmpty)
{
    checks.AddCheck(new CHeaderCheck("Kontoplan"));
    for (const char* reference : {"1510", "1930", "2440"}) {
        CCheck* w = Warning(2, reference);
        w->readyMarked = true;
        checks.AddCheck(w);
    }
    EXPECT_TRUE(Rows(1, 1, CHECKFILTER_ACTIVE).empty());
    EXPECT_EQ(Rows(1, 1, CHECKFILTER_READY).size(), 3u);
}

// A mark survives a new run of the checks: stored from one list, applied to the next, it comes
// back with its date and signature; errors and ungrouped warnings keep none.
TEST_F(CheckDeklDlgTest, ReadyMarksComeBackOnTheNextRunWithTheirDateAndSignature)
{
    // Declared outside the block below because the marks must outlive the list they were stored
    // from.
    CKlarCheckDeklArray marks;
    {
        CCheck* head = Warning(23, "1930 Bank", 10);
        CCheck* member = Warning(23, "1940 Plusgiro", 10);
        CCheck* loose = Warning(40, "Bilaga 3", CHECKGROUP_NONE);
        CCheck* error = Error(17, "Balansräkningen");
        checks.AddCheck(new CHeaderCheck("Kontoplan"));
        checks.AddCheck(head);
        checks.AddCheck(member);
        checks.AddCheck(loose);
        checks.AddCheck(error);
        // The member is marked and its head is not, which shows that a mark belongs to the single
        // finding and not to the group.
        member->readyMarked = true;
        member->readyDate = CPDate(2014, 1, 15);
        member->readyComment = "AB";
        loose->readyMarked = true;
        error->readyMarked = true;  // cannot happen through the dialog; never stored
        StoreReadyMarks(checks, marks);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->code, 23);
        EXPECT_EQ(marks[0]->reference, "1940 Plusgiro");
        // The first run's findings must go before the second run's are added, as both use group 10
        // in the same list.
        checks.DeleteAll();
    }
    // The next run: the same findings, and another group with the same reference but a different
    // code, which the mark does not fit.
    CCheck* head = Warning(23, "1930 Bank", 10);
    CCheck* member = Warning(23, "1940 Plusgiro", 10);
    CCheck* otherCode = Warning(24, "1940 Plusgiro", 11);
    CCheck* loose = Warning(40, "Bilaga 3", CHECKGROUP_NONE);
    checks.AddCheck(head);
    checks.AddCheck(member);
    checks.AddCheck(otherCode);
    checks.AddCheck(loose);
    // A mark fits on code and reference together: 23 with "1940 Plusgiro" finds the member, the
    // head differs in reference and the finding in group 11 differs in code.
    ApplyReadyMarks(marks, checks);
    EXPECT_FALSE(head->readyMarked);
    EXPECT_TRUE(member->readyMarked);
    EXPECT_EQ(member->readyDate.FormatDate(2, '-'), CPDate(2014, 1, 15).FormatDate(2, '-'));
    EXPECT_EQ(member->readyComment, "AB");
    EXPECT_FALSE(otherCode->readyMarked);
    EXPECT_FALSE(loose->readyMarked);
    // A list of headings only stores nothing.
    checks.DeleteAll();
    checks.AddCheck(new CHeaderCheck("Kontoplan"));
    // The array still holds the mark from the first run, so an empty result proves that storing
    // replaces the old content and does not add to it.
    StoreReadyMarks(checks, marks);
    EXPECT_TRUE(marks.empty());
}

// One mark, code 5 with "1930", meets four findings that all match it. In group 3 only the first
// of the two duplicates takes it, the error takes none, and group 6 still gets it, so a mark is
// not used up by the first group it fits.
TEST_F(CheckDeklDlgTest, AMarkAppliesOnceInEachGroup)
{
    CKlarCheckDeklArray marks;
    marks.push_back(std::make_unique<CKlarCheckDekl>());
    marks[0]->code = 5;
    marks[0]->reference = "1930";
    CCheck* first = Warning(5, "1930", 3);
    CCheck* second = Warning(5, "1930", 3);
    CCheck* error = Error(5, "1930", 4);
    CCheck* otherGroup = Warning(5, "1930", 6);
    checks.AddCheck(first);
    checks.AddCheck(second);
    checks.AddCheck(error);
    checks.AddCheck(otherGroup);
    ApplyReadyMarks(marks, checks);
    EXPECT_TRUE(first->readyMarked);
    EXPECT_FALSE(second->readyMarked);
    EXPECT_FALSE(error->readyMarked);
    EXPECT_TRUE(otherGroup->readyMarked);
}

TEST_F(CheckDeklDlgTest, ReadyMarkingRefusesErrorsAndALockedClosingTheUserKeepsLocked)
{
    // A fixed day makes the date of the mark predictable: 7 March 2014 is expected as
    // "2014-03-07".
    SetClockForTesting([] {
        LocalTime t;
        t.year = 2014;
        t.month = 3;
        t.day = 7;
        return t;
    });
    CCheck* error = Error(17, "Balansräkningen");
    CCheck* warning = Warning(2, "1510");
    checks.AddCheck(error);
    checks.AddCheck(warning);
    EXPECT_FALSE(ToggleReadyMark(error));
    EXPECT_EQ(boxes.LastText(), "Det går inte att klarmarkera fel.");
    EXPECT_FALSE(error->readyMarked);

    EXPECT_TRUE(ToggleReadyMark(warning));
    EXPECT_TRUE(warning->readyMarked);
    EXPECT_EQ(warning->readyDate.FormatDate(2, '-'), "2014-03-07");
    EXPECT_EQ(warning->readyComment, GetSignature());

    GetBokfData().m_ClosingLocked.SetValue(1);
    // The answer must be queued before the toggle, which asks its question during the call. Button
    // 2 leaves the closing locked, so the toggle returns false and the mark stays.
    boxes.QueueButton(2);
    EXPECT_FALSE(ToggleReadyMark(warning));
    EXPECT_EQ(boxes.LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_TRUE(warning->readyMarked);
    GetBokfData().m_ClosingLocked.SetValue(0);
    // True means that the mark was changed, not that it is set: this second successful call takes
    // the mark away.
    EXPECT_TRUE(ToggleReadyMark(warning));
    EXPECT_FALSE(warning->readyMarked);
}

// The template pages' error list: one text per entry, its references behind it, the tabs gone;
// a chain is cut after ten references.
TEST_F(CheckDeklDlgTest, FindingsTextJoinsEntriesAndCutsLongChains)
{
    checks.AddCheck(new CHeaderCheck("Balans- och resultaträkningen"));
    // The tab inside the reference must come out as a blank, because a tab is what separates
    // entries in the joined text. The references of one chain are separated by line breaks
    // instead.
    checks.AddCheck(Warning(23, "1930\tBank", 10, "\tKonto på flera rader\t"));
    checks.AddCheck(Warning(23, "1940", 10));
    // An empty reference adds no line after the text, so the result ends with "Obalans".
    checks.AddCheck(Error(17, "", CHECKGROUP_NONE, "\tObalans\t"));
    EXPECT_EQ(BuildFindingsText(checks), "Konto på flera rader\r\n1930 Bank\r\n1940\tObalans");

    checks.DeleteAll();
    // The twelve references run from 3000 to 3011; 3000 to 3009 are written, and the last two give
    // way to a single "..." line.
    for (int i = 0; i < 12; ++i)
        checks.AddCheck(Warning(23, std::to_string(3000 + i).c_str(), 4, "\tRad\t"));
    CString expected = "Rad";
    for (int i = 0; i < 10; ++i)
        expected += "\r\n" + CString(std::to_string(3000 + i).c_str());
    expected += "\r\n...";
    EXPECT_EQ(BuildFindingsText(checks), expected);
    EXPECT_EQ(BuildGroupText(nullptr, 0), "");
    // Starting from a count of 10 the limit is already reached, so neither "Rad" nor a reference
    // is written, only the cut mark.
    EXPECT_EQ(BuildGroupText(checks.GetAt(0), 10), "\r\n...");
}

} // namespace
