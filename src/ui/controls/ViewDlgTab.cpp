#include "ui/controls/ViewDlgTab.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PaintDC.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

BEGIN_MESSAGE_MAP(CViewDlgTab, CPDialog2)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnViewIdleUpdate)
END_MESSAGE_MAP()

CViewDlgTab::CViewDlgTab(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent) {}

void CViewDlgTab::SetOwnerDialog(CWnd* owner, int placeholderId)
{
    m_ownerDialog = owner;
    m_placeholderId = placeholderId;
}

int CViewDlgTab::GetTabStripHeight()
{
    CClientDC screen(nullptr);
    return screen.GetTextExtent("M", 1).cy + 2 * 3 + 1;
}

void CViewDlgTab::GetWorkArea(RECT& rect)
{
    if (m_ownerDialog)
    {
        if (CWnd* placeholder = m_ownerDialog->GetDlgItem(m_placeholderId))
        {
            RECT r{};
            placeholder->GetWindowRect(&r);
            m_ownerDialog->ScreenToClient(&r);
            if (!m_tabCaption.IsEmpty() || !m_bitmapName.IsEmpty())
                r.top += GetTabStripHeight();
            if (!IsEmpty(r))
            {
                rect = r;
                return;
            }
        }
    }
    if (!IsEmpty(m_pageRect))
    {
        rect = m_pageRect;
        return;
    }
    CPDialog2::GetWorkArea(rect);
}

HBRUSH CViewDlgTab::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // The page's own background is the view's, so the page does not stand out from it. The
    // window layer asks a dialog about itself under another kind number than CTLCOLOR_DLG, so
    // the question is known by its window as well.
    if (kind == CTLCOLOR_DLG || (control && control->GetSafeHwnd() == GetSafeHwnd()))
        if (CWnd* view = GetOwnerWindow(); view && view->GetSafeHwnd())
            if (LRESULT brush = view->SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                                  reinterpret_cast<LPARAM>(GetSafeHwnd())))
                return reinterpret_cast<HBRUSH>(brush);
    return CPDialog2::OnCtlColor(dc, control, kind);
}

LRESULT CViewDlgTab::OnViewIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    if (!IsWindowVisible())
        return 0;
    OnIdleUpdate(wParam, lParam);
    if (CWnd* view = GetOwnerWindow(); view && view->GetSafeHwnd())
        UpdateDialogControls(view, view, FALSE);
    return 0;
}
