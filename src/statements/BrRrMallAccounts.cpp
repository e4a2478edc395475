// The templates' account look-ups, the refresh of account rows after an account changed, the
// split of an old combined template, the share-count placeholder and the year's-result test.

#include "statements/BrRrMall.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

// Stands in a text until the share count is known; InsertShareCount puts the text from
// BuildShareCountText in its place.
constexpr const char* kShareCountPlaceholder = "xx aktier";

// Reads the digits at the start and stops at the first other character: "1930 Bank" gives 1930.
// Null, or a text without a leading digit, gives 0. The limit of nine digits keeps the int from
// overflowing.
int LeadingNumber(const char* text)
{
    int number = 0;
    const char* p = text ? text : "";
    for (int i = 0; i < 9 && *p >= '0' && *p <= '9'; ++i, ++p)
        number = number * 10 + (*p - '0');
    return number;
}

// The text of an account row: the number and, when the account has one, a blank and its name.
CString AccountRowText(int account)
{
    CString text;
    text.Format("%d", account);
    const CString name = GetKontoHanterare().GetAccountName(account);
    if (!name.IsEmpty())
        text += " " + name;
    return text;
}

bool InYearResultRange(int number)
{
    return number >= 8990 && number <= 8999;
}

// Text that is empty, does not parse or gives an error or empty number counts as zero shares, so
// BuildShareCountText can compare and format the result without further tests.
CNum0 ShareNumber(const CString& text)
{
    CNum0 number;
    if (text.IsEmpty() || !number.ParseText(text) || number.IsError() || number.IsEmpty())
        number = CNum0(0.0);
    return number;
}

} // namespace

CBrRrMallNodeInfo* FindRowByAccount(const CBrRrTreeNodePtrList& list, int account)
{
    // Over the whole list, past an end row: the standard list of a conversion holds both
    // statements, each with its own end row.
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        // When the intervals of two headings overlap, the one that comes first in the template
        // gets the account.
        if (row->IsHeading() && !row->m_Intervals.IsEmpty() && IsAccountInIntervals(row->m_Intervals, account))
            return row;
    }
    return nullptr;
}

bool FindRowForAccount(int account, CString& name, CString& intervals, const CBrRrTreeNodePtrList* list)
{
    // Emptied before the search, so a caller that gets false is not left with the texts of an
    // earlier look-up.
    name.Empty();
    intervals.Empty();
    const CBrRrMallNodeInfo* row = nullptr;
    if (list)
        row = FindRowByAccount(*list, account);
    else
    {
        row = FindRowByAccount(GetBalanceSheetTemplate(), account);
        if (!row)
            row = FindRowByAccount(GetIncomeStatementTemplate(), account);
    }
    if (!row)
        return false;
    name = row->m_text;
    intervals = row->m_Intervals;
    return true;
}

bool FindRowForAccountText(const char* account, CString& name, CString& intervals, const CBrRrTreeNodePtrList* list)
{
    if (!account || !*account)
    {
        name.Empty();
        intervals.Empty();
        return false;
    }
    // Only the leading number counts. A text without one becomes account 0 and is looked up as
    // such.
    return FindRowForAccount(std::atoi(account), name, intervals, list);
}

CBrRrMallNodeInfo* FindAccountRow(int account, int conditionGroup)
{
    // Base accounts below 3000 are looked for in the balance sheet only, the others in the income
    // statement only.
    const CBrRrTreeNodePtrList& list =
        BaseAccountNumber(account) < 3000 ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
    CString number;
    number.Format("%d", account);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind != BRRR_ACCOUNT)
            continue;
        const bool creditOnly = row->m_BalanceCondition == BALANCE_CREDIT_ONLY;
        // An account can have one row for credit balances and another for the rest. Group 0
        // accepts condition 2 only: condition 1 gives false != true and is passed over. Group 1
        // accepts conditions 0 and 1.
        if (creditOnly != (conditionGroup == 0))
            continue;
        // The whole leading number is compared, so a search for 193 does not stop at "1930 Bank".
        if (row->m_text.SpanIncluding("0123456789") == number)
            return row;
    }
    return nullptr;
}

// Null is accepted, since OnAccountChanged passes on the result of a look-up that may find
// nothing.
void RefreshAccountRow(CBrRrMallNodeInfo* row)
{
    if (!row)
        return;
    // A copy taken before the row is renamed: moving the mark needs both the old and the new text.
    const CString oldText = row->m_text;
    const CString newText = AccountRowText(row->AccountNumber());
    MoveInStatementMark(oldText, newText);
    row->m_text = newText;
    CStatementContext& context = GetStatementContext();
    const CBrRrMallNodeInfo* parent = nullptr;
    for (const CBrRrTreeNodePtrList* list : {&context.m_BalanceSheet, &context.m_IncomeStatement})
        if (list->IndexOf(row) >= 0)
            parent = list->ParentRow(row);
    if (parent)
        GetStatementHost().UpdateScheduleLinksOfRow(parent->RowId());
    else
    {
        // The row sits nowhere it can be found again: the accounts are placed anew.
        LinkAccountsToTemplateRows(context.m_BalanceSheet);
        LinkAccountsToTemplateRows(context.m_IncomeStatement);
    }
}

void OnAccountChanged(const char* accountText)
{
    const int account = LeadingNumber(accountText);
    if (account == 0)
        return;
    // Each group's row is looked up just before its refresh. The first refresh may place the
    // accounts anew, which replaces account rows, so a pointer fetched earlier could be stale.
    for (int group = 0; group < 2; ++group)
        RefreshAccountRow(FindAccountRow(account, group));
    GetDataHost().RefreshAllViews();
}

void MoveSectionToList(CBrRrTreeNodePtrList& from, int firstIndex, int endIndex, CBrRrTreeNodePtrList& to)
{
    // The range is half-open: endIndex is the first row that stays. An empty or invalid range
    // moves nothing.
    if (firstIndex < 0 || endIndex > from.GetCount() || firstIndex >= endIndex)
        return;
    // The nodes are collected first because each removal shifts the indexes: with rows 5 to 7 to
    // move, the old row 6 stands at 5 once the first is gone.
    std::vector<CNodeInfo*> moving;
    for (int i = firstIndex; i < endIndex; ++i)
        moving.push_back(from.GetAt(i));
    // The income statement's end marker stays last.
    const CNodeInfo* end = nullptr;
    if (to.GetCount() > 0 && to.GetLastNode()->m_kind == BRRR_END)
        end = to.GetLastNode();
    for (CNodeInfo* node : moving)
    {
        std::unique_ptr<CNodeInfo> taken;
        // Ownership passes through taken, so the node lives on between leaving one list and
        // entering the other.
        from.RemoveNode(node, false, &taken);
        if (!taken)
            continue;
        if (end)
        {
            // Looked up again for each node, as each insertion moves the marker one step down.
            // Inserting behind the row before it keeps the moved rows in their order.
            const int at = to.IndexOf(end);
            if (at > 0)
                to.InsertAfter(std::move(taken), to.GetAt(at - 1));
            else
            {
                // Nothing before the end marker: the rows go first, the marker after them.
                std::unique_ptr<CNodeInfo> marker;
                // This happens for the first moved row at most; the marker then stands at 1 and
                // the next row takes the branch above. The marker object itself is kept, so end
                // stays valid.
                to.RemoveNode(end, false, &marker);
                to.Append(std::move(taken));
                to.Append(std::move(marker));
            }
        }
        else
            to.Append(std::move(taken));
    }
}

void SplitIncomeStatementSection(CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement)
{
    for (int i = 0; i < balanceSheet.GetCount(); ++i)
    {
        CBrRrMallNodeInfo* row = balanceSheet.RowAt(i);
        // Only rows before the first end marker are examined; without the heading neither list
        // changes.
        if (row->m_kind == BRRR_END)
            return;
        if (row->m_kind != BRRR_TOP_HEADING || CompareNoCaseSv(row->m_text, "Resultaträkning") != 0)
            continue;
        row->m_text = "RESULTAT";
        // The section runs to the next top-level heading or the end marker, neither included. With
        // the heading at 40 and the next one at 75, rows 40 to 74 move.
        int end = i + 1;
        while (end < balanceSheet.GetCount() && balanceSheet.GetAt(end)->m_kind != BRRR_TOP_HEADING &&
               balanceSheet.GetAt(end)->m_kind != BRRR_END)
            ++end;
        MoveSectionToList(balanceSheet, i, end, incomeStatement);
        return;
    }
}

CString BuildShareCountText()
{
    const CShareCounts counts = GetStatementHost().GetShareCounts();
    const CNum0 a = ShareNumber(counts.aShares);
    const CNum0 b = ShareNumber(counts.bShares);
    // Any B shares bring both classes into the text, even with no A shares. Otherwise only the A
    // count is written, in the singular for exactly one.
    if (b != CNum0(0.0))
        return StrFormat("%hN A-aktier, %hN B-aktier", a, b);
    if (a == CNum0(1.0))
        return StrFormat("%hN aktie", a);
    return StrFormat("%hN aktier", a);
}

// The closing remembers the share text last inserted. That text, or the placeholder, is replaced
// by the current one; a text holding neither comes back unchanged.
CString InsertShareCount(const char* text)
{
    CString out(text ? text : "");
    // A reference, so the assignment at the end stores the new text in the closing.
    CString& last = GetBokfData().m_SharesText;
    // The test for empty comes first so that an unset text does not count as found.
    const bool hasLast = !last.IsEmpty() && out.Find(last) >= 0;
    const bool hasPlaceholder = out.Find(kShareCountPlaceholder) >= 0;
    if (!hasLast && !hasPlaceholder)
        return out;
    const CString current = BuildShareCountText();
    if (hasLast && last != current)
        out.Replace(last, current);
    out.Replace(kShareCountPlaceholder, current);
    last = current;
    return out;
}

bool IsYearResultAccount(int account)
{
    // The number itself is tried first. An account outside 8990-8999 can still qualify through the
    // effective base account of its chart entry; one missing from the chart does not.
    if (InYearResultRange(BaseAccountNumber(account)))
        return true;
    const CKonto* entry = GetKontoHanterare().FindAccount(account);
    return entry && InYearResultRange(EffectiveBaseAccount(*entry));
}

bool IsYearResultAccountText(const char* rowText)
{
    return IsYearResultAccount(LeadingNumber(rowText));
}
