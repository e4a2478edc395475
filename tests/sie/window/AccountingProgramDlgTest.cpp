// The choice of accounting program (328) and of a company in the chosen product (318) run
// modally under the virtual display, with the products' ports faked and a Pellor data folder of
// small company tables.

#include "sie/AccountingProgramDlg.h"

#include "../../data/DbfTestWriter.h"
#include "../../platform/os/TempHome.h"
#include "FakeMorvel.h"
#include "FakeQuistra.h"
#include "IntegrationFakes.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "integration/quistra/QuistraLogin.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "system/MessageBox.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each row comes back as its raw text, with tabs between the columns, so one comparison covers all
// cells. A missing list gives no rows instead of a crash, and the comparison then fails.
std::vector<CString> ListRows(CDialog& dialog, int id)
{
    std::vector<CString> rows;
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        rows.push_back(text);
    }
    return rows;
}

// A control that does not exist counts as hidden, so a false result does not tell the two apart.
bool Visible(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

bool Enabled(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// The id must belong to a button, since the cast is not checked. A missing control counts as
// unchecked.
bool Checked(CDialog& dialog, int id)
{
    auto* button = static_cast<CButton*>(dialog.GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

CString Title(CDialog& d)
{
    CString title;
    d.GetWindowText(title);
    return title;
}

// Asks for four columns, one more than the widest list in these tests has, so that an unexpected
// extra column would show up in the comparison. Columns the header does not have are skipped.
std::vector<CString> ColumnTitles(CSelectPellinCompanyDlg& dialog)
{
    std::vector<CString> titles;
    if (CPListHeader* header = dialog.m_List.GetHeader())
        for (int i = 0; i < 4; ++i)
            if (CPColumn* column = header->GetColumn(i))
                titles.push_back(column->title);
    return titles;
}

// A company table with a single record: the name in 40 characters and the organisation number in
// 13. The number is stored as written, with or without its hyphen, which lets the tests mix both
// spellings.
dbftest::Table PrmTable(const std::string& name, const std::string& orgNumber)
{
    dbftest::Table t;
    t.fields = {{"NAMN", 'C', 40, 0}, {"ORGNR", 'C', 13, 0}};
    t.records = {{{name, orgNumber}}};
    return t;
}

// Gives each test a temporary home with Pellor folders, a running GUI and a new application
// object. The Quistra login and connection are shared by the whole process and are therefore
// cleared on both sides of a test. Morvel and Quistra are not set up here; a test that needs them
// calls the Install helpers.
class AccountingProgramDlgTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed ASSERT here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs. It must therefore cope with an application object that was never made.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        ResetClosingModel();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_standalone = true;
        ClearQuistraLogin();
        CIntegrationQuistra::Reset();
        // Pellor's company folders; 0x94 is "ö" in the tables' OEM code page.
        MakeDir("pellor");
        Company("Bygg", PrmTable("Nord Bygg AB", "556677-8899"));
        // The escape ends at the "s", which is no hexadecimal digit. 0x84 is "ä" in the OEM code
        // page, so the list must show "Väst Data".
        Company("Data", PrmTable("V\x84st Data", "559988-7766"));
        Company("Nybygg", PrmTable("Nord Bygg Nya AB", "5566778899"));
        // A folder without prm.dbf, which must not appear as a company.
        MakeDir("pellor/Tom");
        m_folder = CString(Path("pellor").c_str());
    }
    void TearDown() override
    {
        // A script left over from a failed test would otherwise run in the next test's first
        // dialog.
        ClearModalScripts();
        TakeUnscriptedModalCount();
        ClearQuistraLogin();
        // The connection is dropped before the fake server it may point to is destroyed.
        // InstallQuistra keeps the same order.
        CIntegrationQuistra::Reset();
        m_quistra.reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        m_app.reset();
        TempHomeTest::TearDown();
    }
    void Company(const std::string& folder, const dbftest::Table& table)
    {
        MakeDir("pellor/" + folder);
        dbftest::WriteTable(Path("pellor/" + folder + "/prm.dbf"), table);
    }

    std::unique_ptr<CArdenoApp> m_app;
    CScriptedMessageBoxes m_boxes;
    CFakePellorPort m_pellor;
    // Morvel is installed when the locator names its program folder; its library is the fake's.
    void InstallMorvel(bool on)
    {
        // Switching off writes an empty locator file, so an entry from an earlier case does not
        // linger. The ASSERT leaves only this helper: the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(WriteProductLocatorFile(on ? "[Morvel]\r\nPath=" + Path("morvel") + "\r\n" : std::string()));
    }
    // Quistra is installed when its server's class can be created: the fake server registers
    // it while it lives. The connection is made anew.
    // The server while installed; null when not.
    CFakeQuistraServer* InstallQuistra(bool on)
    {
        CIntegrationQuistra::Reset();
        m_quistra.reset();
        if (on)
            m_quistra = std::make_unique<CFakeQuistraServer>();
        return m_quistra.get();
    }

    // The loader lives through the whole test, even while Morvel counts as not installed; the
    // locator file alone makes that difference.
    CFakeMorvelLoader m_morvel;
    std::unique_ptr<CFakeQuistraServer> m_quistra;
    CString m_folder;
};

// Each case sets which products are installed, opens the dialog with a kind and lets a script act
// as the user. The radios 8033, 8031, 8032 and 8144 stand for the kinds 0, 1, 2 and 3.
TEST_F(AccountingProgramDlgTest, TheProgramDialogOffersTheInstalledProductsAndCopiesTheChoiceBack)
{
    struct Case
    {
        bool pellor, morvel, quistra;
        bool hideSie;
        int kind;
        int checked;      // the radio checked on opening
        int click;        // the radio the user clicks (0: none)
        bool ok;
        int result;
    };
    // The second row opens on 8033 for kind 0 and ends as 3 after a click on 8144. The third
    // clicks 8031 but cancels, so kind 2 stays. The last opens with kind 3 checked although no
    // product is installed, and the SIE choice can still be picked, giving 0.
    const Case cases[] = {
        // The SIE choice hidden and kind 0: Pellor is chosen.
        {true, false, false, true, 0, 8031, 0, true, 1},
        {false, true, true, false, 0, 8033, 8144, true, 3},
        {true, true, true, false, 2, 8032, 8031, false, 2},
        {false, false, false, false, 3, 8144, 8033, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        m_pellor.installed = c.pellor;
        InstallMorvel(c.morvel);
        InstallQuistra(c.quistra);
        CDInt kind;
        kind.SetValue(c.kind);
        bool enabled[3] = {}, sieShown = false, checked = false;
        CString title;
        // The script is queued before DoModal because that call returns only when the dialog has
        // ended. What the controls show must be read inside the script, while the window exists,
        // and is compared afterwards.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            title = Title(d);
            enabled[0] = Enabled(d, 8031);
            enabled[1] = Enabled(d, 8032);
            enabled[2] = Enabled(d, 8144);
            sieShown = Visible(d, 8033);
            checked = Checked(d, c.checked);
            if (c.hideSie) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-ekonomiprogram.png"));
            }
            if (c.click)
                driver.Click(c.click);
            driver.Click(c.ok ? 1000 : 2);
        });
        CSelectAccountingPrgDlg dialog(kind);
        // Must come before DoModal, so that the dialog opens with the choice already hidden.
        if (c.hideSie)
            dialog.HideSieChoice();
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL);
        // Zero means that the script itself ended the dialog and that no further dialog opened
        // without a script.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(title, "Tovra Ardeno - Välj ekonomiprogram");
        EXPECT_EQ(enabled[0], c.pellor);
        EXPECT_EQ(enabled[1], c.morvel);
        EXPECT_EQ(enabled[2], c.quistra);
        EXPECT_EQ(sieShown, !c.hideSie);
        EXPECT_TRUE(checked);
        EXPECT_EQ(kind.GetValue(), c.result);
    }
}

// The dialog works on a copy of the caller's value. OK must carry over the empty state too, not
// turn it into a number, and must run the hook exactly once even though nothing changed.
TEST_F(AccountingProgramDlgTest, OkCopiesTheStateAndTellsTheBoundControls)
{
    // An empty kind stays empty when the user changes nothing; the copy made on opening runs
    // the kind's hook only on OK.
    struct CCountingInt : CInt
    {
        int told = 0;
        void OnValueChanged() override { ++told; }
    } kind;
    kind.SetEmpty();
    // Counting starts here, so a hook call made by SetEmpty would not be included.
    kind.told = 0;
    QueueModalScript([&](CDialog& d) { CDialogDriver(d).Click(1000); });
    CSelectAccountingPrgDlg dialog(kind);
    // Making the dialog copies the kind but must not yet notify the controls bound to it.
    EXPECT_EQ(kind.told, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(kind.GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(kind.told, 1);
}

// Two hints compete here: the earlier folder ends in Data, row 1, and the closing's number fits
// Bygg and Nybygg, rows 0 and 2. The number wins, and it matches with or without the hyphen.
TEST_F(AccountingProgramDlgTest, ThePellorCompaniesWithTheClosingsNumberPreselected)
{
    std::vector<CString> rows, titles;
    CString title;
    // The value -2 cannot come from GetCurSel, which gives -1 for no selection, so a script that
    // never ran is noticed.
    int selected = -2;
    // Each flag starts as the opposite of what is expected, so it must really be set by the
    // script.
    bool okEnabled = false, browseShown = false, loginShown = true, checkShown = true;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto& dialog = static_cast<CSelectPellinCompanyDlg&>(d);
        title = Title(d);
        rows = ListRows(d, 9714);
        titles = ColumnTitles(dialog);
        selected = dialog.m_List.GetCurSel();
        okEnabled = Enabled(d, 1000);
        browseShown = Visible(d, 1843);
        // One visible login control is enough to make this true, so the later EXPECT_FALSE demands
        // that all three are hidden.
        loginShown = Visible(d, 8145) || Visible(d, 2000) || Visible(d, 8016);
        checkShown = Visible(d, 2931) || Enabled(d, 2931);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-foretag.png"));
        driver.Click(1000);
    });
    CSelectPellinCompanyDlg dialog(kCompanySourcePellor, m_folder, m_folder + "/Data", "556677-8899");
    // The key is the last part of the earlier company's path and is set when the dialog is made.
    // It is empty once the dialog has ended with OK.
    EXPECT_EQ(dialog.m_PresetKey, "Data");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(title, "Välj företag i Tovra Pellor");
    // The rows follow the folder names, Bygg, Data, Nybygg, and not the company names. Tom has no
    // table and gives no row.
    EXPECT_EQ(rows, (std::vector<CString>{"556677-8899\tNord Bygg AB\tBygg", "559988-7766\tVäst Data\tData",
                                          "5566778899\tNord Bygg Nya AB\tNybygg"}));
    EXPECT_EQ(titles, (std::vector<CString>{"Orgnr", "Namn", "Företagsmapp"}));
    // The later of the two with the closing's number.
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(browseShown);
    EXPECT_FALSE(loginShown);
    EXPECT_FALSE(checkShown);
    EXPECT_EQ(dialog.m_Chosen, m_folder + "/Nybygg");
    EXPECT_EQ(dialog.m_PresetKey, "");
}

// With neither a closing number nor an earlier folder, the number the program was started with
// decides: 559988-7766 is Väst Data, row 1.
TEST_F(AccountingProgramDlgTest, WithoutTheClosingsNumberTheStartNumberPreselectsAndADoubleClickChooses)
{
    m_app->m_launcherData.orgNumber = "559988-7766";
    int selected = -2;
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CSelectPellinCompanyDlg&>(d);
        // Read before Choose moves the selection to row 0.
        selected = dialog.m_List.GetCurSel();
        CDialogDriver(d).Choose(9714, 0);
        // The double click is sent as the list's own notification, with the control id in the low
        // word and the code in the high word. It must end the dialog as OK does, since the script
        // clicks no button.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(9714, LBN_DBLCLK), 0);
    });
    CSelectPellinCompanyDlg dialog(kCompanySourcePellor, m_folder, "", "");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(dialog.m_Chosen, m_folder + "/Bygg");
}

// Starts in a folder without companies, where OK is disabled, and browses to the Pellor folder
// with three. OK then becomes available although no row is selected, so pressing it must leave the
// dialog open.
TEST_F(AccountingProgramDlgTest, AnEmptyFolderLeavesOkDisabledAndBrowsingListsTheNewFolder)
{
    MakeDir("tom");
    bool okBefore = true, okAfter = false, stillOpen = false;
    std::vector<CString> rowsAfter;
    CString chooserTitle, chooserStart;
    // The chooser below captures nothing, so it takes its answer from static strings and leaves
    // the title and start folder it was given in others.
    static CString s_answer, s_title, s_start;
    s_answer = m_folder;
    FolderChooser previous = SetFolderChooser([](CWnd*, const CString& title, const CString& initial, CString& chosen) {
        s_title = title;
        s_start = initial;
        chosen = s_answer;
        return true;
    });
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        okBefore = Enabled(d, 1000);
        // OK without a row does nothing.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
        driver.Click(1843);
        rowsAfter = ListRows(d, 9714);
        okAfter = Enabled(d, 1000);
        // With rows but none selected OK is offered and does nothing.
        driver.Click(1000);
        stillOpen = d.IsWindowVisible();
        driver.Click(2);
    });
    CSelectPellinCompanyDlg dialog(kCompanySourcePellor, CString(Path("tom").c_str()), "", "");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The chooser is shared by the process and this fixture's TearDown does not reset it, so the
    // earlier one is put back here.
    SetFolderChooser(previous);
    EXPECT_FALSE(okBefore);
    EXPECT_EQ(s_title, "Välj katalog");
    EXPECT_EQ(s_start, CString(Path("tom").c_str()));
    EXPECT_EQ(rowsAfter.size(), 3u);
    // Nothing selected: no number to look for.
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(stillOpen);
    // Browsing changes m_Folder at once and cancelling does not undo it, while m_Chosen stays
    // empty.
    EXPECT_EQ(dialog.m_Folder, m_folder);
    EXPECT_EQ(dialog.m_Chosen, "");
}

// Quistra has no company folders: the list has a name column only, the chosen value is the name
// itself, and the login fields take the place of the browse button.
TEST_F(AccountingProgramDlgTest, QuistraListsNamesOnlyAndAsksForTheLogIn)
{
    // The result can be dereferenced because InstallQuistra(true) returns the server it has just
    // made. The server stays owned by the fixture.
    CFakeQuistraServer& server = *InstallQuistra(true);
    server.AddCompanyText("Syd Handel AB");
    server.AddCompanyText("Öst Bygg AB");
    GetBokfData().m_BookkeepingProduct.SetValue(3);
    // Set before the dialog opens, so that the user field is already filled in with it.
    GetQuistraLogin().user = "anna";
    std::vector<CString> rows, titles;
    CString title, user;
    bool areaShown = false, editsShown = false, browseShown = true;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto& dialog = static_cast<CSelectPellinCompanyDlg&>(d);
        title = Title(d);
        rows = ListRows(d, 9714);
        titles = ColumnTitles(dialog);
        areaShown = Visible(d, 8145);
        editsShown = Visible(d, 2000) && Visible(d, 8016);
        browseShown = Visible(d, 1843);
        user = driver.Text(2000);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-foretag-quistra.png"));
        // The password reaches the shared login only through the dialog; it is read back from
        // there after OK.
        driver.SetText(8016, "hemligt");
        driver.Choose(9714, 1);
        driver.Click(1000);
    });
    CSelectPellinCompanyDlg dialog(kCompanySourceQuistra, "", "", "");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, "Välj företag i Tovra Quistra");
    EXPECT_EQ(rows, (std::vector<CString>{"Syd Handel AB", "Öst Bygg AB"}));
    EXPECT_EQ(titles, std::vector<CString>{"Namn"});
    EXPECT_TRUE(areaShown);
    EXPECT_TRUE(editsShown);
    EXPECT_FALSE(browseShown);
    EXPECT_EQ(user, "anna");
    EXPECT_EQ(dialog.m_Chosen, "Öst Bygg AB");
    EXPECT_EQ(GetQuistraLogin().password, "hemligt");
}

TEST_F(AccountingProgramDlgTest, MorvelHasItsOwnTitleAndColumns)
{
    InstallMorvel(true);
    // The fake lists number, name and organisation number, while the dialog's row puts the
    // organisation number first and the company number last.
    m_morvel.library->companies = {{"12", "Nord Bygg AB", "556677-8899"}};
    std::vector<CString> rows, titles;
    CString title;
    bool browseShown = true, areaShown = true;
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CSelectPellinCompanyDlg&>(d);
        title = Title(d);
        rows = ListRows(d, 9714);
        titles = ColumnTitles(dialog);
        browseShown = Visible(d, 1843);
        areaShown = Visible(d, 8145);
        CDialogDriver(d).Click(2);
    });
    CSelectPellinCompanyDlg dialog(kCompanySourceMorvel, "", "", "556677-8899");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(title, "Välj företag i Tovra Morvel");
    EXPECT_EQ(rows, std::vector<CString>{"556677-8899\tNord Bygg AB\t12"});
    EXPECT_EQ(titles, (std::vector<CString>{"Orgnr", "Namn", "Företagsnummer"}));
    EXPECT_FALSE(browseShown);
    EXPECT_FALSE(areaShown);
}

} // namespace
