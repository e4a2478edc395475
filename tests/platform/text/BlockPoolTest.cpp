#include "platform/text/BlockPool.h"
#include "platform/text/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fills an object with a pattern of its own, so that two objects handed out over each other show.
void Stamp(void* object, std::size_t size, unsigned tag)
{
    std::memset(object, static_cast<int>(tag & 0xFF), size);
}

bool HoldsStamp(const void* object, std::size_t size, unsigned tag)
{
    const auto* bytes = static_cast<const unsigned char*>(object);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != (tag & 0xFF))
            return false;
    return true;
}

struct Pooled : CBlockPooled<Pooled>
{
    char bytes[152] = {};
};

} // namespace

TEST(BlockPoolTest, ObjectsLieSideBySideAndTheEmptyPoolStartsAgain)
{
    if (CBlockPool::kUsesHeap)
        GTEST_SKIP() << "every object is an allocation of its own under the address sanitizer";
    CBlockPool pool(150);
    ASSERT_EQ(pool.GetObjectSize(), 152u);
    std::vector<char*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(static_cast<char*>(pool.Allocate()));
    EXPECT_EQ(objects[1] - objects[0], 152);
    EXPECT_EQ(objects[2] - objects[1], 152);
    // A freed object is handed out again before new room.
    CBlockPool::Release(objects[1], &pool);
    EXPECT_EQ(pool.Allocate(), objects[1]);
    for (char* object : objects)
        CBlockPool::Release(object, &pool);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
    // Empty: the next object is the first of the first block again, not the last one freed.
    EXPECT_EQ(pool.Allocate(), objects[0]);
    CBlockPool::Release(objects[0], &pool);
}

TEST(BlockPoolTest, BlocksAreTakenAsNeededAndKeptWhenThePoolEmpties)
{
    if (CBlockPool::kUsesHeap)
        GTEST_SKIP() << "no blocks under the address sanitizer";
    CBlockPool pool(64);
    const std::size_t perBlock = CBlockPool::GetBlockBytes() / 64;
    std::vector<void*> objects;
    for (std::size_t i = 0; i < 2 * perBlock + 5; ++i)
        objects.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 3u);
    for (void* object : objects)
        CBlockPool::Release(object, &pool);
    // Filling it again uses the blocks it has.
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i] = pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 3u);
    for (void* object : objects)
        CBlockPool::Release(object, &pool);
}

// Mixed allocations and releases: no two live objects share a byte and the count follows.
TEST(BlockPoolTest, LiveObjectsNeverOverlap)
{
    CBlockPool pool(40);
    std::vector<std::pair<void*, unsigned>> live;
    unsigned tag = 1;
    const struct
    {
        int allocate;
        int release; // from the front, every other one
    } steps[] = {{100, 0}, {0, 50}, {200, 0}, {0, 150}, {5000, 0}, {0, 4000}, {300, 0}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.allocate; ++i) {
            void* object = pool.Allocate();
            Stamp(object, 40, tag);
            live.emplace_back(object, tag++);
        }
        for (int i = 0; i < step.release && !live.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(i * 2) % live.size();
            ASSERT_TRUE(HoldsStamp(live[at].first, 40, live[at].second));
            CBlockPool::Release(live[at].first, &pool);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(pool.GetLiveCount(), live.size());
        for (const auto& [object, stamp] : live)
            ASSERT_TRUE(HoldsStamp(object, 40, stamp));
    }
    for (const auto& entry : live)
        CBlockPool::Release(entry.first, &pool);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
}

// Objects freed on another thread go back to the pool that made them and are handed out again.
TEST(BlockPoolTest, ObjectsFreedOnAnotherThreadComeBack)
{
    CBlockPool pool(32);
    std::vector<void*> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(pool.Allocate());
    std::thread other([&objects] {
        for (std::size_t i = 0; i < 500; ++i)
            CBlockPool::Release(objects[i], nullptr);
    });
    other.join();
    if (!CBlockPool::kUsesHeap) {
        EXPECT_EQ(pool.GetLiveCount(), 1000u); // counted until the pool takes them in
        const std::set<void*> freed(objects.begin(), objects.begin() + 500);
        // The pool runs short only when its block is used up; then the freed ones come first.
        std::vector<void*> more;
        std::size_t reused = 0;
        for (std::size_t i = 0; i < CBlockPool::GetBlockBytes() / 32 + 500; ++i) {
            more.push_back(pool.Allocate());
            reused += freed.count(more.back());
        }
        EXPECT_EQ(reused, 500u);
        for (void* object : more)
            CBlockPool::Release(object, &pool);
    }
    for (std::size_t i = 500; i < objects.size(); ++i)
        CBlockPool::Release(objects[i], &pool);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
}

// A thread's pool outlives the thread: its objects stay usable and can be freed anywhere, and the
// next thread takes the pool over.
TEST(BlockPoolTest, APoolOutlivesItsThreadAndIsTakenOver)
{
    std::vector<Pooled*> made;
    CBlockPool* first = nullptr;
    std::thread maker([&] {
        first = &Pooled::Pool();
        for (unsigned i = 0; i < 300; ++i) {
            made.push_back(new Pooled);
            Stamp(made.back()->bytes, sizeof made.back()->bytes, i);
        }
    });
    maker.join();
    for (unsigned i = 0; i < made.size(); ++i)
        ASSERT_TRUE(HoldsStamp(made[i]->bytes, sizeof made[i]->bytes, i));
    for (Pooled* object : made)
        delete object;
    CBlockPool* second = nullptr;
    std::thread taker([&] {
        second = &Pooled::Pool();
        delete new Pooled;
    });
    taker.join();
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetLiveCount(), 0u);
}

// Texts of every length around the small-block classes, made on one thread and changed and freed
// on others.
TEST(BlockPoolTest, TextsMovedBetweenThreadsKeepTheirBytes)
{
    std::vector<CString> texts;
    for (int n = 0; n <= 80; ++n)
        texts.emplace_back(std::string(static_cast<std::size_t>(n), static_cast<char>('a' + n % 26)));
    std::vector<CString> copies;
    std::thread other([&] {
        copies = texts;
        for (CString& text : texts)
            text += "x";
    });
    other.join();
    for (int n = 0; n <= 80; ++n) {
        EXPECT_EQ(std::string(copies[static_cast<std::size_t>(n)].GetString()),
                  std::string(static_cast<std::size_t>(n), static_cast<char>('a' + n % 26)));
        EXPECT_EQ(texts[static_cast<std::size_t>(n)].GetLength(), n + 1);
    }
    std::thread freer([&] { copies.clear(); });
    freer.join();
    texts.clear();
}

// Objects of a size that is not a multiple of eight lie on multiples of four, and the free list
// kept in freed objects works there as well, for the owner's and for another thread's frees.
TEST(BlockPoolTest, ObjectsOfEveryFourBytesLieSideBySideAndAreHandedOutAgain)
{
    if (CBlockPool::kUsesHeap)
        GTEST_SKIP() << "every object is an allocation of its own under the address sanitizer";
    const struct
    {
        std::size_t asked;
        std::size_t size;
    } cases[] = {{1, 8}, {8, 8}, {9, 12}, {12, 12}, {13, 16}, {150, 152}};
    for (const auto& c : cases) {
        CBlockPool pool(c.asked);
        ASSERT_EQ(pool.GetObjectSize(), c.size) << c.asked;
        std::vector<char*> objects;
        for (int i = 0; i < 5; ++i)
            objects.push_back(static_cast<char*>(pool.Allocate()));
        for (std::size_t i = 1; i < objects.size(); ++i)
            EXPECT_EQ(static_cast<std::size_t>(objects[i] - objects[i - 1]), c.size) << c.asked;
        // Written whole, so that a free list laid over a neighbour would show.
        for (std::size_t i = 0; i < objects.size(); ++i)
            std::memset(objects[i], static_cast<int>('a' + i), c.size);
        CBlockPool::Release(objects[1], &pool);
        CBlockPool::Release(objects[3], &pool);
        std::thread other([&] { CBlockPool::Release(objects[2], nullptr); });
        other.join();
        EXPECT_EQ(objects[0][c.size - 1], 'a') << c.asked;
        EXPECT_EQ(objects[4][0], 'e') << c.asked;
        // The own frees again, newest first.
        EXPECT_EQ(pool.Allocate(), objects[3]) << c.asked;
        EXPECT_EQ(pool.Allocate(), objects[1]) << c.asked;
        objects.erase(objects.begin() + 2);
        for (char* object : objects)
            CBlockPool::Release(object, &pool);
    }
}

TEST(BlockPoolTest, SmallBlockRoomIsTheWholeClass)
{
    const struct
    {
        std::size_t bytes;
        std::size_t room;
    } cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}, {37, 40}, {57, 64}, {64, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(SmallBlockRoom(c.bytes), c.room) << c.bytes;
}

TEST(BlockPoolTest, AVectorOnTheSmallBlocksGrowsPastThem)
{
    std::vector<int, CSmallBlockAllocator<int>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
}
