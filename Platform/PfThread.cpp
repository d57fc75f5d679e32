/*
 * Builds threads, a recursive lock and sleeping on pthreads and Linux calls. Start hands a block
 * on its own stack to ThreadMain and returns once the new thread has reported its id. From then on
 * the handle serves joining, cancelling and the scheduling policy, while the id serves the nice
 * level. Wait, Cancel and CancelFor all leave the object as not started, ready for another Start.
 */
#include "Platform/PfThread.h"

#include "Platform/PfClock.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "Platform/PfFork.h"

namespace
{
// Every lock asks for the id: it is taken from the system once per thread. A forked child's one thread has
// an id of its own, so the child forgets the copy it inherited.
thread_local uint32_t t_uThreadId = 0;

void ForgetThreadIdInChild()
{
    t_uThreadId = 0;
}

// The variable exists for its initialiser, which registers the guard during static initialisation.
[[maybe_unused]] const bool g_bForkGuardAdded = Pf::AddForkGuard(nullptr, nullptr, ForgetThreadIdInChild);
} // namespace

namespace Pf
{
uint32_t GetCurrentThreadId()
{
    uint32_t uId = t_uThreadId;
    if (uId == 0)
    {
        // This is the kernel's thread id, the kind setpriority needs in SetPriority; a pthread_t
        // would not do there.
        uId = static_cast<uint32_t>(::syscall(SYS_gettid));
        t_uThreadId = uId;
    }
    return uId;
}

void SleepMilliseconds(uint32_t uMilliseconds)
{
    struct timespec ts;
    ts.tv_sec = uMilliseconds / 1000;
    // 1500 ms becomes 1 s and 500000000 ns; nanosleep refuses a nanosecond part of a full second
    // or more.
    ts.tv_nsec = static_cast<long>(uMilliseconds % 1000) * 1000000;
    // When a signal interrupts the sleep, nanosleep writes the remaining time back to ts, so the
    // loop sleeps only the rest.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR)
    {
    }
}

// The header reserves plain bytes instead of including pthread.h, so the size is checked here.
static_assert(sizeof(pthread_mutex_t) <= 64, "mutex storage too small");

RecursiveMutex::RecursiveMutex()
{
    pthread_mutexattr_t attr;
    ::pthread_mutexattr_init(&attr);
    ::pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    ::pthread_mutex_init(new (m_aStorage) pthread_mutex_t, &attr);
    ::pthread_mutexattr_destroy(&attr);
}

RecursiveMutex::~RecursiveMutex()
{
    ::pthread_mutex_destroy(reinterpret_cast<pthread_mutex_t*>(m_aStorage));
}

void RecursiveMutex::Lock()
{
    ::pthread_mutex_lock(reinterpret_cast<pthread_mutex_t*>(m_aStorage));
}

void RecursiveMutex::Unlock()
{
    ::pthread_mutex_unlock(reinterpret_cast<pthread_mutex_t*>(m_aStorage));
}

namespace
{
struct StartBlock
{
    Thread::Entry pEntry;
    void* pArg;
    std::mutex mutex;
    std::condition_variable ready;
    // 0 means not yet reported, which works because a thread id is never 0.
    uint32_t uId = 0;
};

void* ThreadMain(void* p)
{
    StartBlock* pBlock = static_cast<StartBlock*>(p);
    // Copied out first, since the block may be gone by the time the entry runs.
    Thread::Entry pEntry = pBlock->pEntry;
    void* pArg = pBlock->pArg;
    {
        // The block lives on the starter's stack, which is left once it sees the id: touch nothing of it
        // after the lock is given up.
        std::lock_guard<std::mutex> lock(pBlock->mutex);
        pBlock->uId = GetCurrentThreadId();
        // Notified with the lock held: the starter cannot leave its wait and destroy the condition
        // variable before the lock is free.
        pBlock->ready.notify_one();
    }
    pEntry(pArg);
    return nullptr;
}
} // namespace

Thread::Thread() : m_hThread(0), m_uId(0), m_bStarted(false)
{
}

Thread::~Thread()
{
    Wait();
}

bool Thread::Start(Entry pEntry, void* pArg)
{
    Wait();
    StartBlock block;
    block.pEntry = pEntry;
    block.pArg = pArg;
    pthread_t handle;
    if (::pthread_create(&handle, nullptr, &ThreadMain, &block) != 0)
        return false;
    std::unique_lock<std::mutex> lock(block.mutex);
    // The condition covers both a thread that reported before this wait began and a wake-up
    // without cause.
    block.ready.wait(lock, [&] { return block.uId != 0; });
    static_assert(sizeof(pthread_t) <= sizeof(m_hThread), "thread handle too wide");
    m_hThread = static_cast<uint64_t>(handle);
    m_uId = block.uId;
    m_bStarted = true;
    return true;
}

bool Thread::SetPriority(int iPriority)
{
    if (!m_bStarted)
        return false;
    pthread_t handle = static_cast<pthread_t>(m_hThread);
    struct sched_param param = {};
    if (iPriority <= THREAD_PRIORITY_IDLE)
        return ::pthread_setschedparam(handle, SCHED_IDLE, &param) == 0;
    int iPolicy = SCHED_OTHER;
    // A nice level does not take a thread out of SCHED_IDLE, so one made idle earlier goes back to
    // the normal policy first.
    if (::pthread_getschedparam(handle, &iPolicy, &param) == 0 && iPolicy == SCHED_IDLE)
    {
        param = {};
        ::pthread_setschedparam(handle, SCHED_OTHER, &param);
    }
    // Each Windows step is five nice levels; the thread id selects the one thread.
    int iNice = std::clamp(-iPriority * 5, -20, 19);
    // Priority -2 becomes nice 10 and 2 becomes -10; 15 would give -75 and is held at -20.
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(m_uId), iNice) == 0;
}

void Thread::Wait()
{
    if (!m_bStarted)
        return;
    ::pthread_join(static_cast<pthread_t>(m_hThread), nullptr);
    // A joined handle is no longer valid; clearing the flag keeps a later Wait or the destructor
    // from joining it again.
    m_bStarted = false;
    m_hThread = 0;
    m_uId = 0;
}

bool Thread::CancelFor(uint32_t uMilliseconds)
{
    if (!m_bStarted)
        return true;
    pthread_t handle = static_cast<pthread_t>(m_hThread);
    ::pthread_cancel(handle);
    const uint32_t uStart = GetClock().GetTickCount();
    bool bEnded = false;
    for (;;)
    {
        // Tried before the time is checked, so even a limit of 0 ms joins a thread that has
        // already ended.
        if (::pthread_tryjoin_np(handle, nullptr) == 0)
        {
            bEnded = true;
            break;
        }
        if (GetClock().GetTickCount() - uStart >= uMilliseconds)
            break;
        ::sched_yield();
        GetClock().Sleep(1);
    }
    // A thread must be joined or detached for the system to free its resources; after a timeout
    // only detaching is left.
    if (!bEnded)
        ::pthread_detach(handle);
    m_bStarted = false;
    m_hThread = 0;
    m_uId = 0;
    return bEnded;
}

void Thread::Cancel()
{
    if (!m_bStarted)
        return;
    ::pthread_cancel(static_cast<pthread_t>(m_hThread));
    // pthread_cancel only makes the request; the join here waits, without limit, until the thread
    // has acted on it.
    Wait();
}
} // namespace Pf
