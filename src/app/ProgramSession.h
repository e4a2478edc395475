#pragma once

// The program's state for the whole run: the settings read at the start, the start mode, the
// client-manager data of the running start, the global print settings and the steps that end
// the run. The application object is the session; library code reaches it through
// GetProgramSession without knowing the application class.

#include "app/KHAppData.h"
#include "platform/text/String.h"

#include <functional>
#include <memory>

class CArStyleSettings;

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
// The margins record the printouts read (null while no session exists).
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

class CProgramSession
{
public:
    CProgramSession() = default;
    virtual ~CProgramSession() = default;
    CProgramSession(const CProgramSession&) = delete;
    CProgramSession& operator=(const CProgramSession&) = delete;

    // The print settings of the program section; answers "ARHideNavigateBar".
    virtual bool ReadSettings() = 0;
    virtual void WriteSettings() = 0;
    virtual void ResetMargins() = 0;
    // The annual report's text styles in use (the K2 set for a K2 closing).
    virtual CArStyleSettings& GetReportStyle() = 0;
    virtual CString GetZeroBalanceText() const = 0;
    // "Ej tillgängligt" while no customer number is known.
    virtual CString GetCustomerNumber() const = 0;
    // Fills the status panes 1 and 2: the customer number and the program version.
    virtual void ShowVersionLine() = 0;
    // The colour usage and scheme take effect: the colour record and the dialogs' colours.
    virtual void ApplyColors() = 0;

    // Read at the start and written back at the end.
    int m_colorUsage = 0;
    int m_colorScheme = -1;
    int m_maxRecentFiles = 4;
    bool m_statusBarVisible = true;
    bool m_toolBarVisible = true;
    bool m_lastPositionFlag = false;
    bool m_started = false;
    CPrintSettings m_print;

    StartMode m_startMode = StartMode::Standalone;
    bool m_automation = false;
    bool m_standalone = false;
    CString m_cmdLine;
    // The client-manager data of the running start, and what the start parameters delivered.
    CKHAppData m_activeData;
    CKHAppData m_launcherData;
    // The standalone documents folder, worked out on its first use.
    CString m_documentsFolder;
};

// The running session (null when none). The application object registers itself as it is made.
CProgramSession* GetProgramSession();
void SetProgramSession(CProgramSession* session);

// How a start without a window (the automation server) makes the application object; the
// program registers it at its start. Without one no application object is made (null).
void SetApplicationMaker(std::function<std::shared_ptr<CProgramSession>()> maker);
std::shared_ptr<CProgramSession> MakeApplicationObject();

// Steps the application runs first when it ends, in the order they were added: libraries
// below the start-up release there what they hold for the whole run.
void AddApplicationExitStep(std::function<void()> step);
// Runs the steps once and forgets them.
void RunApplicationExitSteps();
