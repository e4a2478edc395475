#include "platform/os/KeptThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Many pieces at once, more than there are threads: each one's work is done, once, when its
// wait returns, whichever thread ran it.
TEST(KeptThreadsTest, EveryPieceIsDoneOnceWhenItsWaitReturns)
{
    for (int round = 0; round < 20; ++round) {
        std::vector<int> done(64, 0);
        std::vector<CKeptThreads::CPiece> pieces;
        for (size_t i = 0; i < done.size(); ++i)
            pieces.push_back(CKeptThreads::Start([&done, i] { ++done[i]; }));
        for (size_t i = 0; i < done.size(); ++i) {
            ASSERT_TRUE(pieces[i].Pending());
            pieces[i].Wait();
            EXPECT_FALSE(pieces[i].Pending());
            ASSERT_EQ(done[i], 1) << "round " << round << ", piece " << i;
        }
    }
}

// With every kept thread held by a piece that waits, a new piece is run by the one who waits for
// it instead of waiting behind them.
TEST(KeptThreadsTest, APieceNoThreadHasTakenRunsOnTheThreadThatWaits)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<CKeptThreads::CPiece> held;
    for (int i = 0; i < CKeptThreads::kThreads; ++i)
        held.push_back(CKeptThreads::Start([released] { released.wait(); }));
    // Let go at once when the wait below has returned, or after a while if it waits behind the
    // held pieces: the test then fails instead of waiting for ever.
    std::promise<void> waited;
    std::thread releaser([done = waited.get_future(), &release]() mutable {
        done.wait_for(std::chrono::seconds(5));
        release.set_value();
    });
    std::thread::id ranOn;
    CKeptThreads::CPiece piece = CKeptThreads::Start([&ranOn] { ranOn = std::this_thread::get_id(); });
    piece.Wait();
    waited.set_value();
    releaser.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    for (CKeptThreads::CPiece& each : held)
        each.Wait();
}

// What a piece throws comes out of its wait, and the threads go on serving.
TEST(KeptThreadsTest, WhatAPieceThrowsIsThrownByItsWait)
{
    CKeptThreads::CPiece failing = CKeptThreads::Start([] { throw std::runtime_error("gick inte"); });
    EXPECT_THROW(failing.Wait(), std::runtime_error);
    failing.Wait(); // waited for already: nothing more comes out
    int after = 0;
    CKeptThreads::CPiece next = CKeptThreads::Start([&after] { after = 7; });
    next.Wait();
    EXPECT_EQ(after, 7);
}

// A piece let go unwaited, or replaced, is waited for first: what its work refers to is still
// there while it runs.
TEST(KeptThreadsTest, APieceLetGoOrReplacedIsWaitedForFirst)
{
    std::atomic<int> done{0};
    auto slow = [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++done;
    };
    {
        CKeptThreads::CPiece piece = CKeptThreads::Start(slow);
    }
    EXPECT_EQ(done.load(), 1);
    CKeptThreads::CPiece piece = CKeptThreads::Start(slow);
    piece = CKeptThreads::Start([] {});
    EXPECT_EQ(done.load(), 2);
    piece.Wait();
    {
        // What it throws is dropped with it.
        CKeptThreads::CPiece throwing = CKeptThreads::Start([] { throw std::runtime_error("släpps"); });
    }
}

} // namespace
