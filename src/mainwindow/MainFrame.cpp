#include "mainwindow/MainFrame.h"
#include "mainwindow/ArdenoNavigateDlg.h"
// Preview windows and the conversion message list.
#include "mainwindow/PreviewWindows.h"
#include "mainwindow/MainFrameOpen.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "platform/gui/Menu.h"
#include "pages/schedules/window/BlkFrame.h"
#include "system/AppSupport.h"
#include "values/StrUtil.h"

#include "app/AppRuntime.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "platform/gui/Resources.h"
#include "system/MessageBox.h"

#include <wx/mdi.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

CMainFrame* g_frame = nullptr;

constexpr UINT kSharedIconIds[kSharedIconCount] = {5,   6,   10,  12,  950, 700, 19,  8,   16,  9,
                                                   17,  7,   15,  11,  18,  265, 951, 952, 266, 318,
                                                   319, 268, 953, 954, 267, 324, 325, 279, 955};
HICON g_sharedIcons[kSharedIconCount] = {};

// The string ids of the shortcut menus' texts: "Skriv ut", then block A and B of the frame.
constexpr UINT kPrintText = 59724;
constexpr UINT kBlockTexts = 59725;  // Ny, Ändra, Radera, Första, Föregående, Nästa, Sista

const UINT kBlockA[] = {40800, 40801, 40803, 0};
const UINT kBlockB[] = {40806, 40807, 40808, 40809};
const UINT kBlockC[] = {64129, 64130, 64131, 64132};

class CMainFrameMakerImpl : public CMainFrameMaker
{
public:
    CAppMainFrame* CreateMainFrame() override { return new CMainFrame; }
};

// The text of a shortcut-menu command.
CString ShortcutText(UINT id)
{
    switch (id)
    {
    case 33056: return LoadResString(kPrintText);
    case 45001: return "Välj &konto ...\tCtrl+K";
    case 32802: return "Lista\tCtrl+L";
    case 32883: return "Åtgärder ...\tCtrl+Å";
    case 64126: return "Ny";
    case 64127: return "Ändra";
    case 64128: return "Radera";
    case 40800: return LoadResString(kBlockTexts);
    case 40801: return LoadResString(kBlockTexts + 1);
    case 40803: return LoadResString(kBlockTexts + 2);
    case 40806: case 64129: return LoadResString(kBlockTexts + 3);
    case 40807: case 64130: return LoadResString(kBlockTexts + 4);
    case 40808: case 64131: return LoadResString(kBlockTexts + 5);
    case 40809: case 64132: return LoadResString(kBlockTexts + 6);
    default: return CString();
    }
}

} // namespace

CMainFrame* GetMainFrame()
{
    return g_frame;
}

IMPLEMENT_DYNCREATE(CMainFrame, CAppMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CAppMainFrame)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_COMMAND(33001, OnCloseWindow)
    // The open dialogs and the welcome dialog.
    ON_COMMAND(33061, OnFileOpenClosing)
    ON_COMMAND(33150, OnShowWelcome)
    ON_UPDATE_COMMAND_UI(33001, OnUpdateActiveChild)
    ON_UPDATE_COMMAND_UI(32810, OnUpdateActiveChild)
    ON_UPDATE_COMMAND_UI(40777, OnUpdateActiveChild)
    ON_UPDATE_COMMAND_UI(32803, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(33094, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(33159, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(33160, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(40773, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57601, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(57669, OnUpdateAlwaysEnabled)
    // print central, schedule print and closing control
    ON_COMMAND(33056, OnPrintCentral)
    ON_COMMAND(33141, OnPrintCentralFromPage)
    ON_COMMAND(33091, OnPrintCurrentScheduleCommand)
    ON_COMMAND(33046, OnClosingControlCommand)
    ON_UPDATE_COMMAND_UI(33046, OnUpdateClosingControl)
    ON_COMMAND(32860, OnBalanceReportPreview)
    ON_COMMAND(32861, OnIncomeReportPreview)
    ON_UPDATE_COMMAND_UI(32860, OnUpdateStatementReport)
    ON_UPDATE_COMMAND_UI(32861, OnUpdateStatementReport)
    // the closing's open, save and title
    ON_MESSAGE(0x948, OnClosingDataChanged)
    // The status prompt and the "&Arkiv" menu (the page and tool commands).
    ON_MESSAGE(WM_SETMESSAGESTRING, ShowIdleStatusText)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitFrameMenuPopup)
    // page, link and tool commands: the program's activation among the desktop's
    ON_MESSAGE(WM_ACTIVATE, OnActivateMessage)
    ON_MESSAGE(WM_ACTIVATETOPLEVEL, OnActivateTopLevel)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    if (g_frame == this)
        g_frame = nullptr;
}

int CMainFrame::OnCreate()
{
    // 1. The frame pointer, the menus and the tool bar with its text field and help search box.
    g_frame = this;
    if (CAppMainFrame::OnCreate() == -1)
        return -1;
    if (!CreateHelpSearchBox())
        return -1;
    // 3. The text field in the separator at position 12.
    if (!CreateToolBarTextField(12))
        return -1;
    // The practice-management program's button stays hidden.
    GetToolBarObject().HideButton(GetToolBarObject().CommandToIndex(33023), true);
    // 4. Six status panes: four texts a quarter of the screen wide (the first stretches,
    // without border), the caps-lock and num-lock indicators.
    CDisplayMetrics display = GetDisplayMetrics();
    if (!CreateStatusPanes(display.width / 4))
        return -1;
    // 5. The navigation pane "Navigering", docked left 220 logical pixels wide.
    CSize horizontal(-1, -1), vertical(-1, -1), floating(-1, -1);
    GetNavigatorBarSizes(horizontal, vertical, floating);
    if (!CreateNavigationPane("Navigering", 123, vertical.cx))
        return -1;
    // 6. The layout saved last, when it fits this frame.
    LoadBarState();
    // 7. Hidden until a closing is opened.
    ShowNavigationPane(false);
    // 8. The icons the lists share.
    for (int i = 0; i < kSharedIconCount; ++i)
        g_sharedIcons[i] = LoadIcon(nullptr, MAKEINTRESOURCE(kSharedIconIds[i]));
    // 9. The tool bar laid out for the client width.
    PositionHelpSearchBox();
    if (wxWindow* w = GetWx())
        LayoutToolBar(w->GetClientSize().GetWidth());
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CAppMainFrame::OnSize(type, cx, cy);
    LayoutToolBar(cx);
}

void CMainFrame::LayoutToolBar(int cx)
{
    // The desktop's tool bar gives its text field the width left of cx (it expands); the help
    // search box follows.
    if (GetToolBar() && cx > 0)
        PositionHelpSearchBox();
}

HICON GetSharedIcon(int index)
{
    return index >= 0 && index < kSharedIconCount ? g_sharedIcons[index] : nullptr;
}

int FindSharedIcon(UINT resourceId)
{
    for (int i = 0; i < kSharedIconCount; ++i)
        if (kSharedIconIds[i] == resourceId)
            return i;
    return -1;
}

void CMainFrame::GetNavigatorBarSizes(CSize&, CSize& vertical, CSize&)
{
    // 220 pixels at 96 dots per inch, rounded as MulDiv rounds.
    int dpi = GetDisplayMetrics().dpiX;
    vertical.cx = (220 * dpi + 48) / 96;
}

void CMainFrame::OnCloseWindow()
{
    CMDIChildWnd* active = MDIGetActive();
    if (!active || !SaveIfModified())
        return;
    SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(active->m_hWnd), 0);
}

void CMainFrame::OnClose()
{
    SaveBarState();
    CloseFrame(false);
}

void DestroySharedIcons()
{
    for (HICON& icon : g_sharedIcons)
    {
        DestroyIcon(icon);
        icon = nullptr;
    }
}

std::vector<UINT> CMainFrame::ShortcutCommands(int kind, bool splitterChild, bool& toWindow)
{
    std::vector<UINT> ids{33056};
    toWindow = false;
    auto add = [&ids](const UINT* begin, const UINT* end) { ids.insert(ids.end(), begin, end); };
    switch (kind)
    {
    case 5:
        ids.insert(ids.end(), {45001, 0, 32802, 0});
        add(std::begin(kBlockA), std::end(kBlockA));
        add(std::begin(kBlockB), std::end(kBlockB));
        break;
    case 10:
        ids.insert(ids.end(), {32883, 0});
        add(std::begin(kBlockA), std::end(kBlockA));
        add(std::begin(kBlockB), std::end(kBlockB));
        break;
    case 950:
        add(std::begin(kBlockA), std::end(kBlockA));
        add(std::begin(kBlockB), std::end(kBlockB));
        break;
    case 6:
        add(std::begin(kBlockB), std::end(kBlockB));
        break;
    case 19:
        return {};
    case 700:
        break;
    case 141:
        toWindow = true;
        ids.insert(ids.end(), {64126, 64127, 64128, 0});
        add(std::begin(kBlockC), std::end(kBlockC));
        break;
    case 133:
        toWindow = true;
        ids.insert(ids.end(), {64126, 64128, 0});
        add(std::begin(kBlockC), std::end(kBlockC));
        break;
    case 134:
        toWindow = true;
        add(std::begin(kBlockC), std::end(kBlockC));
        break;
    default:
        if (!splitterChild)
            return {};
        ids.insert(ids.end(), {32883, 45001, 0, 40800, 0, 40807, 40808});
        break;
    }
    return ids;
}

void CMainFrame::ShowShortcutMenu(int kind, CWnd* window)
{
    bool toWindow = false;
    bool splitter = window && window->IsKindOf(RUNTIME_CLASS(CSplitterMDI));
    std::vector<UINT> ids = ShortcutCommands(kind, splitter, toWindow);
    if (ids.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id : ids)
    {
        if (id == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING | (kind == 133 && id == 33056 ? MF_GRAYED : 0), id, ShortcutText(id));
    }
    CWnd* target = toWindow && window ? window : this;
    POINT p{0, 0};
    GetCursorPos(&p);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, target);
}

void RegisterMainWindow()
{
    static CMainFrameMakerImpl maker;
    GetStartupRegistry().RegisterService<CMainFrameMaker>(&maker);
    RegisterPageNavigator();
    // Preview windows and the conversion message list.
    RegisterPreviewWindows();
    // the closing's open and the simulation company
    RegisterClosingOpenServices();
}
