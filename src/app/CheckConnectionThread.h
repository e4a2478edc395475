#pragma once

// CCheckConnectionThread: asks the online service for its version on a worker thread of its
// own, so that the user-interface thread can wait for the answer with a time-out: the call can
// hang for a long time without a network. The worker and the starter share the check's state,
// so the state outlives whichever of them lets go of it last; the thread object itself ends
// with its thread once the starter has stopped it and the probe has returned.

#include "platform/text/String.h"
#include "ui/controls/PThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

struct CConnectionCheckState
{
    std::atomic<bool> timedOut{false};
    std::atomic<uint32_t> startTick{0};
    std::atomic<bool> done{false};
    std::atomic<bool> connected{false};
    // The support address the starter stores (the probe does not use it); written before the
    // thread starts and only read after.
    CString address;
};

// The seams of the check: the probe (the online service's version text, empty when the call
// fails), the start of the worker, and the pause between two looks at the flags.
struct CConnectionCheckContext
{
    std::function<CString()> probe;
    std::function<bool(class CCheckConnectionThread&)> start;
    std::function<void(uint32_t ms)> sleep;
};
CConnectionCheckContext& ConnectionCheckContext();
// No probe (the service counts as unreachable), the real thread start and the real sleep.
void ResetConnectionCheckContext();

class CCheckConnectionThread : public CPThread
{
public:
    CCheckConnectionThread();

    const std::shared_ptr<CConnectionCheckState>& GetState() const { return m_state; }

    // Takes the start tick, then starts the worker; false when it cannot be started (the owner
    // then deletes the object).
    bool StartCheck();
    // The worker's job: the probe, then the connected and done flags.
    int Run() override;
    // On the starter's thread: waits 50 ms, then in steps of 200 ms until the probe is done or
    // more than timeout milliseconds have passed since the start tick (then the timed-out flag
    // is set). Answers the connected flag.
    bool Wait(uint32_t timeoutMs);

private:
    std::shared_ptr<CConnectionCheckState> m_state;
    std::function<CString()> m_probe;
};
