/*
 * Joins a grid window to the CPGridData object that supplies its contents and rules. The window
 * side counts rows and columns from 1, with 0 for the headings, while the data side counts cells
 * from 0, so many calls shift by one on the way. Questions from the kit are forwarded to the data,
 * and mouse, keyboard and window messages are first offered to it or translated into moves of the
 * current cell. AttachData comes first, since it links both sides, hooks up the window and loads
 * the saved column widths; without data the grid answers fixed defaults. Flags in the shared
 * GridLibrary context tell nested calls that a store, a move or a redraw is already under way.
 */
#include "ui/controls/grids/PGrid.h"

#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"
#include "system/AppSupport.h"
#include "ui/controls/grids/GridDialogCombo.h"
#include "ui/controls/grids/ListHeaderDlg.h"
#include "ui/controls/grids/PGridHeader.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/RButtonMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CPGrid, CPGridBase)

BEGIN_MESSAGE_MAP(CPGrid, CPGridBase)
    ON_MESSAGE(WM_SETFOCUS, OnGridSetFocus)
    ON_MESSAGE(WM_MOUSEWHEEL, OnGridMouseWheel)
    ON_MESSAGE(WM_CONTEXTMENU, OnGridContextMenu)
    ON_MESSAGE(WM_GETFONT, OnGridGetFont)
    ON_MESSAGE(WM_SIZE, OnPGridSize)
    ON_MESSAGE(WM_DESTROY, OnGridDestroy)
    ON_MESSAGE(CPM_QUERYCHANGE, OnPGridQueryChange)
    ON_MESSAGE(CPM_SETCURRENTCELL, OnSetCurrentCellMsg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// Answers p percent of w, rounded to the nearest whole number with halves going away from zero:
// 333 at 50 percent is 16650, plus 50 is 16700, and divided by 100 gives 167. The product is
// formed in 64 bits because two ordinary int values could overflow it.
int MulDiv100(int w, int p)
{
    long long v = static_cast<long long>(w) * p;
    return static_cast<int>((v >= 0 ? v + 50 : v - 50) / 100);
}

// Holds the library's quietMove flag on for as long as the object lives. The former value is put
// back rather than false, so one quiet move inside another does not end the outer one early.
class CQuietMove
{
public:
    CQuietMove() : m_old(GridLibrary().quietMove) { GridLibrary().quietMove = true; }
    ~CQuietMove() { GridLibrary().quietMove = m_old; }

private:
    bool m_old;
};

} // namespace

CPGrid::CPGrid() = default;

// Unlinks the grid from whatever may still point to it: the open editor, the title tip, the data
// object and the shared library context.
CPGrid::~CPGrid()
{
    // An open cell edit is closed while this grid still answers its row and column counts:
    // closing it asks for the cell's style, which the base class cannot answer any more.
    ClearControls();
    if (m_titleTip.m_hWnd)
        m_titleTip.DestroyWindow();
    // The data may have been given to another grid in the meantime; its pointer is cleared only
    // when it still names this one.
    if (m_pData && m_pData->GetGridWindow() == this)
        m_pData->SetGridWindowPointer(nullptr);
    // StoreCellText compares this pointer with its own address, so a stale one could make a later
    // grid at the same address skip its stores.
    if (GridLibrary().storeInProgress == this)
        GridLibrary().storeInProgress = nullptr;
}

// ---- Forwarding -----------------------------------------------------------------------------

bool CPGrid::MovesOnUpDownKeys(void* c, UINT k, UINT r, UINT f) { return m_pData && m_pData->MovesOnUpDownKeys(c, k, r, f); }
bool CPGrid::MovesOnLeftRightKeys(void* c, UINT k, UINT r, UINT f) { return m_pData && m_pData->MovesOnLeftRightKeys(c, k, r, f); }
// Without data the grid is 0 by 0. The forwarders below that return a value also have a fixed
// answer for that case, so they can be called before AttachData.
int CPGrid::GetRowCount() { return m_pData ? m_pData->GetRowCount() : 0; }
int CPGrid::GetColCount() { return m_pData ? m_pData->GetColCount() : 0; }

// Expects the data's own numbering. A heading cell arrives here as -1 after the shift and gets an
// empty text without the data being asked.
CString CPGrid::GetCellText(int row, int col)
{
    CString text;
    if (row < 0 || col < 0 || !m_pData)
        return text;
    return m_pData->GetCellText(text, row, col);
}

// Passes a text on to the data and guards against re-entry. When storing makes this same grid
// store again, the inner call answers true and leaves the data alone.
bool CPGrid::StoreCellText(int row, int col, const CString& text)
{
    CGridLibraryContext& lib = GridLibrary();
    if (lib.storeInProgress == this)
        return true;
    if (!m_pData)
        return false;
    // The former value is kept because a store in one grid can set off a store in another; when
    // the inner one ends, the outer grid is marked as storing again.
    CPGrid* previous = lib.storeInProgress;
    lib.storeInProgress = this;
    bool ok = m_pData->StoreCellText(row, col, text);
    lib.storeInProgress = previous;
    return ok;
}

// The sort mark is a separate text from the data, appended to the heading; a column without a mark
// simply adds nothing.
CString CPGrid::GetColumnHeading(int col)
{
    CString text;
    if (col < 0 || !m_pData)
        return text;
    m_pData->GetColumnHeading(text, col);
    CString mark;
    m_pData->GetSortMark(mark, col);
    return text + mark;
}

CString CPGrid::GetRowHeading(int row)
{
    CString text;
    if (row < 0 || !m_pData)
        return text;
    return m_pData->GetRowHeading(text, row);
}

CString CPGrid::GetCornerText()
{
    CString text;
    return m_pData ? m_pData->GetCornerText(text) : text;
}

bool CPGrid::ShowColumnHeaders() { return m_pData && m_pData->ShowColumnHeaders(); }
bool CPGrid::ShowRowHeaders() { return m_pData && m_pData->ShowRowHeaders(); }
bool CPGrid::Draw3dHeaders() { return !m_pData || m_pData->Draw3dHeaders(); }
void CPGrid::OnColumnHeaderDoubleClick(int col) { if (m_pData) m_pData->OnColumnHeaderDoubleClick(col); }
bool CPGrid::CenterCheckBoxes(int row, int col) { return m_pData && m_pData->CenterCheckBoxes(row, col); }

// The data's bool result says whether it has an alignment of its own for the cell; on false the
// value in a is ignored and the base class decides.
int CPGrid::GetCellAlignment(int row, int col)
{
    int a = 0;
    if (m_pData && m_pData->GetCellAlignment(row, col, a))
        return a;
    return CPGridBase::GetCellAlignment(row, col);
}

int CPGrid::GetCellVerticalAlignment(int row, int col)
{
    int a = 0;
    if (m_pData && m_pData->GetCellVerticalAlignment(row, col, a))
        return a;
    return 0;
}

// With no data to store into, each cell counts as read-only.
bool CPGrid::IsReadOnly(int row, int col) { return !m_pData || m_pData->IsReadOnly(row, col); }
int CPGrid::GetCellType(int row, int col) { return m_pData ? m_pData->GetCellType(row, col) : 1; }
bool CPGrid::IsCellBold(int row, int col) { return m_pData && m_pData->IsCellBold(row, col); }
bool CPGrid::HeadersBold() { return m_pData && m_pData->HeadersBold(); }
bool CPGrid::CurrentHeaderBold() { return m_pData && m_pData->CurrentHeaderBold(); }
bool CPGrid::IsCellItalic(int row, int col) { return m_pData && m_pData->IsCellItalic(row, col); }
bool CPGrid::ColumnHeadersWrap() { return !m_pData || m_pData->ColumnHeadersWrap(); }
int CPGrid::GetColumnHeaderAlignment(int col) { return m_pData ? m_pData->GetColumnHeaderAlignment(col) : 0; }
int CPGrid::GetRowHeaderAlignment(int row) { return m_pData ? m_pData->GetRowHeaderAlignment(row) : 0; }
int CPGrid::GetCornerAlignment() { return m_pData ? m_pData->GetCornerAlignment() : 0; }

int CPGrid::GetCellControl(int row, int col)
{
    int id = m_pData ? m_pData->GetCellControl(row, col) : kGridEditId;
    // The combo-dialog cells are edited as text cells until their controls are registered.
    if ((id == kGridDialogComboId || id == kGridDateComboId || id == kGridListComboId) && !GetRegisteredControl(id))
        return kGridEditId;
    return id;
}

int CPGrid::GetHeaderControl(int row, int col) { return m_pData ? m_pData->GetHeaderControl(row, col) : kGridHeaderId; }
bool CPGrid::ReadOnlyCellsDisabled() { return m_pData && m_pData->ReadOnlyCellsDisabled(); }
bool CPGrid::IsReadOnlyCellDisabled(int row, int col) { return m_pData && m_pData->IsReadOnlyCellDisabled(row, col); }
bool CPGrid::ShowVerticalLines() { return !m_pData || m_pData->ShowVerticalLines() != 0; }
bool CPGrid::ShowHorizontalLines() { return !m_pData || m_pData->ShowHorizontalLines() != 0; }
COLORREF CPGrid::GetReadOnlyCellColor(int row, int col) { return m_pData ? m_pData->GetReadOnlyCellColor(row, col) : 0xC0C0C0; }
COLORREF CPGrid::GetEditableCellColor(int row, int col) { return m_pData ? m_pData->GetEditableCellColor(row, col) : 0xFFFFFF; }
COLORREF CPGrid::GetGridLineColor() { return m_pData ? m_pData->GetGridLineColor() : 0xC0C0C0; }
COLORREF CPGrid::GetGridBackgroundColor() { return m_pData ? m_pData->GetGridBackgroundColor() : kGridColorUnset; }
COLORREF CPGrid::GetHeaderColor() { return m_pData ? m_pData->GetHeaderColor() : 0xC0C0C0; }
COLORREF CPGrid::GetColumnHeaderColor(int col) { return m_pData ? m_pData->GetColumnHeaderColor(col) : 0xC0C0C0; }
COLORREF CPGrid::GetRowHeaderColor(int row) { return m_pData ? m_pData->GetRowHeaderColor(row) : 0xC0C0C0; }
COLORREF CPGrid::GetCellTextColor(int row, int col) { return m_pData ? m_pData->GetCellTextColor(row, col) : 0; }
COLORREF CPGrid::GetColumnHeaderTextColor(int col) { return m_pData ? m_pData->GetColumnHeaderTextColor(col) : 0; }
bool CPGrid::HasVerticalScrollBar() { return !m_pData || m_pData->HasVerticalScrollBar(); }
bool CPGrid::HasHorizontalScrollBar() { return !m_pData || m_pData->HasHorizontalScrollBar(); }
bool CPGrid::VerticalScrollBarOff() { return m_pData && m_pData->VerticalScrollBarOff(); }
bool CPGrid::HorizontalScrollBarOff() { return m_pData && m_pData->HorizontalScrollBarOff(); }
bool CPGrid::GetNoteMark(int row, int col, bool& flag, CString& text) { return m_pData && m_pData->GetNoteMark(row, col, flag, text); }
int CPGrid::GetComboDropWidth(int row, int col) { return m_pData ? m_pData->GetComboDropWidth(row, col) : -1; }

CString CPGrid::GetChoiceList(int row, int col)
{
    CString text;
    return m_pData ? m_pData->GetChoiceList(text, row, col) : text;
}

bool CPGrid::AutoFitRowHeights() { return m_pData && m_pData->AutoFitRowHeights(); }
int CPGrid::GetAutoFitBlock() { return m_pData ? m_pData->GetAutoFitBlock() : 0; }
void CPGrid::CompleteCellStyle(CGridCellStyle& style, int row, int col) { if (m_pData) m_pData->CompleteCellStyle(style, row, col); }
int CPGrid::GetDefaultActivationMode() { return m_pData ? m_pData->GetDefaultActivationMode() : 4; }
bool CPGrid::OnButtonCell(int row, int col, int character) { return m_pData && m_pData->OnButtonCell(row, col, character); }
// Shifted to the window's numbering. Without data the pair of answers is 1 and 0, a first column
// beyond the last, which makes an empty range.
int CPGrid::GetAutoFitFirstColumn() { return m_pData ? m_pData->GetAutoFitFirstColumn() + 1 : 1; }
int CPGrid::GetAutoFitLastColumn() { return m_pData ? m_pData->GetAutoFitLastColumn() : 0; }

// Takes the data's numbering, so row -1 is the heading row. There the one item on offer is
// resetting the widths, and only when the data permits it.
void CPGrid::AddCellMenuItems(int row, int col)
{
    if (!m_pData)
        return;
    if (row == -1)
    {
        if (m_pData->CanResetColumnWidths())
            m_pData->AddResetWidthsItem(col);
        return;
    }
    m_pData->AddCellMenuItems(row, col);
}

// ---- Typing into a cell ---------------------------------------------------------------------

bool CPGrid::OnCellChar(int windowRow, int windowCol, const CRect& rect, UINT ch)
{
    // Letters, digits and the Latin-1 codes of Ä, Å, Ö and their small forms can start a search.
    // Other characters, such as a space or a minus sign, are declined and false is returned.
    bool candidate = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == 196 ||
                     ch == 197 || ch == 214 || ch == 228 || ch == 229 || ch == 246;
    if (!candidate || !m_pData || !m_pData->SearchOnTyping(windowRow - 1, windowCol - 1))
        return false;
    // Allocated on the heap because the popup is modeless and stays open after this method has
    // returned.
    auto* popup = new CListHeaderDlg;
    RECT client;
    GetClientRect(&client);
    // The x comes from the cell but the y from the top of the client area, so the popup stands
    // above the grid over the right column, whichever row is current.
    POINT anchor{rect.left, client.top};
    ClientToScreen(&anchor);
    CString heading;
    m_pData->GetColumnHeading(heading, windowCol - 1);
    if (!popup->Open(GetParent(), this, windowCol - 1, anchor, heading, ch))
    {
        // A popup that has a window deletes itself when that window goes, so it is deleted here
        // only when it has none.
        if (!popup->m_hWnd)
            delete popup;
        MessageBeep(0);
        return false;
    }
    return true;
}

// A null text is searched for as an empty one. The text handed back in found is not used here.
void CPGrid::SearchColumn(int col, const char* text)
{
    if (!m_pData)
        return;
    CString found;
    m_pData->FindRowByPrefix(found, CString(text ? text : ""), col);
}

// ---- Appended operations ----------------------------------------------------------------------

int CPGrid::AttachData(CWnd* dialog, int controlId, CPGridData* data, CErrorWarningHandler* owner)
{
    // Nothing has been touched yet at this point, so a null data leaves the grid as it was and is
    // reported with 0.
    if (!data)
        return 0;
    // The link is made in both directions before the window is hooked up, so that questions
    // arriving during the following steps are already answered from this data.
    m_pData = data;
    data->SetGridWindowPointer(this);
    m_bFitAllowed = data->IsNotMode1();
    m_pOwner = dialog;
    m_nControlId = controlId;
    // A grid that already has its window is not subclassed a second time, so the rest of the
    // method can also run for one created earlier.
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(controlId), dialog);
    AttachControls();
    // Comes before SetGridData because GetCellControl treats the combo-dialog cells as plain text
    // cells as long as their controls are not registered.
    RegisterGridDialogCombos(*this, *data);
    if (!m_titleTip.m_hWnd)
        m_titleTip.CreateTip(this);
    ApplySettings();
    SetGridData(data);
    data->SetValidationOwner(owner);
    // Column widths are kept per dialog template and control. A dialog without a template number
    // would give no distinct key, so its grids load no saved widths here.
    if (auto* pd = dynamic_cast<CPDialog*>(dialog); pd && pd->templateId != 0)
    {
        CString key;
        // The template number fills the bits above the control id: template 901 with control 9
        // gives 901 * 65536 + 9, so the key is CWidth59047945. The ids stay distinct while a
        // control id is below 65536.
        key.Format("CWidth%d", controlId + 65536 * static_cast<int>(pd->templateId));
        data->SetColumnWidthKey(key);
        data->LoadColumnWidths();
    }
    return 1;
}

CImageList* CPGrid::GetCellButtonImages(int windowRow, int windowCol)
{
    return m_pData ? m_pData->GetCellButtonImages(windowRow - 1, windowCol - 1) : nullptr;
}

void CPGrid::OnEnterOnReadOnlyCell(int row, int col)
{
    if (m_pData)
        m_pData->OnEnterOnReadOnlyCell(row, col);
}

// Adds up the heights that the rows need, both ends included. A row needs as much as its tallest
// cell, and a range whose first row lies after the last gives 0.
int CPGrid::GetRowsHeight(int firstRow, int lastRow)
{
    RECT rc;
    GetClientRect(&rc);
    if (rc.right <= 0)
        return 0;
    int total = 0;
    for (int r = firstRow; r <= lastRow; ++r)
    {
        int h = 0;
        for (int c = 1; c <= GetColCount(); ++c)
        {
            // A column narrower than half a percent of the client width is treated as hidden and
            // may not make the row taller. At a width of 400 the factor is 25: one pixel gives 75
            // / 100 after rounding, which is 0, while two pixels give 1 and count.
            if (MulDiv100(GetColWidth(c), 100 * 100 / std::max(1, static_cast<int>(rc.right))) == 0)
                continue;
            h = std::max(h, static_cast<int>(CalcCellSize(r, c).cy));
        }
        total += h;
    }
    return total;
}

// Makes a cell current, in the window's numbering, then has the affected rows redrawn and tells
// the owner. The shared settingCurrentCell flag is on meanwhile, so that a scroll caused by the
// move is not mistaken by OnBeforeScroll for one by the user.
BOOL CPGrid::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags)
{
    CGridLibraryContext& lib = GridLibrary();
    bool oldFlag = lib.settingCurrentCell;
    lib.settingCurrentCell = true;
    // Puts the flag back on each way out, including the early returns and the nested call below.
    struct Restore
    {
        bool& f;
        bool v;
        ~Restore() { f = v; }
    } restore{lib.settingCurrentCell, oldFlag};
    // Heading cells and cells beyond the counts cannot become current; the former current cell
    // stays.
    if (row < 1 || col < 1 || row > GetGridRowCount() || col > GetGridColCount())
        return FALSE;
    HideOpenTitleTip();
    ROWCOL oldRow = 0, oldCol = 0;
    bool had = GetKitCurrentCell(oldRow, oldCol);
    m_bUpdatingCurrentCell = true;
    BOOL ok = KitSetCurrentCell(row, col, flags);
    m_bUpdatingCurrentCell = false;
    // The counts are read again because leaving the old cell can run data code that removes rows.
    // If row 10 was asked for and 8 remain, row 8 becomes current and the answer is FALSE. With no
    // rows left the clamped row is 0, which the range check above refuses, so the nesting ends
    // there.
    if (row > GetGridRowCount() || col > GetGridColCount())
    {
        SetCurrentCell(std::min(row, GetGridRowCount()), std::min(col, GetGridColCount()), 4);
        return FALSE;
    }
    // Old and new cell go to the data together, in its numbering. When there was no current cell
    // before, the new one is given for both.
    if (m_pData && ok)
        m_pData->RedrawRowChange(had ? oldRow - 1 : row - 1, had ? oldCol - 1 : col - 1, row - 1, col - 1);
    // With GX_NOTIFY_OFF the owner hears nothing and the surrounding dialog does not scroll
    // either.
    if (!(flags & GX_NOTIFY_OFF))
    {
        if (ok)
            NotifyOwnerParent(CPM_GOTFOCUS);
        if (IsWindowVisible())
            MakeCellVisibleInDialog(row, col);
    }
    return ok;
}

// The argument is the wParam of WM_NEXTDLGCTL: 0 moves to the next control in tab order, 1 to the
// previous one. Without an owner dialog there is nowhere to go.
void CPGrid::LeaveGrid(WPARAM previous)
{
    if (!m_pOwner)
        return;
    // The dialog moves on from the grid itself, not from the cell's editing window.
    CloseEditor();
    if (IsFocusInGrid())
        SetFocus();
    m_pOwner->SendMessage(WM_NEXTDLGCTL, previous, 0);
}

// Packs the message number into the high word and the control id into the low word, as WM_COMMAND
// does with its code, and puts the grid's window into lParam. It is sent, not posted, so the
// parent has dealt with it on return.
void CPGrid::NotifyOwnerParent(UINT message)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    WPARAM wp = (static_cast<WPARAM>(message) << 16) | static_cast<WORD>(m_nControlId);
    parent->SendMessage(message, wp, reinterpret_cast<LPARAM>(m_hWnd));
}

// Scrolls the surrounding dialog, when it is a CPDialog2, until the cell shows. This is left out
// while the focus is changing hands.
void CPGrid::MakeCellVisibleInDialog(ROWCOL row, ROWCOL col)
{
    if (m_focusChanging)
        return;
    auto* dialog = dynamic_cast<CPDialog2*>(GetParent());
    if (!dialog)
        return;
    CRect r = CalcRectFromRowCol(row, col);
    if (r.IsRectEmpty())
        return;
    // ScrollIntoView is given the dialog's client coordinates, so the rectangle goes from the
    // grid's to the screen's and from there to the dialog's.
    ClientToScreen(&r);
    dialog->ScreenToClient(&r);
    dialog->ScrollIntoView(r.left, r.top, r.right, r.bottom);
}

bool CPGrid::SkipReadOnlyCells() { return !m_pData || m_pData->SkipReadOnlyCells(); }

int CPGrid::GetActivationModeOf(int windowRow, int windowCol)
{
    return m_pData ? m_pData->GetActivationMode(windowRow - 1, windowCol - 1) : 4;
}

int CPGrid::GetTotalHeight()
{
    if (!m_pData)
        return 0;
    int total = 0;
    // Starts at the heading row and includes the last data row: with 3 rows the heights of rows 0
    // to 3 are added, four in all.
    for (int r = 0; r <= m_pData->GetRowCount(); ++r)
        total += GetRowHeight(r);
    return total;
}

bool CPGrid::TrackMouseMove(UINT flags, int x, int y)
{
    // True when the tracked point is held inside the window.
    if (!(flags & (MK_LBUTTON | MK_RBUTTON)))
        return false;
    return ClampTrackedPoint(CPoint(x, y)) != CPoint(x, y);
}

// Holds a tracked point inside the client area less one frame height: in a client 300 high with a
// frame of 4, y stays within 0 to 296. Sideways the point is held only when the data forbids
// tracking beyond the window.
CPoint CPGrid::ClampTrackedPoint(CPoint point)
{
    RECT client;
    GetClientRect(&client);
    const int margin = GetSystemMetrics(SM_CYFRAME);
    if (m_pData && !m_pData->AllowTrackingBeyondWindow())
        point.x = std::clamp<int>(point.x, 0, std::max<int>(0, client.right - margin));
    // The inner max keeps the upper bound from falling below 0 in a very small window; std::clamp
    // requires its bounds in order.
    point.y = std::clamp<int>(point.y, 0, std::max<int>(0, client.bottom - margin));
    return point;
}

bool CPGrid::CanMoveCurrentCell(int key, int row, int col, int newRow, int newCol)
{
    return !m_pData || m_pData->CanMoveCurrentCell(key, row, col, newRow, newCol);
}

CString CPGrid::GetTipText(int row, int col, bool& suppress, bool& force)
{
    CString text;
    if (row < 0 || col < 0 || !m_pData)
        return text;
    return m_pData->GetTipText(text, row, col, suppress, &force);
}

CPDateControlData* CPGrid::GetDateCellData(int windowRow, int windowCol)
{
    return m_pData ? m_pData->GetDateCellData(windowRow - 1, windowCol - 1) : nullptr;
}

void CPGrid::AdjustDropDownRect(int row, int col, CRect& rect)
{
    if (m_pData)
        m_pData->AdjustDropDownRect(row, col, rect);
}

// Carries out one of the row commands of the cell menu, with the ids that OnCommand receives.
// Nothing happens without a current cell or when it lies in the heading row.
void CPGrid::RowCommand(int command)
{
    ROWCOL r = 0, c = 0;
    if (!m_pData || !GetKitCurrentCell(r, c) || r == 0)
        return;
    // 505 deletes the current row. Otherwise a row is inserted, and the second argument is true
    // for 507, which inserts after the current row.
    if (command == 505)
        m_pData->DeleteRow(r - 1);
    else
        m_pData->InsertRow(r - 1, command == 507);
}

void CPGrid::DeleteCurrentRow() { RowCommand(505); }
void CPGrid::InsertRowAtCurrent() { RowCommand(506); }
void CPGrid::InsertRowAfterCurrent() { RowCommand(507); }

void CPGrid::ResetColumnWidths()
{
    if (m_pData)
        m_pData->ResetColumnWidths();
}

// ---- Column fitting ---------------------------------------------------------------------------

void CPGrid::FitColumnWidths()
{
    // Two layouts follow. Fit mode 0 works from percentages of the width; the other modes take a
    // column's pixel width where it has one and fall back on a percentage.
    if (!m_pData || !IsKitReady())
        return;
    int mode = m_pData->GetFitMode();
    int n = m_pData->GetColCount();
    RECT rc;
    GetClientRect(&rc);
    if (mode == 0)
    {
        if (m_pData->IsUnfitted() || n == 0)
        {
            if (n)
                CPGridBase::FitColumnWidths();
            return;
        }
        int w = rc.right;
        if (m_pData->ShowRowHeaders())
        {
            SetColWidth(0, m_pData->GetRowHeaderWidth());
            w -= m_pData->GetRowHeaderWidth();
        }
        // A data column number, or -1 when no column takes up the remaining space.
        int s = m_pData->GetStretchColumn();
        long long p = 0;
        for (int i = 0; i < n; ++i)
            if (i != s)
                p += m_pData->GetColumnPercent(i);
        // Percentages are used when they add up to 1 to 100 without the stretch column, or when
        // the data says its columns are fitted. So 30 and 50 pass, while 60 and 70 make 130 and
        // leave the work to the base class.
        if (!(m_pData->IsFittedAny() || (p > 0 && p <= 100)))
        {
            CPGridBase::FitColumnWidths();
            return;
        }
        // Drawing is held back while the widths change one by one. The former lock state is
        // restored afterwards, so a caller that had locked the grid keeps its lock.
        bool old = LockUpdate(true);
        for (int i = 0; i < n; ++i)
        {
            if (i == s)
            {
                // Emptied for now; its width is set after the loop, when those of the others are
                // known.
                SetColWidth(i + 1, 0);
                continue;
            }
            int d = MulDiv100(w, m_pData->GetColumnPercent(i));
            // The data's limits win over the percentage. The minimum must not be above the
            // maximum, which std::clamp does not allow.
            d = std::clamp(d, m_pData->GetMinColumnWidth(i), m_pData->GetMaxColumnWidth(i));
            SetColWidth(i + 1, d);
        }
        if (s != -1)
        {
            long long t = m_pData->ShowRowHeaders() ? GetColWidth(0) : 0;
            for (int i = 0; i < n; ++i)
                if (i != s)
                    t += GetColWidth(i + 1);
            long long d = static_cast<long long>(w) - t - 1;
            SetColWidth(s + 1, static_cast<int>(std::max<long long>(d, m_pData->GetMinColumnWidth(s))));
        }
        LockUpdate(old);
        Redraw();
        return;
    }
    if (n == 0)
        return;
    bool old = LockUpdate(true);
    int w = rc.right;
    if (m_pData->ShowRowHeaders())
    {
        SetColWidth(0, m_pData->GetRowHeaderWidth());
        w -= m_pData->GetRowHeaderWidth();
    }
    int s = m_pData->GetStretchColumn();
    // The recorded percentages replace the ordinary ones only in mode 2, and only when the data
    // has some.
    bool recorded = mode == 2 && m_pData->HasRecordedWidths();
    auto percent = [&](int j) { return recorded ? m_pData->GetPrintColumnPercent(j) : m_pData->GetColumnPercent(j); };
    long long total = 0;
    for (int i = 0; i < n; ++i)
    {
        // -1 means that the data sets no pixel width for this column.
        long long d = m_pData->GetColumnPixelWidth(i);
        // The stretch column gets what the others leave, but at least 3 pixels. With a width of
        // 500, one column of 120 pixels and one of 30 percent, it gets 500 - 120 - 150 = 230.
        if (i == s && d == -1)
        {
            long long others = 0;
            for (int j = 0; j < n; ++j)
            {
                if (j == s)
                    continue;
                int pj = m_pData->GetColumnPixelWidth(j);
                others += pj != -1 ? pj : MulDiv100(w, percent(j));
            }
            d = std::max<long long>(w - others, 3);
        }
        else if (d == -1)
            d = MulDiv100(w, percent(i));
        d = std::clamp<long long>(d, m_pData->GetMinColumnWidth(i), m_pData->GetMaxColumnWidth(i));
        d = std::clamp<long long>(d, 0, 32767);
        // The last column is trimmed to end one pixel short of the edge. Mode 2 trims whatever
        // reaches the edge, mode 4 only an excess of up to 2 pixels. With w 500 and 400 used, a
        // last column of 101 becomes 99 in both; one of 110 becomes 99 in mode 2 but stays 110 in
        // mode 4.
        if (i == n - 1)
        {
            long long after = total + d;
            if ((mode == 2 && after >= w) || (mode == 4 && after >= w && after <= w + 2))
                d = std::max<long long>(w - 1 - total, 0);
        }
        total += d;
        SetColWidth(i + 1, static_cast<int>(d));
    }
    LockUpdate(old);
    Redraw();
    // Posted rather than sent, so the parent handles it after this method has finished.
    if (CWnd* parent = GetParent())
        parent->PostMessage(CPM_COLUMNSCHANGED, 0, 0);
}

// ---- Keyboard moves ------------------------------------------------------------------------------

BOOL CPGrid::MoveCurrentCell(int direction, UINT count, BOOL process)
{
    // Marks the move and its direction in the grid for code called along the way, and clears both
    // on each of the many returns.
    struct MoveFields
    {
        CPGrid& g;
        MoveFields(CPGrid& grid, int dir) : g(grid) { g.m_bMoveInProgress = true, g.m_nMoveDirection = dir; }
        ~MoveFields() { g.m_bMoveInProgress = false, g.m_nMoveDirection = -1; }
    } fields(*this, direction);
    (void)process;
    int rows = GetGridRowCount(), cols = GetGridColCount();
    // An empty grid has no cell to move to, so the four plain directions pass the focus on: up and
    // left to the previous control, down and right to the next.
    if (rows < 1 || cols < 1)
    {
        if (direction >= 1 && direction <= 4 && m_pOwner)
            m_pOwner->SendMessage(WM_NEXTDLGCTL, (direction == GX_UP || direction == GX_LEFT) ? 1 : 0, 0);
        return FALSE;
    }
    ROWCOL r = 1, c = 1;
    if (!GetKitCurrentCell(r, c))
        r = c = 1;
    int oldRow = r - 1, oldCol = c - 1;
    // Lets the kit do the move under the activation mode of the cell being left, then puts the
    // grid's own mode back and has the data redraw the starting row.
    auto kitMove = [&](int dir) {
        int saved = GetActivationMode();
        SetActivationMode(GetActivationModeOf(r, c));
        ROWCOL sr = r, sc = c;
        BOOL ok = KitMoveCurrentCell(dir, count);
        SetActivationMode(saved);
        if (m_pData)
            m_pData->RedrawRowChange(sr - 1, sc - 1, sr - 1, sc - 1);
        return ok;
    };
    // Only a single step in the directions listed is searched for cell by cell below; repeated
    // steps and the remaining directions are left to the kit.
    if (count != 1 || direction < 1 || (direction > 4 && direction != GX_MOSTLEFT && direction != GX_MOSTRIGHT &&
                                         direction != GX_TOPLEFT))
        return kitMove(direction);
    // Each pass moves one step and tries the cell there. The bound stops the loop when no cell
    // accepts: 10 rows and 5 columns allow 4 * 12 * 7 = 336 passes.
    for (int guard = 0; guard < 4 * (rows + 2) * (cols + 2); ++guard)
    {
        CGridRange range;
        // From a cell that covers several rows, a step to the right goes on from its lowest row.
        // With rows 3 to 5 covered, r goes from 3 to 5, so running off the end leads to row 6 and
        // not back into the covered rows.
        if (direction == GX_RIGHT && GetCoveredCellsRowCol(r, c, range) && range.bottom > range.top)
            r += range.bottom - range.top;
        int stepDir = direction;
        switch (direction)
        {
        case GX_UP: if (r > 0) --r; break;
        case GX_LEFT: if (c > 0) --c; break;
        case GX_DOWN: ++r; break;
        case GX_RIGHT: ++c; break;
        case GX_MOSTLEFT: c = 0; stepDir = GX_RIGHT; break;
        // Tries the last column first and looks leftwards from there.
        case GX_MOSTRIGHT: c = cols; stepDir = GX_LEFT; break;
        case GX_TOPLEFT:
            // The data can leave this jump to the kit; otherwise it starts at the first cell and
            // looks to the right for one that accepts.
            if (m_pData && m_pData->AllowMoveToTopLeft())
                return kitMove(direction);
            r = 1, c = 1;
            stepDir = GX_RIGHT;
            break;
        default: break;
        }
        ROWCOL fr = std::max<ROWCOL>(r, 1), fc = std::max<ROWCOL>(c, 1);
        if (r >= 1 && c >= 1 && FindNextCell(stepDir, fr, fc))
        {
            r = fr, c = fc;
            bool readOnlyOk = !SkipReadOnlyCells() || !IsReadOnly(r - 1, c - 1);
            // The data can refuse a target, judging by the key, the cell the move began at and the
            // one proposed. ProcessKeys sets m_nKeyCode for this.
            if (readOnlyOk && CanMoveCurrentCell(m_nKeyCode, oldRow, oldCol, r - 1, c - 1))
            {
                // Here the mode of the cell being entered applies during the move, and is then
                // taken back.
                int saved = GetActivationMode();
                SetActivationMode(GetActivationModeOf(r, c));
                BOOL ok = SetCurrentCell(r, c, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE);
                SetActivationMode(saved);
                return ok;
            }
            // A jump whose target was refused goes on as single steps; otherwise each pass would
            // jump to the same refused cell.
            if (direction == GX_MOSTLEFT || direction == GX_MOSTRIGHT || direction == GX_TOPLEFT)
                direction = stepDir;
            continue;
        }
        // Running off the left side continues in the row above. In the first row it makes the
        // first cell current and leaves for the previous control.
        if (stepDir == GX_LEFT)
        {
            if (r <= 1)
            {
                SetCurrentCell(1, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
                LeaveGrid(1);
                return FALSE;
            }
            r -= 1;
            // One past the last column, because the next pass steps left before it looks: with 5
            // columns, 6 becomes 5.
            c = cols + 1;
            direction = GX_LEFT;
            continue;
        }
        if (stepDir == GX_RIGHT)
        {
            // After the last row the grid is left for the next control. The first reachable cell
            // is made current beforehand, so the grid is back at its start when the user returns.
            if (r >= rows)
            {
                ROWCOL tr = 1, tc = 1;
                if (FindNextCell(GX_RIGHT, tr, tc))
                    SetCurrentCell(tr, tc, GX_SCROLLINVIEW | GX_UPDATENOW);
                LeaveGrid(0);
                return FALSE;
            }
            r += 1;
            // The step at the top of the loop turns this into column 1.
            c = 0;
            direction = GX_RIGHT;
            continue;
        }
        // Up and down do not wrap: at the first or last row the current cell stays and the focus
        // remains in the grid.
        return FALSE;
    }
    return FALSE;
}

// ---- Kit questions answered from the data ------------------------------------------------------

BOOL CPGrid::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGridRange& range)
{
    if (!m_pData || !m_pData->GetCoveredRange(row, col, range))
        return FALSE;
    // A range of a single cell covers nothing, so it is answered as no range.
    return range.bottom > range.top || range.right > range.left;
}

// Decides whether the cell under the pointer shows its text in a title tip. Each way through that
// has data also calls GetTipText, so the data learns of pointer positions that show none.
void CPGrid::OnKitMouseMove(UINT flags, CPoint point)
{
    TrackMouseMove(flags, point.x, point.y);
    if (!m_pData)
        return;
    bool suppress = false, force = false;
    CString text;
    // Row and column 0x7FFFFFFF stand for no cell; the text that comes back is not shown.
    auto noCell = [&] { m_pData->GetTipText(text, 0x7FFFFFFF, 0x7FFFFFFF, suppress, &force); };
    ROWCOL row = 0, col = 0;
    // With a button, Shift or Ctrl down the user is dragging or selecting, so no tip is shown, nor
    // is one outside the cells.
    if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL)) || HitTest(point, row, col) != GX_HIT_CELL ||
        col > GetColCount())
    {
        noCell();
        return;
    }
    ROWCOL cr = 0, cc = 0;
    if (GetKitCurrentCell(cr, cc) && cr == row && cc == col && !IsReadOnly(row - 1, col - 1))
    {
        // The open cell shows its text itself.
        m_pData->GetTipText(text, row - 1, col - 1, suppress, &force);
        return;
    }
    if (GetCellControl(row - 1, col - 1) == kGridCheckId || !m_pData->ShowsTitleTip(row - 1, col - 1))
    {
        noCell();
        return;
    }
    CRect cell = CalcRectFromRowCol(row, col);
    if (CWnd* parent = GetParent())
    {
        CRect pw, gw;
        parent->GetWindowRect(&pw);
        GetWindowRect(&gw);
        // The width from the grid's left edge to the parent's right edge; the tip's rectangle is
        // cut to that. With the parent at 100 and 600 wide and the grid at 150, room is 550.
        int room = pw.Width() - (gw.left - pw.left);
        if (cell.Width() > room)
            cell.right = cell.left + room;
    }
    // The shifted rectangle serves as the hit test too, so the cell's two leftmost and two lowest
    // pixels open no tip.
    cell.OffsetRect(2, -2);
    if (!cell.PtInRect(point))
        return;
    LOGFONT lf{};
    // Eight points at the screen's resolution: at 96 dpi this is 768 / 72, rounded to 11. The
    // negative sign makes it the height of the characters rather than of the whole line.
    lf.lfHeight = -MulDiv(8, ScreenDpiY > 0 ? ScreenDpiY : 96, 72);
    lf.lfWeight = m_pData->IsCellBold(row - 1, col - 1) ? 700 : 400;
    lf.lfPitchAndFamily = 0x22;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    // Held in a member because WM_GETFONT hands out its handle, which has to stay valid after this
    // method has ended.
    m_pTipFont = std::make_unique<CFont>();
    m_pTipFont->CreateFontIndirect(&lf);
    m_pData->GetTipText(text, row - 1, col - 1, suppress, &force);
    // The data can veto the tip through suppress, which it fills in during the call above.
    if (!suppress)
        m_titleTip.ShowTip(text, 0, force, cell);
}

void CPGrid::OnKitLButtonDown()
{
    // A click in the grid cancels the drop-down that is open anywhere in the program.
    if (CPDropDownHost* open = GetOpenDropDown())
    {
        open->active = false;
        open->Close(false, 1);
    }
    if (!IsFocusInGrid())
        SetFocus();
}

ROWCOL CPGrid::GetFrozenRows() { return m_pData ? m_pData->GetFrozenRows() : 0; }
ROWCOL CPGrid::GetFrozenCols() { return m_pData ? m_pData->GetFrozenCols() : 0; }

// -1 stands for no height from the data; the heading row and a grid without data get it.
int CPGrid::GetRowHeightHint(ROWCOL row)
{
    if (!m_pData || row < 1)
        return -1;
    return m_pData->GetRowHeight(row - 1);
}

BOOL CPGrid::CanStartEditing(ROWCOL row, ROWCOL col) { return !m_pData || m_pData->CanStartEditing(row, col); }

// Tells the data that editing ends. Its answer is not used, so it cannot keep the editor open.
BOOL CPGrid::CanEndEditing(ROWCOL row, ROWCOL col)
{
    if (m_pData)
        m_pData->CanEndEditing(row - 1, col - 1, row - 1, col - 1);
    return TRUE;
}

void CPGrid::OnModifyCell(ROWCOL row, ROWCOL col)
{
    if (m_pData)
        m_pData->OnCellModified(row - 1, col - 1);
}

int CPGrid::CanSelectCurrentCell(BOOL entering, ROWCOL row, ROWCOL col, ROWCOL otherRow, ROWCOL otherCol)
{
    return m_pData ? m_pData->CanChangeCurrentCell(entering != 0, row - 1, col - 1, otherRow - 1, otherCol - 1) : 0;
}

// Offers the key to the data first and to the base class only if the data declines. The key code
// is kept for the duration, since MoveCurrentCell passes it on, and the old one is restored for
// nested calls.
BOOL CPGrid::ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    int old = m_nKeyCode;
    m_nKeyCode = static_cast<int>(key);
    BOOL result = FALSE;
    if (m_pData && m_pData->OnGridKey(sender, message, key, repeat, flags))
        result = TRUE;
    else
        result = CPGridBase::ProcessKeys(sender, message, key, repeat, flags);
    m_nKeyCode = old;
    return result;
}

BOOL CPGrid::OnLButtonDownHit(ROWCOL row, ROWCOL col, UINT flags, CPoint point)
{
    if (!m_pData)
        return FALSE;
    // A click on a column heading sorts and is then used up, if the data sorts on clicks.
    // Otherwise the data is told of it and the kit goes on with its own handling.
    if (row == 0 && col >= 1)
    {
        if (m_pData->SortOnHeaderClick())
        {
            SortByColumn(col - 1);
            return TRUE;
        }
        m_pData->OnHeaderClick(flags, point);
        return FALSE;
    }
    m_pData->OnHeaderClick(flags, point);
    return FALSE;
}

// Sorts by a data column, then updates the heading's mark, the current cell and the row heights.
void CPGrid::SortByColumn(int col)
{
    if (!m_pData)
        return;
    ROWCOL r = 1, c = 1;
    bool had = GetKitCurrentCell(r, c);
    // Has to come before the sort: afterwards the same row number can belong to another record.
    TransferCurrentCell(TRUE);
    int row = had ? r - 1 : 0;
    if (m_pData->SortByColumn(col, row))
    {
        if (auto* header = static_cast<CPGridHeader*>(m_pHeader))
        {
            // The heading counts from 1, so no sort column, -1 in the data, becomes 0 with
            // direction 0. Data column 2 sorted downwards becomes column 3 with direction -1.
            header->sortColumn = m_pData->GetSortColumn() + 1;
            header->sortDirection = m_pData->GetSortColumn() < 0 ? 0 : m_pData->IsSortAscending() ? 1 : -1;
        }
        SetCurrentCell(row + 1, (had ? c : 1), GX_SCROLLINVIEW | GX_UPDATENOW);
    }
    TransferCurrentCell(TRUE);
    // Heights belong to row numbers, not to records, so they are fitted again after the rows have
    // changed places.
    FitRowHeights();
    Redraw();
}

// Acts when the button is released, and only on real cells; the press and the headings are
// answered with FALSE.
BOOL CPGrid::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point, bool released)
{
    if (!released || !m_pData || row < 1 || col < 1)
        return FALSE;
    // Recorded before the data's handler runs, so code called from there already finds this click.
    m_lastClick = LastClick{this, row, col, GetTickCountMs()};
    int saved = GetActivationMode();
    SetActivationMode(GetActivationModeOf(row, col));
    bool handled = m_pData->OnLeftButtonHit(row - 1, col - 1, point.x, point.y);
    SetActivationMode(saved);
    return handled;
}

BOOL CPGrid::OnRButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point, bool released)
{
    if (!m_pData)
        return FALSE;
    // Resetting the widths is all a heading menu offers, so when that is not possible the click is
    // used up without a menu.
    if (row == 0 && !m_pData->CanResetColumnWidths())
        return TRUE;
    if (row >= 1 && col >= 1 && m_pData->OnRightButtonHit(row - 1, col - 1, point.x, point.y))
        return TRUE;
    return CPGridBase::OnRButtonHitRowCol(row, col, flags, point, released);
}

BOOL CPGrid::OnCellDblClkHook(ROWCOL row, ROWCOL col)
{
    if (m_pData && m_pData->OnCellDoubleClick(row - 1, col - 1))
        return TRUE;
    return CPGridBase::OnCellDblClkHook(row, col);
}

BOOL CPGrid::OnRButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint)
{
    return m_pData && row >= 1 && col >= 1 && m_pData->OnCellRightDoubleClick(row - 1, col - 1);
}

// m_bFitAllowed comes from the data at AttachData and rules out dragging for the whole grid;
// beyond that the data decides column by column. The row headings cannot be resized.
BOOL CPGrid::OnTrackColWidth(ROWCOL col)
{
    return m_bFitAllowed && col >= 1 && (!m_pData || m_pData->CanResizeColumn(col - 1, 0));
}

void CPGrid::OnTrackColWidthEnd(ROWCOL col, int width)
{
    if (!m_pData || col < 1)
        return;
    // wxGrid gives no hook during the drag: the bounds apply when it ends.
    int lo = m_pData->GetMinRecordedWidth(col);
    int hi = m_pData->GetMaxRecordedWidth(col);
    // -1 means no limit. Without a lower one, 6 pixels keep the column wide enough to be grabbed
    // again.
    width = std::max(width, lo != -1 ? lo : 6);
    if (hi != -1)
        width = std::min(width, hi);
    // The right edge of the column is held 6 pixels inside the window. With a client width of 400,
    // a column at 350 dragged to 80 would end at 430, so it becomes 400 - 6 - 350 = 44.
    if (!m_pData->AllowTrackingBeyondWindow())
    {
        RECT rc;
        GetClientRect(&rc);
        CRect cell = CalcRectFromRowCol(1, col);
        if (!cell.IsRectEmpty() && cell.left + width > rc.right - 6)
            width = std::max(6, static_cast<int>(rc.right - 6 - cell.left));
    }
    // Repeated because an upper limit below 6 could have made the column narrower again.
    width = std::max(width, 6);
    // The data hears of the width before the window takes it, and again once it is set.
    // OnColumnResized is given the data's column number, AfterColumnResizeTo the window's.
    m_pData->OnColumnResized(col - 1, width);
    SetColWidth(col, width);
    OnCellStored(0, col);
    m_pData->AfterColumnResizeTo(col, width);
    m_pData->AfterColumnResize();
}

void CPGrid::OnBeforeScroll(int bar)
{
    (void)bar;
    // A scroll by the user in a grid without the focus, or without a valid current cell, first
    // brings the focus here and makes the first cell current. Scrolls that come from
    // SetCurrentCell do not count as missing focus.
    if ((!GridLibrary().settingCurrentCell && !IsFocusInGridKit()) || !HasValidCurrentCell())
    {
        SetFocus();
        SetCurrentCell(1, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
    }
}

void CPGrid::OnAfterScroll(int bar)
{
    (void)bar;
    CGridLibraryContext& lib = GridLibrary();
    // With frozen columns the whole grid is drawn anew after a scroll. The flag stops that redraw
    // from starting another one if it reports a scroll itself.
    if (GetFrozenCols() == 0 || lib.redrawingAfterScroll)
        return;
    lib.redrawingAfterScroll = true;
    Redraw();
    lib.redrawingAfterScroll = false;
}

BOOL CPGrid::OnTopRowChange(ROWCOL newTop)
{
    (void)newTop;
    return !(m_pData && m_pData->BlockVerticalScrolling());
}

void CPGrid::OnDrawHeadingRest(CDC& dc, const CRect& rect)
{
    // Paints the heading row beside the columns. This applies to the pixel-width layouts on
    // screen, not to fit mode 0 or to print.
    if (!m_pData || m_pData->GetFitMode() == 0 || IsPrinting() || rect.IsRectEmpty())
        return;
    dc.FillSolidRect(&rect, GetHeaderColor());
    if (Draw3dHeaders())
    {
        // A raised edge on the left; the bottom in the pen the row was drawn with.
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* previous = dc.SelectObject(&white);
        dc.MoveTo(rect.left, rect.top);
        dc.LineTo(rect.left, rect.bottom);
        // The white pen must be out of the device context before it is destroyed at the end of the
        // block.
        dc.SelectObject(previous);
        dc.MoveTo(rect.left, rect.bottom - 1);
        dc.LineTo(rect.right, rect.bottom - 1);
        return;
    }
    // Flat headings get two lines below, the second one pixel under the rectangle: with a bottom
    // of 20 they lie at 19 and 20.
    CPen lines(PS_SOLID, 1, m_gridLinePen.lopnColor);
    CPen* previous = dc.SelectObject(&lines);
    dc.MoveTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.right, rect.bottom - 1);
    dc.MoveTo(rect.left, rect.bottom);
    dc.LineTo(rect.right, rect.bottom);
    dc.SelectObject(previous);
}

// Controls inside the grid take their colours from the dialog around it. Static ones, and grids
// whose parent is not a CPDialog, get no brush.
HBRUSH CPGrid::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    auto* dialog = dynamic_cast<CPDialog*>(GetParent());
    if (dialog && kind != CTLCOLOR_STATIC)
        return dialog->OnCtlColor(dc, control, kind);
    return nullptr;
}

void CPGrid::OnGridActivate(BOOL active)
{
    if (m_pData)
        m_pData->OnGridActivate(active != 0);
}

// ---- Non-virtual operations ------------------------------------------------------------------------

bool CPGrid::GetCurrentCell(int& row, int& col)
{
    ROWCOL r = 0, c = 0;
    // Both are -1 when there is no current cell. If one lies outside the counts, its numbers are
    // still filled in but the answer is false, so callers must check the result.
    row = col = -1;
    if (!GetKitCurrentCell(r, c))
        return false;
    row = r - 1;
    col = c - 1;
    return r >= 1 && c >= 1 && r <= GetGridRowCount() && c <= GetGridColCount();
}

// Sets the current cell to itself again. With the focus in the grid it is activated; without it
// the quiet flag is held during the move. False means there was no usable current cell.
bool CPGrid::RestoreCurrentCell()
{
    ROWCOL r = 0, c = 0;
    if (!GetKitCurrentCell(r, c) || r < 1 || c < 1 || r > GetGridRowCount() || c > GetGridColCount())
        return false;
    if (IsFocusInGrid())
        return SetCurrentCell(r, c, GX_ACTIVE) != 0;
    CQuietMove quiet;
    return SetCurrentCell(r, c, 42) != 0;
}

bool CPGrid::MoveToCell(int row, int col)
{
    return SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW) != 0;
}

bool CPGrid::MoveToCellQuiet(int row, int col)
{
    CQuietMove quiet;
    return SetCurrentCell(row + 1, col + 1, 42) != 0;
}

void CPGrid::SetGridData(CPGridData* data)
{
    bool old = LockUpdate(true);
    // The old data is released only if it still points to this grid, so that another grid's link
    // survives.
    if (m_pData && m_pData != data && m_pData->GetGridWindow() == this)
        m_pData->SetGridWindowPointer(nullptr);
    m_pData = data;
    if (data)
        data->SetGridWindowPointer(this);
    Refresh();
    // The first row that scrolls: with 2 frozen rows, row 3.
    ScrollToTopRow((data ? data->GetFrozenRows() : 0) + 1);
    if (GetGridRowCount() >= 1 && GetGridColCount() >= 1)
    {
        ROWCOL r = 1, c = 1;
        if (!FindNextCell(GX_RIGHT, r, c))
            r = c = 1;
        CQuietMove quiet;
        // Goes straight to the kit rather than through SetCurrentCell, so the owner is not
        // notified and the dialog does not scroll merely because data was set.
        KitSetCurrentCell(r, c, GX_NOTIFY_OFF);
    }
    ApplySettings();
    LockUpdate(old);
    Redraw();
}

void CPGrid::InvalidateRow(int row)
{
    RedrawRange(CGridRange{row + 1, 1, row + 1, GetColCount()});
}

void CPGrid::InvalidateColumn(int col)
{
    RedrawRange(CGridRange{1, col + 1, GetRowCount(), col + 1});
}

void CPGrid::InvalidateCell(int row, int col)
{
    RedrawRowCol(row + 1, col + 1);
}

int CPGrid::GetColumnWidthPercent(int col)
{
    RECT rc;
    GetClientRect(&rc);
    if (rc.right <= 0)
        return 0;
    // Cut off, not rounded as in MulDiv100: 199 of 400 pixels gives 49.
    return static_cast<int>(GetColWidth(col + 1) * 100LL / rc.right);
}

// ---- Messages --------------------------------------------------------------------------------------

LRESULT CPGrid::OnGridSetFocus(WPARAM, LPARAM)
{
    // While the focus is changing hands, neither the parent is told nor the dialog scrolled.
    if (!m_focusChanging)
    {
        NotifyOwnerParent(CPM_GOTFOCUS);
        ROWCOL r = 0, c = 0;
        if (GetKitCurrentCell(r, c))
            MakeCellVisibleInDialog(r, c);
    }
    return Default();
}

LRESULT CPGrid::OnGridMouseWheel(WPARAM wParam, LPARAM)
{
    // The high word is signed, negative when the wheel turns towards the user. One message scrolls
    // one line, however large the delta is.
    short delta = static_cast<short>(HIWORD(wParam));
    SendMessage(WM_VSCROLL, delta <= 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return Default();
}

LRESULT CPGrid::OnGridContextMenu(WPARAM, LPARAM lParam)
{
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // Position -1, -1 marks a menu called up from the keyboard. Calls from the mouse carry a real
    // position and end here, since OnRButtonHitRowCol deals with right clicks.
    if (x != -1 || y != -1 || IsPrinting() || !HasValidCurrentCell())
        return 0;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    CRect cell = CalcRectFromRowCol(r, c);
    CRButtonMenu* menu = GetRButtonMenu(this, cell.CenterPoint().x, cell.CenterPoint().y);
    if (!menu)
        return 0;
    // The data's items come first, then the ancestors may add theirs; the menu opens only if there
    // are any.
    AddCellMenuItems(r - 1, c - 1);
    SendToAncestors(this, static_cast<WPARAM>(-1), -1);
    if (menu->HasItems())
        menu->TrackMenu();
    return 0;
}

LRESULT CPGrid::OnGridGetFont(WPARAM, LPARAM)
{
    return m_pTipFont ? reinterpret_cast<LRESULT>(m_pTipFont->GetSafeHandle()) : 0;
}

LRESULT CPGrid::OnPGridSize(WPARAM, LPARAM)
{
    if (m_bAttached && m_pData)
    {
        // Widths are fitted before heights because the height of a wrapped text depends on the
        // width of its column.
        if (m_pData->KeepsPercentWidths())
            FitColumnWidths();
        FitRowHeights();
    }
    return Default();
}

LRESULT CPGrid::OnGridDestroy(WPARAM wParam, LPARAM lParam)
{
    // Done before the kit takes the window down, while the columns still have their widths.
    if (m_pData)
        m_pData->SaveColumnWidths();
    // The kit's own handling closes an open cell edit, storing what was typed, while the page
    // and the data it shows still stand; the object may be deleted later, after them.
    return OnKitDestroy(wParam, lParam);
}

// Asks the parent whether a change may go ahead. On a read-only cell the data handles Enter
// instead, the answer is 0 and the parent is not asked; without a parent the answer is 1.
LRESULT CPGrid::OnPGridQueryChange(WPARAM wParam, LPARAM)
{
    if (HasValidCurrentCell())
    {
        ROWCOL r = 0, c = 0;
        GetKitCurrentCell(r, c);
        if (IsReadOnly(r - 1, c - 1))
        {
            OnEnterOnReadOnlyCell(r - 1, c - 1);
            return 0;
        }
    }
    HideOpenTitleTip();
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CPM_QUERYCHANGE, wParam, 0) : 1;
}

// wParam carries the row and lParam the column, both in the window's numbering, so the first cell
// is 1, 1.
LRESULT CPGrid::OnSetCurrentCellMsg(WPARAM wParam, LPARAM lParam)
{
    SetCurrentCell(static_cast<ROWCOL>(wParam), static_cast<ROWCOL>(lParam), GX_SCROLLINVIEW | GX_UPDATENOW);
    return 0;
}

BOOL CPGrid::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The ids of the cell menu's commands; the row commands 505 to 507 reach RowCommand under the
    // same numbers.
    switch (LOWORD(wParam))
    {
    case 504: ResetColumnWidths(); return TRUE;
    case 505: DeleteCurrentRow(); return TRUE;
    case 506: InsertRowAtCurrent(); return TRUE;
    case 507: InsertRowAfterCurrent(); return TRUE;
    default: return CPGridBase::OnCommand(wParam, lParam);
    }
}
