/*
 * Lets one dialog class run as the page of a view, as an embedded page or as a dialog of its own,
 * and chooses closing, keyboard, sizing and command routing by that placement. The site pointer
 * m_pView, tested for null before use, carries edits, closing and keys to the view. A Cancel
 * command passes through OnCommand, then OnCancelCommand, then OnCancel, and each of them can end
 * it. Commands an own view page leaves unhandled go on to the main window under a flag in the
 * shared runtime, which stops them from circling.
 */
#include "app/BaseDialog2.h"

#include "app/AppRuntime.h"
#include "app/FrameworkHost.h"
#include "app/ModalContainerDlg.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"
#include "ui/dialogs/WindowFunctions.h"

namespace
{
constexpr UINT kFirstKeyMessage = 0x0100;
constexpr UINT kLastKeyMessage = 0x0109;

// GetKeyState gives the key's state as of the message being handled, not of this instant, so a
// Ctrl released since then still counts. The high bit means held down.
bool IsKeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

bool IsGrid(HWND window) { return window && IsWindowOfClass(window, "GXWND"); }
}  // namespace

IMPLEMENT_DYNAMIC(CBaseDialog2, CBaseDialog)

BEGIN_MESSAGE_MAP(CBaseDialog2, CBaseDialog)
    ON_COMMAND(ID_PAGE_HELP, OnHelpCommand)
    ON_COMMAND(ID_NEXT_FIELD, OnNextField)
    ON_COMMAND(ID_PREVIOUS_FIELD, OnPreviousField)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnPageIdleUpdate)
END_MESSAGE_MAP()

CBaseDialog2::CBaseDialog2(UINT templateId, CWnd* parent)
    : CBaseDialog(templateId, parent), m_nResourceId(static_cast<int>(templateId))
{
}

// ---- Initialisation and closing -----------------------------------------------------------------

BOOL CBaseDialog2::OnInitDialog()
{
    // PrepareForView runs before the base initialisation, so an override can't count on anything
    // the base sets up.
    if (IsViewPage())
        PrepareForView();
    CBaseDialog::OnInitDialog();
    m_validation.Attach(this);
    // Cleared after the base call, so that changes reported through OnDataChanged during it don't
    // count as edits.
    m_bModified = false;
    if (CWnd* title = GetDlgItem(IDC_PAGE_TITLE))
    {
        title->GetWindowText(m_strTitle);
        title->ShowWindow(SW_HIDE);
    }
    // The dialog set the focus itself.
    return FALSE;
}

void CBaseDialog2::CloseDialog(int result)
{
    // Pages have no modal loop of their own to end, so the call does nothing for them.
    if (IsViewPage() || IsEmbeddedPage())
        return;
    if (placement & kPlacementInContainer)
    {
        // The parent runs the dialog here, so the result goes to its EndDialog. With a parent that
        // is no CDialog nothing is closed.
        if (auto* parent = dynamic_cast<CDialog*>(GetParent()))
            parent->EndDialog(result);
        return;
    }
    EndDialog(result);
}

void CBaseDialog2::OnDialogClosed()
{
    // A page that a modal container hosts ends the container with it.
    if ((placement & kPlacementInContainer) && !IsViewPage())
        if (auto* container = dynamic_cast<CModalContainerDlg*>(GetParent()))
            container->CloseContainer(IDCANCEL);
}

void CBaseDialog2::OnCancel()
{
    if (IsViewPage())
    {
        // The navigator bar takes the focus when it shows; a page never closes on Escape.
        CFrameworkHost& host = GetFrameworkHost();
        if (host.IsNavigatorBarVisible())
            host.FocusNavigatorBar();
        return;
    }
    if (IsEmbeddedPage())
    {
        // Posted, not sent, so the owner handles Escape after this handler has returned. An owner
        // without a window gets nothing.
        if (m_pOwner && m_pOwner->m_hWnd)
            m_pOwner->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    }
    else
        CBaseDialog::OnCancel();
    OnDialogClosed();
}

BOOL CBaseDialog2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A grid answers Escape with Cancel to its owner. On a page that is a key in a table, not
    // the user asking to close the page: the page stays, whatever the cell held.
    if (LOWORD(wParam) == IDCANCEL && lParam && IsWindowOfClass(reinterpret_cast<HWND>(lParam), "GXWND"))
    {
        // A nonzero lParam means a control sent the command. Returning TRUE marks it as handled,
        // so it never reaches OnCancelCommand through the message map.
        const auto* owner = dynamic_cast<const CBaseDialog2*>(m_pOwner);
        if (IsViewPage() || (IsEmbeddedPage() && owner && owner->IsViewPage()))
            return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CBaseDialog2::OnCancelCommand()
{
    CPageViewSite* site = m_pView;
    // An embedded page borrows the site of the view page that owns it, so Cancel inside it acts on
    // the owner's view.
    if (!IsViewPage() && IsEmbeddedPage())
        if (auto* owner = dynamic_cast<CBaseDialog2*>(m_pOwner); owner && owner->IsViewPage())
            site = owner->m_pView;
    if (site && (IsViewPage() || IsEmbeddedPage()))
    {
        // Only bits 1 to 4 hold the frame open: state 0x21 masks to 0 and closes it, while 0x04
        // stays nonzero and falls through to OnCancel. Sites that report 0 for lack of a record
        // state close as well.
        if ((site->GetRecordStateBits() & 0x1E) == 0)
        {
            site->CloseParentFrame();
            return;
        }
    }
    OnCancel();
}

// ---- Data, editing and help ---------------------------------------------------------------------

LRESULT CBaseDialog2::OnQueryChange(WPARAM, LPARAM)
{
    // A page inside a container doesn't announce the edit to the view; the answer is 1 either way.
    if (IsOwnViewPage() && m_pView)
        m_pView->OnEditBegun();
    return 1;
}

LRESULT CBaseDialog2::OnControlChanged(WPARAM wParam, LPARAM)
{
    OnDataChanged(LOWORD(wParam) != 0);
    return 0;
}

void CBaseDialog2::OnDataChanged(bool byUser)
{
    Invalidate(FALSE);
    if (byUser)
        valueChangePending = true;
    // The view is told before m_bModified is set, so on the first change IsModified still returns
    // false inside OnPageDataChanged. Changes made by the program set m_bModified too; only
    // valueChangePending depends on byUser.
    if (IsViewPage() && m_pView)
        m_pView->OnPageDataChanged();
    m_bModified = true;
}

int CBaseDialog2::GetHelpId()
{
    // Resource id 1000 (0x3E8) gives 0x203E8. OnHelpCommand builds the same sum itself, so
    // overriding this method doesn't alter the topic it opens.
    return 0x20000 + m_nResourceId;
}

void CBaseDialog2::OnHelpCommand()
{
    CFrameworkHost& host = GetFrameworkHost();
    host.Help(0, 9);
    if (UsesControlHelp())
    {
        // Climbs from the focus to the direct child of the page, so the edit field inside a combo
        // box yields the id of the combo box. With no focus, or with the focus on the page itself,
        // the id stays 0.
        int control = 0;
        for (HWND focus = ::GetFocus(); focus && focus != m_hWnd; focus = ::GetParent(focus))
            if (::GetParent(focus) == m_hWnd)
                control = ::GetDlgCtrlID(focus);
        // The dialog id fills the high word and the control id the low one: dialog 100 with
        // control 5 gives 0x00640005.
        host.Help(static_cast<DWORD>(m_nResourceId) * 0x10000u + static_cast<DWORD>(control), 8);
        return;
    }
    host.Help(static_cast<DWORD>(0x20000 + m_nResourceId), 1);
}

LRESULT CBaseDialog2::OnCommandHelp(WPARAM, LPARAM)
{
    OnHelpCommand();
    return 1;
}

// ---- Layout -------------------------------------------------------------------------------------

void CBaseDialog2::GetWorkArea(RECT& rect)
{
    if (IsViewPage() && m_pView && m_pView->GetSiteView())
    {
        CRect client;
        m_pView->GetSiteView()->GetClientRect(&client);
        // A client area this small gives an empty rectangle, so callers must cope with zero size.
        if (client.Width() <= 20 || client.Height() < 126)
        {
            rect = RECT{};
            return;
        }
        // The insets are taken in client coordinates and the result is then turned into screen
        // coordinates. A client height of 600 with a footer of 40 leaves 30 to 560, which is 530
        // high.
        client.top += 30;
        client.bottom -= m_pView->GetFooterHeight();
        m_pView->GetSiteView()->ClientToScreen(&client);
        rect = client;
        return;
    }
    CBaseDialog::GetWorkArea(rect);
}

LRESULT CBaseDialog2::HandleSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CBaseDialog::HandleSize(wParam, lParam);
    PaintViewBackground();
    return result;
}

void CBaseDialog2::PaintViewBackground()
{
    if (!IsViewPage() || !m_pView)
        return;
    // Nothing is drawn in this method: the site is notified first, then the view and the page are
    // marked for repainting.
    m_pView->OnPageBackgroundPainted();
    if (CWnd* view = m_pView->GetSiteView())
        view->Invalidate();
    Invalidate();
}

// ---- Keyboard -----------------------------------------------------------------------------------

bool IsTextEditingKey(const MSG& msg, bool inTextField)
{
    // Virtual key codes of letters equal their capital ASCII codes, so Caps Lock makes no
    // difference to these tests.
    const bool ctrlOnly = IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_SHIFT);
    const WPARAM key = msg.wParam;
    return (ctrlOnly && (key == 'C' || key == 'V' || key == 'X' || key == 'Z')) ||
           (ctrlOnly && key == 'A' && !IsKeyDown(VK_MENU) && inTextField) ||
           (msg.message == WM_SYSKEYDOWN && key == VK_BACK);
}

bool IsTextEditingKey(const MSG& msg)
{
    // A class name longer than the buffer is cut to 15 characters, which still can't equal the
    // four-letter edit class.
    char name[16] = {};
    const bool textField = msg.hwnd && GetClassName(msg.hwnd, name, sizeof name) > 0 &&
                           CString(name).CompareNoCase(WC_EDIT) == 0;
    return IsTextEditingKey(msg, textField);
}

BOOL CBaseDialog2::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= kFirstKeyMessage && msg->message <= kLastKeyMessage)
    {
        // In a dialog the base class gets the key first, and only what it declines may become a
        // main window shortcut. On a view page the shortcuts come first.
        if (!IsViewPage() && CBaseDialog::PreTranslateMessage(msg))
            return TRUE;
        const WPARAM key = msg->wParam;
        // Tab and Shift+Tab of the main window move between the fields of its page; in a dialog of
        // its own they are the dialog's, which walks its own fields and never leaves for the page
        // behind it.
        const bool dialogTab = !IsViewPage() && key == VK_TAB && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
        // The control keeps the editing keys; everything else may be a program command.
        if (!IsTextEditingKey(*msg) && !dialogTab && GetFrameworkHost().TranslateMainAccelerator(msg))
            return TRUE;
    }
    // The view sees what the shortcuts left over, ahead of the page's own dialog handling.
    if (IsViewPage() && m_pView && m_pView->PreTranslatePageMessage(msg))
        return TRUE;
    return CBaseDialog::PreTranslateMessage(msg);
}

void CBaseDialog2::MoveToField(bool previous)
{
    HWND focus = ::GetFocus();
    CWnd* control = focus ? CWnd::FromHandle(focus) : nullptr;
    if (!control)
        control = previous ? GetWindow(GW_CHILD) : nullptr;
    // The focus may be on the grid or on a cell editor that is its child; both lead to the grid,
    // which gets the same Tab down and up for either direction.
    HWND grid = nullptr;
    if (IsGrid(focus))
        grid = focus;
    else if (focus && IsGrid(::GetParent(focus)))
        grid = ::GetParent(focus);
    if (grid)
    {
        ::SendMessage(grid, WM_KEYDOWN, VK_TAB, 1);
        ::SendMessage(grid, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001u));
        return;
    }
    // An own page moves the focus among the children of the view, not just among its own.
    CWnd* scope = this;
    if (IsOwnViewPage() && m_pView && m_pView->GetSiteView())
        scope = m_pView->GetSiteView();
    if (scope->GetWindow(GW_CHILD))
        scope->SendMessage(WM_NEXTDLGCTL, previous ? 1 : 0, 0);
    else
        SetFocus();
}

void CBaseDialog2::NextControl()
{
    CBaseDialog::NextControl();
    // The extra step applies to forward Tab only. GetTabWrapControl returns null by default, so
    // classes without wrap controls see no change.
    if (IsKeyDown(VK_SHIFT))
        return;
    CWnd* wrapAt = GetTabWrapControl(true);
    CWnd* wrapTo = GetTabWrapControl(false);
    // Tab that wrapped around to the wrap control goes on to the page's own first field.
    if (wrapAt && wrapTo && wrapAt != wrapTo && ::GetFocus() == wrapAt->m_hWnd)
        wrapTo->SetFocus();
}

// ---- Command routing ----------------------------------------------------------------------------

BOOL CBaseDialog2::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CBaseDialog::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Pages in a container and ordinary dialogs stop here; only an own page goes on to the main
    // window.
    if (!IsOwnViewPage())
        return FALSE;
    CAppRuntime& runtime = GetAppRuntime();
    CWnd* main = AfxGetMainWnd();
    // The main frame routes through the active view back to its page: offer each command once.
    if (!main || main == this || runtime.inForwardedCommand)
        return FALSE;
    // While the flag is set, a command that the main window routes back to this page returns FALSE
    // above instead of recursing without end.
    CFlagSaver forwarding(runtime.inForwardedCommand, true);
    return main->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CBaseDialog2::OnPageIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    OnIdleUpdate(wParam, lParam);
    // Hidden pages skip the view's controls, so only the page on show updates them.
    if (IsOwnViewPage() && IsWindowVisible() && m_pView)
        if (CWnd* view = m_pView->GetSiteView())
            UpdateDialogControls(view, view, FALSE);
    return 0;
}
