#include "data/RowText.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

struct Entry
{
    CString text;
    std::atomic<uint32_t> refs{0};
    bool live = false;
};

// Entries lie in chunks that never move, so that a text is read through its handle without a
// lock while other threads add entries.
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kMaxChunks = 1u << 16;

struct Table
{
    std::mutex lock;
    std::atomic<Entry*> chunks[kMaxChunks] = {};
    std::unordered_map<std::string_view, uint32_t> ids; // the keys are the entries' own bytes
    std::vector<uint32_t> freeIds;
    uint32_t next = 1;
    size_t entries = 0;
    size_t textBytes = 0;
};

// Never destroyed: handles in objects that outlive the program's statics still let go of theirs.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

Entry& At(Table& table, uint32_t id)
{
    return table.chunks[id >> kChunkBits].load(std::memory_order_acquire)[id & (kChunkSize - 1)];
}

// A free handle with its chunk made; under the table's lock.
uint32_t NewId(Table& table)
{
    if (!table.freeIds.empty()) {
        const uint32_t id = table.freeIds.back();
        table.freeIds.pop_back();
        return id;
    }
    const uint32_t id = table.next;
    const uint32_t chunk = id >> kChunkBits;
    if (chunk >= kMaxChunks)
        throw std::bad_alloc();
    if (!table.chunks[chunk].load(std::memory_order_relaxed))
        table.chunks[chunk].store(new Entry[kChunkSize], std::memory_order_release);
    ++table.next;
    return id;
}

const CString kEmpty;

} // namespace

const CString& CRowText::Get() const
{
    return m_id ? At(TheTable(), m_id).text : kEmpty;
}

uint32_t CRowText::Intern(std::string_view text)
{
    if (text.empty())
        return 0;
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    if (const auto found = table.ids.find(text); found != table.ids.end()) {
        At(table, found->second).refs.fetch_add(1, std::memory_order_relaxed);
        return found->second;
    }
    const uint32_t id = NewId(table);
    Entry& entry = At(table, id);
    entry.text = CString(text);
    entry.refs.store(1, std::memory_order_relaxed);
    entry.live = true;
    try {
        table.ids.emplace(entry.text.view(), id);
    } catch (...) {
        entry.text = CString();
        entry.live = false;
        table.freeIds.push_back(id);
        throw;
    }
    ++table.entries;
    table.textBytes += text.size();
    return id;
}

void CRowText::AddRefEntry(uint32_t id)
{
    At(TheTable(), id).refs.fetch_add(1, std::memory_order_relaxed);
}

void CRowText::ReleaseEntry(uint32_t id)
{
    Table& table = TheTable();
    Entry& entry = At(table, id);
    if (entry.refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The last handle went; the entry goes unless another thread took the text up again
    // meanwhile (or took the entry away already).
    std::lock_guard<std::mutex> hold(table.lock);
    if (!entry.live || entry.refs.load(std::memory_order_relaxed) != 0)
        return;
    table.ids.erase(entry.text.view());
    table.textBytes -= entry.text.view().size();
    --table.entries;
    entry.text = CString();
    entry.live = false;
    table.freeIds.push_back(id);
}

size_t CRowText::GetEntryCount()
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    return table.entries;
}

size_t CRowText::GetTableBytes()
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    return table.textBytes;
}
