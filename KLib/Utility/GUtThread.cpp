#include "KLib/Utility/GUtThread.h"

#include "KLib/Utility/GUtAssert.h"

GUtMutex_Win32::GUtMutex_Win32() : m_dwOwner(0), m_iDepth(0)
{
}

GUtMutex_Win32::~GUtMutex_Win32()
{
}

BOOL GUtMutex_Win32::IsLockedByCurrentThread()
{
    return m_dwOwner.load(std::memory_order_relaxed) == Pf::GetCurrentThreadId() ? TRUE : FALSE;
}

void GUtMutex_Win32::Lock()
{
    m_Section.Lock();
    ++m_iDepth;
    m_dwOwner.store(Pf::GetCurrentThreadId(), std::memory_order_relaxed);
}

void GUtMutex_Win32::Unlock()
{
    // An inner Unlock leaves the holder known: the section is still held by the outer Lock.
    if (--m_iDepth <= 0)
    {
        m_iDepth = 0;
        m_dwOwner.store(0, std::memory_order_relaxed);
    }
    m_Section.Unlock();
}

GUtMutexBase* GUtCreateMutex()
{
    return new GUtMutex_Win32();
}

GUtThread_Win32::GUtThread_Win32(GUtRunnable* pRunnable) : m_pRunnable(pRunnable)
{
}

GUtThread_Win32::~GUtThread_Win32()
{
    Kill();
}

void GUtThread_Win32::_Entry(void* pSelf)
{
    GUtThread_Win32* pThread = static_cast<GUtThread_Win32*>(pSelf);
    if (pThread->m_pRunnable)
        pThread->m_pRunnable->Run();
    pThread->m_bRunning = 0;
    pThread->m_bFinished = 1;
}

void GUtThread_Win32::Start()
{
    if (m_bRunning)
        return;
    m_bStarted = 1;
    m_bRunning = 1;
    if (!m_Thread.Start(&GUtThread_Win32::_Entry, this))
        GUtAssertFailed("thread_handle", "GUtThread", 121);
    m_Thread.SetPriority(Pf::THREAD_PRIORITY_LOWEST);
}

void GUtThread_Win32::SetPriority(int iPriority)
{
    if (m_bRunning)
        m_Thread.SetPriority(iPriority);
}

void GUtThread_Win32::Kill()
{
    if (!m_bRunning)
        return;
    m_Thread.Cancel();
    m_bRunning = 0;
    m_bFinished = 1;
}

void GUtThread_Win32::Wait()
{
    if (!m_bRunning)
        return;
    m_Thread.Wait();
    m_bRunning = 0;
}

GUtThreadBase* GUtCreateThread(GUtRunnable* pRunnable)
{
    return new GUtThread_Win32(pRunnable);
}

GUtThreadBase* GUtCreateFuncThread(GUtRunnable_Func::Func pFunc, int iUser)
{
    GUtRunnable_Func* pRunnable = new GUtRunnable_Func(pFunc, iUser);
    GUtThread_Win32* pThread = new GUtThread_Win32(pRunnable);
    pThread->m_pOwnedFunc.reset(pRunnable);
    return pThread;
}
