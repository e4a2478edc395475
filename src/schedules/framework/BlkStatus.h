#pragma once

// The status of a schedule (none, done "Klar", changed "Ändrad") and the row table that ties
// the table rows of a schedule to the sub-schedules shown in them.

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

class CFile;

enum : int {
    STATUS_NONE = 0,
    STATUS_DONE = 1,
    STATUS_CHANGED = 2,
};

class CStatus
{
public:
    virtual ~CStatus() = default;
    virtual void Clear() { m_status = STATUS_NONE; }
    virtual void SetDone() { m_status = STATUS_DONE; }
    virtual void SetChanged() { m_status = STATUS_CHANGED; }
    int GetStatus() const { return m_status; }
    // The number alone, without any side effect (reading the stored form).
    void SetStatus(int status) { m_status = status; }

protected:
    int32_t m_status = STATUS_NONE;
};

// What a status object asks of the schedule that owns it.
class CBlkStatusOwner
{
public:
    virtual ~CBlkStatusOwner() = default;
    virtual void SetModified() = 0;
    virtual void ShowStatusText() = 0;
    // The schedule was marked done (not called when it already was).
    virtual void OnMarkedDone() = 0;
};

// A status that marks its owner modified and refreshes the owner's status text with every
// change. Without an owner only the number changes.
class CBlkStatus : public CStatus
{
public:
    explicit CBlkStatus(CBlkStatusOwner* owner = nullptr) : m_pOwner(owner) {}
    void Clear() override;
    void SetDone() override;
    void SetChanged() override;
    CBlkStatusOwner* GetOwner() const { return m_pOwner; }

private:
    CBlkStatusOwner* m_pOwner;
};

// "Klar" for done, "Ändrad" for changed, the empty text otherwise.
CString FormatDoneChangedStatus(const CStatus& status);
bool HasDoneChangedStatus(const CStatus& status);

// One row of a row table. Free: both keys -1 and the flag not 0; reserved (the user typed into
// the row): both keys -1 and the flag 0; used: a key is set.
struct BlkRowEntry
{
    int32_t firstKey = -1;  // type index of the sub-schedule, -1 none
    int32_t secondKey = -1; // tree node id of the sub-schedule, -1 none
    int32_t flag = 1;

    void MakeFree() { *this = BlkRowEntry(); }
    void Set(int first, int second)
    {
        firstKey = first;
        secondKey = second;
        flag = 1;
    }
    bool HasKeys() const { return firstKey != -1 || secondKey != -1; }
    bool IsTaken() const { return HasKeys() || flag == 0; }
    bool IsFree() const { return !IsTaken(); }
    void ClearFlag() { flag = 0; }
    bool HasFlag() const { return flag != 0; }
};

class CBlkRowInfo
{
public:
    CBlkRowInfo() = default;
    virtual ~CBlkRowInfo() = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // n free entries; with keep the first min(old count, n) entries are kept.
    void SetSize(int n, bool keep);
    // The first entry with both keys, -1 when none.
    int Find(int firstKey, int secondKey) const;
    // Stores the keys in the first free entry after the last entry whose first key is set
    // (from 0 when there is none); false when no free entry follows.
    bool AddEntry(int firstKey, int secondKey);
    void Release(int firstKey, int secondKey);
    // A free entry becomes reserved.
    void MarkReserved(int index);
    // Stores the keys in the entry at index when it is free; false otherwise.
    bool SetFreeEntry(int index, int firstKey, int secondKey);
    int FirstFree() const;
    bool IsTaken(int index) const;
    bool HasKeys(int index) const;
    // The entry when it exists and is not free, else null.
    const BlkRowEntry* GetEntry(int index) const;
    int CountWithFirstKey(int firstKey) const;
    // Moves the entries one place for a row deleted (remove) or inserted at index. With a
    // fixedStep above 0, the positions fixedStep x k (k >= 1) carry the previous page's total
    // and keep their entries. The index lies in 0..count - 1.
    void ShiftRows(int index, bool remove, int fixedStep);

    // u32 count, then per entry first key, second key and flag as u32 (little-endian).
    bool Write(CFile& file) const;
    // The stored form, with at most available bytes to read; a count that does not fit
    // them, or a short read, fails and leaves the table empty.
    bool Read(CFile& file, uint64_t available);

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    std::vector<BlkRowEntry> m_entries;
};
