/*
 * Rows on screen are turned into accounts of the shared chart through m_index, which holds chart
 * positions and no account data. Refill rebuilds that list by filtering and then sorting with
 * Compare, and drawing, editing rules and searches all reach an account through GetRowAccount. A
 * typed cell enters at StoreCellText, which either changes the listed account and passes the
 * change on to the chart, the schedule tree and the views, or lets the entry row create an account
 * and refill the list. Because positions are stored, the list has to be refilled after accounts
 * are added to or removed from the chart.
 */
#include "pages/accounts/KontoGridData.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/MessageBox.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT IDS_KONTO_EXISTS = 61901;
constexpr UINT IDS_SHORT_ACCOUNT_QUESTION = 61902;
constexpr UINT IDS_YES_NO = 61903;
constexpr UINT IDS_GRID_HEADINGS = 61904;
constexpr UINT IDS_CHANGE_ACCOUNT_ITEM = 61905;

constexpr int kTypeText = 1;
constexpr int kTypeInteger = 6;
constexpr int kTypeAmount = 10;

CString FormatAmount(const CNum2& amount) { return amount.FormatText(NUMFMT_GROUPED); }

// An empty or error amount counts as no difference from zero.
bool DiffersFromZero(const CNum2& amount) { return !amount.IsEmpty() && !amount.IsError() && amount != CNum2(0.0); }

// Callers pass only columns 2 to 4; any column other than 2 or 3 yields the previous-year balance.
const CNum2& AmountOf(const CKonto& account, int col)
{
    return col == 2 ? account.m_BookBalance : col == 3 ? account.m_Budget : account.m_PrevYearBalance;
}
}  // namespace

// A number no account has yet; below 1000 only when the user agrees.
static bool AcceptNewNumber(int number, const CString& typed)
{
    // The duplicate test comes first, so a number already in the chart gets the warning and never
    // the question about short numbers. Text without leading digits reaches this point as 0 from
    // atoi and so counts as a short number.
    if (GetKontoHanterare().AccountExists(number)) {
        CString message;
        message.Format(LoadResString(IDS_KONTO_EXISTS), typed.GetString());
        PMessageBoxWarning(message, "OK");
        return false;
    }
    // 1000 passes without a question, while 999 passes only if the user answers yes.
    return number >= 1000 || AskShortAccountNumber();
}

bool AskShortAccountNumber()
{
    // Any answer but the first choice counts as a refusal.
    return PMessageBoxQuestion(LoadResString(IDS_SHORT_ACCOUNT_QUESTION), LoadResString(IDS_YES_NO), 2, 2) == 1;
}

CKontoGridData::CKontoGridData() = default;

void CKontoGridData::Refill(bool showAll)
{
    m_bShowAll = showAll;
    int currentRow = -1, currentCol = -1;
    CString rememberedNumber;
    // The account number is read before m_index is cleared, since GetCellText looks the row up
    // through that list. Row numbers mean nothing after filtering and sorting, so the account
    // number is what carries the current cell over.
    const bool hadCell = GetCurrentCell(currentRow, currentCol);
    if (hadCell)
        GetCellText(rememberedNumber, currentRow, 0);

    CKontoHanterare& chart = GetKontoHanterare();
    m_index.clear();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        // An account whose amounts are zero, empty or in error is left out, unless everything is
        // shown or it was created in this grid.
        if (showAll || m_createdHere.count(account->m_Number) || DiffersFromZero(account->m_BookBalance) ||
            DiffersFromZero(account->m_PrevYearBalance) || DiffersFromZero(account->m_Budget))
            m_index.push_back(i);
    }
    // With sort column -1 the list stays in chart order, as the loop above built it.
    if (m_nSortColumn != -1)
        std::stable_sort(m_index.begin(), m_index.end(), [this](int a, int b) { return Compare(a, b) < 0; });

    // The entry row has no number text, so leaving from it puts the current cell at the top left.
    // An account that the filter has just removed sends it to row 0, in the same column.
    if (hadCell && !rememberedNumber.IsEmpty()) {
        const int row = FindRowOfAccount(std::atoi(rememberedNumber));
        MoveCurrentCell(row < 0 ? 0 : row, currentCol);
    } else {
        MoveCurrentCell(0, 0);
    }
    Invalidate();
    RestoreCurrentCell();
}

int CKontoGridData::Compare(int a, int b)
{
    // Swapping the positions at the start reverses the whole comparison, including the tie-breaks
    // and the placing of missing accounts, which come first when ascending and last when
    // descending.
    if (m_bDescending)
        std::swap(a, b);
    CKontoHanterare& chart = GetKontoHanterare();
    const int count = chart.GetAccountCount();
    const CKonto* x = a >= 0 && a < count ? chart.GetAccountAt(a) : nullptr;
    const CKonto* y = b >= 0 && b < count ? chart.GetAccountAt(b) : nullptr;
    if (!x || !y)
        return !x && !y ? 0 : !x ? -1 : 1;
    if (m_nSortColumn == 1) {
        const int byName = CompareNoCaseSv(x->m_Name, y->m_Name);
        if (byName != 0)
            return byName;
    } else if (m_nSortColumn >= 2 && m_nSortColumn <= 4) {
        const CNum2& p = AmountOf(*x, m_nSortColumn);
        const CNum2& q = AmountOf(*y, m_nSortColumn);
        if (p < q)
            return -1;
        if (p > q)
            return 1;
    }
    // Equal names or amounts fall back to the base account number, and sorting by column 0 comes
    // straight here. With the same balance, 1930 is listed before 3010 when ascending and after it
    // when descending.
    const int bx = BaseAccountNumber(x->m_Number), by = BaseAccountNumber(y->m_Number);
    if (bx != by)
        return bx < by ? -1 : 1;
    // Accounts of the same four leading digits keep their chart order.
    return a < b ? -1 : a > b ? 1 : 0;
}

void CKontoGridData::SortByHeader(int col)
{
    if (m_bNewChart || col < 0 || col >= GetColCount())
        return;
    int row = -1, c = -1;
    GetCurrentCell(row, c);
    const CKonto* current = GetRowAccount(row);
    const int number = current ? current->m_Number : 0;
    // This must be worked out while m_nSortColumn still holds the previous column. Starting from
    // column 0 ascending, a click on column 2 sorts ascending, a second click there descending and
    // a third ascending again; a click on another column starts ascending.
    m_bDescending = col == m_nSortColumn && !m_bDescending;
    m_nSortColumn = col;
    SetSortState(col, !m_bDescending);
    Refill(m_bShowAll);
    if (number != 0) {
        const int at = FindRowOfAccount(number);
        if (at >= 0)
            MoveCurrentCell(at, c < 0 ? 0 : c);
    }
}

bool CKontoGridData::SortByColumn(int col, int& currentRow)
{
    if (m_bNewChart)
        return false;
    const CKonto* current = GetRowAccount(currentRow);
    const int number = current ? current->m_Number : 0;
    SortByHeader(col);
    // The caller's row number is passed by reference and has to follow the account to its new row;
    // if the account is no longer listed, it keeps its value.
    if (number != 0)
        if (const int at = FindRowOfAccount(number); at >= 0)
            currentRow = at;
    return true;
}

CKonto* CKontoGridData::GetRowAccount(int row)
{
    if (row < 0 || row >= static_cast<int>(m_index.size()))
        return nullptr;
    CKontoHanterare& chart = GetKontoHanterare();
    const int position = m_index[static_cast<size_t>(row)];
    // A stored position can lie beyond the end of a chart that has shrunk since the last refill,
    // so callers must expect null even for a listed row.
    return position < chart.GetAccountCount() ? chart.GetAccountAt(position) : nullptr;
}

int CKontoGridData::FindRowOfAccount(int number)
{
    for (int row = 0; row < static_cast<int>(m_index.size()); ++row)
        if (const CKonto* account = GetRowAccount(row); account && account->m_Number == number)
            return row;
    return -1;
}

// The entry row's index equals the size of m_index: with 12 listed accounts they take rows 0 to
// 11, the entry row is 12 and the count is 13.
int CKontoGridData::GetRowCount() { return static_cast<int>(m_index.size()) + (m_bNewChart ? 1 : 0); }

CString& CKontoGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    const CKonto* account = GetRowAccount(row);
    if (!account)
        return text;
    switch (col) {
    case 0: text.Format("%d", account->m_Number); break;
    case 1: text = account->m_Name; break;
    case 2: case 3: case 4: text = FormatAmount(AmountOf(*account, col)); break;
    default: break;
    }
    return text;
}

CString& CKontoGridData::GetColumnHeading(CString& text, int col)
{
    text.Empty();
    // One resource string holds the headings as fields, so their order there must match the column
    // numbers.
    if (col >= 0 && col < GetColCount())
        text = GetResField(IDS_GRID_HEADINGS, col);
    return text;
}

bool CKontoGridData::IsReadOnly(int row, int col)
{
    // Outside the new-chart step only the three amounts can be edited; number and name are locked.
    // In that step each cell of a listed account is open, but the entry row accepts only a number,
    // since there is no account yet to hold the rest.
    if (!m_bNewChart)
        return col <= 1 || !GetRowAccount(row);
    if (row == static_cast<int>(m_index.size()))
        return col != 0;
    return !GetRowAccount(row);
}

int CKontoGridData::GetCellType(int, int col)
{
    return col == 0 ? kTypeInteger : col == 1 ? kTypeText : kTypeAmount;
}

bool CKontoGridData::GetCellAlignment(int, int col, int& alignment)
{
    alignment = col <= 1 ? 0 : 2;
    return true;
}

int CKontoGridData::GetColumnPercent(int col)
{
    switch (col) {
    case 0: return 10;
    // This comes to 36, so the five columns add up to 100: 10 + 36 + 3 * 18.
    case 1: return 100 - 10 - 3 * 18;
    default: return 18;
    }
}

COLORREF CKontoGridData::GetCellTextColor(int row, int col)
{
    if (const CKonto* account = GetRowAccount(row); account && account->m_BaseAccountCredit > 0)
        return kCreditBaseAccountTextColor;
    return CPGridData::GetCellTextColor(row, col);
}

bool CKontoGridData::StopsOnEnter(int col)
{
    // Columns 0 and 2 always stop, whatever the owner's boxes say, so Enter has a cell to land on
    // in each row.
    if (!m_bNewChart || !m_pOwner)
        return true;
    if (col == 1)
        return !m_pOwner->SkipNameColumn();
    if (col == 3)
        return !m_pOwner->SkipBudgetColumn();
    if (col == 4)
        return !m_pOwner->SkipPrevYearColumn();
    return true;
}

bool CKontoGridData::CanMoveCurrentCell(int key, int oldRow, int oldCol, int newRow, int newCol)
{
    // The grid's move goes on to the next cell that Enter stops at.
    if (m_bNewChart && key == VK_RETURN && !StopsOnEnter(newCol))
        return false;
    return CPGridData::CanMoveCurrentCell(key, oldRow, oldCol, newRow, newCol);
}

CString CKontoGridData::ProposedName(int number) const
{
    // Without a mapping table, or for a number missing from it, the result is an empty string,
    // which the callers handle differently.
    const CMappingStore* mapping = GetBokfData().GetMappingTable();
    CBaseChartEntry entry;
    if (mapping && mapping->FindBaseAccount(number, entry))
        return entry.name;
    return CString();
}

bool CKontoGridData::StoreCellText(int row, int col, const CString& text)
{
    CKonto* account = GetRowAccount(row);
    // A row without an account can take text only as the entry row, and there only in the number
    // column.
    if (!account) {
        if (!m_bNewChart || row != static_cast<int>(m_index.size()) || col != 0)
            return false;
        AddFromEntryRow(text);
        return true;
    }
    switch (col) {
    case 0: StoreNumber(*account, text); break;
    case 1: account->m_Name = text; break;
    case 2: case 3: case 4: {
        CNum2 amount;
        // Clearing the cell stores an empty amount, not a typed zero; the filter treats the two
        // alike.
        if (text.IsEmpty())
            amount.SetEmpty();
        else
            amount.ParseText(text);
        (col == 2 ? account->m_BookBalance : col == 3 ? account->m_Budget : account->m_PrevYearBalance) = amount;
        break;
    }
    default: break;
    }
    AfterAccountChange(account->m_Number);
    return true;
}

bool CKontoGridData::StoreNumber(CKonto& account, const CString& text)
{
    if (text.IsEmpty())
        return false;
    const int number = std::atoi(text);
    // Retyping the account's own number must end here, because the duplicate test would find the
    // account itself and warn about it.
    if (number == account.m_Number)
        return false;
    if (!AcceptNewNumber(number, text))
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    chart.RenumberAccount(account.m_Number, number);
    // The proposed name replaces the present one only if the base chart has a name for the new
    // number; otherwise the existing name survives the renumbering.
    if (m_pOwner && m_pOwner->ProposeAccountNames())
        if (const CString name = ProposedName(number); !name.IsEmpty())
            account.m_Name = name;
    return true;
}

bool CKontoGridData::AddFromEntryRow(const CString& text)
{
    if (text.IsEmpty())
        return false;
    const int number = std::atoi(text);
    if (!AcceptNewNumber(number, text))
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* account = chart.GetOrCreateAccount(number);
    // A new account has no amounts yet, so without this entry the refill below would filter it out
    // at once when not all accounts are shown.
    m_createdHere.insert(number);
    if (m_pOwner && m_pOwner->ProposeAccountNames())
        account->m_Name = ProposedName(number);
    chart.OnAccountChanged(number);
    chart.RecheckReportForAccount(number);
    if (m_pOwner)
        m_pOwner->RedrawScheduleTree();
    Refill(m_bShowAll);
    return true;
}

void CKontoGridData::AfterAccountChange(int number)
{
    CKontoHanterare& chart = GetKontoHanterare();
    chart.OnAccountChanged(number);
    chart.RecheckReportForAccount(number);
    if (m_pOwner)
        m_pOwner->RedrawScheduleTree();
    // The totals are invalidated before the views are told, so a view that reads them in response
    // does not get sums from before the change.
    chart.InvalidateTotals();
    if (m_pOwner)
        m_pOwner->NotifyAllViews();
}

void CKontoGridData::RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol)
{
    CPGridData::RedrawRowChange(oldRow, oldCol, newRow, newCol);
    // A row without an account, such as the entry row, leaves the tracked account as it was.
    const CKonto* account = GetRowAccount(newRow);
    if (!account)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account->m_Number))
        GetScheduleContext().pendingTrackedAccount = account->m_Number;
}

bool CKontoGridData::OnCellDoubleClick(int, int)
{
    if (m_pOwner)
        m_pOwner->ChangeAccount();
    return true;
}

void CKontoGridData::AddCellMenuItems(int row, int col)
{
    CPGridData::AddCellMenuItems(row, col);
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu || menu->count < 0 || menu->count >= kRButtonMaxEntries)
        return;
    menu->AddSeparator();
    menu->AddItem(LoadResString(IDS_CHANGE_ACCOUNT_ITEM), ID_KONTO_CHANGE, true, GetParentWindow());
}
