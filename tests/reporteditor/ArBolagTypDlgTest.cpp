// The report creation question under the test display: which kinds and units each closing is
// offered, the unit lock of a K2 closing, the report-kind default stored at opening, the KSEK
// information box, the size area under K3, the own template read into the open controller, and
// what the closing's report question stores after OK and after Cancel.

#include "ArDialogTestSupport.h"
#include "../support/app/DialogItems.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "reporteditor/ArBolagTypDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Joins the name to the fixture folder that ARDENO_FIXTURES supplies as a string at compile time.
// The result is a temporary, so a caller that needs its c_str() for longer than one expression has
// to keep the string, as the own-template test does with its path.
std::string Fixture(const char* name)
{
    return std::string(ARDENO_FIXTURES) + "/reporteditor/" + name;
}

constexpr int kFrameworkK1 = 1;
// Company form code that the default-kind test puts into CFormHost::form. With 4 and no stored
// report kind the dialog opens on annual accounts instead of the standard button; hosts left alone
// report 1.
constexpr int kSoleTrader = 4;

// Data host that answers the company form and leaves everything else to CDataHost. The form is a
// plain public field, so a test can change it before the question opens.
class CFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 1;
};

// Reads the combo's list in its own order, so a comparison with an expected vector checks the
// order as well as the entries. Text typed into the edit part is not included, and an empty list
// gives an empty vector.
std::vector<std::string> ComboItems(CComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text.GetString());
    }
    return items;
}

// A control the dialog does not have counts as not enabled, so an expected false holds for a
// missing control as well as a disabled one. Visibility is not considered; where it matters the
// caller asks for it separately.
bool Enabled(CDialogDriver& driver, int id)
{
    CWnd* item = driver.Item(id);
    return item && item->IsWindowEnabled();
}

// Replaces the global services for one test and opens the report question through the closing, as
// the program does. Tests prepare GetBokfData() first, act inside the script given to Ask, and
// look at the stored values after it has returned.
class ArBolagTypDlgTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        // The global pointer now refers to a member of this fixture, so the previous host is kept
        // and has to be put back before the fixture is destroyed.
        m_previousHost = SetDataHost(&m_host);
        // Starts without a registered chooser, whatever an earlier test left behind. The
        // registration is made in Ask, so a test that does not call it sees the program without
        // the report editor.
        m_previousChooser = SetReportTypeChooser(nullptr);
    }
    void RestoreServices() override
    {
        // A chooser set by a test captures that test's local variables by reference, so it must
        // not stay registered after the test.
        SetFileChooser(nullptr);
        SetReportTypeChooser(m_previousChooser);
        SetDataHost(m_previousHost);
        DestroyOpenReportCtrl();
    }
    // Runs the closing's report question with the script in the dialog.
    bool Ask(std::function<void(CARBolagTypDlg&, CDialogDriver&)> script)
    {
        // Shows that the script was executed. Without the check below, a question that opened no
        // dialog would skip the expectations inside the script unnoticed. The captures by
        // reference hold because the modal dialog has ended before Ask returns.
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            // The cast is not checked: the first modal dialog opened after the script is queued
            // has to be the report question.
            auto& dialog = static_cast<CARBolagTypDlg&>(d);
            CDialogDriver driver(d);
            script(dialog, driver);
        });
        // Has to come before the call, since ChooseReportType answers false without opening a
        // dialog while no chooser is registered.
        RegisterReportEditorParts();
        const bool answer = GetBokfData().ChooseReportType();
        EXPECT_TRUE(ran);
        return answer;
    }

    CFormHost m_host;
    CDataHost* m_previousHost = nullptr;
    ReportTypeChooser m_previousChooser = nullptr;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ArBolagTypDlgTest, WithoutTheEditorTheQuestionAnswersFalse)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    EXPECT_FALSE(GetBokfData().ChooseReportType());
    // A count of zero tells a dialog that was never opened from one that opened without a script
    // and was closed again; both could answer false.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(ArBolagTypDlgTest, EachClosingIsOfferedItsKindsAndUnits)
{
    struct Case
    {
        const char* name;
        int framework;
        int periodType;
        const char* title;
        std::vector<int> kinds; // the kind buttons that can be chosen
        std::vector<std::string> amountUnits;
        std::vector<std::string> appropriationUnits;
        // False for the K2 annual closing, where both unit boxes are locked.
        bool unitsOpen;
        // True for K1 alone in this table. K3 collapses the size area, and under K2 the
        // larger-company button is not visible.
        bool sizeShown;
    };
    // List order and stored codes differ. The lists run kr, SEK, kkr, Mkr (index 0 to 3), while
    // the closing stores kr as 0, kkr as 1, Mkr as 2 and SEK as 3. Choosing index 2 therefore
    // stores 1, and a stored 3 opens as "SEK" at index 1.
    const std::vector<std::string> all = {"kr", "SEK", "kkr", "Mkr"};
    const std::vector<std::string> k2 = {"kr", "SEK", "kkr"};
    const Case cases[] = {
        {"K2 årsbokslut", FRAMEWORK_K2, PERIODTYPE_ANNUAL, "Skapa årsredovisning", {IDC_ARBOLAG_STANDARD}, {"SEK"}, k2,
         false, false},
        {"K2 delårsrapport", FRAMEWORK_K2, PERIODTYPE_INTERIM, "Skapa årsredovisning/delårsrapport",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_OWN_TEMPLATE}, k2, k2, true, false},
        {"K3", FRAMEWORK_K3, PERIODTYPE_ANNUAL, "Skapa årsredovisning/delårsrapport",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM, IDC_ARBOLAG_OWN_TEMPLATE}, all, all,
         true, false},
        {"K1", kFrameworkK1, PERIODTYPE_ANNUAL, "Skapa årsredovisning/delårsrapport",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM, IDC_ARBOLAG_OWN_TEMPLATE}, all, all,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetBokfData().Reset();
        SetClosing(c.framework, CLOSINGKIND_ANNUAL_REPORT, c.periodType);
        // Zero is "kr". The K2 annual case has to replace it by 3, while the other cases have to
        // hand it back unchanged, so one starting value tells the two outcomes apart.
        GetBokfData().m_BalanceSheetUnit = 0;
        GetBokfData().m_IncomeStatementUnit = 0;
        const bool answer = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, c.title);
            EXPECT_EQ(ComboItems(d.m_amountUnit), c.amountUnits);
            EXPECT_EQ(ComboItems(d.m_appropriationUnit), c.appropriationUnits);
            EXPECT_EQ(Enabled(driver, IDC_ARBOLAG_AMOUNT_UNIT), c.unitsOpen);
            EXPECT_EQ(Enabled(driver, IDC_ARBOLAG_APPROPRIATION_UNIT), c.unitsOpen);
            EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARBOLAG_STANDARD));
            for (int id : {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM,
                           IDC_ARBOLAG_OWN_TEMPLATE}) {
                const bool offered = std::find(c.kinds.begin(), c.kinds.end(), id) != c.kinds.end();
                // Offered means enabled and visible at once. Enabled is false for a missing
                // control, so the pointer is followed only when the control exists. The K2 annual
                // closing shows the own-template button but keeps it disabled, which counts as not
                // offered.
                EXPECT_EQ(Enabled(driver, id) && driver.Item(id)->IsWindowVisible(), offered) << id;
            }
            // The path and its browse button follow the own-template button.
            EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_PATH));
            EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_BROWSE));
            // The switch to the own template and back is left out for K2: its annual closing does
            // not offer that button, and neither K2 case shows the size buttons.
            if (c.framework != FRAMEWORK_K2) {
                EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARBOLAG_SMALLER));
                if (c.sizeShown) {
                    EXPECT_TRUE(Enabled(driver, IDC_ARBOLAG_LARGER));
                }
                // Choosing the own template closes the size buttons and opens the path with its
                // browse button; going back to the standard button reverses this. The larger
                // button is expected to reopen only where the size area is shown.
                driver.Click(IDC_ARBOLAG_OWN_TEMPLATE);
                EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_LARGER));
                EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_SMALLER));
                EXPECT_TRUE(Enabled(driver, IDC_ARBOLAG_PATH));
                EXPECT_TRUE(Enabled(driver, IDC_ARBOLAG_BROWSE));
                driver.Click(IDC_ARBOLAG_STANDARD);
                if (c.sizeShown) {
                    EXPECT_TRUE(Enabled(driver, IDC_ARBOLAG_LARGER));
                }
                EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_PATH));
            }
            // The pointer is tested first because the control may be missing; that gives false,
            // the same as a hidden button.
            CWnd* larger = driver.Item(IDC_ARBOLAG_LARGER);
            EXPECT_EQ(larger && larger->IsWindowVisible(), c.sizeShown);
            // Not the same question as sizeShown. Under K2 the area counts as shown although the
            // larger button is not visible; only K3 has it collapsed.
            EXPECT_TRUE(d.IsAreaShown(IDC_ARBOLAG_SIZE_AREA) == (c.framework != FRAMEWORK_K3));
            driver.Click(IDC_ARBOLAG_OK);
        });
        EXPECT_TRUE(answer);
        if (c.framework == FRAMEWORK_K2 && c.periodType == PERIODTYPE_ANNUAL) {
            // Both units are SEK in a K2 annual closing, whatever was stored.
            EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, 3);
            EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 3);
        } else {
            EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, 0);
            EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 0);
        }
        // OK marks the size as chosen even where no size button could be seen, as under K2 and K3,
        // and the stored value 0 stands for the smaller company.
        EXPECT_TRUE(GetBokfData().m_LargeCompanyChosen);
        EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), 0);
    }
}

TEST_F(ArBolagTypDlgTest, ThousandsForTheAmountsLockTheAppropriationUnderK2)
{
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_INTERIM, PERIODTYPE_INTERIM);
    // Two different stored units, 0 and 3, show that each box opens on its own value: "kr" for the
    // amounts and "SEK" for the appropriation.
    GetBokfData().m_BalanceSheetUnit = 0;
    GetBokfData().m_IncomeStatementUnit = 3;
    const bool answer = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        EXPECT_EQ(d.m_amountUnit.GetText(), "kr");
        EXPECT_EQ(d.m_appropriationUnit.GetText(), "SEK");
        // Index 2 is "kkr". It is carried over to the appropriation box, which is then locked.
        // Index 1, "SEK", opens the box again. The last choice of "kkr" before OK is what makes
        // both stored units 1.
        driver.Choose(IDC_ARBOLAG_AMOUNT_UNIT, 2);
        EXPECT_EQ(d.m_amountUnit.GetText(), "kkr");
        EXPECT_EQ(d.m_appropriationUnit.GetText(), "kkr");
        EXPECT_FALSE(Enabled(driver, IDC_ARBOLAG_APPROPRIATION_UNIT));
        driver.Choose(IDC_ARBOLAG_AMOUNT_UNIT, 1);
        EXPECT_TRUE(Enabled(driver, IDC_ARBOLAG_APPROPRIATION_UNIT));
        driver.Choose(IDC_ARBOLAG_AMOUNT_UNIT, 2);
        driver.Click(IDC_ARBOLAG_OK);
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, 1);
    EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 1);
    // Under K2 the report kind stays the standard template's.
    EXPECT_EQ(GetBokfData().m_ClosingKind, CLOSINGKIND_ANNUAL_REPORT);
}

TEST_F(ArBolagTypDlgTest, TheReportKindDefaultIsStoredEvenWhenCancelled)
{
    // The form has to be set before the dialog opens, because the default kind is picked and
    // stored at opening. The closing starts with CLOSINGKIND_NONE so that there is a default to
    // fill in.
    m_host.form = kSoleTrader;
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_NONE, PERIODTYPE_ANNUAL);
    GetBokfData().m_BalanceSheetUnit = 2;
    GetBokfData().m_IncomeStatementUnit = 1;
    // Stored as larger, but without m_LargeCompanyChosen. The dialog therefore opens on the
    // smaller button, and Cancel has to leave both the 1 and the unset flag alone.
    GetBokfData().m_LargeCompany.SetValue(1);
    const bool answer = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARBOLAG_ANNUAL_ACCOUNTS));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARBOLAG_STANDARD));
        // The larger-company setting has not been chosen in this closing yet.
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARBOLAG_SMALLER));
        EXPECT_EQ(d.m_amountUnit.GetText(), "Mkr");
        EXPECT_EQ(d.m_appropriationUnit.GetText(), "kkr");
        // Kind and unit are both changed before Cancel. The kind kept afterwards is the annual
        // accounts default from opening, not interim, and the amount unit is still 2, not the 0
        // that "kr" would store.
        driver.Click(IDC_ARBOLAG_INTERIM);
        driver.Choose(IDC_ARBOLAG_AMOUNT_UNIT, 0);
        driver.Click(IDCANCEL);
    });
    EXPECT_FALSE(answer);
    EXPECT_EQ(GetBokfData().m_ClosingKind, CLOSINGKIND_ANNUAL_ACCOUNTS);
    EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, 2);
    EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 1);
    EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), 1);
    EXPECT_FALSE(GetBokfData().m_LargeCompanyChosen);
}

TEST_F(ArBolagTypDlgTest, TheChoiceIsStoredAfterOk)
{
    struct Case
    {
        const char* name;
        int kind;
        bool larger;
        const char* amountText;
        int closingKind;
        // Typed unit texts are read without regard to case: "KSEK" gives 1 and "sek" gives 3.
        // "tkr" is not recognised, so the 2 stored before the question remains.
        int amountUnit; // 2 stays where the text is no unit
    };
    const Case cases[] = {
        {"årsredovisning, större", IDC_ARBOLAG_STANDARD, true, "KSEK", CLOSINGKIND_ANNUAL_REPORT, 1},
        {"årsbokslut", IDC_ARBOLAG_ANNUAL_ACCOUNTS, false, "sek", CLOSINGKIND_ANNUAL_ACCOUNTS, 3},
        {"delårsrapport", IDC_ARBOLAG_INTERIM, false, "tkr", CLOSINGKIND_INTERIM, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // K1 offers the three kinds as well as the size buttons, so one closing serves every row.
        SetClosing(kFrameworkK1, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
        GetBokfData().m_BalanceSheetUnit = 2;
        // The first row leaves a larger company behind. With the flag still set, the next dialog
        // would open on the larger button instead of the smaller one that the following rows
        // expect.
        GetBokfData().m_LargeCompanyChosen = false;
        const bool answer = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
            (void)d;
            driver.Click(c.kind);
            if (c.larger)
                driver.Click(IDC_ARBOLAG_LARGER);
            driver.SetText(IDC_ARBOLAG_AMOUNT_UNIT, c.amountText);
            driver.Click(IDC_ARBOLAG_OK);
        });
        EXPECT_TRUE(answer);
        EXPECT_EQ(GetBokfData().m_ClosingKind, c.closingKind);
        EXPECT_EQ(GetBokfData().m_BalanceSheetUnit, c.amountUnit);
        EXPECT_EQ(GetBokfData().m_LargeCompany.GetValue(), c.larger ? 1 : 0);
        EXPECT_TRUE(GetBokfData().m_LargeCompanyChosen);
    }
    // A chosen larger company opens on its button next time.
    Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ARBOLAG_LARGER));
        driver.Click(IDCANCEL);
    });
    // The flag is still set from the last OK, and Cancel does not clear it, so changing the value
    // alone moves the opening choice to the larger button.
    GetBokfData().m_LargeCompany.SetValue(1);
    Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ARBOLAG_LARGER));
        driver.Click(IDCANCEL);
    });
}

TEST_F(ArBolagTypDlgTest, KsekForStoredSekShowsTheInformationOnce)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    // The box depends on the unit stored in the closing, here SEK, and not just on the typed text.
    // The queued button answers the one box that is expected.
    GetBokfData().m_BalanceSheetUnit = 3;
    m_boxes.QueueButton(1);
    Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        (void)d;
        // The field opens with "SEK" in it, so it is emptied first to make "ksek" the whole text.
        driver.SetText(IDC_ARBOLAG_AMOUNT_UNIT, "");
        driver.Type(IDC_ARBOLAG_AMOUNT_UNIT, "ksek");
        driver.Click(IDCANCEL);
    });
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Programmet stödjer inte Elektronisk inlämning till Bolagsverket om du väljer Visa "
                                  "belopp i årsredovisning i KSEK.");

    // Another stored unit: no box.
    GetBokfData().m_BalanceSheetUnit = 1;
    // No button is queued this time. The count of shown boxes runs on from the first question, so
    // staying at 1 means that no box was added.
    Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        (void)d;
        driver.SetText(IDC_ARBOLAG_AMOUNT_UNIT, "");
        driver.Type(IDC_ARBOLAG_AMOUNT_UNIT, "ksek");
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

// A box that, while it is open, lets the dialog see another change, as a user's further typing
// would arrive while the information is shown.
class CReenteringBoxes : public CScriptedMessageBoxes
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        // Counts the boxes open at the same moment. The callback runs for the outermost one alone;
        // a second box opened from inside it gets depth 2 and is just recorded, so a dialog that
        // did open one would fail the count instead of recursing without end.
        ++open;
        if (open == 1 && during)
            during();
        const int answer = CScriptedMessageBoxes::ShowMessageBox(request);
        --open;
        return answer;
    }
    std::function<void()> during;
    int open = 0;
};

TEST_F(ArBolagTypDlgTest, AChangeWhileTheInformationIsOpenShowsNoSecondBox)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    GetBokfData().m_BalanceSheetUnit = 3;
    CReenteringBoxes boxes;
    // Two answers for the two boxes expected in turn: one for the first change, one for the change
    // after the callback has been removed.
    boxes.QueueButton(1);
    boxes.QueueButton(1);
    Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        // Reports the same control as changed again while the first box is still open. The
        // callback refers to the dialog, so it may be used only while this script runs.
        boxes.during = [&] { d.OnControlDone(IDC_ARBOLAG_AMOUNT_UNIT); };
        driver.SetText(IDC_ARBOLAG_AMOUNT_UNIT, "KSEK");
        d.OnControlDone(IDC_ARBOLAG_AMOUNT_UNIT);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // Once the box is closed, the next change shows it again.
        boxes.during = nullptr;
        d.OnControlDone(IDC_ARBOLAG_AMOUNT_UNIT);
        EXPECT_EQ(boxes.Shown().size(), 2u);
        driver.Click(IDCANCEL);
    });
}

TEST_F(ArBolagTypDlgTest, AnOwnTemplateIsReadIntoTheOpenController)
{
    SetClosing(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    ASSERT_EQ(ctrl.LoadTemplate(Fixture("standarddokument.mal").c_str()), 1);
    // No data document exists before the question, so finding one afterwards shows that it was
    // read from the chosen file.
    ASSERT_EQ(ctrl.GetDataDocument(), nullptr);
    const std::string path = Fixture("standarddokument.bin");
    CFileChooserRequest seen;
    SetFileChooser([&](CFileChooserRequest& r) {
        // Keeps a copy of the request so that its open mode and filters can be checked after the
        // dialog has closed.
        seen = r;
        r.path = path.c_str();
        return true;
    });
    const bool answer = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        driver.Click(IDC_ARBOLAG_OWN_TEMPLATE);
        driver.Click(IDC_ARBOLAG_BROWSE);
        EXPECT_EQ(d.m_templatePath.GetText(), path.c_str());
        driver.Choose(IDC_ARBOLAG_APPROPRIATION_UNIT, 2);
        driver.Click(IDC_ARBOLAG_OK);
    });
    // False although OK was clicked: with an own template the document is read straight into the
    // open controller. The caller cannot take false to mean Cancel, since the units have been
    // stored; index 2 chosen above gives the 1 checked below.
    EXPECT_FALSE(answer);
    EXPECT_TRUE(seen.open);
    ASSERT_EQ(seen.filters.size(), 2u);
    EXPECT_EQ(seen.filters[0].second, "*.USR");
    ASSERT_NE(ctrl.GetDataDocument(), nullptr);
    EXPECT_NE(ctrl.GetDataDocument()->FindByName("Förvaltningsberättelse"), nullptr);
    EXPECT_TRUE(m_boxes.Shown().empty());
    // The kind stays; the units are stored as after any OK.
    EXPECT_EQ(GetBokfData().m_ClosingKind, CLOSINGKIND_ANNUAL_REPORT);
    EXPECT_EQ(GetBokfData().m_IncomeStatementUnit, 1);

    // A path that cannot be read leaves the controller as it was; only the file's error is told.
    CReportDoc* before = ctrl.GetDataDocument();
    m_boxes.QueueButton(1);
    const bool missing = Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
        (void)d;
        driver.Click(IDC_ARBOLAG_OWN_TEMPLATE);
        driver.SetText(IDC_ARBOLAG_PATH, "/finns/inte.usr");
        driver.Click(IDC_ARBOLAG_OK);
    });
    EXPECT_FALSE(missing);
    EXPECT_EQ(ctrl.GetDataDocument(), before);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Importfilen hittades inte.");
}

TEST_F(ArBolagTypDlgTest, BothTemplatesShowTheirTextsLaidOut)
{
    struct Case
    {
        int framework;
        int periodType;
        const char* screenshot;
        std::vector<int> items;
        // In dialog units of the template: its height, the bottom of its button row, and the
        // band that a collapsed area gives back (from its top to the top of the control under
        // it; 0, 0 when every area is shown).
        int height;
        int buttonsBottom;
        int bandTop;
        int bandEnd;
    };
    const Case cases[] = {
        {FRAMEWORK_K2, PERIODTYPE_ANNUAL, "ar-skapa-709.png",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_OWN_TEMPLATE, IDC_ARBOLAG_PATH, IDC_ARBOLAG_BROWSE,
          IDC_ARBOLAG_AMOUNT_UNIT, IDC_ARBOLAG_APPROPRIATION_UNIT, IDC_ARBOLAG_OK, IDCANCEL, IDC_ARBOLAG_HELP},
         158, 136 + 14, 0, 0},
        {kFrameworkK1, PERIODTYPE_ANNUAL, "ar-skapa-201.png",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_LARGER, IDC_ARBOLAG_SMALLER, IDC_ARBOLAG_ANNUAL_ACCOUNTS,
          IDC_ARBOLAG_INTERIM, IDC_ARBOLAG_OWN_TEMPLATE, IDC_ARBOLAG_PATH, IDC_ARBOLAG_BROWSE,
          IDC_ARBOLAG_AMOUNT_UNIT, IDC_ARBOLAG_APPROPRIATION_UNIT, IDC_ARBOLAG_OK, IDCANCEL, IDC_ARBOLAG_HELP},
         238, 216 + 14, 0, 0},
        // Under K3 the size buttons' area (from 42) collapses up to "Årsbokslut" (at 70).
        {FRAMEWORK_K3, PERIODTYPE_ANNUAL, "skapa-arsredovisning.png",
         {IDC_ARBOLAG_STANDARD, IDC_ARBOLAG_ANNUAL_ACCOUNTS, IDC_ARBOLAG_INTERIM, IDC_ARBOLAG_OWN_TEMPLATE,
          IDC_ARBOLAG_PATH, IDC_ARBOLAG_BROWSE, IDC_ARBOLAG_AMOUNT_UNIT, IDC_ARBOLAG_APPROPRIATION_UNIT,
          IDC_ARBOLAG_OK, IDCANCEL, IDC_ARBOLAG_HELP},
         238, 216 + 14, 42, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        SetClosing(c.framework, CLOSINGKIND_ANNUAL_REPORT, c.periodType);
        Ask([&](CARBolagTypDlg& d, CDialogDriver& driver) {
            CRect client;
            d.GetClientRect(&client);
            for (int id : c.items) {
                const CRect r = ItemRect(d, id);
                EXPECT_FALSE(r.IsRectEmpty()) << id;
                EXPECT_TRUE(driver.Item(id)->IsWindowVisible()) << id;
                EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                            r.bottom <= client.bottom)
                    << id;
                // Compares each listed control with the others, so two controls laid over each
                // other are reported from both sides. The lists hold visible controls only; the
                // collapsed size buttons are left out under K3.
                for (int other : c.items)
                    if (other != id) {
                        EXPECT_FALSE(Overlap(r, ItemRect(d, other))) << id << " " << other;
                    }
            }
            // The dialog ends under its buttons as the template lays it out, shorter by the band
            // a collapsed area gives back: no empty band is left at its foot.
            const int band = DialogUnitsToPixels(0, c.bandEnd, 0, 0).top - DialogUnitsToPixels(0, c.bandTop, 0, 0).top;
            const CRect buttons = DialogUnitsToPixels(0, 0, 0, c.buttonsBottom);
            const CRect whole = DialogUnitsToPixels(0, 0, 0, c.height);
            EXPECT_EQ(ItemRect(d, IDC_ARBOLAG_OK).bottom, buttons.bottom - band);
            EXPECT_EQ(client.Height(), whole.bottom - band);
            EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/" + c.screenshot));
            driver.Click(IDCANCEL);
        });
    }
}

} // namespace
