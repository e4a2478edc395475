/*
 * Holds the chart of accounts and answers lookups, sums and lists over it. The array owns the
 * accounts, and a cache from number to index serves the lookups; methods that move, remove or
 * renumber accounts must drop that cache. Closing balances are worked out on request from the book
 * balance and the closing transactions, whereas the result and class 9 totals are kept once
 * computed, until Clear. The stream methods save and load the row texts and then the accounts in a
 * fixed field order. GetKontoHanterare gives the one shared instance, from which CKontoBuf::Fill
 * takes its snapshot.
 */
#include "data/KontoHanterare.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/KontoTable.h"
#include "data/TransHanterare.h"
#include "system/CacheFile.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_set>

// ---- account-number rules -----------------------------------------------------------------

int BaseAccountNumber(int number)
{
    // The first four digits of a longer number: the sort of a large chart asks this for every
    // comparison, so it is worked out without text.
    while (number >= 10000)
        number /= 10;
    // 193012 becomes 19301 and then 1930; a number below 10000 comes back unchanged.
    return number;
}

// Numbers of up to three digits count as class 9 too, 0 included. Longer ones are judged by their
// first four digits: 91005 gives 9100 and belongs, 1910 does not.
bool IsClass9Account(int number)
{
    if (number < 0)
        return false;
    if (number <= 999)
        return true;
    int base = BaseAccountNumber(number);
    return base >= 9000 && base <= 9999;
}

// An explicit base account comes first; a class 9 account without one stands for itself under its
// whole number. The result 0 means that there is none, and it lies outside the ranges that
// ComputeTotal is called with.
int EffectiveBaseAccount(const CKonto& account)
{
    if (account.m_BaseAccount != 0)
        return account.m_BaseAccount;
    if (IsClass9Account(account.m_Number))
        return account.m_Number;
    return 0;
}

// ---- CKonto -------------------------------------------------------------------------------

CKonto::CKonto()
{
    // Empty is a state of its own here, which the balance getters below test for before they
    // return an amount.
    m_BookBalance.SetEmpty();
    m_Budget.SetEmpty();
    m_PrevYearBalance.SetEmpty();
}

// Nothing is stored: each call asks the transaction store for the totals again, so new
// transactions show at once, and a loop over the chart pays for one such request per account.
CNum2 CKonto::GetClosingBalance() const
{
    CNum2 debit;
    CNum2 credit;
    GetClosingTransStore().GetAccountTotals(m_Number, debit, credit);
    CNum2 balance;
    CNum::Add(m_BookBalance, debit, balance);
    CNum::Subtract(balance, credit, balance);
    balance.RoundDecimals(2);
    // A balance of zero is reported as empty: 1000 booked, 250 debit and 1250 credit leave 0.
    // Rounding has to come first, so that a remainder below half a hundredth also ends as empty. A
    // balance that has no value keeps its state.
    if (!balance.HasNoValue() && balance.GetScaled() == 0)
        balance.SetEmpty();
    return balance;
}

// ---- the store ----------------------------------------------------------------------------

CKontoHanterare::~CKontoHanterare() = default;

// Gives the position of the first account with the number, or -1. A cached position is used only
// when the account there still carries the number.
int CKontoHanterare::FindAccountIndex(int number)
{
    auto it = m_indexCache.find(number);
    if (it != m_indexCache.end()) {
        int index = it->second;
        if (index >= 0 && index < GetAccountCount()) {
            if (m_accounts[static_cast<size_t>(index)]->m_Number == number)
                return index;
            // A stale entry means the chart has moved under the cache: forget all of it.
            m_indexCache.clear();
            m_indexComplete = false;
        }
    }
    if (m_indexComplete)
        return -1;
    // One pass puts every number in the cache (the first account of a number, as a search
    // from the front finds it), so that a number missing from the chart costs no scan.
    m_indexCache.clear();
    for (size_t i = 0; i < m_accounts.size(); ++i)
        m_indexCache.try_emplace(m_accounts[i]->m_Number, static_cast<int>(i));
    m_indexComplete = true;
    it = m_indexCache.find(number);
    return it == m_indexCache.end() ? -1 : it->second;
}

// Needed after a change that shifts positions or alters a number; the next lookup then rebuilds
// the cache in one pass. Appending does not need it, as GetOrCreateAccount enters the new account
// itself.
void CKontoHanterare::ForgetIndex()
{
    m_indexCache.clear();
    m_indexComplete = false;
}

CKonto* CKontoHanterare::FindAccount(int number)
{
    // The number 0 stands for no account and is not looked up.
    if (number == 0)
        return nullptr;
    int index = FindAccountIndex(number);
    // The store keeps ownership. The pointer survives growth and sorting of the array, since only
    // the owning pointers move, but not the removal of its account.
    return index < 0 ? nullptr : m_accounts[static_cast<size_t>(index)].get();
}

const CKonto* CKontoHanterare::FindAccountConst(int number) const
{
    // A const method cannot fill the cache, so this one scans from the front; it finds the same
    // first account of a number.
    for (const auto& account : m_accounts)
        if (account->m_Number == number)
            return account.get();
    return nullptr;
}

bool CKontoHanterare::AccountExists(int number)
{
    return FindAccountIndex(number) >= 0;
}

CString CKontoHanterare::GetAccountName(int number)
{
    CKonto* account = FindAccount(number);
    return account ? account->m_Name : CString();
}

CKonto* CKontoHanterare::GetOrCreateAccount(int number)
{
    if (CKonto* account = FindAccount(number))
        return account;
    auto account = std::make_unique<CKonto>();
    account->m_Number = number;
    m_accounts.push_back(std::move(account));
    // A complete cache takes a missing number as proof that the account does not exist, so the new
    // account must be entered. An incomplete one is rebuilt at the next lookup anyway.
    if (m_indexComplete)
        m_indexCache.try_emplace(number, GetAccountCount() - 1);
    return m_accounts.back().get();
}

void CKontoHanterare::RemoveAccount(int number)
{
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts[i]->m_Number == number) {
            m_accounts.erase(m_accounts.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The accounts behind the removed one have moved down by one, so their cached positions are
    // wrong.
    ForgetIndex();
}

bool CKontoHanterare::RenumberAccount(int oldNumber, int newNumber)
{
    CKonto* account = FindAccount(oldNumber);
    if (!account)
        return false;
    account->m_Number = newNumber;
    // A complete cache would otherwise answer that the new number is missing. The account keeps
    // its place in the chart until SortAccounts runs.
    ForgetIndex();
    return true;
}

// ---- balances -----------------------------------------------------------------------------

CNum2 CKontoHanterare::GetClosingBalance(int number, bool keepEmpty)
{
    CKonto* account = FindAccount(number);
    if (!account)
        return CNum2();
    CNum2 balance = account->GetClosingBalance();
    // An unknown account and an empty balance both give a default CNum2; keepEmpty lets a caller
    // still recognise the empty balance of an existing account.
    if (balance.IsEmpty() && !keepEmpty)
        return CNum2();
    return balance;
}

CNum2 CKontoHanterare::GetBookBalance(int number)
{
    CKonto* account = FindAccount(number);
    if (!account || account->m_BookBalance.IsEmpty())
        return CNum2();
    return account->m_BookBalance;
}

CNum2 CKontoHanterare::GetBudget(int number)
{
    CKonto* account = FindAccount(number);
    if (!account || account->m_Budget.IsEmpty())
        return CNum2();
    return account->m_Budget;
}

CNum2 CKontoHanterare::GetPrevYearBalance(int number)
{
    CKonto* account = FindAccount(number);
    if (!account)
        return CNum2();
    CNum2 balance = account->m_PrevYearBalance;
    const CBokfData& data = GetBokfData();
    // An empty balance becomes a default CNum2 only when a previous year or period is dated.
    // Without one it stays empty, so the caller can tell that there is nothing to compare with.
    if (balance.IsEmpty() && (data.m_PrevYearStart.IsValid() || data.m_PrevPeriodEnd.IsValid()))
        return CNum2();
    return balance;
}

void CKontoHanterare::GetNameAndBalance(int number, CString& name, CNum& balance)
{
    name = GetAccountName(number);
    balance = GetClosingBalance(number, false);
}

void CKontoHanterare::GetBalanceAsNumber(int number, CString& name, CNum& balance)
{
    name = GetAccountName(number);
    CNum2 closing = GetClosingBalance(number, false);
    // The balance passes through text, so the formatting and the parsing must be given the same
    // separators.
    balance.ParseStoredText(closing.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE), '.', NUMCHAR_NONE);
}

// The code an account contributes to: field code 2, or of a double code (100000 or more) the
// first four digits for a debit balance and the last four for a credit or erroneous one.
static int ChosenFieldCode(const CKonto& account)
{
    int code = account.m_FieldCode2;
    if (code < 100000)
        return code;
    CString text;
    text.Format("%d", code);
    CNum2 balance = account.GetClosingBalance();
    bool credit = balance.IsError() || balance < CNum2();
    // With the eight-digit code 72017301, a debit balance belongs to 7201 and a credit balance to
    // 7301.
    return std::atoi(credit ? text.Right(4) : text.Left(4));
}

CNum2 CKontoHanterare::SumBalances(int fieldCode)
{
    CNum2 sum;
    // Code 0 marks accounts without a field code, and these are not to be summed as a group.
    if (fieldCode == 0)
        return sum;
    for (const auto& account : m_accounts)
        if (ChosenFieldCode(*account) == fieldCode)
            sum += account->GetClosingBalance();
    sum.RoundDecimals(2);
    return sum;
}

void CKontoHanterare::SumBalancesWithAccounts(int fieldCode, CString& accounts, CNum2& amount)
{
    accounts.Empty();
    amount = SumBalances(fieldCode);
    if (fieldCode == 0)
        return;
    for (const auto& account : m_accounts) {
        // The same choice of code as in SumBalances, so the list names exactly the accounts whose
        // balances make up the amount.
        if (ChosenFieldCode(*account) != fieldCode)
            continue;
        CString number;
        number.Format("%d", account->m_Number);
        JoinWithSeparator(accounts, number, "\t");
    }
}

int CKontoHanterare::ListFieldCodes(CString& codes)
{
    codes.Empty();
    std::vector<int> seen;
    for (const auto& account : m_accounts) {
        // A double code is listed whole, as one entry, and not split by the sign of the balance as
        // ChosenFieldCode does.
        int code = account->m_FieldCode2;
        if (code == 0 || std::find(seen.begin(), seen.end(), code) != seen.end())
            continue;
        seen.push_back(code);
        CString text;
        text.Format("%d", code);
        JoinWithSeparator(codes, text, "\t");
    }
    return static_cast<int>(seen.size());
}

CNum CKontoHanterare::ComputeTotal(int low, int high)
{
    CNum sum;
    for (const auto& account : m_accounts) {
        int base = EffectiveBaseAccount(*account);
        if (base < low || base > high)
            continue;
        CNum2 balance = account->GetClosingBalance();
        // Accounts in error are left out, so one of them does not spoil the whole total.
        if (balance.IsError() || balance == CNum2())
            continue;
        sum += balance;
    }
    // Credit amounts are negative, so the sign is turned to show a surplus as positive: income of
    // -800 and costs of 500 sum to -300, and 300 is returned.
    CNum negated;
    CNum::Negate(sum, negated);
    return negated;
}

CNum CKontoHanterare::GetResultTotal()
{
    // Once computed, the total is returned unchanged while the flag is set, even when balances
    // change. Clear resets the flag.
    if (!m_resultTotalValid) {
        m_resultTotal = ComputeTotal(3000, 8999);
        m_resultTotalValid = 1;
    }
    return m_resultTotal;
}

CNum CKontoHanterare::GetClass9Total()
{
    if (!m_class9TotalValid) {
        m_class9Total = ComputeTotal(9000, 9999);
        m_class9TotalValid = 1;
    }
    return m_class9Total;
}

CNum2 CKontoHanterare::GetResultAccountBalance(bool previousYear)
{
    CNum2 sum;
    bool any = false;
    for (const auto& account : m_accounts) {
        // The accounts are picked by their base account, not by their own number, so several of
        // them can add up here.
        if (account->m_BaseAccount != 8990 && account->m_BaseAccount != 8999)
            continue;
        any = true;
        sum += previousYear ? account->m_PrevYearBalance : account->GetClosingBalance();
    }
    // The error state tells a chart without such an account from one whose balance is zero.
    if (!any)
        sum.SetError();
    return sum;
}

// The search from a start value: the start scaled to the chart's longest account numbers,
// then divided by ten while it has more than three digits.
static CInt SearchAccountDown(CKontoHanterare& chart, int start)
{
    CInt result;
    result.SetEmpty();
    // The longest numbers are tried first: start 2999 in a chart with six-digit accounts tries
    // 299900, 29990 and 2999, and ends before 299. The first number that exists wins; without a
    // hit the result stays empty.
    int scale = chart.HasSixDigitAccounts() ? 100 : chart.HasFiveDigitAccounts() ? 10 : 1;
    for (int candidate = start * scale; candidate > 999; candidate /= 10) {
        if (chart.AccountExists(candidate)) {
            result.SetValue(candidate);
            break;
        }
    }
    return result;
}

CInt CKontoHanterare::FindResultAccount()
{
    return SearchAccountDown(*this, kResultAccountStart);
}

int CKontoHanterare::EquityResultAccountStart()
{
    if (GetBokfData().m_ChartType == 1)
        return 2999;
    const int form = GetDataHost().GetCompanyFormCode();
    // An unknown company form gives 0, which FindEquityResultAccount turns into an empty result
    // without searching.
    return bas::IsKnownForm(form) ? bas::FirstResultAccount(form) : 0;
}

CInt CKontoHanterare::FindEquityResultAccount()
{
    const int start = EquityResultAccountStart();
    if (start == 0) {
        CInt none;
        none.SetEmpty();
        return none;
    }
    return SearchAccountDown(*this, start);
}

// ---- base accounts ------------------------------------------------------------------------

int CKontoHanterare::FindAccountByBaseAccount(int baseAccount)
{
    for (const auto& account : m_accounts)
        if (account->m_BaseAccount == baseAccount)
            return account->m_Number;
    // Without a match the base account number itself comes back, so the returned number need not
    // be an account of the chart.
    return baseAccount;
}

int CKontoHanterare::ListAccountsForBaseAccount(int baseAccount, CString& numbers)
{
    numbers.Empty();
    int count = 0;
    for (const auto& account : m_accounts) {
        if (account->m_BaseAccount != baseAccount)
            continue;
        CString text;
        text.Format("%d", account->m_Number);
        JoinWithSeparator(numbers, text, "\t");
        ++count;
    }
    return count;
}

void CKontoHanterare::SetSingleAccountForBaseAccount(CInt& value, int baseAccount)
{
    int count = 0;
    int number = 0;
    for (const auto& account : m_accounts) {
        if (account->m_BaseAccount == baseAccount) {
            ++count;
            number = account->m_Number;
        }
    }
    // Only a unique match is written. With no account or several, value keeps what the caller put
    // there, so the caller has to give it a start state.
    if (count == 1)
        value.SetValue(number);
}

void CKontoHanterare::ReadIntValue(CLong& field, int baseAccount)
{
    CInt found;
    // Starting from empty shows afterwards whether a single account was found; if not, field is
    // left as it was.
    found.SetState(INT_STATE_EMPTY);
    SetSingleAccountForBaseAccount(found, baseAccount);
    if (found.GetState() == INT_STATE_VALUE)
        field.SetValue(found.GetValue());
}

int CKontoHanterare::GetMappingCode(const char* item, int kind)
{
    if (kind < 0 || kind > 2)
        return 0;
    CString digits = LeadingDigits(item);
    // Nine digits is the longest length that fits an int whatever the digits are, so atoi cannot
    // overflow.
    if (digits.IsEmpty() || digits.GetLength() > 9)
        return 0;
    int number = std::atoi(digits);
    CKonto* account = FindAccount(number);
    if (!account)
        return 0;
    // Kind 2 asks for the base account for credit balance; kinds 0 and 1 both give the ordinary
    // one.
    int base = kind == 2 ? account->m_BaseAccountCredit : account->m_BaseAccount;
    if (base == 0 && IsClass9Account(number))
        base = number;
    return base;
}

bool CKontoHanterare::HasFiveDigitAccounts() const
{
    return std::any_of(m_accounts.begin(), m_accounts.end(),
                       [](const auto& a) { return a->m_Number >= 10000 && a->m_Number <= 99999; });
}

bool CKontoHanterare::HasSixDigitAccounts() const
{
    return std::any_of(m_accounts.begin(), m_accounts.end(),
                       [](const auto& a) { return a->m_Number >= 100000 && a->m_Number <= 999999; });
}

// ---- the chart as a whole -----------------------------------------------------------------

void CKontoHanterare::SortAccounts()
{
    // Only the first account of a number is kept; then a stable order by base account number,
    // which is what inserting each account before the first greater one gives.
    std::unordered_set<int> seen;
    CKontoArray kept;
    kept.reserve(m_accounts.size());
    // Kept accounts are moved out and leave null pointers behind, so m_accounts must not be read
    // again until it is replaced below. Later duplicates stay in the old array and are destroyed
    // with it.
    for (auto& account : m_accounts)
        if (seen.insert(account->m_Number).second)
            kept.push_back(std::move(account));
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        // Only the first four digits count, so 1930 and 19302 rank equal and keep their order:
        // 19302, 1930, 1920 becomes 1920, 19302, 1930.
        return BaseAccountNumber(a->m_Number) < BaseAccountNumber(b->m_Number);
    });
    m_accounts = std::move(kept);
    ForgetIndex();
}

void CKontoHanterare::CopyAccountsTo(CKontoArray& target) const
{
    target.clear();
    // Copies the accounts themselves, so later changes in the chart do not reach the target.
    for (const auto& account : m_accounts)
        target.push_back(std::make_unique<CKonto>(*account));
}

void CKontoHanterare::RestoreAccounts(const CKontoArray& source)
{
    // The chart is emptied before the source is read, so source must not be this store's own
    // array. Clearing also drops the kept totals.
    Clear();
    for (const auto& account : source)
        m_accounts.push_back(std::make_unique<CKonto>(*account));
    ForgetIndex();
}

void CKontoHanterare::RollBalancesToNewYear()
{
    for (auto& account : m_accounts) {
        // Must come before the book balance is emptied, because the closing balance is worked out
        // from it.
        account->m_PrevYearBalance = account->GetClosingBalance();
        account->m_BookBalance.SetEmpty();
        account->m_Budget.SetEmpty();
        account->m_ReadyMark = 0;
    }
}

// Leaves the row texts alone. ReadFromStream relies on this: it has already loaded them when it
// calls Clear ahead of the accounts.
void CKontoHanterare::Clear()
{
    m_accounts.clear();
    ForgetIndex();
    m_resultTotalValid = 0;
    m_class9TotalValid = 0;
}

// ---- row texts ----------------------------------------------------------------------------

static CString RowKey(int key)
{
    CString text;
    text.Format("%d", key);
    return text;
}

CString CKontoHanterare::GetRowText(int key) const
{
    // Searches with find because the subscript operator would insert an entry for a missing key,
    // which a const method cannot do.
    auto it = m_rowTexts.find(RowKey(key));
    return it == m_rowTexts.end() ? CString() : it->second;
}

void CKontoHanterare::SetRowText(int key, const char* text)
{
    m_rowTexts[RowKey(key)] = text;
}

void CKontoHanterare::ClearRowText(int key)
{
    // The entry stays with an empty text, and is created if it was missing, so it is still counted
    // and written by WriteToStream. ClearRowTexts is what removes entries.
    m_rowTexts[RowKey(key)].Empty();
}

void CKontoHanterare::ClearRowTexts()
{
    m_rowTexts.clear();
}

// ---- range lists --------------------------------------------------------------------------

// The C library's decimal conversion, kept inside the int range.
static long ReadNumber(const CString& text)
{
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    // Matters where long is wider than int; where both have the same size, strtol itself stops at
    // the limits. Text without digits gives 0, which ParseAccountRangeList takes as no second
    // number.
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return value;
}

namespace {
// An account number of four to six digits at p, blanks behind it skipped; false when there is
// none.
bool ReadRangeNumber(const char*& p, int& number)
{
    const char* q = p;
    int digits = 0;
    int value = 0;
    while (*q >= '0' && *q <= '9') {
        // A seventh digit makes the whole number invalid; it is not cut off after six. p and
        // number change only on success.
        if (++digits > 6)
            return false;
        value = value * 10 + (*q - '0');
        ++q;
    }
    if (digits < 4)
        return false;
    while (*q == ' ')
        ++q;
    number = value;
    p = q;
    return true;
}
} // namespace

bool CKontoHanterare::ParseAccountRange(const char*& cursor, int& low, int& high)
{
    if (!cursor)
        return false;
    // Works on a copy, so that after a failure cursor, low and high are as before and the caller
    // can try another reading at the same place.
    const char* p = cursor;
    while (*p == ' ')
        ++p;
    int first = 0;
    if (!ReadRangeNumber(p, first))
        return false;
    int second = first;
    if (p[0] == '.' && p[1] == '.') {
        const char* q = p + 2;
        // Blanks are allowed on both sides of the dots, so "1910 .. 1919" gives 1910 and 1919.
        while (*q == ' ')
            ++q;
        if (!ReadRangeNumber(q, second))
            return false;
        p = q;
    }
    // The two numbers are passed on as written, without a check that low is not above high.
    low = first;
    high = second;
    cursor = p;
    return true;
}

void CKontoHanterare::ParseAccountRangeList(const char* text, std::vector<int>& numbers)
{
    CString list = text ? text : "";
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        CString piece = comma < 0 ? list.Mid(start) : list.Mid(start, comma - start);
        // An empty piece ends the list: "1910,,1930" gives only 1910. A trailing comma ends it in
        // the same way.
        if (piece.IsEmpty())
            break;
        int dash = piece.Find('-');
        CString first = dash < 0 ? piece : piece.Left(dash);
        CString second = dash < 0 ? CString() : piece.Mid(dash + 1);
        if (!first.IsEmpty()) {
            long from = ReadNumber(first);
            long to = ReadNumber(second);
            if (to != 0) {
                // Each number of the range is added singly, "1910-1912" as 1910, 1911 and 1912.
                // The cap at 9999 also bounds how much a large second number can add: "9998-20000"
                // gives 9998 and 9999.
                if (from < to)
                    for (long n = from; n <= std::min(to, 9999L); ++n)
                        numbers.push_back(static_cast<int>(n));
            } else if (from <= 9999) {
                numbers.push_back(static_cast<int>(from));
            }
        }
        if (comma < 0)
            break;
        start = comma + 1;
    }
}

CKontoHanterare& GetKontoHanterare()
{
    // Built on the first call, so other code can use the store without depending on the
    // initialisation order of source files.
    static CKontoHanterare store;
    return store;
}

// ---- the account block of the closing file ------------------------------------------------

bool CKontoHanterare::WriteToStream(CPCacheFile& file)
{
    // Each block starts with its count, and the fields follow in the order in which ReadFromStream
    // takes them back; a change here needs the same change there. No field names are stored to
    // detect a mismatch.
    file.WriteInt(static_cast<uint32_t>(m_rowTexts.size()));
    for (const auto& [key, text] : m_rowTexts) {
        file.WriteString(key);
        file.WriteString(text);
    }
    file.WriteInt(static_cast<uint32_t>(m_accounts.size()));
    for (const auto& account : m_accounts) {
        const CKonto& a = *account;
        file.WriteInt(static_cast<uint32_t>(a.m_Number));
        file.WriteString(a.m_Name);
        file.WriteInt(static_cast<uint32_t>(a.m_BaseAccount));
        file.WriteInt(static_cast<uint32_t>(a.m_FieldCode1));
        file.WriteInt(static_cast<uint32_t>(a.m_FieldCode2));
        file.WriteNum2(a.m_BookBalance);
        file.WriteNum2(a.m_Budget);
        file.WriteNum2(a.m_PrevYearBalance);
        file.WriteString(a.m_BilagaText);
        file.WriteInt(a.m_InStatement ? 1 : 0);
        file.WriteInt(static_cast<uint32_t>(a.m_ReadyMark));
        file.WriteInt(static_cast<uint32_t>(a.m_BaseAccountCredit));
        file.WriteInt(static_cast<uint32_t>(a.m_FieldCode1Credit));
        file.WriteInt(static_cast<uint32_t>(a.m_FieldCode2Credit));
    }
    return file.IsOk();
}

// A count read from the file, checked against what the rest of the file can hold when every
// entry takes at least minBytes.
static bool CountFits(CPCacheFile& file, uint32_t count, uint64_t minBytes)
{
    // The product is formed in 64 bits, since in 32 bits a huge count could wrap round to a small
    // size and pass. This keeps a damaged count from leading to an enormous reserve.
    if (!file.IsOk() || uint64_t{count} * minBytes > file.GetRemaining()) {
        file.SetError();
        return false;
    }
    return true;
}

bool CKontoHanterare::ReadFromStream(CPCacheFile& file)
{
    m_rowTexts.clear();
    uint32_t texts = file.ReadInt();
    if (!CountFits(file, texts, 6))
        return false;
    for (uint32_t i = 0; i < texts && file.IsOk(); ++i) {
        // The key is read in a statement of its own to fix the order. In a single assignment C++17
        // evaluates the right side first, and key and text would change places.
        CString key = file.ReadString();
        m_rowTexts[key] = file.ReadString();
    }
    // Files up to version 74 end their part here, and the accounts already in memory are kept.
    if (file.m_nVersion <= 74)
        return file.IsOk();

    Clear();
    const bool oldBalances = file.m_nVersion < 80;
    uint32_t count = file.ReadInt();
    // Number, name, three codes, three numbers, the BILAGA text and five integers.
    if (!CountFits(file, count, 51 + (oldBalances ? 9 : 0)))
        return false;
    m_accounts.reserve(count);
    for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
        auto account = std::make_unique<CKonto>();
        CKonto& a = *account;
        a.m_Number = static_cast<int>(file.ReadInt());
        a.m_Name = file.ReadString();
        a.m_BaseAccount = static_cast<int>(file.ReadInt());
        a.m_FieldCode1 = static_cast<int>(file.ReadInt());
        a.m_FieldCode2 = static_cast<int>(file.ReadInt());
        a.m_BookBalance = file.ReadNum2();
        // Files before version 80 hold three more numbers between book balance and budget. They
        // are read and dropped, because the fields behind them would otherwise be read from the
        // wrong position.
        if (oldBalances)
            for (int k = 0; k < 3; ++k)
                file.ReadNum2();
        a.m_Budget = file.ReadNum2();
        a.m_PrevYearBalance = file.ReadNum2();
        a.m_BilagaText = file.ReadString();
        a.m_InStatement = file.ReadFlag();
        a.m_ReadyMark = static_cast<int>(file.ReadInt());
        a.m_BaseAccountCredit = static_cast<int>(file.ReadInt());
        a.m_FieldCode1Credit = static_cast<int>(file.ReadInt());
        a.m_FieldCode2Credit = static_cast<int>(file.ReadInt());
        // Every account has a number above 0: a record of zeros is a damaged file, not an
        // account, and the rest of the file cannot be where it should be either.
        if (a.m_Number <= 0) {
            // The accounts read before the damaged record stay in the chart, and the return value
            // tells the caller that the load failed.
            file.SetError();
            break;
        }
        m_accounts.push_back(std::move(account));
    }
    ForgetIndex();
    return file.IsOk();
}

// The leading "::" in the body selects the global function; without it the name would mean this
// method itself.
void CKontoHanterare::LoadKontoTable(const char* folder)
{
    ::LoadKontoTable(*this, folder);
}
