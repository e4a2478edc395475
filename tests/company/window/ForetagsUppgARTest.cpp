// The annual report's company data page under the test display: the report kind it proposes,
// the unit lists and their rules under K2 and electronic submission, the employee totals and
// the fields they refresh, the other fields of the report's field table, what leaving writes,
// the rule-set questions, the contact commands, the logo commands, and a picture of the page.

#include "company/ForetagsUppgAR.h"

#include "../../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the drop-down in index order, so comparing the result checks the order of the entries as
// well as their texts. A missing control gives an empty vector, because the loop tests the pointer
// before each count. The cast is unchecked: the id must belong to a combo box.
std::vector<CString> ComboEntries(CDialog& d, int id)
{
    std::vector<CString> entries;
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// Gives the selected entry's text. Both a missing control and a list with no selection (a negative
// index) come back as an empty string.
CString ComboText(CDialog& d, int id)
{
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// A missing control counts as disabled, so a false result alone does not prove that the control is
// there.
bool Enabled(CDialog& d, int id)
{
    CWnd* item = d.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// Keeps the order in which the boxes appeared. Tests compare the whole vector, so one box too many
// fails as surely as one too few.
std::vector<CString> Texts(const std::vector<MessageBoxRequest>& shown)
{
    std::vector<CString> texts;
    for (const MessageBoxRequest& r : shown)
        texts.push_back(r.text);
    return texts;
}

CStyrelseKontakt Person(const char* first, const char* last, int role)
{
    CStyrelseKontakt p;
    p.firstName = first;
    p.lastName = last;
    p.role = role;
    return p;
}

// Ties the page to the state it reads: the company record in app.m_activeData, the closing in
// GetBokfData(), the report control and the closing's folder on disk. The closing data, the report
// control pointer, the company variables and the refresher outlive a single test, which is why
// SetUp sets them and TearDown puts them back or resets them.
class ForetagsUppgARTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        GetBokfData().Reset();
        MakeDir("data");
        MakeDir("data/556677-8899");
        MakeDir("data/556677-8899/2013");
        MakeDir("data/556677-8899/2013/bin");
        // The closing folder and the data folder below are both given with a trailing slash. Logo
        // files are expected directly in this folder, the report's ArDok.bin in its "bin"
        // subfolder.
        closingFolder = CString(Path("data/556677-8899/2013").c_str()) + "/";
        GetBokfData().SetClosingFolder(closingFolder);
        GetBokfData().m_IsOpen = 1;
        // An annual period is the starting point for every test; the report kind test overrides it
        // for each of its cases.
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        app.m_activeData.dataFolder = CString(Path("data").c_str()) + "/";
        app.m_standalone = true;
        // The page reaches this fixture's report through the installed pointer. The earlier
        // pointer is kept because the fixture's own report dies with the test.
        previousReport = SetReportCtrl(&report);
        GetReportVariableHost().GetCompanyVariables(false) = CCompanyVariables();
        // Names are appended, never replaced, so they pile up over several Run calls until a test
        // clears the list. The callback holds this and must be replaced before the fixture is
        // destroyed.
        previousRefresher = SetReportFieldRefresherAR([this](const std::vector<CString>& names) {
            refreshed.insert(refreshed.end(), names.begin(), names.end());
        });
    }
    void TearDown() override
    {
        // A script left over from a test that stopped early would otherwise run in the next test's
        // first dialog.
        ClearModalScripts();
        // Takes the count of unscripted dialogs so that leftovers from this test do not fail the
        // check in the next test's Run.
        TakeUnscriptedModalCount();
        // The chooser set by ChooseFile also captures this, so it may not outlive the fixture.
        SetFileChooser(nullptr);
        SetReportFieldRefresherAR(previousRefresher);
        SetReportCtrl(previousReport);
        GetReportVariableHost().GetCompanyVariables(false) = CCompanyVariables();
        GetBokfData().Reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Shows the page modally, runs the script on it and closes it.
    void Run(std::function<void(CForetagsUppgAR&, CDialogDriver&)> script)
    {
        // Each Run builds a new page object. Whatever one Run hands to the next therefore travels
        // through the company record, the closing data, the report or the files, not through the
        // page.
        CForetagsUppgAR page;
        // The script is queued first because DoModal does not return until the dialog has ended.
        // Capturing by reference works for the same reason: the page and the script outlive the
        // modal loop.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            script(page, driver);
            // Ending the dialog this way does not count as leaving the page. A test that wants the
            // leaving step calls AskLeave, OnOK or ValidateAndStore in its script. This line is
            // reached even when an ASSERT in the script fails, since that only returns from the
            // script itself, so the modal loop still ends.
            d.EndDialog(IDCANCEL);
        });
        page.DoModal();
        // Catches a dialog that opened without a script waiting for it, such as an unexpected
        // contact dialog.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    }
    // Opens in binary mode so that pictures compare byte for byte. A file that cannot be opened
    // gives an empty string, which differs from any real picture.
    std::string Bytes(const std::string& rel) const
    {
        std::ifstream in(Path(rel), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The file chooser answers the path (empty: Cancel).
    void ChooseFile(const std::string& path)
    {
        // The path is captured by value, so the answer stays valid after ChooseFile has returned
        // and serves each later click until another chooser is set.
        SetFileChooser([path, this](CFileChooserRequest& request) {
            chooserTitle = request.title;
            if (path.empty())
                return false;
            request.path = path.c_str();
            return true;
        });
    }

    CArdenoApp app;
    CReportCtrl report;
    // Starts as null because TearDown hands it back even when SetUp stopped before storing the
    // real pointer.
    CReportCtrl* previousReport = nullptr;
    ReportFieldRefresher previousRefresher;
    std::vector<CString> refreshed;
    CString closingFolder;
    CString chooserTitle;
};

// The report kind a closing without one gets, and the radio it shows.
TEST_F(ForetagsUppgARTest, TheReportKindDefaultsByCompanyFormAndPeriod)
{
    // One row gives the company form, period and stored kind before the page opens, then the kind
    // and the radio expected afterwards.
    struct Case
    {
        int companyKind;
        int periodType;
        int storedKind;
        int expectedKind;
        int checked;
    };
    // With nothing stored, company kind 4 gets annual accounts for an annual period and for an
    // unset one, while kind 1 gets an annual report. An interim period gives the interim kind. The
    // last row shows that a stored kind wins: kind 4 would be offered accounts, but the stored
    // annual report stays.
    const Case cases[] = {
        {4, PERIODTYPE_ANNUAL, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS, IDC_AR_KIND_ACCOUNTS},
        {1, PERIODTYPE_ANNUAL, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_REPORT, IDC_AR_KIND_REPORT},
        {4, PERIODTYPE_UNSET, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS, IDC_AR_KIND_ACCOUNTS},
        {1, PERIODTYPE_INTERIM, CLOSINGKIND_NONE, CLOSINGKIND_INTERIM, IDC_AR_KIND_INTERIM},
        {4, PERIODTYPE_ANNUAL, CLOSINGKIND_ANNUAL_REPORT, CLOSINGKIND_ANNUAL_REPORT, IDC_AR_KIND_REPORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.companyKind << " " << c.periodType << " " << c.storedKind);
        app.m_activeData.companyKind = c.companyKind;
        GetBokfData().SetPeriodType(c.periodType);
        GetBokfData().m_ClosingKind = c.storedKind;
        // Zero matches none of the expected radios, so a page with no radio checked fails the
        // comparison.
        int checked = 0;
        Run([&](CForetagsUppgAR& page, CDialogDriver&) {
            for (int id : {IDC_AR_KIND_REPORT, IDC_AR_KIND_ACCOUNTS, IDC_AR_KIND_INTERIM})
                if (page.IsDlgButtonChecked(id))
                    checked = id;
        });
        // The script does nothing but read the radios, so it is opening the page that puts the
        // proposed kind into the closing data.
        EXPECT_EQ(GetBokfData().m_ClosingKind, c.expectedKind);
        EXPECT_EQ(checked, c.checked);
    }
}

// The unit lists and what a stored unit turns into under each rule set.
TEST_F(ForetagsUppgARTest, TheUnitListsFollowTheRuleSetAndElectronicSubmission)
{
    // Stored units are codes, not list positions. The rows pair 0 with "kr", 1 with "kkr", 2 with
    // "Mkr" and 3 with "SEK", while the full list runs kr, SEK, kkr, Mkr. Stored unit 1 is thus
    // shown by the entry at position 2.
    struct Case
    {
        int framework;
        int electronic;
        int storedUnit;
        std::vector<CString> units;
        CString shown;
        bool appropriationEnabled;
        int unitAfter;
        std::vector<CString> warnings;
    };
    const CString ksek = "Enheten KSEK kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.";
    const CString mkr = "Enheten Mkr kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.";
    // K2 alone drops "Mkr"; K2 with electronic submission leaves only "SEK" and turns the stored
    // unit into 3. Codes 1 and 2 are announced with a warning, while 0 ("kr") changes silently.
    // The row without a rule set has submission on and still keeps "Mkr", so submission by itself
    // limits nothing.
    const Case cases[] = {
        {FRAMEWORK_K2, 1, 1, {"SEK"}, "SEK", false, 3, {ksek}},
        {FRAMEWORK_K2, 1, 2, {"SEK"}, "SEK", false, 3, {mkr}},
        {FRAMEWORK_K2, 1, 0, {"SEK"}, "SEK", false, 3, {}},
        {FRAMEWORK_K2, 0, 0, {"kr", "SEK", "kkr"}, "kr", true, 0, {}},
        {FRAMEWORK_K2, 0, 3, {"kr", "SEK", "kkr"}, "SEK", true, 3, {}},
        {FRAMEWORK_NONE, 1, 2, {"kr", "SEK", "kkr", "Mkr"}, "Mkr", true, 2, {}},
        {FRAMEWORK_K3, 0, 1, {"kr", "SEK", "kkr", "Mkr"}, "kkr", true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framework << " " << c.electronic << " " << c.storedUnit);
        GetBokfData().m_Framework = c.framework;
        GetBokfData().SetElectronicFiling(c.electronic);
        // Both statements get the same stored unit, so the test can see that both are converted,
        // and that two converted units still give a single warning.
        GetBokfData().m_BalanceSheetUnit = c.storedUnit;
        GetBokfData().m_IncomeStatementUnit = c.storedUnit;
        // Created anew for each case, so the list of shown boxes holds this case's warnings only.
        CScriptedMessageBoxes boxes;
        std::vector<CString> units;
        CString shown, appropriation;
        // Starts as the opposite of the expected value, so the check fails if the script never
        // ran.
        bool appropriationEnabled = !c.appropriationEnabled;
        Run([&](CForetagsUppgAR& page, CDialogDriver&) {
            units = ComboEntries(page, IDC_AR_UNIT);
            shown = ComboText(page, IDC_AR_UNIT);
            appropriation = ComboText(page, IDC_AR_APPROPRIATION_UNIT);
            appropriationEnabled = Enabled(page, IDC_AR_APPROPRIATION_UNIT);
        });
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(appropriationEnabled, c.appropriationEnabled);
        EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, c.unitAfter);
        // Only this combination forces the appropriation unit, so the other rows make no claim
        // about its text.
        if (c.electronic && c.framework == FRAMEWORK_K2) {
            EXPECT_EQ(appropriation, "SEK");
            EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 3);
        }
        EXPECT_EQ(Texts(boxes.Shown()), c.warnings);
    }
}

// Under K2 "kkr" for the report makes the appropriation "kkr" and fixes it there.
TEST_F(ForetagsUppgARTest, UnderK2KkrForTheReportFixesTheAppropriationUnit)
{
    GetBokfData().m_Framework = FRAMEWORK_K2;
    CString appropriation;
    // Both flags start opposite to what is expected, so neither check can pass without being read
    // from the page.
    bool enabledBefore = false, enabledAfter = true;
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        enabledBefore = Enabled(page, IDC_AR_APPROPRIATION_UNIT);
        // Position 2 in the K2 list kr, SEK, kkr is "kkr", which is stored as code 1; the checks
        // on the closing data below therefore expect 1 and not 2.
        driver.Choose(IDC_AR_UNIT, 2);
        appropriation = ComboText(page, IDC_AR_APPROPRIATION_UNIT);
        enabledAfter = Enabled(page, IDC_AR_APPROPRIATION_UNIT);
    });
    EXPECT_TRUE(enabledBefore);
    EXPECT_EQ(appropriation, "kkr");
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, 1);
    EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 1);
}

// Typed employee counts give the totals and refresh the fields they feed; a text that is no
// number counts as nothing.
TEST_F(ForetagsUppgARTest, EmployeeCountsShowTheirTotalsAndRefreshTheirFields)
{
    CString now, before;
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        driver.Type(IDC_AR_WOMEN_NOW, "3");
        driver.Type(IDC_AR_MEN_NOW, "4");
        // The count uses a decimal comma. Together with the "x" typed for the men, which adds
        // nothing, the total is 2,5 + 0 and is shown as "2,5".
        driver.Type(IDC_AR_WOMEN_BEFORE, "2,5");
        driver.Type(IDC_AR_MEN_BEFORE, "x");
        // Lets change handling that waits in the event queue finish before the totals are read.
        PumpGuiEvents();
        now = driver.Text(IDC_AR_TOTAL_NOW);
        before = driver.Text(IDC_AR_TOTAL_BEFORE);
    });
    EXPECT_EQ(now, "7");
    EXPECT_EQ(before, "2,5");
    // Counts are kept as text, just as they were typed; only the totals are calculated.
    EXPECT_EQ(app.m_activeData.womenNow, "3");
    EXPECT_EQ(app.m_activeData.menNow, "4");
    // Searches for the name instead of comparing the whole list, because the list also collects
    // the other fields' names and may repeat them.
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), CString("Antal anst")), refreshed.end());
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), CString("Antal män")), refreshed.end());
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), CString("Antal anst fg år")), refreshed.end());
    // Two empty counts add up to "0", not to an empty text.
    EXPECT_EQ(SumOfCounts("", ""), "0");
}

// A typed address is stored in the company data at once, refreshes "Adress", and leaving the
// page writes it into the report's field manager.
TEST_F(ForetagsUppgARTest, TextFieldsAreStoredAtOnceAndLeavingWritesTheReportFields)
{
    struct Case
    {
        int id;
        const char* typed;
        // A pointer to member lets each row name the company field it feeds. In
        // app.m_activeData.*c.field the part c.field binds first, so no parentheses are needed.
        CString CKHAppData::*field;
        const char* reportName;
    };
    const Case cases[] = {
        {IDC_AR_ADDRESS, "Storgatan 1", &CKHAppData::address, "Adress"},
        {IDC_AR_TOWN, "Umeå", &CKHAppData::town, "Ort"},
        {IDC_AR_BOARD_SEAT, "Luleå", &CKHAppData::boardSeat, "Styrelsens säte"},
        {IDC_AR_CONTACT_PERSON, "Eva Fors", &CKHAppData::contactPerson, "Kontaktperson"},
        {IDC_AR_VOTES_B, "10", &CKHAppData::votesB, "Röstantal B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportName);
        // The list grows through all the cases, and the check on its first entry is only
        // meaningful if it starts empty here.
        refreshed.clear();
        Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
            driver.Type(c.id, c.typed);
            PumpGuiEvents();
            // Checked before AskLeave, which shows that storing in the company record does not
            // wait for the page to be left.
            EXPECT_EQ(app.m_activeData.*c.field, c.typed) << "stored as typed";
            page.AskLeave();
        });
        // Has to stop the test on an empty list, since calling front() on one is undefined.
        ASSERT_FALSE(refreshed.empty());
        EXPECT_EQ(refreshed.front(), c.reportName);
        // Tells a field that is missing from one that exists with an empty value.
        bool found = false;
        EXPECT_EQ(report.m_fieldMan.GetFieldValue(c.reportName, found), c.typed);
        EXPECT_TRUE(found);
    }
}

// The other fields: a new name adds a field and a pair, a known name is refused, a renamed pair
// keeps its value and its place, an emptied name removes the field; leaving writes the pairs
// into the company data's user values.
TEST_F(ForetagsUppgARTest, TheOtherFieldsEditTheReportsFieldTable)
{
    app.m_activeData.userValues = {{"Revisor", "Eva Fors"}, {"Bank", "Nordbanken"}};
    // A fixed field gets a value as well, so that the report's table can be checked for both kinds
    // of field at the end.
    app.m_activeData.address = "Storgatan 1";
    // The field table checked at the end belongs to the document, so one has to be in place before
    // the page is left.
    report.SetDataDocument(std::make_unique<CReportDoc>("ArDok"));
    CScriptedMessageBoxes boxes;
    Run([&](CForetagsUppgAR& page, CDialogDriver&) {
        // Belongs to the page and is only usable while the script runs; later checks go through
        // the company record and the report.
        CFtgUppgARGridData& grid = *page.m_pOtherData;
        ASSERT_EQ(grid.m_pairs.size(), 2u) << "the fixed names are not listed";
        // Two pairs plus the empty last row, where a new name is typed.
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_TRUE(grid.IsReadOnly(2, 1)) << "the empty last row's value";
        EXPECT_FALSE(grid.IsReadOnly(2, 0));

        // Naming the empty row 2 makes it a pair, which opens its value cell for the next store
        // and moves the empty row to index 3.
        EXPECT_TRUE(grid.StoreCellText(2, 0, "Plusgiro"));
        EXPECT_TRUE(report.m_fieldMan.HasCompanyField("Plusgiro"));
        EXPECT_TRUE(grid.StoreCellText(2, 1, "123-4"));
        // "Adress" is a fixed field of the report. It is not listed in this grid, yet it still
        // counts as taken.
        EXPECT_FALSE(grid.StoreCellText(3, 0, "Adress"));
        EXPECT_EQ(boxes.LastText(), "Detta fält 'Adress' finns redan.");
        EXPECT_EQ(grid.m_pairs.size(), 3u);

        // Renaming replaces the field in the report: the value moves to the new name, and the old
        // name is gone afterwards.
        EXPECT_TRUE(grid.StoreCellText(0, 0, "Huvudrevisor"));
        EXPECT_EQ(grid.m_pairs[0].name, "Huvudrevisor");
        EXPECT_EQ(grid.m_pairs[0].value, "Eva Fors");
        bool found = false;
        EXPECT_EQ(report.m_fieldMan.GetFieldValue("Huvudrevisor", found), "Eva Fors");
        EXPECT_FALSE(report.m_fieldMan.HasCompanyField("Revisor"));
        // Names of other pairs are refused too, here the one that row 0 has just been given.
        EXPECT_FALSE(grid.StoreCellText(1, 0, "Huvudrevisor"));

        EXPECT_TRUE(grid.StoreCellText(1, 0, ""));
        EXPECT_FALSE(report.m_fieldMan.HasCompanyField("Bank"));
        // The two values are still the original Revisor and Bank, although the grid by now holds
        // Huvudrevisor and Plusgiro.
        EXPECT_EQ(app.m_activeData.userValues.size(), 2u) << "the company data changes only on leaving";
        page.AskLeave();
    });
    ASSERT_EQ(app.m_activeData.userValues.size(), 2u);
    EXPECT_EQ(app.m_activeData.userValues[0].name, "Huvudrevisor");
    EXPECT_EQ(app.m_activeData.userValues[0].value, "Eva Fors");
    EXPECT_EQ(app.m_activeData.userValues[1].name, "Plusgiro");
    EXPECT_EQ(app.m_activeData.userValues[1].value, "123-4");
    // One box for each refused name, "Adress" and the repeated "Huvudrevisor"; removing "Bank"
    // asked nothing.
    EXPECT_EQ(Texts(boxes.Shown()).size(), 2u);
    // The report's own field table holds the fixed fields and the other fields.
    const CRepFieldTab& table = report.GetDataDocument()->m_fieldTab;
    // Names and values are parallel arrays, so the loop stays within the shorter one. The text
    // "(saknas)" marks an absent name, which an empty string could not do, as a field may have an
    // empty value.
    auto valueOf = [&table](const char* name) {
        for (size_t i = 0; i < table.m_names.size() && i < table.m_values.size(); ++i)
            if (table.m_names[i] == name)
                return table.m_values[i];
        return CString("(saknas)");
    };
    EXPECT_EQ(valueOf("Adress"), "Storgatan 1");
    EXPECT_EQ(valueOf("Plusgiro"), "123-4");
    EXPECT_EQ(valueOf("Bank"), "(saknas)");
    // The table reference above points into the document, so the document may go only after the
    // last lookup.
    report.SetDataDocument(nullptr);
    // The old name of a renamed pair has to be refreshed too, since text that used it now has no
    // value behind it.
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), CString("Revisor")), refreshed.end());
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), CString("Plusgiro")), refreshed.end());
}

// The rule-set questions, their buttons, and what an accepted or refused change leaves.
TEST_F(ForetagsUppgARTest, TheRuleSetQuestions)
{
    // The answer counts the box's buttons from 1: 1 is the button that continues, 2 is "&Avbryt".
    // The last two fields give the rule set whose radio is checked afterwards and the company size
    // left in the closing data.
    struct Case
    {
        int from;
        int click;
        bool withReport;
        int answer;
        const char* question;
        const char* buttons0;
        int rulesAfter;
        int sizeAfter;
    };
    // The question mentions the annual report only when a document is loaded, and the button reads
    // "&Fortsätt ändå" only for K2. Size starts at 1: accepting K2 sets it to 0 (first row),
    // refusing K2 leaves 1 (second row), and K3 leaves 1 whether accepted or refused.
    const Case cases[] = {
        {FRAMEWORK_NONE, IDC_AR_RULES_K2, true, 1,
         "Om du byter regelverk kommer årsredovisning och balans- och resultaträkningarna att skapas om.",
         "&Fortsätt ändå", FRAMEWORK_K2, 0},
        {FRAMEWORK_K3, IDC_AR_RULES_K2, false, 2,
         "Om du byter regelverk kommer balans- och resultaträkningarna att skapas om.", "&Fortsätt ändå", FRAMEWORK_K3,
         1},
        {FRAMEWORK_NONE, IDC_AR_RULES_K3, true, 1,
         "Om du byter regelverk kontrollera årsredovisning och balans- och resultaträkning.", "&Fortsätt", FRAMEWORK_K3,
         1},
        {FRAMEWORK_NONE, IDC_AR_RULES_K3, false, 2, "Om du byter regelverk kontrollera balans- och resultaträkning.",
         "&Fortsätt", FRAMEWORK_NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        GetBokfData().m_Framework = c.from;
        GetBokfData().m_LargeCompany.SetValue(1);
        if (c.withReport)
            report.SetDataDocument(std::make_unique<CReportDoc>("ArDok"));
        else
            report.SetDataDocument(nullptr);
        CScriptedMessageBoxes boxes;
        // Queued before the click, because the question opens and is answered while the click is
        // being handled.
        boxes.QueueButton(c.answer);
        // The kind starts at -1, so the 0 expected under K2 must really have come from the page.
        int checked = 0, kind = -1;
        Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
            driver.Click(c.click);
            for (int id : {IDC_AR_RULES_GENERAL, IDC_AR_RULES_K2, IDC_AR_RULES_K3})
                if (page.IsDlgButtonChecked(id))
                    checked = id;
            kind = page.m_reportKind.GetValue();
        });
        ASSERT_GE(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.question);
        ASSERT_EQ(boxes.Shown()[0].labels.size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].labels[0], c.buttons0);
        EXPECT_EQ(boxes.Shown()[0].labels[1], "&Avbryt");
        // Escape has to give the same answer as "&Avbryt", so closing the question never changes
        // the rule set.
        EXPECT_EQ(boxes.Shown()[0].escapeAnswer, 2);
        const int expectedRadio = c.rulesAfter == FRAMEWORK_K2   ? IDC_AR_RULES_K2
                                  : c.rulesAfter == FRAMEWORK_K3 ? IDC_AR_RULES_K3
                                                                 : IDC_AR_RULES_GENERAL;
        EXPECT_EQ(checked, expectedRadio) << "a refused change keeps the old radio";
        // The size is already changed by the accepted click, unlike the rule set checked last in
        // this loop, which waits until the page is left.
        EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), c.sizeAfter);
        if (c.rulesAfter == FRAMEWORK_K2) {
            EXPECT_EQ(kind, 0) << "K2 chooses Årsredovisning";
        }
        EXPECT_EQ(GetBokfData().m_Framework, c.from) << "the closing's rule set changes only on leaving";
    }
    report.SetDataDocument(nullptr);
}

// Choosing K2 with an annual report and leaving the page removes the report's file.
TEST_F(ForetagsUppgARTest, LeavingAfterChoosingK2RemovesTheAnnualReport)
{
    report.SetDataDocument(std::make_unique<CReportDoc>("ArDok"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // page opens. Its content does not matter here; only its existence is checked.
    std::ofstream(Path("data/556677-8899/2013/bin/ArDok.bin")) << "dokument";
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(1);
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        driver.Click(IDC_AR_RULES_K2);
        page.AskLeave();
    });
    EXPECT_EQ(GetBokfData().m_Framework, FRAMEWORK_K2);
    EXPECT_FALSE(fs::exists(Path("data/556677-8899/2013/bin/ArDok.bin")));
    EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), 0);
    EXPECT_EQ(GetBokfData().m_ClosingKind, CLOSINGKIND_ANNUAL_REPORT);
}

// The registered removal clears the keep-a-copy flags with the document; the page's unit lists,
// which followed electronic submission under K2, show the cleared flag at once.
TEST_F(ForetagsUppgARTest, StoringAfterChoosingK2ShowsTheUnitsOfTheClearedFlags)
{
    // Stands in for the registered removal service. It answers from the live report and closing
    // data, so after one removal it reports no document and no electronic submission.
    class CClearingRemoval : public CAnnualReportDeletion
    {
    public:
        explicit CClearingRemoval(CReportCtrl& report) : m_report(report) {}
        bool HasReportDocument() override { return m_report.GetDataDocument() != nullptr; }
        int GetElectronicFilingSetting() override { return GetBokfData().GetElectronicFiling(); }
        void DeleteAnnualReportDocument(const CString&) override
        {
            // Counted so that the test can require exactly one removal for one store.
            ++removals;
            m_report.SetDataDocument(nullptr);
            GetBokfData().SetElectronicFiling(0);
            GetBokfData().SetElectronicFilingK2(0);
        }
        int removals = 0;

    private:
        CReportCtrl& m_report;
    };
    CClearingRemoval removal(report);
    // The registry is given a pointer to a local object, so the service has to be removed again
    // before this function ends.
    GetStartupRegistry().ReplaceService<CAnnualReportDeletion>(&removal);
    // K3 with submission on keeps the full unit list; the limit to "SEK" appears only when K2 is
    // clicked below.
    GetBokfData().m_Framework = FRAMEWORK_K3;
    GetBokfData().SetElectronicFiling(1);
    report.SetDataDocument(std::make_unique<CReportDoc>("ArDok"));
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(1);
    std::vector<CString> unitsBefore, unitsAfter;
    bool appropriationBefore = true, appropriationAfter = false;
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        driver.Click(IDC_AR_RULES_K2);
        // Read between the click and the store. K2 is chosen but the submission flag is still 1,
        // so only "SEK" is offered.
        unitsBefore = ComboEntries(page, IDC_AR_UNIT);
        appropriationBefore = Enabled(page, IDC_AR_APPROPRIATION_UNIT);
        // Called directly, so the removal runs while the page's controls can still be read. With
        // the flag cleared, K2 alone applies and the list becomes kr, SEK, kkr.
        page.OnOK();
        unitsAfter = ComboEntries(page, IDC_AR_UNIT);
        appropriationAfter = Enabled(page, IDC_AR_APPROPRIATION_UNIT);
    });
    GetStartupRegistry().RemoveService<CAnnualReportDeletion>();
    EXPECT_EQ(removal.removals, 1);
    EXPECT_EQ(GetBokfData().GetElectronicFiling(), 0);
    EXPECT_EQ(unitsBefore, std::vector<CString>{"SEK"});
    EXPECT_FALSE(appropriationBefore);
    EXPECT_EQ(unitsAfter, (std::vector<CString>{"kr", "SEK", "kkr"}));
    EXPECT_TRUE(appropriationAfter);
}

// Between general rules and K3 the annual report's file stays (the report is read again from it).
TEST_F(ForetagsUppgARTest, LeavingAfterChoosingK3KeepsTheAnnualReport)
{
    // A report of the closing, as its data file holds it (a template there would be no report).
    auto doc = std::make_unique<CReportDoc>("ArDok");
    doc->MarkAsData();
    report.SetDataDocument(std::move(doc));
    // The file has to be on disk before the page opens, or the check that it survives would say
    // nothing about the page.
    ASSERT_NE(report.SaveDataFile(GetReportDataPath()), 0);
    CScriptedMessageBoxes boxes;
    boxes.QueueButton(1);
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        driver.Click(IDC_AR_RULES_K3);
        page.AskLeave();
    });
    EXPECT_EQ(GetBokfData().m_Framework, FRAMEWORK_K3);
    EXPECT_TRUE(fs::exists(Path("data/556677-8899/2013/bin/ArDok.bin")));
    EXPECT_TRUE(Texts(boxes.Shown()).size() >= 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Om du byter regelverk kontrollera årsredovisning och balans- och resultaträkning.");
    EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), 1);
    report.SetDataDocument(nullptr);
}

// The contact commands: without a row "Ändra" and "Ta bort" ask for one first; "Ny" adds the
// person the dialog was given; with the current row "Ändra" edits that person and "Ta bort"
// asks with the name before the person goes.
TEST_F(ForetagsUppgARTest, TheContactCommands)
{
    // Shared by both Run calls, so the indexes run on: 0 and 1 are the two requests to select a
    // row, 2 and 3 the two delete questions.
    CScriptedMessageBoxes boxes;
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        driver.Click(IDC_AR_CONTACT_CHANGE);
        driver.Click(IDC_AR_CONTACT_DELETE);
        // The click on "Ny" blocks until the contact dialog closes, so the script that fills it in
        // must be queued beforehand. The Cancel script further down follows the same order.
        QueueModalScript([](CDialog& d) {
            CDialogDriver contact(d);
            contact.SetText(IDC_KONTAKT_FIRST_NAME, "Anna");
            contact.SetText(IDC_KONTAKT_LAST_NAME, "Berg");
            contact.Click(1000);
        });
        driver.Click(IDC_AR_CONTACT_NEW);
        QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
        driver.Click(IDC_AR_CONTACT_NEW);
    });
    const std::vector<CString> expected = {"Markera först en styrelsekontakt i fältet nedanför.",
                                           "Markera först en styrelsekontakt i fältet nedanför."};
    EXPECT_EQ(Texts(boxes.Shown()), expected);
    EXPECT_EQ(boxes.Shown()[0].labels, std::vector<CString>{"OK"});
    ASSERT_EQ(app.m_activeData.board.size(), 1u) << "Cancel adds nobody";
    EXPECT_EQ(app.m_activeData.board[0].lastName, "Berg");

    app.m_activeData.board.push_back(Person("Carl", "Dahl", BOARDROLE_MEMBER));
    // The first delete is refused and the second accepted. Both clicks are needed to show that a
    // refusal leaves the contact in place.
    boxes.QueueButton(2);
    boxes.QueueButton(1);
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        // Row 0 is Anna, the first person on the board. The change and both deletes all act on
        // this current row, which the edit must therefore not move.
        ASSERT_TRUE(page.m_contactGrid.MoveToCell(0, 1));
        QueueModalScript([](CDialog& d) {
            CDialogDriver contact(d);
            EXPECT_EQ(contact.Text(IDC_KONTAKT_FIRST_NAME), "Anna");
            contact.SetText(IDC_KONTAKT_LAST_NAME, "Lind");
            contact.Click(1000);
        });
        driver.Click(IDC_AR_CONTACT_CHANGE);
        driver.Click(IDC_AR_CONTACT_DELETE);
        driver.Click(IDC_AR_CONTACT_DELETE);
    });
    ASSERT_EQ(boxes.Shown().size(), 4u);
    // The question carries the surname typed just before, so it reads the edited person and not
    // the one the page opened with.
    EXPECT_EQ(boxes.Shown()[2].text, "Vill du ta bort kontakten 'Anna Lind'?");
    // The default button is the refusing one, so pressing Enter by reflex deletes nobody.
    EXPECT_EQ(boxes.Shown()[2].defaultButton, 2);
    ASSERT_EQ(app.m_activeData.board.size(), 1u);
    EXPECT_EQ(app.m_activeData.board[0].firstName, "Carl");
}

// Choosing a logo: a picture is copied beside the closing as "Logo" and its extension, a file
// that is no picture changes nothing, the logo itself chosen again only reloads, and "Ta bort
// bild" asks before the file goes.
TEST_F(ForetagsUppgARTest, TheLogoCommands)
{
    const std::string jpeg = ARDENO_FIXTURES "/gdi/logo.jpg";
    std::ofstream(Path("notes.txt")) << "ingen bild";
    // The fixture's bytes are kept in memory as the yardstick for each later comparison with the
    // stored logo.
    std::ifstream in(jpeg, std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    fs::copy_file(jpeg, Path("logo.jpg"));

    CScriptedMessageBoxes boxes;
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        ChooseFile(Path("logo.jpg"));
        driver.Click(IDC_AR_LOGO_CHOOSE);
    });
    EXPECT_EQ(chooserTitle, "Välj företagslogotyp");
    // Only the extension with its dot is stored; the file name is always "Logo" followed by it,
    // here Logo.jpg.
    EXPECT_EQ(app.m_activeData.logoName, ".jpg");
    EXPECT_EQ(Bytes("data/556677-8899/2013/Logo.jpg"), original.str());
    EXPECT_EQ(boxes.LastText(), "Inläsningen av 'logo.jpg' är klar.");

    const std::string text = Path("notes.txt");
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        ChooseFile(text);
        driver.Click(IDC_AR_LOGO_CHOOSE);
    });
    // A failed reading names the file with its full path, whereas the success message gives only
    // the file name.
    EXPECT_EQ(boxes.LastText(), CString("Kan ej hämta bild från fil '") + text.c_str() + "'.");
    EXPECT_EQ(app.m_activeData.logoName, ".jpg");

    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        // Source and target are now the same file. Copying it onto itself could empty it, so the
        // bytes are compared again afterwards.
        ChooseFile(Path("data/556677-8899/2013/Logo.jpg"));
        driver.Click(IDC_AR_LOGO_CHOOSE);
    });
    EXPECT_EQ(boxes.LastText(), "Inläsningen av 'Logo.jpg' är klar.");
    EXPECT_EQ(Bytes("data/556677-8899/2013/Logo.jpg"), original.str());

    // A failed copy leaves the old logo byte for byte (the copy's temporary file cannot be
    // made: a folder has its name).
    MakeDir("data/556677-8899/2013/Logo.jpg.tmp");
    std::ofstream(Path("other.jpg"), std::ios::binary) << original.str();
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        ChooseFile(Path("other.jpg"));
        driver.Click(IDC_AR_LOGO_CHOOSE);
    });
    fs::remove(Path("data/556677-8899/2013/Logo.jpg.tmp"));
    // Find returns 0 when the message begins with this text; the rest of the message is left open.
    EXPECT_EQ(boxes.LastText().Find("Fel vid kopiering av '"), 0) << boxes.LastText().GetString();
    EXPECT_EQ(Bytes("data/556677-8899/2013/Logo.jpg"), original.str());
    EXPECT_EQ(app.m_activeData.logoName, ".jpg");

    // The boxes were collected over all the earlier steps, so the removal questions are counted
    // from here.
    const size_t before = boxes.Shown().size();
    boxes.QueueButton(2);
    boxes.QueueButton(1);
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        driver.Click(IDC_AR_LOGO_REMOVE);
        // Checked between the two clicks, while only the refusal has been given.
        EXPECT_TRUE(fs::exists(Path("data/556677-8899/2013/Logo.jpg"))) << "Nej keeps it";
        driver.Click(IDC_AR_LOGO_REMOVE);
    });
    ASSERT_EQ(boxes.Shown().size(), before + 2);
    EXPECT_EQ(boxes.Shown()[before].text, "Vill du ta bort logotypen från bokslutet?");
    EXPECT_EQ(boxes.Shown()[before].labels[0], "Ja, ta bort");
    EXPECT_FALSE(fs::exists(Path("data/556677-8899/2013/Logo.jpg")));
    EXPECT_TRUE(app.m_activeData.logoName.IsEmpty());

    // Without a logo nothing is asked.
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) { driver.Click(IDC_AR_LOGO_REMOVE); });
    EXPECT_EQ(boxes.Shown().size(), before + 2);
}

// A vanished logo file is forgotten after a failed choice.
TEST_F(ForetagsUppgARTest, AVanishedLogoIsForgottenAfterAFailedChoice)
{
    // The record names a logo, but no Logo.jpg is placed in the closing's folder.
    app.m_activeData.logoName = ".jpg";
    std::ofstream(Path("notes.txt")) << "ingen bild";
    CScriptedMessageBoxes boxes;
    Run([&](CForetagsUppgAR&, CDialogDriver& driver) {
        ChooseFile(Path("notes.txt"));
        driver.Click(IDC_AR_LOGO_CHOOSE);
    });
    EXPECT_TRUE(app.m_activeData.logoName.IsEmpty());
}

// The page with three contacts, two extra fields and a logo.
TEST_F(ForetagsUppgARTest, APictureOfThePage)
{
    CKHAppData& company = app.m_activeData;
    company.address = "Storgatan 1";
    company.postcode = "903 25";
    company.town = "Umeå";
    company.telephone = "090-12 34 56";
    company.email = "info@nordbygg.se";
    company.boardSeat = "Umeå";
    company.sharesA = "1000";
    company.votesA = "1";
    company.womenNow = "3";
    company.menNow = "4";
    company.board = {Person("Anna", "Berg", BOARDROLE_CHAIRMAN), Person("Carl", "Dahl", BOARDROLE_MEMBER),
                     Person("Eva", "Fors", BOARDROLE_AUTHORISED_AUDITOR)};
    // Set afterwards because Person fills in only the names and the role.
    company.board[0].managingDirector = true;
    company.board[2].auditorSigns = true;
    company.board[0].email = "anna@nordbygg.se";
    company.userValues = {{"Bankgiro", "123-4567"}, {"Revisionsbyrå", "Revisorerna AB"}};
    // The picture has to be in the closing's folder before Run, since the script expects it as
    // soon as the page is open.
    fs::copy_file(ARDENO_FIXTURES "/gdi/logo.jpg", Path("data/556677-8899/2013/Logo.jpg"));
    company.logoName = ".jpg";
    Run([&](CForetagsUppgAR& page, CDialogDriver& driver) {
        EXPECT_TRUE(page.m_logo.HasPicture());
        PumpGuiEvents();
        // Only the saving is checked; the picture is not compared with a stored one.
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/grunduppgifter-arsredovisning.png"));
    });
}

// The board grid shows its captions whether or not the company has contacts: the heading row
// of a picture of the page holds dark text pixels over the grid's columns.
TEST_F(ForetagsUppgARTest, TheBoardGridShowsItsCaptionsWithAndWithoutContacts)
{
    for (size_t contacts : {0u, 1u})
    {
        SCOPED_TRACE(contacts);
        app.m_activeData.board.clear();
        if (contacts)
            app.m_activeData.board.push_back(Person("Anna", "Berg", BOARDROLE_CHAIRMAN));
        const std::string png = std::string(GetTestProgramFolder().GetString()) + "/grunduppgifter-styrelse-" + std::to_string(contacts) + ".png";
        // Filled in by the script, because the windows no longer exist once Run returns. Both
        // rectangles share one coordinate system, so subtracting the page's corner from the grid's
        // gives positions in the picture.
        CRect grid, page;
        int headingHeight = 0;
        Run([&](CForetagsUppgAR& p, CDialogDriver& driver) {
            PumpGuiEvents();
            p.GetWindowRect(&page);
            p.m_contactGrid.GetWindowRect(&grid);
            headingHeight = p.m_contactGrid.GetRowHeight(0);
            EXPECT_TRUE(driver.SaveScreenshot(png.c_str()));
        });
        // The scan leaves out 3 pixel rows at the top and 2 at the bottom. A height of 20 gives
        // rows 3 to 17, while a height of 4 would give none and make the dark count meaningless.
        ASSERT_GT(headingHeight, 4);
        GError* error = nullptr;
        GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), &error);
        ASSERT_NE(picture, nullptr) << (error ? error->message : "");
        // A row may be padded in memory, so its length must come from the stride and not from
        // width times channels.
        const int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
        const guchar* pixels = gdk_pixbuf_get_pixels(picture);
        int dark = 0;
        // The heading row, inside the grid's border.
        for (int y = grid.top - page.top + 3; y < grid.top - page.top + headingHeight - 2; ++y)
            for (int x = grid.left - page.left + 2; x < grid.right - page.left - 2; ++x)
            {
                // Parts of the grid that fall outside the picture are skipped, which keeps the
                // pixel reads inside the buffer.
                if (x < 0 || y < 0 || x >= gdk_pixbuf_get_width(picture) || y >= gdk_pixbuf_get_height(picture))
                    continue;
                const guchar* px = pixels + y * stride + x * channels;
                // Dark means an average below 90 per channel, a sum under 270. Black text gives 0
                // and counts; the default background of 240 per channel gives 720 and does not.
                if (px[0] + px[1] + px[2] < 3 * 90)
                    ++dark;
            }
        // The pixel buffer belongs to the picture, so it is released only after the last read.
        g_object_unref(picture);
        EXPECT_GT(dark, 40) << "no captions in the heading row of " << png;
    }
}

} // namespace

// Leaving the page tells every schedule that the basic data changed: the page header of each,
// on every page, shows the closing's company name and closing date again.
TEST_F(ForetagsUppgARTest, LeavingThePageRefreshesEverySchedulesPageHeader)
{
    // The schedule types have to be registered before the collection is asked to create a block of
    // type 2.
    RegisterGenericScheduleTypes();
    CBokfData& data = GetBokfData();
    // Set before the block is created, because the schedule takes its header from the closing at
    // that point, as the last assertion before the change confirms.
    data.m_CompanyName = "Nord Bygg AB";
    data.m_PeriodEnd = CPDate(2012, 12, 31);
    const int instance = GetScheduleCollection().CreateBlock(2, false, true);
    ASSERT_GE(instance, 0);
    auto* schedule = dynamic_cast<CBlkData2Multi*>(GetScheduleCollection().GetBlockInstance(2, instance));
    // Null when the block is of another class, which stops the test before the pointer is used.
    ASSERT_NE(schedule, nullptr);
    // With no pages the loop at the end would check nothing and still pass.
    ASSERT_GE(schedule->GetPageCount(), 1);
    ASSERT_EQ(std::string(schedule->m_company), "Nord Bygg AB");

    // Changes only the closing data; the schedule is not told until the page stores.
    data.m_CompanyName = "Nord Bygg Holding AB";
    data.m_PeriodEnd = CPDate(2013, 6, 30);
    Run([&](CForetagsUppgAR& page, CDialogDriver&) { EXPECT_EQ(page.ValidateAndStore(), 0); });
    EXPECT_EQ(std::string(schedule->m_company), "Nord Bygg Holding AB");
    EXPECT_TRUE(CPDate(schedule->m_closingDate) == CPDate(2013, 6, 30));
    // Each page holds its own copy of the name and date, so a correct schedule header does not
    // prove that the pages were refreshed.
    for (int i = 0; i < schedule->GetPageCount(); ++i) {
        EXPECT_EQ(std::string(schedule->GetPage(i)->m_company), "Nord Bygg Holding AB") << i;
        EXPECT_TRUE(CPDate(schedule->GetPage(i)->m_closingDate) == CPDate(2013, 6, 30)) << i;
    }
    // The collection is shared by the whole program and the fixture does not empty it, so the
    // block is removed here.
    GetScheduleCollection().RemoveAll();
}

