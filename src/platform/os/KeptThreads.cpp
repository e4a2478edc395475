#include "platform/os/KeptThreads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

struct CKeptThreads::CPiece::CState
{
    enum Stage : int { kWaiting, kTaken, kDone };
    std::function<void()> work;
    std::atomic<int> stage{kWaiting};
    std::exception_ptr thrown;

    // Takes the piece for the thread that asks; false when another thread has it.
    bool Take()
    {
        int expected = kWaiting;
        return stage.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel);
    }

    void Run()
    {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        // What the work holds goes with it, before its caller may go on.
        work = nullptr;
        stage.store(kDone, std::memory_order_release);
        stage.notify_all();
    }
};

namespace {

using CState = CKeptThreads::CPiece::CState;

// How long a caller looks for the end of a piece a kept thread has taken before it sleeps.
constexpr std::chrono::microseconds kLookBeforeSleeping{200};

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

struct CKept
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<CState>> waiting;
    int made = 0;
};

// Never destroyed: the kept threads wait on it until the process ends.
CKept& Kept()
{
    static CKept* const kept = new CKept;
    return *kept;
}

[[noreturn]] void Serve(CKept& kept)
{
    for (;;) {
        std::shared_ptr<CState> piece;
        {
            std::unique_lock<std::mutex> lock(kept.mutex);
            kept.wake.wait(lock, [&kept] { return !kept.waiting.empty(); });
            piece = std::move(kept.waiting.front());
            kept.waiting.pop_front();
        }
        // A piece its caller has run meanwhile is only let go.
        if (piece->Take())
            piece->Run();
    }
}

} // namespace

CKeptThreads::CPiece CKeptThreads::Start(std::function<void()> work)
{
    auto state = std::make_shared<CState>();
    state->work = std::move(work);
    CKept& kept = Kept();
    {
        std::lock_guard<std::mutex> lock(kept.mutex);
        while (kept.made < kThreads) {
            try {
                std::thread(Serve, std::ref(kept)).detach();
            } catch (const std::system_error&) {
                // The threads made so far serve; with none, the caller runs its pieces itself.
                break;
            }
            ++kept.made;
        }
        if (kept.made > 0)
            kept.waiting.push_back(state);
    }
    kept.wake.notify_one();
    return CPiece(std::move(state));
}

CKeptThreads::CPiece& CKeptThreads::CPiece::operator=(CPiece&& other) noexcept
{
    if (this != &other) {
        if (m_state) {
            try {
                Wait();
            } catch (...) {
                // Dropped unwaited for: nobody asked for what it threw.
            }
        }
        m_state = std::move(other.m_state);
    }
    return *this;
}

CKeptThreads::CPiece::~CPiece()
{
    if (!m_state)
        return;
    try {
        Wait();
    } catch (...) {
        // As above.
    }
}

void CKeptThreads::CPiece::Wait()
{
    if (!m_state)
        return;
    const std::shared_ptr<CState> state = std::move(m_state);
    if (state->Take()) {
        state->Run();
    } else {
        // The pieces are short, a few hundred microseconds, and their caller has nothing to do
        // but wait: it looks for the end a while before it sleeps, since being woken costs it
        // tens of microseconds on a virtual machine, a large part of what the piece took.
        int stage = state->stage.load(std::memory_order_acquire);
        const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
        for (int looks = 1; stage != CState::kDone; ++looks) {
            if (looks % 64 == 0 && std::chrono::steady_clock::now() >= until)
                break;
            Pause();
            stage = state->stage.load(std::memory_order_acquire);
        }
        while (stage != CState::kDone) {
            state->stage.wait(stage, std::memory_order_acquire);
            stage = state->stage.load(std::memory_order_acquire);
        }
    }
    if (state->thrown)
        std::rethrow_exception(state->thrown);
}
