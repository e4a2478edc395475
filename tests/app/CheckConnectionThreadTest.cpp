/*
 * Runs the connection check against fake probes and a fake tick count, so that a five-second
 * timeout passes without five real seconds. The fixture puts its own sleep and clock in the shared
 * context, and each test sets its probe there before StartCheck. Results are read through the
 * shared state taken from GetState.
 */
#include "app/CheckConnectionThread.h"

#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A probe that answers only when the test lets it.
struct HeldProbe
{
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool entered = false;

    CString Answer()
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        // The predicate covers a Release that comes before this wait and ignores spurious wakeups.
        changed.wait(lock, [this] { return released; });
        return "5.1.0";
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

class CheckConnectionThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetConnectionCheckContext();
        SetTickCountForTesting([this] { return tick; });
        // Each pause yields to the worker; the tick moves only when the test says so.
        ConnectionCheckContext().sleep = [this](uint32_t ms) {
            // While advance is false the tick stays at 1000, so a slow worker uses up none of the
            // time limit.
            if (advance)
                tick += ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
    void TearDown() override
    {
        ResetConnectionCheckContext();
        SetTickCountForTesting(nullptr);
    }

    uint32_t tick = 1000;
    bool advance = false;
};

TEST_F(CheckConnectionThreadTest, AProbeThatNeverAnswersTimesOutAndItsStateOutlivesTheStop)
{
    HeldProbe held;
    ConnectionCheckContext().probe = [&held] { return held.Answer(); };
    advance = true;
    // Watches without owning, so the test's own reference, dropped at the end of the inner block,
    // cannot keep the state alive.
    std::weak_ptr<CConnectionCheckState> watch;
    {
        auto* check = new CCheckConnectionThread();
        std::shared_ptr<CConnectionCheckState> state = check->GetState();
        watch = state;
        ASSERT_TRUE(check->StartCheck());
        EXPECT_FALSE(check->Wait(5000));
        EXPECT_TRUE(state->timedOut);
        // The measure starts at the tick taken before the worker started.
        EXPECT_GT(tick - state->startTick.load(), 5000u);
        // The pause that crosses the limit may overshoot by up to 250: a start at 1000 must end
        // between 6001 and 6250.
        EXPECT_LE(tick - state->startTick.load(), 5250u);
        const bool connected = state->connected;
        check->Stop();
        EXPECT_FALSE(connected);
    }
    // The worker is still in its probe; when it returns it writes into the shared state only.
    held.Release();
    // Waits in real time, with a bound so that a leaked state fails the test instead of hanging
    // it.
    for (int i = 0; i < 100000 && !watch.expired(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(watch.expired());
}

TEST_F(CheckConnectionThreadTest, TheAnswerDecidesWhetherTheServiceIsReachable)
{
    struct Case
    {
        const char* answer;
        bool connected;
    };
    for (const Case& c : {Case{"5.1.0", true}, Case{"", false}})
    {
        const CString answer = c.answer;
        // Captured by value, so the probe holds its own copy of the answer.
        ConnectionCheckContext().probe = [answer] { return answer; };
        auto* check = new CCheckConnectionThread();
        std::shared_ptr<CConnectionCheckState> state = check->GetState();
        ASSERT_TRUE(check->StartCheck());
        EXPECT_EQ(check->Wait(5000), c.connected) << c.answer;
        EXPECT_TRUE(state->done) << c.answer;
        EXPECT_FALSE(state->timedOut) << c.answer;
        check->StopAndWait();
    }
}

}  // namespace
