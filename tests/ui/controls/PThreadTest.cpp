#include "ui/controls/PThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>

namespace {

// What a job leaves behind after its object is gone. Lives on the test's stack, so it outlives
// every thread of a test (each test waits for the deletion before it ends).
struct Probe
{
    std::atomic<int> runs{0};
    std::atomic<int> destructions{0};
    std::atomic<unsigned> waitResult{12345};
    std::latch jobDone{1};
    std::latch deleted{1};
};

class ProbeThread : public CPThread
{
public:
    ProbeThread(Probe& probe, bool waitsInJob) : m_probe(probe), m_waitsInJob(waitsInJob) {}
    ~ProbeThread() override
    {
        m_probe.destructions.fetch_add(1);
        m_probe.deleted.count_down();
    }

    int Run() override
    {
        m_probe.runs.fetch_add(1);
        published.store(true);
        m_probe.jobDone.count_down();
        if (m_waitsInJob)
            m_probe.waitResult.store(WaitForStop());
        return 7;
    }

    std::atomic<bool> published{false};

private:
    Probe& m_probe;
    bool m_waitsInJob;
};

TEST(PThread, StartedJobRunsOnceAndStaysParkedUntilStopped)
{
    Probe probe;
    auto* thread = new ProbeThread(probe, false);
    ASSERT_TRUE(thread->Start());
    probe.jobDone.wait();
    // Parked: the object is still there and the owner can read what the job published.
    EXPECT_TRUE(thread->published.load());
    EXPECT_EQ(probe.destructions.load(), 0);
    thread->StopAndWait();
    // StopAndWait returns only after the thread has ended and deleted its object.
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(probe.destructions.load(), 1);
}

TEST(PThread, StopReleasesParkedThreadWhichDeletesItsObjectOnce)
{
    Probe probe;
    auto* thread = new ProbeThread(probe, false);
    ASSERT_TRUE(thread->Start());
    probe.jobDone.wait();
    EXPECT_EQ(thread->Stop(), 0);
    thread = nullptr;  // the owner forgets it
    probe.deleted.wait();
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(probe.destructions.load(), 1);
}

TEST(PThread, OwnerMayStopBeforeTheJobHasRun)
{
    // An owner that gives up at once still gets exactly one run and one deletion.
    Probe probe;
    auto* thread = new ProbeThread(probe, false);
    ASSERT_TRUE(thread->Start());
    thread->StopAndWait();
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(probe.destructions.load(), 1);
}

TEST(PThread, JobWaitingForStopIsReleasedByTheOwner)
{
    Probe probe;
    auto* thread = new ProbeThread(probe, true);
    ASSERT_TRUE(thread->Start());
    probe.jobDone.wait();
    thread->Stop();
    probe.deleted.wait();
    EXPECT_EQ(probe.waitResult.load(), CPThread::kWaitSignalled);
    EXPECT_EQ(probe.destructions.load(), 1);
}

TEST(PThread, NeverStartedObjectIsDeletedByItsOwner)
{
    Probe probe;
    auto thread = std::make_unique<ProbeThread>(probe, false);
    EXPECT_EQ(thread->Stop(), 0);
    thread->StopAndWait();  // nothing to wait for
    EXPECT_EQ(thread->WaitForStop(), CPThread::kWaitFailed);
    EXPECT_EQ(probe.destructions.load(), 0);
    thread.reset();
    EXPECT_EQ(probe.runs.load(), 0);
    EXPECT_EQ(probe.destructions.load(), 1);
}

}  // namespace
