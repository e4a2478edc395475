// The template pages of the running program over the simulation company: both templates as
// the template view shows them, the import from the main menu onto the balance-sheet page, and
// the preview of the statement from the page.

#include "ImportExportTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"
#include "../platform/os/TempHome.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/MallDialogView.h"
#include "mainwindow/PreviewWindows.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/SpecialFolders.h"
#include "app/NavigateBar.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "pages/statements/BrRrMallDlg.h"
#include "pages/statements/BrRrValDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/controls/PreviewDlgBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the company form code with a fixed 1, so the tests do not depend on a stored company;
// everything else is left to the base class.
class CTemplateCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// Runs the main window with the real template pages over the simulation closing. The tests reach a
// page through the navigator and then look at both the page's list and the shared template behind
// it, since an edit or an import must show in both.
class TemplateEditorPages : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        // The template view and the statement parts, then the import that needs their page.
        RegisterScheduleListParts();
        RegisterImportExportCommands();
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        // Set after the program's start, so the pointer kept here is whatever host the start left
        // in place. TearDown gives both hosts back.
        m_previousData = SetDataHost(&m_dataHost);
        m_previousOpen = SetOpenClosingHost(nullptr);
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        MakeDir("sim");
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        // Loads both templates on top of the opened closing; anything but 1 stops the test,
        // because the pages would have nothing reliable to list.
        ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
        // The navigator is rebuilt once the closing and its templates are there, and the pending
        // events are handled before a test asks for a page.
        RebuildNavigator();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        // Drops scripts that a failed test left queued, so that none of them acts on a dialog
        // opened while the program ends.
        ClearModalScripts();
        EndProgram(m_app);
        SetProgramFilePathForTests(nullptr);
        SetOpenClosingHost(m_previousOpen);
        // The program has held a plain pointer to m_dataHost, a member of this fixture. It must be
        // replaced before the fixture is destroyed, and after EndProgram, which may still ask the
        // host.
        SetDataHost(m_previousData);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        // The check belongs to a page that is gone by now, while the source that holds it lives on
        // for the next test.
        GetTemplateCheckSource().check = nullptr;
        ResetStatementContext();
        ResetClosingModel();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Goes to the page through the navigator and returns the editor that the template view then
    // holds. The result is null when the view is missing or holds another kind of page, so callers
    // assert it before use. Fetch it anew after each change of page.
    CBrRrMallDlg* Show(int pageId)
    {
        EXPECT_TRUE(ShowNavigatorPage(pageId)) << pageId;
        PumpGuiEvents();
        auto* view = dynamic_cast<CMallDialogView*>(GetPageViewTable().GetView(kTemplatesViewIndex));
        return view ? dynamic_cast<CBrRrMallDlg*>(view->m_pPage) : nullptr;
    }
    // Searches the rows that the list shows at the moment, so the choice between used and all rows
    // affects the answer. Positions without a row are skipped.
    static bool Lists(CBrRrMallDlg& page, const char* name)
    {
        for (int i = 0; i < page.m_List.GetCount(); ++i)
            if (const CBrRrMallNodeInfo* row = page.m_List.GetRow(i); row && row->m_text == name)
                return true;
        return false;
    }
    // Tells whether an account counts as used: a closing balance of 0 with 500 the year before
    // gives true, while 0 or empty in both years gives false.
    static bool HasBalance(int account)
    {
        CKontoHanterare& chart = GetKontoHanterare();
        for (const CNum2& amount : {chart.GetClosingBalance(account, false), chart.GetPrevYearBalance(account)})
            if (!amount.IsEmpty() && amount != CNum2(0.0))
                return true;
        return false;
    }
    // Opens the navigator, redraws and handles the pending events first, so that the picture shows
    // the finished window. The file goes to the test program's folder, not to the temporary home.
    void Screenshot(const char* name)
    {
        if (CNavigateBar* bar = GetNavigatorBar())
            bar->ShowBar(true);
        m_frame->RedrawWindow();
        PumpGuiEvents();
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(path.c_str())) << path;
    }

    CScriptedMessageBoxes m_boxes;
    CTemplateCompanyHost m_dataHost;
    CDataHost* m_previousData = nullptr;
    COpenClosingHost* m_previousOpen = nullptr;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(TemplateEditorPages, BothTemplatesShowOnTheirPagesWithTheirFirstUndoRecord)
{
    struct Case
    {
        int pageId;
        const char* title;
        const char* row;
        const char* screenshot;
        const char* allRowsScreenshot;
    } cases[] = {
        {kBalanceTemplatePage, "Balansräkningsmall", "Kassa och bank", "mallar-br.png", "mallar-br-alla.png"},
        {kIncomeTemplatePage, "Resultaträkningsmall", "Nettoomsättning", "mallar-rr.png", "mallar-rr-alla.png"},
    };
    for (const Case& c : cases) {
        CBrRrMallDlg* page = Show(c.pageId);
        ASSERT_NE(page, nullptr) << c.title;
        EXPECT_EQ(page->m_strTitle, CString(c.title));
        EXPECT_EQ(page->IsShowingBalanceSheet(), c.pageId == kBalanceTemplatePage);
        // Opening a page already stores one undo record, the state that the first edit can return
        // to.
        EXPECT_EQ(page->GetUndoCount(), 1);
        EXPECT_TRUE(Lists(*page, c.row)) << c.row;
        EXPECT_EQ(GetOpenTemplateEditorPage(), page);
        // The row count taken below is only meaningful if the page starts with the used rows
        // chosen.
        ASSERT_TRUE(page->IsDlgButtonChecked(IDC_MALL_SHOW_USED));
        Screenshot(c.screenshot);
        // Only used rows: every listed account has a balance in one of the years, and "A&lla"
        // lists more rows, the unused ones among them.
        const int used = page->m_List.GetCount();
        for (int i = 0; i < used; ++i)
            if (const CBrRrMallNodeInfo* row = page->m_List.GetRow(i); row && row->IsAccountRow()) {
                EXPECT_TRUE(HasBalance(row->AccountNumber())) << row->m_text.GetString();
            }
        CDialogDriver(*page).Click(IDC_MALL_SHOW_ALL);
        PumpGuiEvents();
        // Strictly more, so a template without unused rows would fail here. Going back to the used
        // rows must then give exactly the first count.
        EXPECT_GT(page->m_List.GetCount(), used) << c.title;
        Screenshot(c.allRowsScreenshot);
        CDialogDriver(*page).Click(IDC_MALL_SHOW_USED);
        PumpGuiEvents();
        EXPECT_EQ(page->m_List.GetCount(), used) << c.title;
    }
    // The view's template check is the page's: a clean template lets the user go on.
    ASSERT_TRUE(GetTemplateCheckSource().check);
    EXPECT_TRUE(GetTemplateCheckSource().check());
}

TEST_F(TemplateEditorPages, TheMainMenusImportShowsTheBalanceSheetPageAndImportsThere)
{
    // Starts on the income statement page, so that ending on the balance-sheet page can only be
    // the import's doing.
    ASSERT_NE(Show(kIncomeTemplatePage), nullptr);
    const std::string beforeBytes = GetBalanceSheetTemplate().TemplateBytes();
    // A file of the balance sheet alone, of the closing's own form and framework.
    WriteFile("en.mal", "#ARL\r\n#K3\r\n#BR\r\n#VERSION 1\r\n#RUBRIK TILLGÅNGAR\r\n#ID 100\r\n#NIVÅ 0\r\n"
                        "#TILLGÅNGSIDA\r\n#SLUT\r\n\r\n#RUBRIK \"Importerad bank\"\r\n#ID 101\r\n#NIVÅ 1\r\n"
                        "#INTERVALL 1910..1979\r\n#SLUT\r\n\r\n#FILSLUT\r\n#BRSLUT\r\n");
    // Answers the import's file question with the file just written and records each request,
    // which shows below that the user is asked once.
    CScriptedFileChooser chooser;
    chooser.answer = Path("en.mal").c_str();
    const auto* command = GetStartupRegistry().FindCommand(33093);
    // The registered command is called directly, without the menu; an import that was never
    // registered stops the test here.
    ASSERT_NE(command, nullptr) << "registered once page 11005 exists";
    (*command)();
    PumpGuiEvents();
    auto* view = dynamic_cast<CMallDialogView*>(GetPageViewTable().GetView(kTemplatesViewIndex));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentPageId(), kBalanceTemplatePage);
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_NE(GetBalanceSheetTemplate().TemplateBytes(), beforeBytes);
    EXPECT_NE(GetBalanceSheetTemplate().FindRowByText("Importerad bank"), nullptr);
    auto* page = dynamic_cast<CBrRrMallDlg*>(view->m_pPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_Changed);
    // The imported row's interval 1910..1979 takes in accounts 1910 and 1930, which the simulation
    // company uses.
    EXPECT_TRUE(Lists(*page, "Importerad bank"));
}

TEST_F(TemplateEditorPages, ThePreviewShowsTheStatementAndLeavesTheTemplate)
{
    CBrRrMallDlg* page = Show(kBalanceTemplatePage);
    ASSERT_NE(page, nullptr);
    const std::string before = GetBalanceSheetTemplate().TemplateBytes();
    // Filled by the script while the preview is open and checked after it has closed, so both must
    // outlive the script.
    CString count;
    bool previewFlag = false;
    // Queued before the click, because the click returns only when the modal preview has ended.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        PumpGuiEvents();
        count = driver.Text(IDC_PREVIEW_PAGE_COUNT);
        // Read while the preview is up; the same flag is read again after closing, and must then
        // be off.
        previewFlag = GetStatementContext().m_TemplatePreview;
        EXPECT_TRUE(driver.SaveScreenshot((GetTestProgramFolder() + "/preview-br.png").GetString()));
        driver.Click(IDCANCEL);
    });
    CDialogDriver(*page).Click(IDC_MALL_PREVIEW);
    EXPECT_FALSE(count.IsEmpty());
    EXPECT_TRUE(previewFlag);
    EXPECT_FALSE(GetStatementContext().m_TemplatePreview) << "restored afterwards";
    EXPECT_EQ(GetBalanceSheetTemplate().TemplateBytes(), before);
    // A dialog that opened without a script, such as an error message, would be counted here.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

} // namespace
