#pragma once

// A store of transactions: the closing transactions entered in this program (kind 0) or the
// bookkeeping's vouchers of the fiscal year (kind 1). It numbers new transactions, orders them
// for presentation, totals an account and keeps the SIE dimensions and objects that came with
// imported vouchers. Two stores live as long as the program (GetClosingTransStore,
// GetVoucherStore); imports build temporary ones.
//
// A position is an index into the presentation order once the store has been sorted, and a
// storage position before that.

#include "data/Trans.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CPCacheFile;

// A record store that a page can walk through.
class CDataHandler
{
public:
    virtual ~CDataHandler() = default;
    virtual int GetCount() const = 0;
};

enum : unsigned char {
    TRANSSTORE_CLOSING = 0,
    TRANSSTORE_VOUCHERS = 1,
};

class CTransHanterare : public CDataHandler
{
public:
    explicit CTransHanterare(unsigned char kind);
    CTransHanterare(const CTransHanterare&) = delete;
    CTransHanterare& operator=(const CTransHanterare&) = delete;
    ~CTransHanterare() override;

    int GetCount() const override { return static_cast<int>(m_transactions.size()); }
    unsigned char GetKind() const { return m_kind; }
    bool IsClosingStore() const { return m_kind == TRANSSTORE_CLOSING; }

    // Deletes every transaction, drops the index and empties the totals cache; dimensions and
    // objects stay.
    void Clear();
    // Clear, and the dimensions and objects too (a closing is closed).
    void ClearAll();
    CTrans* GetTransaction(int position) const;
    CTrans* GetLastTransaction() const;
    // The storage position of a position.
    int MapPosition(int position) const;
    // A closing store keeps its order as transactions are added: the new one goes to its place
    // in the index (the number and state it has when added count; a transaction changed since
    // takes its new place at the next sort or renumbering, or at the next addition when it was
    // the one added last).
    CTrans* AddTransaction(const char* series);
    // For a batch (reading tables or files, copying): adds as AddTransaction(nullptr) does but
    // leaves the order alone; the batch ends with SortIndex or Renumber.
    CTrans* AppendTransaction();
    // As AppendTransaction, for a transaction whose signature and date the caller gives it (a
    // voucher read from a file, a copy): the user's signature is not asked for it.
    CTrans* AppendTransaction(CTrans::ToBeRead);
    // True when deleted; with ask the user confirms first.
    bool DeleteTransaction(int position, bool ask);

    int GetLastNumberInSeries(const char* series) const;
    void SetMissingSeries(const char* series);
    int GetNextNumber(const char* series) const;
    // Closing store: "Bokföres ej" transactions get UnbookedSeries, the others BookedSeries.
    void AssignSeries();
    // Closing store: consecutive numbers per series in storage order, continuing the
    // bookkeeping's numbering.
    void Renumber();
    void SortIndex(bool byDate);
    // The order by date: date, then series (Swedish order, case ignored), then number.
    static bool DateOrderBefore(const CTrans& x, const CTrans& y);
    bool HasIndex() const { return m_hasIndex; }
    int FindPosition(const char* series, int number) const;
    int FindPositionByDisplayNumber(int n) const;

    // Debit and credit totals of an account; a zero total is answered empty. The totals of
    // every account come from one pass over the rows and are kept until the store changes
    // (additions, deletions, reads, rows added or removed through CTrans) or InvalidateTotals
    // is called, as RefreshAfterTransactionChange and every account change do; whoever changes
    // a row's account or amounts in place tells the store that way.
    void GetAccountTotals(int account, CNum2& debit, CNum2& credit);
    // Asks the memory for an account's kept totals ahead of GetAccountTotals, when they are
    // kept: a walk over the chart meets them in the chart's order, not in the store's.
    void PrefetchAccountTotals(int account) const;
    void InvalidateTotals();
    void RecalculateRowBalances();

    void TakeTransactions(CTransHanterare& other);
    void CopyFrom(const CTransHanterare& other);
    void StampUnsavedTransactions();
    bool HasExported() const;
    bool HasUnexported() const;
    bool HasBokforesEj() const;

    void AddDimension(int first, int second, const char* line);
    void AddObject(int dimension, const char* code, const char* name);
    CString GetDimensionLines() const;
    CString GetObjectLines() const;
    int GetDimensionCount() const { return static_cast<int>(m_dimensions.size()); }
    const CSieDim& GetDimension(int i) const { return *m_dimensions[static_cast<size_t>(i)]; }
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    const CSieObjekt& GetObject(int i) const { return *m_objects[static_cast<size_t>(i)]; }

    // The store's record in the closing file. Read appends what it reads (it neither clears
    // nor sorts); false when the record does not fit the rest of the file.
    bool Write(CPCacheFile& file) const;
    bool Read(CPCacheFile& file);
    // From this many transactions on, Write produces the transactions' records on a few threads,
    // each a run of kWriteRun transactions into a buffer of its own, and the runs go to the file
    // in their order: the same bytes as on one thread.
    static constexpr size_t kWriteRun = 1024;
    static constexpr size_t kWriteOnThreadsFrom = 4 * kWriteRun;
    // A store of this many transactions is summed into its totals on threads.
    static constexpr size_t kTotalsOnThreadsFrom = 16384;
    static constexpr size_t kTotalsThreads = 4;
    // The store filled from VERIF.DBF and VERRAD.DBF in a closing folder of an older version;
    // true when VERIF.DBF was read. *damaged is set for a table that is there but damaged.
    bool ReadTables(const char* folder, bool* damaged = nullptr);

    // Storage order, for the store's own walks and for readers that keep no copy.
    int GetStorageIndexOf(const CTrans* trans) const;
    const CTrans* GetTransactionAt(int storage) const { return m_transactions[static_cast<size_t>(storage)].get(); }

private:
    friend class CTrans;
    CTrans* Append(std::unique_ptr<CTrans> trans);
    // The first transactions of a store's record of count, parsed on threads of their own where
    // the store is large; the file is left after them. The number read.
    uint32_t ReadApart(CPCacheFile& file, uint32_t count, CRowText::CBatch& texts);

    std::vector<std::unique_ptr<CSieDim>> m_dimensions;
    std::vector<std::unique_ptr<CSieObjekt>> m_objects;
    std::vector<std::unique_ptr<CTrans>> m_transactions;
    // The closing order's key of a transaction: "Bokföres ej" last, then by number.
    struct OrderKey
    {
        bool unbooked = false;
        int number = 0;
        bool operator==(const OrderKey&) const = default;
    };
    static OrderKey KeyOf(const CTrans& trans);
    // Puts the storage position into the closing-order index after every entry that does not
    // sort after it (the place a stable sort gives the newest transaction).
    void InsertIntoIndex(int storage);
    // The transaction added last is the one a caller may have numbered since: it moves to its
    // new place, as a sort of the whole store would put it.
    void RePlaceLastAdded();
    // Drops the index entry of a storage position and moves the later positions down.
    void RemoveFromIndex(int storage);
    // The closing order of a freshly numbered store, where the numbers grow in storage order
    // within each of the two groups: the booked ones, then the "Bokföres ej" ones.
    void IndexByGroups();
    void ForgetNumbers() { m_lastNumbersValid = false; }
    void BuildTotals();
    bool BuildTotalsFast();
    // The totals' entry of an account, made (empty) when missing; null from FindTotals when
    // the account has none.
    std::pair<CNum2, CNum2>& TotalsOf(int account);
    const std::pair<CNum2, CNum2>* FindTotals(int account) const;

    // The presentation order: m_index, then m_unbookedIndex. The closing order keeps its
    // "Bokföres ej" transactions in the second part, so that an addition to either group lands
    // at (or near) the end of its own part; every other order uses the first part alone.
    std::vector<int> m_index;
    std::vector<int> m_unbookedIndex;
    size_t IndexSize() const { return m_index.size() + m_unbookedIndex.size(); }
    bool m_hasIndex = false;
    bool m_indexByDate = false;
    unsigned char m_kind;
    // The key the transaction added last was placed with (storage position -1: none).
    int m_lastAdded = -1;
    OrderKey m_lastAddedKey;
    // The highest number per series, as the series are written; found by one pass.
    mutable std::vector<std::pair<CString, int>> m_lastNumbers;
    mutable bool m_lastNumbersValid = false;
    // The totals of the accounts that have rows, one after the other; an account is found by
    // its number through a table of places (accounts below kDirectTotals, as high as the
    // highest of those with rows) or, for any other number, through a map.
    static constexpr int kDirectTotals = 1 << 20;
    std::vector<std::pair<CNum2, CNum2>> m_totals;
    std::vector<std::int32_t> m_totalsPlace;
    std::unordered_map<int, std::int32_t> m_otherTotalsPlace;
    bool m_totalsValid = false;
};

// The closing transactions and the bookkeeping's vouchers of the open closing.
CTransHanterare& GetClosingTransStore();
CTransHanterare& GetVoucherStore();
