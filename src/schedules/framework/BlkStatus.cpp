/*
 * Keeps a schedule's status and a table of row entries found by a pair of keys. The status setters
 * change the status first and then tell the owner, so the text it shows is the new one. The table
 * keeps its number of slots until SetSize or Read replaces it; in between, entries fill free
 * slots, are released, or are shifted when rows are inserted or removed. Write and Read store it
 * as a count followed by 12 bytes an entry.
 */
#include "schedules/framework/BlkStatus.h"

#include "system/BinaryFile.h"

#include <algorithm>

void CBlkStatus::Clear()
{
    CStatus::Clear();
    if (m_pOwner) {
        m_pOwner->SetModified();
        m_pOwner->ShowStatusText();
    }
}

void CBlkStatus::SetDone()
{
    // Read before the base call overwrites it: OnMarkedDone runs only on the change to done, while
    // a repeated SetDone still marks the schedule modified and shows the text.
    const int old = m_status;
    CStatus::SetDone();
    if (!m_pOwner)
        return;
    m_pOwner->SetModified();
    if (old != STATUS_DONE)
        m_pOwner->OnMarkedDone();
    m_pOwner->ShowStatusText();
}

void CBlkStatus::SetChanged()
{
    CStatus::SetChanged();
    if (m_pOwner) {
        m_pOwner->SetModified();
        m_pOwner->ShowStatusText();
    }
}

CString FormatDoneChangedStatus(const CStatus& status)
{
    switch (status.GetStatus()) {
    case STATUS_DONE: return "Klar";
    case STATUS_CHANGED: return "Ändrad";
    default: return CString();
    }
}

bool HasDoneChangedStatus(const CStatus& status)
{
    return !FormatDoneChangedStatus(status).IsEmpty();
}

// ---- CBlkRowInfo ---------------------------------------------------------------------------------

void CBlkRowInfo::SetSize(int n, bool keep)
{
    // A negative n gives an empty table. With keep, going from 5 entries to 3 loses the last two,
    // and from 3 to 5 adds two default entries. Pointers got from GetEntry do not survive the
    // call.
    std::vector<BlkRowEntry> entries(static_cast<size_t>(std::max(n, 0)));
    if (keep)
        std::copy_n(m_entries.begin(), std::min(m_entries.size(), entries.size()), entries.begin());
    m_entries = std::move(entries);
}

int CBlkRowInfo::Find(int firstKey, int secondKey) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const BlkRowEntry& e = m_entries[static_cast<size_t>(i)];
        // Only the keys are compared and the first match wins, so Release frees just one of
        // several entries with equal keys.
        if (e.firstKey == firstKey && e.secondKey == secondKey)
            return i;
    }
    return -1;
}

bool CBlkRowInfo::AddEntry(int firstKey, int secondKey)
{
    // The search starts at the last slot with a first key, so new entries go after the existing
    // ones and gaps stay open. With slots 0, 1 and 3 in use and the rest free, the entry goes to
    // slot 4, not 2. The result is false when nothing is free from there on, even if an earlier
    // slot is.
    int start = 0;
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (m_entries[static_cast<size_t>(i)].firstKey != -1) {
            start = i;
            break;
        }
    }
    for (int i = start; i < GetCount(); ++i) {
        BlkRowEntry& e = m_entries[static_cast<size_t>(i)];
        if (e.IsFree()) {
            e.Set(firstKey, secondKey);
            return true;
        }
    }
    return false;
}

void CBlkRowInfo::Release(int firstKey, int secondKey)
{
    const int i = Find(firstKey, secondKey);
    if (i >= 0)
        m_entries[static_cast<size_t>(i)].MakeFree();
}

void CBlkRowInfo::MarkReserved(int index)
{
    if (IsValidIndex(index) && m_entries[static_cast<size_t>(index)].IsFree())
        m_entries[static_cast<size_t>(index)].ClearFlag();
}

bool CBlkRowInfo::SetFreeEntry(int index, int firstKey, int secondKey)
{
    if (!IsValidIndex(index) || !m_entries[static_cast<size_t>(index)].IsFree())
        return false;
    m_entries[static_cast<size_t>(index)].Set(firstKey, secondKey);
    return true;
}

int CBlkRowInfo::FirstFree() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[static_cast<size_t>(i)].IsFree())
            return i;
    return -1;
}

bool CBlkRowInfo::IsTaken(int index) const
{
    return IsValidIndex(index) && m_entries[static_cast<size_t>(index)].IsTaken();
}

bool CBlkRowInfo::HasKeys(int index) const
{
    return IsValidIndex(index) && m_entries[static_cast<size_t>(index)].HasKeys();
}

const BlkRowEntry* CBlkRowInfo::GetEntry(int index) const
{
    return IsTaken(index) ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int CBlkRowInfo::CountWithFirstKey(int firstKey) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const BlkRowEntry& e) {
        return e.IsTaken() && e.firstKey == firstKey;
    }));
}

void CBlkRowInfo::ShiftRows(int index, bool remove, int fixedStep)
{
    const int count = GetCount();
    if (count == 0 || index < 0)
        return;
    // Slots at multiples of fixedStep, except slot 0, keep their entries while the others move
    // past them. A step of 0 or less fixes none.
    auto fixed = [&](int p) { return fixedStep > 0 && p > 0 && p % fixedStep == 0; };
    auto at = [&](int p) -> BlkRowEntry& { return m_entries[static_cast<size_t>(p)]; };

    if (index >= count - 1) {
        at(remove ? index : count - 1).MakeFree();
        return;
    }
    if (remove) {
        for (int p = index; p <= count - 2; ++p) {
            if (fixed(p))
                continue;
            // With 8 slots, step 4 and index 2: slot 2 takes 3, slot 3 takes 5 because 4 is fixed,
            // 5 takes 6, 6 takes 7, and 7 is freed.
            const int from = fixed(p + 1) ? p + 2 : p + 1;
            if (from < count)
                at(p) = at(from);
            else
                at(p).MakeFree();
        }
        at(count - 1).MakeFree();
    } else {
        // Runs from the end so that each entry is moved before its slot is overwritten. With 8
        // slots, step 4 and index 2: 7 takes 6, 6 takes 5, 5 takes 3 past fixed slot 4, 3 takes 2,
        // and 2 is freed. The entry that was in slot 7 is lost.
        for (int p = count - 1; p >= index + 1; --p) {
            if (fixed(p - 1))
                continue;
            if (fixed(p)) {
                if (p + 1 < count)
                    at(p + 1) = at(p - 1);
            } else {
                at(p) = at(p - 1);
            }
        }
        at(index).MakeFree();
    }
}

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint64_t kEntryBytes = 12;

} // namespace

bool CBlkRowInfo::Write(CFile& file) const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(4 + m_entries.size() * kEntryBytes);
    PutU32(bytes, static_cast<uint32_t>(m_entries.size()));
    for (const BlkRowEntry& e : m_entries) {
        PutU32(bytes, static_cast<uint32_t>(e.firstKey));
        PutU32(bytes, static_cast<uint32_t>(e.secondKey));
        PutU32(bytes, static_cast<uint32_t>(e.flag));
    }
    return file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

bool CBlkRowInfo::Read(CFile& file, uint64_t available)
{
    // Cleared first, so a failed read leaves an empty table and not the old entries.
    m_entries.clear();
    uint8_t head[4];
    if (available < 4 || file.Read(head, 4) != 4)
        return false;
    const uint32_t count = GetU32(head);
    // The count is checked before memory is reserved for it: with 40 bytes available at most (40 -
    // 4) / 12 = 3 entries pass. The second limit keeps the byte total within a signed 32-bit
    // integer.
    if (count > (available - 4) / kEntryBytes || count > 0x7FFFFFFFu / kEntryBytes)
        return false;
    std::vector<uint8_t> bytes(count * kEntryBytes);
    if (count > 0 && file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != bytes.size())
        return false;
    SetSize(static_cast<int>(count), false);
    for (uint32_t i = 0; i < count; ++i) {
        BlkRowEntry& e = m_entries[i];
        e.firstKey = static_cast<int32_t>(GetU32(&bytes[i * kEntryBytes]));
        e.secondKey = static_cast<int32_t>(GetU32(&bytes[i * kEntryBytes + 4]));
        e.flag = static_cast<int32_t>(GetU32(&bytes[i * kEntryBytes + 8]));
    }
    return true;
}
