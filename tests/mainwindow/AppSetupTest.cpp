/*
 * Checks the program settings dialog, and the report settings and percent table opened from it,
 * both on their own and through a started program. Modal dialogs are played by queued scripts,
 * taken in the order the dialogs open, so the outer dialog's script is queued before the inner
 * one's and all of them before the dialog runs. Values pass from the application object into the
 * dialog's controls and back on OK, which is why tests preset the application and compare it
 * afterwards. A dialog that no script was queued for is counted, and the closing checks for zero
 * catch it. Fonts, colours, date settings and the closing are global, so whatever a test replaces
 * has to be put back.
 */
#include "mainwindow/AppSetup.h"
#include "mainwindow/BilageListDialogView.h"
#include "RunningProgram.h"

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/TemplateDownload.h"
#include "platform/text/CodePage.h"
#include "../support/app/RealInput.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "print/FontNameCollection.h"
#include "print/KontoPr.h"
#include "print/PageHeader.h"
#include "report/RepTabell.h"
#include "pages/statements/ProcDlg.h"
#include "pages/statements/ReportSetup.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PMessageBox.h"
#include "values/Date.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <fontconfig/fontconfig.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

class AppSetupTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    }
    // The closing's fields are global and would otherwise carry a K2 or an open closing into the
    // next test. The program is ended while the dialog library and the temporary home are still
    // there, and the base class comes last, mirroring SetUp.
    void TearDown() override
    {
        GetBokfData().m_ClosingKind = CLOSINGKIND_NONE;
        GetBokfData().m_Framework = FRAMEWORK_NONE;
        GetBokfData().m_IsOpen = 0;
        EndProgram(m_app);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // An ASSERT in here leaves only this helper, not the test that called it, so tests that need
    // the main window or the application check the pointer themselves.
    void StartProgram()
    {
        RegisterMainWindow();
        RegisterProgramSettingsCommand();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(""));
        PumpGuiEvents();
        // A start without a folder shows the welcome dialog first; these tests do not look at it.
        TakeUnscriptedModalCount();
    }
    static std::vector<CString> Items(CPCombo& combo)
    {
        std::vector<CString> texts;
        for (int i = 0; i < combo.GetCount(); ++i)
        {
            CString text;
            combo.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    // Gives an empty text when nothing is selected, since a selection of -1 cannot be looked up.
    static CString Selected(CPCombo& combo)
    {
        CString text;
        if (combo.GetCurSel() >= 0)
            combo.GetLBText(combo.GetCurSel(), text);
        return text;
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
};

TEST_F(AppSetupTest, TheAutosaveListHoldsTheIntervalInUse)
{
    struct Case
    {
        int minutes;
        const char* selected;
        size_t items;
    };
    // The list has four fixed choices. 0 and -1 both select the "off" line and 10 is one of the
    // four, but 20 is not, so it is added as a fifth line and selected.
    for (const Case& c : {Case{0, "Stäng av", 4}, Case{-1, "Stäng av", 4}, Case{10, "var 10:e minut", 4},
                          Case{20, "var 20:e minut", 5}})
    {
        CAppSetup dlg;
        // Set before Create, because the combo is filled and its line selected while the dialog is
        // being created.
        dlg.autosaveMinutes = c.minutes;
        ASSERT_TRUE(dlg.Create(kAppSetupTemplate, nullptr));
        EXPECT_EQ(Selected(dlg.autosaveCombo), c.selected) << c.minutes;
        EXPECT_EQ(Items(dlg.autosaveCombo).size(), c.items) << c.minutes;
        dlg.DestroyWindow();
    }
}

TEST_F(AppSetupTest, AK2AnnualClosingKeepsTheZeroChoiceAndTheReportSettingsClosed)
{
    GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    GetBokfData().m_Framework = FRAMEWORK_K2;
    CAppSetup dlg;
    ASSERT_TRUE(dlg.Create(kAppSetupTemplate, nullptr));
    EXPECT_FALSE(dlg.GetDlgItem(2803)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(2832)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(1784)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(2503)->IsWindowVisible());
    dlg.DestroyWindow();

    // Only the framework changes; the period type is still annual. That the zero choice is enabled
    // now shows that it was K2 that closed it.
    GetBokfData().m_Framework = FRAMEWORK_NONE;
    CAppSetup other;
    ASSERT_TRUE(other.Create(kAppSetupTemplate, nullptr));
    EXPECT_TRUE(other.GetDlgItem(2803)->IsWindowEnabled());
    other.DestroyWindow();
}

// A K2 annual closing prints its zero amounts as "0" whatever the user chose, and the greyed
// choice of the settings leaves the user's own choice as it was for the other closings.
TEST_F(AppSetupTest, AK2AnnualClosingPrintsZeroAsANoughtAndKeepsTheUsersChoice)
{
    // The main window's parts, with the report's zero text, as the program registers them.
    RegisterScheduleListParts();
    StartProgram();
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    // The user's choice must differ from the "0" that K2 forces, or the two could not be told
    // apart in the checks below.
    m_app->m_print.zeroBalanceText = "-";
    CBokfData& data = GetBokfData();
    data.m_IsOpen = 1;
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    struct Case
    {
        int framework;
        const char* printed;
    };
    for (const Case& c : {Case{FRAMEWORK_K2, "0"}, Case{FRAMEWORK_K3, "-"}, Case{FRAMEWORK_NONE, "-"}}) {
        data.m_Framework = c.framework;
        EXPECT_EQ(std::string(GetReportZeroText()), c.printed) << c.framework;
    }

    data.m_Framework = FRAMEWORK_K2;
    bool shownAsNought = false;
    // The dialog shows the "0" radio, 2803, while the stored choice is "-". Clicking OK, 1000, is
    // the risky step: writing the shown value back would replace the user's "-" with "0".
    QueueModalScript([&](CDialog& d) {
        auto& setup = dynamic_cast<CAppSetup&>(d);
        shownAsNought = setup.zeroRadio.GetSelection() == 2803;
        CDialogDriver(d).Click(1000);
    });
    frame->SendMessage(WM_COMMAND, kProgramSettingsCommand, 0);
    PumpGuiEvents();
    EXPECT_TRUE(shownAsNought);
    EXPECT_EQ(m_app->m_print.zeroBalanceText, "-");
    data.m_Framework = FRAMEWORK_K3;
    EXPECT_EQ(std::string(GetReportZeroText()), "-");
    data.m_IsOpen = 0;
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(AppSetupTest, ALauncherStartKeepsTheLoginClosedAndMarginsStopAt80)
{
    // A bare application object is enough here: the dialog reads m_standalone from it, and no main
    // window is needed.
    CArdenoApp app;
    app.m_standalone = false;
    {
        CAppSetup dlg;
        ASSERT_TRUE(dlg.Create(kAppSetupTemplate, nullptr));
        EXPECT_FALSE(dlg.GetDlgItem(1634)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(9583)->IsWindowEnabled());
        dlg.DestroyWindow();
    }
    app.m_standalone = true;
    CAppSetup dlg;
    dlg.email = "åsa@exempel.se";
    ASSERT_TRUE(dlg.Create(kAppSetupTemplate, nullptr));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.GetDlgItem(1634)->IsWindowEnabled());
    struct Case
    {
        const char* typed;
        const char* after;
    };
    // Only the upper end is held: 95 is brought down to 80, while 80 and -5 stay as typed.
    for (const Case& c : {Case{"95", "80"}, Case{"80", "80"}, Case{"-5", "-5"}})
    {
        dlg.marginEdits[1].SetText(c.typed);
        // Setting the text from code does not count as finishing the edit, so the message the edit
        // would send is sent by hand, with its control id 1770 and its own window handle.
        dlg.SendMessage(CPM_EDITDONE, MAKEWPARAM(1770, 0), reinterpret_cast<LPARAM>(dlg.marginEdits[1].m_hWnd));
        EXPECT_EQ(dlg.marginEdits[1].GetText(), c.after) << c.typed;
    }
    dlg.marginEdits[1].SetText("25");
    EXPECT_TRUE(CDialogDriver(dlg).SaveScreenshot(GetTestProgramFolder() + "/program-settings.png"));
    dlg.DestroyWindow();
}

// A chart printout that records the font its tables are set in.
class CFontRecordingPrintout : public CAccountPrintout
{
public:
    // SetTableFont ends in this virtual call, so the face and size can be read without printing
    // anything. The using line makes SetTableFont callable from the test.
    void SetFont(const char* face, BYTE, int points, bool, bool, bool, bool) override
    {
        this->face = face;
        this->points = points;
    }
    using CAccountPrintout::SetTableFont;
    CString face;
    int points = 0;
};

TEST_F(AppSetupTest, TheReportSettingsStoreTheirChoiceForTheNextPrintouts)
{
    // A fixed pair of families keeps the choices in the face box independent of the fonts
    // installed on the machine. The lister is global and is taken away again at the end.
    SetFontFamilyLister([] { return std::vector<CString>{"DejaVu Serif", "Arial"}; });
    struct Case
    {
        bool ok;
        const char* face;
        const char* storedFace;
        int storedSize;
    };
    // Both rounds make the same choice, DejaVu Serif in size 12, and differ only in how the report
    // settings are left: Cancel keeps Arial 10, OK stores the new pair.
    for (const Case& c : {Case{false, "DejaVu Serif", "Arial", 10}, Case{true, "DejaVu Serif", "DejaVu Serif", 12}})
    {
        CArdenoApp app;
        app.m_print.tableFont = "Arial";
        app.m_print.bodySize = 10;
        ResetPrintoutFonts();
        // The printouts keep their face apart from the application's setting, so both are brought
        // to Arial before the dialog opens.
        GetPrintoutFonts().tableFace = "Arial";
        bool enabled = false;
        CString presetFace, presetSize;
        // Script for the settings dialog. The click on 1854 runs the report settings modally and
        // returns once the next script has closed them; only then does the Cancel click follow.
        QueueModalScript([&](CDialog& d) {
            enabled = d.GetDlgItem(1854)->IsWindowEnabled();
            CDialogDriver(d).Click(1854);
            CDialogDriver(d).Click(IDCANCEL);
        });
        QueueModalScript([&](CDialog& d) {
            auto& setup = dynamic_cast<CReportSetup&>(d);
            presetFace = setup.GetChosenFace();
            presetSize = setup.m_SizeEdit.GetText();
            CDialogDriver(d).Choose(IDC_REPORTSETUP_FACE, setup.m_FaceBox.FindStringExact(-1, c.face));
            setup.m_SizeEdit.SetText("12");
            CDialogDriver(d).Click(c.ok ? IDC_REPORTSETUP_OK : IDCANCEL);
        });
        CAppSetup dlg;
        // The settings dialog itself is cancelled in both rounds, so the values found below were
        // stored by the report settings' own OK and do not wait for the outer one.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(presetFace, "Arial");
        EXPECT_EQ(presetSize, "10");
        EXPECT_EQ(app.m_print.tableFont, c.storedFace) << c.ok;
        EXPECT_EQ(app.m_print.bodySize, c.storedSize) << c.ok;
        CFontRecordingPrintout printout;
        // At 100 the stored size comes through unscaled: 12 gives 12 points.
        printout.SetTableFont(100);
        EXPECT_EQ(printout.face, c.storedFace) << c.ok;
        EXPECT_EQ(printout.points, c.storedSize) << c.ok;
    }
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    SetFontFamilyLister(nullptr);
    ResetPrintoutFonts();
}

TEST_F(AppSetupTest, ThePercentRatesButtonOpensThePercentTable)
{
    CArdenoApp app;
    bool enabled = false;
    CString caption;
    // This script belongs to the settings dialog. Its click on 8003 returns after the second
    // script has ended the percent table, so the Cancel click reaches the settings dialog again.
    QueueModalScript([&](CDialog& d) {
        enabled = d.GetDlgItem(8003)->IsWindowEnabled();
        CDialogDriver(d).Click(8003);
        CDialogDriver(d).Click(IDCANCEL);
    });
    QueueModalScript([&](CDialog& d) {
        EXPECT_NE(dynamic_cast<CProcDlg*>(&d), nullptr);
        d.GetWindowText(caption);
        d.EndDialog(IDCANCEL);
    });
    CAppSetup dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(caption, "Procentsatser/belopp");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

// A port of this computer that nothing listens on: a connection to it is refused at once, as a
// server out of reach is.
int ClosedLocalPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind pick a free one; getsockname then
    // reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (fd >= 0)
            close(fd);
        // 0 stands for failure and cannot be a bound port, so the caller checks for it.
        return 0;
    }
    // The socket was bound but never listened, and closing it frees the port again.
    close(fd);
    return ntohs(address.sin_port);
}

// "Programinställningar" > "Procentsatser ..." > "Uppdatera från internet" with the rate
// server out of reach: one box, in Swedish, says that the service could not be reached.
TEST_F(AppSetupTest, ARateUpdateWithoutTheServerSaysOnceThatItCannotBeReached)
{
    StartProgram();
    // The boxes as the user sees them: the program's own dialog.
    CMessageBoxDisplay* scripted = GetMessageBoxDisplay();
    // With this display a box is a modal dialog of its own, so a queued script can take it and an
    // extra box would show up in the unscripted count. The fixture's scripted boxes are put back
    // at the end.
    InstallPMessageBoxDisplay();
    MakeDir("closing");
    MakeDir("closing/bin");
    GetBokfData().SetClosingFolder(Path("closing").c_str());
    const int port = ClosedLocalPort();
    ASSERT_NE(port, 0);
    // The %d is left in the text for the program to fill in. The string stays alive in this
    // variable until the address is withdrawn below.
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/ardeno%d/";
    SetDownloadAddressForTesting(address.c_str());

    // Clicks the middle of a control with the real mouse, which needs screen coordinates; the
    // placement is therefore awaited before the rectangle is read. Edges at 100 and 180 give 140.
    auto clickItem = [](CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_TRUE(WaitRealPlacement(dialog));
        RECT r{};
        item->GetWindowRect(&r);
        ClickRealMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    std::vector<CString> boxes;
    bool ratesShown = false, ratesClosed = false;
    // The settings dialog opens the rate table with its button.
    QueueModalScript([&](CDialog& d) {
        clickItem(d, 8003);
        // A real click only puts an event in the queue, so the script has to wait here; ending the
        // settings dialog at once would pull it away from under the percent table.
        WaitForGui([&] { return ratesClosed; }, 30000);
        d.EndDialog(IDCANCEL);
    });
    QueueModalScript([&](CDialog& d) {
        ratesShown = dynamic_cast<CProcDlg*>(&d) != nullptr;
        // The same number, 8003, is another button in this dialog: in the settings it opened the
        // percent table, here it starts the update.
        clickItem(d, 8003);
        // The box comes once the fetch has failed; a second one would follow it at once.
        WaitForGui([&] { return !boxes.empty(); }, 30000);
        ratesClosed = true;
        d.EndDialog(IDCANCEL);
    });
    QueueModalScript([&](CDialog& d) {
        auto* box = dynamic_cast<CPMessageBox*>(&d);
        // A dialog of another kind is recorded with a text of its own, so the checks on the box
        // text fail with a readable message.
        boxes.push_back(box ? box->m_text : CString("(no message box)"));
        ASSERT_TRUE(WaitRealPlacement(d));
        CDialogDriver(d).SaveScreenshot((std::string(GetTestProgramFolder().GetString()) + "/procentsatser-ingen-tjanst.png").c_str());
        if (WaitForRealFocusIn(d))
            PressRealKey(WXK_RETURN);
        WaitForGui([&] { return !d.IsRunningModal(); });
    });
    // Posted and not sent, so the test goes on to its own wait while the dialogs open from the
    // event loop. That wait is longer than the ones inside the scripts.
    AfxGetMainWnd()->PostMessage(WM_COMMAND, MAKEWPARAM(33057, 0), 0);
    ASSERT_TRUE(WaitForGui([&] { return ratesClosed; }, 60000));
    PumpGuiEvents();
    // A script left in the queue would hold references to this test's local variables, so none may
    // outlive it.
    ClearModalScripts();
    SetDownloadAddressForTesting(nullptr);
    SetMessageBoxDisplay(scripted);
    EXPECT_TRUE(ratesShown);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Kan ej hämta procentsatser från internet."), -1) << boxes[0].GetString();
    EXPECT_NE(boxes[0].Find("Tjänsten kunde inte nås."), -1) << boxes[0].GetString();
    // The refused connection must not be reported as a malformed address, which is a different
    // message.
    EXPECT_EQ(boxes[0].Find("Ogiltig adress"), -1) << boxes[0].GetString();
    // One script was queued for a box, so a second box would have been counted here.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

// The family fontconfig draws a face in, asked of fontconfig itself.
CString FontconfigFamilyOf(const char* face)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    CString family;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        // The name points into the matched pattern, so it is converted into family before that
        // pattern is destroyed.
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = Utf8ToAnsi(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

// "Rapportinställningar" on the installed fonts shows the face the printouts are in: the
// setting's own face when the screen draws it under that name (Times New Roman, drawn by its
// metric twin), else the family it is drawn in; OK without a choice keeps the setting.
TEST_F(AppSetupTest, TheReportSettingsShowTheFaceInUse)
{
    StartProgram();
    CTestWindowManager manager;
    auto* app = dynamic_cast<CArdenoApp*>(AfxGetApp());
    ASSERT_NE(app, nullptr);
    struct Case
    {
        const char* setting;
        CString shown;
        const char* shot;
    };
    // What a missing face is drawn in depends on the machine, so the expected family is asked of
    // fontconfig at run time. Times New Roman is expected under its own name.
    const Case cases[] = {
        {"Times New Roman", "Times New Roman", "rapportinstallningar-times.png"},
        {"Ingen Sådan Stil", FontconfigFamilyOf("Ingen Sådan Stil"), "rapportinstallningar-saknas.png"},
    };
    for (const Case& c : cases)
    {
        app->m_print.tableFont = c.setting;
        app->m_print.bodySize = 10;
        // Neither an expected family nor the empty text of an empty selection, so a script that
        // never ran is recognised in the comparison.
        CString shown = "?";
        bool done = false;
        QueueModalScript([&](CDialog& d) {
            ASSERT_TRUE(WaitRealPlacement(d));
            RECT r{};
            d.GetDlgItem(1854)->GetWindowRect(&r);
            ClickRealMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            // The click returns before the report settings have opened, so this script holds the
            // settings dialog until the inner one reports that it is done.
            WaitForGui([&] { return done; }, 20000);
            d.EndDialog(IDCANCEL);
        });
        QueueModalScript([&](CDialog& d) {
            auto& setup = dynamic_cast<CReportSetup&>(d);
            ASSERT_TRUE(WaitRealPlacement(d));
            shown = Selected(setup.m_FaceBox);
            CDialogDriver(d).SaveScreenshot((std::string(GetTestProgramFolder().GetString()) + "/" + c.shot).c_str());
            RECT r{};
            d.GetDlgItem(IDC_REPORTSETUP_OK)->GetWindowRect(&r);
            ClickRealMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            WaitForGui([&] { return !d.IsRunningModal(); });
            done = true;
        });
        AfxGetMainWnd()->PostMessage(WM_COMMAND, MAKEWPARAM(33057, 0), 0);
        ASSERT_TRUE(WaitForGui([&] { return done; }, 30000)) << c.setting;
        PumpGuiEvents();
        ClearModalScripts();
        // With no family found, an empty selection in the face box would compare as equal, so an
        // empty expectation is ruled out first.
        ASSERT_FALSE(c.shown.IsEmpty()) << c.setting;
        EXPECT_EQ(shown, c.shown) << c.setting;
        // For the missing face the box shows another family than the setting holds, and OK must
        // still not write the shown one back.
        EXPECT_EQ(app->m_print.tableFont, c.setting);
    }
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(AppSetupTest, OkWithoutAnIntervalStoresTen)
{
    int minutes = -1;
    QueueModalScript([&minutes](CDialog& d) {
        auto& setup = dynamic_cast<CAppSetup&>(d);
        setup.autosaveCombo.SetCurSel(-1);
        CDialogDriver(d).Click(1000);
        minutes = setup.autosaveMinutes;
    });
    CAppSetup dlg;
    // Starting from 15 tells the outcomes apart: 10 is the fallback, 15 would be the old value
    // kept and -1 a script that never ran.
    dlg.autosaveMinutes = 15;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(minutes, 10);
}

TEST_F(AppSetupTest, TheSettingsCommandStoresTheValuesBack)
{
    StartProgram();
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    // Both are preset because the stored company hangs on the address: the first pass changes only
    // the case of the letters, the second enters another address.
    SetInfolineEmail("asa@exempel.se");
    SetMyPageCompanyGuid("{guid}");
    QueueModalScript([](CDialog& d) {
        auto& setup = dynamic_cast<CAppSetup&>(d);
        setup.statusBarCheck.SetCheck(0);
        setup.autosaveCombo.SelectByIntKey(15);
        setup.zeroRadio.SetSelection(2803);
        setup.marginEdits[0].SetText("12");
        setup.emailEdit.SetText("ASA@EXEMPEL.SE");
        setup.navigatorCheck.SetCheck(0);
        CDialogDriver(d).Click(1000);
    });
    frame->SendMessage(WM_COMMAND, kProgramSettingsCommand, 0);
    PumpGuiEvents();
    EXPECT_FALSE(m_app->m_statusBarVisible);
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_FALSE(frame->GetStatusBar()->IsShown());
    // The interval has to arrive in three places: the main window's field, a running timer and the
    // saved profile, from which it can be read back later.
    EXPECT_EQ(frame->autosaveMinutes, 15);
    EXPECT_NE(frame->autosaveTimerId, 0u);
    EXPECT_EQ(m_app->GetProfileInt(m_app->profileSection, "AutoSave", 0), 15);
    EXPECT_EQ(m_app->m_print.zeroBalanceText, "0");
    EXPECT_EQ(m_app->m_print.margins[0], 12);
    EXPECT_EQ(m_app->m_print.hideNavigatorOnReport, 0);
    // The same address in other letters keeps the company of "Min sida".
    EXPECT_EQ(GetMyPageCompanyGuid(), "{guid}");
    EXPECT_EQ(GetInfolineEmail(), "ASA@EXEMPEL.SE");

    // The second pass brings the status bar back, showing that the setting works both ways, and
    // its new address must clear the stored company.
    QueueModalScript([](CDialog& d) {
        auto& setup = dynamic_cast<CAppSetup&>(d);
        setup.statusBarCheck.SetCheck(1);
        setup.emailEdit.SetText("ny@exempel.se");
        CDialogDriver(d).Click(1000);
    });
    frame->SendMessage(WM_COMMAND, kProgramSettingsCommand, 0);
    PumpGuiEvents();
    EXPECT_TRUE(frame->GetStatusBar()->IsShown());
    EXPECT_EQ(GetMyPageCompanyGuid(), "");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

}  // namespace
