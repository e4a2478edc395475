#include "ui/dialogs/PCtrl.h"

#include "ui/dialogs/MenuHelpers.h"

namespace {

CPDialogControlHost* Host(CWnd* owner)
{
    return dynamic_cast<CPDialogControlHost*>(owner);
}

} // namespace

CWnd* GetHotWindow()
{
    return GetFrameHook().GetHotWindow();
}

void SetHotWindow(CWnd* wnd)
{
    GetFrameHook().SetHotWindow(wnd);
}

CPCtrl::~CPCtrl()
{
    ReleaseConnector();
}

void CPCtrl::SetOwner(CWnd* owner, int id)
{
    m_pOwner = owner;
    m_id = id;
    m_ownerIsCPDialog = owner && Host(owner);
}

CWnd* CPCtrl::GetControlWnd() const
{
    return m_pOwner ? m_pOwner->GetDlgItem(m_id) : nullptr;
}

void CPCtrl::SetFocusToControl(bool onlyIfVisible)
{
    if (!m_pOwner)
        return;
    if (m_ownerIsCPDialog)
    {
        Host(m_pOwner)->GotoControlById(m_id, onlyIfVisible);
        return;
    }
    CWnd* item = GetControlWnd();
    if (item && item->IsWindowEnabled() && (!onlyIfVisible || item->IsWindowVisible()))
        item->SetFocus();
}

void CPCtrl::ReleaseConnector()
{
    CPCtrlConnector* connector = m_pConnector;
    m_pConnector = nullptr;
    if (connector && connector->GetCtrl() == this)
        connector->Detach();
}

void CPCtrl::SetConnector(CPCtrlConnector* connector)
{
    ReleaseConnector();
    m_pConnector = connector;
}

CString CPCtrl::GetConnectorText(int mode) const
{
    return m_pConnector ? m_pConnector->GetText(mode) : CString();
}

int CPCtrl::GetConnectorInt(int defaultValue) const
{
    return m_pConnector ? m_pConnector->GetInt(defaultValue) : -1;
}

void CPCtrl::SetConnectorText(const CString& text)
{
    if (m_pConnector)
        m_pConnector->SetFromText(text);
}

void CPCtrl::SetConnectorInt(int value)
{
    if (m_pConnector)
        m_pConnector->SetFromInt(value);
}

bool CPCtrl::IsConnectorValid() const
{
    return m_pConnector && m_pConnector->IsValid();
}

void CPCtrl::EnableControl(bool enable)
{
    if (!m_pOwner)
        return;
    if (m_ownerIsCPDialog)
        Host(m_pOwner)->EnableControl(m_id, enable);
    else if (CWnd* item = GetControlWnd())
        item->EnableWindow(enable);
}

void CPCtrl::ShowControl(bool show)
{
    if (!m_pOwner)
        return;
    if (m_ownerIsCPDialog)
        Host(m_pOwner)->ShowControl(m_id, show);
    else if (CWnd* item = GetControlWnd())
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CPCtrl::IsControlEnabled() const
{
    CWnd* item = GetControlWnd();
    return item && item->IsWindowEnabled();
}

bool CPCtrl::IsControlVisible() const
{
    CWnd* item = GetControlWnd();
    return item && item->IsWindowVisible();
}

CRect CPCtrl::GetControlRect() const
{
    CRect r;
    CWnd* item = GetControlWnd();
    if (!item)
        return r;
    item->GetWindowRect(&r);
    m_pOwner->ScreenToClient(&r);
    return r;
}

void CPCtrl::SetControlZOrder(CWnd* after)
{
    if (CWnd* item = GetControlWnd())
        item->SetWindowPos(after, 0, 0, 0, 0, 0x20B);
}

LRESULT CPCtrl::RequestToolTip(LPARAM lParam)
{
    if (!m_pOwner)
        return 0;
    return m_pOwner->SendMessage(CPM_GETCTRLTOOLTIP, static_cast<WPARAM>(m_id), lParam);
}

bool CPCtrl::HitTest(int x, int y) const
{
    CWnd* item = GetControlWnd();
    if (!item)
        return false;
    POINT p{x, y};
    item->ClientToScreen(&p);
    CRect r;
    item->GetWindowRect(&r);
    return r.PtInRect(p);
}

bool CPCtrl::IsCursorInside() const
{
    CWnd* item = GetControlWnd();
    if (!item)
        return false;
    POINT p;
    GetCursorPos(&p);
    CRect r;
    item->GetWindowRect(&r);
    return r.PtInRect(p);
}

void CPCtrl::UpdateHover(int x, int y)
{
    int inside = HitTest(x, y) ? 1 : 0;
    if (inside == m_hoverInside)
        return;
    if (m_hoverTracking == 0)
        SetHotWindow(nullptr);
    m_hoverInside = inside;
    if (CWnd* item = GetControlWnd())
    {
        item->Invalidate(TRUE);
        item->UpdateWindow();
    }
}

void CPCtrl::OnMouseMoveHover(UINT, int x, int y)
{
    if (m_hoverTracking == 0)
    {
        // The layer reports every leave of the mouse, so asking for one is only noted.
        SetHotWindow(GetControlWnd());
        m_hoverTracking = 1;
    }
    UpdateHover(x, y);
}

void CPCtrl::RefreshHover()
{
    CWnd* item = GetControlWnd();
    if (!item)
        return;
    POINT p;
    GetCursorPos(&p);
    item->ScreenToClient(&p);
    UpdateHover(p.x, p.y);
}

void CPCtrl::OnMouseLeaveHover()
{
    m_hoverTracking = 0;
    RefreshHover();
}

void CPCtrl::OnNcDestroyCtrl()
{
    ReleaseConnector();
    if (m_hoverTracking == 1)
        SetHotWindow(nullptr);
}

LRESULT NotifyParentOfControl(CWnd* ctrl, UINT msg)
{
    return NotifyParentOfControlEx(msg, ctrl, 0);
}

LRESULT NotifyParentOfControlEx(UINT msg, CWnd* ctrl, int code)
{
    if (!ctrl)
        return 0;
    CWnd* parent = ctrl->GetParent();
    if (!parent)
        return 0;
    WPARAM wParam = MAKEWPARAM(static_cast<unsigned>(ctrl->GetDlgCtrlID()), static_cast<unsigned>(code));
    return parent->SendMessage(msg, wParam, reinterpret_cast<LPARAM>(ctrl->m_hWnd));
}
