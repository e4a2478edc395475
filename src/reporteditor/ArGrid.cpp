/*
 * Answers the kit's requests for cells from the subclass's queries and hands edited cells back,
 * shifting between window coordinates, where row 0 and column 0 are headings, and data coordinates
 * from 0. Initialise has to run first, since layout and row refresh return at once until the
 * window exists and the kit is ready. An edited cell goes through StoreStyleRowCol to the owner,
 * then to SetCellValue, then to a new layout, with a refresh in between if the row count differs
 * from m_shownRows.
 */
#include "reporteditor/ArGrid.h"

#include "data/BaseBokfData.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "platform/gui/SystemInfo.h"
#include "reporteditor/ArGridEdit.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/RButtonMenu.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CArGrid, CBaseGrid)
    ON_MESSAGE(WM_SIZE, OnSizeMsg)
    ON_MESSAGE(CPM_REFUSED, OnRefusedMsg)
END_MESSAGE_MAP()

CArGrid::CArGrid(CWnd* owner) : CBaseGrid(owner) {}

CArGrid::~CArGrid() = default;

BOOL CArGrid::Initialise(CWnd* parent, UINT controlId)
{
    // Checked before anything is changed, so a missing control leaves the grid object as it was.
    if (!parent || !parent->GetDlgItem(static_cast<int>(controlId)))
        return FALSE;
    if (!m_pOwner)
        m_pOwner = parent;
    if (!SubclassDlgItem(controlId, parent))
        return FALSE;
    m_nControlId = static_cast<int>(controlId);
    InitGridKit();
    SetStandardFont(true);
    // Registering replaces any control of the id; the edit is the default control.
    m_pEdit = new CPArGridGXEditControl(this);
    RegisterControl(kArGridEditId, m_pEdit);
    m_pEdit->CreateEditWindow(this);
    RegisterControl(kArGridHeaderId, new CGridHeaderControl(this));
    m_defaultControl = kArGridEditId;
    SetHeadingRowHidden(!ShowsColumnHeaderRow());
    SetHeadingColHidden(!ShowsRowHeaderCol());
    SetGridLineColor(GetFrameColor());
    SetColResizeAllowed(GetKitLayoutFlag() != 0);
    Refresh();
    LayoutGrid();
    return TRUE;
}

void CArGrid::LayoutGrid()
{
    if (!m_hWnd || !IsKitReady())
        return;
    const int cols = GetColCount();
    if (cols <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    int others = 0;
    for (int c = 2; c <= cols; ++c)
        others += GetColWidth(c);
    if (!IsHeadingColHidden())
        others += GetColWidth(0);
    // The first column only grows. With a client width of 400, other columns of 80 and 60 and a
    // shown heading column of 30, it may have 230: a width of 200 becomes 230, a width of 250
    // stays.
    const int first = client.Width() - others;
    if (first > GetColWidth(1))
        SetColWidth(1, first);
}

COLORREF CArGrid::GetCellBackground(int row, int col)
{
    int currentRow = 0, currentCol = 0;
    if (IsFocusInGridKit() && GetCurrentDataCell(currentRow, currentCol) && currentRow == row && currentCol == col)
        return GetColorTable().GetColor(kColorFocusBackground);
    return GetSysColor(COLOR_WINDOW);
}

bool CArGrid::GetFormatMarks(int, int, bool& cellMark, bool& rowMark)
{
    cellMark = rowMark = false;
    return false;
}

void CArGrid::RefreshRowCount()
{
    if (!m_hWnd || !IsKitReady())
        return;
    m_shownRows = GetGridRowCount();
    Refresh();
}

bool CArGrid::IsLockedForEditing()
{
    return IsGridReadOnly() || GetBokfData().IsWriteProtected() || GetBokfData().IsLocked(true);
}

bool CArGrid::GetCurrentDataCell(int& row, int& col)
{
    ROWCOL r = 0, c = 0;
    // The extra empty row is no data cell: with three data rows, window row 4 fails here, and so
    // GetCellBackground gives it no highlight.
    if (!m_hWnd || !IsKitReady() || !GetKitCurrentCell(r, c) || r < 1 || c < 1 || r > GetRowCount() ||
        c > GetColCount())
        return false;
    row = r - 1;
    col = c - 1;
    return true;
}

ROWCOL CArGrid::GetGridRowCount()
{
    return std::max(0, GetRowCount()) + (HasExtraEmptyRow() ? 1 : 0);
}

ROWCOL CArGrid::GetGridColCount()
{
    return std::max(0, GetColCount());
}

BOOL CArGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int)
{
    if (mode == 1)
        return FALSE;  // the grid keeps no styles of its own
    if (row < 0 || col < 0 || col > GetGridColCount() || row > GetGridRowCount())
        return FALSE;
    if (row == 0 || col == 0)
    {
        style.SetControl(kArGridHeaderId);
        if (row == 0 && col > 0)
            style.SetValue(GetColumnHeading(col - 1));
        return TRUE;
    }
    const int dataRow = row - 1, dataCol = col - 1;
    // With three data rows, window row 4 gives dataRow 3, which is not real. Value, alignment,
    // bold and read-only are not asked for it, but the control id and background queries do get
    // that index and must cope with it.
    const bool real = dataRow < GetRowCount();
    style.SetValue(real ? GetCellValue(dataRow, dataCol) : CString());
    style.SetHorizontalAlignment(real ? GetAlignment(dataRow, dataCol) : 0);
    style.SetBold(real && IsCellBold(dataRow, dataCol));
    style.SetControl(GetCellControlId(dataRow, dataCol));
    const bool ownReadOnly = real && IsCellReadOnly(dataRow, dataCol);
    // The general lock makes a cell read-only without greying or disabling it; only the cell's own
    // answer does that.
    style.SetReadOnly(ownReadOnly || IsLockedForEditing());
    if (ownReadOnly && DisablesReadOnlyCells())
        style.SetEnabled(false);
    style.SetInterior(ownReadOnly ? GetReadOnlyBackground() : GetCellBackground(dataRow, dataCol));
    return TRUE;
}

BOOL CArGrid::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int)
{
    if (m_storing || !style || mode == 4 || row < 1 || col < 1 || !style->hasValue)
        return FALSE;
    // A store set off by the owner or the subclass while this one runs is turned away by the check
    // above. Any new way out below must clear the flag, or no later cell is stored.
    m_storing = true;
    NotifyOwner(CPM_EDITDONE);
    SetCellValue(row - 1, col - 1, style->value);
    // A value in the empty last row may have added a row.
    if (GetGridRowCount() != m_shownRows)
        RefreshRowCount();
    LayoutGrid();
    m_storing = false;
    return TRUE;
}

void CArGrid::OnCurrentCellChanged(ROWCOL, ROWCOL, ROWCOL, ROWCOL)
{
    NotifyOwner(CPM_CHANGED);
}

BOOL CArGrid::OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point, bool released)
{
    if (!released || row < 1 || col < 1)
        return FALSE;
    // The clicked cell becomes current first, so that whoever adds menu items can find it with
    // GetCurrentDataCell.
    SetCurrentCell(row, col);
    CRButtonMenu* menu = GetRButtonMenu(this, point.x, point.y);
    if (!menu)
        return FALSE;
    SendMessage(CPM_BUILDMENU, static_cast<WPARAM>(-1), -1);
    SendToAncestors(this, static_cast<WPARAM>(-1), -1);
    if (menu->HasItems())
        menu->TrackMenu();
    return TRUE;
}

bool CArGrid::CanEditCell(ROWCOL row, ROWCOL col)
{
    if (row < 1 || col < 1 || IsLockedForEditing())
        return false;
    // The empty row after the data has no entry to ask about, so it can be edited whenever the
    // grid is not locked.
    return row > GetRowCount() || !IsCellReadOnly(row - 1, col - 1);
}

void CArGrid::NotifyOwner(UINT message)
{
    if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(message, static_cast<WPARAM>(m_nControlId), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CArGrid::OnSizeMsg(WPARAM, LPARAM)
{
    LRESULT result = Default();
    RefreshRowCount();
    LayoutGrid();
    return result;
}

// Passes on the cell control's own id and window, where NotifyOwner would send the grid's.
LRESULT CArGrid::OnRefusedMsg(WPARAM wParam, LPARAM lParam)
{
    // A cell control's refused change is the owner's to tell.
    return m_pOwner && m_pOwner->m_hWnd ? m_pOwner->SendMessage(CPM_REFUSED, wParam, lParam) : 0;
}
