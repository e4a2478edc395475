#pragma once

// The list of the open closing's schedules for printing: one entry per schedule with its mark
// and its level in the schedule tree. The print central keeps one while it is open; the list
// owns its one block of entries.

#include <memory>

class CBlkData2;

struct CBlkSelEntry
{
    CBlkData2* schedule = nullptr;
    bool selected = false;
    int level = 0;
};

class CBlkSel
{
public:
    CBlkSel() = default;
    CBlkSel(const CBlkSel&) = delete;
    CBlkSel& operator=(const CBlkSel&) = delete;
    virtual ~CBlkSel() = default;

    int GetCount() const { return m_count; }
    CBlkSelEntry* GetEntry(int i) const { return i >= 0 && i < m_count ? &m_entries[i] : nullptr; }
    // Replaces the entries by count empty ones.
    void Allocate(int count)
    {
        m_count = count > 0 ? count : 0;
        m_entries = m_count ? std::make_unique<CBlkSelEntry[]>(static_cast<size_t>(m_count)) : nullptr;
    }

private:
    std::unique_ptr<CBlkSelEntry[]> m_entries;
    int m_count = 0;
};
