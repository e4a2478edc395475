#pragma once

// CModalContainerDlg: runs a page dialog, which normally lives inside a page view, as an
// ordinary modal dialog. The page becomes a child of an empty frame dialog that takes the
// page's size and its title label.

#include "app/BaseDialog2.h"

inline constexpr UINT IDD_MODAL_CONTAINER = 1403;

class CModalContainerDlg : public CBaseDialog
{
    DECLARE_DYNAMIC(CModalContainerDlg)
public:
    explicit CModalContainerDlg(CBaseDialog2* page, CWnd* parent = nullptr);

    CBaseDialog2* GetHostedPage() const { return m_pPage; }
    // The hosted page ends the container with its result.
    void CloseContainer(int result) { EndDialog(result); }

    LRESULT OnCreateDialog(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void HandleEnter() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnPageIdleUpdate(WPARAM wParam, LPARAM lParam);

private:
    CBaseDialog2* m_pPage = nullptr;  // not owned

    DECLARE_MESSAGE_MAP()
};
