/*
 * Exercises the framework dialog CPDialog through small subclasses that count or record what
 * reaches them. The tests create dialogs from templates, send them messages or simulated input,
 * and compare the recorded commands, focus, rectangles or colours with expected values. Where an
 * effect can arrive through the event queue, a test pumps the queue before it checks. Settings,
 * main window and templates are shared state, so they are prepared before the step that uses them.
 */
#include "DialogTestSupport.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each row is control id, horizontal factor and vertical factor, and id -1 ends the table. A
// factor of -1 moves the control with the edge, 1 stretches it and 0 leaves that direction alone.
// With a client 100 wider and 60 taller, 1005 moves 100 right, 1006 grows by 100 and 60, and 1007
// moves 60 down.
const PDialogAnchor kAnchors[] = {{1005, -1, 0}, {1006, 1, 1}, {1007, 0, -1}, {-1, 0, 0}};
// Holds nothing but the end row, which still yields one layout record; a null table yields none.
const PDialogAnchor kNoAnchors[] = {{-1, 0, 0}};
// Two ids that the template lacks surround a real one, so a layout that gave up at the first
// missing control would leave 1005 unmoved.
const PDialogAnchor kMissingAnchors[] = {{9999, 1, 1}, {1005, -1, 0}, {9998, -1, -1}, {-1, 0, 0}};
// A row gives the link name, the command for the main window and the three words handed to
// OnUrnCommand; the null name ends the table.
const PDialogUrnCommand kUrns[] = {{"Visa", 33056, 1, 2, 3}, {nullptr, -1, 0, 0, 0}};

// The anchored dialog with its two edits as fields of the framework.
class CAnchorDialog : public CPDialog
{
public:
    // The table is set before Create, so it is already in place when initialisation runs.
    explicit CAnchorDialog(const PDialogAnchor* table = kAnchors) : CPDialog(kAnchorTemplate) { anchorTable = table; }
    BOOL OnInitDialog() override
    {
        // The fields are subclassed and given their owner before the base initialisation, so that
        // it already meets them as framework fields.
        name.SubclassDlgItem(1002, this);
        change.SubclassDlgItem(1004, this);
        name.SetOwner(this, 1002);
        change.SetOwner(this, 1004);
        // Class 4 gives this field the background RGB(255, 192, 192), which the resize test checks
        // at its end.
        change.colourClass = 4;
        return CPDialog::OnInitDialog();
    }
    void OnContextMenuBuild() override
    {
        ++menuBuilds;
        // The null check covers a build requested through CPM_BUILDMENU, where no right click has
        // come first.
        if (CRButtonMenu* m = PeekRButtonMenu())
            m->AddItem("Visa &detaljer", 33001);
    }
    void OnShowDetails() { ++detailsShown; }
    // Stores a copy, so the test can read the record after the call has returned.
    void OnUrnCommand(CIntPairRecord& a) override { urns.push_back(a); }
    LRESULT OnPostNcDestroy(WPARAM, LPARAM) { return 0; }
    CTestField name, change;
    int menuBuilds = 0;
    int detailsShown = 0;
    std::vector<CIntPairRecord> urns;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAnchorDialog, CPDialog)
    ON_COMMAND(33001, OnShowDetails)
END_MESSAGE_MAP()

// Records the commands that reach it, with the notification code.
class CEventDialog : public CPDialog
{
public:
    CEventDialog() : CPDialog(kEventTemplate) {}
    BOOL OnInitDialog() override
    {
        field.SubclassDlgItem(1002, this);
        field.SetOwner(this, 1002);
        return CPDialog::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base dispatches, so a button's WPARAM precedes the marker that its
        // handler adds. The order in the vector is therefore the order in which things ran.
        events.push_back(wParam);
        return CPDialog::OnCommand(wParam, lParam);
    }
    void OnFetch()
    {
        ++fetched;
        events.push_back(kFetchRan);
    }
    // Leaves out the base call, so pressing Enter does not close the dialog and the test can go on
    // using it.
    void OnOK() override
    {
        ++oks;
        events.push_back(kOkRan);
    }
    // The markers share the vector with real WPARAMs and must not equal one of them.
    // MAKEWPARAM(1002, EN_KILLFOCUS), for instance, is 0x020003EA.
    static constexpr WPARAM kFetchRan = 0xF0000001;
    static constexpr WPARAM kOkRan = 0xF0000002;
    CTestField field;
    std::vector<WPARAM> events;
    int fetched = 0;
    int oks = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEventDialog, CPDialog)
    ON_BN_CLICKED(1010, OnFetch)
END_MESSAGE_MAP()

// A window that records the commands it receives (the main window of the link tests).
class CCommandSink : public CPDialog
{
public:
    CCommandSink() : CPDialog(kEventTemplate) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Keeps the command id alone; the notification code in the high word would disturb the
        // comparison with the ids in the link table.
        commands.push_back(LOWORD(wParam));
        return CPDialog::OnCommand(wParam, lParam);
    }
    // Counts the request and ends it here: the base is not called, so no menu opens and nothing
    // travels on to a parent.
    LRESULT OnContextMenuMessage(WPARAM, LPARAM)
    {
        ++contextMenus;
        return 0;
    }
    std::vector<UINT> commands;
    int contextMenus = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandSink, CPDialog)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
END_MESSAGE_MAP()

int OrderOf(const std::vector<WPARAM>& events, WPARAM event)
{
    // The first match counts. Callers check that the result is at least 0 before comparing two
    // positions, since -1 for a missing event would otherwise look like the earliest one.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i] == event)
            return static_cast<int>(i);
    return -1;
}

// MoveWindow takes the outer size, so the frame and caption are added as the difference between
// window and client. With a window of 310 x 230 and a client of 300 x 200, asking for 400 x 200
// gives an outer size of 410 x 230.
void ResizeClient(CWnd& dlg, int width, int height)
{
    CRect window, client;
    dlg.GetWindowRect(&window);
    dlg.GetClientRect(&client);
    dlg.MoveWindow(window.left, window.top, width + window.Width() - client.Width(),
                   height + window.Height() - client.Height(), TRUE);
    PumpGuiEvents();
    // The size is also sent directly, so the dialog lays itself out for exactly these client
    // values even if the window system reports its own change late.
    dlg.SendMessage(WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(width), static_cast<unsigned>(height)));
    PumpGuiEvents();
}

class PDialogTest : public DialogFrameworkTest
{
};

} // namespace

TEST_F(PDialogTest, ColourClassesGiveTheFieldsTheirColours)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    struct Case
    {
        LRESULT colourClass;
        bool focused;
        // False means that the field sets no colours, and the two values after it are then not
        // compared.
        bool pushed;
        COLORREF text;
        COLORREF back;
    } cases[] = {
        {0, false, true, RGB(0, 0, 0), RGB(255, 255, 255)},
        {0, true, true, RGB(0, 0, 0), RGB(255, 255, 224)},
        {2, false, true, RGB(0, 0, 0), RGB(240, 240, 240)},
        {4, false, true, RGB(0, 0, 0), RGB(255, 192, 192)},
        {100, false, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        dlg.name.colourClass = c.colourClass;
        if (c.focused)
        {
            dlg.name.SetFocus();
            PumpGuiEvents();
            ASSERT_EQ(GetFocus(), dlg.name.m_hWnd);
        }
        else
        {
            // A button takes the focus so that the field counts as unfocused; class 0 would
            // otherwise give RGB(255, 255, 224) in place of white.
            dlg.GetDlgItem(1005)->SetFocus();
            PumpGuiEvents();
        }
        // The colour class is a plain data member, so assigning it repaints nothing by itself.
        dlg.name.Invalidate();
        // Starting at 1 rather than 0 keeps an untouched value from passing as the expected black
        // text, since RGB(0, 0, 0) is 0.
        COLORREF text = 1, back = 1;
        EXPECT_EQ(GetPushedColours(dlg.name.m_hWnd, &text, &back), c.pushed) << c.colourClass;
        if (c.pushed)
        {
            EXPECT_EQ(text, c.text) << c.colourClass;
            EXPECT_EQ(back, c.back) << c.colourClass << " focused " << c.focused;
        }
    }
    // The dialog's own colours replace the defaults for class 2.
    dlg.name.colourClass = 2;
    dlg.backgroundColour = RGB(200, 200, 215);
    dlg.textColour = RGB(0, 0, 128);
    dlg.name.Invalidate();
    COLORREF text = 0, back = 0;
    ASSERT_TRUE(GetPushedColours(dlg.name.m_hWnd, &text, &back));
    EXPECT_EQ(text, RGB(0, 0, 128));
    EXPECT_EQ(back, RGB(200, 200, 215));
    // The dialog answers with the same background that it gave the class 2 field, so a control
    // that asks for it can blend in.
    EXPECT_EQ(dlg.SendMessage(CPM_GETBKCOLOR), static_cast<LRESULT>(RGB(200, 200, 215)));
    dlg.DestroyWindow();
}

TEST_F(PDialogTest, OnlyFieldsWithinThreeLevelsAreAskedTheirColours)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    // dialog > panel > edit (grandparent), and dialog > a > b > c > edit (four levels below).
    CWnd near, a, b, c;
    RECT r{0, 0, 60, 20};
    ASSERT_TRUE(near.Create("", "", WS_CHILD | WS_VISIBLE, r, &dlg, 3001));
    ASSERT_TRUE(a.Create("", "", WS_CHILD | WS_VISIBLE, r, &dlg, 3002));
    ASSERT_TRUE(b.Create("", "", WS_CHILD | WS_VISIBLE, r, &a, 3003));
    ASSERT_TRUE(c.Create("", "", WS_CHILD | WS_VISIBLE, r, &b, 3004));
    CTestField nearEdit, deepEdit;
    // The edits are made with the raw call under plain panels, and Attach then ties each test
    // object to the existing handle.
    ASSERT_TRUE(nearEdit.Attach(CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 12, near.m_hWnd, 3005)));
    ASSERT_TRUE(deepEdit.Attach(CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 12, c.m_hWnd, 3006)));
    nearEdit.colourClass = deepEdit.colourClass = 4;
    // Creating visible edits may already have caused questions, so the counters restart here.
    nearEdit.colourQuestions = deepEdit.colourQuestions = 0;

    // A memory device context replaces the one from a paint cycle, so the answer can be examined
    // without painting.
    CDC dc(CreateMemoryDevice(96));
    // Sends the dialog the message that normally goes to an edit's direct parent. The dialog must
    // then work out from the edit's handle whether the field lies close enough to be asked.
    auto ask = [&](CWnd& edit) {
        return reinterpret_cast<HBRUSH>(dlg.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                        reinterpret_cast<LPARAM>(edit.m_hWnd)));
    };
    HBRUSH brush = ask(nearEdit);
    // The counter tells a colour that the field itself answered from one chosen without asking it.
    EXPECT_EQ(nearEdit.colourQuestions, 1);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->brush.lbColor, RGB(255, 192, 192));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(ask(deepEdit), nullptr);  // the default: the theme's colours
    EXPECT_EQ(deepEdit.colourQuestions, 0);
    // The edits go before the panels that hold them, while their handles are still valid.
    nearEdit.DestroyWindow();
    deepEdit.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(PDialogTest, AnchoredControlsFollowTheSizeWithinTheirRecordedLimits)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    ASSERT_TRUE(dlg.anchorsReady);
    // Three controls are anchored, but the end row has a record too.
    ASSERT_EQ(dlg.anchorLayout.size(), 4u);
    CRect client;
    dlg.GetClientRect(&client);
    // These rectangles, taken before any resize, are the lower limits for the checks below.
    const CRect button = ItemRect(dlg, 1005), list = ItemRect(dlg, 1006), combo = ItemRect(dlg, 1007);
    RECT dropped{};
    dlg.GetDlgItem(1007)->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // A combo box has a dropped height apart from its closed height, and moving the control must
    // not alter it.
    const int droppedHeight = dropped.bottom - dropped.top;
    // A second computation without force keeps the records.
    dlg.ComputeAnchorLayout(false, -1, -1);
    // Record 0 belongs to the first table row, control 1005.
    EXPECT_EQ(dlg.anchorLayout[0].left, button.left);

    struct Size
    {
        int dx, dy;
    } sizes[] = {{100, 0}, {100, 60}, {-60, -40}};
    // Each size is counted from the original client, not from the round before. For dx = -60 and
    // dy = -40, max picks the original value, so the controls stay where they were instead of
    // moving inwards or shrinking.
    for (const Size& s : sizes)
    {
        int w = client.Width() + s.dx, h = client.Height() + s.dy;
        ResizeClient(dlg, w, h);
        CRect now;
        dlg.GetClientRect(&now);
        // Confirms that the window really took the size; the comparisons after this would mean
        // nothing if it had been limited or delayed.
        ASSERT_EQ(now.Width(), w);
        ASSERT_EQ(now.Height(), h);
        CRect b = ItemRect(dlg, 1005), l = ItemRect(dlg, 1006), c = ItemRect(dlg, 1007);
        EXPECT_EQ(b.left, std::max(button.left + s.dx, button.left)) << s.dx;
        EXPECT_EQ(b.top, button.top);
        EXPECT_EQ(b.Width(), button.Width());
        EXPECT_EQ(l.left, list.left);
        EXPECT_EQ(l.Width(), std::max(list.Width() + s.dx, list.Width()));
        EXPECT_EQ(l.Height(), std::max(list.Height() + s.dy, list.Height()));
        EXPECT_EQ(c.left, combo.left);
        EXPECT_EQ(c.top, std::max(combo.top + s.dy, combo.top)) << s.dy;
        RECT d{};
        dlg.GetDlgItem(1007)->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&d));
        EXPECT_EQ(d.bottom - d.top, droppedHeight);
    }

    // The picture of the anchored dialog after the resize.
    ResizeClient(dlg, client.Width() + 60, client.Height() + 30);
    // One field shows the focus colour of class 0 and the other its class 4 colour, so the picture
    // holds both.
    dlg.name.colourClass = 0;
    dlg.name.SetFocus();
    PumpGuiEvents();
    dlg.name.Invalidate();
    dlg.change.Invalidate();
    dlg.SendDlgItemMessage(1006, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Räkenskapsår 2025 – överfört"));
    dlg.SendDlgItemMessage(1006, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Bokslutsdag 2025-12-31"));
    dlg.SendDlgItemMessage(1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Färdigställt"));
    dlg.SendDlgItemMessage(1007, CB_SETCURSEL, 0, 0);
    COLORREF back = 0;
    EXPECT_TRUE(GetPushedColours(dlg.name.m_hWnd, nullptr, &back));
    EXPECT_EQ(back, RGB(255, 255, 224));
    EXPECT_TRUE(GetPushedColours(dlg.change.m_hWnd, nullptr, &back));
    EXPECT_EQ(back, RGB(255, 192, 192));
    EXPECT_EQ(dlg.SendDlgItemMessage(1006, LB_GETCOUNT), 2);
    // A freeze that outlasted the layout would keep later changes, such as the strings just added,
    // from being painted.
    EXPECT_FALSE(IsWindowFrozen(dlg.GetDlgItem(1006)->m_hWnd));
    EXPECT_FALSE(IsWindowFrozen(dlg.m_hWnd));
    CDialogDriver driver(dlg);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/dialog-base.png"));
    dlg.DestroyWindow();
}

TEST_F(PDialogTest, AnchorTablesWithoutRecordsOrWithMissingControlsMoveNothingWrong)
{
    struct Case
    {
        const PDialogAnchor* table;
        size_t records;
    } cases[] = {{nullptr, 0}, {kNoAnchors, 1}, {kMissingAnchors, 4}};
    for (const Case& c : cases)
    {
        CAnchorDialog dlg(c.table);
        ASSERT_TRUE(dlg.Create(kAnchorTemplate));
        dlg.ShowWindow(SW_SHOW);
        PumpGuiEvents();
        // Records follow the table rows, not the controls found: three rows and the end row give
        // 4, although two of the ids do not exist.
        EXPECT_EQ(dlg.anchorLayout.size(), c.records);
        CRect client;
        dlg.GetClientRect(&client);
        CRect list = ItemRect(dlg, 1006), button = ItemRect(dlg, 1005);
        ResizeClient(dlg, client.Width() + 50, client.Height() + 50);
        // 1006 is in none of these tables, so it keeps its place and size whatever the client
        // does.
        EXPECT_EQ(ItemRect(dlg, 1006), list);
        if (c.table == kMissingAnchors)
            EXPECT_EQ(ItemRect(dlg, 1005).left, button.left + 50);  // the present control still moves
        else
            EXPECT_EQ(ItemRect(dlg, 1005), button);
        dlg.DestroyWindow();
    }
}

TEST_F(PDialogTest, EnterMovesOnAndFieldsFinishBeforeButtonCommands)
{
    // Without an OK button, OK moves the focus to the next field.
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    dlg.ShowWindow(SW_SHOW);
    dlg.name.SetFocus();
    PumpGuiEvents();
    ASSERT_EQ(GetFocus(), dlg.name.m_hWnd);
    dlg.OnOK();
    PumpGuiEvents();
    EXPECT_NE(GetFocus(), dlg.name.m_hWnd);
    // Moving on must not end the dialog, as an ordinary OK would.
    EXPECT_TRUE(dlg.IsWindow());

    // An Enter target that is hidden keeps the focus where it is.
    dlg.name.SetFocus();
    PumpGuiEvents();
    dlg.name.enterTarget = 1008;
    dlg.HandleEnter();
    PumpGuiEvents();
    EXPECT_EQ(GetFocus(), dlg.name.m_hWnd);
    // With a visible target the same call does move the focus, which shows that the hidden state
    // held it back before.
    dlg.name.enterTarget = 1005;
    dlg.HandleEnter();
    PumpGuiEvents();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(1005)->m_hWnd);
    dlg.DestroyWindow();

    CEventDialog events;
    ASSERT_TRUE(events.Create(kEventTemplate));
    events.ShowWindow(SW_SHOW);
    CDialogDriver driver(events);
    const WPARAM killFocus = MAKEWPARAM(1002, EN_KILLFOCUS);
    for (int id : {1010, IDOK})
    {
        // The focus starts in the field both times, since leaving it is what produces the
        // kill-focus notification. The record is cleared afterwards, so events from getting there
        // do not count.
        events.field.SetFocus();
        PumpGuiEvents();
        events.events.clear();
        if (id == IDOK)
            driver.PressKey(VK_RETURN);
        else
            driver.Click(id);
        int kill = OrderOf(events.events, killFocus);
        int command = OrderOf(events.events, id == IDOK ? CEventDialog::kOkRan : CEventDialog::kFetchRan);
        ASSERT_GE(kill, 0) << id;
        ASSERT_GE(command, 0) << id;
        // The field must finish its edit before the handler could use the value, so the kill-focus
        // entry needs a lower index than the marker of OnFetch or OnOK.
        EXPECT_LT(kill, command) << id;
    }
    // One round clicked 1010 and the other pressed Enter, so both handlers ran once. The count of
    // 1 is the baseline for the check on the claimed click below.
    EXPECT_EQ(events.fetched, 1);
    EXPECT_EQ(events.oks, 1);

    // A field that refuses the command, or handles it fully, decides before the map does.
    LPARAM field = reinterpret_cast<LPARAM>(events.field.m_hWnd);
    events.field.commandAnswer = -1;
    // The field's answer of -1 comes back to the caller as FALSE.
    EXPECT_FALSE(events.OnCommand(MAKEWPARAM(1002, EN_CHANGE), field));
    events.field.commandAnswer = 0;
    events.field.handlesCommand = true;
    LPARAM button = reinterpret_cast<LPARAM>(events.GetDlgItem(1010)->m_hWnd);
    CTestField fetchButton;
    // The button is wrapped in a test field for a moment, so that it can claim its own click and
    // make OnCommand return TRUE.
    ASSERT_TRUE(fetchButton.SubclassWindow(reinterpret_cast<HWND>(button)));
    fetchButton.handlesCommand = true;
    EXPECT_TRUE(events.OnCommand(MAKEWPARAM(1010, BN_CLICKED), button));
    EXPECT_EQ(events.fetched, 1);  // the map's handler did not run
    // Hands the button back before the dialog destroys it, so the wrapper no longer sits in its
    // message path.
    fetchButton.UnsubclassWindow();
    events.DestroyWindow();
}

TEST_F(PDialogTest, ValidityAndStateFollowTheFields)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    EXPECT_TRUE(dlg.AreControlsValid());  // the list and buttons have no handler
    dlg.change.validity = CPM_INVALID;
    EXPECT_FALSE(dlg.AreControlsValid());
    EXPECT_FALSE(dlg.IsControlValid(1004));
    // Ids without a control, such as -1 and 4242, count as valid; something that does not exist
    // must not block the dialog.
    EXPECT_TRUE(dlg.IsControlValid(-1));
    EXPECT_TRUE(dlg.IsControlValid(4242));
    dlg.change.validity = 0;
    EXPECT_TRUE(dlg.AreControlsValid());

    dlg.SendMessage(CPM_CHANGED, MAKEWPARAM(1004, 0), reinterpret_cast<LPARAM>(dlg.change.m_hWnd));
    // The change report marks a value as pending and also leaves the state at 2. Ending the edit
    // clears the pending mark alone, as the state is still 2 further down.
    EXPECT_TRUE(dlg.valueChangePending);
    EXPECT_EQ(dlg.GetState(), 2);
    dlg.SendMessage(CPM_EDITDONE, 1004, 0);
    EXPECT_FALSE(dlg.valueChangePending);
    // While the lock is set, SetState has no effect, so the attempt to go to 0 leaves 2.
    dlg.stateLocked = 1;
    dlg.SetState(0);
    EXPECT_EQ(dlg.GetState(), 2);
    dlg.SendMessage(CPM_GOTFOCUS, 1002, reinterpret_cast<LPARAM>(dlg.name.m_hWnd));
    EXPECT_EQ(dlg.focusedControlId, 1002);
    EXPECT_EQ(dlg.SendMessage(CPM_QUERYCHANGE), 1);
    EXPECT_EQ(dlg.SendMessage(CPM_REFUSED), 1);
    // A build asked for by message, without a click, reaches OnContextMenuBuild just as well.
    EXPECT_EQ(dlg.SendMessage(CPM_BUILDMENU), 1);
    EXPECT_EQ(dlg.menuBuilds, 1);

    dlg.m_nIDHelp = 77;
    EXPECT_EQ(dlg.SendMessage(WM_COMMANDHELP), 1);
    // Help goes out as two calls in this order. The second carries m_nIDHelp plus 0x20000, so 77
    // becomes 0x2004D.
    EXPECT_EQ(GetRecordedHelpCalls(), (std::vector<std::pair<DWORD, UINT>>{{0, 9}, {77 + 0x20000, 1}}));
    dlg.DestroyWindow();
}

namespace {

// A grid window stand-in: its class name and the cell-storing interface.
class CGridStandIn : public CWnd, public CPGridCellStore
{
public:
    // A count rather than a flag, so that a cell stored twice by one commit would be noticed.
    int stored = 0;
    void StoreCurrentCell() override { ++stored; }
};

} // namespace

TEST_F(PDialogTest, FieldsAndGridsStoreTheFocusedValueOnCommit)
{
    CEventDialog dlg;
    ASSERT_TRUE(dlg.Create(kEventTemplate));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.field.IsOwnerDialogHost());
    dlg.field.EnableControl(false);  // through the dialog's own operation
    EXPECT_FALSE(dlg.field.IsWindowEnabled());
    dlg.field.EnableControl(true);
    dlg.field.SetFocusToControl(true);
    PumpGuiEvents();
    ASSERT_EQ(GetFocus(), dlg.field.m_hWnd);
    // Setting the focus may already have added events, and the check below must see those of the
    // commit alone.
    dlg.events.clear();
    dlg.CommitFocusedControl();
    PumpGuiEvents();
    // The commit makes the field lose the focus, which runs its usual end of edit, and then gives
    // the focus back to it.
    EXPECT_GE(OrderOf(dlg.events, MAKEWPARAM(1002, EN_KILLFOCUS)), 0);
    EXPECT_EQ(GetFocus(), dlg.field.m_hWnd);

    CGridStandIn grid;
    RECT r{0, 20, 100, 60};
    ASSERT_TRUE(grid.Create("GXWND", "", WS_CHILD | WS_VISIBLE, r, &dlg, 3400));
    CEdit cell;
    ASSERT_TRUE(cell.Attach(CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 12, grid.m_hWnd, 3401)));
    // The focus is in the cell's edit, a child of the grid, so the commit has to get from the
    // focused window to its parent to find the cell store.
    cell.SetFocus();
    PumpGuiEvents();
    ASSERT_EQ(GetFocus(), cell.m_hWnd);
    dlg.CommitFocusedControl();
    EXPECT_EQ(grid.stored, 1);
    // Destroyed from the inside out, so no wrapper is left holding a handle that its parent has
    // already taken down.
    cell.DestroyWindow();
    grid.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(PDialogTest, PositionIsSavedPerTemplateAndRestoredInsideTheWorkArea)
{
    // A copy under its own id gets its own settings key, DialogPos4711, and the thick frame makes
    // the dialog resizable. It must be registered before a dialog can be created from it.
    DialogTemplate t = *FindDialogTemplate(kEventTemplate);
    t.id = 4711;
    t.style |= WS_THICKFRAME;
    RegisterDialogTemplate(t);
    CPDialog dlg(4711);
    ASSERT_TRUE(dlg.Create(4711));
    dlg.ShowWindow(SW_SHOW);
    dlg.MoveWindow(40, 50, 300, 200, TRUE);
    // The X server applies a size asynchronously and may answer a late one: wait until the
    // window has the size asked for.
    CRect saved;
    EXPECT_TRUE(WaitForGui([&] {
        dlg.GetWindowRect(&saved);
        // MoveWindow was given a width and a height, while the rectangle holds edges: 40 + 300 =
        // 340 and 50 + 200 = 250.
        return saved == CRect(40, 50, 340, 250);
    })) << saved.left << "," << saved.top << " " << saved.Width() << "x" << saved.Height();
    dlg.SavePosition();
    CString line;
    line.Format("DialogPos4711=%d,%d,%d,%d", saved.left, saved.top, saved.right, saved.bottom);
    std::string text = SettingsText();
    EXPECT_NE(text.find("[QELM Ardeno]"), std::string::npos) << text;
    EXPECT_NE(text.find(line.GetString()), std::string::npos) << text;

    // A fixed work area makes the expected position independent of the real screen.
    RECT area{0, 0, 1024, 768};
    SetWorkAreaForTesting(&area);
    // The stored edges describe a window 400 wide and 300 high that starts at -50. Shifting it 50
    // to the right gives 0, 100, 400, 400.
    app.WriteProfileString(app.profileSection, "DialogPos4711", "-50,100,350,400");
    dlg.RestorePosition();
    // Moved inside the work area, its size kept.
    CRect restored;
    EXPECT_TRUE(WaitForGui([&] {
        dlg.GetWindowRect(&restored);
        return restored == CRect(0, 100, 400, 400);
    })) << restored.left << "," << restored.top << " " << restored.Width() << "x" << restored.Height();
    // Too few numbers, letters in place of numbers and an empty value are all ignored, and the
    // window keeps the rectangle of the last good restore.
    for (const char* bad : {"10,20,30", "a,b,c,d", ""})
    {
        app.WriteProfileString(app.profileSection, "DialogPos4711", bad);
        dlg.RestorePosition();
        WaitForGui([] { return true; });
        CRect now;
        dlg.GetWindowRect(&now);
        EXPECT_EQ(now, restored) << bad;
    }
    dlg.DestroyWindow();
    // The template registry outlives the dialog, so the entry is removed for the tests that
    // follow.
    UnregisterDialogTemplate(4711);
}

TEST_F(PDialogTest, LinkCommandsRunFromTheBrowserHooks)
{
    CCommandSink main;
    ASSERT_TRUE(main.Create(kEventTemplate));
    // Link commands go to the registered main window, so the sink must be known before a link
    // runs.
    SetMainWindow(&main);
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate, &main));
    EXPECT_FALSE(dlg.RunUrnCommand("Visa$1"));  // no table
    dlg.urnCommands = kUrns;

    bool cancel = false;
    // The prefix and the name match without regard to case. The part after the $ becomes the
    // record's first value, 12, while 1, 2 and 3 come from the table row. Cancelling keeps the
    // browser from trying to load the link itself.
    dlg.OnBrowserBeforeNavigate("URN:visa$12", &cancel);
    EXPECT_TRUE(cancel);
    PumpGuiEvents();
    ASSERT_EQ(dlg.urns.size(), 1u);
    EXPECT_EQ(dlg.urns[0].words[0], 1);
    EXPECT_EQ(dlg.urns[0].words[1], 2);
    EXPECT_EQ(dlg.urns[0].words[2], 3);
    EXPECT_EQ(dlg.urns[0].first.GetValue(), 12);
    EXPECT_EQ(main.commands, std::vector<UINT>{33056});

    EXPECT_TRUE(dlg.RunUrnCommand("VISA"));
    PumpGuiEvents();
    ASSERT_EQ(dlg.urns.size(), 2u);
    // Without a $ part the command still runs, and its record has an empty first value.
    EXPECT_TRUE(dlg.urns[1].first.IsEmpty());
    // A name that is not in the table is reported as false.
    EXPECT_FALSE(dlg.RunUrnCommand("Dölj$3"));
    cancel = false;
    dlg.OnBrowserBeforeNavigate("https://www.exempel.se/", &cancel);
    EXPECT_FALSE(cancel);

    // The flag is still false from the check above, and it stays so until the setting
    // BlockNewIEWindow is 1.
    dlg.OnBrowserNewWindow(&cancel);
    EXPECT_FALSE(cancel);
    app.WriteProfileInt(app.profileSection, "BlockNewIEWindow", 1);
    dlg.OnBrowserNewWindow(&cancel);
    EXPECT_TRUE(cancel);

    // A right click on the browser's inner window shows no menu; the parent gets it on release.
    CWnd browser;
    RECT r{0, 0, 50, 50};
    ASSERT_TRUE(browser.Create("Internet Explorer_Server", "", WS_CHILD | WS_VISIBLE, r, &dlg, 3100));
    DeliverInput(browser.m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(main.contextMenus, 0);
    DeliverInput(browser.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(main.contextMenus, 1);
    EXPECT_EQ(dlg.menuBuilds, 0);
    dlg.DestroyWindow();
    // The registration is cleared before the sink is destroyed, so nothing can reach a dead window
    // through it.
    SetMainWindow(nullptr);
    main.DestroyWindow();
}

TEST_F(PDialogTest, RightClickBuildsAndTracksTheSharedMenu)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    int entries = -1;
    // The hook takes the place of a menu on screen, which would wait for a user. It notes the item
    // count and answers as if the first entry had been chosen.
    SetPopupMenuHook([&](CMenu& menu, CWnd*) {
        entries = menu.GetMenuItemCount();
        return kRButtonFirstCommand;
    });
    DeliverInput(dlg.m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 30));
    PumpGuiEvents();
    EXPECT_EQ(dlg.menuBuilds, 1);
    EXPECT_EQ(entries, 1);
    // The choice of the first entry comes back to the dialog as command 33001, the id given to
    // AddItem.
    EXPECT_EQ(dlg.detailsShown, 1);
    CRButtonMenu* menu = PeekRButtonMenu();
    ASSERT_NE(menu, nullptr);
    POINT p{20, 30};
    // The click arrives in client coordinates, whereas the menu keeps its position in screen
    // coordinates.
    dlg.ClientToScreen(&p);
    EXPECT_EQ(menu->x, p.x);
    EXPECT_EQ(menu->y, p.y);
    EXPECT_TRUE(menu->shown);
    dlg.DestroyWindow();
}

TEST_F(PDialogTest, InitialisationConvertsFieldsAndModelessDialogsSuspendTheWaitCursor)
{
    // These switches and the hook act while a dialog is being created, so they have to be set
    // first.
    SetEnterMovesOn(true);
    SetMultiLineEdits(true);
    GetCtrlManager().InstallHook();
    CPApp application;
    application.m_nWaitCursorCount = 2;
    {
        CPDialog dlg(kAnchorTemplate);
        ASSERT_TRUE(dlg.Create(kAnchorTemplate));
        // The count drops from 2 to 0 while the modeless dialog exists and is put back to 2 when
        // it is destroyed, so a wait cursor does not cover a dialog the user should work with.
        EXPECT_EQ(application.m_nWaitCursorCount, 0);
        CWnd* name = dlg.GetDlgItem(1002);
        ASSERT_NE(name, nullptr);
        // Windows cannot switch ES_MULTILINE on for an existing edit, so a conversion calls for a
        // new control. The checks that follow cover what a replacement could lose: its text, its
        // place among the siblings and its entry in the control manager.
        EXPECT_EQ(name->GetStyle() & (ES_MULTILINE | ES_AUTOVSCROLL), ES_MULTILINE | ES_AUTOVSCROLL);
        CString text;
        name->GetWindowText(text);
        EXPECT_EQ(text, "Åkerö Byggnads AB");
        // Same place among the siblings: after the caption before it.
        EXPECT_EQ(name->GetWindow(GW_HWNDPREV)->GetDlgCtrlID(), 1001);
        EXPECT_NE(GetCtrlManager().FindControl(name->m_hWnd), nullptr);
        EXPECT_NE(dlg.smallIcon, nullptr);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(application.m_nWaitCursorCount, 2);
    // A page inside another window leaves the count alone.
    CPDialog page(kAnchorTemplate);
    // The placement must be set before Create, because that is when the wait cursor count would be
    // changed.
    page.placement = kPlacementInContainer;
    ASSERT_TRUE(page.Create(kAnchorTemplate));
    EXPECT_EQ(application.m_nWaitCursorCount, 2);
    page.DestroyWindow();
}
