#pragma once

// The closing program's main frame: the tool bar's text field, the six status panes, the
// commands of the frame itself (close window, shortcut menus by page kind) and the update
// rules of the window commands. The menu bar and the tool bar come from CAppMainFrame with
// resource id 2.

#include "app/AppMainFrame.h"

class CMainFrame : public CAppMainFrame
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate() override;
    void ShowShortcutMenu(int kind, CWnd* window) override;
    void GetNavigatorBarSizes(CSize& horizontal, CSize& vertical, CSize& floating) override;
    void CloseFrame(bool noLauncherQuestion) override;

    void OnClose();
    void OnCloseWindow();
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void SetupAutoSave(bool reread) override;
    // The tool bar's text field takes what the other buttons leave of the width.
    void LayoutToolBar(int cx);

    // The commands of the shortcut menu of a page kind (0 for a separator); empty when no menu
    // is shown. The second value tells whether the commands go to the window instead of the
    // frame.
    static std::vector<UINT> ShortcutCommands(int kind, bool splitterChild, bool& toWindow);

    // ---- opening, saving and closing a closing ----
    // The one routine through which every part of the program opens a closing folder (the
    // folder with a trailing separator). 1 when the closing was opened, or in check-only mode
    // passed the check; else 0. `message` receives the reader's text for silent callers.
    int DoFileOpen(const CString& folder, bool interactive, bool readerFlag, bool silent,
                   CString& message, bool checkOnly, const CString& companyName,
                   const CString& companyFolder, bool offerCrashCopy, int reserved);
    // The steps after a closing was read, the same on every road that opens one (the open
    // dialog, the last closing, the command line, the automation server, the new-closing
    // guide): the company form of the company file (its folder, empty for the folder the
    // closing lies in) and the schedule tree, built and numbered.
    static void CompleteOpenedClosing(const CString& closingFolder, const CString& companyFolder);
    // Nonzero when everything that needed saving was saved.
    bool SaveIfModified() override;
    // 1 when the closing's data file was written; the changed state is cleared only then.
    int SaveClosing();
    void OpenClosingFromDialog(const CString& folder, const CString& companyFolder,
                               const CString& signature, const CString& companyName);
    void SetLastOpenedClosing(const CString& company, const CString& closing);
    void RememberLastOpened(const CString& folder);
    bool OfferCrashCopy(const CString& folder);
    void ManageCrashCopies(const CString& folder, bool succeeded);
    // Command 33061 "Öppna bokslut" (both open dialogs) and 33150 (open last / welcome).
    void OnFileOpenClosing();
    void OnShowWelcome();

    // ---- print central, schedule print and closing control ----
    void OnPrintCentral();
    void OnPrintCentralFromPage();
    void OnPrintCurrentScheduleCommand();
    void OnClosingControlCommand();
    void OnUpdateClosingControl(CCmdUI* ui);
    void OnUpdateStatementReport(CCmdUI* ui);
    void OnBalanceReportPreview();
    void OnIncomeReportPreview();

    CString lastClosingName;
    CString lastCompanyName;
    // The main window's pages: whether the last company and closing were read from the settings.
    bool lastClosingLoaded = false;
    int autosaveTicks = 0;
    int autosaveMinutes = -1;
    UINT_PTR autosaveTimerId = 0;
    // Set while a closing is being opened: the autosave waits.
    bool opening = false;

    // ---- the closing's open, save and title ----
    // The title names the open closing; the status line shows its version line and name.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // 0x948: the closing data changed.
    LRESULT OnClosingDataChanged(WPARAM, LPARAM);
    // Set while the autosave writes.
    bool autosaving = false;
    // ---- the navigation pane ----
    // Pins and shows the pane, or lets it go (on the annual-report editor: held hidden).
    bool ShowNavigatorBar(bool show) override;
    // The pin pressed while the pane was held hidden: the annual report no longer hides it.
    void OnNavigatorPinChanged(int state) override;
    // "OfficeXPMenuStyle" of the program's section, on unless set to 0.
    bool UseOfficeXPMenuStyle() override;

    // ---- the frame's menus and prompts ----
    // Every prompt request shows the idle text "Tryck på F1 för hjälp".
    LRESULT ShowIdleStatusText(WPARAM wParam, LPARAM lParam);
    // The base frame's handling, then the entries of "&Arkiv" that the start mode and the
    // closing leave out, and no separator first, last or doubled.
    LRESULT OnInitFrameMenuPopup(WPARAM wParam, LPARAM lParam);

    // ---- command enable rules ----
    // The update of a command with a rule: the active window's own, else the rule, and never
    // enabled while nothing handles the command.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    using CCmdTarget::OnCmdMsg;

    // ---- page, link and tool commands: the frame's hooks ----
    // The page navigator without a current page, the branch it was on collapsed (the last
    // page view went away).
    void ResetNavigatorSelection() override;
    // Menus and buttons prompt nothing of their own: always "Tryck på F1 för hjälp".
    void GetMessageString(UINT id, CString& text) const;
    // An activation change among the desktop's programs, handled with the flag the pages read.
    LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Sent to the main frame while the program becomes active or inactive among the desktop's.
inline constexpr UINT WM_ACTIVATETOPLEVEL = 0x036E;

CMainFrame* GetMainFrame();

// The 29 icons the lists of the program share, in their load order (5, 6, 10, 12, 950 ...);
// null outside the table or before the frame loaded them.
inline constexpr int kSharedIconCount = 29;
HICON GetSharedIcon(int index);
// The position of an icon resource id in the shared table, -1 when it is not one of them.
int FindSharedIcon(UINT resourceId);
// Frees the shared icons (the frame's close).
void DestroySharedIcons();

// Registers the main frame's maker with the start-up registry.
void RegisterMainWindow();
