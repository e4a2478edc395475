/*
 * Gives a Windows list box columns, a header, a footer, sorting and typed search. Each row is one
 * tab-separated string; the header supplies the column rectangles, and DrawItem cuts the string
 * into cells that the parent dialog may paint itself. CPBaseList owns the header and footer and
 * fits them to the list, while CPList holds the window, the rows and the message handlers. Row
 * keys are heap strings kept in the item data and guarded by ownsKeys, so they must be freed while
 * the window still exists. User input first asks the parent for leave through MayChange, and
 * selection changes go back to it as messages.
 */
#include "ui/controls/PList.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/PDialog.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Doubles as the test for a plain colour scheme: stripes and the grey inactive selection appear
// when the system window colour equals this value.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStripe = RGB(244, 244, 244);
constexpr COLORREF kGridGrey = RGB(192, 192, 192);
constexpr COLORREF kInactiveSelection = RGB(192, 192, 192);
// DT_NOPREFIX makes an ampersand in a row show as typed instead of underlining the next letter.
constexpr UINT kRowTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// Reverses the cast made in StoreKey. The result may be dereferenced just for lists with ownsKeys
// set, since item data can otherwise be a plain number.
CString* KeyOf(uintptr_t data)
{
    return reinterpret_cast<CString*>(data);
}

// A dotted rectangle one pixel inside the edges of r, in the colour.
void DrawDottedRect(CDC* dc, const RECT& r, COLORREF colour)
{
    // Right and bottom lie outside a RECT, hence the minus 1 on the far edges. With left 0 and
    // right 5 the dots fall on x = 0, 2 and 4.
    for (int x = r.left; x < r.right; x += 2)
    {
        dc->SetPixel(x, r.top, colour);
        dc->SetPixel(x, r.bottom - 1, colour);
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        dc->SetPixel(r.left, y, colour);
        dc->SetPixel(r.right - 1, y, colour);
    }
}

} // namespace

// ---- CPBaseList ---------------------------------------------------------------------------------

CPBaseList::~CPBaseList()
{
    // Header and footer belong to the list. A derived destructor may have deleted them before; the
    // pointers are null then and deleting them again does nothing.
    DeleteHeader();
    delete footer;
    footer = nullptr;
}

// Pairs with RestoreSearchPosition. A list with multiple selection remembers the caret row instead
// of a selected row, so restoring it leaves the selected rows alone.
void CPBaseList::SaveSearchPosition()
{
    searchTop = GetTopIndex();
    searchRow = singleSelection ? GetCurSel() : GetCaretIndex();
}

void CPBaseList::RestoreSearchPosition()
{
    SetTopIndex(searchTop);
    if (singleSelection)
        SetCurSel(searchRow);
    else
        SetCaretIndex(searchRow, true);
}

// Counts whole rows, taking the height of the top row for all of them: a client height of 100 with
// rows of 16 gives 6, and the partly visible seventh is left out. An empty list, which has no item
// rectangle, gives 0.
int CPBaseList::GetVisibleRowCount()
{
    CWnd* list = GetListWnd();
    if (!list || !list->m_hWnd)
        return 0;
    RECT item{0, 0, 0, 0};
    if (GetItemRect(GetTopIndex(), &item) == -1)
        return 0;
    int h = item.bottom - item.top;
    if (h <= 0)
        return 0;
    RECT client;
    GetListClientRect(&client);
    return (client.bottom - client.top) / h;
}

CString CPBaseList::GetFooterText(int col)
{
    return GetField(footerText, col, '\t');
}

// Narrows a row or footer band to the text area of one column, keeping its top and bottom. For a
// column from 100 to 200, alignment 0 gives 101 to 198 and alignment 2 gives 100 to 195. Without a
// header or such a column the band comes back unchanged.
RECT CPBaseList::ColumnTextRect(int col, const RECT& band) const
{
    RECT r = band;
    CPColumn* c = header ? header->GetColumn(col) : nullptr;
    if (!c)
        return r;
    r.left = c->rect.left + (c->alignment == 0 ? 1 : 0);
    r.right = c->rect.right - 2 - (c->alignment == 2 ? 3 : 0);
    return r;
}

void CPBaseList::DrawFooterColumn(CDC* dc, int col, RECT rect)
{
    CPColumn* c = header ? header->GetColumn(col) : nullptr;
    if (!c)
        return;
    // The alignment values 0, 1 and 2 equal DT_LEFT, DT_CENTER and DT_RIGHT, so they can be or-ed
    // straight into the format.
    UINT format = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | static_cast<UINT>(c->alignment);
    if (!(header->flags & kListNoEllipsis))
        format |= DT_END_ELLIPSIS;
    dc->DrawText(GetFooterText(col), &rect, format);
}

void CPBaseList::DrawFooter(CDC* dc)
{
    if (!header || !footer || !footer->m_hWnd)
        return;
    RECT client;
    footer->GetClientRect(&client);
    for (int col = 0; col < header->GetColumnCount(); ++col)
        DrawFooterColumn(dc, col, ColumnTextRect(col, client));
}

// Columns are painted by the list's own drawing code, which needs the owner-draw style; the styles
// are added to whatever the list already has.
void CPBaseList::PrepareForHeader()
{
    if (CWnd* list = GetListWnd(); list && list->m_hWnd)
    {
        list->ModifyStyle(0, WS_VSCROLL | LBS_OWNERDRAWFIXED);
        InvalidateList(true);
    }
}

// Flags without any mode bit take over the list's present mode, or 1 when it has none yet, so the
// stored flags always carry a mode.
WORD CPBaseList::ApplyModeRule(WORD flags) const
{
    if ((flags & kListModeMask) == 0)
    {
        WORD mode = listFlags & kListModeMask;
        flags |= mode ? mode : 1;
    }
    return flags;
}

void CPBaseList::DeleteHeader()
{
    delete header;
    header = nullptr;
}

// Replaces an earlier header. The new object is stored in header before it has a window, and it
// stays there if creating the window fails later, so code that touches the window tests
// header->m_hWnd first.
CPListHeader* CPBaseList::MakeHeader(const CPColumnDef* defs, bool copyBold)
{
    DeleteHeader();
    auto* h = new CPListHeader(defs);
    h->flags = listFlags;
    h->owner = this;
    if (copyBold)
        h->bold = boldHeader;
    header = h;
    return h;
}

// Common start of AttachHeader and AttachHeaderAbove: builds the header object and hands back the
// parent and the list's rectangle in the parent's coordinates. A null table, a first entry with
// alignment -1 or a list without a parent gives nullptr, and an existing header is then kept.
CPListHeader* CPBaseList::BeginHeader(const CPColumnDef* defs, bool copyBold, CWnd*& parent, RECT& listRect)
{
    PrepareForHeader();
    CWnd* list = GetListWnd();
    parent = list ? list->GetParent() : nullptr;
    if (!defs || defs->alignment == -1 || !parent)
        return nullptr;
    CPListHeader* h = MakeHeader(defs, copyBold);
    list->GetWindowRect(&listRect);
    parent->ScreenToClient(&listRect);
    return h;
}

// Takes the room for the header from the top of the list and leaves the list's lower edge where it
// was.
bool CPBaseList::AttachHeader(const CPColumnDef* defs)
{
    try
    {
        CWnd* parent = nullptr;
        RECT r;
        CPListHeader* h = BeginHeader(defs, true, parent, r);
        if (!h)
            return false;
        // The list moves up 2 pixels under the header's lower edge. For a list from 10 to 210 and
        // a header height of 20, the header covers 10 to 30 and the list starts at 28 with height
        // 182.
        RECT hr{r.left, r.top, r.right, r.top + h->GetHeaderHeight()};
        GetListWnd()->SetWindowPos(nullptr, r.left, hr.bottom - 2, r.right - r.left, r.bottom - (hr.bottom - 2),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        if (!h->Create(WS_CHILD | WS_VISIBLE, hr, parent, static_cast<UINT>(FindFreeControlId(parent))))
            return false;
        // The dialog's layout takes the list where it now lies, below its header: laid out from
        // the template's place it would slide back under the header and hide its first rows.
        if (auto* dialog = dynamic_cast<CPDialog*>(parent))
            dialog->ComputeAnchorLayout(true, -1, -1);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// Puts the header in the place of an existing dialog control, whose caption supplies the column
// titles. The header takes the control's top edge but the list's left edge and width.
bool CPBaseList::AttachHeaderAt(int placeholderId, const CPColumnDef* defs)
{
    PrepareForHeader();
    CWnd* list = GetListWnd();
    CWnd* parent = list ? list->GetParent() : nullptr;
    if (!defs || defs->alignment == -1 || !parent)
        return false;
    CWnd* placeholder = parent->GetDlgItem(placeholderId);
    if (!placeholder)
        return false;
    // The caption is read first, because the placeholder control gives way to the header further
    // down.
    CString caption;
    placeholder->GetWindowText(caption);
    try
    {
        CPListHeader* h = MakeHeader(defs, true);
        const RECT lr = ChildRectInParent(list, parent);
        const RECT pr = ChildRectInParent(placeholder, parent);
        placeholder->MoveWindow(lr.left, pr.top, lr.right - lr.left, h->GetHeaderHeight());
        if (!h->ReplaceDialogItem(placeholderId, parent))
            return false;
        h->SetTitles(caption);
        if (!HasHeaderMenu())
            h->noMenu = 1;
        const RECT hr = ChildRectInParent(h, parent);
        // The header's lower edge covers the list's top border, never more: the first row
        // starts below the header whatever the toolkit makes of the border.
        RECT lc;
        list->GetClientRect(&lc);
        // Half the difference between window and client height is the border: 200 against 196
        // gives 2. A horizontal scroll bar would enlarge the difference, and the clamp keeps the
        // overlap at 2 at most.
        const int border = std::clamp(static_cast<int>((lr.bottom - lr.top) - (lc.bottom - lc.top)) / 2, 0, 2);
        int top = hr.bottom - ((listFlags & kListFlatHeader) ? 0 : border);
        // Passing the header as the window to insert after puts the list directly below it in the
        // z-order, so the header is the one that covers the overlap. The list's lower edge does
        // not move.
        list->SetWindowPos(h, lr.left, top, lr.right - lr.left, lr.bottom - top, SWP_NOACTIVATE);
        if (auto* dialog = dynamic_cast<CPDialog*>(parent))
            dialog->ComputeAnchorLayout(true, -1, -1);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// Creates the header along the list's top edge with titles from the argument. Unlike AttachHeader
// it neither moves the list nor hands on the bold setting.
bool CPBaseList::AttachHeaderAbove(const CString& titles, const CPColumnDef* defs)
{
    try
    {
        CWnd* parent = nullptr;
        RECT r;
        CPListHeader* h = BeginHeader(defs, false, parent, r);
        if (!h)
            return false;
        RECT hr{r.left, r.top, r.right, r.top + h->GetHeaderHeight()};
        if (!h->Create(WS_CHILD | WS_VISIBLE, hr, parent, static_cast<UINT>(FindFreeControlId(parent))))
            return false;
        h->SetTitles(titles);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// The old columns are removed before the new table is read, so a false result from the table means
// the old columns are gone too.
bool CPBaseList::SetColumns(const CPColumnDef* defs)
{
    if (!header)
        return false;
    header->RemoveAllColumns();
    if (!header->AddColumnsFromDefinition(defs))
        return false;
    header->RecalcLayout(-1);
    header->Invalidate();
    InvalidateList(true);
    return true;
}

bool CPBaseList::SetColumnsAndTitles(const CString& titles, const CPColumnDef* defs)
{
    if (!header)
        return false;
    header->RemoveAllColumns();
    if (!header->AddColumnsFromDefinition(defs))
        return false;
    // Titles are set once the new columns exist and before the layout is worked out for them.
    header->SetTitles(titles);
    header->RecalcLayout(-1);
    header->Invalidate();
    InvalidateList(true);
    return true;
}

// Returns -1 when the list has no header, otherwise what the header returns.
int CPBaseList::AddColumn(const char* title, int alignment, int stretch, int sortable, int percent, const RECT* rect)
{
    return header ? header->AddColumn(title, alignment, stretch, sortable, percent, rect) : -1;
}

bool CPBaseList::RemoveColumn(int col)
{
    return header && header->RemoveColumn(col);
}

void CPBaseList::SetHeaderTitles(const CString& titles)
{
    if (!header)
        return;
    header->SetTitles(titles);
    if (header->m_hWnd)
        header->Invalidate();
}

void CPBaseList::RecalcHeader()
{
    if (header)
        header->RecalcLayout(-1);
}

CString CPBaseList::GetLayoutText()
{
    return header ? header->GetLayoutText() : CString();
}

void CPBaseList::SetLayoutText(const CString& text)
{
    if (header)
        header->SetLayoutText(text);
}

int CPBaseList::GetSortColumn()
{
    return header ? header->GetSortColumn() : -1;
}

// A sort direction of -1 counts as descending. Without a header the column is -1 and descending is
// false.
void CPBaseList::GetSortState(int& col, bool* descending)
{
    col = GetSortColumn();
    if (descending)
    {
        CPColumn* c = header ? header->GetColumn(col) : nullptr;
        *descending = c && c->sortDirection == -1;
    }
}

void CPBaseList::ResetSortMark()
{
    if (header)
        header->SetSortColumn(0, false);
}

// Sorts again by the column and direction the header already shows, for instance after rows were
// added. Redrawing is held back meanwhile and the whole list is painted once at the end.
void CPBaseList::Resort()
{
    if (!header)
        return;
    CWnd* list = GetListWnd();
    bool descending = false;
    int col = 0;
    GetSortState(col, &descending);
    if (list && list->m_hWnd)
        list->SendMessage(WM_SETREDRAW, FALSE, 0);
    SortByColumn(col, descending);
    if (list && list->m_hWnd)
        list->SendMessage(WM_SETREDRAW, TRUE, 0);
    InvalidateList(true);
}

// A column now sorted ascending (direction 1) turns descending; a descending or unsorted one turns
// ascending.
void CPBaseList::ToggleSort(int col)
{
    if (!header)
        return;
    CPColumn* c = header->GetColumn(col);
    SortByColumn(col, c && c->sortDirection == 1);
}

// Changes the mark in the header without sorting the rows, for callers whose rows already come in
// that order.
void CPBaseList::SetSortMark(int col, bool descending)
{
    CPColumn* c = header ? header->GetColumn(col) : nullptr;
    if (c && c->sortable)
        header->SetSortColumn(col, descending);
}

void CPBaseList::SetFooterText(const char* text)
{
    footerText = text ? text : "";
    InvalidateFooter();
}

// Replaces one tab-separated field and keeps the others. With the text "a", tab, "b", setting
// column 3 to "x" pads column 2 with an empty field, so "x" still lands under its own column.
void CPBaseList::SetFooterColumnText(int col, const char* text)
{
    if (col < 0)
        return;
    CStringArray fields;
    SplitString(footerText, fields, '\t', true);
    // An empty footer starts from no fields, whatever the split made of the empty string.
    if (footerText.IsEmpty())
        fields.clear();
    if (static_cast<int>(fields.size()) <= col)
        fields.resize(static_cast<size_t>(col) + 1);
    fields[static_cast<size_t>(col)] = text ? text : "";
    CString joined;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i)
            joined += '\t';
        joined += fields[i];
    }
    footerText = joined;
    InvalidateFooter();
}

void CPBaseList::InvalidateFooter()
{
    if (footer && footer->m_hWnd)
        footer->Invalidate();
}

// Takes ownership of the footer and deletes the one before. Passing the same footer again keeps it
// alive, and passing nullptr removes it.
void CPBaseList::AttachFooter(CPListFooter* newFooter)
{
    if (footer != newFooter)
        delete footer;
    footer = newFooter;
    if (footer)
        footer->owner = this;
}

// ---- CPList ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPList, CListBox)
    ON_MESSAGE(WM_CREATE, OnCreateList)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorMessage)
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_QUERYCHANGE, OnQueryChangeMessage)
    ON_MESSAGE(CPM_CHANGED, OnChangedMessage)
    ON_MESSAGE(CPM_REJECTEDKEY, OnRejectedKeyMessage)
    ON_MESSAGE(CPM_GETCOLOR, OnGetColor)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_MESSAGE(CPM_RESTORELISTLAYOUT, OnRestoreListLayout)
END_MESSAGE_MAP()

CPList::CPList()
{
    titleTip.CreateTip(this);
}

// Wraps a control that already exists in a dialog. Such an object deletes itself in PostNcDestroy,
// so it must be created with new and not deleted once its window is gone.
CPList::CPList(CWnd* item) : CPList()
{
    if (item && item->GetParent())
        AttachToDialog(item->GetParent(), item->GetDlgCtrlID(), 0);
    autoDelete = 1;
}

CPList::~CPList()
{
    titleTip.HideTip();
    if (titleTip.m_hWnd)
        titleTip.DestroyWindow();
    // Does its work just while the window exists; after a normal WM_DESTROY the keys were freed in
    // OnDestroy and ownsKeys is 0.
    FreeItemKeys();
    DeleteHeader();
    delete footer;
    footer = nullptr;
    ReleaseConnector();
}

CPDialog* CPList::ParentDialog() const
{
    return m_hWnd ? dynamic_cast<CPDialog*>(GetParent()) : nullptr;
}

// Binds the object to the dialog's control unless it already has a window. The owner is set for a
// CPDialog parent and left alone for other windows.
int CPList::AttachToDialog(CWnd* dialog, int id, WORD flags)
{
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(id), dialog);
    if (dynamic_cast<CPDialog*>(dialog))
        SetOwner(dialog, id);
    SetListFlags(flags);
    // Read from the window style, so it needs the window. Selection, search and sort code relies
    // on it to choose between current row and caret row.
    if (m_hWnd)
        singleSelection = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? 0 : 1;
    return 1;
}

WORD CPList::SetListFlags(WORD flags)
{
    WORD previous = listFlags;
    listFlags = ApplyModeRule(flags);
    // The bits are added to the header's flags; those it already holds stay set.
    if (header)
        header->flags |= listFlags;
    InvalidateList(true);
    return previous;
}

// ---- Filling ------------------------------------------------------------------------------------

void CPList::AddItems(const CString& text, bool add)
{
    CStringArray pieces;
    SplitString(text, pieces, '\t', true);
    for (const CString& piece : pieces)
    {
        if (piece.IsEmpty())
            continue;
        if (add)
            AddString(piece);
        else
            InsertString(-1, piece);
    }
}

void CPList::AddItemsFromResource(UINT stringId, bool add)
{
    AddItems(LoadResString(stringId), add);
}

// Each piece has the form text|key, so "Red|1", tab, "Blue|2" appends two rows with the keys 1 and
// 2.
void CPList::AddItemsWithKeys(const CString& text)
{
    CStringArray pieces;
    SplitString(text, pieces, '\t', true);
    for (const CString& piece : pieces)
        if (!piece.IsEmpty())
            InsertItemWithKey(-1, GetField(piece, 0, '|'), GetField(piece, 1, '|'));
}

void CPList::AddItemsWithKeysFromResource(UINT stringId)
{
    AddItemsWithKeys(LoadResString(stringId));
}

namespace {

// Stores a copy of the key as the row's item data when the row was added.
int StoreKey(CPList& list, int row, const CString& key)
{
    if (row < 0)
        return row;
    auto* copy = new CString(key);
    if (list.SetItemData(row, reinterpret_cast<uintptr_t>(copy)) < 0)
    {
        delete copy;
        return row;
    }
    // From here on the item data are read as CString pointers, so a list with keys must not hold
    // other numbers in its item data.
    list.ownsKeys = 1;
    return row;
}

} // namespace

int CPList::AddItemWithKey(const char* text, const CString& key)
{
    return StoreKey(*this, AddString(text), key);
}

int CPList::InsertItemWithKey(int index, const char* text, const CString& key)
{
    return StoreKey(*this, InsertString(index, text), key);
}

// Ids are kept as decimal text, 42 as "42", so they share storage and lookup with string keys.
int CPList::AddItemWithId(const char* text, int id)
{
    CString key;
    key.Format("%d", id);
    return AddItemWithKey(text, key);
}

int CPList::InsertItemWithId(const char* text, int id)
{
    CString key;
    key.Format("%d", id);
    return InsertItemWithKey(-1, text, key);
}

// The keys go first, because the pointers to them are lost once the list box drops its rows.
void CPList::ResetContent()
{
    FreeItemKeys();
    CListBox::ResetContent();
}

// Needs the window, since the list box holds the pointers. Clearing each item data and ownsKeys
// makes a second call harmless.
void CPList::FreeItemKeys()
{
    if (!ownsKeys || !m_hWnd)
        return;
    int n = GetCount();
    for (int i = 0; i < n; ++i)
    {
        delete KeyOf(GetItemData(i));
        SetItemData(i, 0);
    }
    ownsKeys = 0;
}

// Frees the key of one row but leaves the row and ownsKeys alone, as other rows may still have
// keys. The cleared item data keeps FreeItemKeys from deleting the key twice.
void CPList::FreeItemKey(int row)
{
    if (!ownsKeys || row < 0 || row >= GetCount())
        return;
    if (CString* key = KeyOf(GetItemData(row)))
    {
        delete key;
        SetItemData(row, 0);
    }
}

// ---- Keys and selection -------------------------------------------------------------------------

CString CPList::GetItemKey(int row)
{
    if (!ownsKeys || row < 0 || !m_hWnd || row >= GetCount())
        return CString();
    CString* key = KeyOf(GetItemData(row));
    return key ? *key : CString();
}

int CPList::GetSelectedKey(CString& key)
{
    int row = GetCurSel();
    key = GetItemKey(row);
    return row;
}

// A missing or non-numeric key gives id 0. The returned row tells no selection, which is negative,
// apart from a row whose id really is 0.
int CPList::GetSelectedId(UINT& id)
{
    CString key;
    int row = GetSelectedKey(key);
    id = static_cast<UINT>(std::atoi(key));
    return row;
}

// Selects the first row whose key matches. Without a match the selection is cleared and the result
// is LB_ERR.
int CPList::SelectByKey(const CString& key)
{
    int n = m_hWnd ? GetCount() : 0;
    for (int i = 0; i < n; ++i)
        if (ownsKeys && CompareNoCaseSv(GetItemKey(i), key) == 0)
            return CListBox::SetCurSel(i);
    return CListBox::SetCurSel(-1);
}

int CPList::SelectById(int id)
{
    CString key;
    key.Format("%d", id);
    return SelectByKey(key);
}

// Without a window the row is kept in savedSelection, which GetSelection and OnIsValid read in
// that state.
void CPList::SetSelection(int row)
{
    if (m_hWnd)
        CListBox::SetCurSel(row);
    else
        savedSelection = row;
}

int CPList::GetSelection()
{
    return m_hWnd ? CListBox::GetCurSel() : savedSelection;
}

// The pointer leads into a buffer of this object and holds until the next call changes it. Once
// the window is gone, the text saved in OnDestroy is returned.
const char* CPList::GetSelectedText()
{
    if (!m_hWnd)
        return savedText;
    int row = CListBox::GetCurSel();
    selectedTextBuffer = row < 0 ? CString() : GetRowText(row);
    return selectedTextBuffer;
}

// An unfocused list shows its selection in grey if the system uses black text on white. In other
// colour schemes the highlight colour stays, since the fixed grey might not suit them.
// GetSelectionTextColor makes the same choice and must stay in step.
COLORREF CPList::GetSelectionColor()
{
    bool focused = m_hWnd && CWnd::GetFocus() == this;
    bool plainColours = GetSysColor(COLOR_WINDOW) == kWhite && GetSysColor(COLOR_WINDOWTEXT) == 0;
    return focused || !plainColours ? GetSysColor(COLOR_HIGHLIGHT) : kInactiveSelection;
}

COLORREF CPList::GetSelectionTextColor()
{
    bool focused = m_hWnd && CWnd::GetFocus() == this;
    bool plainColours = GetSysColor(COLOR_WINDOW) == kWhite && GetSysColor(COLOR_WINDOWTEXT) == 0;
    return !focused && plainColours ? 0 : GetSysColor(COLOR_HIGHLIGHTTEXT);
}

// ---- Texts --------------------------------------------------------------------------------------

CString CPList::GetRowText(int row)
{
    if (row < 0 || !m_hWnd || row >= GetCount())
        return CString();
    CString t;
    GetText(row, t);
    return t;
}

CString CPList::GetItemText(int row, int col)
{
    return GetField(GetRowText(row), col, '\t');
}

// SearchColumn has already cut the cell to the length of the typed text, so an equal comparison
// means the cell begins with it: "ber" is compared with the "ber" of "berlin".
bool CPList::MatchesSearchText(int, const CString& typed, const CString& rowPrefix)
{
    return CompareNoCaseSv(typed, rowPrefix) == 0;
}

int CPList::CompareColumnText(int, const CString& a, const CString& b)
{
    return CompareNoCaseSv(a, b);
}

UINT CPList::GetColumnDrawFlags(int col)
{
    UINT f = kRowTextFlags;
    if (!header)
        return f;
    CPColumn* c = header->GetColumn(col);
    if (c)
        f |= static_cast<UINT>(c->alignment);
    if (!(header->flags & kListNoEllipsis))
        f |= DT_END_ELLIPSIS;
    // With a horizontal scroll bar and no ellipsis, the last left-aligned column may draw beyond
    // its rectangle, so long text is not cut at the column's edge.
    if (c && (GetStyle() & WS_HSCROLL) && (header->flags & kListNoEllipsis) && col == header->GetColumnCount() - 1 &&
        c->alignment == 0)
        f |= DT_NOCLIP;
    return f;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CPList::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item)
        return;
    // Measured once with the list's font and kept; a negative rowHeight means not measured yet. A
    // measurement of 0 or less falls back to 16.
    if (rowHeight < 0)
    {
        CClientDC dc(this);
        CFont* old = nullptr;
        if (CFont* f = GetFont(); f && f->GetSafeHandle())
            old = dc.SelectObject(f);
        rowHeight = static_cast<int>(dc.GetTextExtent("Åg").cy);
        if (old)
            dc.SelectObject(old);
        if (rowHeight <= 0)
            rowHeight = 16;
    }
    item->itemHeight = static_cast<UINT>(rowHeight);
}

void CPList::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    dc.DrawText(GetItemText(static_cast<int>(item->itemID), col), &rect, GetColumnDrawFlags(col));
    // The device context belongs to the caller. Without Detach the local CDC would destroy it when
    // it goes out of scope.
    dc.Detach();
}

void CPList::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    CPDialog* dialog = ParentDialog();
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    // Undone by RestoreDC below, so colours, fonts or modes set by the dialog's column drawing do
    // not leak into the next row.
    int saved = dc.SaveDC();
    int row = static_cast<int>(item->itemID);
    int count = GetCount();
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF back;
    COLORREF text;
    if (selected && AlwaysShowActiveSelection())
    {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    else if (selected)
    {
        back = GetSelectionColor();
        text = GetSelectionTextColor();
    }
    else
    {
        back = GetSysColor(COLOR_WINDOW);
        // Odd rows get the stripe, counting from 0: rows 1, 3, 5 and so on.
        if (stripes && (row & 1) && GetSysColor(COLOR_WINDOW) == kWhite && row < count)
            back = kStripe;
        text = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    }
    RECT r = item->rcItem;
    CBrush brush(NearestDisplayColor(back));
    dc.FillRect(&r, &brush);
    CPen grey(PS_SOLID, 1, kGridGrey);
    // The index just past the last row gets a background and a grey line along its top, but no
    // cells.
    if (row == count)
    {
        CPen* old = dc.SelectObject(&grey);
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
        dc.SelectObject(old);
    }
    dc.SetTextColor(text);
    dc.SetBkColor(NearestDisplayColor(back));
    dc.SetBkMode(TRANSPARENT);
    // The list box passes -1 as the row when it is empty and has the focus; there is no text to
    // fetch then.
    if (row != -1 && row < count)
    {
        // Without a header the row is drawn as one cell over its full width, showing the text up
        // to the first tab.
        int columns = header ? header->GetColumnCount() : 1;
        for (int col = 0; col < columns; ++col)
        {
            RECT t = header ? ColumnTextRect(col, r) : r;
            t.top = r.top;
            t.bottom = r.bottom;
            bool done = false;
            // The dialog gets the first chance at each cell. When it returns false, or the parent
            // is no CPDialog, the list draws the text itself.
            if (dialog)
                done = dialog->OnDrawListColumn(GetDlgCtrlID(), &dc, row, col, GetItemText(row, col), t,
                                                GetColumnDrawFlags(col), selected);
            if (!done)
                DrawColumnText(item, col, t);
        }
        // The grid lines over the cells, at each column's right edge minus 2.
        DrawGridLines(&dc, r.top, r.bottom);
    }
    dc.RestoreDC(saved);
    // Besides the focused row, the row found by typing is framed, because the list need not have
    // the focus during a search.
    if ((item->itemState & ODS_FOCUS) || (row == m_searchCaret && row < count))
        DrawDottedRect(&dc, r, text);
    dc.Detach();
}

void CPList::DrawGridLines(CDC* dc, int top, int bottom)
{
    if (!header || !(header->flags & kListGridLines))
        return;
    CPen grey(PS_SOLID, 1, kGridGrey);
    CPen* old = dc->SelectObject(&grey);
    // Stops before the last column, which has no line at its right. Both the rows and the erased
    // background use this method, so the lines run on below the last row.
    for (int col = 0; col + 1 < header->GetColumnCount(); ++col)
    {
        int x = header->GetColumn(col)->rect.right - 2;
        dc->MoveTo(x, top);
        dc->LineTo(x, bottom);
    }
    dc->SelectObject(old);
}

LRESULT CPList::OnEraseBkgnd(WPARAM wParam, LPARAM lParam)
{
    LRESULT erased = DefWindowProc(WM_ERASEBKGND, wParam, lParam);
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    if (dc.GetSafeHdc())
    {
        RECT client;
        GetClientRect(&client);
        DrawGridLines(&dc, client.top, client.bottom);
        // The line of a column border being dragged in the header.
        if (header && header->trackX >= 0)
        {
            // One pixel wide: trackX 100 fills x = 98, in line with the grid lines, which also lie
            // 2 pixels left of the border.
            RECT line{header->trackX - 2, client.top, header->trackX - 1, client.bottom};
            dc.FillSolidRect(&line, RGB(0, 0, 0));
        }
    }
    dc.Detach();
    (void)erased;
    return 1;
}

// The list owns the device context; the pointer holds until ReleaseListDC gets it back or the list
// is destroyed. ReleaseListDC ignores a pointer it does not know.
CDC* CPList::GetListDC()
{
    m_listDCs.push_back(std::make_unique<CClientDC>(this));
    return m_listDCs.back().get();
}

void CPList::ReleaseListDC(CDC* dc)
{
    auto it = std::find_if(m_listDCs.begin(), m_listDCs.end(), [dc](const std::unique_ptr<CDC>& p) { return p.get() == dc; });
    if (it != m_listDCs.end())
        m_listDCs.erase(it);
}

void CPList::InvalidateList(bool erase)
{
    if (m_hWnd)
        Invalidate(erase);
}

int CPList::GetItemRect(int row, RECT* rect)
{
    int r = CListBox::GetItemRect(row, rect);
    return r == LB_ERR ? -1 : r;
}

// ---- Searching and sorting ----------------------------------------------------------------------

void CPList::NotifySelChange()
{
    if (CWnd* parent = m_hWnd ? GetParent() : nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void CPList::SearchColumn(int col, const char* text)
{
    if (col < 0 || !m_hWnd)
        return;
    CString typed(text ? text : "");
    // Empty search text clears a single selection and still reports the change; with multiple
    // selection the selected rows stay.
    if (typed.IsEmpty())
    {
        if (singleSelection)
            CListBox::SetCurSel(-1);
        NotifySelChange();
        return;
    }
    int start = singleSelection ? CListBox::GetCurSel() : CListBox::GetCaretIndex();
    int oldCaret = start;
    if (start < 0)
        start = 0;
    int n = GetCount();
    if (n == 0)
    {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    int found = -1;
    // Begins at the current row itself, so a longer search text can stay on the row already found,
    // and wraps round at the end: with 5 rows and start 3 the order is 3, 4, 0, 1, 2.
    for (int k = 0; k < n; ++k)
    {
        int row = (start + k) % n;
        CString cell = GetItemText(row, col);
        if (MatchesSearchText(col, typed, cell.Left(typed.GetLength())))
        {
            found = row;
            break;
        }
    }
    if (found < 0)
    {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (singleSelection)
        CListBox::SetCurSel(found);
    else
    {
        RECT old;
        if (oldCaret >= 0 && CListBox::GetItemRect(oldCaret, &old) != LB_ERR)
        {
            InvalidateRect(&old, TRUE);
            UpdateWindow();
        }
        // With multiple selection a search moves the caret and leaves the selected rows as they
        // are. m_searchCaret makes DrawItem frame the found row.
        CListBox::SetCaretIndex(found, TRUE);
        m_searchCaret = found;
        RECT now;
        if (CListBox::GetItemRect(found, &now) != LB_ERR)
            InvalidateRect(&now, TRUE);
    }
    NotifySelChange();
}

void CPList::RestoreSearchPosition()
{
    CPBaseList::RestoreSearchPosition();
    // The row framed during the search must be painted again without its frame.
    if (m_searchCaret >= 0)
        InvalidateList(true);
    m_searchCaret = -1;
}

void CPList::SortByColumn(int col, bool descending)
{
    SortRows(col, descending, false);
}

// Copies the rows with their item data and selection, sorts an index over the copies, then empties
// and refills the list. Columns not marked sortable are ignored. With silent set, the parent gets
// no selection message.
void CPList::SortRows(int col, bool descending, bool silent)
{
    CPColumn* column = header ? header->GetColumn(col) : nullptr;
    if (!column || !column->sortable || !m_hWnd)
        return;
    header->SetSortColumn(col, descending);
    int current = singleSelection ? CListBox::GetCurSel() : CListBox::GetCaretIndex();
    // The distance of the current row from the top keeps it at the same height on screen: with
    // current row 7 and top row 5 it is 2, so if the row moves to 12 the list scrolls to row 10.
    int distance = current - CListBox::GetTopIndex();
    struct Record
    {
        int position;
        CString columnText;
        CString rowText;
        uintptr_t data;
        bool selected;
    };
    int n = GetCount();
    std::vector<Record> records;
    std::vector<int> order;
    // Everything is gathered before the list is emptied, so running out of memory here leaves the
    // rows in place.
    try
    {
        records.reserve(static_cast<size_t>(n));
        order.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            CString text = GetRowText(i);
            bool selected = singleSelection ? i == current : CListBox::GetSel(i) > 0;
            records.push_back(Record{i, GetField(text, col, '\t'), text, GetItemData(i), selected});
            order.push_back(i);
        }
    }
    catch (const std::bad_alloc&)
    {
        ShowOutOfMemoryWarning();
        return;
    }
    // Equal texts keep their earlier order; descending negates the whole comparison, so they come
    // in reverse order then.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        int c = CompareColumnText(col, records[static_cast<size_t>(a)].columnText, records[static_cast<size_t>(b)].columnText);
        // Breaking ties by position gives two different rows a definite order, which also makes
        // the result of std::sort, itself not stable, predictable.
        if (c == 0)
            c = a < b ? -1 : (a > b ? 1 : 0);
        return descending ? c > 0 : c < 0;
    });
    SendMessage(WM_SETREDRAW, FALSE, 0);
    // The base version is called on purpose: CPList::ResetContent would free the keys, whose
    // pointers sit in the records and go back into the rows below.
    CListBox::ResetContent();
    int newCurrent = -1;
    bool anySelected = false;
    for (size_t k = 0; k < order.size(); ++k)
    {
        const Record& r = records[static_cast<size_t>(order[k])];
        int at = InsertString(-1, r.rowText);
        if (at < 0)
            continue;
        SetItemData(at, r.data);
        if (r.selected)
            anySelected = true;
        if (r.position == current)
            newCurrent = at;
        if (!singleSelection && r.selected)
            CListBox::SetSel(at, TRUE);
    }
    // The place is restored if some row was selected and the current row came back. Otherwise the
    // list returns to its top, and a single selection is cleared.
    if (anySelected && newCurrent >= 0)
    {
        CListBox::SetTopIndex(std::max(0, newCurrent - distance));
        if (singleSelection)
            CListBox::SetCurSel(newCurrent);
        else
            CListBox::SetCaretIndex(newCurrent, TRUE);
        if (!silent)
            NotifySelChange();
    }
    else
    {
        CListBox::SetTopIndex(0);
        CListBox::SetCaretIndex(0, TRUE);
        if (singleSelection)
            CListBox::SetCurSel(-1);
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    InvalidateList(true);
}

// ---- Messages -----------------------------------------------------------------------------------

bool CPList::MayChange()
{
    CWnd* parent = GetParent();
    if (!parent)
        return true;
    int id = GetDlgCtrlID();
    if (parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(id), 0))
        return true;
    parent->SendMessage(CPM_REFUSED, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(m_hWnd));
    return false;
}

LRESULT CPList::OnCreateList(WPARAM, LPARAM)
{
    savedSelection = -1;
    savedText.Empty();
    return Default();
}

void CPList::OnChar(UINT ch, UINT, UINT)
{
    // The parent may destroy the list while it answers MayChange, and this object with it. The
    // handle is copied beforehand so that the test afterwards reads no member.
    HWND self = m_hWnd;
    if (!MayChange() || !::IsWindow(self))
        return;
    // Control characters (Enter, Escape, Backspace) are no search text.
    if (!header || (header->flags & kListNoSearch) || ch < 32)
    {
        Default();
        return;
    }
    // The typed character opens the header's search instead of reaching the list box, whose own
    // jump to a first letter would compete with it.
    header->StartSearch(-1, static_cast<char>(ch));
}

void CPList::OnKeyDown(UINT vk, UINT, UINT)
{
    if (GetOpenTitleTip() == &titleTip)
        titleTip.HideTip();
    HWND self = m_hWnd;
    if (!MayChange() || !::IsWindow(self))
        return;
    // When typing means searching, the list box itself gets just the codes from VK_PRIOR to
    // VK_DOWN: Page Up, Page Down, End, Home and the arrows. Characters still arrive through
    // OnChar, as WM_CHAR is a message of its own.
    if (!header || (header->flags & kListNoSearch) || (vk >= VK_PRIOR && vk <= VK_DOWN))
        Default();
}

void CPList::OnLButtonDown(UINT, CPoint)
{
    HWND self = m_hWnd;
    if (MayChange() && ::IsWindow(self))
        Default();
}

// Sends the click to the parent in the parent's client coordinates, by way of screen coordinates.
// While some window of the thread has captured the mouse, the click is dropped.
void CPList::ForwardRightClick(UINT flags, CPoint point)
{
    CWnd* parent = GetParent();
    if (::GetCapture() || !parent)
        return;
    POINT p{point.x, point.y};
    ClientToScreen(&p);
    parent->ScreenToClient(&p);
    parent->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
}

void CPList::OnRButtonDown(UINT flags, CPoint point)
{
    ForwardRightClick(flags, point);
}

// Finds the cell under a client point. Row, column and cell may be used just when the result is
// true, which also guarantees that there is a header.
bool CPList::CellAt(CPoint point, int& row, int& col, RECT& cell)
{
    if (!header)
        return false;
    RECT client;
    GetClientRect(&client);
    if (point.x > client.right)
        return false;
    int top = CListBox::GetTopIndex();
    // Goes one row beyond the count of whole rows, so a partly visible last row is found too: top
    // row 0 and 6 whole rows test rows 0 to 6, if the list has that many.
    int last = std::min(GetCount() - 1, top + GetVisibleRowCount());
    RECT rowRect{0, 0, 0, 0};
    row = -1;
    for (int i = top; i <= last; ++i)
    {
        RECT r;
        if (CListBox::GetItemRect(i, &r) == LB_ERR)
            continue;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
        {
            row = i;
            rowRect = r;
            break;
        }
    }
    if (row < 0)
        return false;
    col = -1;
    for (int c = 0; c < header->GetColumnCount(); ++c)
    {
        RECT cr = header->GetColumnRect(c);
        // The zones lie 3 pixels left of the header's columns: a column from 100 to 200 takes 97
        // to 197. Neighbours share the border pixel, and the left column, tested first, gets it.
        if (point.x >= cr.left - 3 && point.x <= cr.right - 3)
        {
            col = c;
            cell = RECT{cr.left - 3, rowRect.top - 1, std::min(static_cast<int>(client.right), static_cast<int>(cr.right - 3)),
                        rowRect.bottom};
            break;
        }
    }
    return col >= 0;
}

void CPList::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    // No tip appears while a mouse button, Shift or Ctrl is held, so it does not get in the way of
    // dragging or extending a selection.
    if (flags & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL))
        return;
    int row = -1;
    int col = -1;
    RECT cell;
    if (!CellAt(point, row, col, cell))
        return;
    CPColumn* c = header->GetColumn(col);
    // The tip's indent follows the column's alignment: 3 for alignment 0, 0 for alignment 1 and -1
    // for the rest.
    int indent = c->alignment == 0 ? 3 : (c->alignment == 1 ? 0 : -1);
    titleTip.ShowTip(GetItemText(row, col), indent, false, cell);
}

void CPList::OnSize(UINT, int, int)
{
    Default();
    // Also reached while AttachHeader resizes the list, when the new header has no window yet.
    if (!header || !header->m_hWnd)
        return;
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const RECT lr = ChildRectInParent(this, parent);
    const RECT hr = ChildRectInParent(header, parent);
    // The header follows the list's left edge and width but keeps its own top and height; the
    // footer is placed directly under the list's lower edge.
    header->MoveWindow(lr.left, hr.top, lr.right - lr.left, hr.bottom - hr.top);
    header->Invalidate();
    if (footer && footer->m_hWnd)
    {
        RECT fr;
        footer->GetWindowRect(&fr);
        footer->MoveWindow(lr.left, lr.bottom, lr.right - lr.left, fr.bottom - fr.top);
        footer->Invalidate();
    }
}

LRESULT CPList::OnCtlColorMessage(WPARAM wParam, LPARAM lParam)
{
    if (CPDialog* dialog = ParentDialog())
        return dialog->SendMessage(WM_CTLCOLORLISTBOX, wParam, lParam);
    return Default();
}

void CPList::OnDestroy()
{
    titleTip.HideTip();
    // Selection and text are saved while the rows still exist, so GetSelection, GetSelectedText
    // and OnIsValid can answer after the window is gone. The keys are freed afterwards, still
    // before the list box loses its rows.
    savedSelection = CListBox::GetCurSel();
    savedText = savedSelection >= 0 && GetCount() > 0 ? GetRowText(savedSelection) : CString();
    FreeItemKeys();
    Default();
}

void CPList::OnNcDestroy()
{
    OnNcDestroyCtrl();
    Default();
}

void CPList::PostNcDestroy()
{
    // Nothing may touch the object after this.
    if (autoDelete)
        delete this;
}

// Translates the list box's notification codes into the messages the parent understands; other
// codes are swallowed.
LRESULT CPList::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 1;
    switch (HIWORD(wParam))
    {
    case LBN_SELCHANGE:
        parent->SendMessage(CPM_CHANGED, wParam, lParam);
        // The parent's handler for CPM_CHANGED may close its window, and CPM_EDITDONE is then left
        // out.
        if (::IsWindow(parent->m_hWnd))
            parent->SendMessage(CPM_EDITDONE, wParam, lParam);
        break;
    case LBN_SETFOCUS:
        m_searchCaret = -1;  // the list's own focus rectangle takes over
        parent->SendMessage(CPM_GOTFOCUS, wParam, lParam);
        break;
    case LBN_KILLFOCUS: parent->SendMessage(CPM_LOSTFOCUS, wParam, lParam); break;
    default: break;
    }
    return 1;
}

LRESULT CPList::PassToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CPList::OnGetColor(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CPList::OnIsValid(WPARAM, LPARAM)
{
    // After the window is gone the saved selection counts, so the check still works for a closed
    // dialog. A missing selection is invalid just when requireSelection is set.
    int selection = m_hWnd ? CListBox::GetCurSel() : savedSelection;
    return requireSelection && selection == -1 ? CPM_INVALID : CPM_VALID;
}

// lParam points to the layout text, and null stands for an empty one; a nonzero wParam asks for a
// selection message. The first row is selected in either case, and the dialog hears of it last,
// when layout and selection are settled.
LRESULT CPList::OnRestoreListLayout(WPARAM wParam, LPARAM lParam)
{
    if (header)
        header->SetLayoutText(CString(lParam ? reinterpret_cast<const char*>(lParam) : ""));
    if (singleSelection)
        CListBox::SetCurSel(0);
    else
    {
        // With multiple selection, index -1 addresses all rows, so the old selection is cleared
        // before row 0 is selected.
        CListBox::SetSel(-1, FALSE);
        CListBox::SetSel(0, TRUE);
    }
    if (wParam)
        NotifySelChange();
    if (CPDialog* dialog = ParentDialog())
        dialog->OnListLayoutRestored();
    return 0;
}
