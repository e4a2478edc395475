/*
 * Holds the accounts read from a SIE import in a list sorted by number, picks which of their
 * balances count, and copies them to chart accounts. Lookup and insertion both rely on that order
 * and on each number occurring once. The free functions at the end keep account numbers as a ",
 * "-separated text and shorten it for display.
 */
#include "sie/ImportSieKonto.h"

#include "data/Konto.h"
#include "values/StrFormat.h"

#include <algorithm>

CImportSIEKonto::CImportSIEKonto() : m_Vouchers(std::make_unique<CTransHanterare>(TRANSSTORE_VOUCHERS))
{
    // Only room reserved in advance; the list may grow beyond 200.
    m_Accounts.reserve(200);
}

CImportSIEKonto::~CImportSIEKonto() = default;

CImpKonto* CImportSIEKonto::FindAccount(int number) const
{
    // The list is kept in number order: halving finds what a linear search would.
    auto at = std::lower_bound(m_Accounts.begin(), m_Accounts.end(), number,
                               [](const std::unique_ptr<CImpKonto>& a, int n) { return a->m_Number < n; });
    // The search gives the first account not below the number, which may be a higher one, hence
    // the equality test. The list keeps ownership of the account returned.
    return at != m_Accounts.end() && (*at)->m_Number == number ? at->get() : nullptr;
}

bool CImportSIEKonto::InsertAccount(CImpKonto* account)
{
    // Ownership is taken at once, so a refused account is deleted here and the caller must not use
    // its pointer after false.
    std::unique_ptr<CImpKonto> owned(account);
    if (!owned || owned->m_Number < 0 || owned->m_Number > kSieMaxAccountNumber)
        return false;
    auto at = std::lower_bound(m_Accounts.begin(), m_Accounts.end(), owned->m_Number,
                               [](const std::unique_ptr<CImpKonto>& a, int n) { return a->m_Number < n; });
    // A duplicate number is refused and the account already listed stays.
    if (at != m_Accounts.end() && (*at)->m_Number == owned->m_Number)
        return false;
    m_Accounts.insert(at, std::move(owned));
    return true;
}

CNum2 CImportSIEKonto::GetCountingBalance(const CImpKonto& account) const
{
    return m_PeriodMode ? account.m_PeriodBalance : account.m_ClosingBalance;
}

CNum2 CImportSIEKonto::GetCountingPrevYearBalance(const CImpKonto& account) const
{
    // Last year's period balance is used only when such periods were seen; otherwise period mode
    // falls back to the full-year figure.
    return m_PeriodMode && m_PrevPeriodsSeen ? account.m_PrevPeriodBalance : account.m_PrevYearBalance;
}

void CImportSIEKonto::FillChartAccount(CKonto& target, const CImpKonto& source, bool withPreviousYear,
                                       int nameLength) const
{
    // A negative length keeps the whole name.
    target.m_Name = nameLength >= 0 ? source.m_Name.Left(nameLength) : source.m_Name;
    target.m_BaseAccount = source.m_BaseAccount;
    target.m_FieldCode1 = source.m_FieldCode1;
    target.m_FieldCode2 = source.m_FieldCode2;
    target.m_BookBalance = GetCountingBalance(source);
    if (withPreviousYear)
        target.m_PrevYearBalance = GetCountingPrevYearBalance(source);
    target.m_Budget = source.m_Budget;
    target.m_BilagaText.Empty();
    target.m_InStatement = true;
    // Without a credit base account the target's credit fields keep their old values.
    if (source.m_BaseAccountCredit != 0) {
        target.m_BaseAccountCredit = source.m_BaseAccountCredit;
        target.m_FieldCode1Credit = source.m_FieldCode1Credit;
        target.m_FieldCode2Credit = source.m_FieldCode2Credit;
    }
}

bool AccountListHolds(const CString& list, int number)
{
    const CString wanted = StrFormat("%d", number);
    int start = 0;
    const int length = list.GetLength();
    while (start < length) {
        int end = list.Find(',', start);
        if (end < 0)
            end = length;
        // Whole entries are compared, so 193 is not found in "1930, 1940". There the first comma
        // is at 4 and the next entry starts at 6.
        if (list.Mid(start, end - start) == wanted)
            return true;
        start = end + 2; // past ", "
    }
    return false;
}

void AddAccountToList(CString& list, int number)
{
    if (AccountListHolds(list, number))
        return;
    if (!list.IsEmpty())
        list += ", ";
    list += StrFormat("%d", number);
}

CString AccountListText(const CString& list)
{
    int commas = 0;
    for (int i = 0; i < list.GetLength(); ++i) {
        if (list[i] != ',')
            continue;
        // The cut falls before the ninth comma: nine numbers remain, and a list of nine or fewer
        // is returned whole.
        if (++commas == 9)
            return list.Left(i) + " ... m fl.";
    }
    return list;
}
