// The enable rules in the running main frame, made by the start-up.

#include "mainwindow/CommandRules.h"
#include "RunningProgram.h"
#include "mainwindow/MainFrame.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/NavigateBar.h"
#include "app/NavigateDlg.h"
#include "ScheduleTreeTestSupport.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "app/PageViewTable.h"
#include "mainwindow/ARDialogView.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "mainwindow/BilageListDialogView.h"
#include "platform/os/ShellLaunch.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/MessageBox.h"
#include "data/NewClosing.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CommandRulesInTheFrame : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterScheduleListParts();
        m_previousBoxes = SetMessageBoxDisplay(&m_boxes);
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 0;
        });
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(""));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpGuiEvents();
    }
    void TearDown() override
    {
        ResetClosingModel();
        SetProcessStarterForTesting(nullptr);
        SetMessageBoxDisplay(m_previousBoxes);
        SetScheduleHost(nullptr);
        EndProgram(m_app);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
    CScriptedMessageBoxes m_boxes;
    CMessageBoxDisplay* m_previousBoxes = nullptr;
    std::vector<std::vector<std::string>> started;
};

TEST_F(CommandRulesInTheFrame, ACommandNobodyHandlesIsOffWhateverItsRuleSays)
{
    GetStartupRegistry().ReplaceCommand(33040, [] {});
    EXPECT_FALSE(Enabled(33040));
    GetBokfData().m_IsOpen = 1;
    GetBokfData().m_ClosingLocked.SetValue(0);
    EXPECT_TRUE(Enabled(33040));
    // Its neighbour in the rule has no handler.
    EXPECT_FALSE(Enabled(33076));
    // The frame's own entries still answer first.
    EXPECT_TRUE(Enabled(33001) == (m_frame->MDIGetActive() != nullptr));
}

TEST_F(CommandRulesInTheFrame, ToolCommandsOfTheFrame)
{
    // The support template is only the program folder's own, which this system has not.
    m_frame->SendMessage(WM_COMMAND, 40821, 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), CString("Hittar ej filen support32.exe."));
    EXPECT_TRUE(started.empty());

    // 33098 lets a pinned pane go and pins it again.
    CNavigateBar* bar = GetNavigatorBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->GetFlags() & CNavigateBar::kPinned);
    m_frame->SendMessage(WM_COMMAND, 33098, 0);
    EXPECT_FALSE(bar->GetFlags() & CNavigateBar::kPinned);
    m_frame->SendMessage(WM_COMMAND, 33098, 0);
    EXPECT_TRUE(bar->GetFlags() & CNavigateBar::kPinned);
    EXPECT_TRUE(bar->GetPin().pinPicture);

    // The last used schedule, deleted since, opens nothing and is forgotten.
    GetBokfData().m_IsOpen = 1;
    GetBokfData().AddIdPair(2, 42);
    EXPECT_FALSE(OpenLastUsedSchedule());
    EXPECT_EQ(GetBokfData().GetIdPair(0).first, -1);

    // The income-statement page follows the layout setting.
    EXPECT_EQ(IncomeStatementPageOfLayout(1), 11007);
    EXPECT_EQ(IncomeStatementPageOfLayout(0), 11006);
    EXPECT_EQ(IncomeStatementPageOfLayout(2), 11006);
    EXPECT_EQ(IncomeStatementPageOfLayout(3), -1);
    EXPECT_NE(GetStartupRegistry().FindCommand(33110), nullptr);
}

TEST_F(CommandRulesInTheFrame, TheArchiveMenuFollowsTheStartAndTheStatusBarKeepsItsIdleText)
{
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    wxMenu* archive = bar->GetMenu(0);
    auto has = [archive](UINT id) { return archive->FindItem(CommandToWxMenuId(id)) != nullptr; };
    auto position = [archive](UINT id) {
        wxMenu* owner = nullptr;
        size_t at = 0;
        if (archive->FindItem(CommandToWxMenuId(id), &owner) && owner)
            owner->FindChildItem(CommandToWxMenuId(id), &at);
        return at;
    };
    // A launcher start: no "Ta bort företag...", the launcher's export stays.
    m_app->m_standalone = false;
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(archive), 0);
    EXPECT_FALSE(has(33133));
    EXPECT_FALSE(has(33067));
    EXPECT_TRUE(has(33090));
    EXPECT_TRUE(has(33088));
    // Without an English version no English text file; with one it stands before 33035.
    EXPECT_FALSE(has(33049));
    GetCommandRuleSources().hasEnglishVersion = [] { return true; };
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(archive), 0);
    ASSERT_TRUE(has(33049));
    EXPECT_EQ(position(33049) + 1, position(33035));
    ResetCommandRuleSources();
    // No menu begins with a separator.
    wxMenu* owner = nullptr;
    ASSERT_NE(archive->FindItem(CommandToWxMenuId(33041), &owner), nullptr);
    EXPECT_FALSE(owner->FindItemByPosition(0)->IsSeparator());

    // Every prompt request shows the idle text.
    m_frame->SendMessage(WM_SETMESSAGESTRING, 33062, 0);
    EXPECT_EQ(std::string(m_frame->GetStatusPaneText(0)), "Tryck på F1 för hjälp");
}

TEST_F(CommandRulesInTheFrame, TheClosingsEnglishSettingBringsTheEnglishTextFileIntoTheArchiveMenu)
{
    // The program's own answer, as the start left it: nothing of the test's.
    ResetCommandRuleSources();
    wxMenu* archive = m_frame->GetMenuBar()->GetMenu(0);
    auto has = [archive](UINT id) { return archive->FindItem(CommandToWxMenuId(id)) != nullptr; };
    CBokfData& data = GetBokfData();
    data.m_IsOpen = 1;
    struct Case
    {
        int english;
        bool shown;
    } cases[] = {{0, false}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        data.SetEnglishSwitch(c.english);
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(archive), 0);
        EXPECT_EQ(has(33049), c.shown) << c.english;
        EXPECT_EQ(CollectCommandState().english, c.shown) << c.english;
    }
    // Without an open closing its setting says nothing.
    data.SetEnglishSwitch(1);
    data.m_IsOpen = 0;
    EXPECT_FALSE(CollectCommandState().english);
}

TEST_F(CommandRulesInTheFrame, TheLauncherStartsOnlyAsAProgramFileOfThisSystem)
{
    m_app->m_standalone = false;
    struct Case
    {
        const char* program;
        bool starts;
    } cases[] = {
        {"C:\\Tovra\\Fennick.exe", false}, {"", false}, {"/no/such/program", false}, {"/bin/true", true},
        {"true", false},
    };
    for (const Case& c : cases) {
        started.clear();
        m_app->m_launcherData.launcherProgram = c.program;
        EXPECT_EQ(ShowLauncher(), c.starts) << c.program;
        EXPECT_EQ(started.size(), c.starts ? 1u : 0u) << c.program;
    }
    m_app->m_standalone = true;
    EXPECT_FALSE(ShowLauncher());
    EXPECT_TRUE(m_frame->UseOfficeXPMenuStyle());
}

TEST_F(CommandRulesInTheFrame, AStandaloneArchiveMenuHasNoExportOfTheLauncher)
{
    m_app->m_standalone = true;
    wxMenu* archive = m_frame->GetMenuBar()->GetMenu(0);
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(archive), 0);
    EXPECT_EQ(archive->FindItem(CommandToWxMenuId(33090)), nullptr);
    EXPECT_EQ(archive->FindItem(CommandToWxMenuId(33088)), nullptr);
    EXPECT_NE(archive->FindItem(CommandToWxMenuId(33133)), nullptr);
}

TEST_F(CommandRulesInTheFrame, ImportAndExportOpenWithAClosingThoughNoAccountingProgramIsLinked)
{
    // Both sub-menus begin with a command of the linked accounting program, which a standalone
    // start without one never enables; the sub-menu follows the commands it holds.
    m_app->m_standalone = true;
    GetStartupRegistry().ReplaceCommand(33040, [] {});
    GetStartupRegistry().ReplaceCommand(33042, [] {});
    wxMenu* archive = m_frame->GetMenuBar()->GetMenu(0);
    auto subMenuItemOf = [archive](UINT id) -> wxMenuItem* {
        wxMenu* owner = nullptr;
        if (!archive->FindItem(CommandToWxMenuId(id), &owner) || !owner)
            return nullptr;
        for (wxMenuItem* item : archive->GetMenuItems())
            if (item->IsSubMenu() && item->GetSubMenu() == owner)
                return item;
        return nullptr;
    };
    struct Case
    {
        bool open;
        bool offered;
    } cases[] = {{true, true}, {false, false}, {true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.open ? "a closing open" : "no closing open");
        GetBokfData().m_IsOpen = c.open ? 1 : 0;
        GetBokfData().m_ClosingLocked.SetValue(0);
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(archive), 0);
        wxMenuItem* import = subMenuItemOf(33040);
        wxMenuItem* exports = subMenuItemOf(33042);
        ASSERT_NE(import, nullptr);
        ASSERT_NE(exports, nullptr);
        EXPECT_FALSE(Enabled(33039));
        EXPECT_FALSE(Enabled(33041));
        EXPECT_EQ(Enabled(33040), c.open);
        EXPECT_EQ(import->IsEnabled(), c.offered) << "Import";
        EXPECT_EQ(exports->IsEnabled(), c.offered) << "Export";
    }
}

// The mapping table and the row actions of parts the program may be built without.
class CRecordingMapping : public CMappingTableService
{
public:
    bool ShowMappingTable(CWnd*, bool readOnly, int row) override
    {
        calls.push_back({readOnly, row});
        return ok;
    }
    std::vector<std::pair<bool, int>> calls;
    bool ok = false;
};

class CRecordingRowActions : public CRowActionsService
{
public:
    bool ShowRowActions(CWnd*, CNodeInfo*) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST_F(CommandRulesInTheFrame, TheMappingTableOpensOnlyWithItsPartAndAnOpenClosing)
{
    CBokfData& data = GetBokfData();
    data.m_IsOpen = 1;
    data.m_ClosingLocked.SetValue(0);
    CStartupRegistry& registry = GetStartupRegistry();
    // Without the part the command is off although its rule holds, and does nothing.
    EXPECT_FALSE(Enabled(32853));
    m_frame->SendMessage(WM_COMMAND, 32853, 0);
    CRecordingMapping mapping;
    ASSERT_TRUE(registry.RegisterService<CMappingTableService>(&mapping));
    EXPECT_TRUE(Enabled(32853));
    // Cancelled: the closing is not changed; OK changes it.
    data.SetModified(false);
    m_frame->SendMessage(WM_COMMAND, 32853, 0);
    ASSERT_EQ(mapping.calls.size(), 1u);
    EXPECT_EQ(mapping.calls[0], std::make_pair(false, -1));
    EXPECT_FALSE(data.IsModified());
    mapping.ok = true;
    m_frame->SendMessage(WM_COMMAND, 32853, 0);
    EXPECT_TRUE(data.IsModified());
    // No closing, no dialog.
    data.m_IsOpen = 0;
    m_frame->SendMessage(WM_COMMAND, 32853, 0);
    EXPECT_EQ(mapping.calls.size(), 2u);
    registry.RemoveService<CMappingTableService>();

    // The row actions need the schedule list with a selected row.
    data.m_IsOpen = 1;
    CRecordingRowActions actions;
    ASSERT_TRUE(registry.RegisterService<CRowActionsService>(&actions));
    EXPECT_FALSE(ShowRowActions());
    EXPECT_EQ(actions.calls, 0);
    registry.RemoveService<CRowActionsService>();
    EXPECT_FALSE(Enabled(33053));
}

TEST_F(CommandRulesInTheFrame, MyPageThePeekingPaneAndTheNavigatorsReset)
{
    // "Min sida" remembers the day it was asked for.
    m_frame->SendMessage(WM_COMMAND, 33094, 0);
    EXPECT_EQ(m_app->GetProfileString(m_app->profileSection, "LastInfoLineDate", ""),
              CPDate::CPDateToday().FormatDate(2, '-'));

    // Ctrl+H shows a pane that is not pinned until the focus leaves it.
    CNavigateBar* bar = GetNavigatorBar();
    ASSERT_NE(bar, nullptr);
    m_frame->ShowNavigatorBar(false);
    EXPECT_FALSE(bar->IsBarVisible());
    m_frame->SendMessage(WM_COMMAND, 33143, 0);
    EXPECT_TRUE(bar->IsBarVisible());
    EXPECT_TRUE(bar->GetFlags() & CNavigateBar::kHideDelay);
    EXPECT_FALSE(bar->GetFlags() & (CNavigateBar::kShowDelay | CNavigateBar::kPinned));

    // With the last page view gone the navigator has no page and the branch it was on is closed.
    CNavigateDlg* navigator = bar->GetContainer().GetPanel(0);
    ASSERT_NE(navigator, nullptr);
    CPTreeRepr& tree = navigator->GetTree();
    CPTreeNodeBase* group = tree.GetFirstNode();
    while (group && !group->HasChildren())
        group = group->GetNextSibling();
    ASSERT_NE(group, nullptr);
    CPTreeNodeBase* schedules = group->GetFirstChild();
    group->m_expanded = 1;
    tree.m_current = schedules;
    m_frame->ResetNavigatorSelection();
    EXPECT_EQ(tree.GetCurrentNode(), nullptr);
    EXPECT_FALSE(group->IsExpanded());
    // A page at the top of the tree stays as it is.
    CPTreeNodeBase* top = tree.GetFirstNode();
    tree.m_current = top;
    m_frame->ResetNavigatorSelection();
    EXPECT_EQ(tree.GetCurrentNode(), top);
    tree.m_current = nullptr;

    // No command has a prompt of its own.
    for (UINT id : {33062u, 33094u, 57670u}) {
        CString text = "x";
        m_frame->GetMessageString(id, text);
        EXPECT_EQ(std::string(text), "Tryck på F1 för hjälp") << id;
    }
}

TEST_F(CommandRulesInTheFrame, LettingThePaneGoOnTheAnnualReportWantsItsDocument)
{
    CView* report = GetPageViewTable().OpenPageView(kAnnualReportViewIndex);
    ASSERT_NE(report, nullptr);
    PumpGuiEvents();
    ASSERT_TRUE(IsAnnualReportPageActive());
    CNavigateBar* bar = GetNavigatorBar();
    ASSERT_NE(bar, nullptr);
    m_frame->ShowNavigatorBar(true);
    const DWORD flags = bar->GetFlags();
    const bool visible = bar->IsBarVisible();
    m_app->m_print.hideNavigatorOnReport = 0;
    // Without an annual-report document neither the pane nor the setting changes.
    GetCommandRuleSources().hasReportDocument = [] { return false; };
    m_frame->ShowNavigatorBar(false);
    EXPECT_EQ(bar->GetFlags(), flags);
    EXPECT_EQ(bar->IsBarVisible(), visible);
    EXPECT_EQ(m_app->m_print.hideNavigatorOnReport, 0);
    // With one the pane is held hidden and the setting remembers it.
    GetCommandRuleSources().hasReportDocument = [] { return true; };
    m_frame->ShowNavigatorBar(false);
    EXPECT_TRUE(bar->GetFlags() & CNavigateBar::kHeldHidden);
    EXPECT_EQ(m_app->m_print.hideNavigatorOnReport, 1);
    ResetCommandRuleSources();
}

// The running frame with a closing whose schedule tree the test built.
class SchedulesInTheFrame : public CommandRulesInTheFrame, public CScheduleTreeFixture
{
protected:
    void SetUp() override
    {
        CommandRulesInTheFrame::SetUp();
        SetUpTree();
        Group("BR Bokslutsbilagor");
        cash = Main(10, "Kassa och bank");
        cashList = Schedule(cash, "Kassa specifikation");
        bankList = Schedule(cash, "Bank");
        RebuildNavigator();
    }
    void TearDown() override
    {
        GetPageViewTable().Reset();
        TearDownTree();
        CommandRulesInTheFrame::TearDown();
    }
    CBilageNodeInfo *cash = nullptr, *cashList = nullptr, *bankList = nullptr;
};

TEST_F(SchedulesInTheFrame, ActivatingAScheduleWindowMarksBilagorWithoutSwitchingPages)
{
    CNavigateDlg* navigator = GetNavigatorBar()->GetContainer().GetPanel(0);
    ASSERT_NE(navigator, nullptr);
    CPTreeRepr& tree = navigator->GetTree();
    ASSERT_NE(navigator->FindNode(navigator->BuildPathForId(12002)), nullptr);
    const int openPages = GetPageViewTable().GetOpenCount();
    ASSERT_TRUE(OpenScheduleOfNode(cashList));
    PumpGuiEvents();
    auto* first = dynamic_cast<CArdenoMDIChildWnd*>(m_frame->MDIGetActive());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(OpenScheduleOfNode(bankList));
    PumpGuiEvents();
    ASSERT_NE(m_frame->MDIGetActive(), first);
    // Back to the first window: the navigator marks the page, and no page view opens.
    tree.m_current = nullptr;
    m_frame->MDIActivate(first);
    PumpGuiEvents();
    EXPECT_EQ(m_frame->MDIGetActive(), first);
    ASSERT_NE(tree.GetCurrentNode(), nullptr);
    EXPECT_EQ(tree.GetCurrentNode()->GetId(), 12002);
    EXPECT_EQ(GetPageViewTable().GetOpenCount(), openPages);
    EXPECT_EQ(GetPageViewTable().GetView(kScheduleListViewIndex), nullptr);
}

} // namespace
