// The amounts of the statement templates: every row's current and previous-year amount from the
// chart's balances, the sums of headings and sum rows, the rounding to whole units of the
// report's amount unit and the rounding differences that the rows marked for them receive.
//
// A calculation walks the template by index and stays linear in rows times depth: a heading
// looks only at its own subtree, sum rows get their parent from one pass over the template, and
// every account's balances are read from the chart once per outermost calculation (a rounded
// balance sheet runs three calculations inside one another).
//
// Rounding to whole units of the report's unit happens once, from the exact amounts in kronor:
// a heading rounds the exact sum of its accounts, a sum row the exact sum of each group of
// accounts, the differences compare the rounded exact totals with the sums of the rounded rows.
// Only what an account row itself shows is the balance in the report's unit.

#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementGroups.h"

#include "data/BasEquity.h"
#include "data/DataHost.h"
#include "data/EquityChanges.h"
#include "data/KontoHanterare.h"
#include "report/ReportUnit.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <unordered_map>
#include <vector>

namespace {

bool IsZero(const CNum& amount)
{
    // An empty amount is zero; an amount in the error state is not.
    return amount == CNum2();
}

CNum2 ErrorAmount()
{
    CNum2 amount;
    amount.SetErrorQuiet();
    return amount;
}

// The leading digits of a row text: how many, and their value (at most nine are read).
struct LeadingAccount
{
    int digits = 0;
    int number = 0;
};

LeadingAccount ReadLeadingAccount(const CString& text)
{
    LeadingAccount result;
    const char* p = text;
    while (p && *p >= '0' && *p <= '9') {
        if (result.digits < 9)
            result.number = result.number * 10 + (*p - '0');
        ++result.digits;
        ++p;
    }
    return result;
}

struct AccountBalances
{
    int number = 0;
    CNum2 current;
    CNum2 previous;
    int yearResult = -1;   // -1 not asked yet
    int equityResult = -1; // -1 not asked yet
};

// An account row's account: 0 not looked at yet, 1 an account of four digits or more, 2 a
// text without four leading digits.
struct RowAccount
{
    int state = 0;
    int number = 0;
    AccountBalances* balances = nullptr;
};

// What one template keeps while a calculation runs: its rounding-row counts, the rows the
// abridged income statement leaves out and the index range of the assets heading's subtree.
struct ListState
{
    const CBrRrTreeNodePtrList* list = nullptr;
    bool countsKnown = false;
    int currentRows = 0;
    int previousRows = 0;
    bool exclusionsKnown = false;
    std::vector<uint32_t> excludedIds; // sorted
    // Per row index: the account row's balances once looked up.
    std::vector<RowAccount> rowAccounts;
    const CNodeInfo* rangeOf = nullptr;
    int assetsFirst = -1; // the assets heading's index
    int assetsEnd = -1;   // the first index after its subtree
    // A balance sheet (it has an assets section), the index of its heading that holds the
    // account the year's result is booked to, -1 when none does, and of the heading of the
    // retained earnings (the same heading when the template has none of its own).
    bool kindKnown = false;
    bool balanceSheet = false;
    int equityResultHeading = -1;
    int retainedHeading = -1;
};

// The balance sheet's share of the account the year's result is booked to (2099). Its heading
// shows the income statement's result, whether the result is booked or not; what the account
// holds besides this year's booked result is earlier years' results (a disposition not booked)
// and goes with the retained earnings. Neither is what the balance accounts leave over, so an
// account left out of the statements shows as a balance sheet that does not balance. Per year
// ([0] this year, [1] the previous), in kronor, a profit positive.
struct EquityResultParts
{
    bool known = false;
    CNum2 result[2];
    CNum2 booked[2];
    CNum2 earlier[2];
    CNum2 held[2];
    CNum2 priorUnbooked[2];
    // What the form's other result accounts (the other partners' 2029, 2039, 2049) hold, a
    // credit positive: their rows show it, and the first result account's heading the rest.
    CNum2 others[2];
};

struct CalcScopeState
{
    int depth = 0;
    std::unordered_map<int, AccountBalances> balances;
    EquityResultParts equity;
    std::deque<ListState> lists; // a state stays where it is while others are added
};

CalcScopeState& Scope()
{
    static CalcScopeState state;
    return state;
}

// Keeps the balances read and the per-template facts while the outermost calculation runs;
// everything is forgotten when it ends, so a changed chart or template is read afresh.
class CalcScope
{
public:
    CalcScope() { ++Scope().depth; }
    ~CalcScope()
    {
        CalcScopeState& s = Scope();
        if (--s.depth == 0) {
            s.balances.clear();
            s.lists.clear();
            s.equity = EquityResultParts{};
        }
    }
    CalcScope(const CalcScope&) = delete;
    CalcScope& operator=(const CalcScope&) = delete;
};

AccountBalances& BalancesOf(int account)
{
    CalcScopeState& s = Scope();
    auto it = s.balances.find(account);
    if (it != s.balances.end())
        return it->second;
    if (s.balances.empty())
        s.balances.reserve(static_cast<size_t>(GetKontoHanterare().GetAccountCount()));
    AccountBalances& entry = s.balances[account];
    entry.number = account;
    if (account != 0) {
        CKontoHanterare& chart = GetKontoHanterare();
        entry.current = chart.GetClosingBalance(account, false);
        entry.previous = chart.GetPrevYearBalance(account);
    }
    return entry;
}

const CNum2& BalanceOf(const AccountBalances& b, bool currentYear)
{
    return currentYear ? b.current : b.previous;
}

const EquityResultParts& EquityPartsOfScope();

// The income statement's heading of the year's result: its intervals hold the year's-result
// accounts 8990-8999.
bool HoldsYearResultAccounts(const CBrRrMallNodeInfo& row)
{
    for (const auto& [low, high] : ParseIntervalRanges(row.m_Intervals))
        if (low <= 8999 && high >= 8990)
            return true;
    return false;
}

bool YearResultAccount(AccountBalances& b)
{
    if (b.yearResult < 0)
        b.yearResult = IsYearResultAccount(b.number) ? 1 : 0;
    return b.yearResult == 1;
}

bool IsEquityResultBase(const CKonto& account, int equityBase)
{
    return EffectiveBaseAccount(account) == equityBase;
}

// An account of the chart whose base account is the one the year's result is booked to.
bool EquityResultAccount(AccountBalances& b)
{
    if (b.equityResult < 0) {
        const CKonto* account = GetKontoHanterare().FindAccount(b.number);
        b.equityResult = account && IsEquityResultBase(*account, EquityResultBaseAccount()) ? 1 : 0;
    }
    return b.equityResult == 1;
}

ListState& StateOf(const CBrRrTreeNodePtrList& list)
{
    CalcScopeState& s = Scope();
    for (ListState& state : s.lists)
        if (state.list == &list)
            return state;
    s.lists.push_back(ListState{});
    s.lists.back().list = &list;
    return s.lists.back();
}

bool ConditionHolds(int condition, const CNum2& balance)
{
    switch (condition) {
    case BALANCE_ALWAYS:
        return true;
    case BALANCE_DEBIT_ONLY:
        return balance > CNum2();
    case BALANCE_CREDIT_ONLY:
        return balance < CNum2();
    default:
        return false;
    }
}

// The first index after the subtree of the row at the index (the end marker ends every one).
int SubtreeEnd(const CBrRrTreeNodePtrList& list, int index)
{
    const CBrRrMallNodeInfo* row = list.RowAt(index);
    const int count = list.GetCount();
    int j = index + 1;
    while (j < count) {
        const CBrRrMallNodeInfo* r = list.RowAt(j);
        if (r->m_kind == BRRR_END || r->m_level <= row->m_level)
            break;
        ++j;
    }
    return j;
}

// In rounding mode an exact amount in kronor becomes whole units of the report's unit.
void RoundInPlace(CNum2& amount)
{
    amount = RoundToReportUnit(amount);
}

// The engine: index-based forms of the template's operations.
class CalcEngine
{
public:
    explicit CalcEngine(CBrRrTreeNodePtrList& list)
        : m_list(list), m_calc(GetStatementCalculation()), m_state(StateOf(list))
    {
    }

    // The account of an account row, looked up once per calculation for a row of the template
    // (index not below 0), every time for another.
    RowAccount AccountOf(int index, const CBrRrMallNodeInfo* row)
    {
        if (index < 0)
            return Lookup(row);
        const size_t count = static_cast<size_t>(m_list.GetCount());
        if (m_state.rowAccounts.size() != count)
            m_state.rowAccounts.assign(count, RowAccount{});
        RowAccount& known = m_state.rowAccounts[static_cast<size_t>(index)];
        if (known.state == 0)
            known = Lookup(row);
        return known;
    }

    // What an account row shows: its amounts in kronor, in the report's unit in rounding mode.
    bool AccountAmounts(int index, const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous)
    {
        const bool result = ExactAccountAmounts(index, row, current, previous);
        if (result && m_calc.roundingMode) {
            current = AmountInReportUnit(current);
            previous = AmountInReportUnit(previous);
        }
        return result;
    }

    // An account row's amounts in kronor with the sign of its side, whatever the mode; the sums
    // are made of these.
    bool ExactAccountAmounts(int index, const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous)
    {
        if (!row || !row->IsAccountRow()) {
            current = CNum2();
            previous = CNum2();
            return false;
        }
        const RowAccount account = AccountOf(index, row);
        if (account.state != 1) {
            current = ErrorAmount();
            previous = ErrorAmount();
            return true;
        }
        const CNum2& cur = BalanceOf(*account.balances, true);
        const CNum2& prev = BalanceOf(*account.balances, false);
        if (KeepsLedgerSign(index, row)) {
            current = cur;
            previous = prev;
        } else {
            CNum::Negate(cur, current);
            CNum::Negate(prev, previous);
        }
        return true;
    }

    // Whether a balance counts is a matter of its side, which the report's unit does not change:
    // the exact balance decides, also of an account too small to show in thousands.
    bool AccountIncluded(const CBrRrMallNodeInfo* row, int account, bool currentYear)
    {
        if (account == 0)
            return true;
        return ConditionHolds(row ? row->m_BalanceCondition : BALANCE_ALWAYS,
                              BalanceOf(BalancesOf(account), currentYear));
    }

    bool AccountRowIncluded(const CBrRrMallNodeInfo* row, bool currentYear)
    {
        return IncludedFor(row, AccountOf(-1, row), currentYear);
    }

    bool IncludedFor(const CBrRrMallNodeInfo* row, const RowAccount& account, bool currentYear)
    {
        if (account.balances)
            return account.number == 0 ||
                   ConditionHolds(row->m_BalanceCondition, BalanceOf(*account.balances, currentYear));
        return AccountIncluded(row, account.number, currentYear);
    }

    // The direct accounts of a heading in kronor, the year's-result accounts among them with the
    // sign turned back. yearResultCurrent/yearResultPrevious, when given, receive what those
    // accounts contributed; hasYearResult whether the heading holds one.
    bool DirectAccountSum(int index, CNum2& current, CNum2& previous, int& hasAmounts,
                          CNum2* yearResultCurrent = nullptr, CNum2* yearResultPrevious = nullptr,
                          bool* hasYearResult = nullptr)
    {
        current = CNum2();
        previous = CNum2();
        if (yearResultCurrent)
            *yearResultCurrent = CNum2();
        if (yearResultPrevious)
            *yearResultPrevious = CNum2();
        if (hasYearResult)
            *hasYearResult = false;
        const CBrRrMallNodeInfo* heading = m_list.RowAt(index);
        if (!heading) {
            hasAmounts = 0;
            return false;
        }
        const bool alwaysShown = heading->m_SubHeading || heading->m_HeadingRow;
        const int count = m_list.GetCount();
        bool anyAccountBelow = false;
        bool counted = false;
        bool nonZero = false;
        // An account row's parent is the heading when no row between them has a lower level.
        int minLevel = INT_MAX;
        for (int j = index + 1; j < count; ++j) {
            const CBrRrMallNodeInfo* r = m_list.RowAt(j);
            if (r->m_kind == BRRR_END || r->m_level <= heading->m_level)
                break;
            const bool direct = r->m_level <= minLevel;
            minLevel = std::min(minLevel, r->m_level);
            if (!r->IsAccountRow())
                continue;
            anyAccountBelow = true;
            if (!direct)
                continue;
            const RowAccount account = AccountOf(j, r);
            if (ReplacedByEquityParts(account))
                continue;
            CNum2 c;
            CNum2 p;
            ExactAccountAmounts(j, r, c, p);
            const bool yearResult = account.state == 1 && YearResultAccount(*account.balances);
            if (yearResult && hasYearResult)
                *hasYearResult = true;
            if (IncludedFor(r, account, true)) {
                counted = true;
                if (yearResult)
                    CNum::Negate(c, c);
                current += c;
                if (yearResult && yearResultCurrent)
                    *yearResultCurrent += c;
                if (yearResult || !IsZero(c))
                    nonZero = true;
            }
            if (IncludedFor(r, account, false)) {
                counted = true;
                if (yearResult)
                    CNum::Negate(p, p);
                previous += p;
                if (yearResult && yearResultPrevious)
                    *yearResultPrevious += p;
                if (yearResult || !IsZero(p))
                    nonZero = true;
            }
        }
        CNum2 partCurrent;
        CNum2 partPrevious;
        if (AddEquityParts(index, partCurrent, partPrevious) && (!IsZero(partCurrent) || !IsZero(partPrevious))) {
            current += partCurrent;
            previous += partPrevious;
            anyAccountBelow = true;
            counted = true;
            nonZero = true;
        }
        if (!anyAccountBelow) {
            hasAmounts = 0;
            return alwaysShown;
        }
        hasAmounts = nonZero || ReceivesDifference(heading) ? 1 : 0;
        return alwaysShown || !counted || hasAmounts == 1;
    }

    // The amounts a heading shows, in kronor: its direct accounts; on the income statement's
    // heading of the year's result, the result the statement computes from its rows above,
    // whether or not the result is booked to 8999.
    bool ExactHeadingSum(int index, CNum2& current, CNum2& previous, int& hasAmounts)
    {
        bool hasYearResult = false;
        const bool result = DirectAccountSum(index, current, previous, hasAmounts, nullptr, nullptr, &hasYearResult);
        if (!IsIncomeResultHeading(index, hasYearResult))
            return result;
        StatementResult(index, current, previous);
        hasAmounts = 1;
        return true;
    }

    // As ExactHeadingSum, in the report's unit in rounding mode.
    bool HeadingAccountSum(int index, CNum2& current, CNum2& previous, int& hasAmounts)
    {
        const bool result = ExactHeadingSum(index, current, previous, hasAmounts);
        if (m_calc.roundingMode) {
            current = AmountInReportUnit(current);
            previous = AmountInReportUnit(previous);
        }
        return result;
    }

    // In rounding mode the exact sum rounded once to whole units.
    bool HeadingAmounts(int index, CNum2& current, CNum2& previous, int& hasAmounts)
    {
        const bool result = ExactHeadingSum(index, current, previous, hasAmounts);
        if (m_calc.roundingMode) {
            RoundInPlace(current);
            RoundInPlace(previous);
        }
        return result;
    }

    bool SumRowAmounts(int sumIndex, int parentIndex, CNum2& current, CNum2& previous, bool withExclusions)
    {
        const CBrRrMallNodeInfo* sumRow = sumIndex >= 0 ? m_list.RowAt(sumIndex) : nullptr;
        if (!sumRow || parentIndex < 0 || parentIndex >= sumIndex) {
            current = ErrorAmount();
            previous = ErrorAmount();
            return false;
        }
        current = CNum2();
        previous = CNum2();
        CNum2 groupCurrent;
        CNum2 groupPrevious;
        // The heading's group counts its share of the equity result account as the heading
        // itself does.
        AddEquityParts(parentIndex, groupCurrent, groupPrevious);
        ListState& state = m_state;
        if (!state.countsKnown) {
            m_list.CountRoundingRows(state.currentRows, state.previousRows);
            state.countsKnown = true;
        }
        // A sum that closes the rounding row's own accounts shows what that row shows: the
        // difference with it. Sums further out meet the row on their walk and add it there;
        // the row itself takes it once.
        if (m_calc.roundingMode && m_list.RowAt(parentIndex)->IsHeading())
            PlaceDifferences(*m_list.RowAt(parentIndex), state, current, previous);
        const bool exclude = withExclusions && sumRow->m_level >= 3;
        if (exclude && !state.exclusionsKnown) {
            std::vector<CBrRrMallNodeInfo*> replaced;
            BuildReplacedRows(replaced);
            for (const CBrRrMallNodeInfo* r : replaced)
                state.excludedIds.push_back(r->RowId());
            std::sort(state.excludedIds.begin(), state.excludedIds.end());
            state.exclusionsKnown = true;
        }
        for (int j = parentIndex + 1; j < sumIndex; ++j) {
            CBrRrMallNodeInfo* r = m_list.RowAt(j);
            if (exclude && std::binary_search(state.excludedIds.begin(), state.excludedIds.end(), r->RowId())) {
                j = std::min(SubtreeEnd(m_list, j), sumIndex) - 1;
                continue;
            }
            if (r->IsAccountRow()) {
                const RowAccount account = AccountOf(j, r);
                if (ReplacedByEquityParts(account))
                    continue;
                CNum2 c;
                CNum2 p;
                ExactAccountAmounts(j, r, c, p);
                if (!IsZero(c) && IncludedFor(r, account, true))
                    groupCurrent += c;
                if (!IsZero(p) && IncludedFor(r, account, false))
                    groupPrevious += p;
            } else if (r->IsHeading()) {
                CloseGroups(groupCurrent, groupPrevious, current, previous);
                if (m_calc.roundingMode)
                    PlaceDifferences(*r, state, current, previous);
                AddEquityParts(j, groupCurrent, groupPrevious);
            }
        }
        CloseGroups(groupCurrent, groupPrevious, current, previous);
        return true;
    }

    bool Calculate(int flags)
    {
        const bool incomeStatement = (flags & 1) != 0;
        const bool rounding = (flags & 4) != 0;
        const bool withExclusions = (flags & 8) != 0;
        for (CNum2& d : m_calc.differences)
            d.SetEmpty();
        m_calc.roundingMode = rounding;
        if (rounding) {
            if (incomeStatement) {
                int found = 0;
                IncomeStatementDifference(m_calc.differences[DIFF_CURRENT], m_calc.differences[DIFF_PREVIOUS], found);
            } else {
                m_list.ComputeRoundingDifferences();
            }
            // The calculations inside have set the mode of their own.
            m_calc.roundingMode = true;
        }
        m_calc.added.fill(false);
        if (!m_list.HasRows())
            return false;
        if (!incomeStatement) {
            m_list.m_AnchorAssetsHeading = m_list.FindAssetsHeading();
            m_list.m_AnchorAssetsTotal = m_list.FindAssetsTotalRow();
        }
        // Rows of strictly rising level: the top is the nearest earlier row of lower level.
        std::vector<int> open;
        const int count = m_list.GetCount();
        for (int i = 0; i < count; ++i) {
            CBrRrMallNodeInfo* row = m_list.RowAt(i);
            while (!open.empty() && m_list.RowAt(open.back())->m_level >= row->m_level)
                open.pop_back();
            const int parentIndex = open.empty() ? -1 : open.back();
            open.push_back(i);
            row->m_AmountCurrent.SetEmpty();
            row->m_AmountPrevious.SetEmpty();
            row->m_HasAmounts = 0;
            if (row->IsAccountRow()) {
                AccountAmounts(i, row, row->m_AmountCurrent, row->m_AmountPrevious);
            } else if (row->m_kind == BRRR_SUM) {
                SumRowAmounts(i, parentIndex, row->m_AmountCurrent, row->m_AmountPrevious, withExclusions);
                CBrRrMallNodeInfo* parent = parentIndex >= 0 ? m_list.RowAt(parentIndex) : nullptr;
                if (parent && parent->m_level >= 0) {
                    if (IsZero(parent->m_AmountCurrent))
                        parent->m_AmountCurrent = row->m_AmountCurrent;
                    if (IsZero(parent->m_AmountPrevious))
                        parent->m_AmountPrevious = row->m_AmountPrevious;
                }
            } else if (row->IsHeading()) {
                row->m_IsEmpty = HeadingAmounts(i, row->m_AmountCurrent, row->m_AmountPrevious, row->m_HasAmounts) ? 0 : 1;
            }
        }
        m_list.m_AnchorAssetsHeading = nullptr;
        m_list.m_AnchorAssetsTotal = nullptr;
        return true;
    }

    bool BalanceDifference(CNum2& current, CNum2& previous)
    {
        if (!m_list.HasRows())
            return false;
        const CBrRrMallNodeInfo* assets = m_list.FindAssetsHeading();
        CNum2 runningCurrent;
        CNum2 runningPrevious;
        CNum2 openingCurrent[3];
        CNum2 openingPrevious[3];
        int topHeadings = 0;
        bool currentOutside = false;
        bool previousOutside = false;
        const int count = m_list.GetCount();
        for (int i = 0; i < count; ++i) {
            const CBrRrMallNodeInfo* row = m_list.RowAt(i);
            if (row->m_kind == BRRR_TOP_HEADING) {
                if (topHeadings < 3) {
                    openingCurrent[topHeadings] = runningCurrent;
                    openingPrevious[topHeadings] = runningPrevious;
                    runningCurrent = CNum2();
                    runningPrevious = CNum2();
                }
                ++topHeadings;
            }
            if (!row->IsHeading())
                continue;
            if (row->m_RoundCurrent || row->m_RoundCurrentOther)
                currentOutside = OutsideAssets(row, assets);
            if (row->m_RoundPrevious || row->m_RoundPreviousOther)
                previousOutside = OutsideAssets(row, assets);
            CNum2 c;
            CNum2 p;
            int hasAmounts = 0;
            HeadingAmounts(i, c, p, hasAmounts);
            runningCurrent += c;
            runningPrevious += p;
        }
        if (topHeadings != 2) {
            current.SetEmpty();
            previous.SetEmpty();
            return true;
        }
        CNum::Add(openingCurrent[1], runningCurrent, current);
        CNum::Add(openingPrevious[1], runningPrevious, previous);
        if (currentOutside)
            CNum::Negate(current, current);
        if (previousOutside)
            CNum::Negate(previous, previous);
        return true;
    }

    // The difference between the rounded result and the sum of the rounded headings above the
    // year's result. The heading of the year's result is counted without its year's-result
    // accounts: those repeat the result, and counting them again would measure the rounding of
    // the result twice.
    bool IncomeStatementDifference(CNum2& current, CNum2& previous, int& flags)
    {
        flags = 0;
        if (!m_list.HasRows())
            return false;
        CNum2 exactCurrent;
        CNum2 exactPrevious;
        CNum2 roundedCurrent;
        CNum2 roundedPrevious;
        const int count = m_list.GetCount();
        for (int i = 0; i < count; ++i) {
            const CBrRrMallNodeInfo* row = m_list.RowAt(i);
            bool stop = false;
            if (row->IsHeading()) {
                CNum2 c;
                CNum2 p;
                CNum2 yearCurrent;
                CNum2 yearPrevious;
                int hasAmounts = 0;
                bool hasYearResult = false;
                DirectAccountSum(i, c, p, hasAmounts, &yearCurrent, &yearPrevious, &hasYearResult);
                stop = IsIncomeResultHeading(i, hasYearResult);
                if (stop) {
                    CNum::Subtract(c, yearCurrent, c);
                    CNum::Subtract(p, yearPrevious, p);
                }
                exactCurrent += c;
                exactPrevious += p;
                roundedCurrent += WholeUnits(c);
                roundedPrevious += WholeUnits(p);
            } else if (row->IsAccountRow()) {
                const RowAccount account = AccountOf(i, row);
                stop = account.state == 1 && YearResultAccount(*account.balances);
            }
            if (stop) {
                CNum::Subtract(WholeUnits(exactCurrent), roundedCurrent, current);
                CNum::Subtract(WholeUnits(exactPrevious), roundedPrevious, previous);
                flags = 1;
                return true;
            }
        }
        current = CNum2();
        previous = CNum2();
        return true;
    }

    // The result the income statement shows on its heading of the year's result: its rows up to
    // the end of that heading, the year's-result accounts left out; every row when the template
    // has no such heading.
    void IncomeStatementResult(CNum2& current, CNum2& previous)
    {
        const int count = m_list.GetCount();
        for (int i = 0; i < count; ++i) {
            const CBrRrMallNodeInfo* row = m_list.RowAt(i);
            if (row->m_kind == BRRR_END)
                break;
            if (row->IsHeading()) {
                if (HoldsYearResultAccounts(*row)) {
                    StatementResult(i, current, previous);
                    return;
                }
            } else if (row->IsAccountRow()) {
                const RowAccount account = AccountOf(i, row);
                // The heading above is looked for only under a year's-result account: a search
                // for every account row would go over the template once a row.
                if (account.state == 1 && YearResultAccount(*account.balances)) {
                    const CBrRrMallNodeInfo* parent = m_list.ParentRow(row);
                    const int parentIndex = parent ? m_list.IndexOf(parent) : -1;
                    if (parentIndex >= 0) {
                        StatementResult(parentIndex, current, previous);
                        return;
                    }
                }
            }
        }
        StatementResultUpTo(count, current, previous);
    }

private:
    bool IsBalanceSheet()
    {
        ListState& state = m_state;
        if (!state.kindKnown) {
            // The closing's balance sheet is one even when an old template marks no assets side.
            state.balanceSheet = &m_list == &GetBalanceSheetTemplate();
            for (int i = 0; i < m_list.GetCount() && !state.balanceSheet; ++i) {
                const CBrRrMallNodeInfo* r = m_list.RowAt(i);
                if (r->m_level == 0 && r->m_AssetSide && r->m_kind != BRRR_END) {
                    state.balanceSheet = true;
                    break;
                }
            }
            const int equityBase = EquityResultBaseAccount();
            const CBrRrMallNodeInfo* heading = state.balanceSheet ? FindRowByAccount(m_list, equityBase) : nullptr;
            state.equityResultHeading = heading ? m_list.IndexOf(heading) : -1;
            const CBrRrMallNodeInfo* retained =
                heading ? FindRowByAccount(m_list, bas::EarlierResultAccount(GetDataHost().GetCompanyFormCode()))
                        : nullptr;
            state.retainedHeading = retained ? m_list.IndexOf(retained) : state.equityResultHeading;
            state.kindKnown = true;
        }
        return state.balanceSheet;
    }

    // The balance sheet's heading of the account the year's result is booked to.
    bool IsEquityResultHeading(int index)
    {
        return IsBalanceSheet() && index >= 0 && index == m_state.equityResultHeading;
    }

    bool IsRetainedHeading(int index)
    {
        return IsBalanceSheet() && index >= 0 && m_state.equityResultHeading >= 0 && index == m_state.retainedHeading;
    }

    // The income statement's heading of the year's result: it is meant for the accounts
    // 8990-8999 or holds one of them.
    bool IsIncomeResultHeading(int index, bool holdsYearResultAccount)
    {
        if (IsBalanceSheet())
            return false;
        const CBrRrMallNodeInfo* row = m_list.RowAt(index);
        return row && row->IsHeading() && (holdsYearResultAccount || HoldsYearResultAccounts(*row));
    }

    // The statement's result up to the end of the heading's subtree: every account row counted
    // as its heading counts it, the year's-result accounts left out.
    void StatementResult(int index, CNum2& current, CNum2& previous)
    {
        StatementResultUpTo(SubtreeEnd(m_list, index), current, previous);
    }

    void StatementResultUpTo(int end, CNum2& current, CNum2& previous)
    {
        current = CNum2();
        previous = CNum2();
        for (int j = 0; j < end; ++j) {
            const CBrRrMallNodeInfo* r = m_list.RowAt(j);
            if (!r->IsAccountRow())
                continue;
            const RowAccount account = AccountOf(j, r);
            if (account.state == 1 && YearResultAccount(*account.balances))
                continue;
            CNum2 c;
            CNum2 p;
            ExactAccountAmounts(j, r, c, p);
            if (IncludedFor(r, account, true))
                current += c;
            if (IncludedFor(r, account, false))
                previous += p;
        }
    }

    // In a balance-sheet calculation the assets keep the ledger sign; everything else is shown
    // with the sign turned, so that credit balances of equity, liabilities and revenues are
    // positive.
    bool KeepsLedgerSign(int index, const CBrRrMallNodeInfo* row)
    {
        const CBrRrMallNodeInfo* heading = m_list.m_AnchorAssetsHeading;
        if (!heading)
            return false;
        if (row == m_list.m_AnchorAssetsTotal)
            return true;
        ListState& state = m_state;
        if (state.rangeOf != heading) {
            state.rangeOf = heading;
            state.assetsFirst = m_list.IndexOf(heading);
            state.assetsEnd = state.assetsFirst < 0 ? -1 : SubtreeEnd(m_list, state.assetsFirst);
        }
        if (index < 0)
            index = m_list.IndexOf(row);
        return state.assetsFirst >= 0 && index > state.assetsFirst && index < state.assetsEnd;
    }

    bool ReceivesDifference(const CBrRrMallNodeInfo* row) const
    {
        const auto& d = m_calc.differences;
        const bool current = (!IsZero(d[DIFF_CURRENT]) && (row->m_RoundCurrent || row->m_RoundCurrentOther)) ||
                             (!IsZero(d[DIFF_CURRENT_ASSETS]) && row->m_RoundCurrent) ||
                             (!IsZero(d[DIFF_CURRENT_OTHER]) && row->m_RoundCurrentOther);
        const bool previous = (!IsZero(d[DIFF_PREVIOUS]) && (row->m_RoundPrevious || row->m_RoundPreviousOther)) ||
                              (!IsZero(d[DIFF_PREVIOUS_ASSETS]) && row->m_RoundPrevious) ||
                              (!IsZero(d[DIFF_PREVIOUS_OTHER]) && row->m_RoundPreviousOther);
        return current || previous;
    }

    // On a balance sheet whose template holds the equity result account, that account's rows
    // count for nothing in the sums: its heading shows the year's result and the retained
    // earnings what it holds of earlier years.
    bool ReplacedByEquityParts(const RowAccount& account)
    {
        return account.state == 1 && IsBalanceSheet() && m_state.equityResultHeading >= 0 &&
               EquityResultAccount(*account.balances);
    }

    // Adds the heading's share of the equity result account: the year's result on its own
    // heading, the earlier years' results on the retained earnings' heading. False for any other
    // heading.
    bool AddEquityParts(int index, CNum2& current, CNum2& previous)
    {
        if (!IsEquityResultHeading(index) && !IsRetainedHeading(index))
            return false;
        const EquityResultParts& parts = EquityPartsOfScope();
        if (IsEquityResultHeading(index)) {
            current += parts.result[0] - parts.others[0];
            previous += parts.result[1] - parts.others[1];
        }
        if (IsRetainedHeading(index)) {
            current += parts.earlier[0];
            previous += parts.earlier[1];
        }
        return true;
    }

    // An exact amount in whole units: of the report's unit in rounding mode, of kronor otherwise.
    CNum2 WholeUnits(const CNum2& exact) const
    {
        return m_calc.roundingMode ? RoundToReportUnit(exact) : RoundToWholeUnits(exact);
    }

    void CloseGroups(CNum2& groupCurrent, CNum2& groupPrevious, CNum2& current, CNum2& previous)
    {
        if (m_calc.roundingMode) {
            RoundInPlace(groupCurrent);
            RoundInPlace(groupPrevious);
        }
        current += groupCurrent;
        previous += groupPrevious;
        groupCurrent = CNum2();
        groupPrevious = CNum2();
    }

    void AddDifference(int which, CNum2& own, CNum2& result)
    {
        const CNum2& difference = m_calc.differences[static_cast<size_t>(which)];
        if (!m_calc.added[static_cast<size_t>(which)]) {
            own += difference;
            m_calc.added[static_cast<size_t>(which)] = true;
        }
        result += difference;
    }

    void PlaceDifferences(CBrRrMallNodeInfo& heading, const ListState& state, CNum2& current, CNum2& previous)
    {
        if (state.currentRows < 2) {
            if (heading.m_RoundCurrent || heading.m_RoundCurrentOther)
                AddDifference(DIFF_CURRENT, heading.m_AmountCurrent, current);
        } else {
            if (heading.m_RoundCurrent)
                AddDifference(DIFF_CURRENT_ASSETS, heading.m_AmountCurrent, current);
            if (heading.m_RoundCurrentOther)
                AddDifference(DIFF_CURRENT_OTHER, heading.m_AmountCurrent, current);
        }
        if (state.previousRows < 2) {
            if (heading.m_RoundPrevious || heading.m_RoundPreviousOther)
                AddDifference(DIFF_PREVIOUS, heading.m_AmountPrevious, previous);
        } else {
            if (heading.m_RoundPrevious)
                AddDifference(DIFF_PREVIOUS_ASSETS, heading.m_AmountPrevious, previous);
            if (heading.m_RoundPreviousOther)
                AddDifference(DIFF_PREVIOUS_OTHER, heading.m_AmountPrevious, previous);
        }
    }

    // Whether the row lies outside the assets section: its own line of ancestors reaches a
    // top-level heading other than the assets heading, or the top, before that heading.
    bool OutsideAssets(const CBrRrMallNodeInfo* row, const CBrRrMallNodeInfo* assets) const
    {
        for (const CBrRrMallNodeInfo* r = row; r; r = m_list.ParentRow(r)) {
            if (r == assets)
                return false;
            if (r->m_kind == BRRR_TOP_HEADING || r->m_kind == BRRR_END)
                return true;
        }
        return true;
    }

    static RowAccount Lookup(const CBrRrMallNodeInfo* row)
    {
        const LeadingAccount leading = ReadLeadingAccount(row->m_text);
        RowAccount account;
        account.number = leading.number;
        if (leading.digits < 4) {
            account.state = 2;
        } else {
            account.state = 1;
            account.balances = &BalancesOf(leading.number);
        }
        return account;
    }

    CBrRrTreeNodePtrList& m_list;
    CStatementCalculationState& m_calc;
    ListState& m_state;
};

const EquityResultParts& EquityPartsOfScope()
{
    EquityResultParts& parts = Scope().equity;
    if (parts.known)
        return parts;
    parts.known = true;
    const EquityResultLedger ledger = ReadEquityResultLedger();
    CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    if (incomeStatement.HasRows()) {
        CalcEngine(incomeStatement).IncomeStatementResult(parts.result[0], parts.result[1]);
    } else {
        CNum::Negate(ledger.statementResult[0], parts.result[0]);
        CNum::Negate(ledger.statementResult[1], parts.result[1]);
    }
    for (int y = 0; y < 2; ++y) {
        parts.booked[y] = ledger.booked[y];
        parts.earlier[y] = ledger.earlier[y];
        parts.held[y] = ledger.held[y];
        parts.priorUnbooked[y] = ledger.priorUnbooked[y];
        CNum::Subtract(ledger.firstEquityResult[y], ledger.equityResult[y], parts.others[y]);
    }
    return parts;
}

} // namespace

EquityResultAccountParts SplitEquityResultAccount()
{
    CalcScope scope;
    const EquityResultParts& parts = EquityPartsOfScope();
    EquityResultAccountParts split;
    for (int y = 0; y < 2; ++y) {
        split.result[y] = parts.result[y];
        split.booked[y] = parts.booked[y];
        split.earlier[y] = parts.earlier[y];
        split.held[y] = parts.held[y];
        split.priorUnbooked[y] = parts.priorUnbooked[y];
    }
    return split;
}

CNum2 RoundToWholeUnits(const CNum2& amount)
{
    CNum2 rounded(amount);
    rounded.RoundDecimals(0);
    return rounded;
}

bool CBrRrTreeNodePtrList::Calculate(int flags)
{
    CalcScope scope;
    return CalcEngine(*this).Calculate(flags);
}

bool CBrRrTreeNodePtrList::GetAccountAmountsExact(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous)
{
    CalcScope scope;
    return CalcEngine(*this).AccountAmounts(-1, row, current, previous);
}

bool CBrRrTreeNodePtrList::GetAccountAmounts(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous)
{
    // The amounts are kept with two decimals whatever the account holds.
    return GetAccountAmountsExact(row, current, previous);
}

bool CBrRrTreeNodePtrList::SumRowAmounts(const CBrRrMallNodeInfo* sumRow, const CBrRrMallNodeInfo* parent,
                                         CNum2& current, CNum2& previous, bool withExclusions)
{
    CalcScope scope;
    const int sumIndex = sumRow ? IndexOf(sumRow) : -1;
    const int parentIndex = parent ? IndexOf(parent) : -1;
    return CalcEngine(*this).SumRowAmounts(sumIndex, parentIndex, current, previous, withExclusions);
}

namespace {

// A heading's amounts through the engine; a row that is not in the template has none.
template <typename Operation>
bool HeadingThroughEngine(CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* heading, CNum2& current,
                          CNum2& previous, int& hasAmounts, Operation operation)
{
    CalcScope scope;
    const int index = heading ? list.IndexOf(heading) : -1;
    if (index < 0) {
        current = CNum2();
        previous = CNum2();
        hasAmounts = 0;
        return false;
    }
    CalcEngine engine(list);
    return operation(engine, index);
}

} // namespace

bool CBrRrTreeNodePtrList::HeadingAmounts(const CBrRrMallNodeInfo* heading, CNum2& current, CNum2& previous,
                                          int& hasAmounts)
{
    return HeadingThroughEngine(*this, heading, current, previous, hasAmounts, [&](CalcEngine& engine, int index) {
        return engine.HeadingAmounts(index, current, previous, hasAmounts);
    });
}

bool CBrRrTreeNodePtrList::HeadingAccountSum(const CBrRrMallNodeInfo* heading, CNum2& current, CNum2& previous,
                                             int& hasAmounts)
{
    return HeadingThroughEngine(*this, heading, current, previous, hasAmounts, [&](CalcEngine& engine, int index) {
        return engine.HeadingAccountSum(index, current, previous, hasAmounts);
    });
}

bool CBrRrTreeNodePtrList::SumDirectAccounts(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous)
{
    current = CNum2();
    previous = CNum2();
    const int index = row ? IndexOf(row) : -1;
    if (index < 0)
        return false;
    const int count = GetCount();
    for (int j = index + 1; j < count; ++j) {
        const CBrRrMallNodeInfo* r = RowAt(j);
        if (r->m_level <= row->m_level)
            break;
        if (r->IsAccountRow() && r->m_level == row->m_level + 1) {
            current += r->m_AmountCurrent;
            previous += r->m_AmountPrevious;
        }
    }
    return !IsZero(current) || !IsZero(previous);
}

bool CBrRrTreeNodePtrList::IsAccountIncluded(const CBrRrMallNodeInfo* row, int account, bool currentYear)
{
    CalcScope scope;
    return CalcEngine(*this).AccountIncluded(row, account, currentYear);
}

bool CBrRrTreeNodePtrList::IsAccountRowIncluded(const CBrRrMallNodeInfo* row, bool currentYear)
{
    if (!row)
        return false;
    CalcScope scope;
    return CalcEngine(*this).AccountRowIncluded(row, currentYear);
}

bool CBrRrTreeNodePtrList::IsAmountIncluded(const CBrRrMallNodeInfo* row, bool hasAmount, bool currentYear,
                                            const CNum2& currentAmount, const CNum2& previousAmount)
{
    if (!hasAmount)
        return true;
    // The side of an amount is the same in every unit.
    return ConditionHolds(row ? row->m_BalanceCondition : BALANCE_ALWAYS, currentYear ? currentAmount : previousAmount);
}

void CBrRrTreeNodePtrList::CountRoundingRows(int& current, int& previous) const
{
    current = 0;
    previous = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CBrRrMallNodeInfo* row = RowAt(i);
        if (row->m_RoundCurrent || row->m_RoundCurrentOther)
            ++current;
        if (row->m_RoundPrevious || row->m_RoundPreviousOther)
            ++previous;
    }
}

bool CBrRrTreeNodePtrList::ComputeRoundingDifferences()
{
    CStatementCalculationState& calc = GetStatementCalculation();
    if (calc.computingDifferences)
        return false;
    CalcScope scope;
    calc.computingDifferences = true;
    std::array<CNum2, 12>& f = m_RoundingFigures;
    for (CNum2& figure : f)
        figure.SetEmpty();

    Calculate(0);
    const CBrRrMallNodeInfo* assetsTotal = FindAssetsTotalRow();
    const CBrRrMallNodeInfo* liabilitiesTotal = FindLiabilitiesTotalRow();
    if (assetsTotal) {
        f[2] = assetsTotal->m_AmountCurrent;
        f[3] = assetsTotal->m_AmountPrevious;
    }
    if (liabilitiesTotal) {
        f[8] = liabilitiesTotal->m_AmountCurrent;
        f[9] = liabilitiesTotal->m_AmountPrevious;
    }

    Calculate(6);
    if (assetsTotal) {
        f[0] = assetsTotal->m_AmountCurrent;
        f[1] = assetsTotal->m_AmountPrevious;
    }
    if (liabilitiesTotal) {
        f[6] = liabilitiesTotal->m_AmountCurrent;
        f[7] = liabilitiesTotal->m_AmountPrevious;
    }

    auto difference = [](const CNum2& exact, const CNum2& rounded) {
        CNum2 d;
        CNum::Subtract(RoundToReportUnit(exact), rounded, d);
        return d;
    };
    auto& d = calc.differences;
    d[DIFF_CURRENT_ASSETS] = f[4] = difference(f[2], f[0]);
    d[DIFF_PREVIOUS_ASSETS] = f[5] = difference(f[3], f[1]);
    d[DIFF_CURRENT_OTHER] = f[10] = difference(f[8], f[6]);
    d[DIFF_PREVIOUS_OTHER] = f[11] = difference(f[9], f[7]);

    calc.computingDifferences = false;
    return CalcEngine(*this).BalanceDifference(d[DIFF_CURRENT], d[DIFF_PREVIOUS]);
}

void CBrRrTreeNodePtrList::GetRoundingFigures(std::array<CNum2, 12>& figures)
{
    Calculate(6);
    figures = m_RoundingFigures;
}

bool BalanceDifference(CNum2& current, CNum2& previous)
{
    CalcScope scope;
    return CalcEngine(GetBalanceSheetTemplate()).BalanceDifference(current, previous);
}

bool IncomeStatementRoundingDifference(CNum2& current, CNum2& previous, int& flags)
{
    CalcScope scope;
    return CalcEngine(GetIncomeStatementTemplate()).IncomeStatementDifference(current, previous, flags);
}
