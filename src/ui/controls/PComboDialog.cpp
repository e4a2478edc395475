/*
 * Runs the list that drops down from a combo field: it builds and places the window, fills the
 * list, and carries the chosen row back to the field. Rows come from the data object when there is
 * one that fills them, else from the field. A choice passes through TakeSelection, which writes
 * text and key to the field and then notifies its parent. That parent may destroy the drop-down
 * during a notice, so shared flags in ComboDialogContext, which outlive the dialog, tell the
 * callers when to stop. The dialog deletes itself with its window.
 */
#include "ui/controls/PComboDialog.h"

#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/PArea.h"
#include "values/StrUtil.h"
#include "values/Wildcard.h"

namespace {

// The anchoring of the list drop-down: the list and the header follow the width, the list the
// height, and the rows under the list keep their distance to the bottom edge.
const PDialogAnchor kComboDialogAnchors[] = {
    {kComboListId, 1, 1},     {kComboHeaderId, 1, 0},    {kComboNewButtonId, 0, -1}, {kComboNewAreaId, 1, -1},
    {kComboInfoTextId, 1, -1}, {kComboInfoAreaId, 1, -1}, {kComboAutoDropId, 0, -1},  {kComboCheckAreaId, 1, -1},
    {-1, 0, 0},
};

// Column n of a tab-separated row ("" past its end).
CString RowColumn(const CString& row, int column)
{
    // In "a", tab, "b", tab, "c", column 1 starts at index 2 and ends at the tab at 3, which gives
    // "b". Column 3 runs out of tabs and gives an empty string.
    int start = 0;
    for (int i = 0; i < column; ++i)
    {
        int tab = row.Find('\t', start);
        if (tab < 0)
            return CString();
        start = tab + 1;
    }
    int end = row.Find('\t', start);
    return end < 0 ? row.Mid(start) : row.Mid(start, end - start);
}

// Sends the notice to the field's parent with the field's id and code; the field outlives the
// drop-down, so this works on what was read before.
void NotifyParentOfField(CPDialogCombo* field, UINT message, UINT code)
{
    if (!field || !field->parent || !::IsWindow(field->parent->m_hWnd))
        return;
    // SendMessage returns after the parent has handled the notice, and that handler may have
    // destroyed the drop-down. Callers test dropDownDestroyed before they touch the dialog again.
    field->parent->SendMessage(message, MAKEWPARAM(field->ctrlId, code), reinterpret_cast<LPARAM>(field->m_hWnd));
}

} // namespace

// An empty pattern accepts every row, also an empty one, while an empty row fails against a
// pattern that is not empty. The pattern is compiled once and tried on one column at a time, so a
// match cannot stretch across a tab.
bool RowMatchesPattern(const CString& row, const CString& pattern)
{
    if (pattern.IsEmpty())
        return true;
    if (row.IsEmpty())
        return false;
    const CString compiled = CompileWildcard(pattern);
    int start = 0;
    // The test is "<=" so that an empty last column is tried too: for "a" and a tab the length is
    // 2, and the second round starts at 2 with an empty column.
    while (start <= row.GetLength())
    {
        int end = row.Find('\t', start);
        if (end < 0)
            end = row.GetLength();
        const CString column = row.Mid(start, end - start);
        int last = -1;
        if (MatchCompiledWildcard(column, compiled, false, last, false))
            return true;
        start = end + 1;
    }
    return false;
}

// ---- CPBaseComboDialog ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPBaseComboDialog, CPDialog2)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMsg)
END_MESSAGE_MAP()

CPBaseComboDialog::CPBaseComboDialog(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent)
{
    // The flag is shared between drop-downs, so one left set by an earlier list must not make this
    // one look destroyed.
    ComboDialogContext().dropDownDestroyed = false;
}

CPBaseComboDialog::~CPBaseComboDialog()
{
    // Another drop-down may have been registered since, and its entry must stay.
    if (GetOpenDropDown() == this)
        SetOpenDropDown(nullptr);
}

// The test uses the handle saved at opening and does not reach into the edit, which may already be
// deleted. The answer can be null at any time after the field's page closes.
CPDialogCombo* CPBaseComboDialog::GetField() const
{
    // The field can go before its drop-down (its page closed under the open list); its edit's
    // window goes with the page, so only an edit whose window is still there leads to the field.
    return edit && ::IsWindow(editWindow) ? edit->GetCombo() : nullptr;
}

// Cuts the drop-down loose from a field or data object that is going away. The pointers are
// cleared before the window is destroyed, so the destroy handlers do not call into them. Those
// handlers skip the open-drop-down entry when edit is null, so it is cleared here. For a drop-down
// that deletes itself, as CPComboDialog does, the object is gone after DestroyWindow.
void CPBaseComboDialog::Abandon()
{
    edit = nullptr;
    editWindow = nullptr;
    dataObject = nullptr;
    active = false;
    if (GetOpenDropDown() == this)
        SetOpenDropDown(nullptr);
    if (m_hWnd)
    {
        destroying = true;
        DestroyWindow();
    }
}

LRESULT CPBaseComboDialog::ForwardMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd ? SendMessage(message, wParam, lParam) : 0;
}

// Walks from the focused window up through its parents, so focus in the list, a button or the
// field's edit counts as well. A null focus gives false.
bool CPBaseComboDialog::HoldsFocus(HWND focus) const
{
    auto within = [focus](HWND window) {
        if (!window)
            return false;
        for (HWND h = focus; h; h = ::GetParent(h))
            if (h == window)
                return true;
        return false;
    };
    if (within(m_hWnd))
        return true;
    CPDialogCombo* field = GetField();
    return field && within(field->m_hWnd);
}

LRESULT CPBaseComboDialog::OnNcLButtonDownMsg(WPARAM, LPARAM)
{
    return Default();
}

// ---- CPComboDialogList --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPComboDialogList, CPList)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPComboDialogList::CPComboDialogList() = default;

CPComboDialogList::~CPComboDialogList() = default;

// The id is stored as decimal text, 42 as "42", and GetSelectedId turns it back into a number.
void CPComboDialogList::InsertItemWithId(int index, const CString& text, int id)
{
    CString key;
    key.Format("%d", id);
    InsertItemWithKey(index, text, key);
}

int CPComboDialogList::InsertItemWithKey(int index, const CString& text, const CString& key)
{
    int row = CPList::InsertItemWithKey(index, text, key);
    // Set only when the row was really added; ClearItems and OnDestroy read it to decide whether
    // keys need freeing.
    if (row >= 0)
        ownsComboKeys = true;
    return row;
}

void CPComboDialogList::AddItemWithId(const CString& text, int id)
{
    CString key;
    key.Format("%d", id);
    AddItemWithKey(text, key);
}

int CPComboDialogList::AddItemWithKey(const CString& text, const CString& key)
{
    int row = CPList::AddItemWithKey(text, key);
    if (row >= 0)
        ownsComboKeys = true;
    return row;
}

void CPComboDialogList::FreeItemKey(int index)
{
    CPList::FreeItemKey(index);
}

// An index of -1, the list box's answer when no row is selected, gives an empty key.
CString CPComboDialogList::GetItemKey(int index)
{
    // Rows added through the list's own keyed operations or through those of CPList (the
    // schedule list fills it as a CPList) both carry their keys.
    if (index < 0)
        return CString();
    return CPList::GetItemKey(index);
}

// Without a selection the row is -1 and the id 0, because atoi of an empty key is 0. Test the
// returned row, since 0 can also be a real id.
int CPComboDialogList::GetSelectedId(int& id)
{
    CString key;
    int row = GetSelectedKey(key);
    id = std::atoi(key.GetString());
    return row;
}

int CPComboDialogList::GetSelectedKey(CString& key)
{
    int row = CListBox::GetCurSel();
    key = GetItemKey(row);
    return row;
}

void CPComboDialogList::SelectById(int id)
{
    CString key;
    key.Format("%d", id);
    SelectByKey(key);
}

// Takes the first row whose key matches without regard to case. No match leaves -1, which clears
// the selection. The list box is called directly, so unlike SetCurSel of this class the key stored
// in the field does not change.
void CPComboDialogList::SelectByKey(const CString& key)
{
    int found = -1;
    for (int i = 0; i < GetCount() && found < 0; ++i)
        if (CompareNoCaseSv(GetItemKey(i), key) == 0)
            found = i;
    CListBox::SetCurSel(found);
}

void CPComboDialogList::ClearItems()
{
    if (ownsComboKeys)
    {
        CPList::FreeItemKeys();
        ownsComboKeys = false;
    }
    CPList::FreeItemKeys();
    if (m_hWnd)
        CListBox::ResetContent();
    // The index pointed at a row that no longer exists.
    hoverItem = -1;
}

// Selects the row and stores its key in the field; the field's text is left to TakeSelection. Row
// -1 clears both the selection and the key.
void CPComboDialogList::SetCurSel(int row)
{
    CListBox::SetCurSel(row);
    if (ownerDialog)
        if (CPDialogCombo* field = ownerDialog->GetField())
            field->SetSelectedText(GetItemKey(row));
}

int CPComboDialogList::RowAtPoint(CPoint point)
{
    if (!m_hWnd)
        return -1;
    const int top = CListBox::GetTopIndex();
    // One row more than the visible count is tried, to reach a row partly cut off at the bottom:
    // with top row 10 and 8 visible rows, 10 to 18 are tested. An empty list gives last = -1 and
    // the loop does not run.
    const int last = std::min(GetCount() - 1, top + GetVisibleRowCount());
    for (int i = top; i <= last; ++i)
    {
        RECT r;
        if (CListBox::GetItemRect(i, &r) == LB_ERR)
            continue;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return i;
    }
    return -1;
}

// The row under the mouse is drawn here with an underlined copy of the current font; other rows go
// to the base class.
void CPComboDialogList::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    const int row = static_cast<int>(item->itemID);
    if (row != hoverItem || hoverItem < 0)
    {
        CPList::DrawColumnText(item, col, rect);
        return;
    }
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    LOGFONT lf{};
    CFont* current = dc.GetCurrentFont();
    if (current)
        current->GetLogFont(&lf);
    lf.lfUnderline = 1;
    CFont underlined;
    underlined.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&underlined);
    COLORREF oldText = 0;
    // The selected row keeps the text colour it was given, so that it stays readable on the
    // selection background.
    const bool recolour = row != CListBox::GetCurSel();
    if (recolour)
        oldText = dc.SetTextColor(RGB(0, 0, 128));
    dc.DrawText(GetItemText(row, col), &rect, GetColumnDrawFlags(col));
    if (recolour)
        dc.SetTextColor(oldText);
    // The old font goes back before the local one is destroyed, as a GDI font must not be deleted
    // while selected.
    dc.SelectObject(old);
    // The device context belongs to the draw request; without Detach the local CDC would delete
    // it.
    dc.Detach();
}

// Tracks the hovered row while neither the left nor the right button is down. The mouse is
// captured so that moves outside the list still arrive here; the first of those releases the
// capture and removes the hover.
void CPComboDialogList::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & (MK_LBUTTON | MK_RBUTTON)))
    {
        int row = RowAtPoint(point);
        // Repainting happens only on a change of row, and then for the old row and the new one,
        // not for the whole list.
        if (row != hoverItem)
        {
            RECT r;
            if (hoverItem >= 0 && CListBox::GetItemRect(hoverItem, &r) != LB_ERR)
                InvalidateRect(&r);
            hoverItem = row;
            if (row >= 0 && CListBox::GetItemRect(row, &r) != LB_ERR)
                InvalidateRect(&r);
        }
        CRect client;
        GetClientRect(&client);
        if (!::GetCapture())
            SetCapture();
        else if (CWnd::GetCapture() == this && !client.PtInRect(point))
        {
            ::ReleaseCapture();
            RECT r;
            if (hoverItem >= 0 && CListBox::GetItemRect(hoverItem, &r) != LB_ERR)
                InvalidateRect(&r);
            hoverItem = -1;
        }
    }
    CPList::OnMouseMove(flags, point);
}

void CPComboDialogList::OnLButtonDown(UINT flags, CPoint point)
{
    // The base handler may destroy the window, so the handle is kept in a local and tested before
    // a member is used again.
    HWND self = m_hWnd;
    CPList::OnLButtonDown(flags, point);
    if (!::IsWindow(self))
        return;
    // The list's own selection would follow after this handler: the row is chosen here, so
    // that the drop-down takes it at once.
    int row = RowAtPoint(point);
    if (row >= 0)
        SetCurSel(row);
    CComboDialogContext& context = ComboDialogContext();
    if (ownerDialog && !ownerDialog->destroying && !context.dropDownDestroyed)
    {
        // Close refuses while the dialog is active, so the mark is taken away first. Closing can
        // delete the dialog and this list with it, so nothing may follow the call.
        ownerDialog->active = false;
        ownerDialog->Close(true, 1);
    }
}

// The press has already chosen the row, so the release is swallowed and the list box does not act
// on it.
void CPComboDialogList::OnLButtonUp(UINT, CPoint) {}

// Swallowed, because the list box would otherwise jump to a row that begins with the typed
// character.
void CPComboDialogList::OnChar(UINT, UINT, UINT) {}

void CPComboDialogList::OnKillFocus(CWnd* next)
{
    Default();
    // A null next window means that the focus left for no window of this program, and the list
    // closes without accepting. Moves to a known window are not handled here.
    if (!next && ownerDialog)
    {
        ownerDialog->active = false;
        ownerDialog->Close(false, 0);
    }
}

void CPComboDialogList::OnDestroy()
{
    // The list box still has its rows while WM_DESTROY is handled. Clearing the flag keeps a later
    // ClearItems from repeating this step.
    if (ownsComboKeys)
    {
        CPList::FreeItemKeys();
        ownsComboKeys = false;
    }
    CPList::OnDestroy();
}

// ---- CPComboDialogData ----------------------------------------------------------------------------------

CPComboDialogData::CPComboDialogData() = default;

CPComboDialogData::~CPComboDialogData()
{
    // The field's window goes before the field itself does.
    if (combo.m_hWnd)
        combo.DestroyWindow();
}

void CPComboDialogData::Attach(CWnd* parent, UINT ctrlId)
{
    combo.Attach(parent, ctrlId, this);
}

// The dialog is allocated here and frees itself in PostNcDestroy, so the caller must not delete
// it.
CPBaseComboDialog* CPComboDialogData::CreateDropDown()
{
    return new CPComboDialog(combo.parent, this);
}

// A false answer makes CPComboDialog::Open try its own Create.
bool CPComboDialogData::OpenDropDown(CPBaseComboDialog* dialog, CWnd* parent)
{
    if (!dialog || !parent)
        return false;
    return dialog->Create(kComboDropDownTemplate, parent) != FALSE;
}

// False tells Refill that nothing was filled, and the field is asked for the rows.
bool CPComboDialogData::FillList(UINT, CPComboDialogList*, const CString&, bool)
{
    return false;
}

// ---- CPComboDialog --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPComboDialog, CPBaseComboDialog)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMsg)
    ON_MESSAGE(WM_DESTROY, OnDestroyMsg)
    ON_NOTIFY(kListSortRequest, kComboHeaderId, OnHeaderNotify)
    ON_COMMAND(kComboNewButtonId, OnNewButtonCommand)
    ON_MESSAGE(WM_LBUTTONDOWN, OnIgnoredMsg)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnIgnoredMsg)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMsg)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMsg)
    ON_MESSAGE(WM_MOUSEWHEEL, OnWheelMsg)
    ON_MESSAGE(WM_SETFOCUS, OnFocusMsg)
    ON_MESSAGE(WM_KILLFOCUS, OnFocusMsg)
END_MESSAGE_MAP()

CPComboDialog::CPComboDialog(CWnd* parent) : CPBaseComboDialog(kComboDropDownTemplate, parent)
{
    anchorTable = kComboDialogAnchors;
}

CPComboDialog::CPComboDialog(CWnd* parent, CPComboDialogData* data) : CPBaseComboDialog(kComboDropDownTemplate, parent)
{
    // The data object is borrowed. PostNcDestroy still calls it, so it must outlive the window
    // unless Abandon has cut the link.
    dataObject = data;
}

CPComboDialog::~CPComboDialog() = default;

bool CPComboDialog::Open(CWnd* parent, CPDialogComboEdit* fieldEdit, RECT anchor)
{
    // These are set before the window is created, because OnInitDialog runs inside Create and
    // needs the field and its rectangle.
    edit = fieldEdit;
    editWindow = fieldEdit ? fieldEdit->m_hWnd : nullptr;
    anchorRect = anchor;
    if (dataObject && dataObject->OpenDropDown(this, parent))
        return true;
    return Create(kComboDropDownTemplate, parent) != FALSE;
}

// The optional parts follow what the field offers; when the field is gone the three areas stay
// collapsed.
bool CPComboDialog::IsAreaInitiallyExpanded(int areaId)
{
    CPDialogCombo* field = GetField();
    switch (areaId)
    {
    case kComboNewAreaId: return field && field->ShowsNewButton();
    case kComboInfoAreaId: return field && field->ShowsInfoText();
    case kComboCheckAreaId: return field && field->HasAutoDropSetting();
    default: return CPBaseComboDialog::IsAreaInitiallyExpanded(areaId);
    }
}

void CPComboDialog::GetWorkArea(RECT& rect)
{
    // The monitor is chosen by the field's lower right corner, so the list stays on the screen
    // where the field is.
    POINT corner{anchorRect.right, anchorRect.bottom};
    MONITORINFO info;
    if (GetMonitorInfo(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &info))
    {
        rect = info.rcWork;
        return;
    }
    CPBaseComboDialog::GetWorkArea(rect);
}

// Builds the drop-down in a fixed order. The optional rows are settled first because they decide
// the height, which the placement needs. The list and its header must exist before the first sort
// is set, and the sort before Refill, which reads it to order the new rows.
BOOL CPComboDialog::OnInitDialog()
{
    CPBaseComboDialog::OnInitDialog();
    LayoutControls();
    CPDialogCombo* field = GetField();
    const bool showsNew = field && field->ShowsNewButton();
    const bool showsInfo = field && field->ShowsInfoText();
    // 1. The "Ny ..." button.
    if (showsNew)
    {
        CString caption = field->GetNewButtonText();
        if (!caption.IsEmpty())
            SetDlgItemText(kComboNewButtonId, caption);
        if (field->newButtonWidth.IsNotError() && !field->newButtonWidth.IsEmpty())
            if (CWnd* button = GetDlgItem(kComboNewButtonId))
            {
                CRect r;
                button->GetWindowRect(&r);
                ScreenToClient(&r);
                button->MoveWindow(r.left, r.top, field->newButtonWidth.GetValue(), r.Height());
            }
    }
    else
        CPArea::SetExpanded(GetDlgItem(kComboNewAreaId), 0);
    // 2. The information text.
    if (showsInfo)
    {
        // The field's own text stands in the information-text resource under the key the
        // control names, so that it gets the information look and height of every such text.
        SetDlgItemText(kComboInfoTextId, "#INFO[CSText]");
        ConvertMarkupControls();
        ApplyInfoText(this, kComboInfoTextId, true, "[CSText]\n" + field->GetInfoText());
    }
    else
        CPArea::SetExpanded(GetDlgItem(kComboInfoAreaId), 0);
    // 3. Only the list: the drop-down ends just below it.
    if (!showsNew && !showsInfo)
        if (CWnd* listItem = GetDlgItem(kComboListId))
        {
            CRect lr;
            listItem->GetWindowRect(&lr);
            ScreenToClient(&lr);
            CRect window, client;
            GetWindowRect(&window);
            GetClientRect(&client);
            // SetWindowPos takes the outer size while the list's rectangle is in client
            // coordinates, so the frame is added. With a window 300 wide and a client area of 296,
            // a list ending at 290 gives a width of 294.
            const int frameX = window.Width() - client.Width();
            const int frameY = window.Height() - client.Height();
            SetWindowPos(nullptr, 0, 0, lr.right + frameX, lr.bottom + 2 + frameY,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    // 4. The automatic drop-down setting.
    if (field && field->HasAutoDropSetting())
    {
        checkBox.Attach(this, kComboAutoDropId);
        checkBox.SetCheck(field->GetAutoDrop() ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        CPArea::SetExpanded(GetDlgItem(kComboCheckAreaId), 0);
    // 5. Placement under (or above) the field, inside the work area.
    RECT work{};
    GetWorkArea(work);
    CRect window;
    GetWindowRect(&window);
    int width = window.Width();
    const int height = window.Height();
    const int anchorWidth = anchorRect.right - anchorRect.left;
    // The drop-down is at least as wide as its field.
    if (width < anchorWidth)
    {
        width = anchorWidth;
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Starts at the field's left edge and moves left if it would pass the right border: field at
    // 1800, width 300 and border at 1920 give 1620. The left border is tested last, so a window
    // wider than the work area keeps its left side visible.
    int x = anchorRect.left;
    if (x + width > work.right)
        x = work.right - width;
    if (x < work.left)
        x = work.left;
    // Below the field if it fits, else above it. For a field from 980 to 1000, a height of 200 and
    // a work area ending at 1040, the bottom would be 1200, so y becomes 780.
    const int y = anchorRect.bottom + height <= work.bottom ? anchorRect.bottom : anchorRect.top - height;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // 6. Columns.
    const CPColumnDef* defs = dataObject ? dataObject->GetColumns() : nullptr;
    // Columns of the data object come before those of the field.
    if (!defs && field)
        defs = field->GetListColumns();
    // 7. The list.
    if (!(dataObject && dataObject->AttachList(this)))
    {
        list.AttachToDialog(this, kComboListId, 0x4600);
        // The list uses this link to reach the field and to close the drop-down; without it a
        // click would only select a row.
        list.ownerDialog = this;
    }
    // 8. The header over the list.
    if (CPComboDialogList* l = GetList(); l && defs)
    {
        CString titles;
        bool anyTitle = false;
        // The table ends at an entry with alignment -1. An untitled column still adds its tab,
        // which keeps later titles over their own columns. If no column has a title, the field's
        // header text is used.
        for (const CPColumnDef* d = defs; d->alignment != -1; ++d)
        {
            if (d != defs)
                titles += "\t";
            if (d->title && *d->title)
            {
                titles += d->title;
                anyTitle = true;
            }
        }
        l->boldHeader = 1;
        if (GetDlgItem(kComboHeaderId))
        {
            SetDlgItemText(kComboHeaderId, anyTitle ? titles : (field ? field->GetListHeaderText() : CString()));
            l->AttachHeaderAt(kComboHeaderId, defs);
        }
        else
            l->AttachHeader(defs);
        if (CPListHeader* header = l->GetHeader())
        {
            header->bold = 1;
            header->reservedRight = 0;
            CRect hr;
            header->GetClientRect(&hr);
            header->RecalcLayout(hr.Width());
        }
        // 9. The first sort the parent asks for.
        int column = 0, descending = 0;
        // Applies to lists without a data object, and only to a column that has a title. It only
        // marks the header here; the rows come later.
        if (field && !dataObject && field->GetInitialSort(column, descending))
            if (CPListHeader* header = l->GetHeader())
                if (CPColumn* c = header->GetColumn(column); c && !c->title.IsEmpty())
                    header->SetSortColumn(column, descending != 0);
    }
    // 10.
    Refill();
    // Shown after filling, so the user does not see an empty list. If Close was called during the
    // opening, closePending is set and the window stays hidden.
    if (m_hWnd && !closePending && !ComboDialogContext().refreshingText)
        ShowWindow(SW_SHOW);
    // FALSE tells the dialog manager not to move the focus to a control of the drop-down.
    return FALSE;
}

// Null when the data object brings its own list or the list has no window yet, so callers have to
// test it.
CPComboDialogList* CPComboDialog::GetList()
{
    if (dataObject && dataObject->GetOwnList())
        return nullptr;
    return list.m_hWnd ? &list : nullptr;
}

// Fills the list again for the text now in the field. The user's sort is read before and applied
// after, since new rows arrive in the order of their source. The field's key is cleared during the
// filling, so that whoever fills the list can set another.
void CPComboDialog::Refill()
{
    CPDialogCombo* field = GetField();
    if (!field || !edit)
        return;
    CPComboDialogList* l = GetList();
    // 1. The user's header sort.
    int sortColumn = -1;
    bool descending = false;
    bool sorted = false;
    if (l && l->GetHeader())
    {
        l->GetSortState(sortColumn, &descending);
        CPColumn* c = l->GetHeader()->GetColumn(sortColumn);
        sorted = c && c->sortDirection != 0;
    }
    // 2.
    const CString key = field->GetSelectedText();
    field->SetSelectedText(CString());
    CString text;
    edit->GetWindowText(text);
    // 3.
    const bool filled = dataObject && dataObject->FillList(field->ctrlId, l, text, edit->wholeText);
    if (!filled)
        field->FillDropDownList(field->ctrlId, l, text, edit->wholeText);
    // 4.
    if (sorted && l && l->m_hWnd && !l->keepOrder)
        l->SortRows(sortColumn, descending, true);
    // 5.
    CString after;
    if (edit->m_hWnd)
        edit->GetWindowText(after);
    // The old key returns only if the text is the same apart from case and the list has rows but
    // none selected. If the filling changed the text or selected a row, its own result stands; an
    // empty list leaves the key empty.
    if (CompareNoCaseSv(after, text) == 0 && l && l->m_hWnd && l->CListBox::GetCurSel() < 0 && l->GetCount() > 0)
        field->SetSelectedText(key);
}

// A data object that does not use the dialog's list keeps its own current row; otherwise the list
// box is asked. -1 means no row.
int CPComboDialog::CurrentRow()
{
    if (dataObject && !dataObject->UsesDialogList())
        return dataObject->GetCurrentRow();
    CPComboDialogList* l = GetList();
    return l ? l->CListBox::GetCurSel() : -1;
}

// Moves by one row and takes the new row into the field at once. In a list of 5, a step down from
// row 4 stays at 4. With no current row a step goes to row 0, or to row 4 when the field starts at
// the end.
void CPComboDialog::MoveSelection(int step)
{
    CPDialogCombo* field = GetField();
    const bool fromEnd = field && field->startAtEnd;
    auto target = [&](int count, int current) {
        int index = fromEnd && current == -1 ? count - 1 : current + step;
        // The clamp needs at least one row, which is why both uses below return first when the
        // count is 0.
        return std::clamp(index, 0, count - 1);
    };
    if (dataObject && !dataObject->UsesDialogList())
    {
        int count = dataObject->GetRowCount();
        if (count <= 0)
            return;
        dataObject->SetCurrentRow(target(count, dataObject->GetCurrentRow()));
        TakeSelection();
        return;
    }
    CPComboDialogList* l = GetList();
    if (!l)
    {
        TakeSelection();
        return;
    }
    int count = l->GetCount();
    if (count <= 0)
        return;
    l->SetCurSel(target(count, l->CListBox::GetCurSel()));
    TakeSelection();
}

void CPComboDialog::SelectPrevious()
{
    MoveSelection(-1);
}

void CPComboDialog::SelectNext()
{
    MoveSelection(1);
}

CString CPComboDialog::GetSelectedRowText()
{
    int row = CurrentRow();
    if (row < 0)
        return CString();
    if (dataObject && !dataObject->UsesDialogList())
        return dataObject->GetRowText(row);
    CString text;
    if (CPComboDialogList* l = GetList())
        l->GetText(row, text);
    return text;
}

// Copies the current row to the field and tells the parent. The shared flag stops a second run
// that starts while the text is set or a notice is handled.
void CPComboDialog::TakeSelection()
{
    CComboDialogContext& context = ComboDialogContext();
    if (context.takingSelection)
        return;
    // The guard clears the flag on each way out. It refers to the shared context and not to the
    // dialog, so it still works when a notice has deleted the dialog.
    struct Guard
    {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(context.takingSelection);
    // 1.-2.
    if (CPComboDialogList* l = GetList(); l && l->hoverItem >= 0)
    {
        // A row chosen by keyboard should not leave another row underlined under a resting mouse.
        l->hoverItem = -1;
        l->Invalidate();
    }
    const int row = CurrentRow();
    if (row < 0)
        return;
    CString rowText = GetSelectedRowText();
    CPDialogCombo* field = GetField();
    // 3.
    const int column = field ? field->GetFieldColumn(field->ctrlId) : 0;
    CString value;
    if (column == -1)
        value = dataObject ? dataObject->FormatRow(rowText) : field->FormatRowText(field->ctrlId, rowText);
    else
        value = RowColumn(rowText, column);
    if (!field || !edit)
        return;
    // 4.
    edit->SetTextGuarded(value);
    field->SetModified(true);
    CString key;
    if (dataObject && !dataObject->UsesDialogList())
        key = dataObject->GetRowKey(row);
    else if (CPComboDialogList* l = GetList())
        key = l->GetItemKey(row);
    // Text and key are both in place before the notices go out, so the parent reads a matching
    // pair.
    field->SetSelectedText(key);
    // 5. The parent may destroy the drop-down while it hears of the change.
    takingSelection = true;
    // Reset before the first notice and tested after each. The member takingSelection makes Close
    // wait during the notices, and it is touched afterwards only if the dialog still exists.
    context.dropDownDestroyed = false;
    NotifyParentOfField(field, CPM_CHANGED, EN_CHANGE);
    if (context.dropDownDestroyed)
        return;
    NotifyParentOfField(field, CPM_EDITDONE, EN_CHANGE);
    if (!context.dropDownDestroyed)
        takingSelection = false;
}

// Closes with or without taking the current row, and answers true only when the closing was
// carried out. An active dialog refuses, so callers clear active first. During opening or a
// selection the wish is only noted in closePending.
bool CPComboDialog::Close(bool accept, int how)
{
    if (active)
        return false;
    if (opening || takingSelection)
    {
        closePending = true;
        return false;
    }
    CComboDialogContext& context = ComboDialogContext();
    if (context.closing)
        return false;
    // Destroying the window moves the focus, which can lead back here; the shared flag stops that
    // second call.
    context.closing = true;
    if (edit && ::IsWindow(editWindow))
        edit->anchorRect = RECT{};
    if (accept)
        Accept(how);
    else
        OnCancel();
    // The dialog may be deleted by now, so only the shared context is written and no member.
    context.closing = false;
    return true;
}

void CPComboDialog::Accept(int how)
{
    CComboDialogContext& context = ComboDialogContext();
    // The field is looked up at the start, because GetField cannot be called once a notice has
    // deleted the dialog.
    CPDialogCombo* field = GetField();
    context.dropDownDestroyed = false;
    // With no current row there is nothing to take and no notice is sent, but the drop-down still
    // closes.
    if (CurrentRow() >= 0)
    {
        TakeSelection();
        if (!context.dropDownDestroyed)
        {
            NotifyParentOfField(field, CPM_CHANGED, CBN_SELENDOK);
            if (!context.dropDownDestroyed)
                NotifyParentOfField(field, CPM_EDITDONE, CBN_SELENDOK);
        }
    }
    if (field)
        field->OnDropDownClosed(how);
    if (!context.dropDownDestroyed && m_hWnd)
    {
        // Set before DestroyWindow so that losing the activation on the way does not clear active;
        // see OnActivateMsg.
        destroying = true;
        DestroyWindow();
    }
}

void CPComboDialog::OnCancel()
{
    CComboDialogContext& context = ComboDialogContext();
    if (context.cancelling)
        return;
    // The notices and the destruction below can lead back here, and the second call must not
    // repeat them.
    context.cancelling = true;
    context.dropDownDestroyed = false;
    CPDialogCombo* field = GetField();
    // When the field itself supplies the rows and none is selected, no key fits the text, so it is
    // cleared.
    if (field && !dataObject && (!list.m_hWnd || list.CListBox::GetCurSel() < 0))
        field->SetSelectedText(CString());
    // Escape: the rows stepped through with Up and Down were only looked at, and the field gets
    // back what it held when its list opened; its parent hears of it by the notice below. A
    // list closed by a click elsewhere keeps the row the user stepped to.
    if (CPDialogComboEdit* fieldEdit = field ? field->GetEdit() : nullptr;
        fieldEdit && fieldEdit->steppedSinceOpen && (GetKeyState(VK_ESCAPE) & 0x8000) != 0)
    {
        fieldEdit->SetTextGuarded(fieldEdit->textAtOpen);
        field->SetSelectedText(fieldEdit->keyAtOpen);
        // The opening state has been given back, so it is not restored a second time.
        fieldEdit->steppedSinceOpen = false;
    }
    NotifyParentOfField(field, CPM_CHANGED, CBN_SELENDOK);
    // The done notice is held back while the user is typing if the field asks for that; the change
    // notice above has been sent either way.
    if (!context.dropDownDestroyed && field && !(field->inTyping && field->noDoneNoticeWhileTyping))
        NotifyParentOfField(field, CPM_EDITDONE, CBN_SELENDOK);
    if (field)
        field->OnDropDownClosed(1);
    if (!context.dropDownDestroyed && m_hWnd)
    {
        destroying = true;
        DestroyWindow();
    }
    context.cancelling = false;
}

// Last call for the window, and the place where the object frees itself; it must therefore have
// been made with new. Nothing may use a member after the delete.
void CPComboDialog::PostNcDestroy()
{
    CComboDialogContext& context = ComboDialogContext();
    if (edit && GetOpenDropDown() == this)
        SetOpenDropDown(nullptr);
    const bool editAlive = ::IsWindow(editWindow);
    if (edit && editAlive)
        edit->anchorRect = RECT{};
    // The focus returns to the field only if the drop-down was active and the edit can take it.
    if (active && editAlive && ::IsWindowEnabled(editWindow))
        ::SetFocus(editWindow);
    // Callers further up the stack, such as Accept and TakeSelection, read this to learn that the
    // dialog is gone.
    context.dropDownDestroyed = true;
    if (dataObject)
        dataObject->OnDropDownDestroyed();
    delete this;
}

BOOL CPComboDialog::PreTranslateMessage(MSG* msg)
{
    return CPBaseComboDialog::PreTranslateMessage(msg);
}

LRESULT CPComboDialog::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kComboListId)
    {
        // A row selected in the list goes straight to the field, without waiting for the drop-down
        // to close.
        TakeSelection();
        return 0;
    }
    if (id == kComboAutoDropId)
    {
        if (CPDialogCombo* field = GetField(); field && field->HasAutoDropSetting())
            field->SetAutoDrop(checkBox.GetCheck() == BST_CHECKED);
        return 0;
    }
    return CPBaseComboDialog::OnControlChanged(wParam, lParam);
}

LRESULT CPComboDialog::OnActivateMsg(WPARAM wParam, LPARAM)
{
    // An activation that comes while the focus is being set after opening says nothing about the
    // user, and active stays as it was.
    if (edit && ::IsWindow(editWindow) && edit->focusingAfterOpen)
        return 0;
    // Destroying an active window deactivates it first. Keeping active true in that case lets
    // PostNcDestroy give the focus back to the field.
    active = LOWORD(wParam) != WA_INACTIVE || destroying;
    return 0;
}

LRESULT CPComboDialog::OnDestroyMsg(WPARAM wParam, LPARAM lParam)
{
    // Covers a destruction that did not come through Accept or OnCancel, for instance when the
    // parent window goes.
    destroying = true;
    // A drop-down whose window is gone is no longer open, though its object may live on until
    // the handler that closed it has returned.
    if (edit && GetOpenDropDown() == this)
        SetOpenDropDown(nullptr);
    return OnDestroyDialog(wParam, lParam);
}

// Presses on the dialog's own surface or frame are swallowed, so they do not start a move or a
// resize.
LRESULT CPComboDialog::OnIgnoredMsg(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPComboDialog::PassScroll(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A scroll target named by the data object comes first, then the dialog's list; with neither
    // the message is dropped and 0 returned.
    CWnd* target = dataObject ? dataObject->GetScrollTarget() : nullptr;
    if (!target)
        target = list.m_hWnd ? &list : nullptr;
    return target ? target->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CPComboDialog::OnVScrollMsg(WPARAM wParam, LPARAM lParam)
{
    return PassScroll(WM_VSCROLL, wParam, lParam);
}

LRESULT CPComboDialog::OnHScrollMsg(WPARAM wParam, LPARAM lParam)
{
    return PassScroll(WM_HSCROLL, wParam, lParam);
}

LRESULT CPComboDialog::OnWheelMsg(WPARAM wParam, LPARAM lParam)
{
    return PassScroll(WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT CPComboDialog::OnFocusMsg(WPARAM, LPARAM)
{
    return Default();
}

// The field is read before closing, because Close can delete the dialog. The list is closed
// without accepting before the field acts, so it is not in the way of what the button opens.
void CPComboDialog::OnNewButtonCommand()
{
    CPDialogCombo* field = GetField();
    active = false;
    Close(false, 0);
    if (field)
        field->OnNewButton();
}

void CPComboDialog::OnHeaderNotify(NMHDR* header, LRESULT* result)
{
    auto* notify = reinterpret_cast<CPListSortNotify*>(header);
    if (result)
        *result = 0;
    if (notify)
        OnHeaderSort(notify->column, notify->descending != 0);
}

// A list of the data object's own is not sorted here, but the field hears of the sort in both
// cases. The header keeps the sort state, and the next Refill applies it to the new rows.
void CPComboDialog::OnHeaderSort(int column, bool descending)
{
    if (!(dataObject && dataObject->GetOwnList()) && list.m_hWnd)
        list.SortByColumn(column, descending);
    if (CPDialogCombo* field = GetField())
        field->OnListSorted(column, descending);
}
