#include "data/RowText.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// An entry is live while it holds its text: the empty text never has one.
struct Entry
{
    CString text;
    std::atomic<uint32_t> refs{0};
    // Kept, so that the entry leaves the index without its text being read; read without the
    // lock only to ask for its place ahead.
    std::atomic<uint32_t> hash{0};
};

// Entries lie in chunks that never move, so that a text is read through its handle without a
// lock while other threads add entries.
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kMaxChunks = 1u << 16;

// The hash of a text, a word at a time: the texts of a closing are short, and a million of them
// are looked up when it opens.
uint32_t HashOf(std::string_view text)
{
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = text.data();
    size_t n = text.size();
    uint64_t h = n * kMul;
    while (n >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * kMul;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    // The last bytes in whole loads (overlapping the bytes before them where the text is long
    // enough): a word put together byte by byte waits for its stores before it can be read.
    if (n > 0) {
        uint64_t word;
        if (text.size() >= 8) {
            std::memcpy(&word, p + n - 8, 8);
        } else if (n >= 4) {
            uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            word = uint64_t{first} | uint64_t{last} << 32;
        } else {
            const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
            word = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
        }
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// The distinct texts by their bytes: open addressing with linear probing, each slot four bytes,
// the text's handle with the top bits of its hash beside it (0: a free slot), so that a lookup
// reads one slot array and the entry of a slot whose bits match only. The full hash lies in the
// entry. A slot of eight bytes (the whole hash beside the handle) made the index of a closing's
// half a million texts eight megabytes instead of four.
//
// A text taken out leaves a marker that probes pass over, so that taking out never reads other
// entries; markers before a free slot go at once, the rest when the index is next rebuilt.
class CTextIndex
{
public:
    static constexpr uint32_t kIdBits = 28;
    static constexpr uint32_t kIdMask = (1u << kIdBits) - 1;
    // A handle is never 0, so that no live slot is the marker.
    static constexpr uint32_t kRemoved = 1u << kIdBits;

    CTextIndex() : m_slots(1024, 0), m_mask(1023) { Publish(); }
    // The slot of the text, or where it would go (a marker passed on the way, or the free slot).
    template <class Same>
    size_t Find(uint32_t hash, Same&& same) const
    {
        const uint32_t tag = TagOf(hash);
        size_t i = hash & m_mask;
        size_t removed = SIZE_MAX;
        for (;;) {
            const uint32_t slot = m_slots[i];
            if (slot == 0)
                return removed != SIZE_MAX ? removed : i;
            if (slot == kRemoved) {
                if (removed == SIZE_MAX)
                    removed = i;
            } else if ((slot & ~kIdMask) == tag && same(slot & kIdMask)) {
                return i;
            }
            i = (i + 1) & m_mask;
        }
    }
    uint32_t IdAt(size_t i) const { return m_slots[i] == kRemoved ? 0 : m_slots[i] & kIdMask; }
    // The handle in the text's first place, if its bits match: most texts are found there. Only
    // for a prefetch: the handle may be another text's.
    uint32_t FirstGuess(uint32_t hash) const
    {
        const uint32_t slot = m_slots[hash & m_mask];
        return slot != kRemoved && (slot & ~kIdMask) == TagOf(hash) ? slot & kIdMask : 0;
    }
    // Room for count more texts; true when the slots were laid anew (a slot found before is
    // stale). hashes(put) calls put(hash, id) for every text in the index.
    template <class Hashes>
    bool Reserve(size_t count, Hashes&& hashes)
    {
        if ((m_used + m_removed + count) * 4 <= m_slots.size() * 3)
            return false;
        size_t size = m_slots.size();
        while ((m_used + count) * 4 > size * 3)
            size *= 2;
        // With markers alone filling the index it is laid anew at its size; a little room is
        // left, so that the next text does not lay it anew again.
        if (size == m_slots.size() && (m_used + count + size / 16) * 4 > size * 3)
            size *= 2;
        // The new slots are made whole before the old ones go, so that a failed allocation
        // leaves the index as it was.
        std::vector<uint32_t> grown(size, 0);
        const size_t mask = size - 1;
        hashes([&grown, mask](uint32_t hash, uint32_t id) {
            size_t i = hash & mask;
            while (grown[i] != 0)
                i = (i + 1) & mask;
            grown[i] = TagOf(hash) | id;
        });
        m_slots.swap(grown);
        m_mask = mask;
        m_removed = 0;
        Publish();
        return true;
    }
    // Where a text of the hash would be looked up first, read without the table's lock: while
    // the index grows on another thread the slots and the mask may be of two sizes, so the place
    // is only for a prefetch, which never faults.
    const uint32_t* PlaceOf(uint32_t hash) const
    {
        const auto slots = reinterpret_cast<uintptr_t>(m_published.load(std::memory_order_relaxed));
        const size_t i = hash & m_publishedMask.load(std::memory_order_relaxed);
        return reinterpret_cast<const uint32_t*>(slots + i * sizeof(uint32_t));
    }
    // Into the slot Find answered.
    void Put(size_t i, uint32_t hash, uint32_t id)
    {
        if (m_slots[i] == kRemoved)
            --m_removed;
        m_slots[i] = TagOf(hash) | id;
        ++m_used;
    }
    void Remove(size_t i)
    {
        --m_used;
        if (m_slots[(i + 1) & m_mask] != 0) {
            m_slots[i] = kRemoved;
            ++m_removed;
            return;
        }
        // No probe goes past a free slot: the markers just before it are needed no more.
        m_slots[i] = 0;
        for (size_t j = (i - 1) & m_mask; m_slots[j] == kRemoved; j = (j - 1) & m_mask) {
            m_slots[j] = 0;
            --m_removed;
        }
    }

private:
    static uint32_t TagOf(uint32_t hash) { return hash & ~kIdMask; }
    void Publish()
    {
        m_published.store(m_slots.data(), std::memory_order_relaxed);
        m_publishedMask.store(m_mask, std::memory_order_relaxed);
    }

    std::vector<uint32_t> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
    size_t m_removed = 0;
    std::atomic<const uint32_t*> m_published{nullptr};
    std::atomic<size_t> m_publishedMask{0};
};

struct Table
{
    std::mutex lock;
    std::atomic<Entry*> chunks[kMaxChunks] = {};
    CTextIndex ids;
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

// Calls put(hash, id) for every text of the table, in the order of their handles; under the
// table's lock.
auto HashesOf(Table& table)
{
    return [&table](auto&& put) {
        for (uint32_t id = 1; id < table.next; ++id) {
            const Entry& entry = At(table, id);
            if (!entry.text.IsEmpty())
                put(entry.hash.load(std::memory_order_relaxed), id);
        }
    };
}

const CString kEmpty;

} // namespace

const CString& CRowText::Get() const
{
    return m_id ? At(TheTable(), m_id).text : kEmpty;
}

namespace {

// The batch standing on this thread, if any.
thread_local CRowText::CBatch* t_batch = nullptr;

// Texts kept aside before a batch takes them in.
constexpr size_t kBatchTexts = 64;
// The slots by which a batch made Later finds the texts it kept before.
constexpr size_t kLaterSlots = 16384;

} // namespace

void CRowText::Set(std::string_view text)
{
    if (t_batch && !text.empty()) {
        t_batch->Add(*this, text);
        return;
    }
    const uint32_t id = Intern(text);
    Release(m_id);
    m_id = id;
}

uint32_t CRowText::Intern(std::string_view text)
{
    if (text.empty())
        return 0;
    const uint32_t hash = HashOf(text);
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    return InternLocked(text, hash);
}

uint32_t CRowText::InternLocked(std::string_view text, uint32_t hash, uint32_t handles)
{
    Table& table = TheTable();
    auto same = [&table, text](uint32_t id) { return At(table, id).text.view() == text; };
    size_t slot = table.ids.Find(hash, same);
    if (const uint32_t found = table.ids.IdAt(slot)) {
        At(table, found).refs.fetch_add(handles, std::memory_order_relaxed);
        return found;
    }
    if (table.ids.Reserve(1, HashesOf(table)))
        slot = table.ids.Find(hash, same);
    const uint32_t id = NewId(table);
    Entry& entry = At(table, id);
    try {
        entry.text = CString(text);
    } catch (...) {
        table.freeIds.push_back(id);
        throw;
    }
    entry.refs.store(handles, std::memory_order_relaxed);
    entry.hash.store(hash, std::memory_order_relaxed);
    table.ids.Put(slot, hash, id);
    ++table.entries;
    table.textBytes += text.size();
    return id;
}

// The texts of a batch made Apart handed to its thread at a time: enough that the handing
// costs little beside the taking in, few enough that the reader's copies stay in the cache.
constexpr size_t kApartTexts = 4096;
// The kept sets queued for the batch's thread before a hand-over waits.
constexpr size_t kApartQueued = 3;

// The thread of a batch made Apart and the texts handed to it, taken in in the order handed.
struct CRowText::CBatch::Apart
{
    struct Handed
    {
        CKept kept;
        bool hashed = false;
        std::shared_ptr<const void> alive;
    };

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Handed> queue;
    bool busy = false;
    bool stop = false;
    std::exception_ptr failure;
    std::thread thread;

    Apart() { thread = std::thread([this] { Run(); }); }
    ~Apart()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }
    void Run()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return stop || (!queue.empty() && !busy); });
            if (queue.empty() || busy)
                return;
            TakeFront(hold);
        }
    }
    // The first set queued, taken in on the calling thread; under the lock, which is let go
    // meanwhile. One set is taken in at a time, so that they reach the table in the order
    // handed, whichever thread takes them.
    void TakeFront(std::unique_lock<std::mutex>& hold)
    {
        Handed handed = std::move(queue.front());
        queue.pop_front();
        busy = true;
        hold.unlock();
        std::exception_ptr failed;
        try {
            TakeInHanded(handed);
        } catch (...) {
            failed = std::current_exception();
        }
        // The range the views lie in goes here, with the texts taken in.
        handed = Handed();
        hold.lock();
        if (failed && !failure)
            failure = failed;
        busy = false;
        changed.notify_all();
    }
    // Under the lock: true when a set is queued that no thread is taking in.
    bool Untaken() const { return !queue.empty() && !busy; }
    // The texts handed, their places in the index asked for a few texts ahead of their lookups.
    // Each distinct text of the set is looked up once and counted for all its handles at once,
    // instead of with an atomic update for each text met again; the handles are given their
    // entries afterwards, all together, which also leaves a failed lookup with no handle given.
    static void TakeInHanded(Handed& handed)
    {
        // Each lookup waits for three reads in turn, its place in the index, the entry and the
        // entry's text: they are asked for that many texts ahead, each read from what the one
        // before brought.
        constexpr size_t kAhead = 8;
        std::vector<Pending>& pending = handed.kept.m_pending;
        const std::vector<Again>& again = handed.kept.m_again;
        const std::string& bytes = handed.kept.m_bytes;
        const size_t count = pending.size();
        Table& table = TheTable();
        auto textOf = [&bytes](const Pending& p) { return p.Text(bytes); };
        // The handles of each text: its own and those of the texts met again after it.
        std::vector<uint32_t> handles(count, 1);
        for (const Again& a : again)
            ++handles[a.first];
        // Until its lookup, the handle guessed for a text's prefetches.
        std::vector<uint32_t> ids(count);
        auto ahead = [&](size_t i) {
            if (const size_t slot = i + 3 * kAhead; slot < count) {
                Pending& p = pending[slot];
                if (!handed.hashed)
                    p.hash = HashOf(textOf(p));
                __builtin_prefetch(table.ids.PlaceOf(p.hash));
            }
            if (const size_t entry = i + 2 * kAhead; entry < count) {
                ids[entry] = table.ids.FirstGuess(pending[entry].hash);
                if (ids[entry])
                    __builtin_prefetch(&At(table, ids[entry]));
            }
            if (const size_t text = i + kAhead; text < count && ids[text])
                __builtin_prefetch(At(table, ids[text]).text.GetString());
        };
        std::lock_guard<std::mutex> hold(table.lock);
        // The first texts' stages before the loop: the index wraps around, so that ahead(i) for
        // the i before 0 asks for texts 0 and on.
        for (size_t i = 0; i < 3 * kAhead; ++i)
            ahead(i - 3 * kAhead);
        size_t looked = 0;
        try {
            for (; looked < count; ++looked) {
                ahead(looked);
                const Pending& p = pending[looked];
                ids[looked] = InternLocked(textOf(p), p.hash, handles[looked]);
            }
        } catch (...) {
            // Failed, no handle is given a text and the texts counted so far are let go.
            for (size_t i = 0; i < looked; ++i)
                if (At(table, ids[i]).refs.fetch_sub(handles[i], std::memory_order_acq_rel) == handles[i])
                    RemoveUnused(ids[i]);
            throw;
        }
        // The handles lie in rows all over the store: each is asked for a few handles ahead.
        constexpr size_t kGiveAhead = 16;
        for (size_t i = 0; i < count; ++i) {
            if (i + kGiveAhead < count)
                __builtin_prefetch(pending[i + kGiveAhead].target, 1);
            Give(*pending[i].target, ids[i]);
        }
        for (size_t i = 0; i < again.size(); ++i) {
            if (i + kGiveAhead < again.size())
                __builtin_prefetch(again[i + kGiveAhead].target, 1);
            Give(*again[i].target, ids[again[i].first]);
        }
        for (const uint32_t id : handed.kept.m_released)
            RemoveUnused(id);
    }
    // Rather than wait for room in the queue, the caller takes in the first set itself while
    // the batch's thread has not taken it up: on a busy machine that thread may not get a
    // processor for a while.
    void Push(Handed handed)
    {
        {
            std::unique_lock<std::mutex> hold(lock);
            while (queue.size() >= kApartQueued) {
                if (Untaken())
                    TakeFront(hold);
                else
                    changed.wait(hold);
            }
            queue.push_back(std::move(handed));
        }
        changed.notify_all();
    }
};

CRowText::CBatch::CBatch(TakeInOn where)
    : m_outer(t_batch), m_exceptions(std::uncaught_exceptions()), m_later(where == TakeInOn::Later)
{
    // Later, the texts lie mostly in the range viewed.
    const size_t texts = where == TakeInOn::ThisThread ? kBatchTexts : kApartTexts;
    m_pending.reserve(texts);
    m_released.reserve(kBatchTexts);
    if (where != TakeInOn::Later)
        m_bytes.reserve(texts * 32);
    // Without a thread of its own the batch takes its texts in on this one.
    if (where == TakeInOn::Apart) {
        try {
            m_apart = std::make_unique<Apart>();
        } catch (const std::system_error&) {
        }
    }
    t_batch = this;
}

CRowText::CBatch::~CBatch()
{
    // The texts handed over are taken in before the batch goes: their handles are held by
    // objects that outlive it.
    try {
        WaitApart();
    } catch (...) {
    }
    // Left by an exception, the handles given texts may be gone already: the texts kept aside
    // are dropped with them. The entries let go of go in any case.
    if (std::uncaught_exceptions() > m_exceptions || m_later) {
        m_pending.clear();
        m_again.clear();
        m_bytes.clear();
    }
    try {
        TakeIn();
    } catch (...) {
    }
    m_apart.reset();
    t_batch = m_outer;
}

void CRowText::CBatch::Settled()
{
    if (!m_apart || m_pending.size() < kApartTexts)
        return;
    Apart::Handed handed;
    handed.kept.m_pending.reserve(kApartTexts);
    handed.kept.m_bytes.reserve(kApartTexts * 32);
    handed.kept.m_pending.swap(m_pending);
    handed.kept.m_bytes.swap(m_bytes);
    m_apart->Push(std::move(handed));
}

CRowText::CBatch::CKept CRowText::CBatch::TakeKept()
{
    CKept kept;
    m_firsts.clear();
    kept.m_again.swap(m_again);
    kept.m_pending.swap(m_pending);
    kept.m_bytes.swap(m_bytes);
    kept.m_released.swap(m_released);
    return kept;
}

void CRowText::CBatch::HandOver(CKept kept, std::shared_ptr<const void> alive)
{
    if (kept.IsEmpty())
        return;
    if (!m_apart) {
        // Taken in here, after the texts this thread kept before.
        TakeIn();
        Apart::Handed handed{std::move(kept), true, std::move(alive)};
        Apart::TakeInHanded(handed);
        return;
    }
    // What this thread kept before goes first.
    if (!m_pending.empty()) {
        Apart::Handed mine;
        mine.kept.m_pending.swap(m_pending);
        mine.kept.m_bytes.swap(m_bytes);
        m_apart->Push(std::move(mine));
    }
    m_apart->Push(Apart::Handed{std::move(kept), true, std::move(alive)});
}

void CRowText::CBatch::WaitApart()
{
    if (!m_apart)
        return;
    std::unique_lock<std::mutex> hold(m_apart->lock);
    while (!m_apart->queue.empty() || m_apart->busy) {
        if (m_apart->Untaken())
            m_apart->TakeFront(hold);
        else
            m_apart->changed.wait(hold);
    }
    if (std::exception_ptr failure = std::exchange(m_apart->failure, nullptr))
        std::rethrow_exception(failure);
}

void CRowText::CBatch::Finish()
{
    WaitApart();
    TakeIn();
}

void CRowText::CBatch::Add(CRowText& target, std::string_view text)
{
    if (m_later) {
        // Kept with its hash, taken on this thread; a text of the range given stays where it is.
        // A text kept before is only noted again: most texts of a closing repeat a few.
        const uint32_t hash = HashOf(text);
        if (m_firsts.empty())
            m_firsts.assign(kLaterSlots, 0);
        size_t slot = hash & (kLaterSlots - 1);
        for (uint32_t first; (first = m_firsts[slot]) != 0; slot = (slot + 1) & (kLaterSlots - 1)) {
            const Pending& p = m_pending[first - 1];
            if (p.hash == hash && p.Text(m_bytes) == text) {
                m_again.push_back({&target, first - 1});
                return;
            }
        }
        if (m_pending.size() < kLaterSlots / 2)
            m_firsts[slot] = static_cast<uint32_t>(m_pending.size() + 1);
        if (text.data() >= m_viewBegin && text.data() + text.size() <= m_viewEnd) {
            m_pending.push_back(Pending::Viewed(target, hash, text));
        } else {
            m_pending.push_back(Pending::Kept(target, hash, text.size(), m_bytes.size()));
            m_bytes.append(text);
        }
        return;
    }
    // Apart, the batch's thread hashes the text.
    uint32_t hash = 0;
    if (!m_apart) {
        hash = HashOf(text);
        __builtin_prefetch(TheTable().ids.PlaceOf(hash));
    }
    m_pending.push_back(Pending::Kept(target, hash, text.size(), m_bytes.size()));
    m_bytes.append(text);
    if (!m_apart && m_pending.size() >= kBatchTexts)
        TakeIn();
}

void CRowText::TakeInOne(const CBatch::Pending& p, std::string_view text)
{
    Give(*p.target, InternLocked(text, p.hash));
}

void CRowText::Give(CRowText& target, uint32_t id)
{
    const uint32_t earlier = target.m_id;
    target.m_id = id;
    if (earlier && At(TheTable(), earlier).refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        RemoveUnused(earlier);
}

void CRowText::CBatch::TakeIn()
{
    if (m_later) {
        // Only the entries let go of that were not taken with the rest.
        if (!m_released.empty()) {
            std::lock_guard<std::mutex> hold(TheTable().lock);
            TakeInReleased();
        }
        return;
    }
    if (m_pending.empty() && m_released.empty())
        return;
    Table& table = TheTable();
    if (m_apart)
        for (Pending& p : m_pending)
            p.hash = HashOf(p.Text(m_bytes));
    std::lock_guard<std::mutex> hold(table.lock);
    std::exception_ptr failure;
    try {
        for (const Pending& p : m_pending)
            TakeInOne(p, p.Text(m_bytes));
    } catch (...) {
        // Failed, the read fails with the texts not taken in.
        failure = std::current_exception();
    }
    m_pending.clear();
    m_bytes.clear();
    TakeInReleased();
    if (failure)
        std::rethrow_exception(failure);
}

void CRowText::CBatch::Released(uint32_t id)
{
    __builtin_prefetch(TheTable().ids.PlaceOf(At(TheTable(), id).hash.load(std::memory_order_relaxed)));
    m_released.push_back(id);
    if (!m_later && m_released.size() >= kBatchTexts) {
        std::lock_guard<std::mutex> hold(TheTable().lock);
        TakeInReleased();
    }
}

void CRowText::CBatch::TakeInReleased()
{
    for (const uint32_t id : m_released)
        RemoveUnused(id);
    m_released.clear();
}

void CRowText::ReserveTexts(size_t count)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    try {
        table.ids.Reserve(count, HashesOf(table));
    } catch (const std::bad_alloc&) {
        // Only room asked ahead: the table grows text by text instead.
    }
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
    if (CBatch* batch = t_batch) {
        batch->Released(id);
        return;
    }
    std::lock_guard<std::mutex> hold(table.lock);
    RemoveUnused(id);
}

void CRowText::RemoveUnused(uint32_t id)
{
    // The last handle went; the entry goes unless another thread took the text up again
    // meanwhile (or took the entry away already).
    Table& table = TheTable();
    Entry& entry = At(table, id);
    if (entry.text.IsEmpty() || entry.refs.load(std::memory_order_relaxed) != 0)
        return;
    const uint32_t hash = entry.hash.load(std::memory_order_relaxed);
    table.ids.Remove(table.ids.Find(hash, [id](uint32_t other) { return other == id; }));
    table.textBytes -= static_cast<size_t>(entry.text.GetLength());
    --table.entries;
    entry.text = CString();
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
