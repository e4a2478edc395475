#include "data/TransHanterare.h"

#include "data/BokfData.h"
#include "data/DataStrings.h"
#include "data/KontoHanterare.h"
#include "data/VerifTable.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "platform/os/TraceLog.h"
#include "values/StrUtil.h"

#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

CTransHanterare::CTransHanterare(unsigned char kind) : m_kind(kind) {}

CTransHanterare::~CTransHanterare() = default;

void CTransHanterare::Clear()
{
    {
        // The entries of the rows' own texts leave the shared table a batch at a time.
        CRowText::CBatch texts;
        m_transactions.clear();
        texts.Finish();
    }
    m_index.clear();
    m_unbookedIndex.clear();
    m_hasIndex = false;
    m_lastAdded = -1;
    ForgetNumbers();
    InvalidateTotals();
}

void CTransHanterare::ClearAll()
{
    Clear();
    m_dimensions.clear();
    m_objects.clear();
}

int CTransHanterare::MapPosition(int position) const
{
    if (!m_hasIndex)
        return position;
    if (position < 0 || static_cast<size_t>(position) >= IndexSize())
        return 0;
    const auto p = static_cast<size_t>(position);
    return p < m_index.size() ? m_index[p] : m_unbookedIndex[p - m_index.size()];
}

CTrans* CTransHanterare::GetTransaction(int position) const
{
    int storage = MapPosition(position);
    if (storage < 0 || storage >= GetCount())
        return nullptr;
    return m_transactions[static_cast<size_t>(storage)].get();
}

CTrans* CTransHanterare::GetLastTransaction() const
{
    return m_transactions.empty() ? nullptr : m_transactions.back().get();
}

int CTransHanterare::GetStorageIndexOf(const CTrans* trans) const
{
    for (size_t i = 0; i < m_transactions.size(); ++i)
        if (m_transactions[i].get() == trans)
            return static_cast<int>(i);
    return -1;
}

CTrans* CTransHanterare::AddTransaction(const char* series)
{
    auto trans = std::make_unique<CTrans>(this);
    const CBokfData& data = GetBokfData();
    if (IsClosingStore() && series && *series) {
        trans->m_Number.SetValue(GetNextNumber(series));
        trans->m_Series = series;
        if (CompareNoCaseSv(series, data.m_BookedSeries) == 0)
            trans->ClearBokforesEj();
        else
            trans->SetBokforesEj();
    }
    if (data.m_FiscalYearEnd.HoldsValue())
        trans->m_Date = data.m_FiscalYearEnd;
    CTrans* result = trans.get();
    m_transactions.push_back(std::move(trans));
    InvalidateTotals();
    const int storage = GetCount() - 1;
    // The numbers of the series stay known when the store gave the number itself; a caller
    // that numbers the transaction does so after this returns.
    if (m_lastNumbersValid && IsClosingStore() && series && *series) {
        auto entry = std::find_if(m_lastNumbers.begin(), m_lastNumbers.end(),
                                  [&](const auto& e) { return e.first == result->m_Series; });
        if (entry == m_lastNumbers.end())
            m_lastNumbers.emplace_back(result->m_Series, result->m_Number.GetValue());
        else
            entry->second = std::max(entry->second, result->m_Number.GetValue());
    } else {
        ForgetNumbers();
    }
    if (!IsClosingStore())
        return result;
    if (!m_hasIndex || m_indexByDate || IndexSize() != static_cast<size_t>(storage)) {
        SortIndex(false);
    } else {
        // The transaction added before this one is the one a caller may have numbered since:
        // it moves to its new place first, as a sort of the whole store would put it.
        RePlaceLastAdded();
        InsertIntoIndex(storage);
    }
    m_lastAdded = storage;
    m_lastAddedKey = KeyOf(*result);
    return result;
}

CTrans* CTransHanterare::AppendTransaction()
{
    return Append(std::make_unique<CTrans>(this));
}

CTrans* CTransHanterare::AppendTransaction(CTrans::ToBeRead read)
{
    return Append(std::make_unique<CTrans>(this, read));
}

CTrans* CTransHanterare::Append(std::unique_ptr<CTrans> trans)
{
    const CBokfData& data = GetBokfData();
    if (data.m_FiscalYearEnd.HoldsValue())
        trans->m_Date = data.m_FiscalYearEnd;
    m_transactions.push_back(std::move(trans));
    InvalidateTotals();
    ForgetNumbers();
    m_lastAdded = -1;
    return m_transactions.back().get();
}

CTransHanterare::OrderKey CTransHanterare::KeyOf(const CTrans& trans)
{
    return {trans.m_State.GetValue() == TRANSSTATE_BOKFORES_EJ, trans.m_Number.GetValue()};
}

void CTransHanterare::InsertIntoIndex(int storage)
{
    // A stable sort orders equal keys by storage position: each part is sorted by number and
    // storage position. New transactions mostly come last in their part.
    const OrderKey key = KeyOf(*m_transactions[static_cast<size_t>(storage)]);
    std::vector<int>& part = key.unbooked ? m_unbookedIndex : m_index;
    auto before = [&](int other) {
        const int number = m_transactions[static_cast<size_t>(other)]->m_Number.GetValue();
        return number != key.number ? number < key.number : other < storage;
    };
    if (part.empty() || before(part.back())) {
        part.push_back(storage);
        return;
    }
    part.insert(std::partition_point(part.begin(), part.end(), before), storage);
}

void CTransHanterare::RePlaceLastAdded()
{
    if (m_lastAdded < 0 || m_lastAdded >= GetCount() ||
        KeyOf(*m_transactions[static_cast<size_t>(m_lastAdded)]) == m_lastAddedKey)
        return;
    // It sits near the end of its part.
    for (std::vector<int>* part : {&m_index, &m_unbookedIndex}) {
        auto entry = std::find(part->rbegin(), part->rend(), m_lastAdded);
        if (entry != part->rend()) {
            part->erase(std::next(entry).base());
            break;
        }
    }
    InsertIntoIndex(m_lastAdded);
    m_lastAddedKey = KeyOf(*m_transactions[static_cast<size_t>(m_lastAdded)]);
}

void CTransHanterare::RemoveFromIndex(int storage)
{
    for (std::vector<int>* part : {&m_index, &m_unbookedIndex}) {
        std::erase(*part, storage);
        for (int& entry : *part)
            if (entry > storage)
                --entry;
    }
}

void CTransHanterare::IndexByGroups()
{
    m_index.clear();
    m_unbookedIndex.clear();
    for (size_t i = 0; i < m_transactions.size(); ++i)
        (KeyOf(*m_transactions[i]).unbooked ? m_unbookedIndex : m_index).push_back(static_cast<int>(i));
    m_hasIndex = true;
    m_indexByDate = false;
    m_lastAdded = -1;
}

bool CTransHanterare::DeleteTransaction(int position, bool ask)
{
    int storage = MapPosition(position);
    if (storage < 0 || storage >= GetCount())
        return false;
    CTrans& trans = *m_transactions[static_cast<size_t>(storage)];
    if (ask) {
        unsigned id = trans.m_State.GetValue() == TRANSSTATE_EXPORTED ? IDS_DELETE_EXPORTED_TRANS : IDS_DELETE_TRANS;
        CString text;
        text.Format(LoadResString(id).GetString(), FormatTransactionId(trans).GetString());
        if (PMessageBoxQuestion(text, LoadResString(IDS_OK_CANCEL_BUTTONS), 2, 2) != 1)
            return false;
    }
    CTrans copy(this);
    copy.CopyFrom(trans);
    bool wasLast = storage == GetCount() - 1;
    const bool indexWhole = m_hasIndex && IndexSize() == m_transactions.size();
    m_transactions.erase(m_transactions.begin() + storage);
    InvalidateTotals();
    ForgetNumbers();
    if (m_lastAdded == storage)
        m_lastAdded = -1;
    else if (m_lastAdded > storage)
        --m_lastAdded;
    if (!wasLast && !m_transactions.empty())
        Renumber();
    else if (indexWhole) {
        RemoveFromIndex(storage); // the index must not point past the removed transaction
        RePlaceLastAdded();
    }
    else if (m_hasIndex)
        SortIndex(m_indexByDate);
    copy.UpdateAccounts();
    RefreshAfterTransactionChange();
    return true;
}

// ---- numbering ----------------------------------------------------------------------------

int CTransHanterare::GetLastNumberInSeries(const char* series) const
{
    if (!m_lastNumbersValid) {
        // One pass: the highest number per series as written; the few series are then compared
        // the way the series of a transaction is looked up.
        std::unordered_map<std::string, size_t> at;
        m_lastNumbers.clear();
        for (const auto& trans : m_transactions) {
            const int n = trans->m_Number.GetValue();
            auto [it, added] = at.try_emplace(trans->m_Series.str(), m_lastNumbers.size());
            if (added)
                m_lastNumbers.emplace_back(trans->m_Series, n);
            else
                m_lastNumbers[it->second].second = std::max(m_lastNumbers[it->second].second, n);
        }
        m_lastNumbersValid = true;
    }
    int last = -1;
    bool any = false;
    for (const auto& [name, n] : m_lastNumbers) {
        if (CompareNoCaseSv(name, series) != 0)
            continue;
        if (!any || n > last) {
            last = n;
            any = true;
        }
    }
    return any ? last : -1;
}

void CTransHanterare::SetMissingSeries(const char* series)
{
    for (auto& trans : m_transactions)
        if (trans->m_Series.IsEmpty())
            trans->m_Series = series;
    ForgetNumbers();
}

int CTransHanterare::GetNextNumber(const char* series) const
{
    int last = GetLastNumberInSeries(series);
    if (last != -1 || !IsClosingStore())
        return last == INT32_MAX ? last : last + 1;
    int continued = GetVoucherStore().GetNextNumber(series);
    if (continued > 0)
        return continued;
    const CBokfData& data = GetBokfData();
    if (CompareNoCaseSv(series, data.m_BookedSeries) == 0 && data.m_BookedSeriesStart.HasValue())
        return data.m_BookedSeriesStart.GetValue();
    if (CompareNoCaseSv(series, data.m_UnbookedSeries) == 0 && data.m_UnbookedSeriesStart.HasValue())
        return data.m_UnbookedSeriesStart.GetValue();
    return 1;
}

void CTransHanterare::AssignSeries()
{
    if (!IsClosingStore())
        return;
    const CBokfData& data = GetBokfData();
    for (auto& trans : m_transactions)
        trans->m_Series = trans->m_State.GetValue() == TRANSSTATE_BOKFORES_EJ ? data.m_UnbookedSeries : data.m_BookedSeries;
    ForgetNumbers();
}

void CTransHanterare::Renumber()
{
    if (!IsClosingStore())
        return;
    AssignSeries();
    const CBokfData& data = GetBokfData();
    auto firstNumber = [&](const CString& series, const CInt& start) {
        int n = GetVoucherStore().GetNextNumber(series);
        if (n < 1)
            n = start.HasValue() ? start.GetValue() : 1;
        return n;
    };
    int next1 = firstNumber(data.m_BookedSeries, data.m_BookedSeriesStart);
    int next2 = firstNumber(data.m_UnbookedSeries, data.m_UnbookedSeriesStart);
    for (auto& trans : m_transactions) {
        int& next = trans->m_State.GetValue() == TRANSSTATE_BOKFORES_EJ ? next2 : next1;
        trans->m_Number.SetValue(next);
        if (next < INT32_MAX)
            ++next;
    }
    ForgetNumbers();
    // Numbers now grow in storage order within each group: the closing order needs no sort.
    IndexByGroups();
}

// ---- orders -------------------------------------------------------------------------------

void CTransHanterare::SortIndex(bool byDate)
{
    m_index.clear();
    m_unbookedIndex.clear();
    // Sized once: a growing index would hold its old and new arrays at once.
    m_index.reserve(m_transactions.size());
    for (size_t i = 0; i < m_transactions.size(); ++i)
        if (m_transactions[i])
            m_index.push_back(static_cast<int>(i));
    auto at = [this](int i) -> const CTrans& { return *m_transactions[static_cast<size_t>(i)]; };
    if (byDate) {
        std::stable_sort(m_index.begin(), m_index.end(), [&](int a, int b) { return DateOrderBefore(at(a), at(b)); });
    } else if (!IsClosingStore()) {
        const auto before = [&](int a, int b) {
            const CTrans& x = at(a);
            const CTrans& y = at(b);
            int c = CompareNoCaseSv(x.m_Series, y.m_Series);
            if (c != 0)
                return c < 0;
            return x.m_Number.GetValue() < y.m_Number.GetValue();
        };
        // A bookkeeping's vouchers mostly come in their order: one pass tells.
        if (!std::is_sorted(m_index.begin(), m_index.end(), before))
            std::stable_sort(m_index.begin(), m_index.end(), before);
    } else {
        std::stable_sort(m_index.begin(), m_index.end(), [&](int a, int b) {
            const CTrans& x = at(a);
            const CTrans& y = at(b);
            bool xe = x.m_State.GetValue() == TRANSSTATE_BOKFORES_EJ;
            bool ye = y.m_State.GetValue() == TRANSSTATE_BOKFORES_EJ;
            if (xe != ye)
                return ye;
            return x.m_Number.GetValue() < y.m_Number.GetValue();
        });
        // The "Bokföres ej" transactions, sorted last, make the second part.
        auto unbooked = std::find_if(m_index.begin(), m_index.end(), [&](int i) { return KeyOf(at(i)).unbooked; });
        m_unbookedIndex.assign(unbooked, m_index.end());
        m_index.erase(unbooked, m_index.end());
    }
    m_hasIndex = true;
    m_indexByDate = byDate;
    m_lastAdded = -1;
}

bool CTransHanterare::DateOrderBefore(const CTrans& x, const CTrans& y)
{
    if (x.m_Date < y.m_Date)
        return true;
    if (y.m_Date < x.m_Date)
        return false;
    int c = CompareNoCaseSv(x.m_Series, y.m_Series);
    if (c != 0)
        return c < 0;
    return x.m_Number.GetValue() < y.m_Number.GetValue();
}

int CTransHanterare::FindPosition(const char* series, int number) const
{
    int count = m_hasIndex ? static_cast<int>(IndexSize()) : GetCount();
    for (int pos = 0; pos < count; ++pos) {
        const CTrans* trans = GetTransaction(pos);
        if (trans && trans->m_Number.GetValue() == number && CompareNoCaseSv(trans->m_Series, series) == 0)
            return pos;
    }
    return 0;
}

int CTransHanterare::FindPositionByDisplayNumber(int n) const
{
    if (!IsClosingStore())
        return 0;
    int count = m_hasIndex ? static_cast<int>(IndexSize()) : GetCount();
    for (int pos = 0; pos < count; ++pos) {
        const CTrans* trans = GetTransaction(pos);
        if (!trans)
            continue;
        CInt display = trans->GetDisplayNumber();
        if (display.HasValue() && display.GetValue() == n)
            return pos;
    }
    return 0;
}

// ---- totals -------------------------------------------------------------------------------

void CTransHanterare::InvalidateTotals()
{
    m_totalsValid = false;
    m_totals.clear();
    m_totalsPlace.clear();
    m_otherTotalsPlace.clear();
}

namespace {

// The place kept for the account: in the table by number below bound (grown to it as needed),
// else in the map of the rest; -1 while the account has none.
std::int32_t& PlaceOf(std::vector<std::int32_t>& direct, std::unordered_map<int, std::int32_t>& other, int account,
                      int bound)
{
    if (account >= 0 && account < bound) {
        const auto at = static_cast<size_t>(account);
        if (at >= direct.size())
            direct.resize(std::min<size_t>(static_cast<size_t>(bound), std::max<size_t>(at + 1, 2 * direct.size())), -1);
        return direct[at];
    }
    return other.try_emplace(account, -1).first->second;
}

} // namespace

std::pair<CNum2, CNum2>& CTransHanterare::TotalsOf(int account)
{
    std::int32_t& place = PlaceOf(m_totalsPlace, m_otherTotalsPlace, account, kDirectTotals);
    if (place < 0) {
        place = static_cast<std::int32_t>(m_totals.size());
        m_totals.emplace_back();
    }
    return m_totals[static_cast<size_t>(place)];
}

const std::pair<CNum2, CNum2>* CTransHanterare::FindTotals(int account) const
{
    std::int32_t place = -1;
    if (account >= 0 && account < kDirectTotals) {
        if (static_cast<size_t>(account) < m_totalsPlace.size())
            place = m_totalsPlace[static_cast<size_t>(account)];
    } else if (const auto it = m_otherTotalsPlace.find(account); it != m_otherTotalsPlace.end()) {
        place = it->second;
    }
    return place < 0 ? nullptr : &m_totals[static_cast<size_t>(place)];
}

namespace {

// The sums of one run of the store's transactions, per account in the order the accounts first
// appear in the run. Each sum is exact (a run's rows cannot leave 128 bits) and keeps the
// highest and lowest of its running sums, so that the runs put together tell exactly whether
// one running sum over the whole store would have left 64 bits.
struct CRunTotals
{
    struct Sum
    {
        int account = 0;
        __int128 debit = 0, debitHigh = 0, debitLow = 0;
        __int128 credit = 0, creditHigh = 0, creditLow = 0;
    };
    std::vector<Sum> sums;
    bool ok = true; // no row in the error state
};

void SumRun(const std::vector<std::unique_ptr<CTrans>>& all, size_t begin, size_t end, int directBound, CRunTotals& run)
{
    std::vector<std::int32_t> direct;
    std::unordered_map<int, std::int32_t> other;
    for (size_t t = begin; t < end; ++t) {
        for (const auto& row : all[t]->m_Rows) {
            if (row->GetRowKind() == ROWKIND_REMOVED)
                continue;
            if (row->m_Debit.IsError() || row->m_Credit.IsError()) {
                run.ok = false;
                return;
            }
            const int account = row->m_Account.GetValue();
            std::int32_t& place = PlaceOf(direct, other, account, directBound);
            if (place < 0) {
                place = static_cast<std::int32_t>(run.sums.size());
                run.sums.emplace_back().account = account;
            }
            CRunTotals::Sum& sum = run.sums[static_cast<size_t>(place)];
            sum.debit += row->m_Debit.GetScaled();
            sum.debitHigh = std::max(sum.debitHigh, sum.debit);
            sum.debitLow = std::min(sum.debitLow, sum.debit);
            sum.credit += row->m_Credit.GetScaled();
            sum.creditHigh = std::max(sum.creditHigh, sum.credit);
            sum.creditLow = std::min(sum.creditLow, sum.credit);
        }
    }
}

// The running total after a run, false when one of its running sums left 64 bits.
bool AddRun(__int128& total, __int128 sum, __int128 high, __int128 low)
{
    constexpr __int128 kHighest = INT64_MAX;
    constexpr __int128 kLowest = INT64_MIN;
    if (total + high > kHighest || total + low < kLowest)
        return false;
    total += sum;
    return true;
}

} // namespace

// The sums of the rows' raw values per account, an account found through a table by its
// number. False when a running sum would leave the number range or a row is in the error
// state: the number class then counts every error it makes, so the caller adds as it always
// did. A large store is summed in runs on a few threads, put together in the store's order.
bool CTransHanterare::BuildTotalsFast()
{
    const size_t count = m_transactions.size();
    const size_t runs = count < kTotalsOnThreadsFrom ? 1 : kTotalsThreads;
    std::vector<CRunTotals> totals(runs);
    {
        std::vector<std::jthread> threads;
        threads.reserve(runs);
        for (size_t r = 0; r < runs; ++r) {
            const size_t begin = count * r / runs;
            const size_t end = count * (r + 1) / runs;
            auto sum = [this, begin, end, &totals, r] {
                try {
                    SumRun(m_transactions, begin, end, kDirectTotals, totals[r]);
                } catch (...) {
                    // Nothing may leave a thread: the store is summed the slow way instead.
                    totals[r].ok = false;
                }
            };
            if (r + 1 < runs) {
                try {
                    threads.emplace_back(sum);
                    continue;
                } catch (const std::system_error&) {
                    // Summed on this thread instead.
                }
            }
            sum();
        }
    }
    struct Sums
    {
        __int128 debit = 0;
        __int128 credit = 0;
    };
    std::vector<Sums> sums;
    for (const CRunTotals& run : totals) {
        if (!run.ok)
            return false;
        for (const CRunTotals::Sum& sum : run.sums) {
            // The places of the totals are those of the sums: one entry each, in the same order.
            const size_t before = m_totals.size();
            const std::pair<CNum2, CNum2>* entry = &TotalsOf(sum.account);
            const auto place = static_cast<size_t>(entry - m_totals.data());
            if (m_totals.size() != before)
                sums.emplace_back();
            Sums& total = sums[place];
            if (!AddRun(total.debit, sum.debit, sum.debitHigh, sum.debitLow) ||
                !AddRun(total.credit, sum.credit, sum.creditHigh, sum.creditLow))
                return false;
        }
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        const auto debitSum = static_cast<std::int64_t>(sums[i].debit);
        const auto creditSum = static_cast<std::int64_t>(sums[i].credit);
        CRowNum2 debit;
        CRowNum2 credit;
        // A zero total is answered empty.
        debit.SetStored(debitSum, debitSum == 0 ? NUM_EMPTY : NUM_VALUE);
        credit.SetStored(creditSum, creditSum == 0 ? NUM_EMPTY : NUM_VALUE);
        m_totals[i] = std::pair<CNum2, CNum2>(debit.Get(), credit.Get());
    }
    return true;
}

void CTransHanterare::BuildTotals()
{
    InvalidateTotals();
    if (BuildTotalsFast()) {
        m_totalsValid = true;
        return;
    }
    InvalidateTotals();
    for (const auto& trans : m_transactions) {
        for (const auto& row : trans->m_Rows) {
            if (row->GetRowKind() == ROWKIND_REMOVED)
                continue;
            auto& [debit, credit] = TotalsOf(row->m_Account.GetValue());
            debit += row->m_Debit;
            credit += row->m_Credit;
        }
    }
    // A zero total is answered empty.
    for (auto& [debit, credit] : m_totals) {
        if (debit == CNum2())
            debit.SetEmpty();
        if (credit == CNum2())
            credit.SetEmpty();
    }
    m_totalsValid = true;
}

void CTransHanterare::GetAccountTotals(int account, CNum2& debit, CNum2& credit)
{
    if (!m_totalsValid)
        BuildTotals();
    if (const std::pair<CNum2, CNum2>* totals = FindTotals(account)) {
        debit = totals->first;
        credit = totals->second;
        return;
    }
    debit = CNum2();
    credit = CNum2();
    debit.SetEmpty();
    credit.SetEmpty();
}

void CTransHanterare::PrefetchAccountTotals(int account) const
{
    if (!m_totalsValid)
        return;
    if (const std::pair<CNum2, CNum2>* totals = FindTotals(account))
        __builtin_prefetch(totals);
}

void CTransHanterare::RecalculateRowBalances()
{
    // The transactions the walk over the positions reaches.
    std::vector<char> visited(m_transactions.size(), 0);
    int count = m_hasIndex ? static_cast<int>(IndexSize()) : GetCount();
    for (int pos = 0; pos < count; ++pos) {
        int storage = MapPosition(pos);
        if (storage >= 0 && storage < GetCount())
            visited[static_cast<size_t>(storage)] = 1;
    }
    // A row's balance runs from the account's book balance through the rows of every earlier
    // transaction in storage order: one pass keeps that running balance per account. A
    // transaction whose series and number an earlier one already has stops at that earlier
    // one; it is left to its own walk.
    std::unordered_map<std::string, std::unordered_map<int64_t, size_t>> firstOfKey;
    CKontoHanterare& chart = GetKontoHanterare();
    std::unordered_map<int, CNum2> running;
    std::unordered_map<int, bool> inChart;
    std::vector<size_t> ownWalk;
    for (size_t t = 0; t < m_transactions.size(); ++t) {
        CTrans& trans = *m_transactions[t];
        const int64_t numberKey = int64_t{trans.m_Number.GetState()} << 32 | static_cast<uint32_t>(trans.m_Number.GetValue());
        const bool first = firstOfKey[trans.m_Series.str()].try_emplace(numberKey, t).second;
        const bool write = visited[t] && first;
        if (visited[t] && !first)
            ownWalk.push_back(t);
        CNum2 debitSum;
        CNum2 creditSum;
        for (auto& row : trans.m_Rows) {
            debitSum += row->m_Debit;
            creditSum += row->m_Credit;
            const int account = row->m_Account.GetValue();
            auto known = inChart.find(account);
            if (known == inChart.end()) {
                CKonto* konto = chart.FindAccount(account);
                known = inChart.emplace(account, konto != nullptr).first;
                if (konto) {
                    CNum2 start;
                    start += konto->m_BookBalance;
                    running.emplace(account, start);
                }
            }
            if (!known->second)
                continue;
            CNum2& balance = running[account];
            balance += row->m_Debit;
            balance -= row->m_Credit;
            if (write)
                row->SetBalanceAfter(balance);
        }
        if (write)
            trans.m_Difference = CNum2::Minus(debitSum, creditSum);
    }
    for (size_t t : ownWalk)
        m_transactions[t]->RecalculateBalances();
}

// ---- whole-store operations ---------------------------------------------------------------

void CTransHanterare::TakeTransactions(CTransHanterare& other)
{
    if (&other == this)
        return;
    Clear();
    m_transactions = std::move(other.m_transactions);
    for (auto& trans : m_transactions)
        trans->m_Owner = this;
    other.Clear();
}

void CTransHanterare::CopyFrom(const CTransHanterare& other)
{
    if (&other == this)
        return;
    Clear();
    m_dimensions.clear();
    for (const auto& dim : other.m_dimensions)
        m_dimensions.push_back(std::make_unique<CSieDim>(*dim));
    m_objects.clear();
    for (const auto& obj : other.m_objects)
        m_objects.push_back(std::make_unique<CSieObjekt>(*obj));
    for (const auto& trans : other.m_transactions)
        AppendTransaction(CTrans::ToBeRead{})->CopyFrom(*trans);
    SortIndex(false);
}

void CTransHanterare::StampUnsavedTransactions()
{
    CPDate today = CPDate::CPDateToday();
    for (auto& trans : m_transactions) {
        if (trans->IsEmpty() || trans->m_State.GetValue() != TRANSSTATE_NOT_EXPORTED)
            continue;
        trans->m_State.SetValue(TRANSSTATE_EXPORTED);
        trans->m_ExportDate = today;
    }
}

bool CTransHanterare::HasExported() const
{
    return std::any_of(m_transactions.begin(), m_transactions.end(),
                       [](const auto& t) { return t->m_State.GetValue() == TRANSSTATE_EXPORTED; });
}

bool CTransHanterare::HasUnexported() const
{
    return std::any_of(m_transactions.begin(), m_transactions.end(), [](const auto& t) {
        return !t->IsEmpty() && t->m_State.GetValue() == TRANSSTATE_NOT_EXPORTED;
    });
}

bool CTransHanterare::HasBokforesEj() const
{
    return std::any_of(m_transactions.begin(), m_transactions.end(),
                       [](const auto& t) { return t->m_State.GetValue() == TRANSSTATE_BOKFORES_EJ; });
}

// ---- SIE dimensions and objects -----------------------------------------------------------

void CTransHanterare::AddDimension(int first, int second, const char* line)
{
    auto it = m_dimensions.begin();
    for (; it != m_dimensions.end(); ++it) {
        const CSieDim& dim = **it;
        if (dim.m_First == first && dim.m_Second == second)
            return;
        if (dim.m_First > first || (dim.m_First == first && dim.m_Second > second))
            break;
    }
    auto dim = std::make_unique<CSieDim>();
    dim->m_First = first;
    dim->m_Second = second;
    dim->m_Line = line;
    m_dimensions.insert(it, std::move(dim));
}

void CTransHanterare::AddObject(int dimension, const char* code, const char* name)
{
    auto it = m_objects.begin();
    for (; it != m_objects.end(); ++it) {
        const CSieObjekt& obj = **it;
        int c = obj.m_Dimension == dimension ? CompareNoCaseSv(obj.m_Code, code) : 0;
        if (obj.m_Dimension == dimension && c == 0)
            return;
        if (obj.m_Dimension > dimension || (obj.m_Dimension == dimension && c > 0))
            break;
    }
    auto obj = std::make_unique<CSieObjekt>();
    obj->m_Dimension = dimension;
    obj->m_Code = code;
    obj->m_Name = name;
    m_objects.insert(it, std::move(obj));
}

CString CTransHanterare::GetDimensionLines() const
{
    CString text;
    for (size_t i = 0; i < m_dimensions.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += m_dimensions[i]->m_Line;
    }
    return text;
}

CString CTransHanterare::GetObjectLines() const
{
    CString text;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        const CSieObjekt& obj = *m_objects[i];
        CString line;
        line.Format("#OBJEKT %d \"%s\" \"%s\"", obj.m_Dimension, obj.m_Code.GetString(), obj.m_Name.GetString());
        text += line;
    }
    return text;
}

CTransHanterare& GetClosingTransStore()
{
    static CTransHanterare store(TRANSSTORE_CLOSING);
    return store;
}

CTransHanterare& GetVoucherStore()
{
    static CTransHanterare store(TRANSSTORE_VOUCHERS);
    return store;
}

// ---- the store's record in the closing file -----------------------------------------------

namespace {

using Transactions = std::vector<std::unique_ptr<CTrans>>;

// The records of the transactions [begin, end) one after the other.
void WriteTransactions(const Transactions& all, size_t begin, size_t end, CPCacheFile& file)
{
    // The transactions, rows and texts lie scattered over the heap and writing them is bound by
    // fetching them: each is asked for a few transactions in advance, the texts once the row
    // that points to them has arrived.
    for (size_t i = begin; i < end; ++i) {
        if (i + 3 < end)
            __builtin_prefetch(all[i + 3].get());
        if (i + 2 < end) {
            const CTrans& later = *all[i + 2];
            __builtin_prefetch(later.m_Text.GetString());
            for (const auto& row : later.m_Rows) {
                const char* bytes = reinterpret_cast<const char*>(row.get());
                // A row need not start a cache line: every line it touches.
                for (size_t at = 0; at < sizeof(CTransRad); at += 64)
                    __builtin_prefetch(bytes + at);
                __builtin_prefetch(bytes + sizeof(CTransRad) - 1);
            }
        }
        if (i + 1 < end)
            for (const auto& row : all[i + 1]->m_Rows)
                __builtin_prefetch(row->m_RowText.GetString());
        all[i]->Write(file);
    }
}

// The records of all transactions, produced on a few threads and written in their order. False
// when no thread could be started: nothing is written then.
//
// A producer takes the next run whose buffer the file has taken the bytes of; the owner hands the
// runs to the file one after the other as they are done. A run taken is always finished, so the
// owner's wait for the next run ends; after a failed write the producers take no more runs.
bool WriteTransactionsOnThreads(const Transactions& all, CPCacheFile& file)
{
    constexpr unsigned kProducers = 4;
    // Runs done ahead of the file's writes: enough that no producer waits for the owner's copy.
    constexpr size_t kSlots = 3 * kProducers;
    const size_t count = all.size();
    const size_t runs = (count + CTransHanterare::kWriteRun - 1) / CTransHanterare::kWriteRun;
    struct Slot
    {
        CPMemoryWriteFile bytes{256 * 1024};
        size_t run = 0;
        bool done = false;
    };
    std::vector<Slot> slots(kSlots);
    std::mutex lock;
    std::condition_variable changed;
    size_t nextRun = 0; // the next run a producer takes
    size_t taken = 0;   // the runs the file has taken
    bool stop = false;

    auto produce = [&] {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return stop || nextRun >= runs || nextRun < taken + kSlots; });
            if (stop || nextRun >= runs)
                return;
            const size_t run = nextRun++;
            Slot& slot = slots[run % kSlots];
            hold.unlock();
            slot.bytes.Clear();
            const size_t begin = run * CTransHanterare::kWriteRun;
            try {
                WriteTransactions(all, begin, std::min(count, begin + CTransHanterare::kWriteRun), slot.bytes);
            } catch (...) {
                // Nothing may leave a producer: the run fails the save instead.
                slot.bytes.SetError();
            }
            hold.lock();
            slot.run = run;
            slot.done = true;
            changed.notify_all();
        }
    };
    std::vector<std::thread> producers;
    // Room for them all first: once one runs, only starting a thread may fail.
    producers.reserve(kProducers);
    for (unsigned k = 0; k < kProducers; ++k) {
        try {
            producers.emplace_back(produce);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (producers.empty())
        return false;

    std::unique_lock<std::mutex> hold(lock);
    for (size_t run = 0; run < runs; ++run) {
        Slot& slot = slots[run % kSlots];
        changed.wait(hold, [&] { return slot.done && slot.run == run; });
        hold.unlock();
        // A value the layouts refused fails the file as it would have on one thread.
        if (!slot.bytes.IsOk())
            file.SetError();
        const bool written = file.Write(slot.bytes.Data(), static_cast<unsigned>(slot.bytes.Size()));
        hold.lock();
        slot.done = false;
        ++taken;
        changed.notify_all();
        if (!written)
            break;
    }
    stop = true;
    changed.notify_all();
    hold.unlock();
    for (auto& producer : producers)
        producer.join();
    return true;
}

} // namespace

bool CTransHanterare::Write(CPCacheFile& file) const
{
    file.WriteInt(static_cast<uint32_t>(m_transactions.size()));
    if (m_transactions.size() < kWriteOnThreadsFrom || !WriteTransactionsOnThreads(m_transactions, file))
        WriteTransactions(m_transactions, 0, m_transactions.size(), file);
    file.WriteInt(static_cast<uint32_t>(m_dimensions.size()));
    for (const auto& dim : m_dimensions) {
        file.WriteInt(static_cast<uint32_t>(dim->m_First));
        file.WriteInt(static_cast<uint32_t>(dim->m_Second));
        file.WriteString(dim->m_Line);
    }
    file.WriteInt(static_cast<uint32_t>(m_objects.size()));
    for (const auto& obj : m_objects) {
        file.WriteInt(static_cast<uint32_t>(obj->m_Dimension));
        file.WriteString(obj->m_Code);
        file.WriteString(obj->m_Name);
    }
    return file.IsOk();
}

// A count that the rest of the file can hold when every entry takes at least minBytes.
static bool StoreCountFits(CPCacheFile& file, uint32_t count, uint64_t minBytes)
{
    if (!file.IsOk() || uint64_t{count} * minBytes > file.GetRemaining()) {
        file.SetError();
        return false;
    }
    return true;
}

namespace {

// A large store's transactions are parsed on a few threads of their own: the store's thread
// reads the file a block at a time, finds where the records of the block's whole transactions
// end, and hands each block to the next free parser; it takes the parsed transactions back in
// the file's order and hands their texts to the text table's thread in that order, so that the
// store and the table come out as a read on one thread gives them. A block that does not parse
// as cleanly as that read would (damage, a value the writer never writes, a failure) is read
// again from its start on the store's thread, with everything after it, so that the damage is
// met and told exactly as before.
// The blocks are small enough that the dozen in flight at once (parsed, or their texts waiting
// for the table's thread) hold little beside the store being built.
constexpr size_t kApartBlockBytes = size_t{128} << 10;
// Fewer transactions are read on the store's thread.
constexpr uint32_t kApartMinimumCount = 2048;
constexpr unsigned kMaxApartParsers = 4;

uint32_t LittleU32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Where the record of a transaction of the current layout that starts at p ends. Its values are
// counted texts and integers; the reader takes every text whole and checks the row count against
// the rest of the file first, as is done here. Short: the record runs past end. Refused: the row
// count fails the check (the reader fails there).
enum class RecordScan { Whole, Short, Refused };
RecordScan FindRecordEnd(const uint8_t*& p, const uint8_t* end, uint64_t offset, uint64_t fileLength)
{
    const uint8_t* at = p;
    auto texts = [&](int k) {
        for (; k > 0; --k) {
            if (end - at < 3)
                return false;
            const size_t n = size_t{at[0]} | size_t{at[1]} << 8;
            if (static_cast<size_t>(end - at) < n + 3)
                return false;
            at += n + 3;
        }
        return true;
    };
    auto fixed = [&](size_t k) {
        if (static_cast<size_t>(end - at) < k)
            return false;
        at += k;
        return true;
    };
    // Series, number, date, signature, saved and export dates, comment, text, state, two
    // reserved integers and the row count.
    if (!(texts(1) && fixed(4) && texts(6) && fixed(16)))
        return RecordScan::Short;
    const uint32_t rows = LittleU32(at - 4);
    const uint64_t after = offset + static_cast<uint64_t>(at - p);
    if (uint64_t{rows} * CTransRad::kLeastRecordBytes > (after < fileLength ? fileLength - after : 0))
        return RecordScan::Refused;
    // Three integers, seven texts (four texts and three amounts), the kind, then the object
    // list, date, text, quantity and signature.
    for (uint32_t r = 0; r < rows; ++r)
        if (!(fixed(12) && texts(7) && fixed(4) && texts(5)))
            return RecordScan::Short;
    p = at;
    return RecordScan::Whole;
}

// The blocks' bytes, of a few buffers used again and again for one read: a buffer of its own
// for each block left the heap holding, after the read, the room of a dozen blocks it had freed
// on the way, resident beside the store it read. The buffers are mapped from the system and go
// back to it when the read and the last hand-over of texts kept in them are done.
class CBlockBuffers : public std::enable_shared_from_this<CBlockBuffers>
{
public:
    // Room for a block that carries a record begun of up to kApartBlockBytes.
    static constexpr size_t kBytes = 2 * kApartBlockBytes;

    ~CBlockBuffers()
    {
        for (void* buffer : m_free)
            munmap(buffer, kBytes);
    }
    // A buffer of at least bytes; it comes back here when the last holder lets go of it.
    std::shared_ptr<uint8_t[]> Take(size_t bytes)
    {
        if (bytes > kBytes)
            return std::shared_ptr<uint8_t[]>(new uint8_t[bytes]);
        void* buffer = nullptr;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_free.empty()) {
                buffer = m_free.back();
                m_free.pop_back();
            }
        }
        if (!buffer) {
            buffer = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (buffer == MAP_FAILED)
                throw std::bad_alloc();
            // Room for every buffer's return is made before it is handed out, so that giving it
            // back cannot fail.
            try {
                std::lock_guard<std::mutex> hold(m_lock);
                m_free.reserve(m_made + 1);
                ++m_made;
            } catch (...) {
                munmap(buffer, kBytes);
                throw;
            }
        }
        // Should the holder fail to be made, the buffer is given back at once.
        return std::shared_ptr<uint8_t[]>(static_cast<uint8_t*>(buffer), [self = shared_from_this()](uint8_t* given) {
            std::lock_guard<std::mutex> hold(self->m_lock);
            self->m_free.push_back(given);
        });
    }

private:
    std::mutex m_lock;
    std::vector<void*> m_free;
    size_t m_made = 0;
};

struct CApartBlock
{
    std::shared_ptr<uint8_t[]> bytes;
    size_t size = 0;
    uint64_t offset = 0;
    // The ends of the whole records, from the block's start.
    std::vector<size_t> ends;
    std::vector<std::unique_ptr<CTrans>> read;
    CRowText::CBatch::CKept texts;
    std::vector<CString> traces;
    bool ok = false;
    bool done = false;
};

void ParseBlock(CApartBlock& block, CTransHanterare* owner, int level, uint64_t fileLength, const char* section)
{
    CRowText::CBatch texts(CRowText::CBatch::TakeInOn::Later);
    texts.KeepViewsOf(block.bytes.get(), block.bytes.get() + block.size);
    try {
        CPCacheFile view;
        view.ViewBytes(block.bytes.get(), block.size, block.offset, fileLength, level, section, &block.traces);
        block.read.reserve(block.ends.size());
        bool ok = true;
        for (const size_t end : block.ends) {
            auto trans = std::make_unique<CTrans>(owner, CTrans::ToBeRead{});
            trans->Read(view);
            if (!view.IsOk() || view.GetPosition() != block.offset + end) {
                ok = false;
                break;
            }
            block.read.push_back(std::move(trans));
        }
        block.ok = ok;
    } catch (...) {
        block.ok = false;
    }
    block.texts = texts.TakeKept();
}

} // namespace

uint32_t CTransHanterare::ReadApart(CPCacheFile& file, uint32_t count, CRowText::CBatch& texts)
{
    const int level = file.m_nVersion;
    const uint64_t fileLength = file.GetLength();
    const char* section = file.GetSectionName();
    const uint64_t start = file.GetPosition();
    if (level < 127 || count < kApartMinimumCount || start == CFile::kBadPosition)
        return 0;
    // The parsers read the separators the number classes read once; they are read here first.
    InitNumberSeparators();

    // The parsers wait for blocks on one condition, the reader for the block it needs next on
    // another: a block handed over wakes one parser, a block parsed wakes the reader only when
    // it is the one the reader waits for. Waking a thread costs the waker tens of microseconds
    // here, and with one condition for all every hand-over woke every idle thread.
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<CApartBlock*> toParse;
    const CApartBlock* awaited = nullptr;
    bool stop = false;
    // Under the lock; it is let go while the block is parsed.
    auto parseTaken = [&](std::unique_lock<std::mutex>& hold) {
        CApartBlock* block = toParse.front();
        toParse.pop_front();
        hold.unlock();
        try {
            ParseBlock(*block, this, level, fileLength, section);
        } catch (...) {
            block->ok = false;
        }
        hold.lock();
        block->done = true;
        if (block == awaited)
            finished.notify_one();
    };
    auto parse = [&] {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            work.wait(hold, [&] { return stop || !toParse.empty(); });
            if (toParse.empty())
                return;
            parseTaken(hold);
        }
    };
    std::vector<std::thread> parsers;
    const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 2u, kMaxApartParsers + 1) - 1;
    try {
        while (parsers.size() < wanted)
            parsers.emplace_back(parse);
    } catch (const std::system_error&) {
    }
    if (parsers.empty())
        return 0;

    const auto buffers = std::make_shared<CBlockBuffers>();
    std::deque<std::unique_ptr<CApartBlock>> inFlight;
    const size_t maxInFlight = parsers.size() + 2;
    std::vector<uint8_t> carry;
    uint64_t carryOffset = start;
    uint64_t resume = start;
    uint32_t scanned = 0;
    uint32_t accepted = 0;
    bool scanning = true;
    bool failed = false;
    try {
        while (!failed) {
            while (scanning && scanned < count && inFlight.size() < maxInFlight) {
                auto block = std::make_unique<CApartBlock>();
                // The block's size is read past the record begun, or as much again as the
                // record holds so far when it is longer (a transaction of very many rows); the
                // bytes come through the file's read-ahead, which is larger than a block.
                const size_t capacity = carry.size() + std::max(kApartBlockBytes, carry.size());
                block->bytes = buffers->Take(capacity);
                if (!carry.empty())
                    std::memcpy(block->bytes.get(), carry.data(), carry.size());
                block->size = carry.size();
                block->offset = carryOffset;
                const unsigned got = file.Read(block->bytes.get() + block->size,
                                               static_cast<unsigned>(capacity - block->size));
                block->size += got;
                const uint8_t* const first = block->bytes.get();
                const uint8_t* const end = first + block->size;
                const uint8_t* p = first;
                RecordScan scan = RecordScan::Whole;
                while (scanned < count &&
                       (scan = FindRecordEnd(p, end, block->offset + static_cast<uint64_t>(p - first), fileLength)) ==
                           RecordScan::Whole) {
                    block->ends.push_back(static_cast<size_t>(p - first));
                    ++scanned;
                }
                // The rest, a record begun, goes with the next block; a file that ends inside
                // it, a refused record or a failed read is left to the store's own read.
                carry.assign(p, end);
                carryOffset = block->offset + static_cast<uint64_t>(p - first);
                if (scan == RecordScan::Refused || !file.IsOk() || (got == 0 && block->ends.empty()))
                    scanning = false;
                if (block->ends.empty())
                    continue;
                {
                    std::lock_guard<std::mutex> hold(lock);
                    toParse.push_back(block.get());
                }
                work.notify_one();
                inFlight.push_back(std::move(block));
            }
            if (inFlight.empty())
                break;
            {
                // Rather than wait, the reader parses the next block no parser has taken: on a
                // busy machine the parsers may not get a processor for a while.
                std::unique_lock<std::mutex> hold(lock);
                while (!inFlight.front()->done) {
                    if (!toParse.empty()) {
                        parseTaken(hold);
                        continue;
                    }
                    awaited = inFlight.front().get();
                    finished.wait(hold);
                    awaited = nullptr;
                }
            }
            std::unique_ptr<CApartBlock> block = std::move(inFlight.front());
            inFlight.pop_front();
            if (!block->ok) {
                failed = true;
                block->texts.ForgetTexts();
                texts.HandOver(std::move(block->texts), nullptr);
                break;
            }
            for (auto& trans : block->read)
                m_transactions.push_back(std::move(trans));
            for (const CString& line : block->traces)
                TraceLog(line);
            accepted += static_cast<uint32_t>(block->read.size());
            resume = block->offset + block->ends.back();
            texts.HandOver(std::move(block->texts), block->bytes);
        }
    } catch (...) {
        failed = true;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        stop = true;
        toParse.clear();
    }
    work.notify_all();
    for (std::thread& parser : parsers)
        parser.join();
    // The blocks parsed past the one that failed are dropped unread; their entries let go of
    // still leave the table.
    for (auto& block : inFlight) {
        block->read.clear();
        block->texts.ForgetTexts();
        texts.HandOver(std::move(block->texts), nullptr);
    }
    file.Seek(static_cast<int64_t>(resume), CFile::begin);
    return accepted;
}

bool CTransHanterare::Read(CPCacheFile& file)
{
    const int level = file.m_nVersion;
    if (level < 79)
        return true;
    uint32_t count = file.ReadInt();
    // Number, five texts, state, two reserved integers and the row count at the least.
    if (!StoreCountFits(file, count, 35))
        return false;
    m_transactions.reserve(m_transactions.size() + count);
    // Most transactions bring a text of their own (the voucher's text or its invoice's); the
    // texts are taken into the shared table on a thread of their own while the rows are read,
    // those of the transactions this store holds already.
    CRowText::ReserveTexts(count);
    CRowText::CBatch texts(CRowText::CBatch::TakeInOn::Apart);
    for (uint32_t i = ReadApart(file, count, texts); i < count && file.IsOk(); ++i) {
        auto trans = std::make_unique<CTrans>(this, CTrans::ToBeRead{});
        trans->Read(file);
        m_transactions.push_back(std::move(trans));
        texts.Settled();
    }
    texts.Finish();
    if (level >= 125 && file.IsOk()) {
        m_dimensions.clear();
        uint32_t dims = file.ReadInt();
        if (!StoreCountFits(file, dims, 11))
            return false;
        for (uint32_t i = 0; i < dims && file.IsOk(); ++i) {
            auto dim = std::make_unique<CSieDim>();
            dim->m_First = static_cast<int>(file.ReadInt());
            dim->m_Second = static_cast<int>(file.ReadInt());
            dim->m_Line = file.ReadString();
            m_dimensions.push_back(std::move(dim));
        }
        m_objects.clear();
        uint32_t objects = file.ReadInt();
        if (!StoreCountFits(file, objects, 10))
            return false;
        for (uint32_t i = 0; i < objects && file.IsOk(); ++i) {
            auto obj = std::make_unique<CSieObjekt>();
            obj->m_Dimension = static_cast<int>(file.ReadInt());
            obj->m_Code = file.ReadString();
            obj->m_Name = file.ReadString();
            m_objects.push_back(std::move(obj));
        }
    }
    InvalidateTotals();
    ForgetNumbers();
    m_lastAdded = -1;
    return file.IsOk();
}

bool CTransHanterare::ReadTables(const char* folder, bool* damaged)
{
    return ReadTransactionTables(*this, folder, damaged);
}
