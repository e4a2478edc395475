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

    CString lastClosingName;
    CString lastCompanyName;
    CString lastDiskPath;
    int autosaveTicks = 0;
    int autosaveMinutes = -1;
    UINT_PTR autosaveTimerId = 0;
    // Set while a closing is being opened: the autosave waits.
    bool opening = false;

    DECLARE_MESSAGE_MAP()
};

CMainFrame* GetMainFrame();

// The 29 icons the lists of the program share, in their load order (5, 6, 10, 12, 950 ...);
// null outside the table or before the frame loaded them.
inline constexpr int kSharedIconCount = 29;
HICON GetSharedIcon(int index);
// The position of an icon resource id in the shared table, -1 when it is not one of them.
int FindSharedIcon(UINT resourceId);

// Registers the main frame's maker with the start-up registry.
void RegisterMainWindow();
