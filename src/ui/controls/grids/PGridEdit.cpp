/*
 * Runs the edit control inside a grid cell: it filters keys, cleans pasted text, routes edit
 * commands and paints small marks over the cell. The handlers here call AskChange before they
 * change the text, and a refusal by the parent window ends the action. The grid behind m_pGridWnd
 * decides about arrow keys, permitted characters, read-only cells and undo. m_row and m_col are
 * window coordinates, so 1 is subtracted wherever the grid expects data coordinates.
 */
#include "ui/controls/grids/PGridEdit.h"

#include "platform/gdi/DC.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"

#include <cstdio>
#include "print/ClipboardText.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/RButtonMenu.h"

// Returns 0 when the text stays as it is, 1 for a key-down that changes it, 2 for a character or
// Ctrl shortcut that changes it, and 3 for copy. Delete as a key-down gives 1, the letter A as a
// character gives 2, and Tab gives 0 either way.
int ClassifyEditKey(bool canUndo, bool keyDown, UINT key, bool arrowsChangeValue)
{
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Both forms are tested because a key-down brings the letter while the character message
    // brings its control code: C is the third letter, so Ctrl+C arrives as 3. Likewise V is 22, X
    // is 24 and Z is 26.
    if (ctrl && (key == 'C' || key == 3))
        return 3;
    if (ctrl && (key == 'V' || key == 'X' || key == 22 || key == 24))
        return 2;
    if (ctrl && (key == 'Z' || key == 26))
        return canUndo ? 2 : 0;
    if (keyDown)
    {
        if (key == VK_UP || key == VK_DOWN || key == VK_F1 + 3)
            return arrowsChangeValue ? 1 : 0;
        if (key == VK_INSERT)
            return shift ? 1 : 0;
        if (key == VK_DELETE)
            return 1;
        return 0;
    }
    if (key == VK_BACK || key == '\n' || key == '\r' || (key >= 32 && key <= 255))
        return 2;
    return 0;
}

BEGIN_MESSAGE_MAP(CPGridEdit, CGridEditControl)
    ON_MESSAGE(WM_CHAR, OnCellChar)
    ON_MESSAGE(WM_KEYDOWN, OnCellKeyDown)
    ON_MESSAGE(WM_GETDLGCODE, OnCellGetDlgCode)
    ON_MESSAGE(WM_SETFOCUS, OnCellSetFocus)
    ON_MESSAGE(WM_MOUSEWHEEL, OnCellMouseWheel)
    ON_MESSAGE(WM_LBUTTONDOWN, OnCellLButtonDown)
    ON_MESSAGE(WM_CONTEXTMENU, OnCellContextMenu)
END_MESSAGE_MAP()

CPGridEdit::CPGridEdit(CPGridBase* grid, int id) : CGridEditControl(grid), m_pGridWnd(grid)
{
    m_id = id;
}

void CPGridEdit::Init(ROWCOL row, ROWCOL col)
{
    CGridEditControl::Init(row, col);
}

void CPGridEdit::Draw(CGridDrawContext& ctx)
{
    CGridEditControl::Draw(ctx);
    int r = ctx.row - 1, c = ctx.col - 1;
    // Header cells have row or column 0, which would make r or c -1, so they leave before the grid
    // is asked for marks.
    if (ctx.row < 1 || ctx.col < 1)
        return;
    bool flag = false;
    CString mark;
    int first = 0, second = 0;
    bool hasMark = m_pGridWnd->GetNoteMark(r, c, flag, mark) && !mark.IsEmpty();
    bool corners = m_pGridWnd->GetCellCornerMarks(r, c, first, second);
    if (!hasMark && !corners)
        return;
    CDC* dc = ctx.DC();
    if (!dc)
        return;
    if (hasMark)
    {
        CFont font;
        LOGFONT lf{};
        // A negative height asks for character height rather than cell height. Seven points at 96
        // dots per inch are 7 * 96 / 72 = 9.33, rounded to 9.
        lf.lfHeight = -MulDiv(7, 96, 72);
        lf.lfWeight = 700;
        std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "Arial");
        font.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(ctx.style && ctx.style->textColor != kGridColorUnset ? ctx.style->textColor : 0);
        CRect top(ctx.rect.left, ctx.rect.top, ctx.rect.right, ctx.rect.top + 10);
        dc->DrawText(mark, &top, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
        dc->SelectObject(old);
    }
    if (corners)
    {
        CBrush blue(RGB(0, 0, 255));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&blue);
        if (first)
        {
            // The right edge is exclusive, hence the - 1. For a cell with right 100 and top 20 the
            // corners are (95, 20), (99, 20) and (99, 24).
            POINT p[3] = {{ctx.rect.right - 5, ctx.rect.top}, {ctx.rect.right - 1, ctx.rect.top}, {ctx.rect.right - 1, ctx.rect.top + 4}};
            dc->Polygon(p, 3);
        }
        if (second && ctx.col == 1)
        {
            POINT p[3] = {{ctx.rect.left, ctx.rect.top}, {ctx.rect.left + 4, ctx.rect.top}, {ctx.rect.left, ctx.rect.top + 4}};
            dc->Polygon(p, 3);
        }
        // The old objects must be selected again before pen and blue are destroyed at the end of
        // this block, because GDI objects should not be deleted while a device context still uses
        // them.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

DWORD CPGridEdit::GetNeededWindowStyle(const CGridCellStyle& style) const
{
    DWORD needed = CGridEditControl::GetNeededWindowStyle(style);
    if (allowEnter)
        needed |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    return needed;
}

// A control with the multi-line style still counts as single-line when allowEnter is off; pasted
// line breaks are then turned into spaces.
bool CPGridEdit::IsSingleLine() const
{
    return (GetStyle() & ES_MULTILINE) == 0 || !allowEnter;
}

// The parent may move the selection while it answers, so it is saved and restored; the edit that
// follows acts on that selection. Without a parent the change is allowed. A refusal is reported
// back with CPM_REFUSED.
bool CPGridEdit::AskChange()
{
    CWnd* parent = GetParent();
    if (!parent)
        return true;
    int s = 0, e = 0;
    GetSel(s, e);
    LRESULT ok = parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd));
    SetSel(s, e);
    if (!ok)
    {
        parent->SendMessage(CPM_REFUSED, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd));
        return false;
    }
    return true;
}

LRESULT CPGridEdit::OnCellChar(WPARAM wParam, LPARAM lParam)
{
    UINT ch = static_cast<UINT>(wParam);
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (ch == 3)
        return Default();
    if (ch == '\t' || ch == 27)
        return 0;
    if ((ch == '\r' || ch == '\n') && !allowEnter)
        return 0;
    if (m_pGridWnd->OnCellChar(m_row, m_col, m_pGridWnd->CalcRectFromRowCol(m_row, m_col), ch))
        return 0;
    if (!AskChange())
        return 0;
    CString text = GetEditText();
    WORD flags = static_cast<WORD>(m_pGridWnd->GetCellInputFlags(m_row - 1, m_col - 1));
    if (!IsCharAllowedForEditType(true, flags, text, ch))
        return 0;
    // Sent before Default() inserts the character, so a handler that reads the control at this
    // moment still sees the old text. The high word carries the change code, the low word the
    // grid's control id.
    if (CWnd* parent = GetParent())
        parent->SendMessage(CPM_CHANGED, (static_cast<WPARAM>(kGridChangeCode) << 16) | static_cast<WORD>(m_pGridWnd->m_nControlId),
                            reinterpret_cast<LPARAM>(parent->m_hWnd));
    if (ctrl)
    {
        switch (ch)
        {
        case 22: OnCellCommand(kEditCmdPaste, 0); return 0;
        case 24: OnCellCommand(kEditCmdCut, 0); return 0;
        case 26: OnCellCommand(kEditCmdUndo, 0); return 0;
        default: break;
        }
    }
    (void)lParam;
    SetModify(true);
    return Default();
}

LRESULT CPGridEdit::OnCellKeyDown(WPARAM wParam, LPARAM lParam)
{
    UINT key = static_cast<UINT>(wParam);
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (ctrl && key == 'V')
    {
        if (AskChange())
            PasteCleaned();
        return 0;
    }
    // Only result 1 asks here, as for Delete or Shift+Insert. Typed characters give no 1 and are
    // asked about in OnCellChar.
    if (ClassifyEditKey(true, true, key, false) == 1 && !AskChange())
        return 0;
    if (arrowsToGrid && !ctrl)
    {
        bool lr = key == VK_LEFT || key == VK_RIGHT;
        bool ud = key == VK_UP || key == VK_DOWN;
        if ((lr && !m_pGridWnd->MovesOnLeftRightKeys(this, key, LOWORD(lParam), HIWORD(lParam))) ||
            (ud && !m_pGridWnd->MovesOnUpDownKeys(this, key, LOWORD(lParam), HIWORD(lParam))))
            return Default();
        if (lr || ud)
        {
            m_pGridWnd->MoveCurrentCell(key == VK_LEFT ? GX_LEFT : key == VK_RIGHT ? GX_RIGHT : key == VK_UP ? GX_UP : GX_DOWN);
            return 0;
        }
    }
    // Delete produces no character message, so the change notice that OnCellChar sends for typing
    // has to be sent here.
    if (key == VK_DELETE)
    {
        if (CWnd* parent = GetParent())
            parent->SendMessage(CPM_CHANGED, (static_cast<WPARAM>(kGridChangeCode) << 16) | static_cast<WORD>(m_pGridWnd->m_nControlId),
                                reinterpret_cast<LPARAM>(parent->m_hWnd));
        SetModify(true);
    }
    return CGridEditControl::OnKitKeyDown(wParam, lParam);
}

// In a dialog, Tab, Enter and the arrows would otherwise go to dialog navigation and never reach
// the handlers above.
LRESULT CPGridEdit::OnCellGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

LRESULT CPGridEdit::OnCellSetFocus(WPARAM, LPARAM)
{
    LRESULT r = Default();
    if (m_pGridWnd->IsFocusLocked())
        return r;
    if (!GridLibrary().quietMove)
    {
        if (IsSingleLine())
            SetSel(IsEnterMovesOn() ? 0x7FFF : 0, IsEnterMovesOn() ? 0 : -1);
        else
            SetSel(-1, 0);
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(CPM_GOTFOCUS, (static_cast<WPARAM>(CPM_GOTFOCUS) << 16) | static_cast<WORD>(m_pGridWnd->m_nControlId),
                            reinterpret_cast<LPARAM>(parent->m_hWnd));
    return r;
}

// Callers ask AskChange first; this function does not. Each line-break character becomes its own
// space, so in a single-line cell a CR LF pair leaves two.
void CPGridEdit::PasteCleaned()
{
    CClipboardText clip;
    CString original = clip.GetText();
    CString cleaned = original;
    cleaned.Replace("\t", "    ");
    if (IsSingleLine())
    {
        cleaned.Replace("\r", " ");
        cleaned.Replace("\n", " ");
    }
    ReplaceSel(cleaned, TRUE);
    SetModify(true);
}

LRESULT CPGridEdit::OnCellCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam))
    {
    case kEditCmdClear:
        if (AskChange())
        {
            SendMessage(WM_CLEAR);
            SetModify(true);
        }
        return 0;
    case kEditCmdCut:
        if (AskChange())
        {
            SendMessage(WM_CUT);
            SetModify(true);
        }
        return 0;
    case kEditCmdPaste:
        if (AskChange())
            PasteCleaned();
        return 0;
    case kEditCmdUndo:
        // Undo is left to the grid, not to the edit control's own undo buffer.
        if (AskChange())
            m_pGridWnd->Undo();
        return 0;
    case kEditCmdCopy:
        SendMessage(WM_COPY);
        return 0;
    default:
        return Default();
    }
}

BOOL CPGridEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case kEditCmdClear:
    case kEditCmdCut:
    case kEditCmdPaste:
    case kEditCmdUndo:
    case kEditCmdCopy:
        OnCellCommand(wParam, lParam);
        return TRUE;
    default:
        return CGridEditControl::OnCommand(wParam, lParam);
    }
}

LRESULT CPGridEdit::OnCellMouseWheel(WPARAM wParam, LPARAM lParam)
{
    return m_pGridWnd->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT CPGridEdit::OnCellLButtonDown(WPARAM, LPARAM)
{
    LRESULT r = Default();
    if (auto* grid = dynamic_cast<CPGrid*>(m_pGridWnd))
    {
        // The first click of a double click can land on the grid and the second on this editor, so
        // the grid's last click is compared. Unsigned subtraction stays right when the tick
        // counter wraps: from 0xFFFFFFF0 to 0x10 is 32.
        uint32_t now = GetTickCountMs();
        if (grid->m_lastClick.grid == grid && grid->m_lastClick.row == m_row && grid->m_lastClick.col == m_col &&
            now - grid->m_lastClick.tick < 500u)
            grid->KitLButtonDblClk(m_row, m_col, 0, CPoint(0, 0));
    }
    return r;
}

LRESULT CPGridEdit::OnCellContextMenu(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign: on a monitor left of the main one, 0xFFF6 must become -10,
    // not 65526.
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
        return 0;
    int s = 0, e = 0;
    GetSel(s, e);
    menu->AddEditCommands(this, !m_pGridWnd->IsReadOnly(m_row - 1, m_col - 1), s != e, 0);
    m_pGridWnd->AddCellMenuItems(m_row - 1, m_col - 1);
    if (menu->HasItems())
        menu->TrackMenu();
    return 0;
}
