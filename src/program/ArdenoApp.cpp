#include "app/WebServiceAddresses.h"
#include "program/ArdenoApp.h"
#include "app/NavigateBar.h"

#include "app/AppColors.h"
#include "app/AppRuntime.h"
#include "app/BoardList.h"
#include "app/Help.h"
#include "program/RunningInstance.h"
#include "app/PageViewTable.h"
#include "app/StartupServices.h"
#include "program/TestScriptRunner.h"
#include "app/ViewPrinting.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/RecentFileList.h"
#include "print/PageHeader.h"
#include "report/ReportContext.h"
#include "report/ReportStyle.h"
#include "print/PrinterSystem.h"
#include "platform/gui/WxText.h"
#include "platform/os/FileSystem.h"
#include "platform/os/XdgFolders.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Version.h"
#include "ui/controls/PDateControl.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/controls/trees/PTreeRepr.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PMessageBox.h"
#include "values/Date.h"
#include "values/StrUtil.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/mdi.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

CArdenoApp* g_app = nullptr;

CString WithSeparator(CString folder)
{
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

std::vector<CString> SplitWords(const CString& line)
{
    return SplitCommandLineWords(line);
}

const char kScreenWarning[] =
    "Programmet är avsett för bildskärmar med minst 800x600 bildpunkters upplösning. Aktuell inställning är "
    "lägre än programmets systemkrav. Ändring av bildskärmsupplösning gör du via Start - Inställningar - "
    "Kontrollpanelen -Bildskärm och fliken Inställningar.\n\nOBS! Detta påverkar alla andra program och det är "
    "inte säkert att just din bildskärm klarar annan upplösning. Kontrollera därför instruktionsboken för "
    "grafikkort och bildskärm.";

const char kColourWarning[] =
    "Din bildskärm är inställd för 256 färger (eller mindre). För att programmets utseende ska bli så bra som "
    "möjligt rekommenderar vi visning av fler färger. Ändring av färgvisning gör du via Start - Inställningar - "
    "Kontrollpanelen - Bildskärm och fliken Inställningar.\n\nOBS! Detta påverkar alla andra program och det är "
    "inte säkert att just din bildskärm klarar fler färger. Kontrollera därför instruktionsboken för grafikkort "
    "och bildskärm.";

} // namespace

CString CArdenoAppSupport::GetUserDataFolder()
{
    CString folder = CombinePath(GetQelmDataFolder(), "QELM Ardeno");
    CreateFolderPath(folder);
    return folder;
}

CString CArdenoAppSupport::GetDocumentsFolder()
{
    return ::GetDocumentsFolder();
}

CString JoinCommandLine(int argc, char** argv)
{
    CString line;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            line += ' ';
        CString arg = argv[i];
        if (arg.Find(' ') >= 0)
            line += "\"" + arg + "\"";
        else
            line += arg;
    }
    return line;
}

namespace {

// One direction of a saved rectangle moved onto a screen of the extent (in 64 bits: the saved
// numbers may be anything).
void KeepOnScreen(int& low, int& high, int extent)
{
    long long lo = low, hi = high, limit = static_cast<long long>(extent) + 1;
    if (hi > limit)
    {
        lo -= hi - limit;
        hi = limit;
    }
    if (lo < 0)
    {
        hi += 1 - lo;
        lo = 1;
    }
    hi = std::min(hi, limit);
    low = static_cast<int>(lo);
    high = static_cast<int>(hi);
}

} // namespace

CWindowPlacement ComputeWindowPlacement(int startLastPos, const CString& lastAppWindowPos, int cx, int cy)
{
    CWindowPlacement p;
    if (startLastPos == 0)
        return p;
    if (startLastPos == 1)
    {
        p.lastPositionFlag = true;
        CString text = lastAppWindowPos;
        bool maximized = false;
        if (text.Left(3) == "Max")
        {
            maximized = true;
            text = text.Mid(3);
            text.Trim();
        }
        int l = 0, t = 0, r = 0, b = 0;
        char tail = 0;
        if (std::sscanf(text, "%d,%d,%d,%d%c", &l, &t, &r, &b, &tail) == 4 && l >= 20 - cx && t >= 20 - cy &&
            static_cast<long long>(r) - l > 40 && static_cast<long long>(b) - t > 40)
        {
            // Kept on the screen.
            KeepOnScreen(l, r, cx);
            KeepOnScreen(t, b, cy);
            p.move = true;
            p.rect = CRect(l, t, r, b);
            p.maximized = maximized;
            return p;
        }
        p.maximized = maximized;
    }
    if (startLastPos == 2)
    {
        p.startMaximizedFlag = true;
        p.maximized = true;
        return p;
    }
    int w = startLastPos == 3 ? 800 : 1024;
    int h = startLastPos == 3 ? 600 : 768;
    if (cx > w && cy > h)
    {
        p.move = true;
        p.rect = CRect(0, 0, w + 2, h + 2);
        p.maximized = false;
    }
    else
        p.maximized = true;
    return p;
}

bool CArdenoApp::ReadSettings()
{
    const char* s = profileSection;
    m_print.pdfFolder = GetProfileString(s, "PDFPath", "").Left(260);
    m_print.tableFont = GetProfileString(s, "TableFont", "Times New Roman").Left(31);
    m_print.bodySize = ReadBodySize(GetProfileInt(s, "BodySize", 0));
    m_print.reportOption = 1;
    ReadMargins(GetProfileString(s, "Margins", ""), m_print.margins);
    m_print.checkBeforePrint = GetProfileInt(s, "CheckBeforePrint", 1);
    m_print.checkBeforeLockExport = GetProfileInt(s, "CheckBeforeLockExport", 1);
    m_print.askBeforeStartModify = GetProfileInt(s, "AskBeforeStartModify", 1) != 0 ? 1 : 0;
    m_print.rtfTable = GetProfileInt(s, "RTFTable", 1) != 0 ? 1 : 0;
    m_print.zeroBalanceText = GetProfileString(s, "Nollsaldorepresentation", "-").Left(50);
    m_print.scheduleOffsetX = GetProfileInt(s, "BilageOffsetX", 0);
    m_print.scheduleOffsetY = GetProfileInt(s, "BilageOffsetY", 0);
    GetReportStyle().ReadIni(s, profilePath);
    m_print.shortIncomeHeading = GetProfileInt(s, "KortRRRubrik", 0) != 0 ? 1 : 0;
    m_print.currentPrevYearDefault = GetProfileInt(s, "DefAktÅrFgÅr", 0) != 0 ? 1 : 0;
    m_print.hideNavigatorOnReport = GetProfileInt(s, "ARHideNavigateBar", 1);
    // The printouts set their tables in these.
    GetPrintoutFonts().tableFace = m_print.tableFont;
    GetPrintoutFonts().bodySize = m_print.bodySize;
    return m_print.hideNavigatorOnReport != 0;
}

void CArdenoApp::WriteSettings()
{
    if (profileSection.IsEmpty() || profilePath.IsEmpty())
        return;
    const char* s = profileSection;
    auto flag = [](int v) { return v ? "1" : "0"; };
    if (!m_print.tableFont.IsEmpty())
    {
        CString margins;
        margins.Format("%d,%d,%d,%d", m_print.margins[0], m_print.margins[1], m_print.margins[2], m_print.margins[3]);
        WriteProfileString(s, "TableFont", m_print.tableFont);
        WriteProfileInt(s, "BodySize", m_print.bodySize);
        WriteProfileString(s, "Margins", margins);
        WriteProfileString(s, "Nollsaldorepresentation", m_print.zeroBalanceText);
        WriteProfileString(s, "CheckBeforePrint", flag(m_print.checkBeforePrint));
        WriteProfileString(s, "CheckBeforeLockExport", flag(m_print.checkBeforeLockExport));
        WriteProfileString(s, "AskBeforeStartModify", flag(m_print.askBeforeStartModify));
    }
    GetReportStyle().WriteIni(s, profilePath);
    WriteProfileString(s, "PDFPath", m_print.pdfFolder);
    WriteProfileString(s, "ARHideNavigateBar", flag(m_print.hideNavigatorOnReport));
}

void CArdenoApp::ResetMargins()
{
    const int defaults[4] = {30, 25, 20, 25};
    std::copy(std::begin(defaults), std::end(defaults), m_print.margins);
}

CArStyleSettings& CArdenoApp::GetReportStyle()
{
    return ::GetReportStyle();
}

CString CArdenoApp::GetZeroBalanceText() const
{
    // A K2 annual closing prints its zero amounts as a nought, whatever the user chose.
    const CBokfData& data = GetBokfData();
    if (data.m_IsOpen && data.IsK2AnnualClosing())
        return "0";
    return m_print.zeroBalanceText;
}

CString CArdenoApp::GetCustomerNumber() const
{
    return m_activeData.customerNumber.IsEmpty() ? LoadResString(827) : m_activeData.customerNumber;
}

void CArdenoApp::OnProfileMoved()
{
    CleanIniFile();
}

CWnd* CArdenoApp::SetFilterWindow(CWnd* window)
{
    CWnd* previous = m_filterWindow;
    m_filterWindow = window;
    return previous;
}

BOOL CArdenoApp::ProcessMessageFilter(int code, MSG* msg)
{
    CWnd* filter = m_filterWindow;
    if (msg && msg->message == WM_KEYDOWN && filter && ::IsWindow(filter->m_hWnd) &&
        (msg->hwnd == filter->m_hWnd || filter->IsChild(CWnd::FromHandle(msg->hwnd))))
    {
        constexpr UINT kF8 = 0x77;
        UINT key = static_cast<UINT>(msg->wParam);
        if (key == kF8)
        {
            if (m_mainFrame)
                m_mainFrame->SendMessage(WM_COMMAND, MAKEWPARAM(40772, 0), 0);
        }
        else if (GetKeyState(VK_CONTROL) < 0)
        {
            UINT command = 0;
            switch (key)
            {
            case VK_HOME: command = 64129; break;
            case VK_PRIOR: command = 64130; break;
            case VK_NEXT: command = 64131; break;
            case VK_END: command = 64132; break;
            case 'N': command = 64126; break;
            case 'R': command = 64128; break;
            case 222: command = 64127; break;
            default: break;
            }
            if (command != 0)
                filter->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        }
    }
    return CPApp::ProcessMessageFilter(code, msg);
}

BOOL CArdenoApp::PreTranslateMessage(MSG* msg)
{
    // The navigator bar watches the pointer to show itself at the frame's edge.
    if (CNavigateBar* bar = GetNavigatorBar(); bar && msg)
        bar->OnMouseActivity(*msg);
    BOOL handled = CPApp::PreTranslateMessage(msg);
    CloseDropDownLeftByFocus();
    return handled;
}

bool CArdenoApp::CheckNavigatorScreen()
{
    CDisplayMetrics display = GetDisplayMetrics();
    if (display.width > 1023 && display.height > 767)
        return true;
    if (GetProfileInt(profileSection, "NavigateBarWarning", 1) == 0)
        return false;
    if (!m_automation &&
        PMessageBoxQuestion(LoadResString(1601) + " " + LoadResString(1602), LoadResString(1603), 1, 1) == 2)
        WriteProfileInt(profileSection, "NavigateBarWarning", 0);
    return false;
}

void CArdenoApp::ApplyColors()
{
    if (m_colorUsage == 0)
        ResetColorRecord();
    else if (m_colorUsage == 2)
        LoadColorScheme(m_colorScheme);
    CArdenoColor& colours = GetArdenoColor();
    SetDialogDefaultColors(colours.GetColor(kColorDialogText), colours.GetColor(kColorDialogBackground));
}

void CArdenoApp::OnFilePrintSetup()
{
    // The flat look of the controls stays off the printer dialog.
    CoolControlsSuspend suspend;
    CPrinterSystem& printers = GetPrinterSystem();
    HGLOBAL mode = nullptr, names = nullptr;
    if (printers.GetDefaultPrinter(&mode, &names))
        printers.ShowPrintDialog(&mode, &names);
}

void CArdenoApp::OnUpdateRecentFileMenu(CCmdUI* ui)
{
    if (m_updatingRecentFiles)
        return;
    CFlagSaver guard(m_updatingRecentFiles, true);
    CWinApp::OnUpdateRecentFileMenu(ui);
    if (m_mainFrame)
        m_mainFrame->ConvertMenuToBitmapMenu(ui && ui->m_pMenu ? reinterpret_cast<wxMenu*>(ui->m_pMenu->GetSafeHmenu()) : nullptr);
}

BEGIN_MESSAGE_MAP(CArdenoApp, CPApp)
    ON_COMMAND(57606, OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(57616, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void CArdenoApp::WinHelp(DWORD data, UINT command) { RunHelpRequest(data, command); }

CArdenoApp* GetArdenoApp()
{
    return g_app;
}

void RegisterApplicationMaker()
{
    SetApplicationMaker([] { return std::make_shared<CArdenoApp>(); });
}

namespace {

// The printed annual report's signature pages name the board of the open closing.
CBoardSignatureSource& BoardSigners()
{
    static CBoardSignatureSource source;
    return source;
}

} // namespace

CArdenoApp::CArdenoApp()
{
    g_app = this;
    SetProgramSession(this);
    BoardSigners().SetList(&m_activeData.board);
    SetReportSignatureSource(&BoardSigners());
}

CArdenoApp::~CArdenoApp()
{
    RegisterCompanyDataSection(nullptr, nullptr);
    UnregisterRunningInstance();
    if (GetProgramSession() == this)
        SetProgramSession(nullptr);
    if (g_app == this)
    {
        g_app = nullptr;
        BoardSigners().SetList(nullptr);
        if (&GetReportSignatureSource() == &BoardSigners())
            SetReportSignatureSource(nullptr);
    }
}

CAppMainFrame* CArdenoApp::CreateMainFrame()
{
    if (auto* maker = GetStartupRegistry().GetService<CMainFrameMaker>())
        return maker->CreateMainFrame();
    return new CAppMainFrame;
}

BOOL CArdenoApp::InitInstance(const CString& commandLine)
{
    // 1. The window classes of the month calendar, the combo field and the tree window stay
    // registered until the program ends.
    static CRegisterDateControl dateControlClass;
    static CRegisterDialogCombo dialogComboClass;
    RegisterTreeWndClass();

    // 2.-5. The command line, the settings file and section, the automation switches.
    m_cmdLine = commandLine;
    m_lpCmdLine = commandLine;
    m_automation = false;
    SetAppCommandLine(commandLine);
    Initialize();
    // The framework's profile is the same settings file.
    m_pszProfileName = profilePath;
    // The online services' addresses, once, before the start parameters are read.
    if (auto* step = GetStartupRegistry().GetService<CWebServiceStartupStep>())
        step->InitWebServiceSettings();
    CCommandLineInfo commandInfo;
    ParseCommandLine(commandLine, commandInfo);
    if (commandInfo.m_bRunEmbedded || commandInfo.m_bRunAutomated)
        m_automation = true;

    // 6. The program-wide services and presentation defaults of the libraries.
    InstallMessageBoxHooks();
    InstallCompactStyle();
    // A display registered before the start (a test's scripted boxes) stays.
    if (!GetMessageBoxDisplay())
        InstallPMessageBoxDisplay();
    InstallTestScriptRunner();
    SetEnterMovesOn(true);
    SetMultiLineEdits(true);
    // Single-line fields select their text when they get the focus, multi-line ones do not;
    // the edits keep the colour the application may give them as their custom background.
    SetEditSelectAllOnFocus(1, 0);
    InstallViewPrinting();

    CDisplayMetrics display = GetDisplayMetrics();
    ScreenDpiX = display.dpiX;
    ScreenDpiY = display.dpiY;
    // The annual report's preview is laid out for this display.
    GetReportContext().screenResolution = display.dpiX;

    // 7. The screen check.
    if (display.width < 800 || display.height < 600)
    {
        if (m_automation)
            return FALSE;
        if (PMessageBoxWarning(kScreenWarning, "&Fortsätt ändå;Avbryt", 2, 2) != 1)
            return FALSE;
    }
    // 8. The colour-depth warning, until the user asks not to see it again.
    if (!m_automation && GetProfileInt(profileSection, "ColorWarning", 1) != 0 && display.bitsPerPixel <= 8)
        if (PMessageBoxWarning(kColourWarning, "OK; OK, visa inte detta meddelande i fortsättningen.", 1, 1) == 2)
            WriteProfileInt(profileSection, "ColorWarning", 0);

    // 9. The program's colours: the default record and the scheme the object holds now; the
    // stored usage and scheme take effect when the frame's settings are read.
    CArdenoColor& colours = GetArdenoColor();
    SetColorTable(&colours);
    ResetColorRecord();
    LoadColorScheme(m_colorScheme);
    SetDialogDefaultColors(colours.GetColor(kColorDialogText), colours.GetColor(kColorDialogBackground));
    SetEditCustomBackground(false, colours.GetColor(kColorDialogBackground));

    // 10. Another instance of the user's: asked about only when nothing is to be opened.
    {
        CString line = commandLine, option;
        SplitLauncherOption(line, option);
        if (!m_automation && !IsOpenRequest(line) && FindRunningInstance())
        {
            if (AfxMessageBox("Programmet Tovra Ardeno är redan startat. Vill du starta programmet?\r\n"
                              "(Programmet öppnas i ett nytt fönster)",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
            {
                ActivateRunningInstance();
                return FALSE;
            }
        }
    }

    // 12. Starts that only register or unregister the automation server end here: there is
    // nothing to register on this system.
    CString trimmed = commandLine;
    trimmed.Trim();
    if (registrationOnly || commandInfo.m_nShellCommand == CCommandLineInfo::AppUnregister)
        return FALSE;

    // 14. The flat look of the controls.
    GetCtrlManager().InstallHook();

    // 15. The settings of the frame, then the frame.
    InitHelp();
    m_colorUsage = GetProfileInt(profileSection, "ColorUsage", 0);
    m_colorScheme = GetProfileInt(profileSection, "ColorScheme", -1);
    ApplyColors();
    m_maxRecentFiles = std::clamp(GetProfileInt(profileSection, "MaxMRU", 4), 0, 16);
    LoadStdProfileSettings(static_cast<UINT>(m_maxRecentFiles));
    m_fixedFont.DeleteObject();
    m_screenFont.DeleteObject();
    m_fixedFont.CreateFont(-11, 0, 0, 0, 300, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    m_screenFont.CreateFont(-(8 * display.dpiY + 36) / 72, 0, 0, 0, 100, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                            "Arial");
    m_statusBarVisible = GetProfileInt(profileSection, "Statbar", 1) != 0;
    m_toolBarVisible = GetProfileInt(profileSection, "Toolbar", 1) != 0;
    m_mainFrame = CreateMainFrame();
    if (!m_mainFrame)
        return FALSE;
    if (!m_mainFrame->LoadFrame(2, WS_OVERLAPPEDWINDOW | 0x8000, nullptr, nullptr))
    {
        m_mainFrame = nullptr;
        return FALSE;
    }
    SetMainWindow(m_mainFrame);
    RegisterRunningInstance();

    // 21. The start mode. A first word "-sim" is a simulation start whatever follows it; it runs
    // by the standalone rules in a data folder of its own.
    m_launcherData.loading = true;
    CString beforeOption = commandLine;
    CString option;
    SplitLauncherOption(beforeOption, option);
    std::vector<CString> simWords = SplitWords(beforeOption);
    if (!simWords.empty() && simWords[0] == "-sim")
    {
        m_startMode = StartMode::Simulation;
        m_standalone = true;
        dataFolder = simWords.size() > 1 ? WithSeparator(simWords[1]) : GetDefaultSimulationFolder();
        CreateFolderPath(dataFolder);
        m_launcherData.dataFolder = dataFolder;
        m_launcherData.companyName = "Testab";
        m_launcherData.fiscalYear = "0101-1231";
        if (!m_automation)
            InfoBox("Start utan Tovra Fennick; använder datakatalog " + dataFolder);
    }
    else
    {
        switch (m_launcherData.ReadStartParameters(commandLine, GetProgramCommonFolder()))
        {
        case CKHAppData::Result::Standalone:
            m_startMode = StartMode::Standalone;
            m_standalone = true;
            dataFolder = m_launcherData.dataFolder;
            break;
        case CKHAppData::Result::Launcher:
            m_startMode = StartMode::Launcher;
            m_standalone = false;
            if (!SetCurrentDirectory(m_launcherData.dataFolder))
            {
                CreateFolderPath(m_launcherData.dataFolder);
                if (!SetCurrentDirectory(m_launcherData.dataFolder) && !m_automation)
                    WarningBox("Kan ej välja in datakatalogen. Fel sökväg.");
            }
            dataFolder = m_launcherData.dataFolder;
            break;
        case CKHAppData::Result::PrivatePerson:
            // Warned already: no second message.
            return FALSE;
        case CKHAppData::Result::Refused:
            if (!m_automation)
                InfoBox("Programmet måste startas från Tovra Fennick.");
            return FALSE;
        }
    }
    // 22. The active record takes the fields of the start; a standalone start may write and
    // signs with the stored signature (a simulation leaves the stored one alone).
    m_activeData.Assign(m_launcherData);
    if (m_standalone)
    {
        m_activeData.writePermission = 1;
        m_activeData.signature =
            m_startMode == StartMode::Simulation ? CString() : GetProfileString(profileSection, "Signatur", "");
    }
    m_launcherData.loading = false;
    m_activeData.loading = false;
    RegisterCompanyDataSection(&m_activeData, &m_launcherData);
    // The closing's open: a simulation folder without a company gets the simulation company,
    // written with the company data of the closing file.
    if (m_startMode == StartMode::Simulation)
        if (auto* maker = GetStartupRegistry().GetService<CSimulationCompanyMaker>())
            maker->MakeSimulationCompany(dataFolder);

    // 20. The print settings.
    ReadSettings();
    // The schedules are laid out for this display and the offsets the settings give.
    if (auto* schedules = GetStartupRegistry().GetService<CScheduleScreenSettings>())
        schedules->ApplyScreenSettings(GetDisplayMetrics().width, m_print.scheduleOffsetX, m_print.scheduleOffsetY);
    // 23. The file layer's read cache.
    g_bCacheFiles = GetProfileInt(profileSection, "CacheFile", 1) != 0;
    // 24. The version line, the autosave timer and the frame's layout.
    ShowVersionLine();
    m_mainFrame->SetupAutoSave(true);
    m_mainFrame->RecalcLayout();
    // 25. Six-digit date texts are read with years from 1951 to 2050.
    TwoDigitYearMode = 2;
    TwoDigitYearPivot = 2051;

    // 26. The page views' templates, in the order of their page numbers' table. The schedule
    // document's template is the schedule window's own.
    CStartupRegistry& registry = GetStartupRegistry();
    for (int index : {1, 0, 2, 3, 4, 5, 6, 7, 8})
        if (const CRuntimeClass* viewClass = registry.GetPageViewClass(index))
            GetPageViewTable().CreatePageViewTemplate(viewClass, index);

    // 27. The navigator, when the screen can hold it.
    bool navigatorFits = CheckNavigatorScreen();
    CNavigatorStarter* navigator = registry.GetService<CNavigatorStarter>();
    if (navigator)
        navigator->CreateNavigator(*m_mainFrame, navigatorFits);
    if (!navigatorFits)
        m_mainFrame->ShowNavigatorBar(false);

    // What an update or the launcher left in the program folder goes.
    for (const char* leftover : {"afterdnload.exe", "afterdnload.ini", "@param.ini"})
        if (!programFolder.IsEmpty())
            DeleteFile(programFolder + leftover);

    m_started = true;
    // 28. An automation start stays hidden.
    if (m_automation)
    {
        m_startMode = StartMode::Automation;
        return TRUE;
    }
    // 29. The main window where it was last, or by the default rule.
    CWindowPlacement placement = ComputeWindowPlacement(GetProfileInt(profileSection, "StartLastPos", -1),
                                                        GetProfileString(profileSection, "LastAppWindowPos", ""),
                                                        display.width, display.height);
    m_lastPositionFlag = placement.lastPositionFlag;
    if (auto* w = dynamic_cast<wxTopLevelWindow*>(m_mainFrame->GetWx()))
    {
        if (placement.move)
            w->SetSize(placement.rect.left, placement.rect.top, placement.rect.Width(), placement.rect.Height());
        else
            w->SetSize(1024, 720);
        if (wxStatusBar* bar = m_mainFrame->GetStatusBar())
            bar->Show(m_statusBarVisible);
        if (wxToolBar* bar = m_mainFrame->GetToolBar())
            bar->Show(m_toolBarVisible);
        w->Show();
        if (placement.maximized)
            w->Maximize(true);
    }
    if (navigator)
        navigator->ShowPage(46000);

    // 30. A folder on the command line is opened; otherwise the welcome and open-last command.
    // A simulation's words and the launcher option are no folder.
    CString toOpen = m_startMode == StartMode::Simulation ? CString() : beforeOption;
    toOpen.Trim();
    if (!toOpen.IsEmpty() && IsOpenRequest(toOpen))
    {
        if (toOpen.GetLength() >= 2 && toOpen[0] == '"' && toOpen[toOpen.GetLength() - 1] == '"')
            toOpen = toOpen.Mid(1, toOpen.GetLength() - 2);
        if (auto* opener = registry.GetService<CClosingFolderOpener>())
            opener->OpenClosingFolder(toOpen);
        m_mainFrame->OnUpdateFrameTitle(TRUE);
    }
    else
        m_mainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(33150, 0), 0);

    // 31. The action stores; the old settings file of the Windows folder.
    if (auto* actions = registry.GetService<CActionStoreLoader>())
        actions->LoadActionStores();
    StampOldIniFile();
    return TRUE;
}

bool IsOpenRequest(const CString& commandLine)
{
    for (const CString& word : SplitWords(commandLine))
    {
        if (word == "-k")
            return false;
        if (word.Left(2) == "-o" || (word.Left(1) != "-" && word.Left(3) != "..@"))
            return true;
    }
    return false;
}

int CArdenoApp::ExitInstance()
{
    RunApplicationExitSteps();
    UnregisterRunningInstance();
    if (!registrationOnly)
        WriteSettings();
    // The windows have gone with the main frame; the closing's schedules, tree, templates and
    // annual report go now, before the model they notify is destroyed with the other objects of
    // the process.
    if (m_started)
        ResetClosingModel();
    if (!m_started || profileSection.IsEmpty() || profilePath.IsEmpty())
        return 0;
    WriteProfileString(profileSection, "Statbar", m_statusBarVisible ? "1" : "0");
    WriteProfileString(profileSection, "Toolbar", m_toolBarVisible ? "1" : "0");
    if (m_lastPositionFlag)
        WriteProfileInt(profileSection, "StartLastPos", 1);
    else if (GetProfileInt(profileSection, "StartLastPos", -1) == 1)
        WriteProfileString(profileSection, "StartLastPos", nullptr);
    WriteProfileInt(profileSection, "ColorUsage", m_colorUsage);
    WriteProfileInt(profileSection, "ColorScheme", m_colorScheme);
    SaveStdProfileSettings();
    return 0;
}

void CArdenoApp::ShowVersionLine()
{
    if (!m_mainFrame)
        return;
    CString number = m_activeData.customerNumber.IsEmpty() ? LoadResString(827) : m_activeData.customerNumber;
    m_mainFrame->SetStatusPaneText(1, "Knr: " + number);
    // The file version without its build suffix.
    CString version = GetOwnVersionString("FileVersion");
    int blank = version.ReverseFind(' ');
    if (blank >= 0)
        version = version.Left(blank);
    m_mainFrame->SetStatusPaneText(2, "Version " + version);
}
