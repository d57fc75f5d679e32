/*
 * Passes messages from posting threads to the thread that reads them. Post stores a stamped
 * message under the mutex, then signals the condition variable that Get and WaitFor sleep on and
 * calls an optional wake-up hook. Dispatch hands a message to the registered dispatcher.
 */
#include "Platform/PfMessageQueue.h"

#include "Platform/PfClock.h"

#include <chrono>

namespace Pf
{
void MessageQueue::Post(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam)
{
    Message msg;
    msg.hWnd = hWnd;
    msg.uMessage = uMessage;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.uTime = GetClock().GetTickCount();
    void (*pWakeUp)(void*);
    void* pUser;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Messages.push_back(msg);
        pWakeUp = m_pWakeUp;
        pUser = m_pWakeUpUser;
    }
    // The lock is released by now, so the hook may call the queue itself; the mutex is not
    // recursive.
    m_Posted.notify_one();
    if (pWakeUp)
        pWakeUp(pUser);
}

void MessageQueue::PostQuit(int iExitCode)
{
    // Widened through the signed type, so exit code -1 reads back as -1.
    Post(nullptr, WM_QUIT, static_cast<uintptr_t>(static_cast<intptr_t>(iExitCode)), 0);
}

bool MessageQueue::Peek(Message& out, bool bRemove)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Messages.empty())
        return false;
    out = m_Messages.front();
    if (bRemove)
        m_Messages.pop_front();
    return true;
}

bool MessageQueue::Get(Message& out)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Posted.wait(lock, [this] { return !m_Messages.empty(); });
    out = m_Messages.front();
    m_Messages.pop_front();
    // WM_QUIT is removed too, and out still carries its exit code.
    return out.uMessage != WM_QUIT;
}

bool MessageQueue::WaitFor(float fSeconds)
{
    // An hour at most, so the deadline stays within the clock's range.
    const float fWait = fSeconds < 3600.0f ? fSeconds : 3600.0f;
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Zero or a negative time does not sleep.
    if (fWait > 0.0f)
        m_Posted.wait_for(lock, std::chrono::duration<float>(fWait), [this] { return !m_Messages.empty(); });
    return !m_Messages.empty();
}

void MessageQueue::SetWakeUp(void (*pWakeUp)(void*), void* pUser)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pWakeUp = pWakeUp;
    m_pWakeUpUser = pUser;
}

size_t MessageQueue::GetCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Messages.size();
}

void MessageQueue::SetDispatcher(MessageDispatcher pDispatcher, void* pUser)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pDispatcher = pDispatcher;
    m_pDispatcherUser = pUser;
}

void MessageQueue::Dispatch(const Message& msg)
{
    MessageDispatcher pDispatcher;
    void* pUser;
    {
        // Copied as a pair, then unlocked, so the handler may post here.
        std::lock_guard<std::mutex> lock(m_Mutex);
        pDispatcher = m_pDispatcher;
        pUser = m_pDispatcherUser;
    }
    if (pDispatcher)
        pDispatcher(msg, pUser);
}

MessageQueue& GetThreadMessageQueue()
{
    // Another thread needs this reference to post here; it dies with its thread.
    thread_local MessageQueue s_Queue;
    return s_Queue;
}
} // namespace Pf
