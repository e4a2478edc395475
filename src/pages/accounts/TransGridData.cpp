/*
 * Presents a transaction copy as grid cells and writes typed cells back into it. Grid columns are
 * first translated to logical columns, because the dimension columns appear only when the closing
 * uses them. The row after the last transaction row is an entry row that shows the balancing
 * amount and becomes a real row once something is typed there. A stored cell ends in a
 * recalculation, a redraw and the callback to the owner. A declined account creation is remembered
 * across calls, so that a row change right afterwards can lead back to the cell.
 */
#include "pages/accounts/TransGridData.h"

#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "pages/accounts/AccountDialogs.h"
#include "platform/os/Clock.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "platform/gui/PaintDC.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {
constexpr UINT IDS_TRANS_GRID_HEADINGS = 61952;
constexpr UINT IDS_ACCOUNT_MISSING_CREATE = 61953;
constexpr UINT IDS_DELETE_ROW = 61954;
constexpr UINT IDS_DELETE_ROW_ITEM = 61955;
constexpr UINT IDS_OK_CANCEL = 61936;
constexpr UINT IDS_YES_NO = 61903;
constexpr uint32_t kDeclineReturnMs = 100;

constexpr int kTypeText = 1;
constexpr int kTypeInteger = 6;
constexpr int kTypeAmount = 10;
constexpr int kNumberCellLength = 23;
constexpr int kRowTextLength = 30;
// Indexed by logical column, not by grid column. The account name has 0 because it is the stretch
// column; the others add up to 100 when every dimension is shown and to 74 when none is.
constexpr int kPercent[TRANSCOL_COUNT] = {9, 0, 7, 7, 5, 7, 13, 13, 13, 13, 13};
// The share of the grid's width the columns beside the account name take at most.
constexpr int kMostForOtherColumns = 85;

CString Amount(const CNum2& v) { return v.FormatText(NUMFMT_GROUPED); }

bool IsAmountColumn(int logical)
{
    return logical == TRANSCOL_BALANCE_BEFORE || logical == TRANSCOL_DEBIT || logical == TRANSCOL_CREDIT ||
           logical == TRANSCOL_BALANCE;
}

// The default branch serves the row text, so callers must handle the account, name and amount
// columns before coming here.
const CRowText& TextOf(const CTransRad& r, int logical)
{
    switch (logical) {
    case TRANSCOL_RESULT_UNIT: return r.GetResultUnit();
    case TRANSCOL_PROJECT: return r.GetProject();
    case TRANSCOL_EMPLOYEE: return r.GetEmployee();
    case TRANSCOL_SUB_ACCOUNT: return r.GetSubAccount();
    default: return r.m_RowText;
    }
}

void SetTextOf(CTransRad& r, int logical, const CString& text)
{
    switch (logical) {
    case TRANSCOL_RESULT_UNIT: r.SetResultUnit(text); break;
    case TRANSCOL_PROJECT: r.SetProject(text); break;
    case TRANSCOL_EMPLOYEE: r.SetEmployee(text); break;
    case TRANSCOL_SUB_ACCOUNT: r.SetSubAccount(text); break;
    default: r.m_RowText = text; break;
    }
}

// The typed amount on its own side; a negative one goes to the other side as its absolute value.
void StoreAmount(CTransRad& r, const CString& text, bool debit)
{
    CNum2 amount;
    if (text.IsEmpty())
        amount.SetEmpty();
    else
        amount.ParseText(text);
    // "-50" typed as debit becomes 50 in credit with debit emptied. Both sides are written each
    // time, so a typed amount replaces whatever stood on the opposite side, and an empty text
    // clears the typed side.
    const bool negative = amount < CNum2(0.0);
    CNum2 own = amount, other;
    other.SetEmpty();
    if (negative) {
        other = CNum2::Negated(amount);
        own.SetEmpty();
    }
    (debit ? r.m_Debit : r.m_Credit) = own;
    (debit ? r.m_Credit : r.m_Debit) = other;
}
}  // namespace

CTransGridData::CTransGridData() { SetupColumns(); }

void CTransGridData::SetupColumns()
{
    // Features are numbered from 0 in the order of the four dimension columns. Without a callback
    // they stay hidden. If only projects are used, grid column 2 is logical column 3, which is why
    // a grid column must never be compared directly with a TRANSCOL value.
    const auto& uses = GetAccountPagesContext().usesFeature;
    m_columns.clear();
    for (int logical = 0; logical < TRANSCOL_COUNT; ++logical) {
        const bool feature = logical >= TRANSCOL_RESULT_UNIT && logical <= TRANSCOL_SUB_ACCOUNT;
        if (!feature || (uses && uses(logical - TRANSCOL_RESULT_UNIT)))
            m_columns.push_back(logical);
    }
}

int CTransGridData::LogicalColumn(int col) const
{
    // -1 marks a column outside the visible ones, and the methods that take a grid column test for
    // it or fall through to a neutral answer.
    return col >= 0 && col < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(col)] : -1;
}

int CTransGridData::VisibleColumn(int logical) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == logical)
            return static_cast<int>(i);
    return -1;
}

// The entry row's index equals the number of transaction rows: with three rows it is 3 and the
// grid has four. Without a transaction it is -1 and the grid has no rows.
int CTransGridData::EntryRow() const { return m_pTrans ? m_pTrans->GetRowCount() : -1; }

int CTransGridData::GetRowCount() { return m_pTrans ? m_pTrans->GetRowCount() + 1 : 0; }

CString& CTransGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    const int logical = LogicalColumn(col);
    if (!m_pTrans || logical < 0 || row < 0)
        return text;
    if (row == EntryRow()) {
        // The sign picks the side: a difference of -250 is offered as 250 in debit, 250 as 250 in
        // credit, and zero leaves both cells blank. Nothing is stored until the user types.
        const CNum2 diff = m_pTrans->m_Difference.Get();
        if (logical == TRANSCOL_DEBIT && diff < CNum2(0.0))
            text = Amount(CNum2::Negated(diff));
        else if (logical == TRANSCOL_CREDIT && diff > CNum2(0.0))
            text = Amount(diff);
        return text;
    }
    if (row > EntryRow())
        return text;
    CTransRad& r = *m_pTrans->GetRow(row);
    const int account = r.m_Account.GetValue();
    switch (logical) {
    case TRANSCOL_ACCOUNT:
        if (account != 0)
            text.Format("%d", account);
        break;
    case TRANSCOL_NAME:
        if (CKonto* a = GetKontoHanterare().FindAccount(account); a && account != 0)
            text = a->m_Name;
        break;
    case TRANSCOL_BALANCE_BEFORE:
        if (account != 0) {
            // Works backwards from the balance after the row: 700 after a debit of 200 gives 500
            // before, and 700 after a credit of 200 gives 900. Rows without an account show no
            // balance.
            CNum2 before = r.GetBalanceAfter().Get();
            before -= r.m_Debit.Get();
            before += r.m_Credit.Get();
            text = Amount(before);
        }
        break;
    case TRANSCOL_DEBIT: text = Amount(r.m_Debit.Get()); break;
    case TRANSCOL_CREDIT: text = Amount(r.m_Credit.Get()); break;
    case TRANSCOL_BALANCE:
        if (account != 0)
            text = Amount(r.GetBalanceAfter().Get());
        break;
    default: text = TextOf(r, logical); break;
    }
    return text;
}

void CTransGridData::Changed()
{
    // The balances are recalculated before the callback, so that the owner reads figures that
    // already include the change.
    if (m_pTrans)
        m_pTrans->RecalculateBalances();
    Invalidate();
    if (onRowsChanged)
        onRowsChanged();
}

bool CTransGridData::StoreCellText(int row, int col, const CString& text)
{
    const int logical = LogicalColumn(col);
    if (!m_pTrans || logical < 0 || row < 0 || row > EntryRow())
        return false;
    if (row == EntryRow()) {
        // Leaving the entry row blank must not create a row.
        if (text.IsEmpty())
            return false;
        // The difference is read before it is zeroed below. The new row takes the balancing amount
        // first and the typed cell is stored on top, so with a difference of -250, typing an
        // account gives that account with 250 in debit. After the addition, the same index refers
        // to the new row instead of the entry row.
        const CNum2 diff = m_pTrans->m_Difference.Get();
        CTransRad* added = m_pTrans->AddRow();
        if (diff < CNum2(0.0))
            added->m_Debit = CNum2::Negated(diff);
        else if (diff > CNum2(0.0))
            added->m_Credit = diff;
        m_pTrans->m_Difference = CNum2(0.0);
    }
    CTransRad& r = *m_pTrans->GetRow(row);
    switch (logical) {
    case TRANSCOL_ACCOUNT: {
        if (text.IsEmpty()) {
            r.m_Account.SetValue(0);
            break;
        }
        // Accepts a bare number as well as the text of a chosen drop-down line, which is the
        // number, a blank and the name. Trimming comes first, since a leading blank would
        // otherwise leave an empty word.
        CString word = text;
        word.Trim();
        if (const int blank = word.Find(' '); blank >= 0)
            word = word.Left(blank);
        const int number = std::atoi(word);
        if (GetKontoHanterare().AccountExists(number)) {
            r.m_Account.SetValue(number);
            break;
        }
        if (PMessageBoxQuestion(LoadResString(IDS_ACCOUNT_MISSING_CREATE), LoadResString(IDS_OK_CANCEL), 2, 2) == 1) {
            // A result of 0 means no account was created, and the row keeps the account it had.
            if (const int created = CreateAccountWithDialog(word); created != 0)
                r.m_Account.SetValue(created);
        } else {
            // The account is left as it was. RedrawRowChange uses the time and cell noted here to
            // bring the user back.
            m_bDeclined = true;
            m_declinedTick = GetTickCountMs();
            m_declinedRow = row;
            m_declinedCol = col;
        }
        break;
    }
    case TRANSCOL_DEBIT: StoreAmount(r, text, true); break;
    case TRANSCOL_CREDIT: StoreAmount(r, text, false); break;
    case TRANSCOL_ROW_TEXT: r.m_RowText = text.Left(kRowTextLength); break;
    case TRANSCOL_RESULT_UNIT: case TRANSCOL_PROJECT: case TRANSCOL_EMPLOYEE: case TRANSCOL_SUB_ACCOUNT:
        SetTextOf(r, logical, text);
        break;
    default: return false;
    }
    Changed();
    return true;
}

CString& CTransGridData::GetColumnHeading(CString& text, int col)
{
    const int logical = LogicalColumn(col);
    // The logical column selects the field in the heading resource, so the headings stay right
    // when dimension columns are hidden.
    text = logical < 0 ? CString() : GetResField(IDS_TRANS_GRID_HEADINGS, logical);
    return text;
}

bool CTransGridData::IsReadOnly(int, int col)
{
    const int logical = LogicalColumn(col);
    return logical < 0 || logical == TRANSCOL_NAME || logical == TRANSCOL_BALANCE_BEFORE || logical == TRANSCOL_BALANCE;
}

int CTransGridData::GetCellType(int, int col)
{
    const int logical = LogicalColumn(col);
    return IsAmountColumn(logical) ? kTypeAmount : logical == TRANSCOL_EMPLOYEE ? kTypeInteger : kTypeText;
}

int CTransGridData::GetMaxTextLength(int, int col)
{
    const int logical = LogicalColumn(col);
    if (IsAmountColumn(logical) || logical == TRANSCOL_EMPLOYEE)
        return kNumberCellLength;
    return logical == TRANSCOL_ROW_TEXT ? kRowTextLength : 0;
}

bool CTransGridData::GetCellAlignment(int, int col, int& alignment)
{
    alignment = IsAmountColumn(LogicalColumn(col)) ? 2 : 0;
    return true;
}

int CTransGridData::GetColumnPercent(int col)
{
    const int logical = LogicalColumn(col);
    if (logical < 0)
        return 0;
    // "Benämning" takes what the others leave. With every dimension column shown they would
    // leave it nothing, so they give up their share in proportion until it keeps a readable
    // part of the grid.
    int others = 0;
    // With all columns shown the sum is 100, so a share of 13 becomes 13 * 85 / 100 = 11 and one
    // of 9 becomes 7. Integer division rounds down, and the remainder goes to the name column.
    // With no dimensions the sum is 74 and the shares stand unchanged.
    for (int visible : m_columns)
        others += kPercent[visible];
    if (others <= kMostForOtherColumns)
        return kPercent[logical];
    return kPercent[logical] * kMostForOtherColumns / others;
}

int CTransGridData::GetMinColumnWidth(int col)
{
    const int logical = LogicalColumn(col);
    CPGrid* grid = GetGridWindow();
    const bool dimension = logical == TRANSCOL_RESULT_UNIT || logical == TRANSCOL_PROJECT ||
                           logical == TRANSCOL_EMPLOYEE || logical == TRANSCOL_SUB_ACCOUNT;
    // Measuring needs an existing grid window; before that, and for the other columns, the base
    // class decides.
    if (!dimension || !grid || !grid->GetSafeHwnd())
        return CPGridData::GetMinColumnWidth(col);
    CString heading;
    GetColumnHeading(heading, col);
    CClientDC dc(grid);
    // The heading is measured in the grid's own font, and the previous font is put back before the
    // device context goes away.
    CFont* previous = dc.SelectObject(grid->GetFont());
    // The heading and the cell's margins on both sides.
    const int width = dc.GetTextExtent(heading).cx + 8;
    dc.SelectObject(previous);
    return width;
}

void CTransGridData::AccountDropDown(const CString& typed, CAccountDropDown& out)
{
    out = CAccountDropDown();
    CString first = typed;
    first.Trim();
    if (const int blank = first.Find(' '); blank >= 0)
        first = first.Left(blank);
    // Only the first word is compared as a number, to choose the line to select; the filter below
    // uses the whole typed text. Empty input lists every account.
    const int wanted = first.IsEmpty() ? -1 : std::atoi(first);
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* a = chart.GetAccountAt(i);
        if (!a)
            continue;
        CString number, spaced;
        number.Format("%d", a->m_Number);
        spaced.Format("%d %s", a->m_Number, a->m_Name.GetString());
        if (!typed.IsEmpty() && !RowMatchesPattern(a->m_Name, typed) && !RowMatchesPattern(number, typed) &&
            !RowMatchesPattern(spaced, typed))
            continue;
        CString line;
        line.Format("%d\t%s", a->m_Number, a->m_Name.GetString());
        // The line is not yet added, so the current size is the index it will get. Lines and
        // numbers must be appended together, as they share that index.
        if (a->m_Number == wanted && out.selected < 0)
            out.selected = static_cast<int>(out.lines.size());
        out.lines.push_back(line);
        out.numbers.push_back(a->m_Number);
    }
    // Without an exact number the first match is selected; an empty list keeps -1.
    if (out.selected < 0 && !out.lines.empty())
        out.selected = 0;
}

CString CTransGridData::ChosenAccountText(int number)
{
    CString text;
    text.Format("%d %s", number, GetKontoHanterare().GetAccountName(number).GetString());
    return text;
}

void CTransGridData::DeleteCurrentRow()
{
    int row = -1, col = -1;
    // The entry row is no transaction row and cannot be deleted.
    if (!m_pTrans || !GetCurrentCell(row, col) || row < 0 || row >= EntryRow())
        return;
    if (PMessageBoxQuestion(LoadResString(IDS_DELETE_ROW), LoadResString(IDS_YES_NO), 1, 2) != 1)
        return;
    m_pTrans->RemoveRow(row);
    // Deleting the last of three rows, index 2, leaves the cursor on index 2, which is now the
    // entry row.
    MoveCurrentCellQuiet(std::min(row, EntryRow()), col);
    Invalidate();
    if (onRowsChanged)
        onRowsChanged();
}

void CTransGridData::AddCellMenuItems(int row, int col)
{
    CPGridData::AddCellMenuItems(row, col);
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu || menu->count < 0 || menu->count >= kRButtonMaxEntries)
        return;
    if (menu->count > 0)
        menu->AddSeparator();
    // The condition covers the same rows that DeleteCurrentRow accepts.
    menu->AddItem(LoadResString(IDS_DELETE_ROW_ITEM), ID_TRANS_DELETE_ROW, row >= 0 && row < EntryRow(),
                  GetParentWindow());
}

void CTransGridData::RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol)
{
    CPGridData::RedrawRowChange(oldRow, oldCol, newRow, newCol);
    // Leaving the row right after declining to create its account goes back to the cell, so
    // that the account can be corrected.
    if (m_bDeclined && newRow != m_declinedRow) {
        // Cleared before the time test, so one refusal leads back at most once. A row change 60 ms
        // after it returns to the cell, one after 200 ms does not.
        m_bDeclined = false;
        if (GetTickCountMs() - m_declinedTick <= kDeclineReturnMs) {
            MoveCurrentCellQuiet(m_declinedRow, m_declinedCol);
            return;
        }
    }
    if (!m_pTrans || newRow < 0 || newRow >= EntryRow())
        return;
    const int account = m_pTrans->GetRow(newRow)->m_Account.GetValue();
    // If the host does not take the account, it is left in the context as pending.
    if (account > 0 && !GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}
