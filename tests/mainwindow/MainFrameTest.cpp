// The main frame inside the test program: made by the start-up, with MDI children that may
// refuse to close.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"

#include "print/PrinterSystem.h"
#include "report/ReportContext.h"
#include "schedules/framework/ScheduleContext.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "ui/controls/trees/PTreeRepr.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>

namespace {

// An MDI child whose answers to closing are set by the test and which records what reaches it.
// AddChild makes it with new and nothing here deletes it, so a pointer to it must not be read once
// its window has closed.
class CTestChild : public CMDIChildWnd
{
public:
    bool refuseClose = false;
    // The answer to WM_APP_MAYCLOSECHILD. One child with 0 is enough to make the frame answer
    // WM_QUERYENDSESSION with 0.
    LRESULT mayClose = 1;
    int asked = 0;
    // Setting it to -2 arms the nested call. OnClose then overwrites it with 0 or 1, so the call
    // is made once for each arming.
    int reentered = -1;  // what a nested CloseOtherMDIChildren answered (-1: not asked)
    // The nested call comes before the base close, because that may destroy this object together
    // with the members written here. It also runs before the refusal is looked at, so a child that
    // refuses can still report what the nested call answered.
    void OnClose()
    {
        if (auto* frame = dynamic_cast<CAppMainFrame*>(GetMDIFrame()); frame && reentered == -2)
            reentered = frame->CloseOtherMDIChildren(nullptr) ? 1 : 0;
        if (!refuseClose)
            CMDIChildWnd::OnClose();
    }
    LRESULT OnMayClose(WPARAM, LPARAM)
    {
        ++asked;
        return mayClose;
    }
    std::vector<UINT> commands;
    void OnPageCommand(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

// The command range takes in both ends, so all seven ids from 64126 to 64132 land in the one
// handler, which keeps them in order of arrival.
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_APP_MAYCLOSECHILD, OnMayClose)
    ON_COMMAND_RANGE(64126, 64132, OnPageCommand)
END_MESSAGE_MAP()

class MainFrame : public TempHomeTest
{
protected:
    // The metrics source is replaced so that sizes do not depend on the display that runs the
    // test. A test that needs other metrics sets its own source after this and before Start(), as
    // the start-up lays the frame out by them.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
    }

    // Runs the real start-up. The settings file has to be in place before InitInstance, and with a
    // null ini none is written. A failing ASSERT leaves just this helper, not the test that called
    // it, so m_frame may then still be null.
    void Start(const char* ini = nullptr)
    {
        if (ini)
        {
            MakeDir("data");
            MakeDir("data/QELM");
            MakeDir("data/QELM/QELM Ardeno");
            WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", ini);
        }
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(""));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpGuiEvents();
    }

    // GoogleTest calls this even after a fatal failure in SetUp or Start, so m_app may be empty
    // here. The program ends first, while the metrics source and the temporary home it was started
    // with are still there; the shared settings are then reset for the next test.
    void TearDown() override
    {
        EndProgram(m_app);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The empty rectangle is enough, as the frame shows its children maximized. The events are
    // pumped so that the new child is the active one on return. EXPECT is used because an ASSERT
    // cannot stand in a function that returns a value.
    CTestChild* AddChild(const char* title)
    {
        auto* child = new CTestChild;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_frame));
        PumpGuiEvents();
        return child;
    }

    // Reads the text through the CMenu layer, where a menu handle is the wxMenu pointer itself.
    // The search is by command id inside the one top-level menu, and the text comes back with its
    // mnemonic sign and the shortcut after the tab.
    CString MenuText(size_t top, UINT id)
    {
        CString text;
        CMenu::FromHandle(reinterpret_cast<HMENU>(m_frame->GetMenuBar()->GetMenu(top)))
            ->GetMenuString(id, text, MF_BYCOMMAND);
        return text;
    }

    // Searches the whole menu bar and gives null when no item has the id. The command id is
    // converted first, because the wx items are numbered differently.
    wxMenuItem* Item(UINT id)
    {
        return m_frame->GetMenuBar()->FindItem(CommandToWxMenuId(id));
    }

    // Asks the frame's command routing, not the state stored in a menu item. As enabled starts
    // false, a query that leaves it untouched counts as disabled.
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }

    // Declared before m_app and so destroyed after it, since members go in reverse order.
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    // Borrowed from GetMainFrame: set by Start and not to be used once EndProgram has run.
    CMainFrame* m_frame = nullptr;
};

} // namespace

TEST_F(MainFrame, MenuPicturesFollowTheSetting)
{
    Start();
    // The picture suffix is cut; the item keeps its shortcut text and gets its picture.
    EXPECT_EQ(std::string(MenuText(2, 33053)), "&Åtgärder balans- och resultatkonton, Reko...\tCtrl+Å");
    // Stops here on null, because the next line dereferences the item.
    ASSERT_NE(Item(33053), nullptr);
    EXPECT_TRUE(Item(33053)->GetBitmap().IsOk());
    EXPECT_EQ(std::string(MenuText(4, 57670)), "&Hjälp\tF1");
    for (UINT id : {33062u, 33061u, 33056u, 33117u, 33018u, 32867u, 45002u, 33033u, 57670u, 40779u, 40772u})
        EXPECT_TRUE(Item(id)->GetBitmap().IsOk()) << id;
    // The status panes: idle text, customer number, version, and the CAP and NUM indicators.
    EXPECT_EQ(m_frame->GetStatusPaneCount(), 6);
    EXPECT_EQ(std::string(m_frame->GetStatusPaneText(1)), "Knr: Ej tillgängligt");
    EXPECT_EQ(std::string(m_frame->GetHelpSearchCue()), "Sök i hjälpen");
    EXPECT_EQ(m_frame->GetToolBarButtons().size(), 25u);
    // The text field takes what the other buttons leave of the width.
    m_frame->SetToolBarText("Balansräkning");
    EXPECT_EQ(std::string(m_frame->GetToolBarText()), "Balansräkning");
    // The desktop lays the bar out on its own turn: the events are pumped until it has.
    auto widthAt = [this](int frameWidth, int before) {
        // Resizes the frame and waits until the field's width differs from the one passed in. The
        // caller must therefore pass the width that holds now; if it never changes, the last one
        // read is returned.
        m_frame->GetWx()->SetSize(frameWidth, 700);
        int width = before;
        WaitForGui([&] {
            width = m_frame->GetToolBarTextWidth();
            return width != before;
        });
        return width;
    };
    const int narrow = widthAt(1024, m_frame->GetToolBarTextWidth());
    EXPECT_GT(narrow, 150);
    // The frame grows by 1200 - 1024 = 176 pixels and the field has to take all of it, within 2
    // pixels.
    EXPECT_NEAR(widthAt(1200, narrow) - narrow, 176, 2);
}

TEST_F(MainFrame, NoBitmapMenusShowsTextsWithoutPictures)
{
    Start("[QELM Ardeno]\r\nNOBITMAPMENUES=1\r\n");
    // The texts are the same as with pictures: the suffix after the bar is cut even when no
    // picture is shown for it.
    EXPECT_EQ(std::string(MenuText(4, 57670)), "&Hjälp\tF1");
    EXPECT_FALSE(Item(57670)->GetBitmap().IsOk());
    EXPECT_EQ(std::string(MenuText(2, 33053)), "&Åtgärder balans- och resultatkonton, Reko...\tCtrl+Å");
    ASSERT_NE(Item(33053), nullptr);
    EXPECT_FALSE(Item(33053)->GetBitmap().IsOk());
}

TEST_F(MainFrame, WindowCommandsMoveBetweenTabs)
{
    Start();
    CTestChild* first = AddChild("Ett");
    EXPECT_EQ(m_frame->MDIGetActive(), first);
    // One child: closing is possible, moving is not.
    EXPECT_TRUE(Enabled(33001));
    // With a single child there is no other window to move to, so both directions are off.
    EXPECT_FALSE(Enabled(33003));
    EXPECT_FALSE(Enabled(33002));
    CTestChild* second = AddChild("Två");
    EXPECT_EQ(m_frame->MDIGetActive(), second);
    EXPECT_TRUE(Enabled(33003));
    BOOL maximized = FALSE;
    m_frame->MDIGetActive(&maximized);
    EXPECT_TRUE(maximized);
    // Ctrl+F6 and Ctrl+Shift+F6 through the main accelerator table.
    ResetKeyStates();
    // The key message carries no modifiers, so Ctrl and Shift have to be set in the key state
    // before the key is delivered.
    SetKeyDown(VK_CONTROL, true);
    // VK_F1 + 5 is VK_F6. From the last child the next one wraps round to the first.
    DeliverInput(m_frame->m_hWnd, WM_KEYDOWN, VK_F1 + 5, 0);
    EXPECT_EQ(m_frame->MDIGetActive(), first);
    // Ctrl is still down here, which makes the chord Ctrl+Shift+F6. It goes backwards from the
    // first child and wraps to the last.
    SetKeyDown(VK_SHIFT, true);
    DeliverInput(m_frame->m_hWnd, WM_KEYDOWN, VK_F1 + 5, 0);
    EXPECT_EQ(m_frame->MDIGetActive(), second);
    ResetKeyStates();
    // Closing the active one activates the other.
    m_frame->SendMessage(WM_COMMAND, 33001, 0);
    PumpGuiEvents();
    EXPECT_EQ(m_frame->MDIGetActive(), first);
    EXPECT_EQ(m_frame->GetChildren().size(), 1u);
}

TEST_F(MainFrame, ClosingStopsAtARefusingChild)
{
    Start();
    CTestChild* keeps = AddChild("Ett");
    AddChild("Två");
    keeps->refuseClose = true;
    // The first child refuses: the walk stops there and the other one stays open too.
    EXPECT_FALSE(m_frame->CloseOtherMDIChildren(nullptr));
    ASSERT_EQ(m_frame->GetChildren().size(), 2u);
    EXPECT_EQ(m_frame->GetChildren()[0], keeps);
    keeps->refuseClose = false;
    // A second call while one runs answers false at once.
    keeps->reentered = -2;
    // A null argument spares no child, so success means an empty list. The nested call's refusal
    // does not spoil the outer one. What it answered is not read here, as the child that held it
    // has closed.
    EXPECT_TRUE(m_frame->CloseOtherMDIChildren(nullptr));
    EXPECT_TRUE(m_frame->GetChildren().empty());
}

TEST_F(MainFrame, NestedCloseAnswersFalse)
{
    Start();
    CTestChild* child = AddChild("Ett");
    child->reentered = -2;
    int* seen = &child->reentered;
    int result = -1;
    // The child is gone afterwards; its answer is read inside the close.
    child->refuseClose = true;
    // False because the child refuses, not because of the nested call, which has already returned
    // by then.
    EXPECT_FALSE(m_frame->CloseOtherMDIChildren(nullptr));
    // The refusal has kept the child open, so the pointer into it can still be read. 0 is the
    // nested call's false; -2 would mean that OnClose never ran.
    result = *seen;
    EXPECT_EQ(result, 0);
}

TEST_F(MainFrame, SessionEndAsksEveryChild)
{
    Start();
    // Without children nobody can object, so the session may end.
    EXPECT_EQ(m_frame->SendMessage(WM_QUERYENDSESSION), 1);
    CTestChild* a = AddChild("Ett");
    CTestChild* b = AddChild("Två");
    EXPECT_EQ(m_frame->SendMessage(WM_QUERYENDSESSION), 1);
    // Exactly one question for each child in a round; the count would show a child asked twice.
    EXPECT_EQ(a->asked, 1);
    EXPECT_EQ(b->asked, 1);
    a->mayClose = 0;
    // b still agrees, but one 0 decides the answer. The question closes nothing, so both children
    // remain.
    EXPECT_EQ(m_frame->SendMessage(WM_QUERYENDSESSION), 0);
    EXPECT_EQ(m_frame->GetChildren().size(), 2u);
}

TEST(MainFrameShortcutMenus, CommandsByPageKind)
{
    // Each row gives the whole menu in order, zeros included. The kind alone does not settle it:
    // 77 has no commands without the splitter and eight with it. toWindow is true exactly in the
    // rows with ids from 64126 to 64132, the commands a page window handles itself.
    struct Case
    {
        int kind;
        bool splitter;
        std::vector<UINT> ids;
        bool toWindow;
    } cases[] = {
        {5, false, {33056, 45001, 0, 32802, 0, 40800, 40801, 40803, 0, 40806, 40807, 40808, 40809}, false},
        {10, false, {33056, 32883, 0, 40800, 40801, 40803, 0, 40806, 40807, 40808, 40809}, false},
        {6, false, {33056, 40806, 40807, 40808, 40809}, false},
        {19, false, {}, false},
        {700, false, {33056}, false},
        {141, false, {33056, 64126, 64127, 64128, 0, 64129, 64130, 64131, 64132}, true},
        {133, false, {33056, 64126, 64128, 0, 64129, 64130, 64131, 64132}, true},
        {134, false, {33056, 64129, 64130, 64131, 64132}, true},
        {77, false, {}, false},
        {77, true, {33056, 32883, 45001, 0, 40800, 0, 40807, 40808}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        bool toWindow = false;
        EXPECT_EQ(CMainFrame::ShortcutCommands(c.kind, c.splitter, toWindow), c.ids);
        // With no commands there is nothing to send anywhere, so toWindow is not checked for an
        // empty list.
        if (!c.ids.empty())
        {
            EXPECT_EQ(toWindow, c.toWindow);
        }
    }
}

TEST_F(MainFrame, RestoredMenusShowTheirPictureNamesAgain)
{
    Start();
    wxMenu* help = m_frame->GetMenuBar()->GetMenu(4);
    const MENUENTRY* entry = m_frame->FindMenuEntry(57670);
    ASSERT_NE(entry, nullptr);
    // The entry keeps the text as it was before conversion. The part from the bar on names the
    // picture and is what the shown menu text lacks.
    EXPECT_EQ(std::string(entry->text), "&Hjälp\tF1|WWW");
    EXPECT_EQ(entry->mnemonic, 'H');
    const size_t before = m_frame->GetMenuEntryCount();
    m_frame->RestoreMenu(help);
    EXPECT_EQ(std::string(MenuText(4, 57670)), "&Hjälp\tF1|WWW");
    // Restoring takes the menu's entries out of the table, so the pointer found above must not be
    // used any more.
    EXPECT_EQ(m_frame->FindMenuEntry(57670), nullptr);
    EXPECT_LT(m_frame->GetMenuEntryCount(), before);
    // Opening the menu converts it again, and the Window menu follows the open children.
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 4);
    EXPECT_EQ(std::string(MenuText(4, 57670)), "&Hjälp\tF1");
    // The same count as before shows that converting again adds each entry once and leaves no
    // duplicates.
    EXPECT_EQ(m_frame->GetMenuEntryCount(), before);
    AddChild("Ett");
    wxMenu* window = m_frame->GetMenuBar()->GetMenu(3);
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window), 3);
    // Item reads the state stored in the wx menu, which the message above has just brought up to
    // date; Enabled would ask the frame instead.
    EXPECT_TRUE(Item(33001)->IsEnabled());
    EXPECT_FALSE(Item(33003)->IsEnabled());
    EXPECT_FALSE(Item(33002)->IsEnabled());
    EXPECT_FALSE(Item(57650)->IsEnabled());
}

TEST_F(MainFrame, PageKeysBecomeThePagesCommands)
{
    Start();
    CTestChild* page = AddChild("Sida");
    CTestChild* other = AddChild("Annan");
    m_app->SetFilterWindow(page);
    struct Case
    {
        UINT key;
        bool ctrl;
        UINT command;  // 0: nothing reaches the page
    } cases[] = {{'R', true, 64128},     {'R', false, 0},         {'N', true, 64126},  {222, true, 64127},
                 {VK_HOME, true, 64129}, {VK_PRIOR, true, 64130}, {VK_NEXT, true, 64131}, {VK_END, true, 64132}};
    // The filter is called directly with a made-up message, so no real keyboard input is needed.
    // The whole list is compared, which means that a key must give its command once and nothing
    // besides. The second row shows that R without Ctrl gives none.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        page->commands.clear();
        ResetKeyStates();
        SetKeyDown(VK_CONTROL, c.ctrl);
        MSG msg{page->m_hWnd, WM_KEYDOWN, c.key, 0};
        m_app->ProcessMessageFilter(-1, &msg);
        EXPECT_EQ(page->commands, c.command ? std::vector<UINT>{c.command} : std::vector<UINT>{});
    }
    // Keys of another window are not the page's.
    page->commands.clear();
    // Ctrl+R again, which gave 64128 for the page, now addressed to the other child. Neither
    // window may receive a command from it.
    MSG msg{other->m_hWnd, WM_KEYDOWN, 'R', 0};
    SetKeyDown(VK_CONTROL, true);
    m_app->ProcessMessageFilter(-1, &msg);
    EXPECT_TRUE(page->commands.empty());
    EXPECT_TRUE(other->commands.empty());
    ResetKeyStates();
    // The setter returns the window set before. Passing null also detaches the page before it is
    // destroyed in TearDown.
    EXPECT_EQ(m_app->SetFilterWindow(nullptr), page);
}

TEST_F(MainFrame, CloseCommandsOfTheFrame)
{
    Start();
    AddChild("Ett");
    CTestChild* second = AddChild("Två");
    // 40776 closes the active window, 40777 every window until one refuses.
    m_frame->SendMessage(WM_COMMAND, 40776, 0);
    PumpGuiEvents();
    ASSERT_EQ(m_frame->GetChildren().size(), 1u);
    // The child made last was the active one and has closed. Its pointer is compared here but no
    // longer dereferenced.
    EXPECT_NE(m_frame->GetChildren()[0], second);
    CTestChild* third = AddChild("Tre");
    third->refuseClose = true;
    m_frame->SendMessage(WM_COMMAND, 40777, 0);
    PumpGuiEvents();
    // The refusing child is the active one. The older child would have closed had it been asked
    // first, so both being open shows that the command came to the active child before it.
    EXPECT_EQ(m_frame->GetChildren().size(), 2u);
    third->refuseClose = false;
    m_frame->SendMessage(WM_COMMAND, 40777, 0);
    PumpGuiEvents();
    EXPECT_TRUE(m_frame->GetChildren().empty());
    // The updates of the program have no handler yet: their commands stay off.
    EXPECT_FALSE(Enabled(40781));
    EXPECT_FALSE(Enabled(40782));
    EXPECT_TRUE(Enabled(40772));
}

TEST_F(MainFrame, TheNavigationPaneDocksLeftHiddenAndKeepsAUsableLayout)
{
    Start();
    ASSERT_NE(m_frame->GetNavigationPane(), nullptr);
    EXPECT_FALSE(m_frame->IsNavigationPaneShown());
    // The sides are wxAUI's dock directions, 4 for left and 2 for right, the same numbers as in
    // the layout's dir fields.
    EXPECT_EQ(m_frame->GetNavigationPaneSide(), 4);
    EXPECT_EQ(m_frame->GetNavigationPaneWidth(), 220);
    // The layout of this start, moved to the right, is what the next start docks by.
    m_frame->SaveBarState();
    CString layout = m_app->GetProfileString("ArdenoBarState", "Layout", "");
    // Both texts must be present, as the replacements below would otherwise change nothing without
    // any sign of it.
    ASSERT_NE(layout.Find("name=Navigering;"), -1) << layout;
    ASSERT_NE(layout.Find("dir=4;"), -1) << layout;
    layout.Replace("dir=4;", "dir=2;");
    m_app->WriteProfileString("ArdenoBarState", "Layout", layout);
    EXPECT_TRUE(m_frame->LoadBarState());
    EXPECT_EQ(m_frame->GetNavigationPaneSide(), 2);
    // A layout that names a pane this frame lacks is ignored as a whole.
    CString foreign = layout;
    // The side is also turned back to 4, so that taking over any part of the foreign layout would
    // show. The pane staying at 2 proves that none of it was applied.
    foreign.Replace("dir=2;", "dir=4;");
    foreign.Replace("name=Navigering;", "name=Verktyg;");
    m_app->WriteProfileString("ArdenoBarState", "Layout", foreign);
    EXPECT_FALSE(m_frame->LoadBarState());
    EXPECT_EQ(m_frame->GetNavigationPaneSide(), 2);
    m_frame->ShowNavigationPane(true);
    PumpGuiEvents();
    EXPECT_TRUE(m_frame->IsNavigationPaneShown());
}

TEST_F(MainFrame, ASavedLayoutOfAnotherFrameDoesNotStopTheStart)
{
    // The stored layout knows no pane called Navigering, so the start drops it and the pane keeps
    // its default side and width.
    Start("[ArdenoBarState]\r\nLayout=layout2|name=Verktyg;caption=;state=0;dir=4;layer=0;row=0;pos=0;"
          "prop=100000;bestw=50;besth=50;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
          "floath=-1|dock_size(4,0,0)=50|\r\n");
    EXPECT_EQ(m_frame->GetNavigationPaneSide(), 4);
    EXPECT_EQ(m_frame->GetNavigationPaneWidth(), 220);
}

TEST_F(MainFrame, SharedIconsAutosaveAndTheWideScreenPane)
{
    SetDisplayMetricsSource([] {
        CDisplayMetrics m;
        m.dpiX = 144;
        return m;
    });
    // Recording has to begin before Start, because the start-up itself sets the autosave timer.
    SetTimerRecordingForTests(true);
    Start();
    // 220 logical pixels at 144 dots per inch.
    EXPECT_EQ(m_frame->GetNavigationPaneWidth(), 330);
    for (int i = 0; i < kSharedIconCount; ++i)
        EXPECT_NE(GetSharedIcon(i), nullptr) << i;
    // The index just past the last icon gives null, and a number that no icon has gives -1 below.
    EXPECT_EQ(GetSharedIcon(kSharedIconCount), nullptr);
    EXPECT_EQ(FindSharedIcon(955), kSharedIconCount - 1);
    EXPECT_EQ(FindSharedIcon(4711), -1);
    // Without the setting the autosave runs every 5 minutes; 0 turns it off.
    // (The welcome dialog of the start sets timers of its own.)
    std::vector<TimerCall> calls = TakeRecordedTimerCalls();
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const TimerCall& c) { return c.id != 888u; }),
                calls.end());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().id, 888u);
    // 5 * 60 * 1000 = 300000 milliseconds.
    EXPECT_EQ(calls.back().elapseMs, 300000u);
    m_app->WriteProfileInt(m_app->profileSection, "AutoSave", 0);
    m_frame->SetupAutoSave(true);
    calls = TakeRecordedTimerCalls();
    // Taking the calls has emptied the record, so what is here comes from SetupAutoSave alone: one
    // call that stops the timer and none that starts it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].kill);
    // A tick without an open closing does nothing.
    m_frame->SendMessage(WM_TIMER, 888, 0);
    EXPECT_EQ(m_frame->autosaveTicks, 0);
    SetTimerRecordingForTests(false);
}

TEST_F(MainFrame, TreeKeysAndThePrinterSetupReachTheFrame)
{
    Start();
    CTestChild* first = AddChild("Ett");
    AddChild("Två");
    // Keys a tree window does not use go to the frame's accelerators: Ctrl+F6 is the next window.
    TreeAcceleratorHook hook = SetTreeAcceleratorHook(nullptr);
    ASSERT_NE(hook, nullptr);
    // The setter is the way to read the hook, since it returns the previous one. The hook has to
    // be put back at once, or the trees would be left without it.
    SetTreeAcceleratorHook(hook);
    ResetKeyStates();
    SetKeyDown(VK_CONTROL, true);
    MSG msg{first->m_hWnd, WM_KEYDOWN, VK_F1 + 5, 0};
    // True means that the key was used. The message names the child that is not active, yet the
    // frame's accelerators still act on it.
    EXPECT_TRUE(hook(&msg));
    PumpGuiEvents();
    EXPECT_EQ(m_frame->MDIGetActive(), first);
    ResetKeyStates();
    // The printer set-up is the application's command at the end of the route.
    CFakeSpooler spooler;
    EXPECT_TRUE(Enabled(57606));
    m_frame->SendMessage(WM_COMMAND, 57606, 0);
    EXPECT_EQ(spooler.m_dialogCount, 1);
}

TEST_F(MainFrame, TheSchedulesAndTheReportAreLaidOutForTheDisplayAndTheSettings)
{
    SetDisplayMetricsSource([] {
        CDisplayMetrics m;
        m.width = 1600;
        m.dpiX = 120;
        m.dpiY = 120;
        return m;
    });
    RegisterScheduleWindow();
    Start("[QELM Ardeno]\r\nBilageOffsetX=3\r\nBilageOffsetY=-2\r\n");
    const CScheduleContext& schedules = GetScheduleContext();
    EXPECT_EQ(schedules.screenWidth, 1600);
    EXPECT_EQ(schedules.layoutOffsetX, 3);
    EXPECT_EQ(schedules.layoutOffsetY, -2);
    // Both resolutions are 120 here, so this does not tell which of the two the report takes.
    EXPECT_EQ(GetReportContext().screenResolution, 120);
    // The later tests of this program lay their schedules out as a fresh start does.
    GetScheduleContext().screenWidth = 1024;
    GetScheduleContext().layoutOffsetX = 0;
    GetScheduleContext().layoutOffsetY = 0;
    GetReportContext().screenResolution = 96;
}
