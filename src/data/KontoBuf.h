#pragma once

// Account-range formulas: the amounts that schedules, statement templates and annual-report
// tables name by a short text of accounts or base accounts, for this year or the previous one.
//
// A CKontoBuf takes one snapshot of the chart's balances in two sets and answers any number of
// formulas from it; later changes of the chart do not reach it until the next Fill.
//   K set: one entry per account, in chart order.
//   B set: one entry per base account (and credit base account) that the chart uses, in order
//          of first occurrence, holding what the accounts contribute to it: a debit balance to
//          the base account, a credit balance to the credit base account when there is one.
//
// Formula forms:
//   "=" terms:  =K1910..1919+1930, =BF3000..3799-BF3900   (SumTerms)
//   general:    K1910..1919,1930  KF3000..3999  K!2440  B-3000..3799   (EvaluateFormula)
// Without a selector the general form presents amounts as a statement shows them: ranges of
// liabilities and equity (2xxx) with the sign turned, income-statement ranges (3xxx to 8xxx)
// with each negative account as a positive amount. "!" takes the balances as they stand, "-"
// turns the sign of the whole result.

#include "platform/text/String.h"
#include "values/Num.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// An array of owned entries with a capacity and a growth step: storing beyond the capacity
// grows it to the index plus the step, storing over an entry deletes the old one, shrinking the
// capacity deletes the entries beyond it.
template <class T>
class CPPtrArray
{
public:
    CPPtrArray(int capacity, int growStep) : m_growStep(growStep > 0 ? growStep : 1)
    {
        m_items.resize(static_cast<size_t>(capacity > 0 ? capacity : 0));
    }
    CPPtrArray(const CPPtrArray&) = delete;
    CPPtrArray& operator=(const CPPtrArray&) = delete;

    int GetCount() const { return m_count; }
    int GetCapacity() const { return static_cast<int>(m_items.size()); }
    T* GetAt(int i) const { return i >= 0 && i < m_count ? m_items[static_cast<size_t>(i)].get() : nullptr; }
    T* operator[](int i) const { return GetAt(i); }

    // Takes ownership of the entry; a negative index deletes it and stores nothing.
    void SetAt(int i, T* entry)
    {
        std::unique_ptr<T> owned(entry);
        if (i < 0)
            return;
        if (i >= GetCapacity())
            m_items.resize(static_cast<size_t>(i) + static_cast<size_t>(m_growStep));
        if (i >= m_count)
            m_count = i + 1;
        m_items[static_cast<size_t>(i)] = std::move(owned);
    }
    void Add(T* entry) { SetAt(m_count, entry); }

    void SetCapacity(int capacity)
    {
        if (capacity < 0)
            capacity = 0;
        m_items.resize(static_cast<size_t>(capacity));
        if (m_count > capacity)
            m_count = capacity;
    }

    void RemoveAll()
    {
        m_items.clear();
        m_items.shrink_to_fit();
        m_count = 0;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
    int m_growStep;
    int m_count = 0;
};

class CKontoBufEntry2
{
public:
    // K set: the account number; B set: the base account number (0 collects the accounts
    // without one).
    int m_Key = 0;
    // K set: the account's base account and its base account for credit balance (0 when it
    // has none or it equals the base account); B set: -1 both.
    int m_BaseAccount = 0;
    int m_CreditBaseAccount = 0;
    CNum2 m_Current;
    CNum2 m_Previous;
};

// One account that a traced evaluation visited, for the account-tracing dialog. The amount is
// empty when the sign mode left the account out.
class CARSparaKontoInfo
{
public:
    CNum2E m_Amount;
    int m_Account = 0;
    CString m_Text;
    int m_BaseAccount = 0;
    CString m_Text2;
};

// What a traced evaluation found: the formula's switches and the accounts it visited.
class CKontoBufTrace
{
public:
    bool m_PreviousYear = false;
    bool m_Exclamation = false;
    bool m_Minus = false;
    bool m_BSet = false;
    std::unique_ptr<std::vector<CARSparaKontoInfo>> m_Records;
};

class CKontoBuf
{
public:
    CKontoBuf();
    CKontoBuf(const CKontoBuf&) = delete;
    CKontoBuf& operator=(const CKontoBuf&) = delete;
    virtual ~CKontoBuf();

    // Takes the snapshot of the program's chart of accounts; returns true.
    bool Fill();
    void Clear();
    bool IsFilled() const { return m_filled; }
    // A number no other fill of any buffer has had, new with each fill, clear and update: what is
    // worked out from one fill stays right while the number stays.
    uint64_t GetFillSerial() const { return m_fillSerial; }

    // The K entry of the account, or null.
    const CKontoBufEntry2* FindEntry(int account);
    // Takes the chart's current balances of one account into the snapshot, its K entry and the
    // base-account entries it counts in, as a new Fill would. False, with nothing changed,
    // when the snapshot is not filled, the chart or the snapshot lacks the account, or its base
    // accounts are not those of the snapshot (the caller fills again).
    bool UpdateAccount(int account);

    // "=" term formulas. A syntax error gives the error state (one number error counted)
    // and false. signMode restricts the sum as in EvaluateFormula: each entry's value counts
    // only when it is a debit amount (above 0) or a credit amount (below 0), before its term's
    // operator is applied, so the debit and the credit part add up to the whole.
    bool SumTerms(const char* formula, CNum2& amount, int signMode = 0);
    // The general form; signMode below 0 keeps only credit amounts, above 0 only debit ones.
    // A wrong first character gives the error state and false; a fault inside the range list
    // gives false with the sum so far. With a trace, the switches and the visited accounts are
    // stored into it.
    bool EvaluateFormula(const char* formula, CNum2& amount, int signMode, CKontoBufTrace* trace);

    // Range lists: "1910..1919,1930" (4 to 6 digits a number).
    static bool IsAccountInRangeList(int account, const char* ranges);
    // The ranges of the list as IsAccountInRangeList takes them, each from its low to its high
    // number (a range whose low number lies above its high one holds no account).
    static std::vector<std::pair<int, int>> RangesOfList(const char* ranges);
    static bool RangeListsIntersect(const char* first, const char* second);
    // True when a base account of the ranges holds a non-zero current or previous amount.
    bool HasAmountInRanges(const char* ranges);

    const CPPtrArray<CKontoBufEntry2>& GetKSet() const { return m_kSet; }
    const CPPtrArray<CKontoBufEntry2>& GetBSet() const { return m_bSet; }

private:
    void FillIfNeeded();

    CPPtrArray<CKontoBufEntry2> m_kSet;
    CPPtrArray<CKontoBufEntry2> m_bSet;
    bool m_filled = false;
    uint64_t m_fillSerial = 0;
};
