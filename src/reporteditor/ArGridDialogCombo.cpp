/*
 * Lets a drop-down combo field serve as a grid cell's editor by joining the field's callbacks to
 * the kit's cell-control calls. The constructor creates the field and its inner edit once, with no
 * size; after that Init loads each cell it is placed on. List contents, header and columns come
 * from the grid's parent dialog, with fallbacks when that is not a CPDialog2. Typing marks the
 * cell as modified and active, and closing the list asks the grid to transfer the current cell.
 */
#include "reporteditor/ArGridDialogCombo.h"

#include "reporteditor/ArGrid.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/PDialog2.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGridDialogComboAr, CPDialogCombo)
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SIZE, OnSizeMsg)
END_MESSAGE_MAP()

CGridDialogComboAr::CGridDialogComboAr(CArGrid* grid, UINT id) : CGridCellControl(grid), m_pArGrid(grid)
{
    buttonWidth = 15;
    CGridCellControl::m_id = static_cast<int>(id);
    m_row = m_col = -1;
    ctrlId = id;
    parent = grid;
    // Without a grid window nothing is created, and CreateEditWindow then reports false.
    if (!grid || !grid->m_hWnd)
        return;
    // The embedded edit takes the first child id the grid's dialog leaves free.
    CWnd* dialog = grid->GetParent();
    editId = FindFreeControlId(dialog ? dialog : grid);
    if (CreateControl(kDialogComboClass, "", WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), grid, id))
        CreateEditFor(CRect(0, 0, 0, 0));
}

CGridDialogComboAr::~CGridDialogComboAr()
{
    // The handle is also checked with Windows, because a child window is destroyed along with its
    // parent.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

CPDialog2* CGridDialogComboAr::GridDialog() const
{
    return m_pArGrid && m_pArGrid->m_hWnd ? dynamic_cast<CPDialog2*>(m_pArGrid->GetParent()) : nullptr;
}

int CGridDialogComboAr::GridId() const
{
    return m_pArGrid ? m_pArGrid->m_nControlId : 0;
}

void CGridDialogComboAr::FillDropDownList(UINT, CPComboDialogList* list, const CString& text, bool wholeText)
{
    // The grid's id is passed on instead of the field's own, so the dialog tells its grids apart
    // but not two combo columns of one grid.
    if (CPDialog2* dialog = GridDialog())
        dialog->FillComboList(GridId(), list, text, wholeText);
}

CString CGridDialogComboAr::GetListHeaderText()
{
    CPDialog2* dialog = GridDialog();
    return dialog ? dialog->GetComboHeaderText(GridId()) : CString();
}

const CPColumnDef* CGridDialogComboAr::GetListColumns()
{
    if (CPDialog2* dialog = GridDialog())
        if (auto* own = static_cast<const CPColumnDef*>(dialog->GetComboColumns(GridId())))
            return own;
    // The field's own two columns (its parent is the grid, no dialog).
    return CPDialogCombo::GetListColumns();
}

void CGridDialogComboAr::SetModified(bool on)
{
    // Text set by the program is no change by the user and must not mark the cell as modified.
    if (edit && edit->settingText)
        return;
    m_modified = on;
}

void CGridDialogComboAr::OnDropDownClosed(int)
{
    if (m_pArGrid && m_pArGrid->m_hWnd)
        m_pArGrid->TransferCurrentCell(TRUE);
}

CFont* CGridDialogComboAr::GetParentFont()
{
    CWnd* dialog = m_pArGrid && m_pArGrid->m_hWnd ? m_pArGrid->GetParent() : nullptr;
    return dialog && dialog->m_hWnd ? dialog->GetFont() : nullptr;
}

bool CGridDialogComboAr::HandleNavigationKey(UINT key, UINT repeat, UINT flags)
{
    switch (key)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // These keys move within or leave the cell, so the grid decides on them; the result says
        // whether it used the key.
        return m_pArGrid && m_pArGrid->ProcessKeys(m_pArGrid, WM_KEYDOWN, key, repeat, flags) != FALSE;
    default:
        return false;
    }
}

bool CGridDialogComboAr::CreateEditWindow(CWnd*)
{
    return m_hWnd != nullptr;
}

void CGridDialogComboAr::Init(ROWCOL row, ROWCOL col)
{
    CGridCellControl::Init(row, col);
    m_active = false;
    CGridCellStyle style;
    // The cell is read through the same query that draws it, so the field starts with the shown
    // value and the same read-only state, including the grid's general lock.
    if (m_grid)
        m_grid->GetStyleRowCol(row, col, style, 0, 0);
    SetSelectedText(CString());
    SetText(style.hasValue ? style.value : CString());
    if (edit && edit->m_hWnd)
        edit->SetReadOnly(style.IsReadOnly());
    // Cleared last, so that loading the text above cannot leave the cell looking edited.
    m_modified = false;
}

CString CGridDialogComboAr::GetEditText() const
{
    CString text;
    if (edit && edit->m_hWnd)
        edit->GetWindowText(text);
    return text;
}

void CGridDialogComboAr::SetEditText(const CString& text)
{
    SetText(text);
}

bool CGridDialogComboAr::LButtonDown(ROWCOL row, ROWCOL col, CPoint point)
{
    if (!m_grid || !m_hWnd || !IsWindowVisible())
        return false;
    CRect cell = m_grid->CalcRectFromRowCol(row, col);
    // The point comes in grid coordinates and the button rectangle is in the field's: for a cell
    // at 120,40 a click at 195,48 becomes 75,8. A click outside the button returns false.
    CPoint inField(point.x - cell.left, point.y - cell.top);
    if (!GetButtonRect().PtInRect(inField))
        return false;
    ButtonClick(inField);
    return true;
}

BOOL CGridDialogComboAr::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Typing into the field puts the cell into editing.
    if (edit && reinterpret_cast<HWND>(lParam) == edit->m_hWnd && HIWORD(wParam) == EN_CHANGE && !edit->settingText)
    {
        m_modified = true;
        m_active = true;
    }
    return CPDialogCombo::OnCommand(wParam, lParam);
}

void CGridDialogComboAr::OnKillFocus(CWnd* next)
{
    Default();
    // The grid hears of the loss only when focus really leaves it: a move to the grid itself or to
    // the inner edit stays inside, and a null window is not reported.
    if (next && m_pArGrid && next != m_pArGrid && next != edit && !m_pArGrid->IsFocusLocked() && m_pArGrid->m_hWnd)
        m_pArGrid->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next->m_hWnd));
}

void CGridDialogComboAr::PlaceEdit()
{
    if (!edit || !edit->m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // A field of 100 by 20 with a 15-pixel button gives an edit of 83 by 18. The lower bound of 0
    // matters because the field is created with no size.
    edit->MoveWindow(1, 1, std::max(0, client.Width() - buttonWidth - 2), std::max(0, client.Height() - 2));
}

LRESULT CGridDialogComboAr::OnSizeMsg(WPARAM, LPARAM)
{
    PlaceEdit();
    return Default();
}
