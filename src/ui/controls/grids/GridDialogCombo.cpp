/*
 * Lets one combo field serve whichever cell is current by looking the cell up anew on each
 * question. Questions about the list's content go to the grid data with the cell's data row and
 * column, then to the dialog holding the grid, then to a default. An edit runs from Init, which
 * loads the value and clears the change flags, through OnCommand, which sets them when the user
 * types, to Store, which writes back only a changed value. The flags modified and m_modified are
 * kept in step, since the field's code tests the first.
 */
#include "ui/controls/grids/GridDialogCombo.h"

#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/ControlFunctions.h"

#include <cstdlib>
#include <cstring>

BEGIN_MESSAGE_MAP(CGridDialogCombo, CPDialogCombo)
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SIZE, OnSizeMsg)
END_MESSAGE_MAP()

CGridDialogCombo::CGridDialogCombo(CPGrid* owner, UINT id, CObject* data) : CGridCellControl(owner)
{
    buttonWidth = 15;
    // -1 means no cell yet; CellIsReadOnly and Store both test for rows and columns below 1.
    m_row = m_col = -1;
    m_active = false;
    // The window can be made only when the grid already has one; without it CreateEditWindow
    // reports failure. The virtual AttachToGrid called here is this class's own, even while a
    // derived object is being built.
    if (owner && owner->m_hWnd && CreateControl(kDialogComboClass, "", WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), owner, id))
        AttachToGrid(owner, id, data);
}

CGridDialogCombo::~CGridDialogCombo()
{
    // The grid's window takes its child windows with it when destroyed, so the handle may already
    // be dead here.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CGridDialogCombo::AttachToGrid(CPGrid* owner, UINT id, CObject* data)
{
    grid = owner;
    parent = owner;
    ctrlId = id;
    controlId = id;
    dataObject = data;
    editId = FindFreeControlId(owner);
    if (!owner || !owner->GetDlgItem(static_cast<int>(id)) || edit)
        return;
    CreateEditFor(CRect(0, 0, 0, 0));
}

CPGridData* CGridDialogCombo::Data() const
{
    return grid ? grid->GetGridData() : nullptr;
}

CPDialog2* CGridDialogCombo::GridDialog() const
{
    return grid ? dynamic_cast<CPDialog2*>(grid->GetParent()) : nullptr;
}

int CGridDialogCombo::GridId() const
{
    return grid && grid->m_hWnd ? grid->GetDlgCtrlID() : 0;
}

// Grid row 3, column 1 becomes data row 2, column 0; a header row or column gives -1. The outputs
// stay untouched on false.
bool CGridDialogCombo::CurrentDataCell(int& row, int& col) const
{
    ROWCOL r = 0, c = 0;
    if (!grid || !grid->GetKitCurrentCell(r, c))
        return false;
    row = r - 1;
    col = c - 1;
    return true;
}

bool CGridDialogCombo::CellIsReadOnly()
{
    if (!m_grid || m_row < 1 || m_col < 1)
        return false;
    CGridCellStyle style;
    m_grid->GetStyleRowCol(m_row, m_col, style, 0, 0);
    return style.IsReadOnly();
}

// ---- The field's operations -------------------------------------------------------------------------

int CGridDialogCombo::GetFieldColumn(UINT)
{
    // A false from the grid data means it has no answer, and the dialog is asked next; the row
    // text, header and column questions follow the same order.
    int row = 0, col = 0, column = 0;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col) &&
                                   data->GetComboValueColumn(static_cast<int>(controlId), row, col, column))
        return column;
    if (CPDialog2* dialog = GridDialog())
        return dialog->GetComboFieldColumn(GridId());
    return 0;
}

CString CGridDialogCombo::FormatRowText(UINT, const CString& rowText)
{
    int row = 0, col = 0;
    CString text;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col) &&
                                   data->GetComboRowText(static_cast<int>(controlId), row, col, rowText, text))
        return text;
    if (CPDialog2* dialog = GridDialog())
        return dialog->FormatComboRow(GridId(), rowText);
    return CString();
}

void CGridDialogCombo::FillDropDownList(UINT, CPComboDialogList* list, const CString& text, bool wholeText)
{
    int row = 0, col = 0;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col))
    {
        // The grid data releases the typed text it is handed.
        char* typed = static_cast<char*>(std::malloc(static_cast<size_t>(text.GetLength()) + 1));
        // The copy is made anew for each call, with its terminator counted in. When that fails or
        // the grid data declines, the dialog fills the list.
        if (typed)
        {
            std::memcpy(typed, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
            if (data->FillComboList(static_cast<int>(controlId), row, col, list, typed, wholeText ? text : CString()))
                return;
        }
    }
    if (CPDialog2* dialog = GridDialog())
        dialog->FillComboList(GridId(), list, text, wholeText);
}

CString CGridDialogCombo::GetListHeaderText()
{
    int row = 0, col = 0;
    CString text;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col) &&
                                   data->GetComboListHeader(static_cast<int>(controlId), row, col, text))
        return text;
    if (CPDialog2* dialog = GridDialog())
        return dialog->GetComboHeaderText(GridId());
    return CString();
}

const CPColumnDef* CGridDialogCombo::GetListColumns()
{
    int row = 0, col = 0;
    const CPColumnDef* defs = nullptr;
    // The grid data may answer yes with a null table, which selects the base class's columns and
    // skips the dialog.
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col) &&
                                   data->GetComboListColumns(static_cast<int>(controlId), row, col, &defs))
        return defs ? defs : CPDialogCombo::GetListColumns();
    if (CPDialog2* dialog = GridDialog())
        if (auto* own = static_cast<const CPColumnDef*>(dialog->GetComboColumns(GridId())))
            return own;
    // The built-in two columns (the field's parent is the grid, no dialog).
    CWnd* saved = parent;
    parent = nullptr;
    const CPColumnDef* builtIn = CPDialogCombo::GetListColumns();
    parent = saved;
    return builtIn;
}

void CGridDialogCombo::SetModified(bool on)
{
    // While settingText is on, the program is putting text in, and the flags are not altered in
    // either direction.
    if (edit && edit->settingText)
        return;
    modified = on ? 1 : 0;
    m_modified = on;
}

void CGridDialogCombo::OnDropDownClosed(int how)
{
    if (grid)
        grid->TransferCurrentCell(TRUE);
    if (CPGridData* data = Data())
        data->OnComboClosed(how);
}

CFont* CGridDialogCombo::GetParentFont()
{
    CWnd* dialog = grid ? grid->GetParent() : nullptr;
    return dialog && dialog->m_hWnd ? dialog->GetFont() : nullptr;
}

bool CGridDialogCombo::HandleNavigationKey(UINT key, UINT repeat, UINT flags)
{
    // Down is not among these keys, so it stays with the field; a key the grid declines also gives
    // false.
    switch (key)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
        // The grid's own key rules: it moves the current cell as for a key on the grid.
        return grid && grid->ProcessKeys(grid, WM_KEYDOWN, key, repeat, flags) != FALSE;
    default:
        return false;
    }
}

void CGridDialogCombo::OnNewButton()
{
    int row = 0, col = 0;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col) &&
                                   data->OnComboNewPressed(static_cast<int>(controlId), row, col))
        return;
    if (CPDialog2* dialog = GridDialog())
        dialog->OnComboNewButton(static_cast<int>(ctrlId));
}

bool CGridDialogCombo::ShowsNewButton()
{
    int row = 0, col = 0;
    CPGridData* data = Data();
    return data && CurrentDataCell(row, col) && data->ShowComboNewButton(static_cast<int>(controlId), row, col);
}

CString CGridDialogCombo::GetNewButtonText()
{
    int row = 0, col = 0;
    CString text;
    if (CPGridData* data = Data(); data && CurrentDataCell(row, col))
        data->GetComboNewCaption(text, static_cast<int>(controlId), row, col);
    return text;
}

// More than a query: when it answers true, the setting for the current cell has already been put
// into the field.
bool CGridDialogCombo::HasAutoDropSetting()
{
    int row = 0, col = 0;
    CPGridData* data = Data();
    if (!data || !CurrentDataCell(row, col) || !data->HasComboAutoDropSetting(static_cast<int>(controlId), row, col))
        return false;
    InitAutoDropDown(data->GetComboAutoDropSetting(static_cast<int>(controlId), row, col));
    return true;
}

CString CGridDialogCombo::GetButtonImages(UINT id)
{
    // The grid data may name a picture strip for the cell; otherwise the field's own.
    return CPDialogCombo::GetButtonImages(id);
}

void CGridDialogCombo::AdjustDropDownRect(RECT& rect)
{
    ROWCOL row = 0, col = 0;
    if (!grid || !grid->GetKitCurrentCell(row, col))
        return;
    CRect r(rect);
    // Here and in the two sort functions below, the grid's own row and column are passed, not the
    // data ones that CurrentDataCell gives.
    grid->AdjustDropDownRect(static_cast<int>(row), static_cast<int>(col), r);
    rect = r;
}

bool CGridDialogCombo::GetInitialSort(int& column, int& descending)
{
    ROWCOL row = 0, col = 0;
    CPDialog2* dialog = GridDialog();
    if (!dialog || !grid->GetKitCurrentCell(row, col))
        return false;
    return dialog->GetGridComboSort(GridId(), static_cast<int>(row), static_cast<int>(col), column, descending);
}

void CGridDialogCombo::OnListSorted(int column, bool descending)
{
    ROWCOL row = 0, col = 0;
    CPDialog2* dialog = GridDialog();
    if (dialog && grid->GetKitCurrentCell(row, col))
        dialog->OnGridComboSorted(GridId(), static_cast<int>(row), static_cast<int>(col), column, descending ? 1 : 0);
}

// ---- The kit's cell control -------------------------------------------------------------------------

bool CGridDialogCombo::CreateEditWindow(CWnd*)
{
    return m_hWnd != nullptr;
}

void CGridDialogCombo::Init(ROWCOL row, ROWCOL col)
{
    CGridCellControl::Init(row, col);
    m_active = false;
    CGridCellStyle style;
    if (m_grid)
        m_grid->GetStyleRowCol(row, col, style, 0, 0);
    SetSelectedText(CString());
    SetText(style.hasValue ? style.value : CString());
    if (edit && edit->m_hWnd)
    {
        int limit = 0;
        if (CPGridData* data = Data())
            limit = data->GetMaxTextLength(row - 1, col - 1);
        // A limit of 0 or less is sent as 0, which in EM_LIMITTEXT asks for the largest length,
        // not for none. Grid row 5 was looked up as data row 4.
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit > 0 ? limit : 0), 0);
    }
    const bool activates = m_grid && (m_grid->GetActivationMode() & GX_CAFOCUS_SETCURRENT) != 0;
    // Only an editable cell of the date field (634), in an activation mode with
    // GX_CAFOCUS_SETCURRENT, gets its calendar data here; otherwise the data object set before
    // stays.
    if (activates && !style.IsReadOnly() && controlId == 634 && grid && edit)
    {
        // Every date cell shares the grid's calendar model; the cell's text decides its month.
        CPDateControlData* date = grid->GetDateCellData(row, col);
        dataObject = date;
        edit->SetDataObject(date);
    }
    // Cleared last, so nothing the loading did counts as a change and an untouched cell is not
    // stored.
    modified = 0;
    m_modified = false;
}

CString CGridDialogCombo::GetEditText() const
{
    CString text;
    if (edit && edit->m_hWnd)
        edit->GetWindowText(text);
    return text;
}

void CGridDialogCombo::SetEditText(const CString& text)
{
    SetText(text);
}

bool CGridDialogCombo::Store()
{
    // For a read-only cell, Init reloads the stored value over whatever the field showed. With
    // modified at 0 the test below then returns true and nothing is written.
    if (CellIsReadOnly())
    {
        Init(m_row, m_col);
        modified = 0;
        if (m_grid)
            m_grid->RedrawRowCol(m_row, m_col);
    }
    m_active = false;
    if (m_row < 1 || m_col < 1 || !modified)
        return true;
    return CGridCellControl::Store();
}

bool CGridDialogCombo::LButtonDown(ROWCOL row, ROWCOL col, CPoint point)
{
    if (!m_grid || !m_hWnd || !IsWindowVisible())
        return false;
    CRect cell = m_grid->CalcRectFromRowCol(row, col);
    // With the cell's corner at (100, 40), a click at (190, 45) is tested as (90, 5). False tells
    // the caller that the click was not on the button.
    CPoint inField(point.x - cell.left, point.y - cell.top);
    if (!GetButtonRect().PtInRect(inField))
        return false;
    ButtonClick(inField);
    return true;
}

BOOL CGridDialogCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only changes reported by the field's own edit count, and not those made while settingText is
    // on or in a read-only cell. The base class gets the message in either case.
    if (edit && reinterpret_cast<HWND>(lParam) == edit->m_hWnd && HIWORD(wParam) == EN_CHANGE && !edit->settingText &&
        !CellIsReadOnly())
    {
        modified = 1;
        m_modified = true;
    }
    return CPDialogCombo::OnCommand(wParam, lParam);
}

void CGridDialogCombo::OnKillFocus(CWnd* next)
{
    Default();
    // While the field has the focus, the grid's window does not, so it would not hear of the loss.
    // It is told here, unless the focus goes to the grid itself or the grid has locked it.
    if (next && grid && next != grid && !grid->IsFocusLocked() && grid->m_hWnd)
        grid->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next->m_hWnd));
}

void CGridDialogCombo::PlaceEdit()
{
    if (!edit || !edit->m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // A client area of 100 by 20 with the 15 wide button gives an edit of 85 by 18. The field is
    // created with an empty rectangle, for which the sizes would be negative without the max.
    edit->MoveWindow(2, 1, std::max(0, client.Width() - buttonWidth), std::max(0, client.Height() - 2));
}

LRESULT CGridDialogCombo::OnSizeMsg(WPARAM, LPARAM)
{
    PlaceEdit();
    return Default();
}

void RegisterGridDialogCombos(CPGrid& owner, CPGridData& data)
{
    // The grid's window must exist by now, or the fields get none. The date field starts with the
    // data for (-1, -1), which is no real cell; Init may exchange it later for that of the cell
    // being edited.
    auto* list = new CGridDialogCombo(&owner, 612, nullptr);
    auto* date = new CGridDialogCombo(&owner, 634, data.GetDateCellData(-1, -1));
    auto* own = new CGridDialogCombo(&owner, 877, static_cast<CObject*>(data.GetListComboData()));
    owner.RegisterControl(612, list);
    owner.RegisterControl(634, date);
    owner.RegisterControl(877, own);
    owner.m_pDialogCombos[0] = list;
    owner.m_pDialogCombos[1] = date;
    owner.m_pDialogCombos[2] = own;
}
