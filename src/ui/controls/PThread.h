#pragma once

// Base of the worker threads that do one job and then stay parked until their owner releases
// them. A subclass overrides Run with its job; the owner starts the thread, watches what the
// subclass publishes (atomics only: the job writes them on the worker, the owner reads them on
// the user-interface thread) and finally stops it.
//
// The object deletes itself when its thread ends, so it must be created with new and the owner
// must not touch it after Stop or StopAndWait. That lets an owner that gives up waiting on a job
// stop it and forget it. The stop event and the "thread has ended" signal live in a control
// block shared by the thread and the callers, so a caller still waiting after the object is gone
// never touches freed memory.

#include <condition_variable>
#include <memory>
#include <mutex>

class CPThread
{
public:
    // What WaitForStop reports: the stop event was signalled, or there is no event to wait on.
    static constexpr unsigned kWaitSignalled = 0;
    static constexpr unsigned kWaitFailed = 0xFFFFFFFFu;

    CPThread();
    virtual ~CPThread();
    CPThread(const CPThread&) = delete;
    CPThread& operator=(const CPThread&) = delete;

    // Starts the thread; its job runs at once. False when the thread cannot be created; the
    // object can then be deleted by its owner without stopping.
    bool Start();
    // Releases the parked thread; it ends on its own after its job and deletes the object.
    int Stop();
    // Releases the parked thread and waits until it has ended (the object is deleted by then).
    void StopAndWait();
    // Waits without time limit until the owner signals the stop event.
    unsigned WaitForStop();

    // The job, on the worker thread; its result is ignored.
    virtual int Run() = 0;

protected:
    // The thread's procedure: the job, then parked until stopped, then the object is deleted.
    static unsigned ThreadProc(CPThread* object);

private:
    struct ControlBlock
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool stopSignalled = false;
        bool ended = false;

        // Sets one of the two flags and wakes every waiter; waits until one of them is set.
        void Raise(bool ControlBlock::*flag);
        void WaitFor(bool ControlBlock::*flag);
    };

    std::shared_ptr<ControlBlock> m_control;  // null until Start
};
