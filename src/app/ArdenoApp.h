#pragma once

// The program's application object and its start: the settings file and section, the start
// mode (standalone, simulation, started by the practice-management program, automation), the
// screen checks, the program-wide services of the libraries, and the main frame.
//
// The classes above this library (the main frame of the closing program, the page views) are
// reached through the start-up registry: the main-window library registers a CMainFrameMaker;
// without one the start makes the general main frame.

#include "app/AppMainFrame.h"
#include "app/AppSettings.h"
#include "app/KHAppData.h"
#include "platform/gdi/GdiObject.h"
#include "system/AppSupport.h"
#include "ui/dialogs/PApp.h"

#include <functional>

class CArStyleSettings;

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

// What the start asks of the display; tests give their own.
struct CDisplayMetrics
{
    int width = 1280;
    int height = 1024;
    int bitsPerPixel = 24;
    int dpiX = 96;
    int dpiY = 96;
};
void SetDisplayMetricsSource(std::function<CDisplayMetrics()> source);
CDisplayMetrics GetDisplayMetrics();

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

// The global print and report settings of the program section.
struct CPrintSettings
{
    CString tableFont;                  // "TableFont", default "Times New Roman" when read
    int bodySize = 10;                  // points
    int margins[4] = {30, 25, 20, 25};  // left, top, right, bottom, in millimetres
    int checkBeforePrint = 1;
    int checkBeforeLockExport = 1;
    int askBeforeStartModify = 1;
    int rtfTable = 1;
    int reportOption = 1;
    CString zeroBalanceText = "-";
    CString pdfFolder;                  // "PDFPath"
    int hideNavigatorOnReport = 1;      // "ARHideNavigateBar"
    int scheduleOffsetX = 0;
    int scheduleOffsetY = 0;
    int shortIncomeHeading = 0;         // "KortRRRubrik"
    int currentPrevYearDefault = 0;     // "DefAktÅrFgÅr"
};
// The margins record the printouts read (null while no application object exists).
const int* GetGlobalMargins();
// "BodySize" 6..32 else 10; "Margins" four numbers in -50..200 else 30, 25, 20, 25.
int ReadBodySize(int value);
bool ReadMargins(const CString& text, int margins[4]);

enum class StartMode
{
    Standalone,
    Launcher,
    Simulation,
    Automation,
};

class CArdenoApp : public CPApp, public CArdenoAppSupport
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
    // Fills the status panes 1 and 2: the customer number and the program version.
    void ShowVersionLine();

    bool IsAutomationMode() override { return m_automation; }
    void OnProfileMoved() override;
    // The print settings of the program section; answers "ARHideNavigateBar".
    bool ReadSettings();
    void WriteSettings();
    void ResetMargins();
    // The annual report's text styles in use (the K2 set for a K2 closing).
    CArStyleSettings& GetReportStyle();
    CString GetZeroBalanceText() const;
    // "Ej tillgängligt" while no customer number is known.
    CString GetCustomerNumber() const;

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
    // The colour usage and scheme take effect: the colour record and the dialogs' colours.
    void ApplyColors();

    void OnFilePrintSetup();
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    // Read at the start and written back at the end.
    int m_colorUsage = 0;
    int m_colorScheme = -1;
    int m_maxRecentFiles = 4;
    bool m_statusBarVisible = true;
    bool m_toolBarVisible = true;
    bool m_lastPositionFlag = false;
    bool m_started = false;
    CPrintSettings m_print;
    // Arial 8 points at a fixed 96 dpi and at the screen's dpi.
    CFont m_fixedFont;
    CFont m_screenFont;

    StartMode m_startMode = StartMode::Standalone;
    bool m_automation = false;
    bool m_standalone = false;
    CString m_cmdLine;
    // The client-manager data of the running start, and what the start parameters delivered.
    CKHAppData m_activeData;
    CKHAppData m_launcherData;
    CAppMainFrame* m_mainFrame = nullptr;
    CWnd* m_filterWindow = nullptr;
    // The standalone documents folder, worked out on its first use.
    CString m_documentsFolder;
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

// Steps the application runs first when it ends (ExitInstance), in the order they were added:
// libraries below the start-up release there what they hold for the whole run.
void AddApplicationExitStep(std::function<void()> step);
// Runs the steps once and forgets them.
void RunApplicationExitSteps();

// The running application object (null when none).
CArdenoApp* GetArdenoApp();
