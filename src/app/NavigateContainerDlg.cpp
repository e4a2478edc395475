/*
 * Keeps a fixed table of navigator panels, shows the one whose id is current, and routes sizing,
 * focus and commands to it. The table is filled from the front, and the first entry with the id
 * kNoPanel ends it for every lookup. ShowPanel is the only method that changes the current panel;
 * the focus handling reads it back through GetPanel with the id -1. Layout runs again after a
 * panel is added and after each change of size.
 */
#include "app/NavigateContainerDlg.h"

#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/NavigateDlg.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "platform/gui/SystemInfo.h"

#include <algorithm>

namespace {

// Asks the MDI frame to bring its window menu up to date.
constexpr UINT kMdiRefreshMenu = 0x0234;
// The height the panel button row takes when a row is configured.
constexpr int kButtonRowPixels = 35;

} // namespace

CNavigateContainerDlg::CNavigateContainerDlg() : CPDialog2(kNavigateContainerTemplate, nullptr) {}

CNavigateContainerDlg::~CNavigateContainerDlg()
{
    // Unused entries are walked too: their dialog is null, and deleting null does nothing. The
    // window goes first, while the object still has its derived type, so messages sent during the
    // destruction reach its own overrides.
    for (Panel& panel : m_panels)
    {
        if (panel.dialog && panel.dialog->GetSafeHwnd())
            panel.dialog->DestroyWindow();
        delete panel.dialog;
        panel.dialog = nullptr;
    }
}

bool CNavigateContainerDlg::AddPanel(CNavigateDlg* dialog)
{
    if (!dialog)
        return false;
    int free = -1;
    for (int i = 0; i < kMaxPanels; ++i)
    {
        Panel& panel = m_panels[static_cast<size_t>(i)];
        // The first entry without an id is the free one. The array has kMaxPanels + 1 entries but
        // only the indexes 0 to 4 are handed out, so the last entry stays an end mark even with
        // five panels.
        if (panel.id == kNoPanel)
        {
            free = i;
            break;
        }
        if (!panel.dialog)
            return false;
    }
    if (free < 0)
        return false;
    Panel& panel = m_panels[static_cast<size_t>(free)];
    panel.id = 0;
    panel.dialog = dialog;
    panel.templateId = kNavigateTemplate;
    panel.buttonId = ID_NAVPANEL_FIRST;
    panel.caption.Empty();
    if (GetSafeHwnd())
    {
        if (CWnd* button = GetDlgItem(static_cast<int>(ID_NAVPANEL_FIRST)))
        {
            button->ShowWindow(SW_SHOW);
            button->EnableWindow(TRUE);
            button->SetWindowText("");
        }
    }
    if (m_buttonRowHeight == -1)
        m_buttonRowHeight = 4;
    // The panel needs the container's window as its parent. Without one the entry is still taken
    // and the answer is true, but no panel window is created in this call.
    if (GetSafeHwnd() && !dialog->GetSafeHwnd())
    {
        dialog->Create(panel.templateId, this);
        if (CFont* font = GetFont())
            dialog->SetFont(font);
    }
    LayoutPanels();
    return true;
}

CNavigateDlg* CNavigateContainerDlg::GetPanel(int panelId)
{
    // Before the first ShowPanel the current id is kNoPanel itself. The loop tests for the end
    // mark before it compares ids, so an unused entry is never returned as a match.
    if (panelId == -1)
        panelId = m_currentPanel;
    for (Panel& panel : m_panels)
    {
        if (panel.id == kNoPanel)
            break;
        if (panel.id == panelId)
            return panel.dialog;
    }
    return nullptr;
}

bool CNavigateContainerDlg::ShowPanel(int panelId, bool activate, int viewNumber)
{
    if (m_inShowPanel)
        return false;
    CFlagSaver guard(m_inShowPanel, true);
    CWaitCursor wait;
    CAppRuntime& runtime = GetAppRuntime();
    CFlagSaver suppress(runtime.suppressLeaveQuestions, true);
    // Saved() tells whether an outer caller had already suppressed the question; then the page is
    // not asked again. A refusal returns before m_currentPanel or a window has changed, so nothing
    // has to be undone.
    if (!suppress.Saved())
    {
        if (auto* view = dynamic_cast<CDialogView*>(runtime.currentDialogView); view && !view->CanLeavePage(false))
            return false;
    }
    if (panelId == -1)
        panelId = m_currentPanel;
    m_currentPanel = panelId;
    CNavigateDlg* chosen = nullptr;
    for (Panel& panel : m_panels)
    {
        if (panel.id == kNoPanel)
            break;
        // Only the first entry with the id is chosen; a later one with the same id is hidden like
        // the rest.
        if (panel.id == panelId && !chosen)
            chosen = panel.dialog;
        else if (panel.dialog && panel.dialog->GetSafeHwnd())
            panel.dialog->ShowWindow(SW_HIDE);
    }
    if (chosen)
    {
        if (chosen->GetSafeHwnd())
        {
            chosen->ShowWindow(SW_SHOW);
            chosen->Invalidate();
        }
        if (activate && viewNumber == -1)
            viewNumber = chosen->GetCurrentViewIndex();
        chosen->OnPageChanged();
    }
    // Posted, so the menu is refreshed after the switch and not in the middle of it.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(kMdiRefreshMenu);
    // Runs last and with m_inShowPanel still set: a ShowPanel call caused by the opening page is
    // turned away.
    if (activate)
        GetPageViewTable().OpenPageView(viewNumber);
    return true;
}

bool CNavigateContainerDlg::SelectPageInPanel(int panelId, const CIntPairRecord& reference, bool byUser)
{
    if (!GetBokfData().m_IsOpen || !GetSafeHwnd())
        return false;
    CNavigateDlg* panel = GetPanel(panelId);
    return panel && panel->SelectPage(reference, byUser);
}

int CNavigateContainerDlg::GetButtonRowHeight() const
{
    // One command other than -1 is enough for the whole row. With the initial five times -1 the
    // result is 0; with one command set and a first panel it is 35.
    bool configured = false;
    for (int command : m_buttonCommands)
        configured = configured || command != -1;
    return configured && m_panels[0].id != kNoPanel ? kButtonRowPixels : 0;
}

void CNavigateContainerDlg::LayoutPanels()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // No button row is configured in this program: the panel buttons stay hidden.
    for (const Panel& panel : m_panels)
    {
        if (panel.id == kNoPanel)
            break;
        if (CWnd* button = GetDlgItem(static_cast<int>(panel.buttonId)))
            button->ShowWindow(GetButtonRowHeight() > 0 ? SW_SHOW : SW_HIDE);
    }
    const int top = GetButtonRowHeight();
    for (const Panel& panel : m_panels)
    {
        if (panel.id == kNoPanel)
            break;
        // A client height of 300 under a row of 35 gives a panel at y 35 with height 265; a client
        // lower than the row gives height 0, not a negative one.
        if (panel.dialog && panel.dialog->GetSafeHwnd())
            panel.dialog->MoveWindow(0, top, client.Width(), std::max(0, static_cast<int>(client.Height()) - top));
    }
}

LRESULT CNavigateContainerDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPDialog2::HandleSize(wParam, lParam);
    LayoutPanels();
    return result;
}

BOOL CNavigateContainerDlg::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The container itself comes first, then the visible panel, then the parent and the
    // application; the first taker ends the search.
    if (CPDialog2::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    for (Panel& panel : m_panels)
    {
        if (panel.id == kNoPanel)
            break;
        if (panel.dialog && panel.dialog->GetSafeHwnd() && panel.dialog->IsWindowVisible())
        {
            if (panel.dialog->OnCmdMsg(id, code, extra, handlerInfo))
                return TRUE;
            // One panel is shown at a time, so the search ends here even when that panel did not
            // take the command.
            break;
        }
    }
    // Only real commands in this id range travel further up. A control notification with another
    // code ends here.
    if (id >= 0x8000 && id <= 0xEFFF && code == CN_COMMAND)
    {
        if (CWnd* parent = GetParent(); parent && parent->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
        if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    return FALSE;
}

LRESULT CNavigateContainerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_VIEW_TAKEFOCUS:
    case WM_SETFOCUS:
        if (CNavigateDlg* panel = GetPanel(-1); panel && panel->GetSafeHwnd())
            panel->FocusTree();
        return 0;
    case WM_COMMAND:
    {
        const UINT id = LOWORD(wParam);
        // The panel buttons' commands belong to the main window: they are sent on unchanged, its
        // answer is returned, and the base class does not see them.
        if (id >= ID_NAVPANEL_FIRST && id < ID_NAVPANEL_FIRST + kMaxPanels)
        {
            if (CWnd* main = AfxGetMainWnd())
                return main->SendMessage(WM_COMMAND, wParam, lParam);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CPDialog2::WindowProc(message, wParam, lParam);
}
