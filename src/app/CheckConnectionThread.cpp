/*
 * Runs a probe on a worker thread and lets the starting thread wait for its answer with a
 * time-out. StartCheck copies the probe and the start tick before the worker exists, Run publishes
 * the result through the shared state, and Wait polls that state.
 */
#include "app/CheckConnectionThread.h"

#include "platform/os/Clock.h"

#include <chrono>
#include <thread>

namespace
{
CConnectionCheckContext g_context;

void Pause(uint32_t ms)
{
    if (g_context.sleep)
        g_context.sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

CConnectionCheckContext& ConnectionCheckContext() { return g_context; }
void ResetConnectionCheckContext() { g_context = CConnectionCheckContext(); }

CCheckConnectionThread::CCheckConnectionThread() : m_state(std::make_shared<CConnectionCheckState>()) {}

bool CCheckConnectionThread::StartCheck()
{
    // Both are taken on the starter's thread, before the worker exists.
    m_probe = g_context.probe;
    m_state->startTick = GetTickCountMs();
    if (g_context.start)
        return g_context.start(*this);
    return Start();
}

int CCheckConnectionThread::Run()
{
    // The local reference keeps the flags alive until the last store below.
    std::shared_ptr<CConnectionCheckState> state = m_state;
    const CString version = m_probe ? m_probe() : CString();
    // Stored before done, so a waiter that sees done reads the final answer.
    state->connected = !version.IsEmpty();
    state->done = true;
    return 0;
}

bool CCheckConnectionThread::Wait(uint32_t timeoutMs)
{
    std::shared_ptr<CConnectionCheckState> state = m_state;
    Pause(50);
    while (!state->done)
    {
        // With a time-out of 1000 the looks come at about 50, 250, 450, 650, 850 and 1050 ms, and
        // the last one gives up.
        if (GetTickCountMs() - state->startTick.load() > timeoutMs)
        {
            state->timedOut = true;
            break;
        }
        Pause(200);
    }
    return state->connected;
}
