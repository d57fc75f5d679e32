#include "KLib/Utility/GUtThread.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <mutex>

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

// What a thread shares with its object: a thread that Kill left running still has its runnable, and
// reaches its object only while the object wants to hear of it. Counted by hand: the thread's entry keeps
// no object with a destructor, so that a cancelled thread unwinds through it without cleanup code.
struct GUtThreadShared
{
    std::mutex mutex;
    GUtThread_Win32* pOwner = nullptr;
    GUtRunnable* pRunnable = nullptr;
    // The runnable made for a function and its value.
    std::unique_ptr<GUtRunnable_Func> pOwnedFunc;
    // The object's reference and, from Start until it gives it back, the thread's.
    int iReferences = 1;
    bool bThreadHolds = false;
};

namespace
{
// bThread: the thread's reference, given back at most once.
void ReleaseShared(GUtThreadShared* pShared, bool bThread)
{
    bool bLast = false;
    {
        std::lock_guard<std::mutex> lock(pShared->mutex);
        if (bThread && !pShared->bThreadHolds)
            return;
        if (bThread)
            pShared->bThreadHolds = false;
        else
            pShared->pOwner = nullptr;
        bLast = --pShared->iReferences == 0;
    }
    if (bLast)
        delete pShared;
}
} // namespace

GUtThread_Win32::GUtThread_Win32(GUtRunnable* pRunnable) : m_pShared(new GUtThreadShared)
{
    m_pShared->pOwner = this;
    m_pShared->pRunnable = pRunnable;
}

GUtThread_Win32::~GUtThread_Win32()
{
    Kill();
    ReleaseShared(m_pShared, false);
}

void GUtThread_Win32::_Entry(void* pArg)
{
    GUtThreadShared* pShared = static_cast<GUtThreadShared*>(pArg);
    if (pShared->pRunnable)
        pShared->pRunnable->Run();
    _Finish(pShared);
}

void GUtThread_Win32::_Finish(GUtThreadShared* pShared)
{
    {
        std::lock_guard<std::mutex> lock(pShared->mutex);
        if (GUtThread_Win32* pOwner = pShared->pOwner)
        {
            pOwner->m_bRunning = 0;
            pOwner->m_bFinished = 1;
        }
    }
    ReleaseShared(pShared, true);
}

void GUtThread_Win32::Start()
{
    if (m_bRunning)
        return;
    m_bStarted = 1;
    m_bRunning = 1;
    {
        std::lock_guard<std::mutex> lock(m_pShared->mutex);
        ++m_pShared->iReferences;
        m_pShared->bThreadHolds = true;
    }
    if (!m_Thread.Start(&GUtThread_Win32::_Entry, m_pShared))
    {
        ReleaseShared(m_pShared, true);
        GUtAssertFailed("thread_handle", "GUtThread", 121);
    }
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
    const uint32_t uId = m_Thread.GetId();
    if (m_Thread.CancelFor(KILL_WAIT_MILLISECONDS))
    {
        // A thread cancelled inside its runnable never gave its reference back.
        ReleaseShared(m_pShared, true);
    }
    else
    {
        // Never hang: the thread is left to itself and no longer reaches this object.
        {
            std::lock_guard<std::mutex> lock(m_pShared->mutex);
            m_pShared->pOwner = nullptr;
        }
        debug_out.DisplayMsg(0, 1, "GUtThread_Win32::Kill() warning !",
                             "thread %u did not end within %u ms; it is left running", uId,
                             KILL_WAIT_MILLISECONDS);
    }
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
    pThread->m_pShared->pOwnedFunc.reset(pRunnable);
    return pThread;
}
