/*
 * Gives a CPGrid its content and behaviour: default answers to what the grid asks about a cell,
 * which a derived class can replace, and shared work on column widths, colours, the current cell,
 * export and printing. Rows and columns count from zero here and from one in the kit, so calls
 * into m_pGrid add one. Column widths come from the profile through SetColumnWidthsText into
 * m_pColumnWidths, serve GetColumnPixelWidth and the print percentages, and go back to the profile
 * as text. m_pGrid may be null, and GridLibrary() holds flags shared by all grids.
 */
#include "ui/controls/grids/PGridData.h"

#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"
#include "print/LinePrint.h"
#include "system/AppSupport.h"
#include "system/Export.h"
#include "system/MessageBox.h"
#include "system/OpenFolder.h"
#include "system/Path.h"
#include "system/Shell.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

CGridLibraryContext& GridLibrary()
{
    static CGridLibraryContext context;
    return context;
}

void ResetGridLibrary()
{
    GridLibrary() = CGridLibraryContext();
}

namespace {

// The limit of a value type's text (the widths of the value types).
int ColumnWidthForType(int type)
{
    switch (type)
    {
    case 2: case 4: return 14;
    case 6: return 10;
    case 7: return 8;
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 19: return 23;
    case 16: case 17: return 13;
    default: return -1;
    }
}

// Computes a * b / c with halves rounded away from zero for a positive c: 33 * 250 / 100 is (8250
// + 50) / 100 = 83. The product is taken in 64 bits so that it cannot overflow, and the quotient
// is clamped to int. A zero divisor gives -1.
int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    long long p = static_cast<long long>(a) * b;
    long long q = p >= 0 ? (p + c / 2) / c : (p - c / 2) / c;
    return static_cast<int>(std::clamp<long long>(q, INT32_MIN, INT32_MAX));
}

// Takes a 64-bit value so that a sum or a number read from text is limited to 0..32767 before it
// is narrowed to int.
int ClampWidth(long long w)
{
    return static_cast<int>(std::clamp<long long>(w, 0, 32767));
}

} // namespace

CPGridData::CPGridData()
    : m_shadeAlternateRows(GridLibrary().shadeAlternateRows), m_dateCellData(CPDateEx())
{
}

CPGridData::~CPGridData()
{
    // The grid's pointer back is cleared only while it still names this object; a grid that has
    // since been given other data keeps that.
    if (m_pGrid && m_pGrid->m_pData == this)
        m_pGrid->m_pData = nullptr;
}

bool CPGridData::StoreCellText(int, int, const CString&)
{
    return true;
}

CString& CPGridData::GetColumnHeading(CString& text, int)
{
    text.Empty();
    return text;
}

bool CPGridData::IsReadOnly(int, int)
{
    return true;
}

int CPGridData::GetCellType(int, int)
{
    return 1;
}

int CPGridData::GetMaxTextLength(int row, int col)
{
    // Only the low five bits select the limit: a type of 0x26 is looked up as 6 and gives 10.
    // CompleteCellStyle takes -1 as no limit.
    return ColumnWidthForType(GetCellType(row, col) & 0x1F);
}

bool CPGridData::GetCellAlignment(int, int, int&)
{
    return false;
}

bool CPGridData::GetCellVerticalAlignment(int, int, int&)
{
    return false;
}

int CPGridData::GetColumnHeaderAlignment(int)
{
    return 0;
}

CString& CPGridData::GetRowHeading(CString& text, int)
{
    text.Empty();
    return text;
}

int CPGridData::GetRowHeaderAlignment(int)
{
    return 0;
}

bool CPGridData::IsCellBold(int, int)
{
    return false;
}

bool CPGridData::IsCellItalic(int, int)
{
    return false;
}

bool CPGridData::IsCellWrapped(int, int)
{
    return true;
}

void CPGridData::AddCellMenuItems(int, int) {}

bool CPGridData::CanResetColumnWidths()
{
    return GetFitMode() != 0 && GetFitMode() != 1;
}

void CPGridData::AddResetWidthsItem(int)
{
    if (!m_pGrid || !m_pGrid->GetParent())
        return;
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu)
        return;
    if (menu->HasItems())
        menu->AddSeparator();
    menu->AddItem(LoadResString(604), 504, HasRecordedWidths(), m_pGrid);
}

// Clears all three fields together, because the readers test different ones: GetColumnPixelWidth
// looks at the array and the count, GetColumnWidthsText at the array and m_referenceWidth.
void CPGridData::DiscardColumnWidths()
{
    m_pColumnWidths.reset();
    m_nColumnWidths = 0;
    m_referenceWidth = 0;
}

void CPGridData::ResetColumnWidths()
{
    DiscardColumnWidths();
    if (!m_pGrid)
        return;
    m_pGrid->FitColumnWidths();
    if (CWnd* parent = m_pGrid->GetParent())
        parent->PostMessage(CPM_COLUMNSCHANGED, 0, 0);
}

bool CPGridData::OnButtonCell(int, int, int)
{
    return false;
}

bool CPGridData::ShowsTitleTip(int, int)
{
    return true;
}

CString& CPGridData::GetTipText(CString& text, int row, int col, bool& flag, bool*)
{
    flag = false;
    // Catches the last 101 row numbers an int can hold and, through the unsigned cast, negative
    // rows too, when col is the largest int. Such a pair names no cell, so it must not reach
    // GetCellText.
    if (static_cast<unsigned>(row) >= 0x7FFFFF9Bu && col == 0x7FFFFFFF)
    {
        text.Empty();
        return text;
    }
    return GetCellText(text, row, col);
}

// Returns -1 when it has no width to give: for a column outside the grid, for modes other than 3
// and 4, and in mode 4 for a column without a record. Mode 3 uses the recorded width or else a
// percentage of the usable width; mode 4 may spread spare room over the recorded widths.
int CPGridData::GetColumnPixelWidth(int col)
{
    if (col < 0 || col >= GetColCount())
        return -1;
    int mode = GetFitMode();
    if (mode == 3)
    {
        if (m_pColumnWidths && col < m_nColumnWidths)
        {
            int w = m_pColumnWidths[static_cast<size_t>(col)].width;
            int lo = GetMinRecordedWidth(col + 1), hi = GetMaxRecordedWidth(col + 1);
            // -1 means no bound. The upper bound is applied last and so wins if the two cross.
            if (lo != -1)
                w = std::max(w, lo);
            if (hi != -1)
                w = std::min(w, hi);
            return w;
        }
        int usable = GetUsableWidth();
        int w = MulDivRound(GetColumnPercent(col), usable, 100);
        // Percentages are rounded column by column, so their sum can miss the usable width. If it
        // is within 2 pixels, the last column takes the rest less one: two columns of 50 percent
        // in 301 pixels come to 151 each, and the last becomes 301 - 151 - 1 = 149.
        if (col == GetColCount() - 1)
        {
            long long others = 0;
            for (int i = 0; i < col; ++i)
                others += MulDivRound(GetColumnPercent(i), usable, 100);
            if (others < usable && std::llabs(others + w - usable) <= 2)
                w = static_cast<int>(usable - others - 1);
        }
        return w;
    }
    if (mode == 4 && m_pColumnWidths && m_nColumnWidths > 0 && col < m_nColumnWidths)
    {
        long long sum = 0;
        for (int i = 0; i < m_nColumnWidths; ++i)
            sum += m_pColumnWidths[static_cast<size_t>(i)].width;
        int usable = GetUsableWidth();
        // This changes state during a query. While m_referenceWidth is at least the sum, the
        // recorded widths are returned as they are, even in a wider grid. Once the grid has been
        // narrower than the columns, the reference drops below the sum and later widening is
        // shared out: with sum 300 and reference 400, a usable width of 250 makes it 299, and at
        // 500 the spare 200 pixels are spread.
        if (usable < sum && sum < m_referenceWidth && !GridLibrary().suppressWidthAdjust)
            m_referenceWidth = static_cast<int>(sum - 1);
        int w = m_pColumnWidths[static_cast<size_t>(col)].width;
        if (sum >= usable || m_referenceWidth >= sum)
            return w;
        // The division rounds down and the last column takes the remainder, so no pixel is lost:
        // three columns of 100 in 500 pixels have a share of 66, giving 166, 166 and 100 + 200 -
        // 132 = 168.
        long long share = (usable - sum) / m_nColumnWidths;
        if (col == m_nColumnWidths - 1)
            return ClampWidth(w + (usable - sum) - share * (m_nColumnWidths - 1));
        return ClampWidth(w + share);
    }
    return -1;
}

int CPGridData::GetColumnPercent(int)
{
    return 0;
}

int CPGridData::GetMinColumnWidth(int)
{
    return static_cast<int>(0x80000001u);
}

int CPGridData::GetMaxColumnWidth(int)
{
    return 0x7FFFFFFF;
}

int CPGridData::GetMinRecordedWidth(int)
{
    return -1;
}

int CPGridData::GetMaxRecordedWidth(int)
{
    return -1;
}

int CPGridData::GetColumnTwips(int col)
{
    int px = GetColumnPixelWidth(col);
    if (px == -1)
    {
        RECT rc{0, 0, 0, 0};
        if (m_pGrid && m_pGrid->m_hWnd)
            m_pGrid->GetClientRect(&rc);
        int width = rc.right > 0 ? rc.right : 1000;
        px = MulDivRound(GetColumnPercent(col), width, 100);
        px = std::max(px, GetMinRecordedWidth(col));
    }
    int dpi = ScreenDpiX;
    if (px == -1)
        px = dpi ? 40 * 1440 / dpi : 0;
    // Without a known resolution the answer is 0, not the -1 that MulDivRound would give.
    // Otherwise pixels become twips, 1440 to the inch: 100 pixels at 96 dpi are 1500.
    if (dpi == 0)
        return 0;
    return MulDivRound(px, 1440, dpi);
}

bool CPGridData::CanResizeColumn(int, int)
{
    return true;
}

void CPGridData::AfterColumnResize()
{
    if (!m_pGrid)
        return;
    if (GetFitMode() == 2)
        m_pGrid->FitColumnWidths();
    m_pGrid->Invalidate();
}

void CPGridData::AfterColumnResizeTo(int, int) {}

// Takes the widths the grid shows now as a new record; the old array goes, and its setByUser marks
// with it. The reference is at least 1, because GetColumnWidthsText reads 0 as no record. Without
// a grid the widths are 0.
void CPGridData::InitColumnWidths()
{
    int n = std::max(0, GetColCount());
    m_pColumnWidths = std::make_unique<CColumnWidth[]>(static_cast<size_t>(std::max(n, 1)));
    m_nColumnWidths = n;
    for (int i = 0; i < n; ++i)
        m_pColumnWidths[static_cast<size_t>(i)].width = m_pGrid ? m_pGrid->GetColWidth(i + 1) : 0;
    m_referenceWidth = std::max(1, GetUsableWidth());
}

void CPGridData::SetColumnWidth(int col, int width)
{
    int n = GetColCount();
    if (col < 0 || col >= n)
        return;
    InitColumnWidths();
    width = ClampWidth(width);
    CColumnWidth* w = m_pColumnWidths.get();
    if (GetFitMode() == 2 && col < n - 1)
    {
        // In mode 2 the column to the right pays for the change, so the pair keeps its total. With
        // widths 100 and 80, setting 130 leaves the neighbour 80 + 100 - 130 = 50; setting 190
        // would leave -10, and it stops at 3. This has to run before w[col].width is overwritten,
        // since it needs the old width.
        long long neighbour = static_cast<long long>(w[col + 1].width) + w[col].width - width;
        w[col + 1].width = ClampWidth(std::max<long long>(neighbour, 3));
    }
    w[col].width = width;
    w[col].setByUser = true;
    if (m_pGrid)
        if (CWnd* parent = m_pGrid->GetParent())
            parent->PostMessage(CPM_COLUMNSCHANGED, static_cast<WPARAM>(col), col);
}

bool CPGridData::CanSaveColumnWidths()
{
    return GetFitMode() != 0 && GetFitMode() != 1;
}

// Writes the record as count, two zeros, the widths and the reference, so widths 120 and 80 with a
// reference of 640 become 2;0;0;120;80;640. SetColumnWidthsText relies on this layout and skips
// the two zeros. The text is empty when nothing is recorded.
CString& CPGridData::GetColumnWidthsText(CString& text)
{
    text.Empty();
    if (m_referenceWidth == 0 || !m_pColumnWidths)
        return text;
    text.Format("%d;0;0", m_nColumnWidths);
    for (int i = 0; i < m_nColumnWidths; ++i)
    {
        CString part;
        part.Format(";%d", m_pColumnWidths[static_cast<size_t>(i)].width);
        text += part;
    }
    CString ref;
    ref.Format(";%d", m_referenceWidth);
    text += ref;
    return text;
}

// Reads back what GetColumnWidthsText wrote. A text whose count differs from the present number of
// columns, or that has too few fields, is ignored and leaves the record unchanged.
void CPGridData::SetColumnWidthsText(const CString& text)
{
    if (text.IsEmpty())
        return;
    std::vector<long long> fields;
    int start = 0;
    while (start <= text.GetLength())
    {
        int semi = text.Find(';', start);
        CString f = semi < 0 ? text.Mid(start) : text.Mid(start, semi - start);
        fields.push_back(std::strtoll(f.GetString(), nullptr, 10));
        if (semi < 0)
            break;
        start = semi + 1;
    }
    int n = GetColCount();
    if (fields.empty() || fields[0] != n || n < 0)
        return;
    // The widths start at field 3 and the reference follows them: with two columns it is field 5,
    // so at least six fields are needed.
    size_t refIndex = static_cast<size_t>(n) + 3;
    if (fields.size() <= refIndex)
        return;
    int ref = ClampWidth(fields[refIndex]);
    m_referenceWidth = ref;
    if (ref == 0)
        return;
    if (!m_pColumnWidths || m_nColumnWidths != n)
    {
        m_pColumnWidths = std::make_unique<CColumnWidth[]>(static_cast<size_t>(std::max(n, 1)));
        m_nColumnWidths = n;
    }
    for (int i = 0; i < n; ++i)
        m_pColumnWidths[static_cast<size_t>(i)].width = ClampWidth(fields[static_cast<size_t>(i) + 3]);
}

// Scales the recorded widths to percentages of their sum. Fractions are dropped, so the total can
// fall short of 100: three equal columns give 33 each, 99 in all. Without a record, or with a sum
// of 0, GetColumnPercent decides.
int CPGridData::GetPrintColumnPercent(int col)
{
    if (HasRecordedWidths() && col >= 0 && col < m_nColumnWidths)
    {
        long long sum = 0;
        for (int i = 0; i < m_nColumnWidths; ++i)
            sum += m_pColumnWidths[static_cast<size_t>(i)].width;
        if (sum > 0)
            return static_cast<int>(m_pColumnWidths[static_cast<size_t>(col)].width * 100LL / sum);
    }
    return GetColumnPercent(col);
}

bool CPGridData::SaveColumnWidths()
{
    if (!IsNotMode1() || !CanSaveColumnWidths() || m_columnWidthKey.IsEmpty())
        return false;
    CAppSupport* app = GetAppSupport();
    if (!app)
        return false;
    CString section = LoadResString(app->GetProfileSectionId());
    CString text;
    GetColumnWidthsText(text);
    return app->WriteProfileString(section, m_columnWidthKey, text.IsEmpty() ? nullptr : text.GetString());
}

bool CPGridData::LoadColumnWidths()
{
    // The old record goes before any test, so a refused or fruitless load leaves none behind. A
    // true result says that loading was allowed, not that a stored text was found.
    DiscardColumnWidths();
    if (!IsNotMode1() || !CanSaveColumnWidths() || m_columnWidthKey.IsEmpty())
        return false;
    if (CAppSupport* app = GetAppSupport())
    {
        CString section = LoadResString(app->GetProfileSectionId());
        CString text = app->GetProfileString(section, m_columnWidthKey, "");
        if (text.GetLength() > 400)
            text = text.Left(400);
        SetColumnWidthsText(text);
    }
    if (m_pGrid)
    {
        // Columns are fitted before rows, since the height of wrapped text depends on the width of
        // its column. Rows wait until there is a window.
        m_pGrid->FitColumnWidths();
        if (m_pGrid->m_hWnd)
            m_pGrid->FitRowHeights();
    }
    return true;
}

COLORREF CPGridData::GetCellTextColor(int row, int)
{
    CGridLibraryContext& lib = GridLibrary();
    // The methods called below can be overridden and may ask for a text colour again; the nested
    // call gets 0 at once. The flag is shared by all grids, so each path from here has to reach
    // the line that clears it.
    if (lib.colourReentry)
        return 0;
    lib.colourReentry = true;
    COLORREF result = 0;
    // As used here and in the background methods, tf and tu are the text colours with and without
    // the focus, bfe and bfr the backgrounds of editable and read-only cells with the focus, and
    // bu the background without it.
    COLORREF tf = 0, bfe = 0, bfr = 0, tu = 0, bu = 0;
    if (GetCurrentRowColors(tf, bfe, bfr, tu, bu) && IsCurrentRow(row))
    {
        if (!m_pGrid)
            result = tu;
        else if (HasFocus())
        {
            int r = -1, c = -1;
            bool editing = GetCurrentCell(r, c) && r == row && m_pGrid->IsEditorOpen();
            result = editing ? 0 : tf;
        }
        else
            result = tu;
    }
    lib.colourReentry = false;
    return result;
}

COLORREF CPGridData::GetColumnHeaderTextColor(int)
{
    return 0;
}

namespace {

COLORREF WindowColour()
{
    return GetSysColor(COLOR_WINDOW);
}

} // namespace

// The first match wins: a validation mark, the focused current cell, the current row, the shading
// of odd rows, then the window colour. A mark is therefore seen even on the cell that has the
// focus. A COLORREF holds red in its low byte, so 0xC0C0FF is a light red. The grey shading is
// used only if the system's window colour is white.
COLORREF CPGridData::GetEditableCellColor(int row, int col)
{
    if (IsCellMarked(row, col))
        return 0xC0C0FF;
    if (HasFocus() && IsCurrentCell(row, col))
        return GetColorTable().GetColor(kColorFocusBackground);
    COLORREF tf = 0, bfe = 0, bfr = 0, tu = 0, bu = 0;
    if (GetCurrentRowColors(tf, bfe, bfr, tu, bu) && IsCurrentRow(row))
        return HasFocus() ? bfe : bu;
    if (m_shadeAlternateRows && (row & 1) && WindowColour() == 0xFFFFFF)
        return 0xF4F4F4;
    return WindowColour();
}

COLORREF CPGridData::GetReadOnlyCellColor(int row, int col)
{
    if (IsCellMarked(row, col))
        return 0xC0C0FF;
    COLORREF tf = 0, bfe = 0, bfr = 0, tu = 0, bu = 0;
    if (GetCurrentRowColors(tf, bfe, bfr, tu, bu) && IsCurrentRow(row))
        return HasFocus() ? bfr : bu;
    if (m_shadeAlternateRows && (row & 1) && WindowColour() == 0xFFFFFF)
        return 0xF4F4F4;
    return WindowColour();
}

COLORREF CPGridData::GetColumnHeaderColor(int)
{
    return GetHeaderColor();
}

COLORREF CPGridData::GetRowHeaderColor(int)
{
    return GetHeaderColor();
}

// False means the current row is not highlighted. The arguments are then left untouched, so a
// caller may use the colours only after a true result.
bool CPGridData::GetCurrentRowColors(COLORREF&, COLORREF&, COLORREF&, COLORREF&, COLORREF&)
{
    return false;
}

bool CPGridData::IsCurrentRow(int row)
{
    int r = -1, c = -1;
    return GetCurrentCell(r, c) && r == row;
}

void CPGridData::RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol)
{
    (void)newCol;
    if (!m_pGrid)
        return;
    COLORREF a, b, c, d, e;
    // A highlighted row changes as a whole, so the row left and the row entered are both redrawn.
    // Without highlighting, or within one row, only the cell left is redrawn here. Just the result
    // of the call matters, not the colours.
    if (GetCurrentRowColors(a, b, c, d, e) && oldRow != newRow)
    {
        m_pGrid->RedrawRange(CGridRange{oldRow + 1, 1, oldRow + 1, GetColCount()});
        m_pGrid->RedrawRange(CGridRange{newRow + 1, 1, newRow + 1, GetColCount()});
    }
    else
        m_pGrid->RedrawRowCol(oldRow + 1, oldCol + 1);
    if (WantsRowChangeMessages() && oldRow != newRow)
        if (CWnd* owner = m_pGrid->m_pOwner)
        {
            // The control id goes in the low word and 1 in the high word. Both messages are sent,
            // not posted, so the owner has handled them before this returns.
            WPARAM wp = MAKEWPARAM(static_cast<unsigned>(m_pGrid->m_nControlId), 1);
            owner->SendMessage(CPM_CHANGED, wp, reinterpret_cast<LPARAM>(m_pGrid->m_hWnd));
            owner->SendMessage(CPM_EDITDONE, wp, reinterpret_cast<LPARAM>(m_pGrid->m_hWnd));
        }
}

CImageList* CPGridData::GetCellButtonImages(int, int)
{
    return nullptr;
}

bool CPGridData::CanMoveCurrentCell(int, int, int, int, int)
{
    return true;
}

bool CPGridData::MovesOnUpDownKeys(void*, UINT, UINT, UINT)
{
    return false;
}

bool CPGridData::MovesOnLeftRightKeys(void*, UINT, UINT, UINT)
{
    return false;
}

bool CPGridData::OnGridKey(CWnd*, UINT message, UINT key, UINT, UINT)
{
    if (message == WM_KEYDOWN && (key == VK_RETURN || key == VK_TAB))
        RestoreCurrentCell();
    return false;
}

int CPGridData::GetRowHeight(int)
{
    return -1;
}

bool CPGridData::IsReadOnlyCellDisabled(int, int)
{
    return ReadOnlyCellsDisabled();
}

void CPGridData::OnEnterOnReadOnlyCell(int, int) {}

int CPGridData::GetActivationMode(int, int)
{
    return GetDefaultActivationMode();
}

int CPGridData::GetCellControl(int, int)
{
    return 608;
}

int CPGridData::GetHeaderControl(int, int)
{
    return 730;
}

CString& CPGridData::GetChoiceList(CString& text, int, int)
{
    text.Empty();
    return text;
}

int CPGridData::GetComboDropWidth(int, int)
{
    return -1;
}

bool CPGridData::CenterCheckBoxes(int, int)
{
    return GridLibrary().centerCheckBoxes;
}

CPDateControlData* CPGridData::GetDateCellData(int, int)
{
    return &m_dateCellData;
}

void CPGridData::AdjustDropDownRect(int, int, CRect&) {}

bool CPGridData::FillComboList(int, int, int, CPComboDialogList*, char* typed, const CString&)
{
    // This call owns typed and has to free it, so an override must do so too. The buffer must come
    // from malloc or be null.
    std::free(typed);
    return false;
}

bool CPGridData::GetComboValueColumn(int, int, int, int& column)
{
    column = 0;
    return false;
}

bool CPGridData::GetComboRowText(int, int, int, const CString&, CString& text)
{
    text.Empty();
    return false;
}

bool CPGridData::GetComboListHeader(int, int, int, CString& text)
{
    text.Empty();
    return false;
}

bool CPGridData::GetComboListColumns(int, int, int, void*)
{
    return false;
}

bool CPGridData::OnComboNewPressed(int, int, int)
{
    return false;
}

bool CPGridData::ShowComboNewButton(int, int, int)
{
    return false;
}

CString& CPGridData::GetComboNewCaption(CString& text, int, int, int)
{
    text.Empty();
    return text;
}

bool CPGridData::HasComboAutoDropSetting(int, int, int)
{
    return false;
}

bool* CPGridData::GetComboAutoDropSetting(int, int, int)
{
    return nullptr;
}

void* CPGridData::GetDialogComboControl(int, int)
{
    return m_pGrid ? m_pGrid->m_pDialogCombos[0] : nullptr;
}

CString& CPGridData::GetDialogComboText(CString& text, int, int)
{
    text.Empty();
    if (m_pGrid)
        if (CGridCellControl* c = m_pGrid->GetRegisteredControl(612))
            text = c->GetEditText();
    return text;
}

bool CPGridData::IsCellMarked(int row, int col)
{
    if (!m_pGrid || !m_pValidationOwner)
        return false;
    int id = m_pGrid->m_nControlId;
    // Errors mark the cell at any time, warnings only while the owner wants them shown.
    if (m_pValidationOwner->FindCellError(id, row, col))
        return true;
    return m_pValidationOwner->ShowWarningMarks() && m_pValidationOwner->FindCellWarning(id, row, col);
}

CString& CPGridData::GetCornerText(CString& text)
{
    text.Empty();
    return text;
}

// Runs when the grid gains or loses activation. A current cell outside the present rows and
// columns is cleared. False comes back only when the current cell could not be transferred. In
// activation mode 4 the cell is opened later, through ReopenCurrentCell.
bool CPGridData::OnGridActivate(bool active)
{
    // m_activating is set while ReopenCurrentCell moves the current cell; an activation set off by
    // that move ends here instead of queuing another.
    if (!m_pGrid || m_activating)
        return true;
    const int rows = GetRowCount(), cols = GetColCount();
    ROWCOL r = 0, c = 0;
    const bool valid = m_pGrid->GetKitCurrentCell(r, c) && r >= 1 && c >= 1 && r <= rows && c <= cols;
    if (!valid)
        m_pGrid->ClearKitCurrentCell();
    COLORREF a, b, cc, d, e;
    if (GetCurrentRowColors(a, b, cc, d, e) && valid)
        m_pGrid->RedrawRange(CGridRange{r, 1, r, cols});
    if (!active)
        return true;
    if (!m_pGrid->IsPrinting() && valid && !m_pGrid->TransferCurrentCell(TRUE))
        return false;
    if (GetActivationMode(static_cast<int>(r) - 1, static_cast<int>(c) - 1) != 4)
        return true;
    // The grid closes an open cell whose window loses the focus, and the focus may still be
    // moving: the cell opens again once the events of the move are handled.
    CPGrid* grid = m_pGrid;
    // The queued call asks the grid for its data anew instead of capturing this, because the data
    // may have been replaced or destroyed by then. The position is copied, as the locals are gone
    // when it runs.
    grid->CallLater([grid, r, c, valid] {
        if (CPGridData* data = grid->GetGridData())
            data->ReopenCurrentCell(r, c, valid);
    });
    return true;
}

bool CPGridData::ReopenCurrentCell(ROWCOL r, ROWCOL c, bool wasInside)
{
    // The state is tested again because time has passed since the call was queued: the focus may
    // have gone elsewhere, printing begun or an editor opened.
    if (!m_pGrid || m_activating || m_pGrid->IsPrinting() || !m_pGrid->IsFocusInGridKit() || m_pGrid->IsEditorOpen())
        return false;
    const int rows = GetRowCount(), cols = GetColCount();
    // The clamps below need an upper limit of at least 1; std::clamp is undefined if the limits
    // cross.
    if (rows < 1 || cols < 1)
        return false;
    // A cell made current since the activation was asked for is the one to open.
    ROWCOL nowRow = 0, nowCol = 0;
    if (m_pGrid->GetKitCurrentCell(nowRow, nowCol) && nowRow >= 1 && nowCol >= 1 && nowRow <= static_cast<ROWCOL>(rows) &&
        nowCol <= static_cast<ROWCOL>(cols))
    {
        r = nowRow;
        c = nowCol;
        wasInside = true;
    }
    // The cell the grid had, brought back within the counts, becomes current again.
    r = std::clamp<ROWCOL>(r, 1, rows);
    c = std::clamp<ROWCOL>(c, 1, cols);
    m_activating = true;
    bool set = m_pGrid->SetCurrentCell(r, c, GX_SCROLLINVIEW | GX_UPDATENOW) != 0;
    if (!set)
    {
        // The nearest cell that can be entered, from there on or from the top.
        m_pGrid->Refresh();
        ROWCOL nr = r, nc = c;
        if (m_pGrid->FindNextCell(GX_RIGHT, nr, nc) || (nr = 1, nc = 1, m_pGrid->FindNextCell(GX_RIGHT, nr, nc)))
            set = m_pGrid->SetCurrentCell(nr, nc, GX_SCROLLINVIEW | GX_UPDATENOW) != 0;
    }
    m_activating = false;
    // Only where the grid had a current cell does the editor open; otherwise the cell is just made
    // current. The move itself may have opened the editor, and then it is not activated again.
    if (!set || !wasInside || GetActivationMode(static_cast<int>(r) - 1, static_cast<int>(c) - 1) != 4)
        return set;
    return m_pGrid->IsEditorOpen() || m_pGrid->ActivateCurrentCellControl();
}

int CPGridData::CanChangeCurrentCell(bool, int, int, int, int)
{
    return 0;
}

CString& CPGridData::GetCellTextCopy(CString& text, int row, int col)
{
    return GetCellText(text, row, col);
}

bool CPGridData::ClearModified()
{
    m_modified = false;
    return true;
}

int CPGridData::SpareHook3(int, int)
{
    return 0;
}

bool CPGridData::GetNoteMark(int, int, bool&, CString& text)
{
    text.Empty();
    return false;
}

bool CPGridData::CanStartEditing(int, int)
{
    return true;
}

bool CPGridData::SortByColumn(int, int&)
{
    return true;
}

CString& CPGridData::GetSortMark(CString& text, int col)
{
    text.Empty();
    if (m_sortColumn != -1 && col == m_sortColumn)
        text = m_sortAscending ? " (s)" : " (f)";
    return text;
}

bool CPGridData::GetCoveredRange(int windowRow, int windowCol, CGridRange& range)
{
    if (!m_pGrid)
    {
        range = CGridRange{windowRow, windowCol, windowRow, windowCol};
        return true;
    }
    // The qualified call reaches the kit's version directly, without virtual dispatch, so an
    // override in CPGrid is not entered. Rows and columns count from one here.
    return m_pGrid->CGridKitWnd::GetCoveredCellsRowCol(windowRow, windowCol, range) != 0;
}

int CPGridData::ForwardToKit(void*)
{
    return 0;
}

void CPGridData::CompleteCellStyle(CGridCellStyle& style, int row, int col)
{
    int max = GetMaxTextLength(row, col);
    if (max != -1)
        style.SetMaxLength(max);
    style.SetWrapText(IsCellWrapped(row, col));
}

bool CPGridData::OnLeftButtonHit(int, int, int, int)
{
    return false;
}

bool CPGridData::OnCellDoubleClick(int, int)
{
    return false;
}

bool CPGridData::OnRightButtonHit(int, int, int, int)
{
    return false;
}

bool CPGridData::OnCellRightDoubleClick(int, int)
{
    return false;
}

bool CPGridData::CanEndEditing(int, int, int, int)
{
    return false;
}

bool CPGridData::OnCellModified(int, int)
{
    return false;
}

void CPGridData::OnHeaderClick(UINT, CPoint) {}

bool CPGridData::SearchOnTyping(int, int)
{
    return false;
}

// Makes the next row current whose text in this column begins with prefix, ignoring case and
// leading blanks, and returns that text without the blanks. No match leaves the current cell alone
// and the text empty.
CString& CPGridData::FindRowByPrefix(CString& text, const CString& prefix, int col)
{
    text.Empty();
    if (!m_pGrid || prefix.IsEmpty())
        return text;
    int rows = GetRowCount();
    int current = -1, c = -1;
    GetCurrentCell(current, c);
    // The search begins below the current row and wraps, with the current row tried last, so
    // repeating a prefix steps through the matches. In five rows with row 3 current the order is
    // 4, 0, 1, 2, 3.
    int start = (current < 0 || current >= rows - 1) ? 0 : current + 1;
    if (current >= rows)
        start = 0;
    for (int k = 0; k < rows; ++k)
    {
        int r = (start + k) % rows;
        CString cell;
        GetCellText(cell, r, col);
        cell.TrimLeft();
        if (cell.GetLength() < prefix.GetLength())
            continue;
        if (CompareNoCaseSv(cell.Left(prefix.GetLength()), prefix) == 0)
        {
            m_pGrid->SetCurrentCell(r + 1, col + 1, 58);
            text = cell;
            return text;
        }
    }
    return text;
}

bool CPGridData::SpareHook4(int, int)
{
    return false;
}

CString& CPGridData::GetPrintFontName(CString& text)
{
    text = "Arial";
    return text;
}

// ---- Non-virtual operations ------------------------------------------------------------------

bool CPGridData::GetCurrentCell(int& row, int& col)
{
    // Both are -1 before the first return; GoFirst and GoLast ignore the result and turn a column
    // of -1 into 0.
    row = col = -1;
    if (!m_pGrid)
        return false;
    return m_pGrid->GetCurrentCell(row, col);
}

bool CPGridData::IsCurrentCell(int row, int col)
{
    int r = -1, c = -1;
    return GetCurrentCell(r, c) && r == row && c == col;
}

bool CPGridData::IsCurrentCellRow(int row)
{
    return IsCurrentRow(row);
}

bool CPGridData::IsCurrentCellCol(int col)
{
    int r = -1, c = -1;
    return GetCurrentCell(r, c) && c == col;
}

bool CPGridData::MoveCurrentCell(int row, int col)
{
    return m_pGrid && m_pGrid->SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW);
}

bool CPGridData::MoveCurrentCellQuiet(int row, int col)
{
    if (!m_pGrid)
        return false;
    // The old value is put back instead of false, so a quiet move inside another does not end the
    // outer one's quiet. The flag is shared by all grids.
    bool old = GridLibrary().quietMove;
    GridLibrary().quietMove = true;
    bool ok = m_pGrid->SetCurrentCell(row + 1, col + 1, 42);
    GridLibrary().quietMove = old;
    return ok;
}

bool CPGridData::CanGoFirst()
{
    if (GetRowCount() <= 0)
        return false;
    int r = -1, c = -1;
    // Without a current cell the answer is true as long as there are rows. CanGoNext and
    // CanGoPrevious, by contrast, need a current cell to count from.
    if (!m_pGrid || !GetCurrentCell(r, c))
        return true;
    return r != 0;
}

bool CPGridData::CanGoLast()
{
    if (GetRowCount() <= 0)
        return false;
    int r = -1, c = -1;
    if (!m_pGrid || !GetCurrentCell(r, c))
        return true;
    return r != GetRowCount() - 1;
}

bool CPGridData::CanGoNext()
{
    int r = -1, c = -1;
    return m_pGrid && GetCurrentCell(r, c) && r + 1 < GetRowCount();
}

bool CPGridData::CanGoPrevious()
{
    int r = -1, c = -1;
    return m_pGrid && GetCurrentCell(r, c) && r > 0;
}

bool CPGridData::GoFirst()
{
    if (!CanGoFirst())
        return false;
    int r = -1, c = -1;
    GetCurrentCell(r, c);
    return MoveCurrentCell(0, std::max(c, 0));
}

bool CPGridData::GoLast()
{
    if (!CanGoLast())
        return false;
    int r = -1, c = -1;
    GetCurrentCell(r, c);
    return MoveCurrentCell(GetRowCount() - 1, std::max(c, 0));
}

bool CPGridData::GoNext()
{
    int r = -1, c = -1;
    return GetCurrentCell(r, c) && MoveCurrentCell(r + 1, c);
}

bool CPGridData::GoPrevious()
{
    int r = -1, c = -1;
    return GetCurrentCell(r, c) && MoveCurrentCell(r - 1, c);
}

bool CPGridData::RestoreCurrentCell()
{
    return m_pGrid ? m_pGrid->RestoreCurrentCell() : true;
}

bool CPGridData::HasFocus()
{
    return m_pGrid && m_pGrid->m_hWnd && m_pGrid->IsFocusInGrid();
}

void CPGridData::Invalidate()
{
    if (m_pGrid)
        m_pGrid->Redraw();
}

CWnd* CPGridData::GetParentWindow()
{
    // Null until the grid has a window. dynamic_cast passes null on, so the typed methods below
    // give null for a missing parent as well as for one of another class.
    return m_pGrid && m_pGrid->m_hWnd ? m_pGrid->GetParent() : nullptr;
}

COLORREF CPGridData::GetOwnerDialogBackground()
{
    if (CPDialog* dialog = GetParentPDialog())
        return dialog->GetPanelColor();
    return DialogLibrary().defaultBackgroundColour;
}

CDialog* CPGridData::GetParentDialog()
{
    return dynamic_cast<CDialog*>(GetParentWindow());
}

CPDialog* CPGridData::GetParentPDialog()
{
    return dynamic_cast<CPDialog*>(GetParentWindow());
}

CView* CPGridData::GetParentView()
{
    return dynamic_cast<CView*>(GetParentWindow());
}

CWnd* CPGridData::GetParentAppView()
{
    return dynamic_cast<CView*>(GetParentWindow());
}

int CPGridData::GetUsableWidth()
{
    RECT rc{0, 0, 0, 0};
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->GetClientRect(&rc);
    int w = rc.right - rc.left;
    if (ShowRowHeaders())
        w -= GetRowHeaderWidth();
    // Without a window the rectangle stays empty, and wide row headings can use up a small one;
    // the callers still get a width of at least 1.
    return std::max(1, w);
}

int CPGridData::PixelsToPercent(int pixels)
{
    int screen = GetSystemMetrics(SM_CXSCREEN);
    return screen > 0 ? MulDivRound(pixels, 100, screen) : 0;
}

void CPGridData::RefreshCurrentCellControl()
{
    int r = -1, c = -1;
    if (!m_pGrid || m_pGrid->IsPrinting() || !GetCurrentCell(r, c))
        return;
    if (CGridCellControl* control = m_pGrid->GetCurrentCellControl())
        control->Refresh();
}

void CPGridData::RefreshActiveCellControl()
{
    int r = -1, c = -1;
    if (!m_pGrid || m_pGrid->IsPrinting() || !GetCurrentCell(r, c))
        return;
    // Unlike RefreshCurrentCellControl, this leaves a control alone that is current but not
    // active.
    if (CGridCellControl* control = m_pGrid->GetCurrentCellControl(); control && control->IsActive())
        control->Refresh();
}

// ---- Export -----------------------------------------------------------------------------------

int CPGridData::Export(CWnd* parent, CPExportSettings& settings, CPExport& exporter, int count, int index,
                       const char*)
{
    // Several grids can go into one file: the call with index 0 opens it, each call appends
    // headings and rows, and the one with index count - 1 finishes it. The same exporter must
    // therefore be passed throughout, in order of index. The result is 1 when done, 0 on failure
    // and 2 when no file was selected.
    bool first = index == 0;
    bool last = index == count - 1;
    CWaitCursor wait;
    if (first)
    {
        exporter.mode = settings.kind;
        exporter.columnCount = GetColCount();
        exporter.lineCount = 0;
        if (settings.kind == 2)
            exporter.decimalChar = '.';
        else
            exporter.TakeDecimalSeparator();
        if (settings.kind == 2 && exporter.columnCount > 256)
        {
            WarningBox(LoadResString(930));
            return 0;
        }
        if (settings.kind == 0 || settings.kind == 2)
        {
            CString pattern = LoadResString(settings.kind == 2 ? 926 : 928);
            CString filter = LoadResString(settings.kind == 2 ? 927 : 929);
            if (!SelectExportFile(parent, settings.fileName, settings.alwaysAsk, pattern, filter, settings.title))
                return 2;
        }
        if (!exporter.Open(settings.fileName))
            return 0;
    }
    int cols = GetColCount();
    for (int c = 0; c < cols; ++c)
    {
        CString heading;
        GetColumnHeading(heading, c);
        if (!exporter.AppendValue(heading, 1, c))
            return 0;
    }
    if (!exporter.EndLine())
        return 0;
    int rows = GetRowCount();
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            CString text;
            GetCellText(text, r, c);
            if (!exporter.AppendValue(text, GetCellType(r, c), c))
                return 0;
        }
        if (!exporter.EndLine())
            return 0;
    }
    if (last)
    {
        // The question comes after Finish has succeeded, so that the file is complete when the
        // user opens it. Button 1 opens the file, button 2 its folder.
        if (!exporter.Finish())
            return 0;
        if (settings.kind == 2 && settings.askAfterwards)
        {
            int button = PMessageBoxInfoRes(931, 932, 0, 3);
            if (button == 1)
                ShellOpen(settings.fileName);
            else if (button == 2)
                OpenFolderWindow(GetFolderOfPath(settings.fileName), true, true);
        }
    }
    return 1;
}

int CPGridData::ExportDefault(CWnd* parent, CPExportSettings& settings)
{
    CPExport exporter;
    return Export(parent, settings, exporter, 1, 0, nullptr);
}

// ---- Printing ---------------------------------------------------------------------------------

void CPGridData::PrintColumnEdges(std::vector<int>& left, std::vector<int>& right)
{
    // Turns the percentages into running edges, each column starting where the one before ended.
    // The stretch column gets what the others leave of 100, or nothing if they use it up: 20,
    // stretch and 30 give the edges 0-20, 20-70 and 70-100.
    int n = GetColCount();
    left.assign(static_cast<size_t>(n), 0);
    right.assign(static_cast<size_t>(n), 0);
    int s = GetStretchColumn();
    long long sum = 0;
    for (int i = 0; i < n; ++i)
        if (i != s)
            sum += GetPrintColumnPercent(i);
    int capped = static_cast<int>(std::min<long long>(sum, 100));
    int edge = 0;
    for (int i = 0; i < n; ++i)
    {
        left[static_cast<size_t>(i)] = edge;
        long long r = i == s ? static_cast<long long>(edge) + (100 - capped)
                             : static_cast<long long>(edge) + GetPrintColumnPercent(i);
        edge = static_cast<int>(std::clamp<long long>(r, INT32_MIN / 2, INT32_MAX / 2));
        right[static_cast<size_t>(i)] = edge;
    }
}

int CPGridData::Print(int)
{
    int rows = GetRowCount(), cols = GetColCount();
    CLinePrint* lp = GetLinePrint();
    if (rows < 1 || cols < 1 || !lp)
        return 1;
    double factor = GetRowHeightFactor();
    // The line spacing belongs to the object from GetLinePrint and is changed for every row, so it
    // is put back at the end.
    int savedSpacing = lp->m_lineSpacing;
    lp->m_lineSpacing = static_cast<int>(GetDefaultRowPercent() * factor);
    CString face;
    GetPrintFontName(face);
    int points = GetPrintFontSize();
    SetFont(face, 0x20, points, false, false, false, false);
    std::vector<int> left, right;
    PrintColumnEdges(left, right);
    if (PrintColumnHeadings())
    {
        SetFont(face, 0x20, points, false, false, false, false);
        for (int c = 0; c < cols; ++c)
        {
            CString h;
            GetColumnHeading(h, c);
            // A single-line text sits at the bottom of its line: bottom-aligned, it stays
            // inside its frame instead of hanging below it.
            DrawCell(left[static_cast<size_t>(c)], right[static_cast<size_t>(c)], 0, 0, 0, 0, DT_BOTTOM, h, kNoFill, 1,
                     true);
        }
        NewLine(100);
    }
    for (int r = 0; r < rows; ++r)
    {
        // Each row is gone through twice. The first pass finds the largest number of lines a cell
        // needs, because the line spacing has to be set before the second pass draws.
        int lines = 1;
        for (int c = 0; c < cols; ++c)
        {
            CString text;
            GetCellText(text, r, c);
            int last = c;
            CGridRange range;
            // The range counts from one and includes its right column, so right - 1 is the last
            // column from zero: a range up to 4 ends at index 3. The text is then measured over
            // the joined width.
            if (m_pGrid && GetCoveredRange(r + 1, c + 1, range) && range.right > range.left)
                last = std::min(cols - 1, range.right - 1);
            CGridCellStyle style;
            CompleteCellStyle(style, r, c);
            int x1 = left[static_cast<size_t>(c)], x2 = right[static_cast<size_t>(last)];
            if (style.wrap == 0 || x2 <= x1)
                continue;
            int n = lp->CountTextLines(text.IsEmpty() ? "X" : text.GetString(), face, points, x1, x2,
                                       IsCellBold(r, c), false, false, 25);
            lines = std::max(lines, n);
        }
        int h = GetRowHeight(r);
        if (h == -1)
            h = GetDefaultRowPercent();
        int x = static_cast<int>(h * factor);
        if (lines == 1)
            lp->m_lineSpacing = x;
        else
        {
            // Each line beyond the first adds 110: three lines with x at 100 come to 2 * 110 + 100
            // = 320.
            lp->m_lineSpacing = (lines - 1) * 110 + x;
            KeepLines(1);
        }
        for (int c = 0; c < cols; ++c)
        {
            int borders[4] = {5, 5, 5, 5};  // left, top, right, bottom
            CGridCellStyle style;
            CompleteCellStyle(style, r, c);
            if (style.HasBorders())
            {
                // The style lists its borders left, right, top, bottom.
                if (style.borders[0] >= 0) borders[0] = style.borders[0];
                if (style.borders[1] >= 0) borders[2] = style.borders[1];
                if (style.borders[2] >= 0) borders[1] = style.borders[2];
                if (style.borders[3] >= 0) borders[3] = style.borders[3];
            }
            int last = c;
            CGridRange range;
            if (m_pGrid && GetCoveredRange(r + 1, c + 1, range) &&
                (range.right > range.left || range.bottom > range.top))
            {
                // A range joined across columns is drawn once per row, by its leftmost column, and
                // the others are skipped.
                if (c + 1 != range.left)
                    continue;
                last = std::min(cols - 1, range.right - 1);
                if (range.bottom > range.top)
                {
                    // In a range joined over rows the style's top border is kept for the first row
                    // and the bottom one for the last; the edges between go back to 5.
                    if (r + 1 != range.top)
                        borders[1] = 5;
                    if (r + 1 != range.bottom)
                        borders[3] = 5;
                }
            }
            bool flag = false;
            CString mark;
            if (GetNoteMark(r, c, flag, mark) && !mark.IsEmpty())
            {
                int px = 0, py = 0, page = 0;
                // The position is saved and set back around the mark, so that the cell itself is
                // drawn from the same place as without one. The mark also changes the font, so the
                // cell's own font is set after it.
                lp->GetPosition(&px, &py, &page);
                lp->MoveTo(px + 25, py + 10, page);
                SetFont(face, 0x20, 4, false, false, false, false);
                PrintText(mark, 0);
                lp->MoveTo(px, py, page);
            }
            SetFont(face, 0x20, points, IsCellBold(r, c), IsCellItalic(r, c), false, false);
            CString text;
            GetCellText(text, r, c);
            // For control 611 a 1 is printed as X and a 0 as a blank.
            if ((text == "0" || text == "1") && GetCellControl(r, c) == 611)
                text = text == "1" ? "X" : "";
            if (text.IsEmpty())
                text = " ";
            int align = 0;
            // Without an alignment of its own, a cell of type 1 is set left and other types right,
            // 2 being DT_RIGHT.
            if (!GetCellAlignment(r, c, align))
                align = (GetCellType(r, c) & 0x1F) == 1 ? 0 : 2;
            if (style.hAlign >= 0)
                align |= style.hAlign == 1 ? 1 : style.hAlign == 2 ? 2 : 0;
            bool wrap = style.wrap != 0;
            DrawCell(left[static_cast<size_t>(c)], right[static_cast<size_t>(last)], borders[0], borders[1], borders[2],
                     borders[3], static_cast<UINT>(align) | DT_BOTTOM, text, kNoFill, 1, wrap);
        }
        NewLine(100);
    }
    lp->m_lineSpacing = savedSpacing;
    return 1;
}

int CPGridData::PrintColumnHeadingRow()
{
    int rows = GetRowCount(), cols = GetColCount();
    CLinePrint* lp = GetLinePrint();
    if (rows < 1 || cols < 1 || !lp)
        return 1;
    double factor = GetRowHeightFactor();
    int savedSpacing = lp->m_lineSpacing;
    int x = static_cast<int>(GetDefaultRowPercent() * factor);
    lp->m_lineSpacing = x;
    CString face;
    GetPrintFontNameCopy(face);
    int points = GetPrintFontSizeCopy();
    SetFont(face, 0x20, points, false, false, false, false);
    std::vector<int> left, right;
    PrintColumnEdges(left, right);
    SetFont(face, 0x20, points, HeadersBold(), false, false, false);
    int lines = 1;
    for (int c = 0; c < cols; ++c)
    {
        CString h;
        GetColumnHeading(h, c);
        lines = std::max(lines, lp->CountTextLines(h.IsEmpty() ? "X" : h.GetString(), face, points,
                                                   left[static_cast<size_t>(c)], right[static_cast<size_t>(c)],
                                                   HeadersBold(), false, false, 25));
    }
    if (lines != 1)
    {
        // KeepLines gets the number of lines while the spacing stands for a single default line;
        // only then is the spacing set to the whole row. With a default of 100, a factor of 1.5
        // and three lines that is 150 + 2 * 100 = 350.
        lp->m_lineSpacing = GetDefaultRowPercent();
        KeepLines(lines);
        lp->m_lineSpacing = x + GetDefaultRowPercent() * (lines - 1);
    }
    SetFont(face, 0x20, points, HeadersBold(), false, false, false);
    for (int c = 0; c < cols; ++c)
    {
        CString h;
        GetColumnHeading(h, c);
        if (h.IsEmpty())
            h = " ";
        // The 8 is DT_BOTTOM, the flag Print passes by name.
        DrawCell(left[static_cast<size_t>(c)], right[static_cast<size_t>(c)], 5, 5, 5, 0,
                 static_cast<UINT>(GetColumnHeaderAlignment(c) | 8), h, kNoFill, 1, true);
    }
    NewLine(100);
    lp->m_lineSpacing = savedSpacing;
    return 1;
}
