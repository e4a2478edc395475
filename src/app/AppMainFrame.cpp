/*
 * Builds and runs the program's main window on top of wxWidgets and GTK. Creation fills the menu
 * bar and tool bar, binds the toolkit's events and registers hosts through which other libraries
 * reach the frame by one file-wide pointer. Toolkit events become window messages for the message
 * map; commands go along the frame's own route first and then to the startup registry, and the
 * idle pass asks that same route for the state of menu items and buttons. Destruction saves the
 * window position and undoes the registrations. The navigator's pane has to exist before a saved
 * layout can be loaded.
 */
#include "app/AppMainFrame.h"
#include "app/BaseDialog2.h"
#include "app/DialogView.h"
#include "app/Help.h"
// The pop-up menus' update pass
#include "app/PopupMenuUpdate.h"
#include "app/NavigateBar.h"
#include "app/NavigateDlg.h"

#include "platform/gui/ControlBars.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WndImpl.h"
#include "platform/gui/WxText.h"
#include "system/AppSupport.h"
#include "values/StrUtil.h"

#include "app/AppRuntime.h"
#include "app/PageViewTable.h"
#include "platform/gui/View.h"
#include "app/ProgramSession.h"
#include "system/Shell.h"
#include "ui/controls/CalculatorDlg.h"
#include "ui/controls/PBmpMenu.h"
#include "ui/controls/trees/PTreeRepr.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/WindowFunctions.h"

#include <gtk/gtk.h>
#include <wx/artprov.h>
#include <wx/aui/aui.h>
#include <wx/panel.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/dcmemory.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace {

// Set when WM_CREATE arrives and cleared in OnDestroy, or at the latest in the destructor. The
// hosts below look it up at each call instead of keeping a frame of their own, so they can outlive
// it.
CAppMainFrame* g_mainFrame = nullptr;

// The tool bar: 0 is a separator; 40831 is the place of the help search box.
const UINT kToolBarButtons[] = {32803, 0,     40803, 0,     40806, 40807, 40808, 40809, 0,
                                33141, 0,     33023, 0,     33018, 33046, 0,     32860, 32861,
                                32867, 40831, 0,     57670, 0,     40772, 33094};

// The desktop theme's picture for each button.
const char* ArtFor(UINT id)
{
    switch (id)
    {
    case 32803: return wxART_GO_HOME;
    case 40803: return wxART_DELETE;
    case 40806: return wxART_GOTO_FIRST;
    case 40807: return wxART_GO_BACK;
    case 40808: return wxART_GO_FORWARD;
    case 40809: return wxART_GOTO_LAST;
    case 33141: return wxART_PRINT;
    case 33023: return wxART_EXECUTABLE_FILE;
    case 33018: return wxART_REPORT_VIEW;
    case 33046: return wxART_TICK_MARK;
    case 32860: return wxART_LIST_VIEW;
    case 32861: return wxART_HELP_SIDE_PANEL;
    case 32867: return wxART_INFORMATION;
    case 57670: return wxART_HELP;
    case 40772: return wxART_PLUS;
    case 33094: return wxART_HELP_BOOK;
    // An id without a case, such as 40831 from the list above, still gets a picture this way,
    // which keeps pictures and buttons in step.
    default: return wxART_MISSING_IMAGE;
    }
}

// A 19 x 19 picture: the theme's, else a plain square, so that a bare desktop still shows
// every button.
wxBitmap ToolPicture(UINT id)
{
    wxBitmap b = wxArtProvider::GetBitmap(ArtFor(id), wxART_TOOLBAR, wxSize(19, 19));
    if (b.IsOk())
        return b;
    wxBitmap square(19, 19);
    wxMemoryDC dc(square);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(wxBrush(wxColour(0x3C, 0x6E, 0xA8)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRoundedRectangle(2, 2, 15, 15, 3);
    // The bitmap has to leave the drawing context before it is used elsewhere; wxWidgets does not
    // allow other use of a bitmap that a context still has selected.
    dc.SelectObject(wxNullBitmap);
    return square;
}

// Gives null for a null window, for one without a toolkit window and for one whose toolkit window
// is no MDI parent frame, so callers need just one test.
wxMDIParentFrame* ParentFrameOf(const CWnd* w)
{
    return w ? dynamic_cast<wxMDIParentFrame*>(w->GetWx()) : nullptr;
}

int TextWidth(wxWindow* w, const wxString& text)
{
    int width = 0, height = 0;
    w->GetTextExtent(text, &width, &height);
    return width;
}

// What the application framework asks of the main frame.
class CMainFrameHost : public CFrameworkHost
{
public:
    BOOL QueryCommand(UINT commandId, CCmdUI* ui) override
    {
        CAppMainFrame* frame = g_mainFrame;
        if (!frame)
            return FALSE;
        AFX_CMDHANDLERINFO info{};
        BOOL has = frame->OnCmdMsg(commandId, 0, nullptr, &info);
        if (ui)
        {
            ui->m_nID = commandId;
            // DoUpdate stands left of the || so that it runs even when a handler was found; the
            // other order would skip it and leave the ui without its state.
            has = ui->DoUpdate(frame, FALSE) || has;
        }
        return has;
    }
    BOOL ShowShortcutMenu(int helpId, CWnd* wnd) override
    {
        if (!g_mainFrame)
            return FALSE;
        g_mainFrame->ShowShortcutMenu(helpId, wnd);
        return TRUE;
    }
    BOOL TranslateMainAccelerator(MSG* msg) override
    {
        return g_mainFrame ? g_mainFrame->TranslateMainAccelerator(msg) : FALSE;
    }
    void ResetNavigatorSelection() override
    {
        if (g_mainFrame)
            g_mainFrame->ResetNavigatorSelection();
    }
    int GetMainWindowWidth() override
    {
        wxWindow* w = g_mainFrame ? g_mainFrame->GetWx() : nullptr;
        return w ? w->GetSize().GetWidth() : 0;
    }
    void Help(DWORD data, UINT command) override { CallAppWinHelp(data, command); }

    // The navigator bar and its panels answer for the navigator.
    BOOL ShowPanel(int panel, BOOL show, int view) override { return NavigatorShowPanel(panel, show, view); }
    BOOL SelectPageInPanel(int panel, const char* path, BOOL open) override
    {
        return NavigatorSelectPageInPanel(panel, path, open);
    }
    CNavigatorPanel* GetPanel(int panel) override { return NavigatorGetPanel(panel); }
    BOOL IsNavigatorBarVisible() override { return NavigatorBarIsVisible(); }
    BOOL NavigatorBarHasFocus() override { return NavigatorBarHasFocusNow(); }
    void FocusNavigatorBar() override { NavigatorBarTakeFocus(); }
    void CancelNavigatorShowDelay() override { NavigatorCancelShowDelay(); }
    void ClearNavigationLock() override { CNavigateDlg::ClearNavigationLock(); }
    void PostNavigatorVisibilityCheck() override { NavigatorPostVisibilityCheck(); }
    int GetInfolineViewNumber() override { return NavigatorInfolineViewNumber(); }
    BOOL IsAppActivationChanging() override { return g_mainFrame && g_mainFrame->m_activatingTopLevel; }
};

// The status bar of the main frame for the window functions of the dialog library.
class CFramePaneHost : public CStatusPaneHost
{
public:
    wxStatusBar* Bar() { return g_mainFrame ? g_mainFrame->GetStatusBar() : nullptr; }
    bool HasPane(int pane) override
    {
        wxStatusBar* bar = Bar();
        return bar && pane >= 0 && pane < bar->GetFieldsCount();
    }
    // GTK draws a field's text inside a padding that a Windows pane does not have; it is
    // counted to the text, so that "text plus 2" shows the whole text here too.
    int MeasureText(const char* text) override
    {
        if (!Bar())
            return 0;
        // An empty text gets no padding: a text 40 wide counts as 54, an empty one as 0.
        int width = TextWidth(Bar(), ToWx(text));
        return width == 0 ? 0 : width + kFieldPadding;
    }
    static constexpr int kFieldPadding = 14;
    int GetPaneWidth(int pane) override { return Bar() ? Bar()->GetStatusWidth(pane) : 0; }
    // The toolkit takes widths and styles only as whole arrays, so the present values of the
    // fields are read first, the entry of this pane is changed and all are written back. The pane
    // has to be one that HasPane accepts, since it indexes both arrays. A null text leaves the
    // shown text as it is.
    void SetPane(int pane, int width, bool noBorders, const char* text) override
    {
        wxStatusBar* bar = Bar();
        std::vector<int> widths(static_cast<size_t>(bar->GetFieldsCount()));
        std::vector<int> styles(widths.size());
        for (size_t i = 0; i < widths.size(); ++i)
        {
            widths[i] = bar->GetStatusWidth(static_cast<int>(i));
            styles[i] = bar->GetStatusStyle(static_cast<int>(i));
        }
        // The first pane stretches over what the others leave.
        if (pane > 0)
            widths[static_cast<size_t>(pane)] = width;
        // Without noBorders the pane keeps the style it has; a border taken away earlier does not
        // come back by this call.
        if (noBorders)
            styles[static_cast<size_t>(pane)] = wxSB_FLAT;
        bar->SetStatusWidths(static_cast<int>(widths.size()), widths.data());
        bar->SetStatusStyles(static_cast<int>(styles.size()), styles.data());
        if (text)
            bar->SetStatusText(ToWx(text), pane);
    }
};

CFramePaneHost& FramePaneHost()
{
    // A function static lasts until the program ends, so the pointer handed to SetStatusPaneHost
    // stays valid after the frame is gone. The same holds for the framework host below.
    static CFramePaneHost host;
    return host;
}

CMainFrameHost& MainFrameHost()
{
    static CMainFrameHost host;
    return host;
}

} // namespace

CAppMainFrame* GetAppMainFrame()
{
    return g_mainFrame;
}

// ---- CMDIFrameWndPEx ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIFrameWndPEx, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWndPEx, CMDIFrameWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

LRESULT CMDIFrameWndPEx::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A nonzero wParam is the number of a string resource, and lParam is then ignored; with zero,
    // lParam itself points to the text. Of a resource text only the part before its last line
    // break is shown, so "Print", a line break and "Prints the page" show as "Print".
    if (wParam != 0)
    {
        CString text = LoadResString(static_cast<UINT>(wParam));
        int nl = text.ReverseFind('\n');
        SetMessageText(nl < 0 ? text : text.Left(nl));
        return 0;
    }
    SetMessageText(reinterpret_cast<const char*>(lParam));
    return 0;
}

// Does nothing for a plain frame of this class; CAppMainFrame has its own, which writes to status
// pane 0.
void CMDIFrameWndPEx::SetMessageText(const char*)
{
}

// ---- CAppMainFrame ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CAppMainFrame, CMDIFrameWndPEx)

BEGIN_MESSAGE_MAP(CAppMainFrame, CMDIFrameWndPEx)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    ON_MESSAGE(WM_APP_MAYCLOSE, OnMayClose)
    ON_MESSAGE(WM_APP_ACTIVATE, OnActivateRequest)
    ON_MESSAGE(WM_MDINEXT, OnMDINext)
    ON_COMMAND(33003, OnNextWindow)
    ON_COMMAND(57680, OnNextWindow)
    ON_COMMAND(33002, OnPreviousWindow)
    ON_COMMAND(57681, OnPreviousWindow)
    ON_COMMAND_RANGE(57649, 57652, OnWindowArrange)
    ON_COMMAND(57665, OnAppExit)
    ON_MESSAGE(CPM_OPENDOCUMENT, OnOpenDocument)
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_COMMAND(40772, OnCalculator)
    ON_COMMAND(40773, OnCloseFrameCommand)
    ON_COMMAND(40775, OnVersionNews)
    ON_COMMAND(40776, OnCloseActiveWindow)
    ON_COMMAND(40777, OnCloseAllWindows)
    ON_COMMAND(40778, OnSupportPages)
    ON_COMMAND(40779, OnOnlineSupport)
    ON_COMMAND(40783, OnNothing)
    ON_COMMAND(40825, OnHelpContents)
    ON_UPDATE_COMMAND_UI(40778, OnUpdateBrowserCommand)
    ON_UPDATE_COMMAND_UI(40779, OnUpdateBrowserCommand)
    ON_UPDATE_COMMAND_UI(40781, OnUpdateBrowserCommand)
    ON_UPDATE_COMMAND_UI(40782, OnUpdateBrowserCommand)
    ON_UPDATE_COMMAND_UI(40783, OnUpdateBrowserCommand)
    ON_UPDATE_COMMAND_UI(33003, OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI(33002, OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI(57680, OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI(57681, OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI_RANGE(57650, 57652, OnUpdateWindowArrange)
    ON_UPDATE_COMMAND_UI(57649, OnUpdateActiveChild)
    ON_UPDATE_COMMAND_UI(40776, OnUpdateActiveChild)
    ON_UPDATE_COMMAND_UI(40772, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(40775, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57665, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CAppMainFrame::CAppMainFrame()
    : m_buttons(std::begin(kToolBarButtons), std::end(kToolBarButtons))
{
}

CAppMainFrame::~CAppMainFrame()
{
    // OnDestroy normally has cleared the pointer already. The test keeps a frame that is deleted
    // late from wiping out the registration of a newer one.
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    // Help: the search box goes with the frame.
    SetHelpSearchFocuser(nullptr);
}

bool CAppMainFrame::UseOfficeXPMenuStyle()
{
    CAppSupport* app = GetAppSupport();
    return app && app->GetProfileInt(app->profileSection, "OFFICEXPMENUSTYLE", 0) != 0;
}

BOOL CAppMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWndPEx::PreCreateWindow(cs))
        return FALSE;
    CAppSupport* app = GetAppSupport();
    // Both menu settings are read here because OnCreate converts the menus while the window is
    // being created, and the conversion depends on them. NOBITMAPMENUES works in reverse: a value
    // other than 0 turns the pictures off, and a missing setting leaves them on.
    m_bitmapMenus = app && app->GetProfileInt(app->profileSection, "NOBITMAPMENUES", 0) != 0 ? 0 : 1;
    m_menuStyle = UseOfficeXPMenuStyle();
    return TRUE;
}

BOOL CAppMainFrame::LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    // Has to be set before Create: WM_CREATE arrives during that call, and OnCreate uses this
    // number to find the menu template and the accelerator table.
    m_nIDHelp = idResource;
    CString title = LoadResString(0xE000);
    return Create(nullptr, title, style, CRect(0, 0, 0, 0), parent, nullptr, 0, context);
}

wxMenuBar* CAppMainFrame::GetMenuBar() const
{
    wxMDIParentFrame* f = ParentFrameOf(this);
    return f ? f->GetMenuBar() : nullptr;
}

LRESULT CAppMainFrame::OnCreateMessage(WPARAM, LPARAM)
{
    // Registered before OnCreate, so that what runs during creation already finds the frame. If
    // creation fails, destroying the window leads to OnDestroy, which takes the pointer back.
    g_mainFrame = this;
    int result = OnCreate();
    if (result == -1)
        DestroyWindow();
    return result;
}

// Returns 0, or -1 when the toolkit frame is missing or the tool bar cannot be made;
// OnCreateMessage then destroys the window. A missing menu template is no failure: creation goes
// on without a menu bar.
int CAppMainFrame::OnCreate()
{
    wxMDIParentFrame* frame = ParentFrameOf(this);
    if (!frame)
        return -1;
    if (const MenuTemplate* t = FindMenuTemplate(m_nIDHelp))
    {
        auto* bar = new wxMenuBar;
        for (const MenuTemplateItem& item : t->items)
        {
            // Only drop-down menus get into the bar; a plain command or a separator at the top
            // level of the template is dropped.
            if (item.kind != MenuTemplateItem::Popup)
                continue;
            CMenu sub;
            sub.CreatePopupMenu();
            MenuTemplate part;
            part.items = item.items;
            FillMenuFromTemplate(sub, part);
            // Detach takes the menu away from the local CMenu, whose destructor would otherwise
            // destroy it. The menu bar owns it from Append on, and the frame owns the bar after
            // SetMenuBar.
            auto* menu = reinterpret_cast<wxMenu*>(sub.Detach());
            ConvertMenuToBitmapMenu(menu);
            bar->Append(menu, ToWx(item.text));
        }
        frame->SetMenuBar(bar);
    }
    if (!m_buttons.empty() && !CreateToolBar())
        return -1;
    m_accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDHelp));
    BindCommandEvents();
    // The former framework host is kept because OnDestroy puts it back; the status pane host is
    // simply set to null there.
    m_previousHost = SetFrameworkHost(&MainFrameHost());
    SetStatusPaneHost(&FramePaneHost());
    // Keys of the tree windows that the tree does not use go to the frame's accelerators.
    SetTreeAcceleratorHook([](MSG* msg) { return g_mainFrame && g_mainFrame->TranslateMainAccelerator(msg) != FALSE; });
    // Folders the program opens are opened from the frame's queue.
    SetOpenDocumentWindow(m_hWnd);
    // The program's icon, large and small.
    if (HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(2)))
    {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        m_previousSmallIcon = reinterpret_cast<HICON>(SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(icon)));
    }
    return 0;
}

namespace {

// Separators at the start or the end of a menu, and the second of two, go.
void RemoveSuperfluousSeparators(wxMenu* menu)
{
    // Starting with true makes a separator at the very top count as a repeated one. The list is
    // copied because Destroy changes the menu's own. With S for a separator, S A S S B S becomes A
    // S B S in the loop, and the step after it takes the last S.
    bool previousSeparator = true;
    std::vector<wxMenuItem*> items(menu->GetMenuItems().begin(), menu->GetMenuItems().end());
    for (wxMenuItem* item : items)
    {
        if (item->IsSeparator() && previousSeparator)
        {
            menu->Destroy(item);
            continue;
        }
        previousSeparator = item->IsSeparator();
    }
    if (menu->GetMenuItemCount() > 0)
    {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (last && last->IsSeparator())
            menu->Destroy(last);
    }
}

} // namespace

// Gives the first converted item with this command number, or null. Items that open a submenu are
// stored under 0, so 0 does not point to one particular item. The entry stays where it is when the
// list grows, but RestoreMenu and OnDestroy delete it, so the pointer should not be kept.
const MENUENTRY* CAppMainFrame::FindMenuEntry(UINT id) const
{
    for (const ConvertedItem& c : m_menuEntries)
        if (c.entry && c.entry->id == id)
            return c.entry.get();
    return nullptr;
}

// Turns the raw item texts into what the user sees, a caption with its accelerator and a small
// picture, while m_menuEntries keeps the full text for FindMenuEntry and RestoreMenu. It runs at
// creation and again when a menu of the bar opens, so it has to leave finished items alone; an
// item counts as finished once its pointer stands in m_menuEntries.
void CAppMainFrame::ConvertMenuToBitmapMenu(wxMenu* menu)
{
    if (!menu)
        return;
    std::vector<wxMenuItem*> items(menu->GetMenuItems().begin(), menu->GetMenuItems().end());
    for (wxMenuItem* item : items)
    {
        // Submenus are entered before the test for finished items, so commands added later to an
        // already converted submenu are still found.
        if (item->IsSubMenu())
            ConvertMenuToBitmapMenu(item->GetSubMenu());
        const UINT id = item->IsSeparator() || item->IsSubMenu() ? 0 : CommandFromWxMenuId(item->GetId());
        // Without the Office XP style, separators and items without a command number are passed
        // over. With it, and with bitmap menus on, a separator gets an empty entry and is not
        // changed otherwise.
        if (!m_menuStyle && id == 0 && !item->IsSubMenu())
            continue;
        bool converted = std::any_of(m_menuEntries.begin(), m_menuEntries.end(),
                                     [item](const ConvertedItem& c) { return c.item == item; });
        // With bitmap menus off nothing is recorded, so this test stops no item then; each pass
        // simply cuts the text at its first '|' again if there is one.
        if (converted)
            continue;
        if (item->IsSeparator())
        {
            if (m_bitmapMenus)
                m_menuEntries.push_back({item, std::make_unique<MENUENTRY>()});
            continue;
        }
        CMenu* wrapper = CMenu::FromHandle(reinterpret_cast<HMENU>(menu));
        const UINT position = static_cast<UINT>(menu->GetMenuItems().IndexOf(item));
        CString text;
        wrapper->GetMenuString(position, text, MF_BYPOSITION);
        text = GetMenuItemText(id, text);
        // The state is noted here and put back after the changes, since a new text or a new
        // insertion could lose the tick or the enabling.
        const bool enabled = item->IsEnabled();
        const bool checked = item->IsCheckable() && item->IsChecked();
        const CBmpMenuText parts = SplitBmpMenuText(text);
        if (m_bitmapMenus)
        {
            auto entry = std::make_unique<MENUENTRY>();
            entry->text = text;
            entry->id = id;
            entry->mnemonic = MenuMnemonic(parts.caption);
            m_menuEntries.push_back({item, std::move(entry)});
            // The picture name is left out of the shown text: it serves only to find the bitmap
            // below. The tab makes the toolkit set the accelerator apart at the right edge.
            CString shown = parts.caption;
            if (!parts.accelerator.IsEmpty())
                shown += "\t" + parts.accelerator;
            if (shown != text)
                wrapper->SetMenuText(position, MF_BYPOSITION, shown);
            const uint8_t* data = nullptr;
            size_t size = 0;
            if (!parts.picture.IsEmpty() && FindBitmapResource(parts.picture, &data, &size))
            {
                wxMemoryInputStream stream(data, size);
                wxImage image(stream, wxBITMAP_TYPE_ANY);
                if (image.IsOk())
                {
                    // Magenta is the transparent colour of the pictures.
                    image.SetMaskColour(255, 0, 255);
                    // GTK takes an item's picture only when the item is inserted.
                    menu->Remove(item);
                    // Remove gives the item back without deleting it, so its pointer in
                    // m_menuEntries stays good, and Insert returns it to the position noted
                    // before. Nearest scaling copies whole pixels; a blending method would mix
                    // magenta into the edges, and those pixels would no longer match the mask
                    // colour.
                    item->SetBitmap(wxBitmap(image.Rescale(16, 16, wxIMAGE_QUALITY_NEAREST)));
                    menu->Insert(position, item);
                }
            }
        }
        else if (int bar = text.Find('|'); bar >= 0)
            wrapper->SetMenuText(position, MF_BYPOSITION, text.Left(bar));
        item->Enable(enabled);
        if (item->IsCheckable())
            item->Check(checked);
    }
    RemoveSuperfluousSeparators(menu);
}

// Takes back the text changes of ConvertMenuToBitmapMenu: a recorded item gets its full text again
// and loses its entry, so that a later conversion treats it as new. Items without an entry are
// left as they are, but their submenus are still searched.
void CAppMainFrame::RestoreMenu(wxMenu* menu)
{
    if (!menu)
        return;
    std::vector<wxMenuItem*> items(menu->GetMenuItems().begin(), menu->GetMenuItems().end());
    for (wxMenuItem* item : items)
    {
        // The submenu is done before the entry is looked up, because the nested call erases
        // entries and would make an iterator found earlier invalid.
        if (item->IsSubMenu())
            RestoreMenu(item->GetSubMenu());
        auto it = std::find_if(m_menuEntries.begin(), m_menuEntries.end(),
                               [item](const ConvertedItem& c) { return c.item == item; });
        if (it == m_menuEntries.end())
            continue;
        if (!item->IsSeparator())
        {
            const bool enabled = item->IsEnabled();
            const bool checked = item->IsCheckable() && item->IsChecked();
            CMenu* wrapper = CMenu::FromHandle(reinterpret_cast<HMENU>(menu));
            wrapper->SetMenuText(static_cast<UINT>(menu->GetMenuItems().IndexOf(item)), MF_BYPOSITION, it->entry->text);
            item->Enable(enabled);
            if (item->IsCheckable())
                item->Check(checked);
        }
        m_menuEntries.erase(it);
    }
}

bool CAppMainFrame::CreateToolBar()
{
    // The tool bar needs its frame for the context menu that CPToolBar::OnContextMenu opens;
    // without it a right click does nothing.
    m_wndToolBar.m_frame = this;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
                               AFX_IDW_TOOLBAR))
        return false;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndToolBar.SetSizes(SIZE{26, 25}, SIZE{19, 19});
    m_wndToolBar.SetHeight(29);
    // One picture per button, the disabled ones greyed.
    std::vector<wxBitmap> normal, disabled;
    for (UINT id : m_buttons)
        if (id != ID_SEPARATOR)
        {
            // Separators get no picture, but the place of the search box does, as its number is
            // not 0. The pictures follow the order of the remaining buttons, so both lists are
            // filled from m_buttons in one pass and have the same length.
            normal.push_back(ToolPicture(id));
            disabled.push_back(normal.back().ConvertToDisabled());
        }
    m_wndToolBar.SetImageLists(normal, normal, disabled);
    return m_wndToolBar.SetButtons(m_buttons.data(), static_cast<int>(m_buttons.size())) != FALSE;
}

bool CAppMainFrame::CreateToolBarTextField(int position)
{
    if (!GetToolBar())
        return false;
    // For a separator the last number is its width, so the 150 here and the width of the label
    // below belong together.
    m_wndToolBar.SetButtonInfo(position, ID_SEPARATOR, TBBS_SEPARATOR, 150);
    // A borderless left-aligned label that page views write in.
    m_toolBarText = new wxStaticText(GetToolBar(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1),
                                     wxST_NO_AUTORESIZE | wxALIGN_LEFT);
    if (!m_wndToolBar.SetChildAt(position, m_toolBarText, true))
        return false;
    // Noted only after the label sits in the bar; until then GetToolBarTextWidth gives 0.
    m_textFieldPosition = position;
    return true;
}

bool CAppMainFrame::CreateHelpSearchBox()
{
    // A negative index means that the button list has no place for the box. The method then ends
    // before it registers the focus function, and the bar stays without a search box.
    int index = m_wndToolBar.CommandToIndex(ID_HELP_SEARCH_PLACE);
    if (index < 0 || !GetToolBar())
        return false;
    m_wndToolBar.SetButtonInfo(index, ID_HELP_SEARCH_PLACE, TBBS_SEPARATOR, 180);
    m_helpSearch = new wxSearchCtrl(GetToolBar(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(180, -1));
    m_helpSearch->SetDescriptiveText(ToWx("Sök i hjälpen"));
    m_helpSearch->ShowCancelButton(false);
    // Help: the box runs the keyword search, and command 40774 gives it the focus.
    m_helpSearch->Bind(wxEVT_SEARCH, [](wxCommandEvent& event) { RunHelpSearch(FromWx(event.GetString())); });
    // The box is the toolkit's own, outside the key road of the program's windows: its keys are
    // offered to the main window's shortcuts as every other control's are, except the keys
    // that edit its text.
    m_helpSearch->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // The modifier state is brought in line with this event first, as a shortcut also depends
        // on Ctrl, Shift and Alt. A key that a shortcut takes is not skipped and so does not reach
        // the box; an editing key, a key without a virtual code or one that no shortcut wants goes
        // on to it by Skip.
        SyncModifierKeys(event.RawControlDown(), event.ShiftDown(), event.AltDown());
        const UINT vk = VirtualKeyFromWx(event.GetKeyCode());
        MSG msg{m_hWnd, event.AltDown() ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1};
        if (vk && !IsTextEditingKey(msg, true) && TranslateMainAccelerator(&msg))
            return;
        event.Skip();
    });
    // The function keeps a pointer to this frame, which is why the destructor has to withdraw it.
    SetHelpSearchFocuser([this] {
        if (m_helpSearch)
            m_helpSearch->SetFocus();
    });
    return m_wndToolBar.SetChildAt(index, m_helpSearch) != FALSE;
}

CString CAppMainFrame::GetHelpSearchCue() const
{
    return m_helpSearch ? FromWx(m_helpSearch->GetDescriptiveText()) : CString();
}

void CAppMainFrame::PositionHelpSearchBox()
{
    // The desktop's tool bar keeps its child windows in their places.
    if (wxToolBar* bar = GetToolBar())
        bar->Realize();
}

void CAppMainFrame::SetToolBarText(const char* text)
{
    if (m_toolBarText)
        m_toolBarText->SetLabel(ToWx(text));
}

int CAppMainFrame::GetToolBarTextWidth() const
{
    // The width the desktop's tool bar gave the field's place.
    return m_textFieldPosition < 0 ? 0 : m_wndToolBar.GetItemWidth(m_textFieldPosition);
}

CString CAppMainFrame::GetToolBarText() const
{
    return m_toolBarText ? FromWx(m_toolBarText->GetLabel()) : CString();
}

bool CAppMainFrame::CreateStatusPanes(int paneWidth)
{
    // Pane 0 takes the messages and stretches, panes 1 to 3 get the given width, and the last two
    // show Caps Lock and Num Lock. The idle message at the end goes to pane 0, so it has to wait
    // until the panes are made.
    static const UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR,      ID_SEPARATOR,
                                       ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 6))
        return false;
    m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS | SBPS_STRETCH, paneWidth);
    for (int pane = 1; pane < 4; ++pane)
        m_wndStatusBar.SetPaneInfo(pane, ID_SEPARATOR, SBPS_NORMAL, paneWidth);
    SetMessageText(LoadResString(AFX_IDS_IDLEMESSAGE));
    return true;
}

int CAppMainFrame::GetStatusPaneCount() const
{
    return m_wndStatusBar.GetCount();
}

// Goes through the window function of the same name, which takes the text first and the pane
// second. The leading :: is needed, since a plain call would look up this method itself.
void CAppMainFrame::SetStatusPaneText(int pane, const char* text)
{
    ::SetStatusPaneText(text, pane);
}

CString CAppMainFrame::GetStatusPaneText(int pane) const
{
    return m_wndStatusBar.GetPaneText(pane);
}

void CAppMainFrame::SetMessageText(const char* text)
{
    m_wndStatusBar.SetPaneText(0, text);
}

// The base class's route comes first, so a registered handler only gets what that route left
// unhandled. Of the registry's two kinds, update handlers fill in a CCmdUI and command handlers
// act; a code that is neither an update request nor 0 ends with FALSE.
BOOL CAppMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CMDIFrameWndPEx::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Handlers that the program's libraries registered for the main frame.
    CStartupRegistry& registry = GetStartupRegistry();
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI))
    {
        const CStartupRegistry::UpdateHandler* update = registry.FindUpdate(id);
        // An empty function object counts as no handler, and so does an update request that brings
        // no CCmdUI in extra.
        if (!update || !*update || !extra)
            return FALSE;
        (*update)(static_cast<CCmdUI*>(extra));
        return TRUE;
    }
    if (code != 0)
        return FALSE;
    const CStartupRegistry::CommandHandler* handler = registry.FindCommand(id);
    if (!handler || !*handler)
        return FALSE;
    // With handlerInfo the caller only asks who would handle the command, so the answer is given
    // and the handler does not run. QueryCommandState and CMainFrameHost::QueryCommand rely on
    // this; an action started here would run at every idle pass.
    if (handlerInfo)
    {
        handlerInfo->pTarget = this;
        return TRUE;
    }
    (*handler)();
    return TRUE;
}

namespace {

// Records what an update handler says, for one command.
class CStateCmdUI : public CCmdUI
{
public:
    // QueryCommandState reads the flag set here to tell a handler that chose the enabling from one
    // that merely set a tick.
    void Enable(BOOL on) override { enabled = on != FALSE; m_bEnableChanged = TRUE; }
    void SetCheck(int check) override { checked = check != 0; }
    void SetText(const char*) override {}
    bool enabled = true;
    bool checked = false;
};

} // namespace

void CAppMainFrame::QueryCommandState(UINT id, bool& enabled, bool& checked)
{
    CStateCmdUI ui;
    ui.m_nID = id;
    bool updated = ui.DoUpdate(this, FALSE) != FALSE;
    enabled = ui.enabled;
    checked = ui.checked;
    // A handler that only calls SetCheck(1) gives checked as true but leaves the flag off, so the
    // enabling is then found by looking for a command handler. Numbers from 0xF000 up skip that
    // search and keep what the ui holds, which starts as enabled.
    if (updated && ui.m_bEnableChanged)
        return;
    // Without an update rule a command is enabled where something on the route handles it.
    if (id < 0xF000)
    {
        AFX_CMDHANDLERINFO info{};
        enabled = OnCmdMsg(id, 0, nullptr, &info) != FALSE;
    }
}

namespace {

// An entry that opens a submenu keeps its own state whatever its commands say; only the commands
// inside are asked, at any depth.
void UpdateMenuItems(CAppMainFrame* frame, wxMenu* menu)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            UpdateMenuItems(frame, item->GetSubMenu());
            continue;
        }
        bool enabled = true, checked = false;
        frame->QueryCommandState(CommandFromWxMenuId(item->GetId()), enabled, checked);
        item->Enable(enabled);
        if (item->IsCheckable())
            item->Check(checked);
    }
}

} // namespace

// OnEnterIdle calls this while the frame is shown, so each update handler runs very often, for the
// menus and once more for a button with the same command.
void CAppMainFrame::UpdateCommandUI()
{
    if (wxMenuBar* bar = GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            UpdateMenuItems(this, bar->GetMenu(i));
    if (wxToolBar* bar = GetToolBar())
        for (UINT id : m_buttons)
        {
            if (id == 0 || id == ID_HELP_SEARCH_PLACE || !bar->FindById(CommandToWxMenuId(id)))
                continue;
            // A button takes over only the enabled state; the tick of the command is shown in the
            // menus alone.
            bool enabled = true, checked = false;
            QueryCommandState(id, enabled, checked);
            bar->EnableTool(CommandToWxMenuId(id), enabled);
        }
    m_wndStatusBar.UpdateIndicators();
}

namespace {

void KeepKeysInFrame(wxMDIParentFrame& frame)
{
    // The keyboard left with no window of the frame (the last page closed while the navigator
    // is hidden) goes to the frame's own client area: keys that reach no window of the program
    // reach none of the shortcuts its menus show either.
    if (!frame.IsActive() || wxWindow::FindFocus() || !frame.m_wxwindow || !GTK_IS_WINDOW(frame.m_widget) ||
        gtk_window_get_focus(GTK_WINDOW(frame.m_widget)) || !gtk_widget_get_realized(frame.m_wxwindow))
        return;
    // GTK ignores a request for the focus by a widget that cannot have it, so the permission comes
    // first.
    gtk_widget_set_can_focus(frame.m_wxwindow, TRUE);
    gtk_widget_grab_focus(frame.m_wxwindow);
}

} // namespace

void CAppMainFrame::BindCommandEvents()
{
    wxMDIParentFrame* frame = ParentFrameOf(this);
    // The event functions below keep the window handle instead of this: an event that arrives
    // after the window is destroyed then fails the test of the handle instead of reaching a dead
    // object.
    HWND self = m_hWnd;
    // The command is posted, not sent, so that it runs from the message queue after the toolkit
    // has finished with its menu event. A number that belongs to no command of the program comes
    // back as 0 and goes on to the toolkit.
    frame->Bind(wxEVT_MENU, [self](wxCommandEvent& e) {
        UINT id = CommandFromWxMenuId(e.GetId());
        if (id == 0 || !::IsWindow(self))
        {
            e.Skip();
            return;
        }
        ::PostMessage(self, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    frame->Bind(wxEVT_MENU_OPEN, [self](wxMenuEvent& e) {
        e.Skip();
        auto* f = dynamic_cast<CAppMainFrame*>(CWnd::FromHandle(self));
        wxMenu* menu = e.GetMenu();
        if (!f || !menu)
            return;
        // Stays -1 for a menu that does not stand in the bar itself, such as a submenu or a pop-up
        // menu. The message is sent, so the items are up to date before the event returns to the
        // toolkit.
        int index = -1;
        if (wxMenuBar* bar = f->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                if (bar->GetMenu(i) == menu)
                    index = static_cast<int>(i);
        ::SendMessage(self, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), index);
    });
    frame->Bind(wxEVT_MENU_HIGHLIGHT, [self](wxMenuEvent& e) {
        UINT id = CommandFromWxMenuId(e.GetMenuId());
        // OnSetMessageString loads the text of this number into status pane 0. An entry without a
        // command leaves the text that is there, and closing the menu brings the idle message
        // back.
        if (id != 0 && ::IsWindow(self))
            ::SendMessage(self, WM_SETMESSAGESTRING, id, 0);
    });
    frame->Bind(wxEVT_MENU_CLOSE, [self](wxMenuEvent& e) {
        e.Skip();
        if (::IsWindow(self))
        {
            ::SendMessage(self, WM_EXITMENULOOP, 0, 0);
            ::SendMessage(self, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        }
    });
    frame->Bind(wxEVT_IDLE, [self, frame](wxIdleEvent& e) {
        e.Skip();
        if (!::IsWindow(self))
            return;
        ::SendMessage(self, WM_ENTERIDLE, 0, 0);
        KeepKeysInFrame(*frame);
    });
}


void CAppMainFrame::OnDestroy()
{
    CAppSupport* app = GetAppSupport();
    wxMDIParentFrame* frame = ParentFrameOf(this);
    if (app && frame)
    {
        // Saved as left, top, right and bottom: a window at 10,20 of 800 by 600 gives
        // "10,20,810,620". For a maximized window the earlier text is kept behind "Max ", as in
        // "Max 10,20,810,620", so that the normal place is not lost; a text that starts with Max
        // already stays as it is. A normal window no wider than 40 or no higher than 20 leaves the
        // text empty.
        CString position;
        if (frame->IsMaximized())
        {
            position = app->GetProfileString(app->profileSection, "LastAppWindowPos", "");
            if (position.Left(3).CompareNoCase("Max") != 0)
                position = "Max " + position;
        }
        else
        {
            wxRect r = frame->GetRect();
            if (r.width > 40 && r.height > 20)
                position.Format("%d,%d,%d,%d", r.x, r.y, r.x + r.width, r.y + r.height);
        }
        app->WriteProfileString(app->profileSection, "LastAppWindowPos", position);
        // A window closed normally starts where it was the next time.
        if (CProgramSession* ardeno = GetProgramSession())
            ardeno->m_lastPositionFlag = true;
    }
    // The entries hold plain pointers to menu items that go with the window, so they are dropped
    // while those items still exist.
    m_menuEntries.clear();
    if (m_dock)
    {
        // wxAUI wants UnInit while the managed frame still exists, so this comes before the base
        // class's OnDestroy. The pane pointer is cleared along with the manager because the pane
        // methods test both; the panel itself is a child of the frame and goes with it.
        m_dock->UnInit();
        delete m_dock;
        m_dock = nullptr;
        m_navigationPane = nullptr;
    }
    CMDIFrameWndPEx::OnDestroy();
    // Only the registered frame takes the hooks away, as one that was replaced must not cut off
    // its successor. They are still in place while the base class's OnDestroy runs above.
    if (g_mainFrame == this)
    {
        SetTreeAcceleratorHook(nullptr);
        SetOpenDocumentWindow(nullptr);
        g_mainFrame = nullptr;
        SetFrameworkHost(m_previousHost);
        SetStatusPaneHost(nullptr);
    }
}

BOOL CAppMainFrame::TranslateMainAccelerator(MSG* msg)
{
    return m_accel && TranslateAccelerator(m_hWnd, m_accel, msg) ? TRUE : FALSE;
}

BOOL CAppMainFrame::PreTranslateMessage(MSG* msg)
{
    // Ctrl+A stays with a text field, whose text it selects.
    const bool selectAll = msg->message == WM_KEYDOWN && msg->wParam == 'A' && IsTextEditingKey(*msg);
    // Shortcuts come before the F6 rule below: if the accelerator table takes F6 itself,
    // SwitchPane is not asked.
    if (!selectAll && TranslateMainAccelerator(msg))
        return TRUE;
    // GetKeyState is negative while a key is down, so Ctrl+F6 and Alt+F6 fall through to the base
    // class, while Shift is not tested and Shift+F6 acts like F6. The key also goes on when
    // SwitchPane has nowhere to move the focus.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 + 5 /* F6 */ && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
        SwitchPane())
        return TRUE;
    return CMDIFrameWndPEx::PreTranslateMessage(msg);
}

bool CAppMainFrame::SwitchPane()
{
    // F6 and Shift+F6 move the keyboard between the window's two panes, the page and the
    // navigator: from the page (or anywhere outside the navigator) into the navigator's tree,
    // shown as Ctrl+H shows it when it is out of sight; from the navigator back to the page.
    if (!m_navigatorBar.GetSafeHwnd())
        return false;
    CWnd* focus = CWnd::GetFocus();
    const bool inNavigator = focus && (focus == &m_navigatorBar || m_navigatorBar.IsChild(focus));
    if (!inNavigator)
    {
        // Peek has to come first: it brings a hidden navigator into sight, and only then can its
        // tree take the keyboard.
        m_navigatorBar.Peek();
        m_navigatorBar.TakeFocus();
        return true;
    }
    if (CView* view = GetActiveChildView())
    {
        // Posted, so that the view takes the focus after the handling of this key has ended.
        // Without an open view the method gives false and the keyboard stays in the navigator.
        view->PostMessage(WM_VIEW_TAKEFOCUS);
        return true;
    }
    return false;
}

// Closes the children that show another document than the given one, or all children for null.
// True means that none of them is left; false means that one refused, or that a closing child led
// back into this method, which m_closingOthers catches.
bool CAppMainFrame::CloseOtherMDIChildren(CDocument* document)
{
    if (m_closingOthers)
        return false;
    CFlagSaver guard(m_closingOthers, true);
    CMDIChildWnd* refused = nullptr;
    for (;;)
    {
        CMDIChildWnd* next = nullptr;
        // The list is fetched anew in each round, since closing a child changes it; only the first
        // fitting child is taken.
        for (CMDIChildWnd* c : GetChildren())
            if (!document || c->GetActiveDocument() != document)
            {
                next = c;
                break;
            }
        if (!next)
            return true;
        // Getting the same child twice in a row means that WM_CLOSE did not remove it. With
        // children A and B, where A refuses, round one sends to A, round two finds A again and
        // stops; B is not tried.
        if (next == refused)
            return false;
        refused = next;
        next->SendMessage(WM_CLOSE);
    }
}

bool CAppMainFrame::CloseAllMDIChildren()
{
    while (CMDIChildWnd* active = MDIGetActive())
    {
        active->SendMessage(WM_CLOSE);
        // A child that is still active after WM_CLOSE has refused; without this test the loop
        // would not end. Children closed before it stay closed.
        if (MDIGetActive() == active)
            return false;
    }
    return true;
}

CWnd* CAppMainFrame::FindMDIChildByClass(const char* className)
{
    // A null name looks for children that have no class name. The active child is tried before the
    // list, so among several of one class it wins; otherwise the first in the list does.
    auto matches = [className](CMDIChildWnd* c) {
        const char* name = c->GetRuntimeClass() ? c->GetRuntimeClass()->m_lpszClassName : nullptr;
        if (!className)
            return name == nullptr || *name == 0;
        return name && std::strcmp(name, className) == 0;
    };
    if (CMDIChildWnd* active = MDIGetActive(); active && matches(active))
        return active;
    for (CMDIChildWnd* c : GetChildren())
        if (matches(c))
            return c;
    return nullptr;
}

LRESULT CAppMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    return SendMessage(WM_APP_MAYCLOSE) != 0;
}

// Asks only and closes nothing: 1 means that there is no active child or that every child agrees,
// and the first refusal ends the round with 0. The active child is asked first and left out of the
// loop. OnQueryEndSession passes this answer on when the session ends.
LRESULT CAppMainFrame::OnMayClose(WPARAM, LPARAM)
{
    CMDIChildWnd* active = MDIGetActive();
    if (!active)
        return 1;
    if (active->SendMessage(WM_APP_MAYCLOSECHILD) == 0)
        return 0;
    std::vector<CMDIChildWnd*> children = GetChildren();
    for (CMDIChildWnd* c : children)
        if (c != active && c->SendMessage(WM_APP_MAYCLOSECHILD) == 0)
            return 0;
    return 1;
}

LRESULT CAppMainFrame::OnActivateRequest(WPARAM, LPARAM)
{
    if (wxMDIParentFrame* frame = ParentFrameOf(this))
    {
        // A minimized window has to be restored before raising it shows anything. Window managers
        // may refuse to raise a window on a program's wish; the request for attention then still
        // marks it.
        if (frame->IsIconized())
            frame->Iconize(false);
        frame->Raise();
        frame->RequestUserAttention();
    }
    return 0;
}

void CAppMainFrame::MoveToChild(int step)
{
    const std::vector<CMDIChildWnd*>& children = GetChildren();
    if (children.size() < 2)
        return;
    auto it = std::find(children.begin(), children.end(), MDIGetActive());
    size_t at = it == children.end() ? 0 : static_cast<size_t>(it - children.begin());
    size_t n = children.size();
    // The count is added so that the sum stays positive before the remainder is taken: with 3
    // children, step -1 from index 0 gives (0 + 3 + 2) % 3 = 2, the last one, and step 1 from
    // index 2 gives (2 + 3 + 4) % 3 = 0. An active child that is not in the list counts as index
    // 0.
    size_t next = (at + n + static_cast<size_t>(step + static_cast<int>(n))) % n;
    MDIActivate(children[next]);
}

// A nonzero lParam means backwards, as in the Windows message of this name; OnNextWindow sends 0
// and OnPreviousWindow 1.
LRESULT CAppMainFrame::OnMDINext(WPARAM, LPARAM lParam)
{
    MoveToChild(lParam ? -1 : 1);
    return 0;
}

void CAppMainFrame::OnNextWindow()
{
    SendMessage(WM_MDINEXT, 0, 0);
}

void CAppMainFrame::OnPreviousWindow()
{
    SendMessage(WM_MDINEXT, 0, 1);
}

void CAppMainFrame::OnUpdateActiveChild(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(MDIGetActive() != nullptr);
}

void CAppMainFrame::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CAppMainFrame::OnUpdateWindowArrange(CCmdUI* ui)
{
    // Switching and arranging need a second child. Command 57649 is bound to OnUpdateActiveChild
    // instead, where one child is enough.
    ui->Enable(MDIGetActive() != nullptr && GetChildren().size() > 1);
}

void CAppMainFrame::OnAppExit()
{
    // Posted, so the command handler has returned before the frame starts to close.
    // OnCloseFrameCommand sends WM_CLOSE instead and comes back only after it has been handled.
    PostMessage(WM_CLOSE);
}

// ---- Messages and commands of the general main frame -------------------------------------------

LRESULT CAppMainFrame::OnOpenDocument(WPARAM wParam, LPARAM lParam)
{
    return OnOpenDocumentMessage(wParam, lParam);
}

LRESULT CAppMainFrame::OnSysColorChange(WPARAM, LPARAM)
{
    // The colours are applied before the repaint is asked for, or the window would be drawn with
    // the old ones once more.
    if (CProgramSession* app = GetProgramSession())
        app->ApplyColors();
    if (CWnd* w = this; w->GetWx())
        w->GetWx()->Refresh();
    return 0;
}

LRESULT CAppMainFrame::OnEnterIdle(WPARAM, LPARAM)
{
    // An open page whose controls take part in the idle update gets it here too.
    if (CView* view = GetActiveChildView(); view && view->SendMessage(WM_IDLEUPDATECMDUI_QUERY) != 0)
        UpdateDialogControls(view, view, FALSE);
    // A hidden frame skips the pass over its menus, buttons and indicators, which can be costly
    // and would show nothing.
    if (GetWx() && GetWx()->IsShown())
        UpdateCommandUI();
    return 0;
}

LRESULT CAppMainFrame::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    auto* menu = reinterpret_cast<wxMenu*>(wParam);
    if (!menu)
        return 0;
    // The order counts: the general update pass comes first, the window menu's own rules may then
    // override it, and the conversion at the end carries the enabled and ticked states over to the
    // changed items.
    UpdatePopupMenu(this, menu);
    const int index = static_cast<int>(lParam);
    wxMenuBar* bar = GetMenuBar();
    // The window menu is taken to be the last but one: with 7 menus in the bar it is index 5. A
    // menu added behind it in the template would move this place to another menu.
    if (bar && index >= 0 && index == static_cast<int>(bar->GetMenuCount()) - 2)
    {
        // The window menu: the children's commands follow whether there are children.
        CMDIChildWnd* active = MDIGetActive();
        const bool next = active && GetChildren().size() > 1;
        auto enable = [menu](UINT id, bool on) {
            if (wxMenuItem* item = menu->FindItem(CommandToWxMenuId(id)))
                item->Enable(on);
        };
        enable(57648, active != nullptr);
        enable(40776, active != nullptr);
        for (UINT id : {57681u, 57680u, 57650u, 57652u, 57651u})
            enable(id, next);
    }
    // Submenus and pop-up menus arrive with index -1 and are not converted by themselves; a
    // submenu of the bar is reached through its parent.
    if (index >= 0)
        ConvertMenuToBitmapMenu(menu);
    return 0;
}

LRESULT CAppMainFrame::OnExitMenuLoop(WPARAM, LPARAM)
{
    // The desktop shows the menu bar's items as they stand: they keep their converted texts
    // and pictures between menu loops, so that no raw picture name is ever seen.
    if (GetWx())
        GetWx()->Refresh();
    return 0;
}

LRESULT CAppMainFrame::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    CMDIChildWnd* active = MDIGetActive();
    CView* view = active ? active->GetActiveView() : nullptr;
    // Help on the current place belongs to the active view; without one the answer is 0, which
    // means not handled.
    return view ? view->SendMessage(WM_COMMANDHELP, wParam, lParam) : 0;
}

void CAppMainFrame::OnCalculator()
{
    CCalculatorDlg calculator(this);
    calculator.DoModal();
}

void CAppMainFrame::OnCloseFrameCommand()
{
    SendMessage(WM_CLOSE);
}

void CAppMainFrame::OnVersionNews()
{
    CallAppWinHelp(106311, HELP_CONTEXT);
}

void CAppMainFrame::OnCloseActiveWindow()
{
    // The question about unsaved changes comes before the close, and a refusal leaves the window
    // open. Without an active child nothing more happens.
    if (!SaveIfModified())
        return;
    if (CMDIChildWnd* active = MDIGetActive())
        active->SendMessage(WM_CLOSE);
}

void CAppMainFrame::OnCloseAllWindows()
{
    CloseAllMDIChildren();
}

void CAppMainFrame::OnSupportPages()
{
    CString url = GetSupportBaseUrl();
    // An empty address means that there are no support pages to show, and the command then does
    // nothing.
    if (!url.IsEmpty())
        ShellOpen(url);
}

void CAppMainFrame::OnOnlineSupport()
{
    // The online support start page: the help part of the program tells the two help requests
    // of command 3 apart.
    CallAppWinHelp(1, 3);
}

void CAppMainFrame::OnHelpContents()
{
    // The same command number as in OnOnlineSupport; only the data differs, 0 here and 1 there.
    CallAppWinHelp(0, 3);
}

void CAppMainFrame::OnUpdateBrowserCommand(CCmdUI* ui)
{
    // The updates of the program come with their own part; without it they stay off.
    bool handled = ui->m_nID != 40781 && ui->m_nID != 40782;
    if (!handled)
        handled = GetStartupRegistry().FindCommand(ui->m_nID) != nullptr;
    // Being a function static, the browser test is made once per run, and a browser set up
    // meanwhile counts from the next start. Commands 40781 and 40782 also need a handler in the
    // startup registry; the other commands bound to this method count as handled.
    static const bool browser = IsHtmRegistered();
    ui->Enable(handled && browser);
}

void CPToolBar::OnContextMenu(POINT screen)
{
    if (m_frame)
        m_frame->ShowToolBarMenu(screen.x, screen.y);
}

void CPToolBar::OnLButtonDown()
{
    // A press on the tool bar closes a drop-down that is still open elsewhere, so that it does not
    // stay above the window.
    if (CPDropDownHost* open = GetOpenDropDown())
        open->Close(false, 1);
}

void CAppMainFrame::ShowToolBarMenu(int x, int y)
{
    if (wxWindow* w = GetWx())
        w->Raise();
    // A negative number means that the tool bar has no menu, and the click then only raises the
    // window.
    int id = GetToolBarMenuId();
    if (id < 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(static_cast<UINT>(id)))
        return;
    // Menu resources usually wrap a pop-up in an outer menu, so the first submenu is the one to
    // show; a resource without a submenu is shown as it stands.
    CMenu* popup = menu.GetSubMenu(0);
    (popup ? popup : &menu)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

// ---- Docking ------------------------------------------------------------------------------------

namespace {

// Saved layouts refer to the panes by these names. After a change of name, LoadBarState would not
// find the pane of a text saved earlier and would refuse that layout.
constexpr const char* kClientPane = "MDIClient";
constexpr const char* kNavigationPane = "Navigering";
constexpr const char* kBarStateSection = "ArdenoBarState";

// The pane names a saved layout holds.
std::vector<CString> PaneNamesOf(const CString& layout)
{
    std::vector<CString> names;
    int at = 0;
    while ((at = layout.Find("name=", at)) >= 0)
    {
        at += 5;
        int end = layout.Find(';', at);
        int bar = layout.Find('|', at);
        // The name ends at the nearer of ';' and '|', or at the end of the text. In
        // "name=A|name=B;x" the first search starts at 5 and finds ';' at 13 but '|' at 6, so the
        // name is "A"; the second starts at 12 and stops at 13 with "B".
        if (end < 0 || (bar >= 0 && bar < end))
            end = bar < 0 ? layout.GetLength() : bar;
        names.push_back(layout.Mid(at, end - at));
    }
    return names;
}

} // namespace

bool CAppMainFrame::CreateNavigationPane(const char* title, UINT id, int width)
{
    wxMDIParentFrame* frame = ParentFrameOf(this);
    if (!frame)
        return false;
    // The manager is made on the first call only, and with it the client area of the frame becomes
    // the centre pane, which fills the room that the navigator leaves. OnDestroy deletes the
    // manager again.
    if (!m_dock)
    {
        m_dock = new wxAuiManager(frame, wxAUI_MGR_DEFAULT);
        SizeBeforeDockMouseLayouts(*m_dock);
        LayOutDockOnNewSizesOnly(*m_dock);
        if (wxWindow* client = frame->GetClientWindow())
            m_dock->AddPane(client, wxAuiPaneInfo().Name(kClientPane).CenterPane().PaneBorder(false));
    }
    m_navigationPane = new wxPanel(frame, static_cast<int>(id));
    // The pane may sit at the left or the right edge only. Its minimum width is 40, or the asked
    // width where that is smaller: 240 gives 40 and 30 gives 30, so the minimum is never above the
    // wished width.
    wxAuiPaneInfo pane;
    pane.Name(kNavigationPane)
        .Caption(ToWx(title))
        .Left()
        .LeftDockable(true)
        .RightDockable(true)
        .TopDockable(false)
        .BottomDockable(false)
        .Floatable(AllowFloatingNavigator())
        .CloseButton(false)
        .CaptionVisible(false)
        .BestSize(wxSize(width, -1))
        .MinSize(wxSize(width > 40 ? 40 : width, -1));
    if (!m_dock->AddPane(m_navigationPane, pane))
        return false;
    // The navigator bar lives in the pane, with the pane's id.
    if (!CreateNavigatorBarInPane(*this, m_navigatorBar, id))
        return false;
    m_navigatorBar.SetSizes(CSize(-1, -1), CSize(width, -1), CSize(-1, -1));
    // Adding a pane only changes the manager's records; this call makes the layout follow.
    UpdateDockLayout(*m_dock);
    return true;
}

void CAppMainFrame::ShowNavigationPane(bool show)
{
    if (!m_dock || !m_navigationPane)
        return;
    // Only a change is laid out: the layout repaints the frame at once, and a repaint asked for
    // while a tab of the work area is being made or renamed draws that tab before the toolkit
    // has given it its size.
    wxAuiPaneInfo& pane = m_dock->GetPane(m_navigationPane);
    if (pane.IsShown() == show)
        return;
    // The pane is a reference into the manager, so Show changes the manager's own record; a copy
    // would leave the layout below as it was.
    pane.Show(show);
    UpdateDockLayout(*m_dock);
}

bool CAppMainFrame::IsNavigationPaneShown() const
{
    return m_dock && m_navigationPane && m_dock->GetPane(m_navigationPane).IsShown();
}

int CAppMainFrame::GetNavigationPaneSide() const
{
    if (!m_dock || !m_navigationPane)
        return 0;
    wxAuiPaneInfo& pane = m_dock->GetPane(m_navigationPane);
    if (pane.IsFloating())
        return 0;
    // The answer is 4 for the left edge and 2 for the right; 0 stands for a missing pane, a
    // floating one or another edge.
    return pane.dock_direction == wxAUI_DOCK_LEFT ? 4 : pane.dock_direction == wxAUI_DOCK_RIGHT ? 2 : 0;
}

int CAppMainFrame::GetNavigationPaneWidth() const
{
    // This is the wished width stored with the pane, not a width measured on the screen.
    return m_dock && m_navigationPane ? m_dock->GetPane(m_navigationPane).best_size.GetWidth() : 0;
}

bool CAppMainFrame::LoadBarState()
{
    CAppSupport* app = GetAppSupport();
    if (!app || !m_dock)
        return false;
    CString layout = app->GetProfileString(kBarStateSection, "Layout", "");
    if (layout.IsEmpty())
        return false;
    std::vector<CString> names = PaneNamesOf(layout);
    if (names.empty())
        return false;
    // Every pane named in the text has to exist, so this method can succeed only after
    // CreateNavigationPane. The names are checked before LoadPerspective starts, so a layout with
    // an unknown pane leaves the present one untouched.
    for (const CString& name : names)
        if (!m_dock->GetPane(ToWx(name)).IsOk())
            return false;
    // The false puts off the toolkit's own layout step; UpdateDockLayout does it below once the
    // whole text has been accepted.
    if (!m_dock->LoadPerspective(ToWx(layout), false))
        return false;
    UpdateDockLayout(*m_dock);
    return true;
}

void CAppMainFrame::SaveBarState()
{
    CAppSupport* app = GetAppSupport();
    if (!app || !m_dock)
        return;
    // Has to run while the dock manager exists, that is, before OnDestroy deletes it; a later call
    // writes nothing and the layout saved before stays.
    app->WriteProfileString(kBarStateSection, "Layout", FromWx(m_dock->SavePerspective()));
}
