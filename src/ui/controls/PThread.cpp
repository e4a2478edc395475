#include "ui/controls/PThread.h"

#include <system_error>
#include <thread>

void CPThread::ControlBlock::Raise(bool ControlBlock::*flag)
{
    {
        std::lock_guard lock(mutex);
        this->*flag = true;
    }
    changed.notify_all();
}

void CPThread::ControlBlock::WaitFor(bool ControlBlock::*flag)
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this, flag] { return this->*flag; });
}

CPThread::CPThread() = default;

CPThread::~CPThread() = default;

bool CPThread::Start()
{
    if (m_control)
        return false;  // one thread per object
    auto control = std::make_shared<ControlBlock>();
    m_control = control;
    try
    {
        // The thread holds its own share of the block: it signals the end after the object
        // is gone.
        std::thread worker([this, control] {
            ThreadProc(this);
            control->Raise(&ControlBlock::ended);
        });
        worker.detach();
    }
    catch (const std::system_error&)
    {
        m_control.reset();
        return false;
    }
    return true;
}

unsigned CPThread::ThreadProc(CPThread* object)
{
    object->Run();
    // Keep the block alive past the delete below, which frees the object's own share.
    std::shared_ptr<ControlBlock> control = object->m_control;
    control->WaitFor(&ControlBlock::stopSignalled);
    delete object;
    return 0;
}

int CPThread::Stop()
{
    // Take the block before signalling: once signalled, the object may be deleted at any moment.
    std::shared_ptr<ControlBlock> control = m_control;
    if (control)
        control->Raise(&ControlBlock::stopSignalled);
    std::this_thread::yield();
    return 0;
}

void CPThread::StopAndWait()
{
    std::shared_ptr<ControlBlock> control = m_control;
    if (!control)
        return;
    control->Raise(&ControlBlock::stopSignalled);
    std::this_thread::yield();
    control->WaitFor(&ControlBlock::ended);
}

unsigned CPThread::WaitForStop()
{
    std::shared_ptr<ControlBlock> control = m_control;
    if (!control)
        return kWaitFailed;
    control->WaitFor(&ControlBlock::stopSignalled);
    return kWaitSignalled;
}
