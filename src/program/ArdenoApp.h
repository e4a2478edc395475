#pragma once

// The program's application object and its start: the settings file and section, the start
// mode (standalone, simulation, started by the practice-management program, automation), the
// screen checks, the program-wide services of the libraries, and the main frame.
//
// This library links only the application framework: the main frame of the closing program and
// the page views are reached through the start-up registry, where the executable's start has the
// main-window library register a CMainFrameMaker; without one the start makes the general main
// frame.

#include "app/AppMainFrame.h"
#include "app/AppSettings.h"
#include "app/KHAppData.h"
#include "app/ProgramSession.h"
#include "platform/gdi/GdiObject.h"
#include "system/AppSupport.h"
#include "ui/dialogs/PApp.h"

#include <functional>

class CArdenoAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }       // "ARDENO.INI"
    unsigned GetProfileSectionId() override { return 6; }    // "QELM Ardeno"
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override;
    CString GetDocumentsFolder() override;
    // The info panels of the dialogs: the controls whose "#INFO[key]" text names a section of
    // the info-text resource 1000 (type 257), and the area that holds them.
    const int* GetMarkerControlIds() override
    {
        static const int ids[] = {2852, 9576, 9577, 9578, 9579, 9580, 9581, -1};
        return ids;
    }
    int GetInfoTextControlId() override { return 9582; }
    void GetInfoTextResource(int& id, int& type) override
    {
        id = 1000;
        type = 257;
    }
};

// Where the main window starts, from "StartLastPos" and "LastAppWindowPos" on a screen of
// cx x cy: the rectangle to move to (when move is set) and whether it starts maximised.
struct CWindowPlacement
{
    bool move = false;
    CRect rect;
    bool maximized = false;
    bool lastPositionFlag = false;
    bool startMaximizedFlag = false;
};
CWindowPlacement ComputeWindowPlacement(int startLastPos, const CString& lastAppWindowPos, int cx, int cy);

class CArdenoApp : public CPApp, public CArdenoAppSupport, public CProgramSession
{
public:
    CArdenoApp();
    ~CArdenoApp() override;

    // The start; false ends the program before its event loop. commandLine is the program's
    // arguments joined by blanks (an argument with a blank in double quotes).
    virtual BOOL InitInstance(const CString& commandLine);
    virtual int ExitInstance();
    // The main frame, made but not yet loaded.
    virtual CAppMainFrame* CreateMainFrame();
    void ShowVersionLine() override;

    bool IsAutomationMode() override { return m_automation; }
    void OnProfileMoved() override;
    bool ReadSettings() override;
    void WriteSettings() override;
    void ResetMargins() override;
    CArStyleSettings& GetReportStyle() override;
    CString GetZeroBalanceText() const override;
    CString GetCustomerNumber() const override;

    // The settings file is the profile of both the framework and the support layer.
    using CArdenoAppSupport::GetProfileInt;
    using CArdenoAppSupport::GetProfileString;
    using CArdenoAppSupport::WriteProfileInt;
    using CArdenoAppSupport::WriteProfileString;

    // Keys of the current page: F8 the calculator; with Ctrl Home, PgUp, PgDn, End, N, R and Ä
    // the page's first, previous, next, last, new, delete and change commands.
    BOOL ProcessMessageFilter(int code, MSG* msg) override;
    // Every help request of the program: the local help or the online support (app/Help.cpp).
    void WinHelp(DWORD data, UINT command) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The page whose keys the filter serves; answers the previous one.
    CWnd* SetFilterWindow(CWnd* window);
    CWnd* GetFilterWindow() const { return m_filterWindow; }
    // Whether the screen is big enough for the navigator (1024 x 768); else warns once.
    bool CheckNavigatorScreen();
    void ApplyColors() override;

    void OnFilePrintSetup();
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    // Arial 8 points at a fixed 96 dpi and at the screen's dpi.
    CFont m_fixedFont;
    CFont m_screenFont;

    CAppMainFrame* m_mainFrame = nullptr;
    CWnd* m_filterWindow = nullptr;
    // Guards the recent-file update against itself.
    bool m_updatingRecentFiles = false;

    DECLARE_MESSAGE_MAP()
};

// The command line of main's arguments: joined by single blanks, an argument holding a blank
// enclosed in double quotes.
CString JoinCommandLine(int argc, char** argv);

// Whether the command line (after the launcher option is cut off) asks to open something: read
// from the left up to a word "-k", a word beginning with "-o", or one that begins neither with
// "-" nor with "..@".
bool IsOpenRequest(const CString& commandLine);

// The running application object (null when none).
CArdenoApp* GetArdenoApp();

// Registers the application object as the one a start without a window makes.
void RegisterApplicationMaker();
