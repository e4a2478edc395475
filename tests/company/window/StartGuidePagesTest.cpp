// The pages of the new-closing guide run modally under the virtual display: the default
// fiscal year and the lists of the basic-data page, its derivations, the month count, a closing
// based on an earlier one and the rule-set questions, the company and source pages over a
// small data folder, and a picture of every page.

#include "company/StartGuidePages.h"

#include "../../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "sie/AccountingProgramDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the list part of a combo box in its own order with repeats kept, which matters because the
// start list holds the default year twice. The text shown in the edit part is not included; tests
// read that through the driver. The cast is unchecked, so the id must belong to a combo box; an
// absent control gives an empty vector.
std::vector<CString> ComboEntries(CDialog& dialog, int id)
{
    std::vector<CString> entries;
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// The list box counterpart of ComboEntries. A row comes back as one string with its columns still
// joined by tabs, as in "Testab\t556677-8899", so an expected row must contain the tab.
std::vector<CString> ListEntries(CDialog& dialog, int id)
{
    std::vector<CString> entries;
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// An absent control counts as disabled, so a false result alone does not show that the control
// exists.
bool Enabled(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// IsWindowVisible also looks at the parents, so this is meaningful only while the dialog itself is
// on screen, that is, from inside a modal script. An absent control counts as not visible.
bool Visible(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

// Leaves the control as a user does, by moving the focus to the name field.
void Leave(CDialog& dialog)
{
    // The focus ends up in the name field itself, so a test that goes on to set another field must
    // give that field the focus before calling Leave again. Otherwise no focus change takes place
    // there.
    if (CWnd* name = dialog.GetDlgItem(1697))
        name->SetFocus();
    // Lets the events caused by the focus change be handled before the caller reads the fields
    // derived from the edited one.
    PumpGuiEvents();
}

CPDate Date(int y, int m, int d) { return CPDate(y, m, d); }

// Fixture for tests that run a guide page modally. A test queues a script, fills the page object
// and calls DoModal; the script then works the controls from inside the modal loop, and the
// results are read from the page object afterwards. The data model, the schedule context, the
// dialog library and the current report control are shared by the whole process, so they are put
// back around each test.
class StartGuidePagesTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The page reads the open closing's fiscal year and rule set from this shared object, so
        // values from an earlier test would change what it proposes.
        GetBokfData().Reset();
        ResetScheduleTreeContext();
    }
    void TearDown() override
    {
        // A script that was queued but never run, for example after a failed assertion, would
        // otherwise be taken by the next test's first dialog.
        ClearModalScripts();
        // The result is dropped on purpose: reading the count sets it back, and tests that care
        // about it check it themselves before this point.
        TakeUnscriptedModalCount();
        // Must happen while the fixture is alive, since the current control may be m_report, a
        // member that is destroyed with the fixture.
        SetReportCtrl(m_previousReport);
        GetBokfData().Reset();
        ResetScheduleTreeContext();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // The page as the command fills it from the start parameters and today.
    void Fill(CStartGuide1& page, const CString& period, const CString& year, const CPDate& today)
    {
        // The date is passed in instead of being read from the clock, so the expected years stay
        // fixed. Fill only sets members and therefore has to run before DoModal; tests of a
        // closing based on an earlier one set their further members after it.
        const CStartGuideYearDefaults defaults = ComputeStartGuideYearDefaults(period, year, today);
        page.m_StartMonthDay = defaults.startMonthDay;
        page.m_EndMonthDay = defaults.endMonthDay;
        page.m_DefaultYear = defaults.defaultYear;
        page.m_PresetStart = defaults.presetStart;
        page.m_PresetEnd = defaults.presetEnd;
        page.m_ClosingName = defaults.closingName;
    }
    // An annual-report document in the open closing.
    void GiveReportDocument()
    {
        // Call this at most once between SetUp and TearDown. A second call would get &m_report
        // back as the previous control, and TearDown would then leave the fixture's own member
        // installed.
        m_report.SetDataDocument(std::make_unique<CReportDoc>("ArDok"));
        m_previousReport = SetReportCtrl(&m_report);
    }
    CString Shot(const char* name) { return GetTestProgramFolder() + "/" + name; }

    // Collects the message boxes shown during the test, so that their number, texts and buttons
    // can be checked after the page has closed.
    CScriptedMessageBoxes m_boxes;
    CReportCtrl m_report;
    // Starts as the control that is current at construction, so TearDown can restore it
    // unconditionally, also in tests that never call GiveReportDocument.
    CReportCtrl* m_previousReport = GetReportCtrl();
};

// ---- The basic-data page --------------------------------------------------------------------

TEST_F(StartGuidePagesTest, TheListsHoldTheYearsAroundTheDefaultYearAndShowItsFiscalYear)
{
    // The inputs are the two start parameters and a date; the rest is what the page must show when
    // it opens, before anything is typed.
    struct Case
    {
        const char* what;
        const char* period;
        const char* year;
        CPDate today;
        std::vector<CString> starts;
        std::vector<CString> ends;
        const char* start;
        const char* end;
        const char* prevStart;
        const char* prevEnd;
        const char* name;
    };
    // The start list has the default year first and then four years in order from the one before
    // it, so the default appears twice. The end list has four years without the repeat, starting
    // at the end of the previous year. With no period on 15 March 2013 the default is 2012: starts
    // 2012, 2011, 2012, 2013, 2014 and ends 2011 to 2014. A broken year 0701-0630 gives 2011-07-01
    // in March 2013 but 2012-07-01 in August, when the year to 2013-06-30 has ended. A preset year
    // that has not ended yet likewise gives way to the one before it.
    const Case cases[] = {
        {"no period", "", "", Date(2013, 3, 15),
         {"2012-01-01", "2011-01-01", "2012-01-01", "2013-01-01", "2014-01-01"},
         {"2011-12-31", "2012-12-31", "2013-12-31", "2014-12-31"},
         "2012-01-01", "2012-12-31", "2011-01-01", "2011-12-31", "2012-12-31"},
        {"broken year in March", "0701-0630", "", Date(2013, 3, 15),
         {"2011-07-01", "2010-07-01", "2011-07-01", "2012-07-01", "2013-07-01"},
         {"2011-06-30", "2012-06-30", "2013-06-30", "2014-06-30"},
         "2011-07-01", "2012-06-30", "2010-07-01", "2011-06-30", "2012-06-30"},
        {"broken year in August", "0701-0630", "", Date(2013, 8, 20),
         {"2012-07-01", "2011-07-01", "2012-07-01", "2013-07-01", "2014-07-01"},
         {"2012-06-30", "2013-06-30", "2014-06-30", "2015-06-30"},
         "2012-07-01", "2013-06-30", "2011-07-01", "2012-06-30", "2013-06-30"},
        {"preset year after its end", "0501-0430", "2013-05-01-2014-04-30", Date(2014, 6, 10),
         {"2013-05-01", "2012-05-01", "2013-05-01", "2014-05-01", "2015-05-01"},
         {"2013-04-30", "2014-04-30", "2015-04-30", "2016-04-30"},
         "2013-05-01", "2014-04-30", "2012-05-01", "2013-04-30", "2014-04-30"},
        {"preset year before its end", "0501-0430", "2013-05-01-2014-04-30", Date(2014, 2, 10),
         {"2012-05-01", "2011-05-01", "2012-05-01", "2013-05-01", "2014-05-01"},
         {"2012-04-30", "2013-04-30", "2014-04-30", "2015-04-30"},
         "2012-05-01", "2013-04-30", "2011-05-01", "2012-04-30", "2013-04-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> starts, ends;
        CString start, end, prevStart, prevEnd, name;
        // The script is queued first because DoModal does not return until the page ends. It
        // writes to the locals by reference, so they are declared outside it and compared only
        // after DoModal has come back.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            starts = ComboEntries(d, 1959);
            ends = ComboEntries(d, 1968);
            start = driver.Text(1959);
            end = driver.Text(1968);
            prevStart = driver.Text(1972);
            prevEnd = driver.Text(1304);
            name = driver.Text(1697);
            driver.Click(2);
        });
        CStartGuide1 page;
        Fill(page, c.period, c.year, c.today);
        EXPECT_EQ(page.DoModal(), IDCANCEL);
        // No further dialog opened without a script waiting for it.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(prevStart, c.prevStart);
        EXPECT_EQ(prevEnd, c.prevEnd);
        EXPECT_EQ(name, c.name);
    }
}

// Leaving the start field normalises the date and derives three others. 20130701 becomes
// 2013-07-01, the end becomes 2014-06-30, and the previous year becomes 2012-07-01 to 2013-06-30.
// The previous end typed afterwards is the user's own and must survive until OK.
TEST_F(StartGuidePagesTest, ANewStartDerivesTheEndAndThePreviousYear)
{
    CString start, end, prevStart, prevEnd;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.SetText(1959, "20130701");
        // The text is set without a focus change, so the field is entered and left explicitly; the
        // derived values are read only after that.
        d.GetDlgItem(1959)->SetFocus();
        Leave(d);
        start = driver.Text(1959);
        end = driver.Text(1968);
        prevStart = driver.Text(1972);
        // These are read before the previous end is edited below, so they show the derived values
        // and not the typed one.
        prevEnd = driver.Text(1304);
        // A changed end is only put in the date form.
        driver.SetText(1304, "130629");
        d.GetDlgItem(1304)->SetFocus();
        Leave(d);
        EXPECT_EQ(driver.Text(1304), "2013-06-29");
        EXPECT_EQ(driver.Text(1959), "2013-07-01");
        driver.Click(1000);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2013, 3, 15));
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(start, "2013-07-01");
    EXPECT_EQ(end, "2014-06-30");
    EXPECT_EQ(prevStart, "2012-07-01");
    EXPECT_EQ(prevEnd, "2013-06-30");
    EXPECT_EQ(page.GetStartText(), "2013-07-01");
    EXPECT_EQ(page.GetEndText(), "2014-06-30");
    EXPECT_EQ(page.GetPeriodEndText(), "2014-06-30");
    // The typed 130629 is returned in full form, one day before the derived 2013-06-30. For an
    // annual closing the page thus gives the field's content and does not compute the date again
    // from the start.
    EXPECT_EQ(page.GetPrevPeriodEndText(), "2013-06-29");
    EXPECT_TRUE(page.IsAnnualClosing());
}

// The books of a SIE file of 2012 closed at the end of 2026: the user picks the file's year and
// types no name, so the closing is named by that year's end, not by today's proposal.
TEST_F(StartGuidePagesTest, AnUntypedNameFollowsTheChosenFiscalYearAndATypedOneStays)
{
    // One value is saved per step because the later steps overwrite the name field, which could
    // not be checked after the page has closed.
    CString proposed, afterStart, afterEnd, typedKept;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        proposed = driver.Text(1697);
        driver.SetText(1959, "2012-01-01");
        d.GetDlgItem(1959)->SetFocus();
        Leave(d);
        afterStart = driver.Text(1697);
        // The name field already had the focus from the previous Leave, and the name still follows
        // this new end. Merely visiting the field does not make the name the user's; changing its
        // text does.
        driver.SetText(1968, "2012-08-31");
        d.GetDlgItem(1968)->SetFocus();
        Leave(d);
        afterEnd = driver.Text(1697);
        driver.SetText(1697, "Bokslut 2012");
        driver.SetText(1959, "2011-01-01");
        d.GetDlgItem(1959)->SetFocus();
        Leave(d);
        typedKept = driver.Text(1697);
        // Emptying counts as an edit: the start change that follows must not bring back a proposed
        // name.
        driver.SetText(1697, "");
        driver.SetText(1959, "2012-01-01");
        d.GetDlgItem(1959)->SetFocus();
        Leave(d);
        EXPECT_EQ(driver.Text(1697), "") << "an emptied name is the user's too";
        // A name is put back before OK so that the page's result can be checked as well.
        driver.SetText(1697, "Bokslut 2012");
        driver.Click(1000);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2026, 12, 29));
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(proposed, "2026-12-31");
    EXPECT_EQ(afterStart, "2012-12-31");
    EXPECT_EQ(afterEnd, "2012-08-31");
    EXPECT_EQ(typedKept, "Bokslut 2012");
    EXPECT_EQ(page.m_ClosingName, "Bokslut 2012");
}

// A name the user left as proposed reaches the command as the chosen year's end.
TEST_F(StartGuidePagesTest, TheFollowedNameIsThePagesResult)
{
    // Compared with the test above, this one never touches the name's text and checks the member
    // the caller reads, not just what the field shows.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.SetText(1959, "2012-01-01");
        d.GetDlgItem(1959)->SetFocus();
        Leave(d);
        driver.Click(1000);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2026, 12, 29));
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(page.m_ClosingName, "2012-12-31");
    EXPECT_EQ(page.GetEndText(), "2012-12-31");
}

// Follows the month field through its states: off and empty for an annual closing, 6 proposed for
// an interim report, then typed and stepped values held within 1 to 18. Values out of range are
// corrected silently, which is why no message box may have been shown at the end.
TEST_F(StartGuidePagesTest, TheMonthsOfAnInterimReportStayWithinOneToEighteen)
{
    CString proposed, afterHigh, afterLow, stepped, steppedDown;
    // Both flags start as the opposite of what is expected, so the test fails if the script never
    // runs.
    bool enabledAnnual = true, enabledInterim = false;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        enabledAnnual = Enabled(d, 2751);
        // The spin control does nothing for an annual closing.
        d.GetDlgItem(2751)->SendMessage(CPM_STEP, MAKEWPARAM(0, 1), 0);
        EXPECT_EQ(driver.Text(2751), "");
        // Choosing the interim report turns the month field on and fills in the proposal, so both
        // are read after this click.
        driver.Click(2601);
        enabledInterim = Enabled(d, 2751);
        proposed = driver.Text(2751);
        // Out of range at the top: 25 becomes 18 when the field is left. The 0 further down
        // becomes 1.
        driver.SetText(2751, "25");
        d.GetDlgItem(2751)->SetFocus();
        Leave(d);
        afterHigh = driver.Text(2751);
        driver.SetText(2751, "0");
        d.GetDlgItem(2751)->SetFocus();
        Leave(d);
        afterLow = driver.Text(2751);
        // The step is the high word of the message's first parameter. From 1, a step of 1 gives 2.
        d.GetDlgItem(2751)->SendMessage(CPM_STEP, MAKEWPARAM(0, 1), 0);
        stepped = driver.Text(2751);
        // A negative step travels as a 16-bit word and must be read back as signed: -5 is sent as
        // 65531. From 2 it would give -3, which is held at 1.
        d.GetDlgItem(2751)->SendMessage(CPM_STEP, MAKEWPARAM(0, static_cast<WORD>(-5)), 0);
        steppedDown = driver.Text(2751);
        driver.SetText(2751, "3");
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-steg1.png"));
        driver.Click(1000);
    });
    CStartGuide1 page;
    Fill(page, "0701-0630", "", Date(2013, 8, 20));
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_FALSE(enabledAnnual);
    EXPECT_TRUE(enabledInterim);
    EXPECT_EQ(proposed, "6");
    EXPECT_EQ(afterHigh, "18");
    EXPECT_EQ(afterLow, "1");
    EXPECT_EQ(stepped, "2");
    EXPECT_EQ(steppedDown, "1");
    EXPECT_FALSE(page.IsAnnualClosing());
    EXPECT_EQ(page.GetMonths(), 3);
    // Three months from 1 July 2012.
    EXPECT_EQ(page.GetPeriodEndText(), "2012-09-30");
    // The comparison period has the same length but is counted from the previous year's start:
    // three months from 2011-07-01 end on 2011-09-30.
    EXPECT_EQ(page.GetPrevPeriodEndText(), "2011-09-30");
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// An empty month field is different from one out of range: it is not corrected but stops OK with a
// message. The page stays open, so the script has to cancel it for DoModal to return.
TEST_F(StartGuidePagesTest, AnInterimReportWithoutMonthsIsRefused)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(2601);
        driver.SetText(2751, "");
        driver.Click(1000);
        // Still running after OK means that OK was refused.
        EXPECT_TRUE(d.IsRunningModal());
        driver.Click(2);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2013, 3, 15));
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Du måste ange hur många månader delårsrapporten skall omfatta.");
}

// The dates come from the earlier closing in the data model, not from the start parameters. With
// no period on 1 September 2013 Fill alone would propose 2012, but the page opens on 2013-07-01,
// the day after the earlier year's end, and shows the earlier year as the previous one.
TEST_F(StartGuidePagesTest, ABasedOnClosingFollowsTheEarlierYear)
{
    CBokfData& data = GetBokfData();
    data.m_FiscalYearStart = Date(2012, 7, 1);
    data.m_FiscalYearEnd = Date(2013, 6, 30);
    CString start, end, prevStart, prevEnd, name;
    bool interim = false;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        start = driver.Text(1959);
        end = driver.Text(1968);
        prevStart = driver.Text(1972);
        prevEnd = driver.Text(1304);
        name = driver.Text(1697);
        // Nothing has been clicked at this point, so the interim choice comes from the members set
        // before DoModal.
        interim = static_cast<CButton*>(d.GetDlgItem(2601))->GetCheck() == BST_CHECKED;
        driver.Click(1000);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2013, 9, 1));
    // These members are set after Fill and before DoModal, because the page builds its fields from
    // them when it opens.
    page.m_BasedOn = true;
    page.m_EarlierHandedOver = true;
    page.m_EarlierAnnual = false;
    page.m_EarlierMonths = 4;
    page.m_MonthsText = "6";
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(start, "2013-07-01");
    EXPECT_EQ(end, "2014-06-30");
    EXPECT_EQ(prevStart, "2012-07-01");
    EXPECT_EQ(prevEnd, "2013-06-30");
    EXPECT_EQ(name, "2014-06-30");
    EXPECT_TRUE(interim);
    // Six months from 2013-07-01.
    EXPECT_EQ(page.GetPeriodEndText(), "2013-12-31");
    // The comparison period takes the earlier closing's four months.
    EXPECT_EQ(page.GetPrevPeriodEndText(), "2012-10-31");
    EXPECT_TRUE(m_boxes.Shown().empty()) << "the same rule set asks nothing";
}

// Each row chooses a rule set other than the earlier closing's and presses OK. To or from K2 there
// are two answers, and the wording depends on whether a report document exists. From K3 the
// question has three answers and is asked only when there is a report to keep or remove.
// Cancelling leaves the page open and the data model's rule set as it was.
TEST_F(StartGuidePagesTest, AnotherRuleSetOfTheEarlierClosingAsksItsQuestion)
{
    const CString k2Report = "Bokslutet du baserar på har ett annat regelverk. Årsredovisning, balans- och "
                             "resultaträkningar kommer att skapas om.";
    const CString k2 = "Bokslutet du baserar på har ett annat regelverk. Balans- och resultaträkningar kommer att "
                       "skapas om.";
    const CString k3 = "Bokslutet du baserar på har ett annat regelverk. Väljer du att behålla årsredovisningen  "
                       "måste du själv välja in alternativ enligt K3. Information om vad som är specifikt för K3 "
                       "finns i hjälpen i avsnittet Arbetsgång K3.";
    struct Case
    {
        const char* what;
        int earlier;        // the earlier closing's rule set
        int click;          // the rule-set button chosen
        bool report;        // an annual-report document exists
        bool electronic;    // electronic submission chosen in the earlier closing
        int answer;         // button pressed, 0 when no question is expected
        CString question;
        const char* buttons;
        int defaultButton;
        int escapeButton;
        // True when OK ends the page; false when the cancelled question leaves it open.
        bool ends;
        // Expected m_RemoveAnnualReport. It follows the answer and not the presence of a document:
        // the first row has no report and still expects true.
        bool remove;
        bool recreate;
        int ruleSet;        // the data model's rule set afterwards
        // Expected m_ElectronicReport afterwards. In every row it equals the value set before the
        // page, so no answer changes it.
        int keepFirst;
        // Expected m_ReportFlagB, which is 0 before the page. It becomes 1 only in the row that
        // goes on from K2 with electronic submission chosen.
        int keepSecond;
    };
    // Rule sets are 0 for general, 2 for K2 and 3 for K3; button 8153 chooses general and 8154 K2.
    // First row: from 2, click 8153 and answer 1; the page ends, both the report and the
    // statements are to be made again, and the rule set becomes 0. Second row: the same click with
    // answer 2; the page stays, nothing is marked and the rule set remains 2.
    const Case cases[] = {
        {"K2 to general, go on", 2, 8153, false, true, 1, k2, "&Fortsätt ändå;&Avbryt", 1, 2, true, true, true, 0, 1, 1},
        {"K2 to general, cancel", 2, 8153, true, true, 2, k2Report, "&Fortsätt ändå;&Avbryt", 1, 2, false, false,
         false, 2, 1, 0},
        {"general to K2 with a report, go on", 0, 8154, true, false, 1, k2Report, "&Fortsätt ändå;&Avbryt", 1, 2,
         true, true, true, 2, 0, 0},
        {"K3 to general, keep", 3, 8153, true, false, 1, k3, "&Behåll årsredovisning;Ta bort årsredovisning;&Avbryt",
         1, 3, true, false, false, 0, 0, 0},
        {"K3 to general, remove", 3, 8153, true, true, 2, k3,
         "&Behåll årsredovisning;Ta bort årsredovisning;&Avbryt", 1, 3, true, true, false, 0, 1, 0},
        {"K3 to general, cancel", 3, 8153, true, false, 3, k3,
         "&Behåll årsredovisning;Ta bort årsredovisning;&Avbryt", 1, 3, false, false, false, 3, 0, 0},
        {"K3 to general without a report", 3, 8153, false, false, 0, "", "", 0, 0, true, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Renews the fixture for each row. TearDown comes first because the test runner has
        // already called SetUp once, and it also takes away the report control of the row before.
        // The runner's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        // A new collector for each row, so the count below covers that row alone and no queued
        // answer is carried over.
        CScriptedMessageBoxes boxes;
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = Date(2012, 1, 1);
        data.m_FiscalYearEnd = Date(2012, 12, 31);
        data.m_Framework = c.earlier;
        data.m_ElectronicReport.SetValue(c.electronic ? 1 : 0);
        data.m_ReportFlagB.SetValue(0);
        if (c.report)
            GiveReportDocument();
        // The answer has to be waiting before the page runs, since the box is shown and answered
        // inside one of the script's clicks.
        if (c.answer)
            boxes.QueueButton(c.answer);
        bool stayed = false;
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.Click(c.click);
            driver.Click(1000);
            // Read straight after OK; the cancel that follows only ends a page the question kept
            // open, so that DoModal returns.
            stayed = d.IsRunningModal();
            if (stayed)
                driver.Click(2);
        });
        CStartGuide1 page;
        Fill(page, "", "", Date(2013, 3, 15));
        page.m_BasedOn = true;
        EXPECT_EQ(page.DoModal(), c.ends ? IDOK : IDCANCEL);
        EXPECT_EQ(stayed, !c.ends);
        if (c.answer) {
            // Asserted, not just expected, because the lines below index the first box.
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, c.question);
            CString labels;
            // Joins the labels with semicolons so that their texts, number and order are checked
            // in one comparison.
            for (const CString& label : boxes.Shown()[0].labels)
                labels += (labels.IsEmpty() ? "" : ";") + label;
            EXPECT_EQ(labels, c.buttons);
            EXPECT_EQ(boxes.Shown()[0].defaultButton, c.defaultButton);
            EXPECT_EQ(boxes.Shown()[0].escapeAnswer, c.escapeButton);
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(page.m_RemoveAnnualReport, c.remove);
        EXPECT_EQ(page.m_RecreateStatements, c.recreate);
        EXPECT_EQ(data.m_Framework, c.ruleSet);
        EXPECT_EQ(data.m_ElectronicReport.GetValue(), c.keepFirst);
        EXPECT_EQ(data.m_ReportFlagB.GetValue(), c.keepSecond);
    }
}

// The same page object is run twice, as when the user goes back and then forward again. The
// scripts are used in the order they were queued: the first types a name and goes back, the second
// reads the name from the reopened page.
TEST_F(StartGuidePagesTest, BackEndsThePageAndKeepsWhatWasTyped)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.SetText(1697, "Mitt bokslut");
        driver.Click(1413);
    });
    CString name;
    QueueModalScript([&](CDialog& d) {
        name = CDialogDriver(d).Text(1697);
        CDialogDriver(d).Click(2);
    });
    CStartGuide1 page;
    Fill(page, "", "", Date(2013, 3, 15));
    EXPECT_EQ(page.DoModal(), kStartGuideBack);
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    EXPECT_EQ(name, "Mitt bokslut");
}

// ---- The company and source pages -----------------------------------------------------------

class StartGuideCompanyTest : public StartGuidePagesTest
{
protected:
    // Lays out two companies with a BOLAG.BIN and one folder without. The folder without the file
    // must not be listed, which is why the tests expect two rows.
    void SetUp() override
    {
        StartGuidePagesTest::SetUp();
        MakeDir("data");
        MakeDir("data/556677-8899");
        WriteFile("data/556677-8899/BOLAG.BIN", "#BOLAG \"Testab\"\r\n#COMPANYTYPE 1\r\n");
        MakeDir("data/551122-3344");
        WriteFile("data/551122-3344/BOLAG.BIN", "#BOLAG \"Syd Handel AB\"\r\n#COMPANYTYPE 3\r\n");
        MakeDir("data/utan-bolag");
        m_data = CString(Path("data").c_str());
    }
    // The data folder without a closing slash; tests that build a path from it add the slash
    // themselves.
    CString m_data;
};

// The preselected entry puts the number before the name, while the list rows have the name first.
// Being preselected is enough to enable OK without a click, and the entry is used up by the run:
// it is empty afterwards.
TEST_F(StartGuideCompanyTest, AnExistingCompanyGivesItsTokens)
{
    std::vector<CString> rows;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListEntries(d, 2891);
        EXPECT_FALSE(Enabled(d, 1264));
        EXPECT_TRUE(Enabled(d, 1000)) << "the preselected company";
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-foretag.png"));
        driver.Click(1000);
    });
    CStartGuideBolag page;
    page.m_DataFolder = m_data;
    page.m_PreselectEntry = "556677-8899\tTestab";
    EXPECT_EQ(page.DoModal(), IDOK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), CString("Testab\t556677-8899")), rows.end());
    EXPECT_EQ(page.m_OrgNumber, "556677-8899");
    EXPECT_EQ(page.m_CompanyName, "Testab");
    EXPECT_EQ(page.m_CompanyForm, 1);
    EXPECT_EQ(page.m_CompanyFolder, GetBaseDataFolder() + "556677-8899");
    EXPECT_TRUE(page.m_PreselectEntry.IsEmpty());
}

// Two separate checks are covered. A missing number keeps OK disabled, while a missing company
// form leaves OK enabled and is reported in a box when it is pressed.
TEST_F(StartGuideCompanyTest, ANewCompanyNeedsItsForm)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(2889);
        EXPECT_FALSE(Enabled(d, 1000)) << "no organisation number yet";
        // Choosing a new company also clears the selection in the list of existing ones.
        EXPECT_LT(static_cast<CListBox*>(d.GetDlgItem(2891))->GetCurSel(), 0);
        driver.Type(1264, "559900-1122");
        driver.SetText(1697, "Nord Bygg AB");
        EXPECT_TRUE(Enabled(d, 1000));
        driver.Click(1000);
        EXPECT_TRUE(d.IsRunningModal());
        driver.Choose(2502, 4);
        driver.Click(1000);
    });
    CStartGuideBolag page;
    page.m_DataFolder = m_data;
    EXPECT_EQ(page.DoModal(), IDOK);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Du måste välja företagsform.");
    EXPECT_EQ(page.m_Choice, kGuideNewCompany);
    EXPECT_EQ(page.m_OrgNumber, "559900-1122");
    EXPECT_EQ(page.m_CompanyName, "Nord Bygg AB");
    EXPECT_EQ(page.m_CompanyForm, 4);
}

TEST_F(StartGuideCompanyTest, ANumberThatCannotNameAFolderKeepsThePage)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(2889);
        // Typed, the field takes none of these characters; set as a whole (as a paste may),
        // the number still cannot name a folder.
        driver.Type(1264, "../x");
        EXPECT_EQ(driver.Text(1264), CString(""));
        driver.SetText(1264, "../x");
        // The form is chosen so that a missing form is not what keeps the page open.
        driver.Choose(2502, 1);
        driver.Click(1000);
        EXPECT_TRUE(d.IsRunningModal());
        driver.Click(2);
    });
    CStartGuideBolag page;
    page.m_DataFolder = m_data;
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // A refused number must leave no folder behind in the result for the caller to use.
    EXPECT_TRUE(page.m_CompanyFolder.IsEmpty());
}

// With no company to list, the page turns off the choice of an existing one and preselects the new
// one by itself. The choice constants double as the ids of their radio buttons.
TEST_F(StartGuideCompanyTest, AnEmptyDataFolderOffersOnlyANewCompany)
{
    MakeDir("tom");
    bool existingEnabled = true, newChosen = false;
    QueueModalScript([&](CDialog& d) {
        existingEnabled = Enabled(d, kGuideExistingCompany);
        newChosen = static_cast<CButton*>(d.GetDlgItem(kGuideNewCompany))->GetCheck() == BST_CHECKED;
        CDialogDriver(d).Click(2);
    });
    CStartGuideBolag page;
    page.m_DataFolder = CString(Path("tom").c_str());
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    EXPECT_FALSE(existingEnabled);
    EXPECT_TRUE(newChosen);
}

TEST_F(StartGuideCompanyTest, TheSourcePageListsTheClosingsAndGivesTheChosenFolder)
{
    // The listed closings are folders holding bin/BlkData.bin; the file's single letter is enough
    // to be listed. The folder made below without that file must stay out of the list.
    for (const char* closing : {"2011", "2012"}) {
        MakeDir(std::string("data/556677-8899/") + closing);
        MakeDir(std::string("data/556677-8899/") + closing + "/bin");
        WriteFile(std::string("data/556677-8899/") + closing + "/bin/BlkData.bin", "x");
    }
    MakeDir("data/556677-8899/annat");
    std::vector<CString> rows;
    bool listBefore = true, listAfter = false;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListEntries(d, 1965);
        listBefore = Enabled(d, 1965);
        driver.Click(2711);
        listAfter = Enabled(d, 1965);
        // Pressing OK with the list enabled but no row selected must give the message and keep the
        // page open.
        driver.Click(1000);
        EXPECT_TRUE(d.IsRunningModal()) << "no closing chosen";
        driver.Choose(1965, 0);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-kalla.png"));
        driver.Click(1000);
    });
    CStartGuide0 page;
    // The member is both input and result: it goes in as the company's folder and comes out as the
    // chosen closing's folder, with a closing slash both times.
    page.m_CompanyFolder = m_data + "/556677-8899/";
    EXPECT_EQ(page.DoModal(), IDOK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(listBefore);
    EXPECT_TRUE(listAfter);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Du måste välja ett bokslut ur listan eller skapa ett helt nytt.");
    EXPECT_EQ(page.m_Choice, kGuideBasedOnEarlier);
    // Built from the row that was read, so the test does not depend on the order in which the
    // closings are listed.
    EXPECT_EQ(page.m_CompanyFolder, m_data + "/556677-8899/" + rows[0] + "/");
}

// ---- The other pages --------------------------------------------------------------------------

TEST_F(StartGuidePagesTest, TheChartPagesGiveTheirChoices)
{
    struct Case
    {
        UINT dialog;
        const char* shot;
        int click;
        int expected;
    };
    const Case cases[] = {
        {122, "nytt-bokslut-steg2.png", 2611, kGuideManualEntry},
        {123, "nytt-bokslut-steg3.png", 2054, kGuideNe2013},
        {124, "nytt-bokslut-baskontoplan.png", 2605, kGuideBas9596},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        bool hiddenShown = true;
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            hiddenShown = Visible(d, kGuideNeverOffered);
            EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/" + c.shot));
            driver.Click(c.click);
            // Only 123 has its check box clicked, which clears it; 124 leaves it alone and so
            // shows the starting value.
            if (c.dialog == 123)
                driver.Click(8130);
            driver.Click(1000);
        });
        int choice = 0;
        // Stays true for 122, whose branch below does not set it.
        bool suggest = true;
        if (c.dialog == 122) {
            CStartGuide2 page;
            EXPECT_EQ(page.DoModal(), IDOK);
            choice = page.m_Choice;
        } else {
            CStartGuideBPL page(c.dialog);
            EXPECT_EQ(page.DoModal(), IDOK);
            choice = page.m_Choice;
            suggest = page.m_SuggestAccounts;
        }
        EXPECT_EQ(choice, c.expected);
        EXPECT_FALSE(hiddenShown);
        EXPECT_EQ(suggest, c.dialog != 123) << "the check box was cleared on 123";
    }
}

// The first page is left by its back button and the second by OK. On the second the action button
// is disabled, so m_Unlinked can only come back as it was set.
TEST_F(StartGuidePagesTest, TheActionPagesEndWithTheirButtons)
{
    bool mappingEnabled = true;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-steg4.png"));
        driver.Click(1413);
    });
    CStartGuideKnapp chart(126);
    EXPECT_EQ(chart.DoModal(), kStartGuideBack);
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        mappingEnabled = Enabled(d, kGuideActionButton);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/nytt-bokslut-steg5.png"));
        driver.Click(1000);
    });
    CStartGuideKnapp mapping(127);
    mapping.m_Unlinked = true;
    EXPECT_EQ(mapping.DoModal(), IDOK);
    EXPECT_FALSE(mappingEnabled) << "no mapping dialog in guide form is registered";
    EXPECT_TRUE(mapping.m_Unlinked);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

// Needs no fixture and no display: the function works only on its arguments.
TEST(StartGuideYearDefaults, TheStartParametersGiveTheDefaultYear)
{
    // On 5 December 2013 the current year is proposed although it has not ended, whereas 15 March
    // 2013 gives 2012 in the list test above.
    const CStartGuideYearDefaults none = ComputeStartGuideYearDefaults("", "", CPDate(2013, 12, 5));
    EXPECT_EQ(none.defaultYear, 2013);
    EXPECT_EQ(none.closingName, "2013-12-31");
    // A complete year is 21 characters, two dates of ten and a hyphen; this one lacks its last
    // digit. The expected start is that of the last 0701-0630 year ended by 5 August 2013.
    const CStartGuideYearDefaults shortYear =
        ComputeStartGuideYearDefaults("0701-0630", "2012-07-01-2013-06-3", CPDate(2013, 8, 5));
    EXPECT_EQ(shortYear.presetStart.FormatDate(2, '-'), "2012-07-01") << "a year of 20 characters is no preset";
}

} // namespace
