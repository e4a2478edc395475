// The commands of the schedule window, with a fake schedule-list dialog.

#include "WindowTestSupport.h"

#include "app/AppMessages.h"

#include <algorithm>

namespace {

// Both members start at -1, a value the update handlers do not pass, so a handler that leaves
// Enable or SetCheck uncalled is told apart from one that passes 0.
class CUpdateProbe : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = -1;
    int checked = -1;
};

class WindowCommandsTest : public ScheduleWindowTest
{
protected:
    // The enabling of a command, and that its update handler cleared the check mark.
    bool Enabled(UINT id)
    {
        CUpdateProbe ui;
        ui.m_nID = id;
        // FALSE keeps DoUpdate from disabling a command that has no handler, so such a command
        // fails here by the return value instead of passing as a disabled one.
        EXPECT_TRUE(ui.DoUpdate(view, FALSE)) << id;
        EXPECT_EQ(ui.checked, 0) << id;
        // The comparison with TRUE matters: an untouched -1 is nonzero and would count as enabled
        // in a plain test.
        return ui.enabled == TRUE;
    }
};

TEST_F(WindowCommandsTest, TheListCommandsFollowTheSelectionOfTheScheduleList)
{
    Open001();
    ASSERT_TRUE(view);
    // The rows walk the edges of a list whose last index is 2. At 0 only the forward commands are
    // on, at 2 only the backward ones, and without a selection or without a dialog all four are
    // off.
    struct Case
    {
        bool open;
        int selection;
        bool first, previous, next, last;
    } cases[] = {
        {true, 0, false, false, true, true},
        {true, 1, true, true, true, true},
        {true, 2, true, true, false, false},
        {true, -1, false, false, false, false},
        {false, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        windowHost.dialog = c.open ? &listDialog : nullptr;
        listDialog.selection = c.selection;
        EXPECT_EQ(Enabled(ID_BILAGA_FIRST), c.first) << c.open << " " << c.selection;
        EXPECT_EQ(Enabled(ID_BILAGA_PREVIOUS), c.previous) << c.open << " " << c.selection;
        EXPECT_EQ(Enabled(ID_BILAGA_NEXT), c.next) << c.open << " " << c.selection;
        EXPECT_EQ(Enabled(ID_BILAGA_LAST), c.last) << c.open << " " << c.selection;
    }
    // The last case left the dialog null, so this also shows that a new schedule can be asked for
    // while the list is closed.
    EXPECT_TRUE(Enabled(ID_BILAGA_NEW));

    // Without the dialog the commands do nothing.
    windowHost.dialog = nullptr;
    // WM_COMMAND goes straight to the handlers, past the update step that would have disabled
    // them, so the handlers themselves must cope with a null dialog.
    for (UINT id : {ID_BILAGA_FIRST, ID_BILAGA_PREVIOUS, ID_BILAGA_NEXT, ID_BILAGA_LAST})
        view->SendMessage(WM_COMMAND, id, 0);
    EXPECT_TRUE(listDialog.calls.empty());

    windowHost.dialog = &listDialog;
    // The fake keeps the index it is given, so the commands build on each other: 1 to 2, back to
    // 1, then to 2 as the last.
    listDialog.selection = 1;
    view->SendMessage(WM_COMMAND, ID_BILAGA_NEXT, 0);
    view->SendMessage(WM_COMMAND, ID_BILAGA_PREVIOUS, 0);
    view->SendMessage(WM_COMMAND, ID_BILAGA_LAST, 0);
    view->SendMessage(WM_COMMAND, ID_BILAGA_FIRST, 0);
    EXPECT_EQ(listDialog.calls, (std::vector<std::string>{"SetCurSel 2", "OpenAt 2", "SetCurSel 1", "OpenAt 1",
                                                          "SetCurSel 2", "OpenAt 2", "SelectAndOpen 0 0"}));
    listDialog.calls.clear();
    view->SendMessage(WM_COMMAND, ID_BILAGA_NEW, 0);
    view->SendMessage(WM_COMMAND, ID_BILAGA_CHANGE, 0);
    // Both start from this window's schedule in the tree, whatever was selected there.
    const std::string select = "select " + std::to_string(schedule->GetTypeIndex()) + " " +
                               std::to_string(schedule->GetInstance());
    EXPECT_EQ(listDialog.calls,
              (std::vector<std::string>{select, "CreateOrEditSchedule 1 1", select, "CreateOrEditSchedule 0 1"}));
    // One opening for each of the two commands. They are counted because the host's log was not
    // cleared in this test and may hold other calls.
    EXPECT_EQ(std::count(windowHost.calls.begin(), windowHost.calls.end(), "open node 7"), 2);
}

TEST_F(WindowCommandsTest, PageCommandsNeedAMultiPageScheduleThatMayAddPages)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    struct Case
    {
        int pages;
        int canAdd;
        // A single page cannot be removed, and canAddPage 0 turns off both commands, even with two
        // pages.
        bool add, remove;
    } cases[] = {{1, 1, true, false}, {2, 1, true, true}, {2, 0, false, false}};
    for (const Case& c : cases) {
        // Pages are added but not taken away between cases, so the cases must stand in rising
        // order of pages. The last one leaves two, from which the commands below go to 3 and back
        // to 2.
        while (s->GetPageCount() < c.pages)
            s->AddPage(false);
        s->canAddPage = c.canAdd;
        EXPECT_EQ(Enabled(ID_BILAGA_ADDPAGE), c.add) << c.pages << " " << c.canAdd;
        EXPECT_EQ(Enabled(ID_BILAGA_REMOVEPAGE), c.remove) << c.pages << " " << c.canAdd;
    }
    EXPECT_TRUE(Enabled(ID_BILAGA_PROPOSE));

    // The last case left this at 0, which would keep the add command off.
    s->canAddPage = 1;
    view->SendMessage(WM_COMMAND, ID_BILAGA_ADDPAGE, 0);
    EXPECT_EQ(s->GetPageCount(), 3);
    view->SendMessage(WM_COMMAND, ID_BILAGA_REMOVEPAGE, 0);
    EXPECT_EQ(s->GetPageCount(), 2);
}

TEST_F(WindowCommandsTest, TheWindowsCommandsReachTheMainWindowThroughTheHost)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    windowHost.calls.clear();
    // The whole log is compared, so order counts: the proposal must find the open edit committed
    // first. A recent command passes its distance from ID_BILAGA_RECENT1, here 3.
    struct Case
    {
        UINT id;
        std::vector<std::string> calls;
    } cases[] = {
        {ID_BILAGA_PROPOSE, {"commit", "propose"}},
        {ID_BILAGA_ACTIONS, {"main 33053"}},
        {ID_BILAGA_SHOWLIST, {"show list", "page 12002"}},
        {ID_BILAGA_SHOWLIST2, {"show list", "page 12002"}},
        {ID_BILAGA_TRANSACTIONS, {"page 12003"}},
        {ID_BILAGA_RECENTMENU, {"recent menu"}},
        {ID_BILAGA_RECENT1 + 3, {"recent 3"}},
    };
    for (const Case& c : cases) {
        windowHost.calls.clear();
        view->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(windowHost.calls, c.calls) << c.id;
    }

    // The notification of all views rebuilds the rows of the schedule shown.
    view->SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
    // The count is not reset after opening, so a rebuild while the window opened would show here
    // as well.
    EXPECT_EQ(s->attachedRows, 1);
}

} // namespace
