#pragma once
// The program's lock (a recursive critical section that knows its holder) and its one way to run code on
// a thread of its own.
#include "KLib/Utility/GUtTypes.h"
#include "Platform/PfThread.h"

#include <atomic>
#include <cstdint>
#include <memory>

class GUtMutexBase
{
public:
    virtual ~GUtMutexBase() {}
    virtual BOOL IsLockedByCurrentThread() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Kept for the slot order; no mutex gives them behaviour.
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
    virtual void Reserved3() = 0;
};

class GUtMutex_Win32 : public GUtMutexBase
{
public:
    GUtMutex_Win32();
    ~GUtMutex_Win32() override;
    GUtMutex_Win32(const GUtMutex_Win32&) = delete;
    GUtMutex_Win32& operator=(const GUtMutex_Win32&) = delete;

    BOOL IsLockedByCurrentThread() override;
    void Lock() override;
    void Unlock() override;
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}

private:
    Pf::RecursiveMutex m_Section;
    // 0 when not held; written only by the holder.
    std::atomic<DWORD> m_dwOwner;
    // How often the holder has entered; the owner is cleared when the last Unlock leaves.
    int m_iDepth;
};

// The caller owns the mutex.
GUtMutexBase* GUtCreateMutex();

class GUtRunnable
{
public:
    virtual void Run() = 0;

protected:
    // Not deleted through this base.
    ~GUtRunnable() = default;
};

class GUtRunnable_Func final : public GUtRunnable
{
public:
    typedef int (*Func)(int iUser);
    GUtRunnable_Func(Func pFunc, int iUser) : m_pFunc(pFunc), m_iUser(iUser) {}
    void Run() override
    {
        if (m_pFunc)
            m_pFunc(m_iUser);
    }

private:
    Func m_pFunc;
    int m_iUser;
};

class GUtThreadBase
{
public:
    GUtThreadBase() : m_bStarted(0), m_bFinished(0), m_bRunning(0), m_bReserved(0) {}
    virtual ~GUtThreadBase() {}
    virtual void Start() = 0;
    virtual void SetPriority(int iPriority) = 0;
    virtual void Kill() = 0;
    virtual void Wait() = 0;

    BOOL IsStarted() const { return m_bStarted; }
    BOOL IsFinished() const { return m_bFinished; }
    BOOL IsRunning() const { return m_bRunning; }

protected:
    // Set by the controlling thread and by the thread itself when it ends.
    std::atomic<int> m_bStarted;
    std::atomic<int> m_bFinished;
    std::atomic<int> m_bRunning;
    std::atomic<int> m_bReserved;
};

struct GUtThreadShared;

class GUtThread_Win32 : public GUtThreadBase
{
public:
    // How long Kill waits for the thread to end.
    static constexpr uint32_t KILL_WAIT_MILLISECONDS = 2000;

    explicit GUtThread_Win32(GUtRunnable* pRunnable);
    ~GUtThread_Win32() override;
    GUtThread_Win32(const GUtThread_Win32&) = delete;
    GUtThread_Win32& operator=(const GUtThread_Win32&) = delete;

    void Start() override;
    void SetPriority(int iPriority) override;
    // Ends the thread at its next cancellation point (a sleep, a wait, a read) and returns once it has
    // ended, so nothing of it runs afterwards. A thread that has not ended after KILL_WAIT_MILLISECONDS
    // is logged and left to itself: it may still run its runnable, which must outlive it.
    void Kill() override;
    void Wait() override;
    DWORD GetThreadId() const { return m_Thread.GetId(); }

private:
    friend GUtThreadBase* GUtCreateFuncThread(GUtRunnable_Func::Func pFunc, int iUser);
    static void _Entry(void* pShared);
    static void _Finish(GUtThreadShared* pShared);

    Pf::Thread m_Thread;
    // The runnable and the link back to this object, kept alive by the thread as long as it runs.
    GUtThreadShared* m_pShared;
};

// A thread for the runnable (not owned, not started); the caller owns the thread.
GUtThreadBase* GUtCreateThread(GUtRunnable* pRunnable);
GUtThreadBase* GUtCreateFuncThread(GUtRunnable_Func::Func pFunc, int iUser);
