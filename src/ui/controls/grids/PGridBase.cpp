/*
 * Answers the grid kit's requests from virtual questions about text, colours, headings and
 * controls, which a derived grid overrides. The kit counts cells from 1 and keeps row 0 and column
 * 0 for headings, while the questions count from 0, so 1 is subtracted on the way and a heading
 * index becomes -1. AttachControls has to run before ApplySettings, which hands the settings to
 * the kit and then fits columns and rows. GetStyleRowCol supplies cells for drawing and measuring;
 * StoreStyleRowCol takes edited text back and tells the owner. The message handlers let the parent
 * dialog treat the current cell's text as the window's text.
 */
#include "ui/controls/grids/PGridBase.h"

#include "platform/gui/SystemInfo.h"
#include "ui/controls/grids/PGridBtnStatic.h"
#include "ui/controls/grids/PGridCheckButton.h"
#include "ui/controls/grids/PGridCombo.h"
#include "ui/controls/grids/PGridEdit.h"
#include "ui/controls/grids/PGridHeader.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPGridBase, CGridKitWnd)

BEGIN_MESSAGE_MAP(CPGridBase, CGridKitWnd)
    ON_MESSAGE(WM_SIZE, OnGridSize)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChangeMsg)
    ON_MESSAGE(CPM_REFUSED, OnRefusedMsg)
    ON_MESSAGE(CPM_CHANGED, OnChangedMsg)
    ON_MESSAGE(CPM_ISLOCKED, OnIsLockedMsg)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_GETTEXT, OnGetTextMsg)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenuMsg)
END_MESSAGE_MAP()

CPGridBase::CPGridBase() = default;

CPGridBase::~CPGridBase()
{
    ClearControls();
}

bool CPGridBase::IsFocusInGrid()
{
    CWnd* focus = CWnd::GetFocus();
    // GetFocus can return a temporary wrapper object for a window, so the handles are compared as
    // well as the pointers. IsChild covers the open cell editors.
    return focus && (focus == this || IsChild(focus) || focus->m_hWnd == m_hWnd);
}

bool CPGridBase::MovesOnUpDownKeys(void*, UINT, UINT, UINT)
{
    return false;
}

bool CPGridBase::MovesOnLeftRightKeys(void*, UINT, UINT, UINT)
{
    return false;
}

void CPGridBase::SetupFonts()
{
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    font.lfHeight = 8;
    font.lfWeight = 400;
    font.lfItalic = 0;
    font.lfPitchAndFamily = 0x20;
    // The hook may change the font before it is applied, so a height of zero or less falls back to
    // 8 afterwards, and the weight is reduced to bold or not: 400 gives false, 700 gives true.
    AdjustDefaultFont(font);
    SetDefaultFont(font.lfFaceName, font.lfHeight > 0 ? font.lfHeight : 8, font.lfWeight >= 700);
}

// Fits the columns to their contents, then lets the first column take up the width left over. It
// is only ever widened here, never narrowed below its contents.
void CPGridBase::FitColumnWidths()
{
    if (!IsKitReady())
        return;
    int n = GetColCount();
    if (n < 1)
        return;
    // The previous lock state is kept and put back at the end, so that a caller's own lock stays
    // in force.
    bool old = LockUpdate(true);
    FitColumnsToContents(ShowRowHeaders() ? 0 : 1, n);
    RECT rc;
    GetClientRect(&rc);
    int sum = 0;
    for (int c = std::max(2, static_cast<int>(GetLeftCol()) + 1); c <= n; ++c)
        sum += GetColWidth(c);
    // With a client width of 400 and further columns of 80 and 60, want is 400 - 140 - 1 = 259; a
    // first column of 120 grows to 259, one of 300 stays.
    int want = rc.right - sum - 1;
    if (GetColWidth(1) < want)
        SetColWidth(1, want);
    LockUpdate(old);
    Redraw();
}

// A valid current cell takes precedence over the position passed in, which counts only while
// printing or when there is no such cell. The pair -1, -1 is then passed on as -2, -2.
int CPGridBase::AddMenuItemsForCurrentCell(int row, int col)
{
    int r = 0, c = 0;
    if (!IsPrinting() && HasValidCurrentCell())
    {
        ROWCOL kr = 0, kc = 0;
        GetKitCurrentCell(kr, kc);
        AddCellMenuItems(kr - 1, kc - 1);
        return 1;
    }
    r = row, c = col;
    if (r == -1 && c == -1)
        r = c = -2;
    AddCellMenuItems(r, c);
    return 1;
}

int CPGridBase::GetCellAlignment(int row, int col)
{
    if (CenterCheckBoxes(row, col) && GetCellControl(row, col) == kGridCheckId)
        return 1;
    // Only the low five bits choose the case, so flags above them do not matter: 0x406 & 0x1F is 6
    // and gives 0.
    switch (GetCellType(row, col) & 0x1F)
    {
    case 1: case 6: case 7: case 15: case 16: case 17:
        return 0;
    default:
        return 2;
    }
}

// Matches the edit control and the first combo, not m_pComboList. Before AttachControls both
// pointers are null and the answer is false.
bool CPGridBase::IsOwnEditControlId(int id)
{
    return (m_pEdit && id == m_pEdit->GetControlId()) || (m_pCombo && id == m_pCombo->GetControlId());
}

// Does nothing until the controls are attached and the kit is ready, so it has to be called again
// after that.
void CPGridBase::ApplySettings()
{
    if (!m_bAttached || !IsKitReady())
        return;
    bool old = LockUpdate(true);
    SetActivationMode(GetDefaultActivationMode());
    SetGridLineColor(GetGridLineColor());
    SetGridBackgroundColor(GetGridBackgroundColor());
    SetColResizeAllowed(m_bFitAllowed);
    SetMinTrackWidth(6);
    SetupFonts();
    // For both bars "off" wins over "always", and without either the kit shows the bar as needed.
    int v = VerticalScrollBarOff() ? GX_SB_NONE : HasVerticalScrollBar() ? GX_SB_ALWAYS : GX_SB_AUTO;
    int h = HorizontalScrollBarOff() ? GX_SB_NONE : HasHorizontalScrollBar() ? GX_SB_ALWAYS : GX_SB_AUTO;
    SetScrollBarModes(v, h);
    SetHeadingColHidden(!ShowRowHeaders());
    SetHeadingRowHidden(!ShowColumnHeaders());
    Set3dHeader(Draw3dHeaders());
    LockUpdate(old);
    // The columns go first because the height of wrapped text depends on the column width; the
    // font was set above because both fits measure with it.
    FitColumnWidths();
    if (m_hWnd)
        FitRowHeights();
    Redraw();
}

int CPGridBase::GetCellInputFlags(int row, int col)
{
    // Adds one of two flags to the cell type: 0x800 for a read-only cell, 0x400 for an editable
    // one.
    return GetCellType(row, col) | (IsReadOnly(row, col) ? 0x800 : 0x400);
}

int CPGridBase::ShowContextMenu(int row, int col, int x, int y)
{
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
        return 1;
    // With an open, active edit control the menu offers text commands, told whether the cell may
    // be changed and whether text is selected. Otherwise the cell's own items are added, and an
    // empty menu is not shown.
    if (m_pEdit && m_pEdit->IsActive() && IsEditorOpen())
    {
        int s = 0, e = 0;
        m_pEdit->GetSel(s, e);
        menu->AddEditCommands(m_pEdit, !IsReadOnly(row, col), s != e, 0);
    }
    else
        AddCellMenuItems(row, col);
    if (menu->HasItems())
        menu->TrackMenu();
    return 1;
}

void CPGridBase::OnCellStored(int, int)
{
    // The stored text may need more or fewer lines than before, so the heights are measured again.
    FitRowHeights();
}

int CPGridBase::FitRowHeights()
{
    // A nonzero block value stops the fit and is handed back to the caller; 0 is returned both
    // after a fit and when fitting is off.
    if (int block = GetAutoFitBlock())
        return block;
    if (!AutoFitRowHeights() || !IsKitReady())
        return 0;
    bool old = LockUpdate(true);
    int first = GetAutoFitFirstColumn(), last = GetAutoFitLastColumn();
    // The range starts at row 0 so that the heading row is fitted too. The two column limits may
    // come in either order.
    FitRowsToContents(0, GetRowCount(), std::min(first, last), std::max(first, last));
    LockUpdate(old);
    Redraw();
    return 0;
}

// ---- Kit operations --------------------------------------------------------------------------


ROWCOL CPGridBase::GetGridRowCount()
{
    // The extra row lies behind the data: with 5 data rows the kit sees rows 1 to 6, and row 6
    // asks the questions with row index 5.
    return GetRowCount() + (HasExtraRow() ? 1 : 0);
}

ROWCOL CPGridBase::GetGridColCount()
{
    return GetColCount();
}

// Fills the style for one cell, row heading, column heading or the corner. FALSE means that the
// heading asked for is hidden; mode 1 returns TRUE with the style untouched.
BOOL CPGridBase::GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType)
{
    (void)valueType;
    if (mode == 1)
        return TRUE;
    if (row >= 1 && col >= 1)
    {
        int r = row - 1, c = col - 1;
        style.SetValue(GetCellText(r, c));
        // The column fit asks for what the size depends on only: the value, the font, the
        // control and its choices.
        if (mode != 2)
        {
            style.SetHorizontalAlignment(GetCellAlignment(r, c));
            style.SetVerticalAlignment(GetCellVerticalAlignment(r, c));
        }
        if (IsCellBold(r, c))
            style.SetBold(true);
        if (IsCellItalic(r, c))
            style.SetItalic(true);
        int control = GetCellControl(r, c);
        style.SetControl(control);
        if (control == kGridComboId || control == kGridComboListId)
        {
            // The choices are fetched for the current cell only, which spares building a list for
            // every combo cell drawn.
            ROWCOL cr = 0, cc = 0;
            if (GetKitCurrentCell(cr, cc) && cr == row && cc == col)
                style.SetChoiceList(GetChoiceList(r, c));
        }
        if (mode == 2)
        {
            // CompleteCellStyle runs last on both paths, so an override can replace what was set
            // before it. In mode 2 no colours or read-only state have been set by then.
            CompleteCellStyle(style, r, c);
            return TRUE;
        }
        bool readOnly = IsReadOnly(r, c) || IsGridReadOnly();
        if (readOnly)
        {
            style.SetReadOnly(true);
            // Disabling is considered only for read-only cells; an editable cell stays enabled
            // whatever these two questions answer. Kit rows 1 and 2 are data rows 0 and 1.
            if ((DisableFirstTwoRows() && (row == 1 || row == 2)) || IsReadOnlyCellDisabled(r, c))
                style.SetEnabled(false);
        }
        SetGridLines(ShowVerticalLines(), ShowHorizontalLines());
        style.SetInterior(readOnly ? GetReadOnlyCellColor(r, c) : GetEditableCellColor(r, c));
        style.SetTextColor(GetCellTextColor(r, c));
        CompleteCellStyle(style, r, c);
        return TRUE;
    }
    // The current cell is needed here so that its row and column headings can be drawn bold.
    ROWCOL cr = 0, cc = 0;
    bool hasCurrent = GetKitCurrentCell(cr, cc);
    if (row >= 1 && col == 0)
    {
        if (!ShowRowHeaders())
            return FALSE;
        int r = row - 1;
        style.SetValue(GetRowHeading(r));
        style.SetHorizontalAlignment(GetRowHeaderAlignment(r));
        style.SetBold(HeadersBold() || (hasCurrent && cr == row && CurrentHeaderBold()));
        style.SetControl(GetHeaderControl(r, -1));
        style.SetInterior(GetRowHeaderColor(r));
        return TRUE;
    }
    if (row == 0 && col >= 1)
    {
        if (!ShowColumnHeaders())
            return FALSE;
        int c = col - 1;
        style.SetValue(GetColumnHeading(c));
        style.SetHorizontalAlignment(GetColumnHeaderAlignment(c));
        style.SetBold(HeadersBold() || (hasCurrent && cc == col && CurrentHeaderBold()));
        style.SetControl(GetHeaderControl(-1, c));
        style.SetInterior(GetColumnHeaderColor(c));
        style.SetTextColor(GetColumnHeaderTextColor(c));
        style.SetWrapText(ColumnHeadersWrap());
        return TRUE;
    }
    // The corner is refused only when row headings are shown without column headings.
    if (ShowColumnHeaders() || !ShowRowHeaders())
    {
        style.SetValue(GetCornerText());
        style.SetHorizontalAlignment(GetCornerAlignment());
        style.SetBold(HeadersBold());
        style.SetControl(kGridHeaderId);
        style.SetInterior(GetHeaderColor());
        return TRUE;
    }
    return FALSE;
}

BOOL CPGridBase::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGridCellStyle* style, int mode, int valueType)
{
    // FALSE tells the kit that nothing was taken over here: headings, a missing style, mode 4 and
    // value type -1 are not stored.
    if (mode == 4 || row == 0 || col == 0 || valueType == -1 || !style)
        return FALSE;
    // A refused text still returns TRUE, but the owner gets no notification and the rows are not
    // fitted again.
    if (!StoreCellText(row - 1, col - 1, style->value))
        return TRUE;
    NotifyOwner(CPM_CHANGED, kGridChangeCode);
    NotifyOwner(CPM_EDITDONE, kGridChangeCode);
    OnCellStored(row, col);
    return TRUE;
}

void CPGridBase::NotifyOwner(UINT message, UINT code)
{
    if (!m_pOwner)
        return;
    // Packed like WM_COMMAND, with the code in the high word and the control id in the low word:
    // code 2 and id 1001 (0x3E9) give 0x203E9. The WORD cast keeps a negative id out of the high
    // word.
    WPARAM wp = (static_cast<WPARAM>(code) << 16) | static_cast<WORD>(m_nControlId);
    m_pOwner->SendMessage(message, wp, reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CPGridBase::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Alt+Backspace arrives as a system key, Ctrl+Z as an ordinary one. Both are consumed even if
    // Undo finds nothing to take back.
    if ((message == WM_SYSKEYDOWN && key == VK_BACK) || (message == WM_KEYDOWN && key == 'Z' && ctrl))
    {
        Undo();
        return TRUE;
    }
    if (message != WM_KEYDOWN)
        return KitProcessKeys(sender, message, key, repeat, flags);
    bool fromGrid = !sender || sender == this;
    // This is F4, which opens the current cell's control. Coming from an open cell control instead
    // of the grid, the key goes on to the kit.
    if (key == VK_F1 + 3 && fromGrid)
    {
        if (CGridCellControl* control = GetCurrentCellControl(); control && !control->IsActive())
        {
            ROWCOL r = 0, c = 0;
            GetKitCurrentCell(r, c);
            if (CanStartEditing(r, c))
                ActivateCurrentCellControl();
            RedrawRowCol(r, c);
        }
        return TRUE;
    }
    if (key == VK_ESCAPE)
    {
        // The kit handles Escape first. The cancel command is posted, not sent, so the owner acts
        // on it only after this key has been processed.
        BOOL handled = KitProcessKeys(sender, message, key, repeat, flags);
        if (handled && m_pOwner)
            m_pOwner->PostMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(m_hWnd));
        return handled;
    }
    return KitProcessKeys(sender, message, key, repeat, flags);
}

bool CPGridBase::Undo()
{
    if (!HasValidCurrentCell())
        return false;
    CGridCellControl* control = GetCurrentCellControl();
    if (control && control->IsActive())
    {
        // Refresh and the cleared modified mark discard what was typed in the open control; text
        // that was already stored is not taken back.
        control->Refresh();
        control->SetModify(false);
        ROWCOL r = 0, c = 0;
        GetKitCurrentCell(r, c);
        RedrawRowCol(r, c);
        return true;
    }
    // The kit keeps no undo steps.
    return false;
}

bool CPGridBase::PasteText(const CString& text)
{
    if (!HasValidCurrentCell())
        return false;
    CGridCellControl* control = GetCurrentCellControl();
    if (!control || !control->IsActive() || !control->GetEditWindow())
        return false;
    // ReplaceSel overwrites the selection or inserts at the caret, and TRUE lets the edit control
    // undo it. Without an active control that has an edit window nothing is pasted and the result
    // is false.
    if (auto* edit = dynamic_cast<CEdit*>(control->GetEditWindow()))
        edit->ReplaceSel(text, TRUE);
    return true;
}

bool CPGridBase::HasValidCurrentCell()
{
    ROWCOL r = 0, c = 0;
    if (!GetKitCurrentCell(r, c))
        return false;
    // A current cell can fall outside the grid when the counts shrink, for example row 8 with 5
    // rows left. It is cleared here, so this test changes state; callers that pass it can subtract
    // 1 without reaching a heading.
    if (r < 1 || c < 1 || r > GetGridRowCount() || c > GetGridColCount())
    {
        ClearKitCurrentCell();
        return false;
    }
    return true;
}

BOOL CPGridBase::OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point, bool)
{
    ShowContextMenu(row - 1, col - 1, point.x, point.y);
    return TRUE;
}

BOOL CPGridBase::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    // A double click on a column heading stays with the grid; everything else, row headings and
    // the corner included, goes to the kit.
    if (row == 0 && col >= 1)
    {
        OnColumnHeaderDoubleClick(col - 1);
        return TRUE;
    }
    return KitLButtonDblClk(row, col, flags, point);
}

BOOL CPGridBase::OnCellDblClkHook(ROWCOL, ROWCOL)
{
    if (m_pOwner)
        m_pOwner->PostMessage(CPM_GRIDDBLCLK, static_cast<WPARAM>(m_nControlId), 0);
    return TRUE;
}

void CPGridBase::AttachControls()
{
    // The old controls are removed before the pointers are reset, so the method can run again on
    // the same grid.
    ClearControls();
    m_pEdit = nullptr;
    m_pCombo = m_pComboList = nullptr;
    m_pCheck = nullptr;
    m_pHeader = nullptr;
    std::fill(std::begin(m_pButtonStatics), std::end(m_pButtonStatics), nullptr);
    // While this is false, OnGridSize and ApplySettings skip their work, so no fit runs with half
    // the controls registered. It turns true only after the last one.
    m_bAttached = false;
    InitGridKit();
    m_pEdit = new CPGridEdit(this, kGridEditId);
    RegisterControl(kGridEditId, m_pEdit);
    m_pCombo = RegisterGridCombo(this, kGridComboId, false, true);
    m_pComboList = RegisterGridCombo(this, kGridComboListId, true, false);
    m_pCheck = new CPGridCheckButton(this);
    RegisterControl(kGridCheckId, m_pCheck);
    m_pHeader = new CPGridHeader(this);
    RegisterControl(kGridHeaderId, m_pHeader);
    const int ids[4] = {kGridButtonStaticId, kGridPlainStaticId, kGridArrowStaticId, kGridHiddenArrowStaticId};
    for (int i = 0; i < 4; ++i)
    {
        // The plain static and the hidden arrow variants share the class of the other two and
        // differ in this flag and their id.
        bool hide = ids[i] == kGridPlainStaticId || ids[i] == kGridHiddenArrowStaticId;
        m_pButtonStatics[i] = new CPGridBtnStatic(this, hide);
        m_pButtonStatics[i]->Register(ids[i]);
    }
    m_bAttached = true;
}

// ---- Messages ---------------------------------------------------------------------------------

LRESULT CPGridBase::OnGridSize(WPARAM, LPARAM)
{
    // WM_SIZE can already arrive while the window is being created, before there are controls to
    // measure with.
    if (m_bAttached)
    {
        FitColumnWidths();
        FitRowHeights();
    }
    return Default();
}

LRESULT CPGridBase::OnQueryChangeMsg(WPARAM wParam, LPARAM)
{
    CWnd* parent = GetParent();
    // Without a parent the change is allowed, since 0 is the answer that refuses it.
    return parent ? parent->SendMessage(CPM_QUERYCHANGE, wParam, 0) : 1;
}

LRESULT CPGridBase::OnRefusedMsg(WPARAM wParam, LPARAM)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CPM_REFUSED, wParam, 0) : 0;
}

LRESULT CPGridBase::OnChangedMsg(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CPM_CHANGED, wParam, lParam) : 0;
}

LRESULT CPGridBase::OnIsLockedMsg(WPARAM, LPARAM)
{
    if (IsPrinting() || !HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    return IsReadOnly(r - 1, c - 1) ? 1 : 0;
}

// Sets the text of the current cell. The parent is asked first, and without a parent or with an
// answer of 0 nothing is stored.
LRESULT CPGridBase::OnSetTextMsg(WPARAM, LPARAM lParam)
{
    if (IsPrinting() || !HasValidCurrentCell())
        return 0;
    CWnd* parent = GetParent();
    WPARAM id = static_cast<WORD>(m_nControlId);
    if (!parent || !parent->SendMessage(CPM_QUERYCHANGE, id, reinterpret_cast<LPARAM>(m_hWnd)))
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    const char* text = reinterpret_cast<const char*>(lParam);
    StoreCellText(r - 1, c - 1, CString(text ? text : ""));
    // An open control still holds the old text, so it is refreshed before the cell is redrawn.
    if (CGridCellControl* control = GetCurrentCellControl())
        control->Refresh();
    RedrawRowCol(r, c);
    return 1;
}

LRESULT CPGridBase::OnGetTextMsg(WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<char*>(lParam);
    // A size of 0 has to be ruled out first, because the subtraction below would wrap round to a
    // huge length.
    if (wParam == 0 || !buffer || !HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    CString text = GetCellText(r - 1, c - 1);
    // One place is kept for the terminator: a buffer of 5 receives "Hell" from "Hello" and the
    // result is 4, which does not count the terminator.
    size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(wParam) - 1);
    std::memcpy(buffer, text.GetString(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT CPGridBase::OnBuildMenuMsg(WPARAM wParam, LPARAM lParam)
{
    return AddMenuItemsForCurrentCell(static_cast<int>(wParam), static_cast<int>(lParam));
}
