#include "ui/controls/grids/ListHeaderDlg.h"

BEGIN_MESSAGE_MAP(CListHeaderDlg, CPDialog)
    ON_MESSAGE(CPM_CHANGED, OnEditChanged)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMessage)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
END_MESSAGE_MAP()

CListHeaderDlg::CListHeaderDlg() : CPDialog(kListHeaderDlgTemplate, nullptr) {}

CListHeaderDlg::~CListHeaderDlg() = default;

BOOL CListHeaderDlg::Open(CWnd*, CListSearchBase* searcher, int col, POINT anchor, const CString& title, UINT)
{
    owner = searcher;
    column = col;
    anchorX = anchor.x;
    anchorY = anchor.y;
    heading = title;
    return FALSE;
}

BOOL CListHeaderDlg::OnInitDialog()
{
    return CPDialog::OnInitDialog();
}

void CListHeaderDlg::OnOK() {}
void CListHeaderDlg::OnCancel() {}

LRESULT CListHeaderDlg::OnEditChanged(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CListHeaderDlg::OnActivateMessage(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CListHeaderDlg::OnSysCommandMessage(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CListHeaderDlg::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    closing = true;
    return CPDialog::OnDestroyDialog(wParam, lParam);
}

void CListHeaderDlg::PostNcDestroy() {}

void RegisterColumnSearchPopup() {}

CListHeaderDlg* GetOpenColumnSearchPopup()
{
    return nullptr;
}
