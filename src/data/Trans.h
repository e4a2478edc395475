#pragma once

// A transaction ("verifikation") with its rows, and the SIE dimension and object records that
// come with imported vouchers. Transactions are owned by their store (CTransHanterare); rows
// by their transaction.

#include "data/RowText.h"
#include "data/RowValues.h"
#include "platform/text/BlockPool.h"
#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

class CPCacheFile;
class CTransHanterare;

// Row kinds.
enum : int {
    ROWKIND_ORDINARY = 0,
    ROWKIND_ADDED = 1,   // added afterwards (SIE #RTRANS)
    ROWKIND_REMOVED = 2, // removed afterwards (SIE #BTRANS); never counts in totals
};

// Transaction states.
enum : int {
    TRANSSTATE_NOT_EXPORTED = 0, // "Ej exporterad": to be booked
    TRANSSTATE_BOKFORES_EJ = 1,  // "Bokföres ej": kept inside the closing, never booked
    TRANSSTATE_EXPORTED = 2,     // "Exporterad"
};

// A row of a transaction. A closing holds a million rows and more, and most of them leave the
// dimension texts, the object list, the quantity, the balance after and the kind as a new row
// has them: those fields live in a small block of the row's own, made when one of them is first
// given another value and holding only the fields so given. A field without its place in the
// block reads as a new row has it. Read them through their getters, change them through their
// setters.
class CTransRad : public CBlockPooled<CTransRad>
{
public:
    CTransRad();
    CTransRad(const CTransRad& other);
    CTransRad(CTransRad&& other) noexcept;
    CTransRad& operator=(const CTransRad& other);
    CTransRad& operator=(CTransRad&& other) noexcept;
    ~CTransRad() { DropExtra(); }

    bool operator==(const CTransRad& other) const;

    // The least a row's record holds: three integers, four texts and three numbers. A row count
    // that the rest of the file cannot hold at this size is damage.
    static constexpr uint64_t kLeastRecordBytes = 33;

    void Write(CPCacheFile& file) const;
    // Into a row as a new row has it, or one with values: the fields the file's layout does not
    // hold keep theirs.
    void Read(CPCacheFile& file);

    // The texts of the dimensions and the object list: empty in a new row.
    const CRowText& GetResultUnit() const { return ExtraText(kResultUnit); }
    const CRowText& GetProject() const { return ExtraText(kProject); }
    const CRowText& GetEmployee() const { return ExtraText(kEmployee); }
    const CRowText& GetSubAccount() const { return ExtraText(kSubAccount); }
    const CRowText& GetObjectList() const { return ExtraText(kObjectList); }
    void SetResultUnit(const CRowText& text) { SetExtraText(kResultUnit, text); }
    void SetResultUnit(const CString& text) { SetExtraText(kResultUnit, CRowText(text)); }
    void SetProject(const CRowText& text) { SetExtraText(kProject, text); }
    void SetProject(const CString& text) { SetExtraText(kProject, CRowText(text)); }
    void SetEmployee(const CRowText& text) { SetExtraText(kEmployee, text); }
    void SetEmployee(const CString& text) { SetExtraText(kEmployee, CRowText(text)); }
    void SetSubAccount(const CRowText& text) { SetExtraText(kSubAccount, text); }
    void SetSubAccount(const CString& text) { SetExtraText(kSubAccount, CRowText(text)); }
    void SetObjectList(const CRowText& text) { SetExtraText(kObjectList, text); }
    void SetObjectList(const CString& text) { SetExtraText(kObjectList, CRowText(text)); }
    // One of the ROWKIND_ values, or any integer a file brought: ROWKIND_ORDINARY in a new row.
    int GetRowKind() const;
    void SetRowKind(int kind);
    // Empty in a new row; value and state kept as given, as the number class's assignment does.
    CRowNum6 GetQuantity() const;
    void SetQuantity(const CNum& quantity);
    CRowNum2 GetBalanceAfter() const;
    void SetBalanceAfter(const CNum& balance);

private:
    // The fields of the block, in the order they lie in it: the four-byte ones first (the texts,
    // then a kind that does not fit the row's byte), then the numbers of nine bytes.
    enum ExtraField : unsigned {
        kResultUnit,
        kProject,
        kEmployee,
        kSubAccount,
        kObjectList,
        kKind,
        kQuantity,
        kBalanceAfter,
        kExtraFieldCount
    };
    // The row's byte for the kind holds every kind below it; this value says the kind is in the block.
    static constexpr uint8_t kKindInBlock = 0xFF;

    // The row's record put down in the write-behind in one go; false, with nothing written, when
    // there is no room for it there (the values then go one by one).
    bool WriteAtOnce(CPCacheFile& file) const;
    static unsigned ExtraOffset(unsigned fields, ExtraField field);
    static unsigned ExtraBytes(unsigned fields);
    bool HasExtra(ExtraField field) const { return (m_extraFields >> field) & 1u; }
    void* ExtraAt(ExtraField field) const;
    const CRowText& ExtraText(ExtraField field) const;
    void SetExtraText(ExtraField field, const CRowText& text);
    template <class N>
    N ExtraNumber(ExtraField field) const;
    template <class N>
    void SetExtraNumber(ExtraField field, const CNum& number);
    // The field's place in the block, made when missing (a new row's value in it): the block
    // moves, and with it the texts it holds.
    void* AddExtra(ExtraField field);
    void DropExtra() noexcept;
    void CopyExtra(const CTransRad& other);
    // A new block of the given fields, at once, for a reader: a text given a handle in a batch of
    // texts must not move before the batch takes it in. Texts are the bytes given.
    struct ExtraValues;
    void SetExtraAtOnce(const ExtraValues& values);

    // The widest first, so that the row packs without gaps; the file's order of the fields is
    // the order of Write.
    unsigned char* m_extra = nullptr; // the block, null while every field of it has a new row's value

public:
    CRowText m_RowText;
    CRowText m_RowSignature;
    CRowDate m_RowDate;
    CRowInt m_TransNumber; // the transaction it was created for; renumbering does not change it
    CRowInt m_RowNumber;
    CRowInt m_Account;
    CRowNum2 m_Debit;
    CRowNum2 m_Credit;

private:
    uint8_t m_kind = ROWKIND_ORDINARY;
    uint8_t m_extraFields = 0; // a bit for each field with its place in the block
};
static_assert(sizeof(CTransRad) == 56, "a row grew past 56 bytes");

// A transaction's rows, as a standard vector keeps them: up to four lie in the list itself, more
// in an array of their own. Most transactions have two to four rows; an array of their own made
// each of them a block beside the transaction, 32 bytes of a quarter of a million transactions.
class CTransRadList
{
public:
    using value_type = std::unique_ptr<CTransRad>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    CTransRadList() noexcept = default;
    CTransRadList(const CTransRadList&) = delete;
    CTransRadList& operator=(const CTransRadList&) = delete;
    ~CTransRadList()
    {
        clear();
        if (!IsInline())
            FreeHeap(Heap());
    }

    size_type size() const noexcept { return m_size & ~kInHeap; }
    size_type capacity() const noexcept { return IsInline() ? kInline : HeapCapacity(Heap()); }
    bool empty() const noexcept { return size() == 0; }
    iterator begin() noexcept { return Data(); }
    iterator end() noexcept { return Data() + size(); }
    const_iterator begin() const noexcept { return Data(); }
    const_iterator end() const noexcept { return Data() + size(); }
    reference operator[](size_type i) noexcept { return Data()[i]; }
    const_reference operator[](size_type i) const noexcept { return Data()[i]; }
    reference back() noexcept { return Data()[size() - 1]; }
    const_reference back() const noexcept { return Data()[size() - 1]; }

    void reserve(size_type count)
    {
        if (count > capacity())
            MoveTo(count);
    }
    void push_back(value_type&& row)
    {
        if (size() == capacity())
            MoveTo(2 * capacity());
        new (Data() + size()) value_type(std::move(row));
        ++m_size;
    }
    // The room stays, as a standard vector keeps it.
    void clear() noexcept
    {
        value_type* data = Data();
        for (size_type i = 0; i < size(); ++i)
            data[i].~value_type();
        m_size &= kInHeap;
    }
    iterator erase(const_iterator at) noexcept { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last) noexcept
    {
        value_type* data = Data();
        const auto from = static_cast<size_type>(first - data);
        const auto to = static_cast<size_type>(last - data);
        if (from == to)
            return data + from;
        const size_type count = size();
        std::move(data + to, data + count, data + from);
        const size_type left = count - (to - from);
        for (size_type i = left; i < count; ++i)
            data[i].~value_type();
        m_size = (m_size & kInHeap) | static_cast<uint32_t>(left);
        return data + from;
    }
    iterator insert(const_iterator at, value_type&& row)
    {
        const auto index = static_cast<size_type>(at - Data());
        if (size() == capacity())
            MoveTo(2 * capacity());
        value_type* data = Data();
        const size_type count = size();
        new (data + count) value_type();
        ++m_size;
        std::move_backward(data + index, data + count, data + count + 1);
        data[index] = std::move(row);
        return data + index;
    }

private:
    static constexpr size_type kInline = 4;
    // In the count: the rows lie in an array of their own, its room kept before it.
    static constexpr uint32_t kInHeap = 0x80000000u;
    bool IsInline() const noexcept { return (m_size & kInHeap) == 0; }
    value_type* Heap() const noexcept
    {
        value_type* heap;
        std::memcpy(&heap, m_room, sizeof heap);
        return heap;
    }
    static size_type HeapCapacity(const value_type* heap) noexcept { return reinterpret_cast<const size_type*>(heap)[-1]; }
    static void FreeHeap(value_type* heap) noexcept { ::operator delete(reinterpret_cast<size_type*>(heap) - 1); }
    value_type* Data() noexcept { return IsInline() ? std::launder(reinterpret_cast<value_type*>(m_room)) : Heap(); }
    const value_type* Data() const noexcept
    {
        return IsInline() ? std::launder(reinterpret_cast<const value_type*>(m_room)) : Heap();
    }
    // The rows into an array of count (more than the list holds now).
    void MoveTo(size_type count)
    {
        if (count >= kInHeap)
            throw std::length_error("CTransRadList");
        static_assert(sizeof(size_type) % alignof(value_type) == 0);
        auto* room = static_cast<size_type*>(::operator new(sizeof(size_type) + count * sizeof(value_type)));
        room[0] = count;
        auto* grown = reinterpret_cast<value_type*>(room + 1);
        value_type* data = Data();
        const size_type n = size();
        for (size_type i = 0; i < n; ++i) {
            new (grown + i) value_type(std::move(data[i]));
            data[i].~value_type();
        }
        if (!IsInline())
            FreeHeap(data);
        std::memcpy(m_room, &grown, sizeof grown);
        m_size |= kInHeap;
    }

    // The rows while they fit, else the pointer to their array. The count comes last, so that
    // the transaction's next fields lie in the list's last four bytes.
    alignas(value_type) unsigned char m_room[kInline * sizeof(value_type)];
    uint32_t m_size = 0;
};

class CTrans : public CBlockPooled<CTrans>
{
public:
    // Date: the fiscal year's last day; signature: the current user's; state 0; no rows.
    explicit CTrans(CTransHanterare* owner);
    // The same without the signature, for a transaction Read gives every field: the user's
    // signature is not looked up for each transaction of a closing being opened.
    struct ToBeRead {};
    CTrans(CTransHanterare* owner, ToBeRead);
    CTrans(const CTrans&) = delete;
    CTrans& operator=(const CTrans&) = delete;

    // Blanks the dates, empties comment and text, state 0, deletes the rows; series, number,
    // signature and saved date stay.
    void Clear();
    // Nothing saved, no comment, state 0 and no rows (text and date do not count).
    bool IsEmpty() const;
    bool operator==(const CTrans& other) const;
    // Every field, including series, number and the stored flag; the rows are copied.
    void CopyFrom(const CTrans& other);
    // Appends copies of the rows, each taking this transaction's number.
    void AddRows(const CTransRadList& rows);
    void RemoveRow(int i);
    void RemoveRowsWithoutAccount();
    void SetBokforesEj();
    // State 0 when the state is 1 or not a valid state; an exported transaction stays exported.
    void ClearBokforesEj();
    // The closing store: the number, negated for "Bokföres ej"; the voucher store: empty.
    CInt GetDisplayNumber() const;
    // Adds the debits and credits of the rows on the account (rows of kind 2 excepted); the
    // balance after of the last such row whose balance after is not zero. True when the
    // transaction has a row on the account.
    bool GetAccountTotals(int account, CNum2& debit, CNum2& credit, CNum2& balanceAfter) const;
    // Every row's balance of its account after the row; the transaction's difference.
    void RecalculateBalances();
    // Runs the account-changed notification for the distinct accounts of the rows.
    void UpdateAccounts() const;

    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file);

    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    CTransRad* GetRow(int i) const { return m_Rows[static_cast<size_t>(i)].get(); }
    CTransRad* AddRow();

    // The wider fields first, so that the transaction packs without gaps; the file's order of
    // the fields is the order of Write.
    CTransHanterare* m_Owner;
    CString m_Series;
    // Its last four bytes hold the fields after it.
    [[no_unique_address]] CTransRadList m_Rows;
    CRowDate m_Date;
    CRowDate m_SavedDate;
    CRowDate m_ExportDate;
    CRowText m_Signature;
    CRowText m_Comment;
    CRowText m_Text;
    CRowInt m_Number;
    CRowInt m_State;
    CRowNum2 m_Difference;
    bool m_Stored = false;
};
// A closing holds one of these per voucher: the fields after the row list must keep filling
// the list's last bytes.
static_assert(sizeof(void*) != 8 || sizeof(CTrans) <= 96, "a transaction grew past 96 bytes");

// An SIE #DIM line (dimension, -1, line) or #UNDERDIM line (parent, dimension, line).
class CSieDim
{
public:
    int m_First = 0;
    int m_Second = -1;
    CString m_Line;
};

class CSieObjekt
{
public:
    int m_Dimension = 0;
    CString m_Code;
    CString m_Name;
};

// The text by which a transaction is shown: the number alone without series, "12 5" for a
// numeric series, "A5" otherwise.
CString FormatTransactionId(const CTrans& trans);
// The reverse: "A 7" gives A and 7, "BE12" gives BE and 12.
void ParseTransactionId(const char* text, CString& series, CInt& number);
// The accounts changed: each is told once, then the annual report is checked for them.
void NotifyAccountsChanged(const std::vector<int>& accounts);
// After closing transactions changed: totals, views, schedule links and account windows.
void RefreshAfterTransactionChange();
