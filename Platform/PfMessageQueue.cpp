#include "Platform/PfMessageQueue.h"

#include "Platform/PfClock.h"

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
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Messages.push_back(msg);
    }
    m_Posted.notify_one();
}

void MessageQueue::PostQuit(int iExitCode)
{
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
    return out.uMessage != WM_QUIT;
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
        std::lock_guard<std::mutex> lock(m_Mutex);
        pDispatcher = m_pDispatcher;
        pUser = m_pDispatcherUser;
    }
    if (pDispatcher)
        pDispatcher(msg, pUser);
}

MessageQueue& GetThreadMessageQueue()
{
    thread_local MessageQueue s_Queue;
    return s_Queue;
}
} // namespace Pf
