/*
 * Searches a list column while the user types, in a popup that looks after its own lifetime. Open
 * notes the searcher, the column and the focus, then creates the window; OnInitDialog saves the
 * searcher's position and runs the first search, and later edits run more. OK, closing and losing
 * activation keep the row found, while Cancel goes back to the saved position. The object must
 * come from new, since PostNcDestroy deletes it, and g_openPopup tells whether it still lives.
 */
#include "ui/controls/grids/ListHeaderDlg.h"

#include "values/StrFormat.h"

#include <algorithm>

namespace {

CListHeaderDlg* g_openPopup = nullptr;

bool OpenColumnSearchPopup(CWnd* parent, CListSearchBase* searcher, int column, POINT anchor, const CString& heading,
                           UINT firstChar)
{
    auto* popup = new CListHeaderDlg();
    if (popup->Open(parent, searcher, column, anchor, heading, firstChar))
        return true;
    // A popup whose window was made and destroyed has deleted itself and is no longer the open
    // one; one that never got a window is deleted here.
    if (g_openPopup == popup)
    {
        g_openPopup = nullptr;
        delete popup;
    }
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CListHeaderDlg, CPDialog)
    ON_MESSAGE(CPM_CHANGED, OnEditChanged)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMessage)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommandMessage)
END_MESSAGE_MAP()

CListHeaderDlg::CListHeaderDlg() : CPDialog(kListHeaderDlgTemplate, nullptr) {}

CListHeaderDlg::~CListHeaderDlg()
{
    if (g_openPopup == this)
        g_openPopup = nullptr;
}

BOOL CListHeaderDlg::Open(CWnd* parent, CListSearchBase* searcher, int col, POINT anchor, const CString& title,
                          UINT firstChar)
{
    owner = searcher;
    column = col;
    anchorX = anchor.x;
    anchorY = anchor.y;
    heading = title;
    // Read before Create, because the popup moves the focus to its own field.
    HWND focus = ::GetFocus();
    previousFocus = focus;
    searchField.text.Empty();
    if (firstChar & 0xFF)
        searchField.text = CString(static_cast<char>(firstChar & 0xFF), 1);
    // Set before Create, during which the popup may already be destroyed and deleted; the opener
    // tells from it whether an object is left to delete.
    g_openPopup = this;
    return Create(kListHeaderDlgTemplate, parent);
}

BOOL CListHeaderDlg::OnInitDialog()
{
    if (owner)
        owner->SaveSearchPosition();
    CPDialog::OnInitDialog();
    // Placed 32 pixels above the anchor, but with no negative coordinate: an anchor y of 200 gives
    // 168, and one of 20 gives 0.
    SetWindowPos(nullptr, std::max(anchorX, 0), std::max(anchorY - 32, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CString pattern;
    GetWindowText(pattern);
    SetWindowText(StrFormat1(pattern, heading));
    CString initial = searchField.text;
    searchField.Attach(this, kListHeaderDlgEditId, 0x0001 | kEditEditable);
    searchField.SetText(initial);
    GotoDlgCtrl(&searchField);
    int end = initial.GetLength();
    // The caret goes behind the first character, so the next key adds to it.
    searchField.SetSel(end, end);
    OnEditChanged(0, 0);
    if (IsWindow())
        ShowWindow(SW_SHOW);
    return FALSE;
}

LRESULT CListHeaderDlg::OnEditChanged(WPARAM, LPARAM)
{
    if (!searchField.m_hWnd || !owner)
        return 0;
    CString typed;
    searchField.GetWindowText(typed);
    // An emptied field starts no search, so the last row found stays.
    if (!typed.IsEmpty())
        owner->SearchColumn(column, typed);
    return 0;
}

void CListHeaderDlg::OnOK()
{
    // Set first, because destroying the active window deactivates it and OnActivateMessage would
    // call OnOK again.
    closing = true;
    DestroyWindow();
}

void CListHeaderDlg::OnCancel()
{
    if (owner)
        owner->RestoreSearchPosition();
    closing = true;
    DestroyWindow();
}

LRESULT CListHeaderDlg::OnActivateMessage(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) == WA_INACTIVE && !closing)
        OnOK();
    return 0;
}

LRESULT CListHeaderDlg::OnSysCommandMessage(WPARAM wParam, LPARAM)
{
    // The system uses the low four bits of a WM_SYSCOMMAND code itself, so 0xF063 still means
    // SC_CLOSE, 0xF060.
    if ((wParam & 0xFFF0) == SC_CLOSE)
    {
        // Closing from the system menu keeps the row found, as OK does.
        OnOK();
        return 0;
    }
    return Default();
}

LRESULT CListHeaderDlg::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    closing = true;
    return CPDialog::OnDestroyDialog(wParam, lParam);
}

void CListHeaderDlg::PostNcDestroy()
{
    if (previousFocus && ::IsWindow(previousFocus) && ::IsWindowEnabled(previousFocus))
    {
        // The window that had the focus gets its own top-level window back in front first.
        CWnd* top = CWnd::FromHandle(previousFocus);
        while (top && top->GetParent())
            top = top->GetParent();
        if (top)
            top->SetForegroundWindow();
        ::SetFocus(previousFocus);
    }
    if (g_openPopup == this)
        g_openPopup = nullptr;
    // Must stay last, as no member can be used afterwards.
    delete this;
}

void RegisterColumnSearchPopup()
{
    SetColumnSearchOpener(&OpenColumnSearchPopup);
}

CListHeaderDlg* GetOpenColumnSearchPopup()
{
    return g_openPopup;
}
