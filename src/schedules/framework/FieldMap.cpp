#include "schedules/framework/FieldMap.h"

#include "platform/text/BlockPool.h"
#include "values/TypeInfo.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Marks a slot whose key was taken out: a lookup goes on past it, an insert may reuse it.
CIDOTabEntry* Tombstone()
{
    static CIDOTabEntry tombstone;
    return &tombstone;
}

size_t SlotHash(int key)
{
    // Fibonacci hashing: ids of a page are consecutive, and the multiplication spreads them.
    return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32);
}

constexpr size_t kFirstSlots = 32;

// An entry of the map from the small-object pools: a page of a schedule declares hundreds of
// fields at once, and a heap allocation a field made the declaring cost more than the rest.
struct CPooledEntry final : CIDOTabEntry, CBlockPooled<CPooledEntry>
{
    int key = 0;
};

void DeleteEntry(CIDOTabEntry* entry)
{
    delete static_cast<CPooledEntry*>(entry);
}

} // namespace

int CFieldMap::KeyOf(const CIDOTabEntry* entry)
{
    return static_cast<const CPooledEntry*>(entry)->key;
}

uint32_t CFieldMap::HashKey(int key)
{
    // Ids are positive; negative keys get the same formula in 64 bits, so that nothing wraps.
    const int64_t k = key;
    int64_t h = 16807 * (k % 127773) - 2836 * (k / 127773);
    if (h < 0)
        h += 0x7FFFFFFF;
    return static_cast<uint32_t>(h);
}

size_t CFieldMap::FindSlot(int key) const
{
    if (m_slots.empty())
        return SIZE_MAX;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotHash(key) & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (!slot)
            return SIZE_MAX;
        if (slot != Tombstone() && KeyOf(slot) == key)
            return i;
    }
}

void CFieldMap::GrowSlots(size_t count)
{
    // Twice the room of the keys, so that the table is at most half full; the tombstones go.
    size_t size = kFirstSlots;
    while (size < 2 * count)
        size *= 2;
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(size, nullptr);
    m_usedSlots = 0;
    const size_t mask = size - 1;
    for (const Slot slot : old) {
        if (!slot || slot == Tombstone())
            continue;
        size_t i = SlotHash(KeyOf(slot)) & mask;
        while (m_slots[i])
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_usedSlots;
    }
}

void CFieldMap::Reserve(int count)
{
    const size_t wanted = static_cast<size_t>(std::max(count, m_count));
    if (2 * wanted > m_slots.size())
        GrowSlots(wanted);
    // The buckets too: the ids of a page spread evenly over them, and a bucket grown one field
    // at a time would move its entries' addresses several times for each page declared. A bucket
    // is given a quarter more than its share, and at least twice its room, so that page after
    // page grows it only now and then.
    const size_t share = wanted / kBucketCount + wanted / (4 * kBucketCount) + 4;
    for (auto& bucket : m_buckets)
        if (bucket.capacity() < share)
            bucket.reserve(std::max(share, 2 * bucket.capacity()));
}

CIDOTabEntry* CFieldMap::NewEntry(int key, const CIDOTabEntry& entry)
{
    auto* stored = new CPooledEntry;
    static_cast<CIDOTabEntry&>(*stored) = entry;
    stored->key = key;
    return stored;
}

CIDOTabEntry* CFieldMap::SetAt(int key, const CIDOTabEntry& entry)
{
    // Kept at most half full, tombstones counted, so that every probe ends at an empty slot.
    if (2 * (m_usedSlots + 1) > m_slots.size())
        GrowSlots(2 * (static_cast<size_t>(m_count) + 1));
    // One probe finds the key or, when it is not there, the first slot it may take.
    const size_t mask = m_slots.size() - 1;
    size_t free = SIZE_MAX;
    size_t i = SlotHash(key) & mask;
    for (; m_slots[i]; i = (i + 1) & mask) {
        if (m_slots[i] == Tombstone()) {
            if (free == SIZE_MAX)
                free = i;
        } else if (KeyOf(m_slots[i]) == key) {
            *m_slots[i] = entry;
            return m_slots[i];
        }
    }
    if (free == SIZE_MAX) {
        free = i;
        ++m_usedSlots;
    }
    CIDOTabEntry* stored = NewEntry(key, entry);
    m_slots[free] = stored;
    m_buckets[static_cast<size_t>(BucketOf(HashKey(key)))].push_back(stored);
    ++m_count;
    return stored;
}

CIDOTabEntry* CFieldMap::Lookup(int key) const
{
    const size_t slot = FindSlot(key);
    return slot == SIZE_MAX ? nullptr : m_slots[slot];
}

std::optional<CIDOTabEntry> CFieldMap::Take(int key)
{
    const size_t slot = FindSlot(key);
    if (slot == SIZE_MAX)
        return std::nullopt;
    CIDOTabEntry* stored = m_slots[slot];
    m_slots[slot] = Tombstone();
    // A tombstone right before an empty slot ends no probe that the empty slot would not end:
    // it and the tombstones before it are emptied, so that a schedule taken down field by field
    // does not leave its lookups passing the markers of all the fields already gone.
    const size_t mask = m_slots.size() - 1;
    if (!m_slots[(slot + 1) & mask]) {
        for (size_t i = slot; m_slots[i] == Tombstone(); i = (i - 1) & mask) {
            m_slots[i] = nullptr;
            --m_usedSlots;
        }
    }
    auto& bucket = m_buckets[static_cast<size_t>(BucketOf(HashKey(key)))];
    // Fields are mostly taken out newest first (a page's fields, the last page first): the
    // search runs from the back.
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
        if (*it == stored) {
            bucket.erase(std::next(it).base());
            break;
        }
    }
    --m_count;
    const CIDOTabEntry taken = *stored;
    DeleteEntry(stored);
    return taken;
}

void CFieldMap::RemoveAll()
{
    for (auto& bucket : m_buckets) {
        for (CIDOTabEntry* entry : bucket)
            DeleteEntry(entry);
        bucket.clear();
    }
    m_slots.clear();
    m_usedSlots = 0;
    m_count = 0;
}

std::vector<int> CFieldMap::Keys() const
{
    std::vector<int> keys;
    keys.reserve(static_cast<size_t>(m_count));
    ForEach([&](int key, const CIDOTabEntry*) { keys.push_back(key); });
    return keys;
}
