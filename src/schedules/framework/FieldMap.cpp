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
    for (Node& node : bucket) {
        if (node.key == key) {
            node.entry = std::move(entry);
            return node.entry.get();
        }
    }
    bucket.push_back(Node{key, hash, std::move(entry)});
    ++m_count;
    return bucket.back().entry.get();
}

CIDOTabEntry* CFieldMap::Lookup(int key) const
{
    const auto& bucket = m_buckets[static_cast<size_t>(BucketOf(HashKey(key)))];
    for (const Node& node : bucket)
        if (node.key == key)
            return node.entry.get();
    return nullptr;
}

std::unique_ptr<CIDOTabEntry> CFieldMap::Take(int key)
{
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
    m_count = 0;
}

std::vector<int> CFieldMap::Keys() const
{
    std::vector<int> keys;
    keys.reserve(static_cast<size_t>(m_count));
    ForEach([&](int key, const CIDOTabEntry*) { keys.push_back(key); });
    return keys;
}
