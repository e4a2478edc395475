#pragma once

// The field map of a schedule: field id -> CIDOTabEntry, the typed description of one field
// and a pointer to its value object.
//
// The map keeps the bucket structure of the schedules' original hash map exactly, because the
// stored schedule section writes the field records in the map's iteration order: 17 buckets,
// the hash of an id is one Park-Miller step, iteration runs in bucket
// order and within a bucket from the newest node. Storing an id again replaces the entry in
// its place.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CPTypeInfo;

// Field states, the flags of an entry.
enum : int {
    FIELD_EDITABLE = 0,
    FIELD_READONLY = 1,
    FIELD_TRANSIENT = 2, // read-only, never stored
    FIELD_HIDDEN = 3,
};

// Kind codes of fields (the low five bits of an entry's kind).
enum : int {
    FIELD_KIND_MASK = 0x1F,
    // Bit of the kind: the value has no sign, its text is one character narrower.
    FIELD_KIND_UNSIGNED = 0x40,
    KIND_TEXT = 1,
    KIND_INT = 2,
    KIND_LONG = 4,
    KIND_LONG_AS_NUM0 = 5, // only met in stored data
    KIND_DATE = 6,
    KIND_NUM0 = 8,
    KIND_NUM1 = 9,
    KIND_NUM2 = 10,
    KIND_NUM3 = 11,
    KIND_NUM4 = 12,
    KIND_NUM6 = 14,
    KIND_YESNO = 15,
};

struct CIDOTabEntry
{
    int kind = 0;
    // The calculation group handed to Calculate when the field changes; 0 when none.
    int option = 0;
    // For text the maximum number of characters, for numbers and dates the largest value.
    int limit = 0;
    int flags = FIELD_EDITABLE;
    // The field's value object (not owned); it knows its owner schedule and its field id.
    CPTypeInfo* value = nullptr;
};

class CFieldMap
{
public:
    static constexpr int kBucketCount = 17;

    CFieldMap() = default;
    ~CFieldMap() { RemoveAll(); }
    CFieldMap(const CFieldMap&) = delete;
    CFieldMap& operator=(const CFieldMap&) = delete;

    // The Park-Miller step of an id and the bucket it falls into.
    static uint32_t HashKey(int key);
    static int BucketOf(uint32_t hash) { return static_cast<int>(hash % kBucketCount); }

    // Stores a copy of the entry under the key; an entry already there is overwritten in its
    // place. Answers the entry stored, which stays where it is until its key is taken or the
    // map emptied.
    CIDOTabEntry* SetAt(int key, const CIDOTabEntry& entry);
    CIDOTabEntry* Lookup(int key) const;
    // Takes the entry of the key out of the map; nothing when there is none.
    std::optional<CIDOTabEntry> Take(int key);
    void RemoveAll();
    // Room for this many entries in all, so that as many fields declared at once (a page of a
    // schedule) grow the map in one step.
    void Reserve(int count);
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // Calls f(key, entry) for every entry in iteration order. f must not change the map.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const auto& bucket : m_buckets)
            for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
                f(KeyOf(*it), *it);
    }
    // The keys in iteration order.
    std::vector<int> Keys() const;

private:
    // The key of a stored entry, kept with it; the buckets and the lookup table hold only the
    // entries' addresses, which halves the memory a page of fields makes fresh.
    static int KeyOf(const CIDOTabEntry* entry);
    // A slot of the lookup table: empty while null, a key taken out while it is the tombstone.
    using Slot = CIDOTabEntry*;

    size_t FindSlot(int key) const;
    void GrowSlots(size_t count);
    CIDOTabEntry* NewEntry(int key, const CIDOTabEntry& entry);

    // Each bucket holds its nodes oldest first, so the newest node is at the back.
    std::array<std::vector<CIDOTabEntry*>, kBucketCount> m_buckets;
    // The entry of each key, for the lookups: a schedule of many pages has thousands of fields,
    // which the buckets alone would look through for every field declared or read. Open
    // addressing over a power-of-two table, so that a field declared costs no allocation of the table.
    std::vector<Slot> m_slots;
    size_t m_usedSlots = 0; // the slots holding a key or a tombstone
    int m_count = 0;
};
