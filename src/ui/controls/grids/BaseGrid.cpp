/*
 * Puts dialog behaviour in front of the kit's own move, key and mouse handling and passes on what
 * it does not treat itself. The text messages let a dialog read and write the current cell as if
 * the grid were a single text field. Handlers that touch that cell call HasValidCurrentCell first
 * and do nothing without one. Double clicks, width changes and cancelling are reported to
 * m_pOwner, which may be null.
 */
#include "ui/controls/grids/BaseGrid.h"

#include "ui/dialogs/ControlMessages.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CBaseGrid, CGridKitWnd)

BEGIN_MESSAGE_MAP(CBaseGrid, CGridKitWnd)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChangeMsg)
    ON_MESSAGE(CPM_ISLOCKED, OnIsLockedMsg)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_GETTEXT, OnGetTextMsg)
END_MESSAGE_MAP()

CBaseGrid::CBaseGrid(CWnd* owner) : m_pOwner(owner) {}

CBaseGrid::~CBaseGrid()
{
    ClearControls();
}

// Has a side effect: a current cell beyond the last row or column is cleared as well as reported
// invalid. While printing it answers false and leaves the cell alone.
bool CBaseGrid::HasValidCurrentCell()
{
    ROWCOL r = 0, c = 0;
    if (IsPrinting() || !GetKitCurrentCell(r, c))
        return false;
    if (r > GetGridRowCount() || c > GetGridColCount())
    {
        ClearKitCurrentCell();
        return false;
    }
    return true;
}

void CBaseGrid::SetStandardFont(bool normalWeight)
{
    SetDefaultFont("MS Sans Serif", 8, !normalWeight);
    // The default row height follows the text height of the standard font.
    SetDefaultRowHeight(GetTextHeight() * 13 / 10);
}

BOOL CBaseGrid::MoveCurrentCell(int direction, UINT count, BOOL process)
{
    // Only single steps in the four directions get the wrapping rules; larger counts, other
    // directions and a missing current cell go straight to the kit.
    if (count != 1 || direction < GX_UP || direction > GX_RIGHT || !HasValidCurrentCell())
        return KitMoveCurrentCell(direction, count);
    (void)process;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    ROWCOL nr = r, nc = c;
    switch (direction)
    {
    case GX_UP: nr = std::max(r - 1, 0); break;
    case GX_LEFT: nc = std::max(c - 1, 0); break;
    case GX_DOWN: nr = r + 1; break;
    default: nc = c + 1; break;
    }
    ROWCOL fr = nr, fc = nc;
    // FindNextCell may change fr and fc; ending on the starting cell counts as no move, so the
    // wrap below is tried.
    if (fr >= 1 && fc >= 1 && FindNextCell(direction, fr, fc) && (fr != r || fc != c))
        return SetCurrentCell(fr, fc, GX_SCROLLINVIEW | GX_UPDATENOW);
    if (direction == GX_LEFT)
    {
        if (r > GetTopRow())
        {
            // With three columns, a left step from the start of row 5 goes to column 3 of that row
            // first and then up to row 4.
            KitMoveCurrentCell(GX_MOSTRIGHT);
            return KitMoveCurrentCell(GX_UP);
        }
        if (m_pOwner)
        {
            // The current cell returns to the top left before the focus leaves. In WM_NEXTDLGCTL,
            // 1 means the previous control and 0, used further down, the next one.
            KitMoveCurrentCell(GX_TOPLEFT);
            m_pOwner->SendMessage(WM_NEXTDLGCTL, 1, 0);
        }
        return FALSE;
    }
    if (direction == GX_RIGHT)
    {
        if (r < GetGridRowCount())
        {
            KitMoveCurrentCell(GX_MOSTLEFT);
            return KitMoveCurrentCell(GX_DOWN);
        }
        if (m_pOwner)
        {
            KitMoveCurrentCell(GX_TOPLEFT);
            m_pOwner->SendMessage(WM_NEXTDLGCTL, 0, 0);
        }
        return FALSE;
    }
    return KitMoveCurrentCell(direction, count);
}

BOOL CBaseGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    if (message != WM_KEYDOWN || (sender && sender != this))
        return KitProcessKeys(sender, message, key, repeat, flags);
    if (key == VK_ESCAPE)
    {
        BOOL handled = KitProcessKeys(sender, message, key, repeat, flags);
        if (handled && m_pOwner)
            m_pOwner->SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(m_hWnd));
        return handled;
    }
    // VK_F1 + 3 is F4. The key is used up even when there is no control or it is already active.
    if (key == VK_F1 + 3)
    {
        if (CGridCellControl* control = GetCurrentCellControl(); control && !control->IsActive())
        {
            ActivateCurrentCellControl();
            ROWCOL r = 0, c = 0;
            GetKitCurrentCell(r, c);
            RedrawRowCol(r, c);
        }
        return TRUE;
    }
    return KitProcessKeys(sender, message, key, repeat, flags);
}

BOOL CBaseGrid::OnCellDblClkHook(ROWCOL, ROWCOL)
{
    return m_pOwner ? m_pOwner->PostMessage(CPM_GRIDDBLCLK, static_cast<WPARAM>(m_nControlId), 0) : FALSE;
}

BOOL CBaseGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    if (row == 0)
        return TRUE;
    return KitLButtonDblClk(row, col, flags, point);
}

BOOL CBaseGrid::MoveRows(ROWCOL first, ROWCOL last, ROWCOL dest)
{
    // The kit is given a position counted with the moved block taken out: moving rows 2 to 3
    // before row 6 passes 6 - 2 = 4.
    if (first < dest)
        dest -= last - first + 1;
    return CGridKitWnd::MoveRows(first, last, dest);
}

BOOL CBaseGrid::SetColWidthRange(ROWCOL first, ROWCOL last, int width)
{
    BOOL changed = CGridKitWnd::SetColWidthRange(first, last, width);
    if (changed && m_pOwner)
        m_pOwner->SendMessage(CPM_COLUMNSCHANGED, static_cast<WPARAM>(first), last);
    return changed;
}

LRESULT CBaseGrid::OnQueryChangeMsg(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CPM_QUERYCHANGE, wParam, lParam) : 0;
}

LRESULT CBaseGrid::OnIsLockedMsg(WPARAM, LPARAM)
{
    if (!HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    // CanEditCell answers false in this class, so a valid current cell counts as locked unless a
    // derived grid overrides it.
    return CanEditCell(r, c) ? 0 : 1;
}

LRESULT CBaseGrid::OnSetTextMsg(WPARAM, LPARAM lParam)
{
    if (!HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    const char* text = reinterpret_cast<const char*>(lParam);
    SetValueRange(CGridRange{r, c, r, c}, CString(text ? text : ""));
    SetModifiedFlag(TRUE);
    OnModifyCell(r, c);
    if (CGridCellControl* control = GetCurrentCellControl())
        control->Refresh();
    HasValidCurrentCell();
    return 1;
}

LRESULT CBaseGrid::OnGetTextMsg(WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || wParam == 0 || !HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    CString value = GetValueRowCol(r, c);
    // wParam is the buffer size including the terminator; 0 was turned away above because
    // subtracting 1 would wrap round. A value of 5 characters with a size of 4 copies 3 and
    // returns 3.
    size_t n = std::min(static_cast<size_t>(value.GetLength()), static_cast<size_t>(wParam) - 1);
    std::memcpy(buffer, value.GetString(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}
