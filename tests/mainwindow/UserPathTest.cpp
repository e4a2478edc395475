// The user's path on the simulation company, end to end in the test program: a simulation
// start writes the company, the welcome dialog leads through the open dialog to the closing,
// and a note typed on the start page survives the close of the main window and a new start.

#include "mainwindow/ArdenoNavigateDlg.h"
#include "RunningProgram.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/OpenDlg.h"
#include "mainwindow/SimulationCompany.h"
#include "mainwindow/StartDialogView.h"
#include "mainwindow/StartSidaDlg.h"
#include "mainwindow/WelcomeDlg.h"

#include "ListTexts.h"
#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/NewClosing.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PText.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The control of the id anywhere below the window: the page's controls lie several windows
// deep in the main frame.
CWnd* FindControl(CWnd& root, int id)
{
    for (CWnd* c = root.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        if (c->GetDlgCtrlID() == id)
            return c;
        if (CWnd* found = FindControl(*c, id))
            return found;
    }
    return nullptr;
}

class UserPath : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        ResetOpenDialogContext();
        ClearModalScripts();
        TakeUnscriptedModalCount();
    }

    void TearDown() override
    {
        ClearModalScripts();
        Stop();
        // The page views registered here go with the test.
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        ResetOpenDialogContext();
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TakeUnscriptedModalCount();
        TempHomeTest::TearDown();
    }

    // The welcome dialog's "Öppna ..." with the signature, and the open dialog's "&Öppna" on
    // the simulation company's closing 2012.
    void QueueTheUsersOpen()
    {
        QueueModalScript([this](CDialog& d) {
            ASSERT_NE(dynamic_cast<CWelcomeDlg*>(&d), nullptr);
            CDialogDriver driver(d);
            welcomeTexts.clear();
            for (int id : {8090, 8091, IDC_WELCOME_NEW, IDC_WELCOME_OPEN, IDC_WELCOME_RESTORE, IDC_WELCOME_RECEIVE,
                           IDC_OPEN_SIGNATURE_LABEL})
            {
                // The headings are marked-up texts.
                CPText* text = CPText::FromItem(&d, id);
                welcomeTexts.emplace_back(text ? text->GetText().GetString() : driver.Text(id).GetString());
            }
            if (CWnd* signature = d.GetDlgItem(IDC_OPEN_SIGNATURE))
                signatureShown = signature->IsWindowVisible() != FALSE;
            CDialogDriver(d).SaveScreenshot((std::string(GetTestProgramFolder()) + "/user-path-welcome.png").c_str());
            driver.SetText(IDC_OPEN_SIGNATURE, "AB");
            driver.Click(IDC_WELCOME_OPEN);
        });
        QueueModalScript([this](CDialog& d) {
            auto* dialog = dynamic_cast<CFOpenDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            company = dialog->companyCombo.GetText().GetString();
            closings = ListTexts(d, IDC_OPEN_LIST);
            for (size_t i = 0; i < closings.size(); ++i)
                if (closings[i] == "2012")
                    CDialogDriver(d).Choose(IDC_OPEN_LIST, static_cast<int>(i));
            CDialogDriver(d).Click(IDC_OPEN);
        });
    }

    void Start()
    {
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance("-sim"));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpGuiEvents();
    }

    void Stop()
    {
        EndProgram(m_app);
        m_frame = nullptr;
    }

    CWnd* Note()
    {
        EXPECT_TRUE(ShowNavigatorPage(10000));
        PumpGuiEvents();
        auto* view = dynamic_cast<CStartDialogView*>(GetPageViewTable().GetView(kStartViewIndex));
        EXPECT_NE(view, nullptr);
        CWnd* note = view && view->m_pPage ? view->m_pPage->GetDlgItem(IDC_START_NOTE) : nullptr;
        EXPECT_TRUE(note && note->IsWindowVisible());
        return note;
    }

    std::vector<std::string> welcomeTexts;
    bool signatureShown = false;
    std::string company;
    std::vector<std::string> closings;
    CScriptedMessageBoxes m_boxes;
    CRegisterDialogCombo m_comboClass;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

TEST_F(UserPath, FromTheWelcomeThroughTheOpenDialogToTheSimulationsClosing)
{
    QueueTheUsersOpen();
    Start();
    const std::string closing = std::string(GetDefaultSimulationFolder()) + "556677-8899/2012/";
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    // The simulation start says where it works, and nothing else is shown.
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << m_boxes.LastText();
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text), "Start utan Tovra Fennick; använder datakatalog " +
                                                       std::string(GetDefaultSimulationFolder()));
    ASSERT_EQ(welcomeTexts.size(), 7u);
    EXPECT_NE(welcomeTexts[0].find("Välkommen till Tovra Ardeno!"), std::string::npos) << "[" << welcomeTexts[0] << "]";
    EXPECT_NE(welcomeTexts[1].find("Vad vill du göra?"), std::string::npos) << "[" << welcomeTexts[1] << "]";
    EXPECT_NE(welcomeTexts[2].find("&Ny ..."), std::string::npos) << welcomeTexts[2];
    EXPECT_NE(welcomeTexts[3].find("&Öppna ..."), std::string::npos) << welcomeTexts[3];
    EXPECT_EQ(welcomeTexts[4], "&Återställ säkerhetskopia ...");
    EXPECT_EQ(welcomeTexts[5], "&Ta emot skickat bokslut ...");
    EXPECT_EQ(welcomeTexts[6], "&Signatur:");
    EXPECT_TRUE(signatureShown);
    EXPECT_EQ(company, "Testab (556677-8899)");
    EXPECT_NE(std::find(closings.begin(), closings.end(), "2012"), closings.end());

    ASSERT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(std::string(GetBokfData().GetClosingFolder()), closing);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(std::string(title), "Testab 2012-01-01-2012-12-31 556677-8899");
    EXPECT_EQ(std::string(m_frame->GetStatusPaneText(3)), "Bokslut 2012");
    EXPECT_TRUE(m_frame->IsNavigationPaneShown());
    auto* navigator = dynamic_cast<CArdenoNavigateDlg*>(m_frame->GetNavigatorBarObject().GetContainer().GetPanel(0));
    ASSERT_NE(navigator, nullptr);
    std::vector<std::string> top;
    for (CPTreeNodeBase* n = navigator->GetTree().GetFirstNode(); n; n = n->GetNextSibling())
        top.emplace_back(n->GetText().GetString());
    EXPECT_EQ(top, (std::vector<std::string>{"Min sida", "Startsida", "Start", "Bokslut", "Årsredovisning",
                                             "Färdigställ", "Utskrifter"}));
    EXPECT_TRUE(fs::exists(closing + "DnLock.dat"));
    EXPECT_EQ(Contents(closing + "LastFileOpened/BlkData.bin"), Contents(closing + "bin/BlkData.bin"));
    CDialogDriver(*m_frame).SaveScreenshot((std::string(GetTestProgramFolder()) + "/user-path-open.png").c_str());
}

// The note typed on the start page is saved by the close of the main window without a
// question, and the next start's same open shows it.
TEST_F(UserPath, ANoteOfTheStartPageSurvivesTheCloseAndTheNextStart)
{
    QueueTheUsersOpen();
    Start();
    ASSERT_TRUE(GetBokfData().m_IsOpen);
    CWnd* note = Note();
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->GetParent(), nullptr);
    CDialogDriver(*note->GetParent()).Type(IDC_START_NOTE, "Inventering klar");
    EXPECT_TRUE(GetBokfData().IsModified());
    m_frame->CloseFrame(false);
    PumpGuiEvents();
    EXPECT_EQ(m_boxes.Shown().size(), 1u) << m_boxes.LastText();
    EXPECT_EQ(GetMainFrame(), nullptr);
    Stop();

    QueueTheUsersOpen();
    Start();
    ASSERT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(std::string(GetBokfData().m_ClosingNote1), "Inventering klar");
    EXPECT_FALSE(GetBokfData().IsModified());
    note = Note();
    ASSERT_NE(note, nullptr);
    CString shown;
    note->GetWindowText(shown);
    EXPECT_EQ(std::string(shown), "Inventering klar");
    CDialogDriver(*m_frame).SaveScreenshot((std::string(GetTestProgramFolder()) + "/user-path-note.png").c_str());
}
