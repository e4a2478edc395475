#pragma once

// The program's main window in its general layers: CMDIFrameWndPEx (the status-bar texts of
// WM_SETMESSAGESTRING) and CAppMainFrame (menu bar of the frame's resource id with its bitmap
// suffixes cut, the tool bar of its button table with the help search box, the status bar, the
// automatic enabling of menu and tool-bar commands, the window commands, and the questions
// whether every window may close). The closing program's own frame derives from it.

#include "app/FrameworkHost.h"
#include "app/NavigateBar.h"
#include "app/StartupRegistry.h"
#include "platform/gui/Accelerator.h"
#include "platform/gui/ControlBars.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Resources.h"

#include <memory>
#include <vector>

class wxToolBar;
class wxStatusBar;
class wxStaticText;
class wxSearchCtrl;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxAuiManager;
class wxWindow;

inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_MDINEXT = 0x0224;
// May every window close: 1 when yes (asked of the frame, then of each MDI child as 0x965).
inline constexpr UINT WM_APP_MAYCLOSE = 0x0964;
inline constexpr UINT WM_APP_MAYCLOSECHILD = 0x0965;
// Brings the frame to the front (a second start of the program asks for it).
inline constexpr UINT WM_APP_ACTIVATE = 0x0931;

// The idle text of the status line.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
// The tool-bar place of the help search box.
inline constexpr UINT ID_HELP_SEARCH_PLACE = 40831;

// The record of one item the bitmap menu converted: its text with the picture suffix, its
// command id (0 for a separator) and its mnemonic (the character after the first "&").
struct MENUENTRY
{
    CString text;
    UINT id = 0;
    char mnemonic = 0;
};

// The frame asks an open page whether its controls take part in the idle update.
inline constexpr UINT WM_IDLEUPDATECMDUI_QUERY = 0x0363;

class CAppMainFrame;

// The frame's tool bar: its shortcut menu is the frame's, and a click on it closes an open
// drop-down of a combo field without taking its choice.
class CPToolBar : public CToolBar
{
public:
    CAppMainFrame* m_frame = nullptr;

protected:
    void OnContextMenu(POINT screen) override;
    void OnLButtonDown() override;
};

class CMDIFrameWndPEx : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWndPEx)
public:
    virtual BOOL QueryFrame(int, int, int) { return FALSE; }
    // wParam a string id (the part before its last line break is shown), or 0 with lParam a
    // text.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // Shows the text in the first status pane; for frames without a status bar nothing.
    virtual void SetMessageText(const char* text);

    DECLARE_MESSAGE_MAP()
};

class CAppMainFrame : public CMDIFrameWndPEx
{
    DECLARE_DYNCREATE(CAppMainFrame)
public:
    CAppMainFrame();
    ~CAppMainFrame() override;

    // ---- Operations the closing program answers ------------------------------------------------
    virtual CString GetMenuItemText(UINT id, const CString& text) { (void)id; return text; }
    virtual CString GetDownloadFolder() { return "downloads/ardeno/"; }
    virtual void ShowShortcutMenu(int kind, CWnd* window) { (void)kind; (void)window; }
    virtual int GetToolBarMenuId() { return -1; }
    virtual bool UseOfficeXPMenuStyle();
    virtual bool SaveIfModified() { return true; }
    virtual void CloseFrame(bool noLauncherQuestion) { (void)noLauncherQuestion; DestroyWindow(); }
    virtual bool ShowNavigatorBar(bool show) { (void)show; return true; }
    virtual void OnNavigatorPinChanged(int) {}
    virtual void ResetNavigatorSelection() {}
    virtual void GetNavigatorBarSizes(CSize& horizontal, CSize& vertical, CSize& floating)
    {
        (void)horizontal; (void)vertical; (void)floating;
    }
    virtual bool AllowFloatingNavigator() { return true; }
    // (Re)starts the autosave timer; reread takes the interval from the settings first.
    virtual void SetupAutoSave(bool reread) { (void)reread; }
    // The maker's support pages (the help part of the program answers); empty for none.
    virtual CString GetSupportBaseUrl();
    // Set while the frame handles a change of the program's activation among the desktop's
    // programs: the pages then let the user go without questions.
    bool m_activatingTopLevel = false;

    BOOL LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;
    // Keys of the frame's accelerator table become commands before a control sees them.
    BOOL PreTranslateMessage(MSG* msg) override;
    // F6: the keyboard goes from the page to the navigator or back; false when it cannot.
    bool SwitchPane();
    BOOL TranslateMainAccelerator(MSG* msg);

    bool CloseOtherMDIChildren(CDocument* document);
    // True while CloseOtherMDIChildren is closing the windows.
    bool IsClosingOtherChildren() const { return m_closingOthers; }
    bool CloseAllMDIChildren();
    CWnd* FindMDIChildByClass(const char* className);
    // Cuts the "|" suffixes (bitmap names) of every item; with bitmap menus on, the picture of
    // the name is shown beside the item where the program has one.
    void ConvertMenuToBitmapMenu(wxMenu* menu);
    // Puts the texts of the converted items back (with their picture suffix) and frees their
    // records.
    void RestoreMenu(wxMenu* menu);
    // The records of the items converted now.
    size_t GetMenuEntryCount() const { return m_menuEntries.size(); }
    const MENUENTRY* FindMenuEntry(UINT id) const;
    // The help search box sits in the tool bar's place of 40831 with the cue "Sök i hjälpen";
    // true when it is there.
    bool CreateHelpSearchBox();
    CString GetHelpSearchCue() const;
    void PositionHelpSearchBox();

    // The docking place of the frame's bars: the MDI client is its centre. The navigation pane
    // docks left or right (floating when allowed) with its width; false when it cannot be made.
    bool CreateNavigationPane(const char* title, UINT id, int width);
    wxWindow* GetNavigationPane() const { return m_navigationPane; }
    CNavigateBar& GetNavigatorBarObject() { return m_navigatorBar; }
    void ShowNavigationPane(bool show);
    bool IsNavigationPaneShown() const;
    // Which side the pane is docked at: 4 left, 2 right, 0 floating or none.
    int GetNavigationPaneSide() const;
    // The width the pane docks with.
    int GetNavigationPaneWidth() const;
    // "ArdenoBarState": the docking layout, kept as the key "Layout". A layout that names a pane
    // the frame does not have is ignored as a whole; false then.
    bool LoadBarState();
    void SaveBarState();

    // The status bar: six panes (four texts, CAP, NUM); false when it cannot be made.
    bool CreateStatusPanes(int paneWidth);
    // Sets a pane's text; the pane is widened to the text's width plus 2 pixels.
    void SetStatusPaneText(int pane, const char* text);
    CString GetStatusPaneText(int pane) const;
    int GetStatusPaneCount() const;
    // The tool bar's text field (page views write in it).
    void SetToolBarText(const char* text);
    CString GetToolBarText() const;
    int GetToolBarTextWidth() const;

    // The command ids of the tool bar, 0 for a separator.
    const std::vector<UINT>& GetToolBarButtons() const { return m_buttons; }
    wxToolBar* GetToolBar() const { return m_wndToolBar.GetToolBarCtrl(); }
    wxStatusBar* GetStatusBar() const { return m_wndStatusBar.GetStatusBarCtrl(); }
    CPToolBar& GetToolBarObject() { return m_wndToolBar; }
    CStatusBar& GetStatusBarObject() { return m_wndStatusBar; }
    // The tool bar's text field in the separator of the position: it takes the width the other
    // buttons leave; false when it cannot be made.
    bool CreateToolBarTextField(int position);
    wxMenuBar* GetMenuBar() const;
    bool BitmapMenus() const { return m_bitmapMenus != 0; }

    // The enabled and checked state of a command as the update route answers it; a command
    // below 0xF000 that nothing on the route handles is disabled.
    void QueryCommandState(UINT id, bool& enabled, bool& checked);
    // Runs the update route for every item of the menu bar and every tool-bar button.
    void UpdateCommandUI();

    void SetMessageText(const char* text) override;

    // The bars and menus of the frame; -1 stops the creation.
    virtual int OnCreate();
    LRESULT OnCreateMessage(WPARAM, LPARAM);
    void OnDestroy();
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    LRESULT OnMayClose(WPARAM, LPARAM);
    LRESULT OnActivateRequest(WPARAM, LPARAM);
    LRESULT OnMDINext(WPARAM, LPARAM);
    void OnNextWindow();
    void OnPreviousWindow();
    void OnUpdateActiveChild(CCmdUI* ui);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);
    void OnUpdateWindowArrange(CCmdUI* ui);
    // Cascade, tile and arrange leave the tabs as they are.
    void OnWindowArrange(UINT) {}
    void OnAppExit();
    LRESULT OnOpenDocument(WPARAM, LPARAM);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnEnterIdle(WPARAM, LPARAM);
    // wParam the pop-up (a wxMenu), LParam its index in the menu bar (-1 for another menu).
    LRESULT OnInitMenuPopup(WPARAM, LPARAM);
    LRESULT OnExitMenuLoop(WPARAM, LPARAM);
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    void OnCalculator();
    void OnCloseFrameCommand();
    void OnVersionNews();
    void OnCloseActiveWindow();
    void OnCloseAllWindows();
    void OnSupportPages();
    void OnOnlineSupport();
    void OnNothing() {}
    void OnHelpContents();
    void OnUpdateBrowserCommand(CCmdUI* ui);
    // The tool bar's shortcut menu (GetToolBarMenuId) at the screen point.
    void ShowToolBarMenu(int x, int y);

protected:
    // The tool bar from the button table, with its images and tool tips; false when it cannot
    // be made.
    bool CreateToolBar();
    void BindCommandEvents();
    void MoveToChild(int step);

    int m_bitmapMenus = 1;
    // Separators and items without a command id are converted too.
    bool m_menuStyle = false;
    HICON m_previousSmallIcon = nullptr;
    std::vector<UINT> m_buttons;
    CPToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    wxAuiManager* m_dock = nullptr;
    wxWindow* m_navigationPane = nullptr;
    CNavigateBar m_navigatorBar;
    wxStaticText* m_toolBarText = nullptr;
    wxSearchCtrl* m_helpSearch = nullptr;
    bool m_closingOthers = false;
    HACCEL m_accel = nullptr;
    CFrameworkHost* m_previousHost = nullptr;
    // The position of the tool bar's text field; -1 for none.
    int m_textFieldPosition = -1;
    struct ConvertedItem
    {
        wxMenuItem* item = nullptr;
        std::unique_ptr<MENUENTRY> entry;
    };
    std::vector<ConvertedItem> m_menuEntries;

    DECLARE_MESSAGE_MAP()
};

// The program's main frame (null when none).
CAppMainFrame* GetAppMainFrame();

// The maker of the main frame that the program's start-up uses; the main-window library
// registers it as a service of the start-up registry.
class CMainFrameMaker
{
public:
    virtual ~CMainFrameMaker() = default;
    virtual CAppMainFrame* CreateMainFrame() = 0;
};
