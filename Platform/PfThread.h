#pragma once
// Threads, the program's recursive lock and sleeping. Thread priorities take the Windows values the game
// uses (THREAD_PRIORITY_LOWEST = -2 ...); the system applies them as far as the user's rights allow.
#include <cstdint>

namespace Pf
{
enum
{
    THREAD_PRIORITY_IDLE = -15,
    THREAD_PRIORITY_LOWEST = -2,
    THREAD_PRIORITY_BELOW_NORMAL = -1,
    THREAD_PRIORITY_NORMAL = 0,
    THREAD_PRIORITY_ABOVE_NORMAL = 1,
    THREAD_PRIORITY_HIGHEST = 2,
    THREAD_PRIORITY_TIME_CRITICAL = 15
};

// The calling thread's id; never 0.
uint32_t GetCurrentThreadId();
void SleepMilliseconds(uint32_t uMilliseconds);

// A lock the holding thread may take again; it is free once every Lock has its Unlock.
class RecursiveMutex
{
public:
    RecursiveMutex();
    ~RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void Lock();
    void Unlock();

private:
    alignas(8) unsigned char m_aStorage[64];
};

// One system thread. Start runs the entry with its argument on a new thread.
class Thread
{
public:
    typedef void (*Entry)(void* pArg);

    Thread();
    // Waits for a thread that is still running.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when no thread could be made. A thread started before is waited for first.
    bool Start(Entry pEntry, void* pArg);
    bool IsStarted() const { return m_bStarted; }
    uint32_t GetId() const { return m_uId; }
    // Best effort: raising a priority needs rights the user may not have.
    bool SetPriority(int iPriority);
    // Waits without limit until the thread has ended.
    void Wait();
    // Asks the thread to end at its next cancellation point (a sleep, a wait, a read) and waits for
    // that; the thread's stack is unwound on the way.
    void Cancel();
    // As Cancel, but waits at most uMilliseconds on the installed clock. False when the thread has not
    // ended by then: it is left to itself (detached; it ends at its next cancellation point, if ever)
    // and this object no longer knows it.
    bool CancelFor(uint32_t uMilliseconds);

private:
    uint64_t m_hThread;
    uint32_t m_uId;
    bool m_bStarted;
};
} // namespace Pf
