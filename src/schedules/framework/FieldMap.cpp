#include "schedules/framework/FieldMap.h"

#include "values/TypeInfo.h"

uint32_t CFieldMap::HashKey(int key)
{
    // Ids are positive; negative keys get the same formula in 64 bits, so that nothing wraps.
    const int64_t k = key;
    int64_t h = 16807 * (k % 127773) - 2836 * (k / 127773);
    if (h < 0)
        h += 0x7FFFFFFF;
    return static_cast<uint32_t>(h);
}

CIDOTabEntry* CFieldMap::SetAt(int key, std::unique_ptr<CIDOTabEntry> entry)
{
    const uint32_t hash = HashKey(key);
    auto& bucket = m_buckets[static_cast<size_t>(BucketOf(hash))];
    CIDOTabEntry* stored = entry.get();
    const auto [known, added] = m_entries.try_emplace(key, stored);
    if (!added) {
        for (Node& node : bucket) {
            if (node.key == key) {
                node.entry = std::move(entry);
                known->second = stored;
                return stored;
            }
        }
    }
    bucket.push_back(Node{key, hash, std::move(entry)});
    ++m_count;
    return stored;
}

CIDOTabEntry* CFieldMap::Lookup(int key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second;
}

std::unique_ptr<CIDOTabEntry> CFieldMap::Take(int key)
{
    if (m_entries.erase(key) == 0)
        return nullptr;
    auto& bucket = m_buckets[static_cast<size_t>(BucketOf(HashKey(key)))];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (it->key == key) {
            std::unique_ptr<CIDOTabEntry> entry = std::move(it->entry);
            bucket.erase(it);
            --m_count;
            return entry;
        }
    }
    return nullptr;
}

void CFieldMap::RemoveAll()
{
    for (auto& bucket : m_buckets)
        bucket.clear();
    m_entries.clear();
    m_count = 0;
}

std::vector<int> CFieldMap::Keys() const
{
    std::vector<int> keys;
    keys.reserve(static_cast<size_t>(m_count));
    ForEach([&](int key, const CIDOTabEntry*) { keys.push_back(key); });
    return keys;
}
