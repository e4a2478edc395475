#pragma once

#include <exception>
#include <functional>
#include <memory>

// Short pieces of work run beside the caller on threads kept for them. A piece of a few hundred
// microseconds waits longer for a thread of its own to be made than it runs; the kept threads
// are made at the first use and wait for the next piece.
//
// A piece nobody has taken yet when its caller waits for it runs on the caller's thread: a busy
// machine never makes the caller wait for a thread to get a processor.
class CKeptThreads
{
public:
    class CPiece;
    // The piece handed to the kept threads; when none could be made, it waits for Wait, which
    // runs it.
    static CPiece Start(std::function<void()> work);
    // The number of threads kept (made at the first Start).
    static constexpr int kThreads = 2;
};

class CKeptThreads::CPiece
{
public:
    CPiece() = default;
    CPiece(CPiece&&) noexcept = default;
    CPiece& operator=(CPiece&& other) noexcept;
    CPiece(const CPiece&) = delete;
    CPiece& operator=(const CPiece&) = delete;
    // Waits for a piece not yet waited for.
    ~CPiece();

    // Runs the piece here when no thread has taken it, else waits for its end; what the piece
    // threw is thrown here. Once only: later calls return at once.
    void Wait();
    // True while the piece has not been waited for.
    bool Pending() const { return m_state != nullptr; }

    struct CState;

private:
    friend class CKeptThreads;
    explicit CPiece(std::shared_ptr<CState> state) : m_state(std::move(state)) {}
    std::shared_ptr<CState> m_state;
};
