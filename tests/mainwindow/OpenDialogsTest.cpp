// The dialogs that choose the closing to open and the welcome dialog, run by modal scripts in
// a program started in a temporary HOME, on company folders and closings the data model itself
// wrote.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"
#include "mainwindow/OpenDlg.h"
#include "mainwindow/WelcomeDlg.h"

#include "ListTexts.h"
#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "platform/gdi/DC.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/PaintDC.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PText.h"
#include "values/Date.h"

#include "../support/app/RealInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The function-local static lets a test assign the folder that ChooseScriptedFolder, a plain
// function without access to the fixture, hands out later. It outlives the test, which is why
// TearDown empties it.
CString& ScriptedFolder()
{
    static CString folder;
    return folder;
}

// Installed by SetUp in place of the desktop's folder chooser; the parent window and both texts
// are ignored. With no folder scripted it returns false, so a browse in a test that set nothing
// ends without a choice.
bool ChooseScriptedFolder(CWnd*, const CString&, const CString&, CString& chosen)
{
    chosen = ScriptedFolder();
    return !chosen.IsEmpty();
}

// Gives the rectangle in the dialog's client coordinates rather than the screen's, so that
// positions taken from two dialogs can be compared wherever each was placed.
CRect RectOf(CWnd& dialog, int id)
{
    CRect r;
    if (CWnd* item = dialog.GetDlgItem(id))
    {
        item->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
    }
    return r;
}

// False for a hidden control and also for an id the dialog does not have, so an EXPECT_FALSE on it
// does not prove that the control exists.
bool Visible(CWnd& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

// As with Visible, a missing control counts as not enabled.
bool Enabled(CWnd& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// The company form of the open company: an Aktiebolag, so that the reader takes the closings.
class CAktiebolagHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// A test lays out company folders below the temporary Data folder, starts the program with Start
// and queues a script for each dialog before opening it, because DoModal does not return until the
// dialog has ended. The script works on the open dialog; what must be checked afterwards is
// carried out of it in captured locals.
class OpenDialogs : public TempHomeTest
{
protected:
    // Much of what is set here is global to the process, so whatever is added needs its
    // counterpart in TearDown, or it leaks into the next test.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        // The lambda hands out value-initialised metrics whatever display the test runs on.
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        // This context keeps things beyond a single dialog, such as the pending choice for a new
        // closing. It is reset here and in TearDown so that a test does not start with what
        // another one left.
        ResetOpenDialogContext();
        ClearModalScripts();
        SetFolderChooser(ChooseScriptedFolder);
        // The host installed here is a member of the fixture. The previous one is kept so that
        // TearDown can put it back before this one is destroyed.
        m_previousHost = SetDataHost(&m_host);
        // The root ends with a slash. The tests append folder names straight to it and compare
        // whole path strings, so dropping the slash would break both.
        m_root = Path("Data") + "/";
        MakeDir("Data");
    }

    // Undoes SetUp and whatever a test changed. The program is ended first, while the data host
    // and the folder chooser it ran with are still in place, and only then are they swapped back
    // and the models reset.
    void TearDown() override
    {
        ClearModalScripts();
        EndProgram(m_app);
        // Tests replace these commands with lambdas that capture their own locals by reference.
        // Those locals are gone by now, so the lambdas must not stay registered.
        for (UINT id : {ID_NEW_CLOSING, ID_RECEIVE_CLOSING, ID_RESTORE_BACKUP})
            GetStartupRegistry().ReplaceCommand(id, nullptr);
        SetFolderChooser(nullptr);
        SetDataHost(m_previousHost);
        ScriptedFolder().Empty();
        ResetClosingModel();
        ResetOpenDialogContext();
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        // Called for its effect only: the count is taken so that dialogs without a script in this
        // test do not show up in the next test's check for zero.
        TakeUnscriptedModalCount();
        TempHomeTest::TearDown();
    }

    // A simulation start in the data root; the welcome dialog of the start gets the script.
    void Start(std::function<void(CDialog&)> welcome = nullptr, std::function<void(CDialog&)> next = nullptr)
    {
        // The script has to be in the queue before InitInstance, which brings up the welcome
        // dialog. Scripts go to dialogs in the order they were queued, so "next" serves the dialog
        // that follows the welcome dialog. Without a script of its own the welcome dialog is
        // simply cancelled.
        QueueModalScript(welcome ? welcome : [](CDialog& d) { d.EndDialog(IDCANCEL); });
        if (next)
            QueueModalScript(next);
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(CString("-sim ") + m_root.c_str()));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // Lets the messages posted during the start be handled before the test goes on.
        PumpGuiEvents();
    }

    // BOLAG.BIN is what makes a folder count as a company: a folder without it is left out by
    // ListCompanies. The folder name is shown beside the company name in the dialogs.
    void WriteCompany(const std::string& folder, const std::string& bolagBin)
    {
        MakeDir("Data/" + folder);
        WriteFile("Data/" + folder + "/BOLAG.BIN", bolagBin);
    }

    // A closing folder written by the data model's own writer.
    void WriteClosing(const std::string& rel)
    {
        // The closing model is global. Resetting it before the save keeps an earlier closing's
        // data out of this one, and resetting it afterwards leaves no closing open. Calling this
        // while a test has a closing open would therefore close it.
        ResetClosingModel();
        const CString folder = CString(Path(rel).c_str()) + "/";
        // IsClosingFolder looks for the data file below "bin", so this subfolder is created ahead
        // of the save.
        ASSERT_TRUE(CreateFolderPath(folder + "bin"));
        GetBokfData().SetClosingFolder(folder);
        // Nothing was really opened here; the flag is set by hand so that the model counts as an
        // open closing while it is saved.
        GetBokfData().m_IsOpen = true;
        ASSERT_TRUE(SaveClosingFile()) << rel;
        ResetClosingModel();
    }

    // The standard company of these tests: two real closings and "Kraschad", an empty folder
    // without a data file. The closing lists must show 2012 and 2011 and leave the empty folder
    // out.
    void WriteTestab()
    {
        WriteCompany("556677-8899", "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n");
        WriteClosing("Data/556677-8899/2011");
        WriteClosing("Data/556677-8899/2012");
        MakeDir("Data/556677-8899/Kraschad");
    }

    std::string m_root;
    CAktiebolagHost m_host;
    CDataHost* m_previousHost = nullptr;
    // Records the message boxes of the whole test, so a test with several rounds compares the
    // number shown before and after each one.
    CScriptedMessageBoxes m_boxes;
    CRegisterDialogCombo m_comboClass;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

// ---- The folder scans -----------------------------------------------------------------------------------

TEST_F(OpenDialogs, CompanyListsStayAlignedByIndex)
{
    // The three companies cover a quoted name, a file with neither name nor form, and an unquoted
    // name.
    WriteCompany("A1", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 2\r\n");
    WriteCompany("B2", "#PROGRAM x\r\n");  // neither name nor form
    WriteCompany("C3", "#BOLAG Gamma\r\n#COMPANYTYPE 4\r\n");
    MakeDir("Data/NoCompany");
    // A file directly in the root and the folder without BOLAG.BIN must both be passed over: the
    // count stays at 3.
    WriteFile("Data/BOLAG.TXT", "x");
    const CCompanyLists lists = ListCompanies(m_root.c_str(), '-');
    EXPECT_EQ(lists.Count(), 3);
    // Each list is one string with a tab after every field, and the same position means the same
    // company in all of them. Company B2 has no name, so a placeholder fills its field; without
    // it, field 1 of the names would be "Gamma", which belongs to folder C3.
    EXPECT_EQ(std::string(lists.folders), "A1\tB2\tC3\t");
    EXPECT_EQ(std::string(lists.names), "Alfa AB\t-\tGamma\t");
    EXPECT_EQ(std::string(lists.types), "2\t-\t4\t");
    // The character passed to ListCompanies is both the placeholder for a missing value and the
    // separator between name and folder. For B2 that gives "-" for the name, "-" between and then
    // the folder: "--B2".
    EXPECT_EQ(std::string(lists.displays), "Alfa AB-A1\t--B2\tGamma-C3\t");
    EXPECT_EQ(std::string(CompanyListField(lists.names, 2)), "Gamma");
    EXPECT_EQ(std::string(CompanyListField(lists.folders, 2)), "C3");
    // A root that is not there has no companies.
    EXPECT_EQ(ListCompanies(Path("missing").c_str(), ' ').Count(), 0);

    // The list box of the backup dialog: name and folder, the company index as item data.
    Start();
    // The dialog only lends its list box here; the script fills the box anew with
    // FillCompanyListBox.
    COpenDlg dialog;
    QueueModalScript([&](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_OPEN_LIST));
        CString folders;
        FillCompanyListBox(m_root.c_str(), *list, folders);
        EXPECT_EQ(std::string(folders), "A1\tB2\tC3\t");
        ASSERT_EQ(list->GetCount(), 3);
        for (int row = 0; row < 3; ++row)
        {
            CString text;
            list->GetText(row, text);
            // A row's position need not be the company's index, so the index is read from the item
            // data and the expected text looked up by it.
            const int index = static_cast<int>(list->GetItemData(row));
            EXPECT_EQ(text, CompanyListField(ListCompanies(m_root.c_str(), ' ').displays, index));
        }
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(OpenDialogs, ClosingFoldersAreKnownByTheirDataFile)
{
    // The second case shows that upper and lower case are treated alike. The third has the right
    // file but outside "bin", and the fourth has the right place but another extension.
    struct Case
    {
        const char* file;
        bool closing;
    } cases[] = {
        {"a/bin/BlkData.bin", true},
        {"b/BIN/BLKDATA.BIN", true},
        {"c/BlkData.bin", false},
        {"d/bin/BlkData.tmp", false},
    };
    for (const Case& c : cases)
    {
        const std::string file = c.file;
        const std::string folder = file.substr(0, file.find('/'));
        MakeDir(folder);
        // Looks for a second slash, behind the one that ends the folder name. For
        // "a/bin/BlkData.bin" it is found at position 5 and "a/bin" is created; "c/BlkData.bin"
        // has none, so the file goes straight into "c".
        if (file.find('/', folder.size() + 1) != std::string::npos)
            MakeDir(file.substr(0, file.rfind('/')));
        WriteFile(file, "x");
        EXPECT_EQ(IsClosingFolder(CString(Path(folder).c_str()) + "/"), c.closing) << c.file;
    }
    // An empty path is no closing folder, rather than being taken as the current one.
    EXPECT_FALSE(IsClosingFolder(""));
}

TEST_F(OpenDialogs, BrowseClimbsOutOfCompanyAndClosingFolders)
{
    Start();
    WriteCompany("556677-8899", "#BOLAG Testab\r\n");
    // An older closing: the company folder and the closing both hold the old chart file.
    MakeDir("Old");
    MakeDir("Old/Bolag");
    MakeDir("Old/Bolag/1999");
    WriteFile("Old/Bolag/KONTO.DBF", "x");
    WriteFile("Old/Bolag/1999/KONTO.DBF", "x");
    // The climb goes on as long as the folder is itself a company or a closing. From
    // "Old/Bolag/1999/" it leaves 1999 and then Bolag, as both hold KONTO.DBF, and stops at
    // "Old/". A folder that is already the root comes back unchanged, and "/" has nothing above
    // it. The result ends with a slash whether or not the chosen path did.
    struct Case
    {
        std::string chosen;
        std::string root;
    } cases[] = {
        {Path("Data/556677-8899"), Path("Data") + "/"},
        {Path("Old/Bolag/1999") + "/", Path("Old") + "/"},
        {Path("Data") + "/", Path("Data") + "/"},
        {"/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(ClimbToDataRoot(c.chosen.c_str())), c.root) << c.chosen;

    // The dialog's browse lands on the data root and lists its companies there.
    ScriptedFolder() = Path("Data/556677-8899").c_str();
    // The dialog starts on another root than the one browsed to, so the company found afterwards
    // can only come from the browse.
    CFOpenDlg dialog;
    dialog.dataRoot = Path("Old").c_str();
    std::vector<std::string> companies;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver(d).Click(IDC_OPEN_BROWSE);
        companies.push_back(dialog.companyFolders.GetString());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The browsed root stays in dataRoot although the dialog was cancelled.
    EXPECT_EQ(std::string(dialog.dataRoot), Path("Data") + "/");
    // Comparing the whole vector also proves that the script ran, and ran once.
    EXPECT_EQ(companies, std::vector<std::string>{"556677-8899\t"});
    EXPECT_EQ(std::string(dialog.pathText.GetFullText()), "Datakatalog: " + Path("Data") + "/");

    // A path longer than its line keeps its last folder and gives way in the middle.
    std::string shown;
    CFOpenDlg longRoot;
    // The 120 characters in the middle folder make the path too long for its line, while the last
    // folder stays short enough to be shown whole.
    const std::string deep = Path("Data") + "/" + std::string(120, 'x') + "/Bolagen/";
    longRoot.dataRoot = deep.c_str();
    QueueModalScript([&](CDialog& d) {
        // The control's text is the shortened one that is drawn, whereas GetFullText returns the
        // uncut path.
        shown = CDialogDriver(d).Text(IDC_INFO_DATA_FOLDER).GetString();
        CClientDC dc(&longRoot.pathText);
        // The width must be measured in the font the line is drawn with; the device context's
        // default font would give another result. The old font is selected back before the context
        // goes away.
        CFont* old = dc.SelectObject(longRoot.pathText.GetFont());
        EXPECT_LE(dc.GetTextExtent(shown.c_str()).cx, RectOf(d, IDC_INFO_DATA_FOLDER).Width());
        dc.SelectObject(old);
        d.EndDialog(IDCANCEL);
    });
    longRoot.DoModal();
    EXPECT_EQ(std::string(longRoot.pathText.GetFullText()), "Datakatalog: " + deep);
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    // "/Bolagen/" is 9 characters long, so the end of the shown text must be exactly the last
    // folder with both its slashes.
    EXPECT_EQ(shown.substr(shown.size() - 9), "/Bolagen/") << shown;
    EXPECT_EQ(shown.rfind("Datakatalog: ", 0), 0u) << shown;
}

// ---- The launcher's dialog ---------------------------------------------------------------------------------

TEST_F(OpenDialogs, LauncherDialogListsTheClosingsNewestFirst)
{
    WriteTestab();
    Start();
    COpenDlg first;
    // companyFolder works in both directions: it goes in as the company's folder and, after OK,
    // comes back as the folder of the chosen closing.
    first.companyFolder = CString(Path("Data/556677-8899").c_str()) + "/";
    first.companyName = "Testab";
    // Kept outside the script so that the second dialog's layout can be compared with it.
    CRect listWithFrame;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(std::string(driver.Text(IDC_OPEN_LABEL)), "&Bokslut tillhörande Testab");
        EXPECT_EQ(ListTexts(d, IDC_OPEN_LIST), (std::vector<std::string>{"2012", "2011"}));
        EXPECT_TRUE(Visible(d, IDC_INFO_FRAME));
        // Open is disabled until a closing is selected, so the dialog cannot end with OK without
        // one.
        EXPECT_FALSE(Enabled(d, IDC_OPEN));
        driver.Choose(IDC_OPEN_LIST, 0);
        EXPECT_TRUE(Enabled(d, IDC_OPEN));
        listWithFrame = RectOf(d, IDC_OPEN_LIST);
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/open-launcher.png").GetString()));
        driver.Click(IDC_OPEN);
    });
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(std::string(first.companyFolder), Path("Data/556677-8899/2012") + "/");

    // The second time in the run the frame stays hidden and the list moves up.
    COpenDlg second;
    second.companyFolder = CString(Path("Data/556677-8899").c_str()) + "/";
    QueueModalScript([&](CDialog& d) {
        EXPECT_FALSE(Visible(d, IDC_INFO_FRAME));
        EXPECT_FALSE(Visible(d, IDC_INFO_VERSION));
        EXPECT_LT(RectOf(d, IDC_OPEN_LIST).top, listWithFrame.top);
        CDialogDriver(d).Click(IDC_OPEN_NEW);
    });
    // The button for a new closing ends the dialog with its own id, by which the caller tells it
    // from OK and cancel.
    EXPECT_EQ(second.DoModal(), IDC_OPEN_NEW);
}

TEST_F(OpenDialogs, LauncherOpenCommandUsesTheClientsCompanyFolder)
{
    WriteTestab();
    Start();
    // Outside standalone mode the open command shows COpenDlg instead of CFOpenDlg, with the
    // company taken from the launcher data and the data folder.
    m_app->m_standalone = false;
    m_app->m_launcherData.companyName = "Testab";
    GetAppSupport()->dataFolder = CString(Path("Data/556677-8899").c_str()) + "/";
    QueueModalScript([&](CDialog& d) {
        EXPECT_NE(dynamic_cast<COpenDlg*>(&d), nullptr);
        EXPECT_EQ(std::string(CDialogDriver(d).Text(IDC_OPEN_LABEL)), "&Bokslut tillhörande Testab");
        // Row 1 is 2011, since the newest closing comes first. Choosing it rather than row 0 shows
        // that the selected closing is the one opened.
        CDialogDriver(d).Choose(IDC_OPEN_LIST, 1);
        CDialogDriver(d).Click(IDC_OPEN);
    });
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(33061, 0), 0);
    PumpGuiEvents();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(std::string(GetBokfData().GetClosingFolder()), Path("Data/556677-8899/2011") + "/");
}

// ---- The standalone dialog ----------------------------------------------------------------------------------

TEST_F(OpenDialogs, StandaloneDialogChoosesCompanyClosingAndSignature)
{
    WriteTestab();
    Start();
    // This folder sorts before 556677-8899, so it gets index 0 and Testab index 1.
    WriteCompany("112233-4455", "#COMPANYTYPE 2\r\n");  // a company file without a name
    WriteClosing("Data/112233-4455/2010");
    CFOpenDlg dialog;
    dialog.dataRoot = m_root.c_str();
    // The launcher's company name decides which company is shown at first: Testab, although it is
    // not the first in the list.
    dialog.launcherCompanyName = "Testab";
    dialog.signature = "AB";
    CRect listWithFrame;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(std::string(dialog.companyCombo.GetText()), "Testab (556677-8899)");
        EXPECT_EQ(ListTexts(d, IDC_OPEN_LIST), (std::vector<std::string>{"2012", "2011"}));
        EXPECT_EQ(std::string(driver.Text(IDC_OPEN_SIGNATURE)), "AB");
        EXPECT_FALSE(Enabled(d, IDC_OPEN));
        EXPECT_EQ(std::string(dialog.pathText.GetFullText()), "Datakatalog: " + m_root);
        EXPECT_NE(driver.Text(IDC_INFO_VERSION).Find("Tovra Ardeno version "), -1);
        EXPECT_NE(driver.Text(IDC_INFO_ORIGIN).Find("1998-2013"), -1);
        listWithFrame = RectOf(d, IDC_OPEN_LIST);
        // The company without a name keeps its place: the second entry is its folder.
        EXPECT_EQ(std::string(CompanyListField(dialog.companyFolders, 0)), "112233-4455");
        EXPECT_EQ(std::string(CompanyListField(dialog.companyNames, 0)), " ");
        dialog.companyCombo.SetSelectedId(0);
        // The selection was set from code, so the test sends the change message itself; handling
        // it refills the list with the closings of the new company.
        d.SendMessage(CPM_CHANGED, MAKEWPARAM(IDC_OPEN_COMPANY, CBN_SELENDOK), 0);
        // The missing name is the placeholder " ", and another space stands before the
        // parenthesis, hence the two leading spaces.
        EXPECT_EQ(std::string(dialog.companyCombo.GetText()), "  (112233-4455)");
        EXPECT_EQ(ListTexts(d, IDC_OPEN_LIST), std::vector<std::string>{"2010"});
        dialog.companyCombo.SetSelectedId(1);
        d.SendMessage(CPM_CHANGED, MAKEWPARAM(IDC_OPEN_COMPANY, CBN_SELENDOK), 0);
        driver.Choose(IDC_OPEN_LIST, 0);
        EXPECT_TRUE(Enabled(d, IDC_OPEN));
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/open-standalone.png").GetString()));
        driver.Click(IDC_OPEN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // On OK dataRoot no longer holds the root but the folder of the chosen closing; the company's
    // folder is returned separately.
    EXPECT_EQ(std::string(dialog.dataRoot), Path("Data/556677-8899/2012") + "/");
    EXPECT_EQ(std::string(dialog.chosenCompanyFolder), Path("Data/556677-8899") + "/");
    EXPECT_EQ(std::string(dialog.chosenCompanyName), "Testab");
    EXPECT_EQ(std::string(dialog.signature), "AB");

    // The second dialog of the run: the fields move into the placeholders' places and the
    // list grows down to where it ended.
    CFOpenDlg second;
    second.dataRoot = m_root.c_str();
    QueueModalScript([&](CDialog& d) {
        EXPECT_FALSE(Visible(d, IDC_INFO_FRAME));
        EXPECT_FALSE(Visible(d, IDC_INFO_LOGO));
        EXPECT_TRUE(Visible(d, IDC_INFO_DATA_FOLDER));
        const CRect list = RectOf(d, IDC_OPEN_LIST);
        EXPECT_EQ(list.TopLeft(), RectOf(d, 2672).TopLeft());
        // The list's top has moved up to the placeholder while its bottom is where it was in the
        // first dialog, so the list has become taller.
        EXPECT_EQ(list.bottom, listWithFrame.bottom);
        EXPECT_EQ(RectOf(d, IDC_INFO_DATA_FOLDER).TopLeft(), RectOf(d, 2678).TopLeft());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(OpenDialogs, CompanyDropDownFiltersByNameOrFolder)
{
    Start();
    WriteTestab();
    WriteCompany("112233-4455", "#BOLAG \"Alfa Bygg\"\r\n");
    CFOpenDlg dialog;
    dialog.dataRoot = m_root.c_str();
    dialog.launcherCompanyName = "Testab";
    // With "all" set, the filter does not limit the rows; an empty filter without it matches
    // nothing. Otherwise the filter must match the beginning of the name or the folder, ignoring
    // case: "te" finds Testab and "55" finds 556677-8899. "Bygg" does not begin "Alfa Bygg" and
    // finds nothing, but "*Bygg" does, as the star stands for what comes before.
    struct Case
    {
        const char* filter;
        bool all;
        std::vector<std::string> rows;
    } cases[] = {
        {"", true, {"Alfa Bygg\t112233-4455", "Testab\t556677-8899"}},
        {"", false, {}},
        {"te", false, {"Testab\t556677-8899"}},
        {"55", false, {"Testab\t556677-8899"}},
        {"*Bygg", false, {"Alfa Bygg\t112233-4455"}},
        {"Bygg", false, {}},
    };
    QueueModalScript([&](CDialog& d) {
        // The button opens the drop-down with every company, the shown one selected.
        const CRect button = dialog.companyCombo.GetButtonRect();
        dialog.companyCombo.ButtonClick(button.CenterPoint());
        auto* dropDown = dynamic_cast<CPComboDialog*>(GetOpenComboDropDown());
        ASSERT_NE(dropDown, nullptr);
        CPComboDialogList* list = dropDown->GetList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 2);
        int selected = -1;
        list->GetSelectedId(selected);
        // Index 1 is Testab, because the folder 112233-4455 sorts first.
        EXPECT_EQ(selected, 1);
        for (const Case& c : cases)
        {
            // The same list is filled again for every case, so the rows of the previous one must
            // be gone each time.
            dialog.FillComboList(IDC_OPEN_COMPANY, list, c.filter, c.all);
            std::vector<std::string> rows;
            for (int row = 0; row < list->GetCount(); ++row)
            {
                // A row's key is the company's index written as text, which leads back to the
                // names and folders of the dialog.
                const int index = std::atoi(list->GetItemKey(row).GetString());
                rows.emplace_back((CompanyListField(dialog.companyNames, index) + "\t" +
                                   CompanyListField(dialog.companyFolders, index)).GetString());
            }
            EXPECT_EQ(rows, c.rows) << c.filter << c.all;
        }
        EXPECT_EQ(std::string(dialog.GetComboHeaderText(IDC_OPEN_COMPANY)), "Namn\tOrgnr");
        CPDialogCombo::CloseOpenDropDown();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(OpenDialogs, SignatureIsCheckedBeforeTheDialogCloses)
{
    WriteTestab();
    Start();
    // Spaces at both ends are removed before the length is checked: "  ABCDEFGHIJ  " is 14
    // characters as typed but 10 when trimmed, and is accepted. Eleven letters are one too many.
    // "kept" is compared only where no warning is expected.
    struct Case
    {
        const char* typed;
        const char* warning;  // empty: accepted
        const char* kept;
    } cases[] = {
        {"", "Signatur måste vara ifyllt.", ""},
        {"   ", "Signatur måste vara ifyllt.", ""},
        {"  ABCDEFGHIJ  ", "", "ABCDEFGHIJ"},
        {"ABCDEFGHIJK", "Signatur får ha maximalt 10 tecken.", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        CFOpenDlg dialog;
        dialog.dataRoot = m_root.c_str();
        dialog.launcherCompanyName = "Testab";
        const size_t shownBefore = m_boxes.Shown().size();
        bool stayedOpen = false;
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.Choose(IDC_OPEN_LIST, 0);
            // Typed past the edit's limit, as a paste would.
            d.GetDlgItem(IDC_OPEN_SIGNATURE)->SendMessage(EM_LIMITTEXT, 20, 0);
            driver.SetText(IDC_OPEN_SIGNATURE, c.typed);
            driver.Click(IDC_OPEN);
            // The click has been handled when it returns, so whether the dialog still runs tells
            // at once if the signature was refused.
            stayedOpen = d.IsRunningModal();
            // A refused dialog stays open, and DoModal would not return unless the script ended
            // it.
            if (stayedOpen)
                d.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        if (*c.warning)
        {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
            EXPECT_EQ(std::string(m_boxes.LastText()), c.warning);
        }
        else
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(m_boxes.Shown().size(), shownBefore);
            EXPECT_EQ(std::string(dialog.signature), c.kept);
        }
    }
}

TEST_F(OpenDialogs, StandaloneOpenCommandLeavesNewOrCancelToTheirOwners)
{
    Start();
    WriteTestab();
    int newClosings = 0;
    // Counts the requests instead of starting a new closing, so the test sees only what the open
    // command hands over.
    GetStartupRegistry().ReplaceCommand(ID_NEW_CLOSING, [&newClosings] { ++newClosings; });
    const CString before = GetAppSupport()->dataFolder;
    // "&Nytt bokslut/företag ..." leaves the company choice and the signature for the new closing.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver(d).SetText(IDC_OPEN_SIGNATURE, "KL");
        CDialogDriver(d).Click(IDC_OPEN_NEW);
    });
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(33061, 0), 0);
    PumpGuiEvents();
    EXPECT_EQ(newClosings, 1);
    // The pending choice is the company's folder with its ending slash, a tab and the company's
    // name.
    EXPECT_EQ(std::string(OpenDialogContext().pendingNewClosing), m_root + "556677-8899/\tTestab");
    EXPECT_EQ(std::string(GetSharedSignature()), "KL");
    EXPECT_EQ(std::string(m_app->m_launcherData.signature), "KL");
    EXPECT_FALSE(GetBokfData().m_IsOpen);

    // Cancel puts the data folder back; a new open forgets the pending choice.
    GetAppSupport()->dataFolder = "/elsewhere/";
    QueueModalScript([&](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(33061, 0), 0);
    PumpGuiEvents();
    // The folder is one that no dialog here would choose, so finding it again shows that the
    // cancel restored it.
    EXPECT_EQ(std::string(GetAppSupport()->dataFolder), "/elsewhere/");
    EXPECT_TRUE(OpenDialogContext().pendingNewClosing.IsEmpty());
    EXPECT_EQ(newClosings, 1);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    GetAppSupport()->dataFolder = before;
}

// ---- The welcome dialog ------------------------------------------------------------------------------------

TEST_F(OpenDialogs, WelcomeOffersTheLastClosingOnOneLine)
{
    Start();
    // A first run knows no last closing: a plain text, no link.
    CString firstRunText;
    // Starts as true so that the check below fails if the script never reached the text.
    bool linkButton = true;
    QueueModalScript([&](CDialog& d) {
        if (CPText* text = CPText::FromItem(&d, IDC_WELCOME_LAST))
        {
            firstRunText = text->GetText();
            linkButton = !text->buttonIds.empty();
        }
        d.EndDialog(IDCANCEL);
    });
    CWelcomeDlg first(m_frame);
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_EQ(std::string(firstRunText), "{fss10:Inget senaste bokslut finns att öppna.}");
    EXPECT_FALSE(linkButton);

    const CString longName = "Aktiebolaget Långa Företagsnamnet med Ännu Fler Ord i Namnet Än Som Får Plats";
    // The name is far wider than the dialog's line, so the text must be cut.
    m_frame->SetLastOpenedClosing(longName, "2012");
    CWelcomeDlg dialog(m_frame);
    CString shown;
    int width = 0;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        if (CPText* text = CPText::FromItem(&d, IDC_WELCOME_LAST))
            shown = text->GetText();
        width = RectOf(d, IDC_WELCOME_LAST).Width();
        EXPECT_TRUE(Visible(d, IDC_OPEN_SIGNATURE));
        driver.SetText(IDC_OPEN_SIGNATURE, "AB");
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/welcome.png").GetString()));
        // A click on the link ends the dialog with the link's id.
        CPText* link = CPText::FromItem(&d, IDC_WELCOME_LAST);
        ASSERT_TRUE(link && !link->buttonIds.empty());
        driver.Click(link->buttonIds.front());
        PumpGuiEvents();
    });
    EXPECT_EQ(dialog.DoModal(), IDC_WELCOME_LAST);
    const std::string text = dialog.lastClosingText.GetString();
    EXPECT_EQ(text.rfind("Öppna senast sparade bokslut: Företag Aktiebolaget", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The shown markup wraps the very text kept in lastClosingText, so the cut was made before the
    // markup was added and did not damage it.
    EXPECT_EQ(std::string(shown), "{fss10bPB:" + text + "}");
    // Measured as the link draws it, the text fits in the width it was cut to.
    CClientDC dc(m_frame);
    CFont font;
    // A negative height asks for the character height in pixels: 10 points at 96 dpi give -960 /
    // 72, which is -13 in whole numbers. 96 is used when the screen's value is not set.
    font.CreateFont(-10 * (ScreenDpiY > 0 ? ScreenDpiY : 96) / 72, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                    FF_SWISS, "Arial");
    CFont* old = dc.SelectObject(&font);
    EXPECT_LE(dc.GetTextExtent(dialog.lastClosingText).cx, width);
    // The lower bound: with one more letter the text must come within 60 pixels of the width, so
    // cutting away far too much fails as well.
    EXPECT_GT(dc.GetTextExtent(CString(text.c_str()) + "x").cx, width - 60);
    dc.SelectObject(old);
}

TEST_F(OpenDialogs, EveryWelcomeChoiceEndsWithItsIdAndStartsItsCommand)
{
    WriteTestab();
    Start();
    std::map<UINT, int> commands;
    // The commands are replaced by counters. The id is captured by value because the loop variable
    // changes; the map is captured by reference and is cleared for every case.
    for (UINT id : {ID_NEW_CLOSING, ID_RECEIVE_CLOSING, ID_RESTORE_BACKUP})
        GetStartupRegistry().ReplaceCommand(id, [&commands, id] { ++commands[id]; });
    // 2011 is not the newest closing, so ending up in it shows that the link follows the stored
    // closing and not the top of a list.
    m_frame->SetLastOpenedClosing("556677-8899", "2011");
    struct Case
    {
        int choice;
        UINT command;  // 0: none posted
    } cases[] = {
        {IDC_WELCOME_NEW, ID_NEW_CLOSING},
        {IDC_WELCOME_RESTORE, ID_RESTORE_BACKUP},
        {IDC_WELCOME_RECEIVE, ID_RECEIVE_CLOSING},
        {IDC_WELCOME_LAST, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        commands.clear();
        // Without a signature every choice stops at the warning.
        const size_t shownBefore = m_boxes.Shown().size();
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            driver.SetText(IDC_OPEN_SIGNATURE, "");
            // The last closing is a link in a text and not a button, so its click is sent as the
            // message the link gives.
            if (c.choice == IDC_WELCOME_LAST)
                d.SendMessage(CPM_LINKCLICKED, IDC_WELCOME_LAST, 0);
            else
                driver.Click(c.choice);
            EXPECT_TRUE(d.IsRunningModal());
            driver.SetText(IDC_OPEN_SIGNATURE, " AB ");
            if (c.choice == IDC_WELCOME_LAST)
                d.SendMessage(CPM_LINKCLICKED, IDC_WELCOME_LAST, 0);
            else
                driver.Click(c.choice);
            EXPECT_FALSE(d.IsRunningModal());
        });
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(33150, 0), 0);
        PumpGuiEvents();
        // Two attempts but one new box: the empty signature was refused, the second one went
        // through.
        ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
        EXPECT_EQ(std::string(m_boxes.Shown()[shownBefore].text), "Signatur måste vara ifyllt.");
        EXPECT_EQ(std::string(GetSharedSignature()), "AB");
        // Comparing the whole map also shows that none of the other commands was started.
        if (c.command)
            EXPECT_EQ(commands, (std::map<UINT, int>{{c.command, 1}}));
        else
        {
            EXPECT_TRUE(commands.empty());
            // The link opens the last closing from the data-files root.
            EXPECT_TRUE(GetBokfData().m_IsOpen);
            EXPECT_EQ(std::string(GetBokfData().GetClosingFolder()), Path("Data/556677-8899/2011") + "/");
        }
    }
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(OpenDialogs, LauncherWelcomeHasNeitherSignatureNorLink)
{
    Start();
    m_app->m_standalone = false;
    // The signature field is hidden in this mode, so the user cannot supply one; with none in the
    // active data every choice must be refused.
    m_app->m_activeData.signature.Empty();
    // A last closing is known, so the link is hidden because of the mode and not for want of
    // something to open.
    m_frame->SetLastOpenedClosing("556677-8899", "2012");
    QueueModalScript([&](CDialog& d) {
        EXPECT_FALSE(Visible(d, IDC_OPEN_SIGNATURE));
        EXPECT_FALSE(Visible(d, IDC_OPEN_SIGNATURE_LABEL));
        EXPECT_FALSE(Visible(d, IDC_WELCOME_LAST));
        EXPECT_FALSE(Visible(d, IDC_WELCOME_LAST_AREA));
        for (int id : {IDC_WELCOME_NEW, IDC_WELCOME_OPEN, IDC_WELCOME_RESTORE, IDC_WELCOME_RECEIVE})
        {
            CDialogDriver(d).Click(id);
            EXPECT_TRUE(d.IsRunningModal()) << id;
            EXPECT_EQ(std::string(m_boxes.LastText()), "Signatur måste vara ifyllt.");
        }
        d.EndDialog(IDCANCEL);
    });
    CWelcomeDlg dialog(m_frame);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The user's path: the welcome dialog's "Öppna ..." with the signature, the standalone dialog
// on the simulation's company, and the closing open afterwards.
TEST_F(OpenDialogs, WelcomeOpenLeadsThroughTheStandaloneDialogToTheClosing)
{
    WriteTestab();
    bool sawOpenDialog = false;
    // Queued behind the welcome script, so it gets the dialog that "Öppna ..." leads to. The cast
    // checks that this is the standalone one, and the flag that it appeared at all.
    auto openDialog = [&](CDialog& d) {
        auto* dialog = dynamic_cast<CFOpenDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        sawOpenDialog = true;
        EXPECT_EQ(std::string(dialog->companyCombo.GetText()), "Testab (556677-8899)");
        EXPECT_EQ(ListTexts(d, IDC_OPEN_LIST), (std::vector<std::string>{"2012", "2011"}));
        // The signature typed in the welcome dialog is already filled in here.
        EXPECT_EQ(std::string(CDialogDriver(d).Text(IDC_OPEN_SIGNATURE)), "AB");
        CDialogDriver(d).Choose(IDC_OPEN_LIST, 0);
        CDialogDriver(d).Click(IDC_OPEN);
    };
    Start(
        [](CDialog& d) {
            CDialogDriver driver(d);
            EXPECT_NE(dynamic_cast<CWelcomeDlg*>(&d), nullptr);
            driver.SetText(IDC_OPEN_SIGNATURE, "AB");
            driver.Click(IDC_WELCOME_OPEN);
        },
        openDialog);
    PumpGuiEvents();
    EXPECT_TRUE(sawOpenDialog);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(std::string(GetBokfData().GetClosingFolder()), Path("Data/556677-8899/2012") + "/");
    // The frame remembers the company by its folder name, not as "Testab".
    EXPECT_EQ(std::string(m_frame->lastCompanyName), "556677-8899");
    EXPECT_EQ(std::string(m_frame->lastClosingName), "2012");
    EXPECT_EQ(std::string(GetSharedSignature()), "AB");
}

// The company drop-down under a window manager, with the real mouse: a click on its button
// drops the list down, a click on a row picks that company and closes the list.
TEST_F(OpenDialogs, ARealClickPicksACompanyInTheDropDown)
{
    // Created before the program's windows so that they are managed from the start, and gone when
    // the test body ends, before TearDown.
    CTestWindowManager manager;
    Start();
    WriteTestab();
    WriteCompany("112233-4455", "#BOLAG \"Alfa Bygg\"\r\n");
    CFOpenDlg dialog;
    dialog.dataRoot = m_root.c_str();
    dialog.launcherCompanyName = "Testab";
    // The outcomes are collected in the script and checked after the dialog has closed, so a step
    // that fails still lets the script reach EndDialog.
    bool focused = false, dropped = false, closed = false;
    CString picked;
    QueueModalScript([&](CDialog& d) {
        focused = WaitForRealFocusIn(d);
        // The condition never holds, so this is simply a wait of 300 ms before the click.
        WaitRealInput([] { return false; }, 300);
        CRect button = dialog.companyCombo.GetButtonRect();
        // The real mouse works in screen coordinates, while the button's rectangle is relative to
        // the combo.
        dialog.companyCombo.ClientToScreen(&button);
        ClickRealMouse(button.CenterPoint().x, button.CenterPoint().y);
        dropped = WaitRealInput([] { return GetOpenComboDropDown() != nullptr; }, 3000);
        auto* dropDown = dropped ? dynamic_cast<CPComboDialog*>(GetOpenComboDropDown()) : nullptr;
        CPComboDialogList* list = dropDown ? dropDown->GetList() : nullptr;
        // The row is clicked only if the list dropped down with both companies; otherwise the
        // flags stay false and the checks below report it.
        if (list && list->GetCount() == 2) {
            WaitRealInput([] { return false; }, 200);
            CRect row;
            list->GetItemRect(0, &row);
            list->GetListWnd()->ClientToScreen(&row);
            ClickRealMouse(row.left + 20, row.CenterPoint().y);
            closed = WaitRealInput([] { return GetOpenComboDropDown() == nullptr; }, 3000);
            WaitRealInput([] { return false; }, 200);
            picked = dialog.companyCombo.GetText();
        }
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/oppna-bokslut-foretag.png"));
        // Closes the list in case the click did not, so that it is not left open when the dialog
        // ends.
        CPDialogCombo::CloseOpenDropDown();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(focused);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(closed);
    // Row 0 is Alfa Bygg while the combo started on Testab, so this text can only come from the
    // click.
    EXPECT_EQ(std::string(picked), "Alfa Bygg (112233-4455)");
}

