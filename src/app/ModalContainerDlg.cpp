#include "app/ModalContainerDlg.h"

#include "platform/gui/SystemInfo.h"

#include <wx/window.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CModalContainerDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CModalContainerDlg, CBaseDialog)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnPageIdleUpdate)
END_MESSAGE_MAP()

CModalContainerDlg::CModalContainerDlg(CBaseDialog2* page, CWnd* parent)
    : CBaseDialog(IDD_MODAL_CONTAINER, parent), m_pPage(page)
{
    if (m_pPage)
        m_pPage->placement |= kPlacementInContainer;
}

LRESULT CModalContainerDlg::OnCreateDialog(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CBaseDialog::OnCreateDialog(wParam, lParam);
    if (!m_pPage || m_pPage->m_hWnd)
        return result;
    if (!m_pPage->CreateAsChild(this))
        return result;
    m_pPage->ShowWindow(SW_SHOW);
    // The container's client area is the page. It is given as the client size: before the
    // window is shown the frame of a window manager is not known yet, and an outer size would
    // lose the frame's height at the page's bottom, where its buttons are.
    CRect page;
    m_pPage->GetWindowRect(&page);
    if (wxWindow* wx = GetWx())
        wx->SetClientSize(page.Width(), page.Height());
    m_pPage->MoveWindow(0, 0, page.Width(), page.Height());
    // The page read its title label and hid it; no label gives no title.
    SetWindowText(m_pPage->m_strTitle);
    return result;
}

BOOL CModalContainerDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Centred over its owner, the container may still reach past the screen's edge (an owner
    // partly off the screen): it is moved in so that the page and its buttons can be reached.
    CRect work, window;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(&window);
    if (!work.IsRectEmpty()) {
        const int x = std::clamp<int>(window.left, work.left, std::max<int>(work.left, work.right - window.Width()));
        const int y = std::clamp<int>(window.top, work.top, std::max<int>(work.top, work.bottom - window.Height()));
        if (x != window.left || y != window.top)
            MoveWindow(x, y, window.Width(), window.Height());
    }
    return TRUE;
}

LRESULT CModalContainerDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    if ((GetStyle() & WS_THICKFRAME) && m_pPage && m_pPage->m_hWnd)
    {
        CRect client;
        GetClientRect(&client);
        m_pPage->MoveWindow(0, 0, client.Width(), client.Height());
    }
    return CBaseDialog::HandleSize(wParam, lParam);
}

void CModalContainerDlg::OnCancel()
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->OnCancel();
    else
        CBaseDialog::OnCancel();
}

void CModalContainerDlg::HandleEnter()
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->HandleEnter();
}

BOOL CModalContainerDlg::PreTranslateMessage(MSG* msg)
{
    if (m_pPage && m_pPage->m_hWnd && m_pPage->PreTranslateMessage(msg))
        return TRUE;
    return CBaseDialog::PreTranslateMessage(msg);
}

LRESULT CModalContainerDlg::OnPageIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    if (m_pPage && m_pPage->m_hWnd && m_pPage->IsWindowVisible())
        return m_pPage->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    return OnIdleUpdate(wParam, lParam);
}
