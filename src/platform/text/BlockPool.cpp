#include "platform/text/BlockPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include <sys/mman.h>

namespace {

// Blocks lie on a multiple of their size, so that an object's block, and in its first bytes
// the pool that owns it, follow from the object's address. Huge pages are not asked for: on a
// machine whose memory is fragmented the first fault of a huge page waits for the system to
// compact memory, which made the first open of a large closing four times slower.
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
constexpr std::size_t kHeaderBytes = 64;

// A block of kBlockBytes on a multiple of kBlockBytes, or null.
// Unused where the pool takes its objects from the heap (the sanitizer builds).
[[maybe_unused]] void* MapBlock()
{
    void* raw = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + 2 * kBlockBytes;
    if (end > aligned + kBlockBytes)
        munmap(reinterpret_cast<void*>(aligned + kBlockBytes), end - aligned - kBlockBytes);
    return reinterpret_cast<void*>(aligned);
}

// Every pool alive, for the count of all pools' bytes, and the pools of threads that ended.
struct PoolRegistry
{
    std::mutex lock;
    CBlockPool* first = nullptr;
    std::vector<CBlockPool*> left;
};

PoolRegistry& Registry()
{
    // Never destroyed: objects are freed after static destruction has begun.
    static PoolRegistry* registry = new PoolRegistry;
    return *registry;
}

// The pools a thread took, handed on when it ends.
struct ThreadPools
{
    std::vector<std::pair<CBlockPool*, CBlockPool**>> taken;
    ~ThreadPools();
};

thread_local bool t_ended = false;
thread_local ThreadPools t_pools;

ThreadPools::~ThreadPools()
{
    t_ended = true;
    PoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    for (auto& [pool, slot] : taken) {
        *slot = nullptr;
        registry.left.push_back(pool);
    }
}

} // namespace

CBlockPool::CBlockPool(std::size_t objectSize)
    : m_objectSize((std::max(objectSize, sizeof(FreeObject)) + 3) & ~std::size_t{3})
{
    PoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    m_nextPool = registry.first;
    registry.first = this;
}

CBlockPool::~CBlockPool()
{
    {
        PoolRegistry& registry = Registry();
        std::lock_guard<std::mutex> hold(registry.lock);
        for (CBlockPool** at = &registry.first; *at; at = &(*at)->m_nextPool)
            if (*at == this) {
                *at = m_nextPool;
                break;
            }
    }
    for (void* block : m_blocks)
        munmap(block, kBlockBytes);
}

CBlockPool* CBlockPool::ForThisThread(std::size_t objectSize, CBlockPool** slot)
{
    const std::size_t size = (std::max(objectSize, sizeof(FreeObject)) + 3) & ~std::size_t{3};
    CBlockPool* pool = nullptr;
    {
        PoolRegistry& registry = Registry();
        std::lock_guard<std::mutex> hold(registry.lock);
        auto left = std::find_if(registry.left.begin(), registry.left.end(),
                                 [size](const CBlockPool* p) { return p->m_objectSize == size; });
        if (left != registry.left.end()) {
            pool = *left;
            registry.left.erase(left);
        }
    }
    if (pool) {
        // What was freed since its thread ended, so that the count is right and an empty pool
        // starts again.
        pool->TakeForeign();
        if (pool->GetLiveCount() == 0)
            pool->StartAgain();
    } else {
        pool = new CBlockPool(objectSize);
    }
    *slot = pool;
    // A thread that is ending keeps what it takes: nothing after it asks for the pool.
    if (!t_ended)
        t_pools.taken.emplace_back(pool, slot);
    return pool;
}

std::size_t CBlockPool::GetBlockBytes()
{
    return kBlockBytes;
}

std::size_t CBlockPool::GetLiveBytesOfAllPools()
{
    PoolRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    // A pool whose thread ended takes in what other threads freed since, so that those objects
    // no longer count: no thread uses it while it waits in the registry.
    for (CBlockPool* pool : registry.left)
        pool->TakeForeign();
    std::size_t bytes = 0;
    for (const CBlockPool* pool = registry.first; pool; pool = pool->m_nextPool)
        bytes += pool->GetLiveCount() * pool->m_objectSize;
    return bytes;
}

#ifdef ARDENO_BLOCK_POOL_USES_HEAP

// Each object an allocation of its own, behind a header that names its pool.
void* CBlockPool::AllocateSlow()
{
    auto* bytes = static_cast<char*>(::operator new(kHeaderBytes + m_objectSize));
    *reinterpret_cast<CBlockPool**>(bytes) = this;
    m_live.fetch_add(1, std::memory_order_relaxed);
    return bytes + kHeaderBytes;
}

void CBlockPool::ReleaseToHeap(void* object) noexcept
{
    char* bytes = static_cast<char*>(object) - kHeaderBytes;
    (*reinterpret_cast<CBlockPool**>(bytes))->m_live.fetch_sub(1, std::memory_order_relaxed);
    ::operator delete(bytes);
}

CBlockPool* CBlockPool::OwnerOf(const void* object)
{
    return *reinterpret_cast<CBlockPool* const*>(static_cast<const char*>(object) - kHeaderBytes);
}

void CBlockPool::ReleaseForeign(void* object) noexcept
{
    ReleaseToHeap(object);
}

bool CBlockPool::TakeForeign() noexcept
{
    return false;
}

void CBlockPool::StartAgain() noexcept
{
}

#else

CBlockPool* CBlockPool::OwnerOf(const void* object)
{
    const auto block = reinterpret_cast<std::uintptr_t>(object) & ~(kBlockBytes - 1);
    return *reinterpret_cast<CBlockPool* const*>(block);
}

void CBlockPool::ReleaseToHeap(void*) noexcept
{
}

// Pushed on the owner's list without a lock; the owner takes the whole list at once.
void CBlockPool::ReleaseForeign(void* object) noexcept
{
    auto* freed = static_cast<FreeObject*>(object);
    FreeObject* head = m_foreign.load(std::memory_order_relaxed);
    do {
        freed->next = head;
    } while (!m_foreign.compare_exchange_weak(head, freed, std::memory_order_release, std::memory_order_relaxed));
}

bool CBlockPool::TakeForeign() noexcept
{
    FreeObject* taken = m_foreign.exchange(nullptr, std::memory_order_acquire);
    if (!taken)
        return false;
    std::size_t count = 0;
    FreeObject* last = taken;
    for (;; last = last->next) {
        ++count;
        if (!last->next)
            break;
    }
    last->next = m_free;
    m_free = taken;
    AddLive(-static_cast<std::ptrdiff_t>(count));
    return true;
}

// The free list is empty and the current block used up: objects other threads freed, else the
// next block (one used before, or a new one).
void* CBlockPool::AllocateSlow()
{
    if (TakeForeign())
        return Allocate();
    void* block;
    if (m_bumped < m_blocks.size()) {
        block = m_blocks[m_bumped];
    } else {
        block = MapBlock();
        if (!block)
            throw std::bad_alloc();
        try {
            m_blocks.push_back(block);
        } catch (...) {
            munmap(block, kBlockBytes);
            throw;
        }
    }
    *static_cast<CBlockPool**>(block) = this;
    ++m_bumped;
    m_next = static_cast<char*>(block) + kHeaderBytes;
    m_end = static_cast<char*>(block) + kBlockBytes;
    return Allocate();
}

// No object alive: the pool starts again at its first block. The memory of the blocks used
// since the last time, but the first one's, goes back to the system lazily: the system takes
// the pages when it needs them, and a page written again before that costs no fault. The
// system may clear a block's header with the rest: it is written again when the block is next
// handed to the bump pointer.
void CBlockPool::StartAgain() noexcept
{
#ifdef MADV_FREE
    for (std::size_t i = 1; i < m_bumped; ++i)
        madvise(m_blocks[i], kBlockBytes, MADV_FREE);
#endif
    m_free = nullptr;
    m_bumped = 0;
    m_next = m_end = nullptr;
}

#endif

namespace {

// Texts of a closing are mostly short: a class of 16 bytes left a text of 28 bytes (in a block
// of 37) eleven bytes of room it never uses.
constexpr std::size_t kSmallClass = 8;
constexpr std::size_t kSmallClasses = kSmallBlockMax / kSmallClass;

thread_local std::array<CBlockPool*, kSmallClasses> t_small{};

std::size_t SmallClassOf(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / kSmallClass;
}

} // namespace

std::size_t SmallBlockRoom(std::size_t bytes)
{
    return (SmallClassOf(bytes) + 1) * kSmallClass;
}

void* AllocateSmallBlock(std::size_t bytes)
{
    const std::size_t kind = SmallClassOf(bytes);
    CBlockPool* pool = t_small[kind];
    if (!pool)
        pool = CBlockPool::ForThisThread((kind + 1) * kSmallClass, &t_small[kind]);
    return pool->Allocate();
}

void ReleaseSmallBlock(void* block, std::size_t bytes) noexcept
{
    if (block)
        CBlockPool::Release(block, t_small[SmallClassOf(bytes)]);
}
