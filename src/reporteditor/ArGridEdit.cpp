/*
 * Puts a consent check in front of the ways a user changes a cell's text: keys, characters and
 * menu commands. Each handler asks through AskCanEdit, sets the modified flag where the text
 * changes, and leaves the rest to the kit's edit. The right-button menu is filled by
 * AddEditCommands, whether this edit opens it or another window is building it and sends
 * CPM_BUILDMENU.
 */
#include "reporteditor/ArGridEdit.h"

#include "platform/gdi/DC.h"
#include "platform/gui/Messages.h"
#include "print/ClipboardText.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArGrid.h"
#include "ui/controls/grids/PGridEdit.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"

BEGIN_MESSAGE_MAP(CPArGridGXEditControl, CGridEditControl)
    ON_MESSAGE(WM_KEYDOWN, OnCellKeyDown)
    ON_MESSAGE(WM_CHAR, OnCellChar)
    ON_MESSAGE(WM_RBUTTONDOWN, OnCellRButtonDown)
    ON_MESSAGE(WM_CONTEXTMENU, OnCellContextMenu)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
END_MESSAGE_MAP()

CPArGridGXEditControl::CPArGridGXEditControl(CArGrid* grid) : CGridEditControl(grid), m_pArGrid(grid)
{
    m_id = kArGridEditId;
}

void CPArGridGXEditControl::Draw(CGridDrawContext& ctx)
{
    // The cell is drawn first so that the marks lie on top of it.
    CGridEditControl::Draw(ctx);
    // From the second data row on: window row 0 is the heading row, window column 0 the
    // heading column.
    if (!m_pArGrid || ctx.row < 2 || ctx.col < 1)
        return;
    bool cellMark = false, rowMark = false;
    if (!m_pArGrid->GetFormatMarks(ctx.row - 1, ctx.col - 1, cellMark, rowMark))
        return;
    // The row mark is drawn in the first data column only, so it shows once per row.
    if (CDC* dc = ctx.DC())
        DrawCellFormatMarks(*dc, ctx.rect, cellMark, rowMark && ctx.col == 1);
}

bool CPArGridGXEditControl::AskCanEdit()
{
    // With no grid window there is nobody to ask, and the change is allowed.
    if (!m_pArGrid || !m_pArGrid->m_hWnd)
        return true;
    return m_pArGrid->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd)) != 0;
}

void CPArGridGXEditControl::TellRefused()
{
    if (m_pArGrid && m_pArGrid->m_hWnd)
        m_pArGrid->SendMessage(CPM_REFUSED, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CPArGridGXEditControl::OnCellKeyDown(WPARAM wParam, LPARAM lParam)
{
    const UINT key = static_cast<UINT>(wParam);
    // Delete and Shift+Insert change the text on the key itself.
    if (ClassifyEditKey(false, true, key, false) == 1 && !AskCanEdit())
    {
        TellRefused();
        return 0;
    }
    if (key == VK_DELETE)
        SetModify(true);
    return OnKitKeyDown(wParam, lParam);
}

LRESULT CPArGridGXEditControl::OnCellChar(WPARAM wParam, LPARAM lParam)
{
    const UINT ch = static_cast<UINT>(wParam);
    // Tab and Enter are not text for the cell, so they reach the kit without asking, even in a
    // locked grid.
    if (ch == '\t' || ch == '\r' || ch == '\n')
        return OnKitChar(wParam, lParam);
    if (!AskCanEdit())
        return 0;
    // Besides printable characters and Backspace, 22, 24 and 26 are what Ctrl+V, Ctrl+X and Ctrl+Z
    // arrive as, and they change the text too.
    if (ch >= 32 || ch == VK_BACK || ch == 22 || ch == 24 || ch == 26)
        SetModify(true);
    return OnKitChar(wParam, lParam);
}

bool CPArGridGXEditControl::RunEditCommand(UINT id)
{
    switch (id)
    {
    // Copying changes nothing and needs no consent; the other four commands share the check below
    // the switch.
    case ID_EDIT_COPY:
        Copy();
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
    case ID_EDIT_CLEAR:
    case ID_EDIT_UNDO:
        break;
    default:
        return false;
    }
    if (!AskCanEdit())
    {
        TellRefused();
        // A refused command still counts as handled, otherwise OnCommand would pass it on to the
        // base class.
        return true;
    }
    if (id == ID_EDIT_CUT)
        Cut();
    else if (id == ID_EDIT_CLEAR)
        Clear();
    else if (id == ID_EDIT_UNDO)
        Undo();
    else
    {
        CClipboardText clip(this);
        // TRUE lets the user undo the paste.
        ReplaceSel(clip.GetText(), TRUE);
    }
    SetModify(true);
    return true;
}

BOOL CPArGridGXEditControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (RunEditCommand(LOWORD(wParam)))
        return TRUE;
    return CGridEditControl::OnCommand(wParam, lParam);
}

void CPArGridGXEditControl::AddEditCommands()
{
    // Only looks for a menu already being built and does nothing without one, so ShowMenuAt has to
    // fetch it first.
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu || !m_hWnd)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    menu->AddEditCommands(this, true, start != end, SendMessage(EM_CANUNDO) ? 1 : 0);
}

void CPArGridGXEditControl::ShowMenuAt(int x, int y)
{
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
        return;
    AddEditCommands();
    if (menu->HasItems())
        menu->TrackMenu();
}

LRESULT CPArGridGXEditControl::OnCellRButtonDown(WPARAM, LPARAM lParam)
{
    // The coordinates are signed: on a display left of or above the main one, or with the mouse
    // captured, they can be negative.
    ShowMenuAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
}

LRESULT CPArGridGXEditControl::OnCellContextMenu(WPARAM, LPARAM lParam)
{
    // The context-menu key: as a right click near the edit's corner.
    if (static_cast<short>(LOWORD(lParam)) == -1 && static_cast<short>(HIWORD(lParam)) == -1)
        ShowMenuAt(1, 1);
    // A context-menu message with a real position comes from the mouse, whose button press has
    // already shown the menu; ending it here keeps the edit's standard menu from following.
    return 0;
}

LRESULT CPArGridGXEditControl::OnBuildMenu(WPARAM, LPARAM)
{
    AddEditCommands();
    return 0;
}
