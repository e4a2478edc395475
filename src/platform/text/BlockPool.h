#pragma once

// Equal-sized objects of which a closing holds a million and more (transaction rows, their
// short texts, a transaction's list of rows) come from pools of large blocks instead of one
// heap allocation each. Allocating and freeing is a pointer move with no locked instruction:
// every thread has pools of its own, and an object freed by another thread than the one that
// made it goes back to its pool through a list of that pool's, which the pool takes in when it
// runs short. Objects made one after another lie side by side, so that a save walks them in
// the order they lie. When the last object of a pool goes (a closing is closed), the pool
// starts again at its first block; the memory of the others goes back to the system as the
// system needs it, and a closing opened before that does not fault its rows' pages in again.
//
// Under the address sanitizer every object is an allocation of its own, so that a use after
// free of a row is still caught.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ARDENO_BLOCK_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARDENO_BLOCK_POOL_USES_HEAP 1
#endif
#endif

class CBlockPool
{
public:
#ifdef ARDENO_BLOCK_POOL_USES_HEAP
    static constexpr bool kUsesHeap = true;
#else
    static constexpr bool kUsesHeap = false;
#endif

    // A pool of objects of objectSize bytes (at least eight, rounded up to four), owned by the
    // calling thread. Objects lie on a multiple of four bytes: a row's small block of three
    // texts takes twelve bytes, not sixteen.
    explicit CBlockPool(std::size_t objectSize);
    // Only a pool that holds no live object goes, on the thread that owns it.
    ~CBlockPool();
    CBlockPool(const CBlockPool&) = delete;
    CBlockPool& operator=(const CBlockPool&) = delete;

    // The calling thread's pool for objects of objectSize bytes, kept in *slot (a thread's own
    // pointer): a pool a finished thread left behind, or a new one. *slot is cleared when the
    // thread ends, and the pool waits for the next thread that asks.
    static CBlockPool* ForThisThread(std::size_t objectSize, CBlockPool** slot);

    // On the owning thread only.
    void* Allocate()
    {
#ifndef ARDENO_BLOCK_POOL_USES_HEAP
        if (FreeObject* object = m_free) {
            m_free = object->next;
            AddLive(1);
            return object;
        }
        if (static_cast<std::size_t>(m_end - m_next) >= m_objectSize) {
            void* object = m_next;
            m_next += m_objectSize;
            // The objects a few ahead, which are about to be written.
            __builtin_prefetch(m_next + 8 * m_objectSize, 1);
            AddLive(1);
            return object;
        }
#endif
        return AllocateSlow();
    }
    // An object of any pool, on any thread; mine is the calling thread's pool of the object's
    // kind (null when it has none).
    static void Release(void* object, CBlockPool* mine) noexcept
    {
#ifdef ARDENO_BLOCK_POOL_USES_HEAP
        ReleaseToHeap(object);
        (void)mine;
#else
        CBlockPool* owner = OwnerOf(object);
        if (owner == mine)
            owner->ReleaseOwn(object);
        else
            owner->ReleaseForeign(object);
#endif
    }

    std::size_t GetObjectSize() const { return m_objectSize; }
    // Objects handed out and not yet taken back (an object another thread freed counts until
    // the pool takes it in).
    std::size_t GetLiveCount() const { return m_live.load(std::memory_order_relaxed); }
    // Blocks held from the system, and their bytes.
    std::size_t GetBlockCount() const { return m_blocks.size(); }
    static std::size_t GetBlockBytes();
    // The bytes of the objects alive in every pool of the program.
    static std::size_t GetLiveBytesOfAllPools();

private:
    // Read and written where a freed object lies, on a multiple of four bytes.
    struct __attribute__((packed, aligned(4))) FreeObject
    {
        FreeObject* next;
    };

    static CBlockPool* OwnerOf(const void* object);
    void AddLive(std::ptrdiff_t n)
    {
        // Only the owner writes the count; other threads read it.
        m_live.store(m_live.load(std::memory_order_relaxed) + static_cast<std::size_t>(n), std::memory_order_relaxed);
    }
    void ReleaseOwn(void* object) noexcept
    {
        auto* freed = static_cast<FreeObject*>(object);
        freed->next = m_free;
        m_free = freed;
        AddLive(-1);
        if (m_live.load(std::memory_order_relaxed) == 0)
            StartAgain();
    }
    void ReleaseForeign(void* object) noexcept;
    static void ReleaseToHeap(void* object) noexcept;
    void* AllocateSlow();
    // Takes in the objects other threads freed; false when there were none.
    bool TakeForeign() noexcept;
    void StartAgain() noexcept;

    std::size_t m_objectSize;
    FreeObject* m_free = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::atomic<std::size_t> m_live{0};
    std::atomic<FreeObject*> m_foreign{nullptr}; // freed by other threads
    std::vector<void*> m_blocks;
    std::size_t m_bumped = 0; // blocks handed to the bump pointer since the pool was last empty
    CBlockPool* m_nextPool = nullptr; // every pool made, for GetLiveBytesOfAllPools
};

// Blocks of up to kSmallBlockMax bytes, from one pool per size class of 8 bytes. The room
// answered for a size is the class's, and a block goes back with any size of its class.
constexpr std::size_t kSmallBlockMax = 64;
std::size_t SmallBlockRoom(std::size_t bytes);
void* AllocateSmallBlock(std::size_t bytes);
void ReleaseSmallBlock(void* block, std::size_t bytes) noexcept;

// A standard allocator that takes small arrays from the small-block pools, larger ones from the
// heap.
template <class T>
class CSmallBlockAllocator
{
public:
    using value_type = T;
    CSmallBlockAllocator() noexcept = default;
    template <class U>
    CSmallBlockAllocator(const CSmallBlockAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes <= kSmallBlockMax ? AllocateSmallBlock(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes <= kSmallBlockMax)
            ReleaseSmallBlock(p, bytes);
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const CSmallBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};

// The base of a pooled class T: its new and delete go through the calling thread's pool of T.
// A class derived from T, of another size, takes the heap.
template <class T>
class CBlockPooled
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(T))
            return ::operator new(size);
        CBlockPool* pool = t_pool ? t_pool : CBlockPool::ForThisThread(sizeof(T), &t_pool);
        return pool->Allocate();
    }
    static void operator delete(void* object, std::size_t size) noexcept
    {
        if (object && size == sizeof(T))
            CBlockPool::Release(object, t_pool);
        else
            ::operator delete(object);
    }
    // The calling thread's pool of T.
    static CBlockPool& Pool() { return t_pool ? *t_pool : *CBlockPool::ForThisThread(sizeof(T), &t_pool); }

private:
    static inline thread_local CBlockPool* t_pool = nullptr;
};
