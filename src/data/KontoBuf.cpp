/*
 * Answers account formulas from a snapshot of the chart's balances. Fill copies the chart's
 * accounts into the K set and adds their rounded balances to base-account entries in the B set;
 * the evaluators then parse the formula text and sum the entries whose keys match. Queries for
 * entries or amounts fill an empty snapshot by themselves, while UpdateAccount only patches one
 * that is already filled and refuses where a new Fill is needed. Fill, Clear and a successful
 * UpdateAccount draw a new serial, so results kept outside can be recognised as outdated. The
 * static range-list functions work on text alone and need no snapshot.
 */
#include "data/KontoBuf.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <unordered_map>

namespace {

constexpr int kInitialCapacity = 100;
// Storing at index 100 of a full array of 100 resizes it to 200. RemoveAll gives up the capacity
// as well, so the first Add after it grows the array from 0 to 100.
constexpr int kGrowStep = 100;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsSetLetter(char ch) { return ch == 'K' || ch == 'k' || ch == 'B' || ch == 'b'; }
bool IsBSetLetter(char ch) { return ch == 'B' || ch == 'b'; }
bool IsPrevYearLetter(char ch) { return ch == 'F' || ch == 'f'; }

// Moves the caller's pointer itself. The terminating zero is no blank, so the loop cannot run past
// the text; tabs are not skipped.
void SkipBlanks(const char*& p)
{
    while (*p == ' ')
        ++p;
}

// 4, 5 or 6 digits, then blanks. A seventh digit stays unread.
bool ReadNumber(const char*& p, int& number)
{
    // Reads through a copy, so that p and number stay as they were when there are too few digits.
    const char* q = p;
    int value = 0;
    int digits = 0;
    // Six digits keep the value at 999999 or below, so the int cannot overflow. The zero at the
    // end of the text is no digit and ends the loop too.
    while (digits < 6 && IsDigit(*q)) {
        value = value * 10 + (*q - '0');
        ++q;
        ++digits;
    }
    if (digits < 4)
        return false;
    number = value;
    p = q;
    // Blanks behind the number go here, so "1910 ..1919" and "1910 , 1930" read like their forms
    // without blanks.
    SkipBlanks(p);
    return true;
}

// Blanks, a number, optionally ".." directly followed by a second number.
bool ReadRange(const char*& p, int& lo, int& hi)
{
    // After a false return p may already stand behind the blanks or behind "..", so callers stop
    // parsing instead of trying something else at that place.
    SkipBlanks(p);
    if (!ReadNumber(p, lo))
        return false;
    // A single number becomes a range of one: "1930" gives 1930 to 1930.
    hi = lo;
    if (p[0] == '.' && p[1] == '.') {
        p += 2;
        if (!ReadNumber(p, hi))
            return false;
    }
    return true;
}

// Both ends belong to the range. Nothing puts them in order: "1950..1930" is kept as written and
// InRange then matches no key.
struct Range
{
    int lo;
    int hi;
};

// The ranges of a list up to its end, a trailing "," or the first character that is neither
// "," nor part of a range.
std::vector<Range> ReadRangeList(const char* text)
{
    // A faulty range ends the reading but keeps what came before it: "1910..1919,19" gives just
    // 1910 to 1919. A null text gives an empty list.
    std::vector<Range> ranges;
    const char* p = text ? text : "";
    for (;;) {
        Range r{};
        if (!ReadRange(p, r.lo, r.hi))
            break;
        ranges.push_back(r);
        if (*p != ',')
            break;
        ++p;
        if (*p == '\0')
            break;
    }
    return ranges;
}

bool InRange(int key, int lo, int hi) { return lo <= key && key <= hi; }

// The sign tests compare with this value: an amount above it is a debit, one below it a credit.
const CNum2 kZero;

// The value to two decimals, its state kept (an error is not counted a second time).
CNum2 Normalised(const CNum& value)
{
    // Rounding comes before any summing, so the base-account sums are built from two-decimal
    // amounts and UpdateAccount can later subtract exactly the amount that Fill added.
    CNum2 result;
    result = value;
    result.RoundDecimals(2);
    return result;
}

} // namespace

namespace {
uint64_t NextFillSerial()
{
    // One counter serves all buffers, and being atomic it gives no number twice even to concurrent
    // callers. The first number handed out is 1, so 0 stays the mark of a buffer that has not
    // drawn any.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
} // namespace

CKontoBuf::CKontoBuf() : m_kSet(kInitialCapacity, kGrowStep), m_bSet(kInitialCapacity, kGrowStep) {}

CKontoBuf::~CKontoBuf() = default;

void CKontoBuf::Clear()
{
    m_kSet.RemoveAll();
    m_bSet.RemoveAll();
    m_filled = false;
    // Results worked out from the removed entries must not pass for current ones, so emptying the
    // buffer draws a number too.
    m_fillSerial = NextFillSerial();
}

void CKontoBuf::FillIfNeeded()
{
    if (!m_filled)
        Fill();
}

bool CKontoBuf::Fill()
{
    // The sets own their entries, so a pointer got from FindEntry earlier is dangling from here
    // on.
    m_kSet.RemoveAll();
    m_bSet.RemoveAll();
    // Finds B entries by key without scanning the set. The pointers do not own anything; they stay
    // valid while m_bSet grows, because growing moves the owning pointers and not the entries.
    std::unordered_map<int, CKontoBufEntry2*> baseEntries;
    auto baseEntry = [&](int key) {
        auto found = baseEntries.find(key);
        if (found != baseEntries.end())
            return found->second;
        auto* entry = new CKontoBufEntry2;
        entry->m_Key = key;
        entry->m_BaseAccount = -1;
        entry->m_CreditBaseAccount = -1;
        m_bSet.Add(entry);
        baseEntries.emplace(key, entry);
        return entry;
    };
    auto addTo = [](CNum2& target, const CNum2& value) { CNum::Add(target, value, target); };

    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        auto* k = new CKontoBufEntry2;
        k->m_Key = account.m_Number;
        k->m_BaseAccount = account.m_BaseAccount;
        // A credit base account equal to the base account is stored as 0, so 0 means that one base
        // account takes both signs. Base 1630 with credit 2510 keeps 2510; base 1930 with credit
        // 1930 gives 0.
        k->m_CreditBaseAccount =
            account.m_BaseAccountCredit == account.m_BaseAccount ? 0 : account.m_BaseAccountCredit;
        k->m_Current = Normalised(account.GetClosingBalance());
        k->m_Previous = Normalised(account.m_PrevYearBalance);
        m_kSet.Add(k);

        const int c = k->m_BaseAccount;
        const int b = k->m_CreditBaseAccount;
        // With one base account the amounts are added whatever their sign or state.
        if (b == 0) {
            CKontoBufEntry2* e = baseEntry(c);
            addTo(e->m_Current, k->m_Current);
            addTo(e->m_Previous, k->m_Previous);
            continue;
        }
        // Both entries are created even when neither amount goes to one of them. UpdateAccount
        // depends on that: it finds existing entries and does not add new ones.
        CKontoBufEntry2* debitEntry = baseEntry(c);
        CKontoBufEntry2* creditEntry = baseEntry(b);
        // The sign is judged separately for each year. With base accounts 1630 and 2510, a current
        // balance of 500 and a previous one of -200 add 500 to the current amount of 1630 and -200
        // to the previous amount of 2510.
        if (k->m_Current > kZero)
            addTo(debitEntry->m_Current, k->m_Current);
        else if (k->m_Current < kZero)
            addTo(creditEntry->m_Current, k->m_Current);
        if (k->m_Previous > kZero)
            addTo(debitEntry->m_Previous, k->m_Previous);
        else if (k->m_Previous < kZero)
            addTo(creditEntry->m_Previous, k->m_Previous);
    }
    m_filled = true;
    m_fillSerial = NextFillSerial();
    return true;
}

// Scans from the front, so the first entry of a number is found. The set keeps ownership of the
// entry.
const CKontoBufEntry2* CKontoBuf::FindEntry(int account)
{
    FillIfNeeded();
    for (int i = 0; i < m_kSet.GetCount(); ++i)
        if (m_kSet[i]->m_Key == account)
            return m_kSet[i];
    return nullptr;
}

bool CKontoBuf::UpdateAccount(int number)
{
    if (!m_filled)
        return false;
    const CKonto* account = GetKontoHanterare().FindAccount(number);
    CKontoBufEntry2* k = nullptr;
    for (int i = 0; i < m_kSet.GetCount() && !k; ++i)
        if (m_kSet[i]->m_Key == number)
            k = m_kSet[i];
    if (!account || !k)
        return false;
    // Folded to 0 in the same way as in Fill; otherwise an unchanged account could look as if its
    // base accounts had changed.
    const int credit = account->m_BaseAccountCredit == account->m_BaseAccount ? 0 : account->m_BaseAccountCredit;
    if (k->m_BaseAccount != account->m_BaseAccount || k->m_CreditBaseAccount != credit)
        return false;
    auto baseEntry = [&](int key) -> CKontoBufEntry2* {
        for (int i = 0; i < m_bSet.GetCount(); ++i)
            if (m_bSet[i]->m_Key == key)
                return m_bSet[i];
        return nullptr;
    };
    CKontoBufEntry2* debitEntry = baseEntry(k->m_BaseAccount);
    // Without a credit base account both pointers name the same entry, so the tests below need no
    // special case.
    CKontoBufEntry2* creditEntry = credit != 0 ? baseEntry(credit) : debitEntry;
    if (!debitEntry || !creditEntry)
        return false;
    // The entry an amount counts in: the base account's, or for a credit amount the base
    // account for credit balance when the account has one.
    auto target = [&](const CNum2& amount) -> CKontoBufEntry2* {
        if (credit == 0)
            return debitEntry;
        if (amount > kZero)
            return debitEntry;
        // A zero amount belongs to neither entry when there are two, just as Fill leaves it out.
        return amount < kZero ? creditEntry : nullptr;
    };
    // The entry is chosen separately for the old and the new amount, so a change of sign moves the
    // account over. With 1630 and 2510, going from 300 to -50 takes 300 out of 1630 and adds -50
    // to 2510.
    auto move = [&](CNum2 CKontoBufEntry2::*field, const CNum2& before, const CNum2& after) {
        if (CKontoBufEntry2* e = target(before))
            CNum::Subtract(e->*field, before, e->*field);
        if (CKontoBufEntry2* e = target(after))
            CNum::Add(e->*field, after, e->*field);
    };
    const CNum2 current = Normalised(account->GetClosingBalance());
    const CNum2 previous = Normalised(account->m_PrevYearBalance);
    // An error does not subtract out again: only a new Fill gives the sums it would.
    const std::initializer_list<const CNum2*> involved = {&current,
                                                           &previous,
                                                           &k->m_Current,
                                                           &k->m_Previous,
                                                           &debitEntry->m_Current,
                                                           &debitEntry->m_Previous,
                                                           &creditEntry->m_Current,
                                                           &creditEntry->m_Previous};
    for (const CNum2* v : involved)
        if (v->IsError())
            return false;
    // The checks that can return false all lie above this line, so a refused update has changed
    // neither sums nor serial.
    m_fillSerial = NextFillSerial();
    // The moves need the old amounts still held in k, so k is overwritten only after them.
    move(&CKontoBufEntry2::m_Current, k->m_Current, current);
    move(&CKontoBufEntry2::m_Previous, k->m_Previous, previous);
    k->m_Current = current;
    k->m_Previous = previous;
    return true;
}

bool CKontoBuf::SumTerms(const char* formula, CNum2& amount, int signMode)
{
    const char* p = formula ? formula : "";
    auto fail = [&amount] {
        amount.SetError();
        return false;
    };
    if (p[0] != '=' || p[1] == '\0')
        return fail();
    ++p;
    FillIfNeeded();

    CNum2 result;
    char op = '+';
    // The set and the year carry over to later terms until a new letter: in "=BF3000..3799-3900"
    // the number 3900 is also read from the B set for the previous year. A new letter without F
    // returns to the current year, as in "=BF3000+K1910".
    const CPPtrArray<CKontoBufEntry2>* set = nullptr;
    bool previousYear = false;
    for (;;) {
        // One minus directly behind the operator turns it: "--" adds and "+-" subtracts.
        if (*p == '-') {
            op = op == '+' ? '-' : '+';
            ++p;
        }
        if (IsSetLetter(*p)) {
            set = IsBSetLetter(*p) ? &m_bSet : &m_kSet;
            ++p;
            previousYear = IsPrevYearLetter(*p);
            if (previousYear)
                ++p;
        }
        int lo = 0;
        int hi = 0;
        // There is no default set, so "=1910" fails. A trailing operator fails here too, since no
        // number follows it.
        if (!set || !ReadRange(p, lo, hi))
            return fail();
        CNum2 termSum;
        for (int i = 0; i < set->GetCount(); ++i) {
            const CKontoBufEntry2& e = *(*set)[i];
            // Keys are compared whole here: a term of 1930 does not take account 19301, which
            // EvaluateFormula would include.
            if (!InRange(e.m_Key, lo, hi))
                continue;
            const CNum2& v = previousYear ? e.m_Previous : e.m_Current;
            if ((signMode < 0 && v > kZero) || (signMode > 0 && v < kZero))
                continue;
            CNum::Add(termSum, v, termSum);
        }
        if (op == '+')
            CNum::Add(result, termSum, result);
        else
            CNum::Subtract(result, termSum, result);

        if (*p == '\0')
            break;
        if (*p != '+' && *p != '-')
            return fail();
        op = *p++;
    }
    amount = result;
    return true;
}

bool CKontoBuf::EvaluateFormula(const char* formula, CNum2& amount, int signMode, CKontoBufTrace* trace)
{
    const char* p = formula ? formula : "";
    if (p[0] == '=')
        return SumTerms(p, amount, signMode);
    auto fail = [&amount] {
        amount.SetError();
        return false;
    };
    if (p[0] == '\0' || p[1] == '\0' || !IsSetLetter(p[0]))
        return fail();
    const bool bSet = IsBSetLetter(*p++);
    const bool previousYear = IsPrevYearLetter(*p);
    if (previousYear)
        ++p;
    const char selector = (*p == '!' || *p == '-') ? *p : 0;
    if (selector)
        ++p;
    // The first digit must directly follow the letters and the selector, without blanks.
    if (!IsDigit(*p))
        return fail();

    // The trace is written only once the prefix has been accepted; a rejected prefix or an "="
    // formula leaves it untouched.
    if (trace) {
        trace->m_PreviousYear = previousYear;
        trace->m_Exclamation = selector == '!';
        trace->m_Minus = selector == '-';
        trace->m_BSet = bSet;
        trace->m_Records = std::make_unique<std::vector<CARSparaKontoInfo>>();
    }
    FillIfNeeded();

    const CPPtrArray<CKontoBufEntry2>& set = bSet ? m_bSet : m_kSet;
    bool negateResult = false;
    bool absoluteValues = false;
    CNum2 result;
    // Whether the sign mode leaves an amount out.
    auto skipped = [signMode](const CNum2& v) { return (signMode < 0 && v > kZero) || (signMode > 0 && v < kZero); };
    auto presented = [&](const CNum2& v) {
        CNum2 x = v;
        if (absoluteValues && x < kZero)
            x = -x;
        return x;
    };

    for (;;) {
        int lo = 0;
        int hi = 0;
        if (!ReadRange(p, lo, hi)) {
            amount = result;
            return false;
        }
        if (selector == '-') {
            negateResult = true;
        } else if (selector == 0) {
            // The first four digits of the low number decide: 2440 turns the sign, so a balance of
            // -500 comes out as 500, while in a range starting at 3000 an account of -800 counts
            // as 800 and one of 300 stays 300.
            const int base = BaseAccountNumber(lo);
            if (base >= 2000 && base <= 2999)
                negateResult = true;
            else
                absoluteValues = base >= 3000 && base <= 8999;
        }

        if (trace) {
            // Walks the accounts even for a B formula, because a B entry holds only sums and does
            // not tell which accounts made them.
            for (int i = 0; i < m_kSet.GetCount(); ++i) {
                const CKontoBufEntry2& e = *m_kSet[i];
                const CNum2& v = previousYear ? e.m_Previous : e.m_Current;
                // The base account the balance counts under, by its sign.
                const int base = (v < kZero && e.m_CreditBaseAccount != 0) ? e.m_CreditBaseAccount : e.m_BaseAccount;
                const int attribution = bSet ? base : e.m_Key;
                if (!InRange(attribution, lo, hi))
                    continue;
                CARSparaKontoInfo record;
                record.m_Account = e.m_Key;
                record.m_BaseAccount = base;
                if (!skipped(v)) {
                    CNum2 x = presented(v);
                    // The sum is turned once at the very end, so each record has to be turned here
                    // to show the same sign.
                    record.m_Amount = negateResult ? CNum2(-x) : x;
                }
                trace->m_Records->push_back(record);
            }
        }

        // A four-digit range also takes the five- and six-digit accounts below its numbers.
        const bool wholeKeys = lo > 9999;
        for (int i = 0; i < set.GetCount(); ++i) {
            const CKontoBufEntry2& e = *set[i];
            // The range 1930..1939 takes account 193012, which shortens to 1930; the range
            // 19301..19309 compares whole numbers and does not take account 1930.
            if (!InRange(wholeKeys ? e.m_Key : BaseAccountNumber(e.m_Key), lo, hi))
                continue;
            const CNum2& v = previousYear ? e.m_Previous : e.m_Current;
            if (skipped(v))
                continue;
            CNum::Add(result, presented(v), result);
        }

        if (*p == '\0')
            break;
        if (*p != ',') {
            amount = result;
            return false;
        }
        // A comma at the very end is accepted, so "K1910," equals "K1910".
        ++p;
        if (*p == '\0')
            break;
    }
    if (negateResult)
        result = -result;
    amount = result;
    return true;
}

bool CKontoBuf::IsAccountInRangeList(int account, const char* ranges)
{
    for (const Range& r : ReadRangeList(ranges))
        if (InRange(account, r.lo, r.hi))
            return true;
    return false;
}

std::vector<std::pair<int, int>> CKontoBuf::RangesOfList(const char* ranges)
{
    std::vector<std::pair<int, int>> out;
    for (const Range& r : ReadRangeList(ranges))
        out.emplace_back(r.lo, r.hi);
    return out;
}

bool CKontoBuf::RangeListsIntersect(const char* first, const char* second)
{
    const std::vector<Range> others = ReadRangeList(second);
    // Two ranges share a number when the greater low is not above the smaller high: 1910..1950 and
    // 1940..1960 meet because 1940 <= 1950. A shared end number is enough.
    for (const Range& a : ReadRangeList(first))
        for (const Range& b : others)
            if (std::max(a.lo, b.lo) <= std::min(a.hi, b.hi))
                return true;
    return false;
}

bool CKontoBuf::HasAmountInRanges(const char* ranges)
{
    FillIfNeeded();
    CString text(ranges);
    text.Trim();
    for (const Range& r : ReadRangeList(text)) {
        for (int i = 0; i < m_bSet.GetCount(); ++i) {
            const CKontoBufEntry2& e = *m_bSet[i];
            if (!InRange(e.m_Key, r.lo, r.hi))
                continue;
            // The test is on the base account's sums: two accounts of 100 and -100 under one base
            // account without a credit base account cancel out and do not count as an amount.
            if (e.m_Previous != kZero || e.m_Current != kZero)
                return true;
        }
    }
    return false;
}
