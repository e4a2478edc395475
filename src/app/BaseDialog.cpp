#include "app/BaseDialog.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/FrameworkHost.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WindowObserver.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/WindowFunctions.h"

#include <algorithm>
#include <cctype>

namespace
{
// The text margin above and below a line of the tab strip.
constexpr int kTabTextMargin = 2;

bool IsKeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The strip draws its captions as they are: the mnemonic's "&" is left out ("&&" stays one "&").
CString TabCaptionOf(const CString& text)
{
    CString caption;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == '&' && i + 1 < text.GetLength())
            ++i;
        caption += text[i];
    }
    return caption;
}

// The edit of a combo-dialog field: an edit whose parent holds it as its embedded edit.
bool IsDialogComboEdit(HWND window)
{
    if (!window || !IsWindowOfClass(window, "Edit"))
        return false;
    auto* owner = dynamic_cast<CPEmbeddedEditOwner*>(CWnd::FromHandle(::GetParent(window)));
    CPEdit* edit = owner ? owner->GetEmbeddedEdit() : nullptr;
    return edit && edit->m_hWnd == window;
}
}  // namespace

IMPLEMENT_DYNAMIC(CBaseDialog, CWnd)

BEGIN_MESSAGE_MAP(CBaseDialog, CPDialog2)
    ON_MESSAGE(WM_TABPAGE_CHANGING, OnTabChanging)
    ON_MESSAGE(WM_TABPAGE_CHANGED, OnTabChanged)
    ON_MESSAGE(WM_TABPAGE_FOCUS, OnTabFocus)
    ON_MESSAGE(WM_PAGE_MESSAGE_90C, OnPageMessage90C)
    ON_MESSAGE(WM_PAGE_MESSAGE_911, OnPageMessage911)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_COMMAND(ID_SHORTCUT_LIST, OnShowShortcutKeys)
END_MESSAGE_MAP()

CBaseDialog::CBaseDialog(UINT templateId, CWnd* parent)
    : CPDialog2(templateId, parent), m_pParent(parent), m_nTemplateId(static_cast<int>(templateId))
{
}

CBaseDialog::~CBaseDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

// ---- Operations ---------------------------------------------------------------------------------

bool CBaseDialog::EnsureCreated()
{
    if (m_hWnd)
        return true;
    if (!IsEmbeddedPage() || !m_pOwner || !m_pOwner->m_hWnd)
        return false;
    return CreateAsChild(m_pOwner);
}

bool CBaseDialog::CreateAsChild(CWnd* parent)
{
    const DialogTemplate* found = FindDialogTemplate(static_cast<unsigned>(m_nTemplateId));
    if (!found)
        return false;
    // A page lies inside its owner without a caption of its own, and Tab enters it.
    DialogTemplate page = *found;
    page.style &= ~(WS_CAPTION | WS_POPUP | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
    page.style |= WS_CHILD | WS_GROUP | WS_TABSTOP;
    page.exStyle |= WS_EX_CONTROLPARENT;
    m_nIDTemplate = static_cast<UINT>(m_nTemplateId);
    m_pParentWnd = parent;
    if (!CreateIndirect(page, parent) || !m_hWnd)
        return false;
    NotifyDialogInit(m_hWnd);
    SendMessage(WM_INITDIALOG, 0, 0);
    return IsWindow() != FALSE;
}

bool CBaseDialog::SaveData()
{
    // The dialogs keep their values in their controls' connectors; every control commits the
    // value it is editing.
    CommitFocusedControl();
    return AreControlsValid();
}

void CBaseDialog::FitToPages()
{
    if (!IsViewPage() || !m_hWnd)
        return;
    CRect frame = GetPageFrameRect();
    const int h = m_bTabStripShown ? GetTabStripHeight() : 0;
    int dx = 0, dy = 0;
    for (CBaseDialog* page : m_pages)
    {
        const RECT& r = page->initialClientRect;
        dx = std::max(dx, (r.right - r.left) - frame.Width());
        dy = std::max(dy, (r.bottom - r.top) + h - frame.Height());
    }
    if (dx > 0)
        dx += 5;
    if (dy > 0)
        dy += 5;
    if (dx <= 0 && dy <= 0)
        return;
    dx = std::max(dx, 0);
    dy = std::max(dy, 0);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* control = GetDlgItem(m_nPageFrameId))
        control->SetWindowPos(nullptr, 0, 0, frame.Width() + dx, frame.Height() + dy,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CBaseDialog::ShowTabStrip(bool show)
{
    bool old = m_bTabStripShown;
    m_bTabStripShown = show;
    if (m_tabs.m_hWnd)
    {
        m_tabs.ShowWindow(show ? SW_SHOW : SW_HIDE);
        m_tabs.EnableWindow(show);
    }
    return old;
}

void CBaseDialog::CreateTabStrip()
{
    if (m_tabs.m_hWnd || m_pages.empty())
        return;
    CRect r = GetPageFrameRect();
    const int h = GetTabStripHeight();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | (m_bTabStyle ? kPageTabMultiRow : 0);
    if (!m_tabs.Create(style, CRect(r.left - 1, r.top, r.left - 1 + r.Width() + 3, r.top + h), this))
        return;
    for (CBaseDialog* page : m_pages)
        m_tabs.AddPage(TabCaptionOf(page->m_strTabText));
    if (CWnd* frame = m_nPageFrameId ? GetDlgItem(m_nPageFrameId) : nullptr)
        m_tabs.SetWindowPos(frame, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_tabs.ShowWindow(m_bTabStripShown ? SW_SHOW : SW_HIDE);
    m_tabs.EnableWindow(m_bTabStripShown);
}

CBaseDialog* CBaseDialog::GetPage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

LRESULT CBaseDialog::OnPageMessage90C(WPARAM wParam, LPARAM lParam)
{
    if (IsEmbeddedPage() && m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(WM_PAGE_MESSAGE_90C, wParam, lParam);
    Invalidate();
    return 0;
}

LRESULT CBaseDialog::OnPageMessage911(WPARAM wParam, LPARAM lParam)
{
    if (IsEmbeddedPage() && m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(WM_PAGE_MESSAGE_911, wParam, lParam);
    Invalidate();
    return 0;
}

// ---- Embedded pages -----------------------------------------------------------------------------

void CBaseDialog::AddPage(CBaseDialog* page)
{
    if (!page || page == this || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end())
        return;
    m_pages.push_back(page);
    page->m_pOwner = this;
    placement |= kPlacementHoldsPages;
    page->placement |= kPlacementInContainer | kPlacementEmbedded;
}

void CBaseDialog::SetTabText(const CString& text)
{
    m_strTabText = text;
    m_cMnemonic = 0;
    int amp = text.Find('&');
    if (amp >= 0 && amp + 1 < text.GetLength())
        m_cMnemonic = text[amp + 1];
}

bool CBaseDialog::UsePageFrame()
{
    placement |= kPlacementHoldsPages;
    m_nPageFrameId = IDC_PAGE_FRAME;
    return m_hWnd && GetDlgItem(IDC_PAGE_FRAME) != nullptr;
}

int CBaseDialog::GetTabStripHeight()
{
    if (!m_hWnd)
        return 0;
    // The strip sizes itself to its rows; the pages go below what it takes.
    if (m_tabs.m_hWnd && m_tabs.GetStripHeight() > 0)
        return m_tabs.GetStripHeight();
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int h = dc.GetTextExtent("M", 1).cy + 2 * kTabTextMargin;
    if (old)
        dc.SelectObject(old);
    return h;
}

CRect CBaseDialog::GetPageFrameRect()
{
    CRect r(0, 0, 0, 0);
    if (CWnd* control = m_nPageFrameId ? GetDlgItem(m_nPageFrameId) : nullptr)
    {
        control->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

CRect CBaseDialog::GetPageRect()
{
    CRect r = GetPageFrameRect();
    if (r.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const int h = GetTabStripHeight();
    const int h1 = m_bTabStripShown ? h : 1;
    const int h2 = m_bTabStripShown ? h + 1 : 2;
    return CRect(r.left, r.top + h2, r.right, r.top + h2 + r.Height() - h1);
}

void CBaseDialog::GetWorkArea(RECT& rect)
{
    if (IsEmbeddedPage() && m_pOwner && m_pOwner->m_hWnd)
    {
        CRect r = m_pOwner->GetPageRect();
        if (!r.IsRectEmpty())
        {
            m_pOwner->ClientToScreen(&r);
            rect = r;
            return;
        }
    }
    CPDialog2::GetWorkArea(rect);
}

bool CBaseDialog::ShowPageAt(int index, bool setFocus)
{
    CBaseDialog* page = nullptr;
    if (index >= 0)
    {
        page = GetPage(index);
        if (!page || !page->EnsureCreated())
            return false;
    }
    m_nCurrentPage = index;
    m_nTabSelection = index;
    if (!page)
        return true;
    CRect r = GetPageRect();
    if (!r.IsRectEmpty())
    {
        // The page follows the strip in the tab order.
        if (m_tabs.m_hWnd)
            page->SetWindowPos(&m_tabs, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE);
        else
            page->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    page->ShowWindow(SW_SHOW);
    page->EnableWindow(TRUE);
    if (setFocus)
    {
        page->SetFocus();
        CWnd* last = page->focusedControlId >= 0 ? page->GetDlgItem(page->focusedControlId) : nullptr;
        if (last && last->IsWindowEnabled() && last->IsWindowVisible())
            last->SetFocus();
        else
            page->GotoFirstTabStop();
    }
    if (CWnd* control = GetDlgItem(m_nPageFrameId))
    {
        control->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        control->ShowWindow(SW_HIDE);
    }
    page->m_bShown = true;
    page->UpdateWindow();
    return true;
}

bool CBaseDialog::SelectPage(int index, bool setFocus)
{
    if (!GetPage(index))
        return false;
    if (index == m_nCurrentPage)
        return true;
    if (m_tabs.m_hWnd)
        return m_tabs.SelectPage(index, setFocus) && m_nCurrentPage == index;
    if (SendMessage(WM_TABPAGE_CHANGING, static_cast<WPARAM>(index), 0) != 0)
        return false;
    SendMessage(WM_TABPAGE_CHANGED, static_cast<WPARAM>(index), setFocus ? 1 : 0);
    return m_nCurrentPage == index;
}

int CBaseDialog::FindMnemonicPage(WPARAM key) const
{
    int upper = std::toupper(static_cast<unsigned char>(key & 0xFF));
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_cMnemonic && std::toupper(static_cast<unsigned char>(m_pages[i]->m_cMnemonic)) == upper)
            return static_cast<int>(i);
    return -1;
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CBaseDialog::OnTabChanging(WPARAM, LPARAM)
{
    if (CBaseDialog* page = GetPage(m_nCurrentPage))
        if (page->m_hWnd)
            page->ShowWindow(SW_HIDE);
    if (CPDropDownHost* dropDown = GetOpenDropDown())
        dropDown->Close(false, 0);
    return 0;
}

LRESULT CBaseDialog::OnTabChanged(WPARAM wParam, LPARAM lParam)
{
    m_nTabSelection = static_cast<int>(wParam);
    ShowPageAt(m_nTabSelection, lParam != 0);
    return 0;
}

LRESULT CBaseDialog::OnTabFocus(WPARAM, LPARAM)
{
    if (CBaseDialog* page = GetPage(m_nCurrentPage))
        if (page->m_hWnd)
            SendMessage(WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
    return 0;
}

LRESULT CBaseDialog::OnControlGotFocus(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CPDialog2::OnControlGotFocus(wParam, lParam);
    // Refocusing the owner goes into the page.
    if (IsEmbeddedPage() && m_pOwner)
        m_pOwner->focusedControlId = -2;
    return result;
}

LRESULT CBaseDialog::HandleSize(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CPDialog2::HandleSize(wParam, lParam);
    if (m_pages.empty() || !m_hWnd)
        return result;
    CRect r = GetPageRect();
    if (r.IsRectEmpty())
        return result;
    if (m_tabs.m_hWnd)
    {
        CRect frame = GetPageFrameRect();
        m_tabs.MoveWindow(frame.left - 1, frame.top, frame.Width() + 3, GetTabStripHeight());
    }
    for (CBaseDialog* page : m_pages)
        if (page->m_hWnd)
        {
            page->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            page->FitToWorkArea();
            page->UpdateWindow();
        }
    return result;
}

LRESULT CBaseDialog::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    CAppRuntime& runtime = GetAppRuntime();
    if (!IsViewPage() && runtime.activeDialogWindow == m_hWnd)
        runtime.activeDialogWindow = m_hPrevDialogWnd;
    return CPDialog2::OnDestroyDialog(wParam, lParam);
}

void CBaseDialog::OnContextMenuBuild()
{
    if (IsEmbeddedPage() && m_pOwner)
        m_pOwner->OnContextMenuBuild();
}

LRESULT CBaseDialog::OnPaintMessage(WPARAM, LPARAM)
{
    if (m_nCurrentPage >= 0 && m_bTabStripShown && !m_pages.empty())
    {
        CRect r = GetPageFrameRect();
        if (!r.IsRectEmpty())
        {
            r.InflateRect(1, 1);
            r.top += GetTabStripHeight();
            CClientDC dc(this);
            CPen dark(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            CPen outer(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
            CPen* old = dc.SelectObject(&dark);
            dc.MoveTo(r.left, r.bottom - 1);
            dc.LineTo(r.left, r.top);
            dc.LineTo(r.right - 1, r.top);
            dc.SelectObject(&light);
            dc.MoveTo(r.right - 2, r.top + 1);
            dc.LineTo(r.right - 2, r.bottom - 2);
            dc.LineTo(r.left, r.bottom - 2);
            dc.SelectObject(&outer);
            dc.MoveTo(r.right - 1, r.top);
            dc.LineTo(r.right - 1, r.bottom - 1);
            dc.LineTo(r.left - 1, r.bottom - 1);
            dc.SelectObject(old);
        }
    }
    OnPaint();
    return 0;
}

LRESULT CBaseDialog::OnSetFocusMessage(WPARAM, LPARAM)
{
    if (!m_pages.empty() && focusedControlId == -2)
        if (CBaseDialog* page = GetPage(m_nCurrentPage))
            if (page->m_hWnd)
            {
                page->SetFocus();
                return 0;
            }
    if (IsEmbeddedPage() && !GetWindow(GW_CHILD) && m_pOwner && m_pOwner->m_hWnd)
    {
        m_pOwner->SendMessage(WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
        return 0;
    }
    CWnd* last = focusedControlId >= 0 ? GetDlgItem(focusedControlId) : nullptr;
    if (last && last->IsWindowEnabled())
    {
        last->SetFocus();
        return 0;
    }
    return Default();
}

LRESULT CBaseDialog::OnGetDlgCode(WPARAM, LPARAM)
{
    return Default() | DLGC_WANTTAB;
}

LRESULT CBaseDialog::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    if (IsEmbeddedPage() && wParam == VK_TAB)
        return 0;
    // Escape that a page posts to its owner acts as the dialog keyboard's Escape.
    if (wParam == VK_ESCAPE)
    {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return Default();
}

LRESULT CBaseDialog::OnCloseMessage(WPARAM, LPARAM)
{
    if (IsEmbeddedPage() && m_pOwner && m_pOwner->m_hWnd)
    {
        m_pOwner->PostMessage(WM_CLOSE, 0, 0);
        return 0;
    }
    OnCancel();
    return 0;
}

void CBaseDialog::OnShowShortcutKeys()
{
    GetFrameworkHost().ShowShortcutMenu(static_cast<int>(templateId ? templateId : GetTemplateId()), this);
}

void CBaseDialog::OnOK()
{
    if (IsEmbeddedPage())
        return;
    if (GetDlgItem(IDOK))
        CPDialog2::OnOK();
    else
        HandleEnter();
}

void CBaseDialog::OnCancel()
{
    if (IsEmbeddedPage())
    {
        if (m_pOwner && m_pOwner->m_hWnd)
            m_pOwner->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    if (!m_bModal && m_pParent && m_pParent->m_hWnd)
        m_pParent->EnableWindow(TRUE);
    CPDialog2::OnCancel();
}

// ---- Initialisation -----------------------------------------------------------------------------

BOOL CBaseDialog::OnInitDialog()
{
    for (CBaseDialog* page : m_pages)
        if (page->IsEmbeddedPage() && !page->m_hWnd)
            page->EnsureCreated();
    if (!m_pages.empty())
        FitToPages();
    CPDialog2::OnInitDialog();
    CAppRuntime& runtime = GetAppRuntime();
    m_hPrevDialogWnd = runtime.activeDialogWindow;
    runtime.activeDialogWindow = m_hWnd;
    if (!m_pages.empty())
    {
        m_nCurrentPage = 0;
        CreateTabStrip();
        for (CBaseDialog* page : m_pages)
            if (page->m_hWnd)
                page->ShowWindow(SW_HIDE);
        // The first page's first control has the focus; the default focus must not move it.
        if (ShowPageAt(0, true))
            return FALSE;
    }
    return TRUE;
}

// ---- Keyboard -----------------------------------------------------------------------------------

bool CBaseDialog::TranslateEnterInPage(MSG* msg)
{
    HWND focus = msg->hwnd;
    CWnd* focused = CWnd::FromHandle(focus);
    // The open drop-down of a combo-dialog field takes the choice itself.
    if (GetOpenDropDown() && IsDialogComboEdit(focus))
        return false;
    if (IsWindowOfClass(focus, "Edit") && focused && (focused->GetStyle() & ES_WANTRETURN))
    {
        // The window layer's edit breaks the line on a typed carriage return.
        ::SendMessage(focus, WM_CHAR, '\r', 0);
        return true;
    }
    if (IsWindowOfClass(focus, "GXWND"))
        return false;
    if (IsWindowOfClass(focus, "Button"))
    {
        HandleEnter();
        return true;
    }
    if (IsKeyDown(VK_SHIFT))
        return false;
    // Enter moves on like Tab.
    NextControl();
    return true;
}

BOOL CBaseDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && IsDialogComboEdit(msg->hwnd))
        if (CPDropDownHost* dropDown = GetOpenDropDown())
        {
            dropDown->Close(false, 0);
            return TRUE;
        }
    if (!m_pages.empty() && msg->message == WM_SYSKEYDOWN)
    {
        int index = FindMnemonicPage(msg->wParam);
        if (index >= 0)
        {
            SelectPage(index, true);
            return TRUE;
        }
    }
    if (IsEmbeddedPage() && m_pOwner)
    {
        if (msg->message == WM_SYSKEYDOWN)
        {
            int index = m_pOwner->FindMnemonicPage(msg->wParam);
            if (index >= 0)
            {
                m_pOwner->SelectPage(index, true);
                return TRUE;
            }
        }
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && TranslateEnterInPage(msg))
            return TRUE;
        if (!IsViewPage() && CPDialog2::PreTranslateMessage(msg))
            return TRUE;
        return m_pOwner->PreTranslateMessage(msg);
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && IsWindowOfClass(msg->hwnd, "PTextButton"))
    {
        // A link wants every key: Enter follows it, as Space does, and never moves on to the
        // next control or presses the dialog's default button.
        ::SendMessage(msg->hwnd, WM_KEYDOWN, VK_RETURN, msg->lParam);
        return TRUE;
    }
    if (toolTip.m_hWnd)
        toolTip.RelayEvent(msg);
    return CPDialog2::PreTranslateMessage(msg);
}
