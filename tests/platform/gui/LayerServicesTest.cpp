/*
 * Checks the services around the window classes: system colours and metrics, control colours,
 * input and idle updates, cursors, observers, menus, icons, bitmaps and the bounded wait. The
 * suite registers its dialog and menu templates from fixture files once, and the dialogs here are
 * made from one of them, with controls addressed by id. Helper classes record what reaches them in
 * counters and vectors, which the tests compare after sending messages or input. The work area,
 * key states, cursor and main window outlast a single dialog, so a test or TearDown puts them
 * back.
 */
#include "platform/gui/CmdUI.h"
#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WindowObserver.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 29050;

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// later, in the parsing or in dialogs that cannot be created.
std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(ARDENO_FIXTURES "/gui/") + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LayerTest : public ::testing::Test
{
protected:
    // Runs once, before the first test. A failed ASSERT returns at once, so the templates after it
    // stay unregistered.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ReadFixture("LayerServices.dlg"), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
        std::vector<MenuTemplate> menus;
        ASSERT_TRUE(ParseMenuTemplates(ReadFixture("Menus.menu"), menus, error)) << error.GetString();
        for (const MenuTemplate& m : menus)
            RegisterMenuTemplate(m);
    }
    // Called before each test as well as for the suite, so StartGuiForTests has to accept being
    // called again.
    void SetUp() override { ASSERT_TRUE(StartGuiForTests()); }
    void TearDown() override
    {
        // Pending events are handled first, while the test's work area and key states still hold;
        // both are reset afterwards.
        PumpGuiEvents();
        SetWorkAreaForTesting(nullptr);
        ResetKeyStates();
    }
};

// An edit that answers the reflected colour question itself.
class CReflectingEdit : public CEdit
{
public:
    // A member, because CtlColor hands out its handle and the handle must stay valid after the
    // call returns.
    CBrush brush{RGB(10, 20, 30)};
    int asked = 0;
    // Reached when the parent leaves the question to its default. The text colour travels in the
    // device context and the background in the returned brush.
    HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        ++asked;
        EXPECT_EQ(kind, CTLCOLOR_EDIT);
        dc->SetTextColor(RGB(200, 0, 0));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class COwnerButton : public CButton
{
public:
    int drawn = 0;
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        if (item && item->CtlType == ODT_BUTTON)
            ++drawn;
    }
};

// Answers WM_CTLCOLOREDIT for 1002 only; everything else goes to the default.
class CColourDialog : public CDialog
{
public:
    CColourDialog() : CDialog(kTemplate) {}
    CBrush yellow{RGB(255, 255, 0)};
    int nullFor = 0;  // an id answered with the stock null brush
    std::vector<UINT> idle;
    std::vector<UINT> preTranslated;
    std::vector<UINT> kinds;  // every colour question, in order
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        kinds.push_back(kind);
        // The kind is tested along with the id. A disabled 1002 asks as a static, so it passes
        // this branch and can reach the nullFor answer below.
        if (kind == CTLCOLOR_EDIT && control && control->GetDlgCtrlID() == 1002)
        {
            dc->SetTextColor(RGB(0, 0, 128));
            return yellow;
        }
        if (control && control->GetDlgCtrlID() == nullFor)
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        // The default passes the question back to the control, which is how CReflectingEdit gets
        // to answer for 1003.
        return CWnd::OnCtlColor(dc, control, kind);
    }
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
    LRESULT OnIdle(WPARAM wParam, LPARAM)
    {
        idle.push_back(static_cast<UINT>(wParam));
        // FALSE leaves controls without an update handler alone; with TRUE, buttons such as 1
        // would be disabled for lack of one.
        UpdateDialogControls(this, this, FALSE);
        return 0;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        preTranslated.push_back(msg->message);
        // TRUE means the message is used up and goes no further. Every message is recorded first,
        // including the ones eaten here.
        return msg->message == WM_SYSKEYDOWN;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColourDialog, CDialog)
    ON_WM_CTLCOLOR()
    ON_UPDATE_COMMAND_UI(1005, OnUpdateSave)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdle)
END_MESSAGE_MAP()

COLORREF Text(HWND h)
{
    COLORREF t = 0;
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. Without pushed
    // colours the test fails but goes on with 0.
    EXPECT_TRUE(GetPushedColours(h, &t, nullptr));
    return t;
}

COLORREF Back(HWND h)
{
    COLORREF b = 0;
    EXPECT_TRUE(GetPushedColours(h, nullptr, &b));
    return b;
}

} // namespace

TEST_F(LayerTest, SystemColoursAndMetricsAreFixedTables)
{
    struct Case
    {
        int index;
        COLORREF colour;
    } cases[] = {{COLOR_BTNFACE, RGB(240, 240, 240)}, {COLOR_BTNSHADOW, RGB(160, 160, 160)},
                 {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_WINDOW, RGB(255, 255, 255)},
                 {COLOR_3DDKSHADOW, RGB(105, 105, 105)}, {COLOR_3DLIGHT, RGB(227, 227, 227)},
                 {COLOR_WINDOWTEXT, 0}, {COLOR_BTNTEXT, 0}, {COLOR_GRAYTEXT, RGB(109, 109, 109)},
                 {COLOR_HIGHLIGHT, RGB(51, 153, 255)}, {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}};
    for (const Case& c : cases)
    {
        // The colour and the brush of an index are checked against the same entry, so the two
        // cannot drift apart.
        EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
        LOGBRUSH b;
        CBrush::FromHandle(GetSysColorBrush(c.index))->GetLogBrush(&b);
        EXPECT_EQ(b.lbColor, c.colour) << c.index;
    }
    // An unknown index gives 0, which is also a valid black, as for COLOR_WINDOWTEXT. The brush
    // tells the cases apart: an unknown index has none.
    EXPECT_EQ(GetSysColor(999), 0u);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);

    for (int m : {SM_CXVSCROLL, SM_CYVSCROLL, SM_CXHSCROLL, SM_CYHSCROLL, SM_CXHTHUMB})
        EXPECT_EQ(GetSystemMetrics(m), 17) << m;
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);

    // A fixed work area makes the metrics and monitor answers below independent of the display the
    // tests run on.
    RECT area{0, 0, 1024, 768};
    SetWorkAreaForTesting(&area);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 768);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1024);
    EXPECT_FALSE(SystemParametersInfo(0x29, 0, &work, 0));
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &info));
    EXPECT_EQ(info.rcWork.bottom, 768);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
    ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{1000, 700}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcWork.right, 1024);
    // The right edge is exclusive: x runs from 0 to 1023, so 1024 is the first column outside.
    EXPECT_EQ(MonitorFromPoint(POINT{1024, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_NE(MonitorFromPoint(POINT{-5, 10}, MONITOR_DEFAULTTONEAREST), nullptr);
    SetWorkAreaForTesting(nullptr);
    // With the test area withdrawn the width depends on the display, so no exact value can be
    // expected.
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

TEST_F(LayerTest, ControlColoursArePushedToTheWidgetAndLeftToTheControlByDefault)
{
    CColourDialog dlg;
    CReflectingEdit reflecting;
    COwnerButton owner;
    ASSERT_TRUE(dlg.Create(kTemplate));
    // The controls exist only once the dialog has been created from its template; the C++ objects
    // are attached to them afterwards.
    ASSERT_TRUE(reflecting.SubclassDlgItem(1003, &dlg));
    ASSERT_TRUE(owner.SubclassDlgItem(1004, &dlg));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();

    HWND answered = dlg.GetDlgItem(1002)->m_hWnd;
    PushControlColours(answered);
    EXPECT_EQ(Text(answered), RGB(0, 0, 128));
    EXPECT_EQ(Back(answered), RGB(255, 255, 0));

    // The dialog leaves 1003 to the default: the edit's own reflected handler answers.
    reflecting.Invalidate();
    EXPECT_GT(reflecting.asked, 0);
    EXPECT_EQ(Text(reflecting.m_hWnd), RGB(200, 0, 0));
    EXPECT_EQ(Back(reflecting.m_hWnd), RGB(10, 20, 30));

    // A static nobody answers keeps the theme; the null brush turns pushed colours back.
    EXPECT_FALSE(GetPushedColours(dlg.GetDlgItem(1001)->m_hWnd, nullptr, nullptr));
    dlg.nullFor = 1002;
    // Disabling makes the edit ask again, now as a static. The dialog answers with the null brush,
    // and the yellow pushed earlier is withdrawn.
    dlg.GetDlgItem(1002)->EnableWindow(FALSE);  // a disabled edit asks as a static
    EXPECT_FALSE(GetPushedColours(answered, nullptr, nullptr));

    // WM_DRAWITEM that the dialog does not handle reaches the button's DrawItem.
    DRAWITEMSTRUCT item;
    // CtlType is what COwnerButton checks before it counts, and hwndItem names the button to be
    // drawn.
    item.CtlType = ODT_BUTTON;
    item.hwndItem = owner.m_hWnd;
    owner.drawn = 0;  // it has painted itself already
    EXPECT_TRUE(dlg.SendMessage(WM_DRAWITEM, 1004, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(owner.drawn, 1);
    // The controls are detached from these local objects before the dialog destroys them.
    reflecting.UnsubclassWindow();
    owner.UnsubclassWindow();
    dlg.DestroyWindow();
}

TEST_F(LayerTest, EveryColourMessageCarriesItsOwnKind)
{
    struct Case
    {
        UINT message;
        // Signed, because a message that is no colour question is answered with -1.
        int kind;
    };
    const Case cases[] = {
        {WM_CTLCOLORMSGBOX, static_cast<int>(CTLCOLOR_MSGBOX)},
        {WM_CTLCOLOREDIT, static_cast<int>(CTLCOLOR_EDIT)},
        {WM_CTLCOLORLISTBOX, static_cast<int>(CTLCOLOR_LISTBOX)},
        {WM_CTLCOLORBTN, static_cast<int>(CTLCOLOR_BTN)},
        {WM_CTLCOLORDLG, static_cast<int>(CTLCOLOR_DLG)},
        {WM_CTLCOLORSCROLLBAR, static_cast<int>(CTLCOLOR_SCROLLBAR)},
        {WM_CTLCOLORSTATIC, static_cast<int>(CTLCOLOR_STATIC)},
    };
    for (const Case& c : cases)
    {
        // Both directions are checked for every pair: edit is message 0x0133 and kind 1, and each
        // must lead to the other.
        EXPECT_EQ(CtlColorKindOfMessage(c.message), c.kind) << c.message;
        EXPECT_EQ(CtlColorMessageOfKind(c.kind), c.message) << c.kind;
    }
    // Kinds run from 0 to 6 with static last, so the next message and kind 7 are the first values
    // past the table.
    EXPECT_EQ(CtlColorKindOfMessage(WM_CTLCOLORSTATIC + 1), -1);
    EXPECT_EQ(CtlColorMessageOfKind(7), 0u);

    // A dialog asks itself as a dialog, not as a scroll bar.
    CColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    // Drops the questions asked while the dialog was created, so that exactly one is left to
    // count.
    dlg.kinds.clear();
    PushControlColours(dlg.m_hWnd);
    ASSERT_EQ(dlg.kinds.size(), 1u);
    EXPECT_EQ(dlg.kinds[0], CTLCOLOR_DLG);
    dlg.DestroyWindow();
}

TEST_F(LayerTest, IdleUpdateKeysAndPreTranslateFollowTheInputTheLayerDelivers)
{
    CColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    // Runs the idle update by hand; the dialog answers in OnIdle, which calls the update handlers
    // of its controls.
    RunIdleCommandUpdate();
    ASSERT_FALSE(dlg.idle.empty());
    EXPECT_EQ(dlg.idle.back(), static_cast<UINT>(TRUE));
    EXPECT_FALSE(dlg.GetDlgItem(1005)->IsWindowEnabled());  // its update handler disabled it
    EXPECT_TRUE(dlg.GetDlgItem(1)->IsWindowEnabled());      // no handler, nothing disabled

    HWND edit = dlg.GetDlgItem(1002)->m_hWnd;
    for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_SPACE, VK_LEFT, VK_DOWN})
    {
        EXPECT_EQ(GetKeyState(static_cast<int>(vk)), 0) << vk;
        DeliverInput(edit, WM_KEYDOWN, vk, 1);
        // A pressed key sets the top bit, which makes the signed result negative. After the
        // release exactly 0 is expected, so no toggle bit is left behind.
        EXPECT_LT(GetKeyState(static_cast<int>(vk)), 0) << vk;
        DeliverInput(edit, WM_KEYUP, vk, 1);
        EXPECT_EQ(GetKeyState(static_cast<int>(vk)), 0) << vk;
    }

    // Characters, Alt keys, mouse buttons and context menus pass PreTranslateMessage of the
    // target's parents; the dialog eats Alt keys.
    dlg.preTranslated.clear();
    DeliverInput(edit, WM_CHAR, 'a', 1);
    DeliverInput(edit, WM_SYSKEYDOWN, 'X', 1);
    DeliverInput(edit, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    DeliverInput(edit, WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    // Four deliveries give five messages, because the right button going up is followed by
    // WM_CONTEXTMENU.
    EXPECT_EQ(dlg.preTranslated, (std::vector<UINT>{WM_CHAR, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}));
    EXPECT_LT(GetKeyState('X'), 0);  // the key is down, whoever took the message
    // The key went down as an Alt key and comes up as a plain one; the state is cleared all the
    // same.
    DeliverInput(edit, WM_KEYUP, 'X', 1);
    EXPECT_EQ(GetKeyState('X'), 0);
    dlg.DestroyWindow();
}

namespace {

// Sets the hand over itself.
class CHandWindow : public CWnd
{
public:
    int asked = 0;
    // Recording the call and setting the cursor here lets the test check both that the window was
    // asked and that its answer took effect.
    BOOL OnSetCursor(CWnd*, UINT hitTest, UINT message)
    {
        ++asked;
        EXPECT_EQ(hitTest, 1u);
        EXPECT_EQ(message, WM_MOUSEMOVE);
        ::SetCursor(LoadCursor(nullptr, IDC_HAND));
        // TRUE says the cursor has been set, so the default does not replace it.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHandWindow, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

} // namespace

TEST_F(LayerTest, UpdateLocksCursorsAndWaitCursorCount)
{
    CColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    HWND edit = dlg.GetDlgItem(1002)->m_hWnd;
    EXPECT_TRUE(LockWindowUpdate(dlg.m_hWnd));
    EXPECT_TRUE(IsWindowFrozen(dlg.m_hWnd));
    EXPECT_FALSE(LockWindowUpdate(edit));  // one window at a time
    // A null window releases the lock. Until then a second window is refused, even a child of the
    // locked one.
    LockWindowUpdate(nullptr);
    EXPECT_FALSE(IsWindowFrozen(dlg.m_hWnd));
    ::SendMessage(edit, WM_SETREDRAW, FALSE, 0);
    // WM_SETREDRAW freezes a single window and is undone by the same message with TRUE, apart from
    // the lock above.
    EXPECT_TRUE(IsWindowFrozen(edit));
    ::SendMessage(edit, WM_SETREDRAW, TRUE, 0);
    EXPECT_FALSE(IsWindowFrozen(edit));

    EXPECT_EQ(GetCursorNumber(LoadCursor(nullptr, IDC_HAND)), 32649);
    EXPECT_EQ(GetCursorNumber(LoadCursor(nullptr, IDC_SIZEWE)), 32644);
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<const char*>(1)), nullptr);
    // SetCursor returns the cursor it replaces, kept here so that the test can put it back.
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(GetCursorNumber(GetCursor()), 32645);
    SetCursor(before);
    // A mouse move asks the window under it for its cursor.
    CHandWindow hand;
    RECT r{0, 0, 30, 30};
    ASSERT_TRUE(hand.Create("", "", WS_CHILD | WS_VISIBLE, r, &dlg, 3300));
    DeliverInput(hand.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(hand.asked, 1);
    EXPECT_EQ(GetCursorNumber(GetCursor()), 32649);
    SetCursor(before);

    {
        // The application object registers itself while it lives: AfxGetApp gives it inside this
        // block and null after it.
        CWinApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        {
            // The constructor raises the count and the destructor lowers it, so the inner block
            // decides how long the busy cursor shows.
            CWaitCursor wait;
            EXPECT_EQ(app.m_nWaitCursorCount, 1);
            EXPECT_TRUE(IsBusyCursorShown());
        }
        EXPECT_EQ(app.m_nWaitCursorCount, 0);
        EXPECT_FALSE(IsBusyCursorShown());
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    dlg.DestroyWindow();
}

namespace {

// Keeps one list of events that CInitRecordingDialog also writes to, so the order between observer
// calls and WM_INITDIALOG can be compared.
struct CRecordingObserver : CWindowObserver
{
    std::vector<std::string> events;
    int initsSeenBeforeDialogInit = -1;
    void OnDialogInit(HWND) override { events.push_back("init"); }
    void OnChildCreated(HWND, HWND child) override
    {
        events.push_back("child " + std::to_string(GetDlgCtrlID(child)));
    }
    void OnWindowDestroyed(HWND window) override
    {
        // Reports one id only, so that other windows going away do not disturb the expected list.
        // The id must still be readable during this call.
        if (GetDlgCtrlID(window) == 4711)
            events.push_back("destroyed 4711");
    }
};

class CInitRecordingDialog : public CDialog
{
public:
    // Holds a reference, so the observer must outlive the dialog; the test declares it first.
    explicit CInitRecordingDialog(CRecordingObserver& o) : CDialog(kTemplate), m_observer(o) {}
    BOOL OnInitDialog() override
    {
        m_observer.events.push_back("WM_INITDIALOG");
        return TRUE;
    }

private:
    CRecordingObserver& m_observer;
};

} // namespace

TEST_F(LayerTest, ObserversSeeDialogsBeforeInitialisationAndLaterChildren)
{
    CRecordingObserver observer;
    AddWindowObserver(&observer);
    CInitRecordingDialog dlg(observer);
    ASSERT_TRUE(dlg.Create(kTemplate));
    HWND later = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 12, dlg.m_hWnd, 4711);
    ASSERT_NE(later, nullptr);
    DestroyWindow(later);
    // Removed before the dialog is destroyed, so nothing from that is recorded, and before the
    // local observer goes out of scope.
    RemoveWindowObserver(&observer);
    // The observer hears of the dialog before its WM_INITDIALOG. The template's own controls give
    // no child event; the edit made later does.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"init", "WM_INITDIALOG", "child 4711", "destroyed 4711"}));
    dlg.DestroyWindow();
}

TEST_F(LayerTest, MainActiveAndPointedWindows)
{
    CColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    SetMainWindow(&dlg);
    EXPECT_EQ(AfxGetMainWnd(), &dlg);
    CWnd* edit = dlg.GetDlgItem(1002);
    edit->SetFocus();
    PumpGuiEvents();
    // The focus is in the edit, but the active window is the top-level dialog around it.
    EXPECT_EQ(GetActiveWindow(), dlg.m_hWnd);

    RECT r;
    edit->GetWindowRect(&r);
    // Three pixels in from the corner, so that the point lies clearly inside the edit and not on
    // its edge.
    EXPECT_EQ(WindowFromPoint(POINT{r.left + 3, r.top + 3}), edit->m_hWnd);
    dlg.DestroyWindow();
    // Destroying the main window makes AfxGetMainWnd answer null without SetMainWindow having been
    // called.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    SetMainWindow(nullptr);
}

TEST_F(LayerTest, MenusIconsAndBitmapsComeFromResources)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(29060));
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 5);
    CString text;
    file->GetMenuString(33035, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Exportera...");
    EXPECT_TRUE(menu.GetMenuState(33155, MF_BYCOMMAND) & MF_GRAYED);
    CMenu help;
    // A menu without items loads and has a count of 0, unlike an unknown number, for which
    // LoadMenu fails.
    ASSERT_TRUE(help.LoadMenu(29061));
    EXPECT_EQ(help.GetMenuItemCount(), 0);
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(1));

    struct Bad
    {
        const char* text;
        const char* error;
    } bad[] = {{"MENU 1\nMENUITEM x \"a\"\nEND\n", "line 2"},
               {"MENU 1\nPOPUP \"a\"\nEND\n", "line 4: menu without END"},
               {"MENUITEM 1 \"a\"\n", "line 1"},
               {"MENU 1\nMENUITEM 2 \"a\" BLINKING\nEND\n", "line 2"}};
    for (const Bad& b : bad)
    {
        std::vector<MenuTemplate> out;
        CString error;
        EXPECT_FALSE(ParseMenuTemplates(b.text, out, error)) << b.text;
        // Position 0 means the message begins with the expected text; what follows it is free.
        EXPECT_EQ(error.Find(b.error), 0) << error.GetString();
        EXPECT_TRUE(out.empty());
    }

    // The program icon: 16 x 16 of our own drawing, set on a dialog.
    HICON icon = LoadImage(nullptr, MAKEINTRESOURCE(2), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(GetIconPixels(icon, &w, &h, &pixels));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(pixels[0], 0u);                    // transparent corner
    // Pixels are stored row by row, so this is index 135, row 8 and column 7. The top byte is the
    // alpha, and 0xFF is opaque.
    EXPECT_EQ(pixels[8 * 16 + 7] >> 24, 0xFFu);  // the page
    CColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    // WM_SETICON returns the icon it replaces: none the first time, and then the one just set when
    // null takes it away.
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(dlg.SendMessage(WM_SETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
    dlg.DestroyWindow();

    // A bitmap resource by number and by name; one that does not decode gives none.
    const uint8_t notAnImage[] = {'B', 'M', 1, 2, 3};
    RegisterBitmapResource(MAKEINTRESOURCE(300), notAnImage, sizeof notAnImage);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(300)), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, "SAKNAS"), nullptr);
    // Unregistered while the local byte array still exists, so the registration does not outlive
    // its data.
    UnregisterBitmapResources();
}

// The bounded wait of the window tests: it ends as soon as the state holds, reached through
// the toolkit's events, and answers false once its time is up.
TEST_F(LayerTest, WaitingForTheToolkitEndsWithTheStateOrAtTheBound)
{
    bool reached = false;
    // The call is queued and runs when the toolkit handles its events, so the wait succeeds only
    // if it pumps them. A loop that merely slept would time out.
    wxTheApp->CallAfter([&] { reached = true; });
    EXPECT_TRUE(WaitForGui([&] { return reached; }));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForGui([] { return false; }, 200));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    // A loose upper bound: a loaded machine may overshoot the 200 milliseconds, but a wait that
    // ignored its limit would be noticed.
    EXPECT_LT(waited, std::chrono::seconds(30));
}
