/*
 * Gives each row of a list box a check mark and an enabled flag, and paints the rows. The flags
 * live in m_states, which runs parallel to the rows of the base list: WindowProc follows
 * insertions, deletions and resets so that an index means the same row in both. Clicks in the box
 * column and the space key both go through ToggleByUser, which flips the mark, repaints and
 * notifies the parent. SetCheck and Enable change the flags without a notification.
 */
#include "platform/gui/CheckListBox.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WndImpl.h"

#include <algorithm>

void CCheckListBox::SetCheck(int index, int check)
{
    if (!In(index))
        return;
    // Any nonzero value is stored as 1, so GetCheck answers only 0 or 1.
    m_states[static_cast<size_t>(index)].check = check ? 1 : 0;
    if (m_hWnd)
        Invalidate();
}

int CCheckListBox::GetCheck(int index) const
{
    return In(index) ? m_states[static_cast<size_t>(index)].check : 0;
}

void CCheckListBox::Enable(int index, BOOL enabled)
{
    if (!In(index))
        return;
    m_states[static_cast<size_t>(index)].enabled = enabled != FALSE;
    if (m_hWnd)
        Invalidate();
}

BOOL CCheckListBox::IsEnabled(int index) const
{
    return In(index) && m_states[static_cast<size_t>(index)].enabled ? TRUE : FALSE;
}

// Refuses a row outside the list, such as the -1 of a click above the first row, a disabled row,
// and any row while the whole list is disabled.
bool CCheckListBox::ToggleByUser(int index)
{
    if (!In(index) || !m_states[static_cast<size_t>(index)].enabled || !IsWindowEnabled())
        return false;
    // This reference must not be used after the parent is notified: its handler may add or remove
    // rows, which can move the storage.
    State& state = m_states[static_cast<size_t>(index)];
    // Flipped before the notification, so a parent that calls GetCheck in its handler sees the new
    // value.
    state.check = state.check ? 0 : 1;
    Invalidate();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
    return true;
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // The base list goes first because its answer is the row's real position, which sorting
        // may decide: B added to A and C lands at 1, and its flags must go there too. A negative
        // answer means that no row was added.
        const LRESULT at = CListBox::WindowProc(message, wParam, lParam);
        if (at >= 0 && at <= static_cast<LRESULT>(m_states.size()))
            m_states.insert(m_states.begin() + at, State{});
        return at;
    }
    case LB_DELETESTRING: {
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        const LRESULT left = CListBox::WindowProc(message, wParam, lParam);
        // The flags go only when the base reports success; otherwise they would shift against the
        // rows that are still there.
        if (left >= 0 && In(index))
            m_states.erase(m_states.begin() + index);
        return left;
    }
    case LB_RESETCONTENT:
        m_states.clear();
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_DESTROY:
        m_states.clear();
        break;
    default: break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CCheckListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    // Fixed row height in pixels, enough for the 11-pixel box that DrawItem centres in it.
    if (item)
        item->itemHeight = 16;
}

void CCheckListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    // Saved so that the text colour and background mode set below do not leak into whatever is
    // drawn next on the same context.
    const int saved = dc.SaveDC();
    const int row = static_cast<int>(item->itemID);
    const RECT r = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool grey = !IsEnabled(row) || (item->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    CBrush window(GetSysColor(COLOR_WINDOW));
    dc.FillRect(&r, &window);
    // An item number that is not a row gets the background and nothing else.
    if (In(row))
    {
        // The check box: a square of 11 pixels, the tick drawn as two strokes.
        const int size = 11;
        const int left = r.left + 2;
        // Centred vertically: a row 16 high gives (16 - 11) / 2 = 2 pixels above the box.
        const int top = r.top + (r.bottom - r.top - size) / 2;
        const COLORREF frameColour = grey ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        CPen frame(PS_SOLID, 1, frameColour);
        CPen* oldPen = dc.SelectObject(&frame);
        dc.MoveTo(left, top);
        dc.LineTo(left + size - 1, top);
        dc.LineTo(left + size - 1, top + size - 1);
        dc.LineTo(left, top + size - 1);
        dc.LineTo(left, top);
        if (GetCheck(row))
        {
            CPen tick(PS_SOLID, 2, frameColour);
            dc.SelectObject(&tick);
            dc.MoveTo(left + 2, top + 5);
            dc.LineTo(left + 4, top + 8);
            dc.LineTo(left + 8, top + 2);
            // The tick pen is destroyed at the end of this block, so it must be deselected first;
            // the frame pen is put back for the same reason before it goes.
            dc.SelectObject(&frame);
        }
        dc.SelectObject(oldPen);

        RECT textRect{r.left + kBoxColumn + 1, r.top, r.right, r.bottom};
        COLORREF textColour = grey ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
        if (selected)
        {
            CBrush highlight(GetSysColor(COLOR_HIGHLIGHT));
            dc.FillRect(&textRect, &highlight);
            // A selected grey row gets the highlight background but keeps its grey text, so it
            // still looks disabled.
            if (!grey)
                textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        CString text;
        GetText(row, text);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(textColour);
        RECT inner{textRect.left + 2, textRect.top, textRect.right - 1, textRect.bottom};
        // DT_NOPREFIX shows an ampersand in the row's text as it is, instead of underlining the
        // next character.
        dc.DrawText(text, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.RestoreDC(saved);
    // The context came with the item, so the wrapper lets go of it before going out of scope.
    dc.Detach();
}

void CCheckListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The row is selected as in any list first (which may scroll it into view); a click inside
    // the box column also turns it.
    const int height = std::max(1, GetItemHeight(0));
    // Computed before the default handling, which may scroll and change the top index. With top
    // index 3 and height 16, y = 40 gives row 3 + 2 = 5. The minimum height of 1 prevents a
    // division by zero.
    const int row = point.y >= 0 ? GetTopIndex() + point.y / height : -1;
    OwnerDrawListInputDefault(m_hWnd, WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<unsigned>(point.x),
                                                                      static_cast<unsigned>(point.y)));
    // The handle is tested again because the default handling may have led to the window's
    // destruction.
    if (m_hWnd && point.x >= 0 && point.x < kBoxColumn)
        ToggleByUser(row);
}

void CCheckListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_SPACE)
        ToggleByUser(GetCaretIndex());
    else
        CListBox::OnKeyDown(key, repeat, flags);
}

void CCheckListBox::OnChar(UINT character, UINT repeat, UINT flags)
{
    // The space was already handled as a key press; its character message is dropped so that the
    // base list does not act on it too.
    if (character != ' ')
        CListBox::OnChar(character, repeat, flags);
}

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()
