/*
 * Routes allocations: small plain requests come from a per-thread block cache without a lock, the
 * others go under one recursive lock to the pools, the object allocators or the runtime heap. The
 * first use builds the shared objects in _Create; _Destroy runs at exit, writes the reports and
 * leaves the allocators in place. The header word in front of a block decides which way a release
 * goes. Byte counts gather in thread batches, so exact totals need ExactCounter. Code that changes
 * a recording, checking or deferring flag must call UpdateCachesServe, or the caches go on under
 * the old setting.
 */
#include "KLib/Memory/CSystem.h"

#include "KLib/Memory/CAllocator.h"
#include "KLib/Memory/CMemoryRecord.h"
#include "KLib/Memory/CObjectAllocator.h"
#include "KLib/Memory/CSysAllocator.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtResourceCount.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTrap.h"
#include "Platform/PfFork.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace KLib::Memory
{
namespace
{
typedef std::basic_string<char, std::char_traits<char>, CDirectAllocatorT<char>> DirectString;
typedef std::map<DirectString, CObjectAllocator*, std::less<DirectString>,
                 CDirectAllocatorT<std::pair<const DirectString, CObjectAllocator*>>>
    ObjectAllocatorMap;
struct SDeferredObject
{
    void* p;
    std::pair<CObjectAllocator*, BYTE> target;
};
typedef std::vector<void*, CDirectAllocatorT<void*>> PointerList;
typedef std::vector<SDeferredObject, CDirectAllocatorT<SDeferredObject>> ObjectList;

// 16-aligned blocks for 16 bytes and more: no 12-byte class (it would put 8-byte objects 4-aligned).
constexpr int kPoolSizes[CSystem::NUM_POOL_SIZES] = {4,   8,    16,   32,   48,   64,   80,   96,   112,  128,  144,
                                                 160, 192,  256,  320,  384,  512,  640,  768,  896,  1024, 1280,
                                                 1536, 1792, 2048, 2304, 2560, 2816, 3072, 3328, 3584, 3840, 4096};

// Its address, not its value, identifies the running thread: no two live threads share it.
thread_local char t_cThreadMark;

// Recursive lock: one compare-and-swap when free, a futex wait (through std::atomic::wait) when taken.
// Constant-initialised and trivially destructible, so it serves before and after every static object.
class CRecursiveLock
{
public:
    void lock()
    {
        const void* pSelf = &t_cThreadMark;
        // Relaxed order is enough: a thread stores its own mark and clears it before it gives up
        // the lock, so another thread cannot find its own mark here.
        if (m_pOwner.load(std::memory_order_relaxed) == pSelf)
        {
            ++m_iDepth;
            return;
        }
        // 0 free, 1 taken, 2 taken with waiters.
        int c = 0;
        if (!m_iState.compare_exchange_strong(c, 1, std::memory_order_acquire, std::memory_order_relaxed))
        {
            // From here on the state is set to 2, so that the holder's unlock wakes a waiter. An
            // exchange that returns 0 has taken the lock; it leaves 2 behind even if nobody else
            // waits, which costs one needless wake-up at most.
            if (c != 2)
                c = m_iState.exchange(2, std::memory_order_acquire);
            while (c != 0)
            {
                m_iState.wait(2, std::memory_order_relaxed);
                c = m_iState.exchange(2, std::memory_order_acquire);
            }
        }
        m_pOwner.store(pSelf, std::memory_order_relaxed);
        m_iDepth = 1;
    }
    void unlock()
    {
        if (--m_iDepth > 0)
            return;
        // The owner is cleared before the state: once the state is 0 another thread may store its
        // own mark, which a later clear would wipe out.
        m_pOwner.store(nullptr, std::memory_order_relaxed);
        if (m_iState.exchange(0, std::memory_order_release) == 2)
            m_iState.notify_one();
    }
    // In a forked child, whose one thread has another identity.
    void Reset()
    {
        m_pOwner.store(nullptr, std::memory_order_relaxed);
        m_iDepth = 0;
        m_iState.store(0, std::memory_order_relaxed);
    }

private:
    std::atomic<int> m_iState{0};
    std::atomic<const void*> m_pOwner{nullptr};
    int m_iDepth = 0;
};

constinit CRecursiveLock s_Lock;

constinit int s_iState = CSystem::STATE_NOT_CREATED;
constinit int64_t s_iCreationTime = 0;
constinit CSysAllocator* s_pSysAllocator = nullptr;
constinit CAllocator* s_pAllocator = nullptr;
constinit CMultiThreadMemoryUsageCounter* s_pUsageCounter = nullptr;
constinit CObjectAllocator* s_pDefaultObjectAllocator = nullptr;
constinit CMemoryRecord* s_pRecord = nullptr;
constinit ObjectAllocatorMap* m_pmapObjectAllocator = nullptr;
constinit PointerList* s_pDeferredPointers = nullptr;
constinit ObjectList* s_pDeferredObjects = nullptr;

constinit bool s_bCategoryRecord = false;
constinit bool s_bLeakRecord = false;
constinit bool s_bReleaseRecord = false;
// Read by the operators outside the lock.
constinit std::atomic<bool> s_bRecording{false};
constinit bool s_bRecordEnabled = false;
constinit bool s_bInitialized = false;
constinit bool s_bDeferredFree = false;
constinit bool s_bMemoryCheck = false;

constinit char s_szReportFileName[CSystem::REPORT_FILE_NAME_SIZE] = "";
constinit int m_iNumCallStackLayers = 1;
// -1 until the first recorded stack, then the number of memory-system frames to leave out.
constinit int s_iSkipCount = -1;

const bool kReportLeakedBytes = true;
const bool kReportExcessReleases = true;
const int kExitReportType = 1;

constinit std::atomic<size_t> s_uCountedReallocBytes{0};

// Each thread keeps free blocks per pool in front of the pages: up to kCacheBytesPerPool, between 8
// and 64 blocks, even, so that a refill or a flush moves half of them under one lock.
constexpr int kCacheBytesPerPool = 16384;
// Blocks of 4 bytes would allow 4096 and get 64; 320 allows 51, which the mask makes 50; 4096
// allows 4 and gets 8.
constexpr int CacheCapacity(int iBlockSize)
{
    int n = kCacheBytesPerPool / iBlockSize;
    n = n < 8 ? 8 : (n > 64 ? 64 : n);
    return n & ~1;
}
// One array per thread holds the blocks of every pool: pool i owns aCapacity[i] slots from
// aFirst[i] on. Pool 0 has slots 0 to 63, pool 1 starts at 64.
struct SCacheLayout
{
    int aFirst[CSystem::NUM_POOL_SIZES];
    int aCapacity[CSystem::NUM_POOL_SIZES];
    int iTotal;
};
constexpr SCacheLayout MakeCacheLayout()
{
    SCacheLayout layout{};
    for (int i = 0; i < CSystem::NUM_POOL_SIZES; ++i)
    {
        layout.aFirst[i] = layout.iTotal;
        layout.aCapacity[i] = CacheCapacity(kPoolSizes[i]);
        layout.iTotal += layout.aCapacity[i];
    }
    return layout;
}
constexpr SCacheLayout kCacheLayout = MakeCacheLayout();
// 4096 - 2 = 4094, the largest request whose table index, (4094 + 5) / 4 = 1024, still lies in
// kPoolTable.
constexpr size_t kLargestCachedRequest = kPoolSizes[CSystem::NUM_POOL_SIZES - 1] - NUM_MEMORY_BLOCK_HEADER_BYTES;

// The pool of a request of n bytes at [(n + header + 3) / 4]: every pool size is a multiple of 4, so
// this is the first pool that holds the request with its header (CAllocator's table, as a constant).
struct SPoolTable
{
    BYTE abPool[kPoolSizes[CSystem::NUM_POOL_SIZES - 1] / 4 + 1];
};
// Entry i names the first pool of at least 4 * i bytes. A request of 14 reads entry (14 + 5) / 4 =
// 4, the 16-byte pool; 15 reads entry 5, the 32-byte pool.
constexpr SPoolTable MakePoolTable()
{
    SPoolTable table{};
    int iPool = 0;
    for (int i = 0; i <= kPoolSizes[CSystem::NUM_POOL_SIZES - 1] / 4; ++i)
    {
        while (kPoolSizes[iPool] < 4 * i)
            ++iPool;
        table.abPool[i] = static_cast<BYTE>(iPool);
    }
    return table;
}
constexpr SPoolTable kPoolTable = MakePoolTable();
// The table depends on this rule: a pool of 18 bytes would fit a request of 16 with its header,
// but that request reads entry 5, which looks for 20 bytes and passes the pool over.
constexpr bool PoolSizesAreMultiplesOfFour()
{
    for (int iSize : kPoolSizes)
        if (iSize % 4 != 0)
            return false;
    return true;
}
static_assert(PoolSizesAreMultiplesOfFour());

enum ECacheState
{
    CACHE_UNUSED = 0,
    CACHE_SERVING = 1,
    // The thread's end hook has run: from here on the thread goes to the pages under the lock.
    CACHE_ENDED = 2
};

struct SThreadCache
{
    SUsageBatch batch;
    // The list of serving caches, under the lock.
    SThreadCache* pPrev = nullptr;
    SThreadCache* pNext = nullptr;
    // The block released last while it is still the newest in the cache: releasing it again is caught
    // at once. Another double release of a cached block is caught only when flushes bring both copies to
    // the page (memory check mode bypasses the caches and checks every release).
    const void* pLastReleased = nullptr;
    int iState = CACHE_UNUSED;
    // Blocks held per pool; they fill the pool's slots from the bottom, so the newest is at count
    // - 1.
    WORD awCount[CSystem::NUM_POOL_SIZES] = {};
    void* apBlocks[kCacheLayout.iTotal] = {};
};

// Constant-initialised and trivially destructible, so no guard on access and no destructor: the end
// hook empties it. Initial-exec: static TLS of the executable, reached without a call although KLib is
// built position-independent.
constinit thread_local SThreadCache t_Cache __attribute__((tls_model("initial-exec")));
// Head of the list that ExactCounter and ResetAfterFork walk; a cache is in it from JoinCache
// until its thread ends.
constinit SThreadCache* s_pCaches = nullptr;
constinit int s_iThreadEndSlot = -1;
// Whether the thread caches serve: pool mode, running, nothing recorded, deferred or checked. Read
// without the lock; changed under it.
constinit std::atomic<bool> s_bCachesServe{false};

// Takes the lock once the process has a second thread; until then nothing can run beside the caller.
class Guard
{
public:
    // The decision is kept in m_bLocked because the destructor must unlock exactly when the
    // constructor locked, even if the process stopped being single-threaded in between. Guards may
    // nest, since the lock counts its depth.
    Guard() : m_bLocked(!Pf::IsSingleThreaded())
    {
        if (m_bLocked)
            s_Lock.lock();
    }
    ~Guard()
    {
        if (m_bLocked)
            s_Lock.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool m_bLocked;
};

// Takes the lock directly, not through a Guard, because it must stay held across the fork: the
// child then copies the pages, shared counters and cache list while no other thread is changing
// them under the lock.
void LockForFork()
{
    s_Lock.lock();
}

void UnlockAfterFork()
{
    s_Lock.unlock();
}

void UpdateCachesServe()
{
    // The conditions stand for work that the inline paths leave out: building the system, emptying
    // the cache at thread end, recording, deferring and checking releases.
    bool bServe = CSystem::GetMode() == CSystem::MODE_POOL && s_iState == CSystem::STATE_RUNNING &&
                  s_iThreadEndSlot >= 0 && !s_bRecording.load() && !s_bReleaseRecord && !s_bDeferredFree &&
                  !s_bMemoryCheck;
    // Turning the flag off does not empty the caches: their blocks stay put until service resumes
    // or the thread ends.
    s_bCachesServe.store(bServe, std::memory_order_relaxed);
}

// A counter with every thread's batch taken in; under the lock.
CMemoryUsageCounter ExactCounter(const CMemoryUsageCounter& counter)
{
    // A copy takes the batches, so the shared counter stays as it is. With 1000 bytes in it and
    // batches of +64 and -16 the result is 1048.
    CMemoryUsageCounter exact = counter;
    for (const SThreadCache* p = s_pCaches; p; p = p->pNext)
        exact.AddBatch(p->batch);
    return exact;
}

// A thread's batch into the shared counters (every cached block is a pooled one); under the lock.
void HandOver(SThreadCache& cache)
{
    // Both counters take the same batch, which must then be cleared; otherwise ExactCounter would
    // add it again.
    s_pUsageCounter->GetGlobal().AddBatch(cache.batch);
    s_pAllocator->GetCounter().AddBatch(cache.batch);
    cache.batch.Clear();
}

// Below zero in the shared counter may only mean that a thread holds the matching allocations in its
// batch: the warning looks at the exact value.
void CheckGlobalCounter()
{
    const CMemoryUsageCounter& global = s_pUsageCounter->GetGlobal();
    // A thread that took 64 bytes may still have them in its batch when another path returns the
    // block: the shared value shows -64 while the exact one is 0. The walk over the caches is made
    // just when the shared value is negative.
    if (global.GetCurrentBytes() < 0)
        global.ReportIfNegative(ExactCounter(global).GetCurrentBytes());
}

void HandOverAndCheck(SThreadCache& cache)
{
    HandOver(cache);
    CheckGlobalCounter();
}

// A release outside the caches; under the lock.
void RemoveFromGlobalCounter(int64_t iSize)
{
    s_pUsageCounter->GetGlobal().Subtract(iSize);
    CheckGlobalCounter();
}

void Unlink(SThreadCache& cache)
{
    // A cache without a predecessor is the head of the list, so s_pCaches itself moves on.
    if (cache.pPrev)
        cache.pPrev->pNext = cache.pNext;
    else
        s_pCaches = cache.pNext;
    if (cache.pNext)
        cache.pNext->pPrev = cache.pPrev;
    cache.pPrev = nullptr;
    cache.pNext = nullptr;
}

void ReleaseToPages(void* const* ppBlocks, int n)
{
    for (int i = 0; i < n; ++i)
        s_pAllocator->ReleaseToPool(ppBlocks[i]);
}

// The end hook of every thread that used its cache: the blocks go back to their pages, the counts to the
// shared counters.
void OnThreadEnd(void* pValue)
{
    SThreadCache& cache = *static_cast<SThreadCache*>(pValue);
    Guard guard;
    for (int i = 0; i < CSystem::NUM_POOL_SIZES; ++i)
    {
        ReleaseToPages(cache.apBlocks + kCacheLayout.aFirst[i], cache.awCount[i]);
        cache.awCount[i] = 0;
    }
    cache.pLastReleased = nullptr;
    HandOverAndCheck(cache);
    Unlink(cache);
    // Code that runs later in the ending thread may still allocate; CACHE_ENDED keeps JoinCache
    // from filling a cache that nothing would empty again.
    cache.iState = CACHE_ENDED;
}

__attribute__((noinline)) bool JoinCache(SThreadCache& cache)
{
    if (cache.iState == CACHE_ENDED)
        return false;
    Guard guard;
    // Read again under the lock, where the flag is changed, as the caller's unlocked read may be
    // out of date. The state stays CACHE_UNUSED, so the thread can join later.
    if (!s_bCachesServe.load(std::memory_order_relaxed))
        return false;
    if (!Pf::SetThreadEndValue(s_iThreadEndSlot, &cache))
    {
        // Without an end value nothing would return this thread's blocks when it ends, so it gives
        // up caching for good.
        cache.iState = CACHE_ENDED;
        return false;
    }
    cache.pPrev = nullptr;
    cache.pNext = s_pCaches;
    if (s_pCaches)
        s_pCaches->pPrev = &cache;
    s_pCaches = &cache;
    cache.iState = CACHE_SERVING;
    return true;
}

// Half a cache's worth from the pages; the number taken (0 when the caches stopped serving).
__attribute__((noinline)) int RefillCache(SThreadCache& cache, int iPool)
{
    Guard guard;
    if (!s_bCachesServe.load(std::memory_order_relaxed))
        return 0;
    // A pool with 64 slots takes 32. awCount is not written here: the caller's PopBlock stores n -
    // 1, so the returned number must reach it.
    int n = kCacheLayout.aCapacity[iPool] / 2;
    void** ppBlocks = cache.apBlocks + kCacheLayout.aFirst[iPool];
    for (int i = 0; i < n; ++i)
        ppBlocks[i] = s_pAllocator->AllocateFromPool(iPool);
    HandOverAndCheck(cache);
    return n;
}

// The older half of a full cache back to the pages; the number left.
__attribute__((noinline)) int FlushCache(SThreadCache& cache, int iPool)
{
    int iCapacity = kCacheLayout.aCapacity[iPool];
    int iHalf = iCapacity / 2;
    void** ppBlocks = cache.apBlocks + kCacheLayout.aFirst[iPool];
    {
        Guard guard;
        ReleaseToPages(ppBlocks, iHalf);
        HandOverAndCheck(cache);
    }
    // Done outside the lock, since other threads do not touch these slots. With 64 slots, 32 to 63
    // move to 0 to 31; the caller's PushBlock then stores the count as 33.
    std::memmove(ppBlocks, ppBlocks + iHalf, static_cast<size_t>(iCapacity - iHalf) * sizeof(void*));
    return iCapacity - iHalf;
}

[[noreturn]] __attribute__((noinline)) void ReportReleasedTwice()
{
    GUT_ASSERT(0 && "Delete a pointer twice !!");
    __builtin_unreachable();
}

inline int PoolOfRequest(size_t uSize)
{
    return kPoolTable.abPool[(uSize + NUM_MEMORY_BLOCK_HEADER_BYTES + 3) >> 2];
}

// The newest of the n blocks in the pool's cache (n > 0).
__attribute__((always_inline)) inline void* PopBlock(SThreadCache& cache, int iPool, int n)
{
    void* p = cache.apBlocks[kCacheLayout.aFirst[iPool] + --n];
    cache.awCount[iPool] = static_cast<WORD>(n);
    // A block handed out again may rightly be released again, so the double-release mark has to
    // go.
    if (p == cache.pLastReleased)
        cache.pLastReleased = nullptr;
    cache.batch.Add(kPoolSizes[iPool]);
    return p;
}

// A block on top of the n in the pool's cache (n below the capacity).
__attribute__((always_inline)) inline void PushBlock(SThreadCache& cache, int iPool, int n, void* p)
{
    cache.apBlocks[kCacheLayout.aFirst[iPool] + n] = p;
    cache.awCount[iPool] = static_cast<WORD>(n + 1);
    cache.pLastReleased = p;
    cache.batch.Remove(kPoolSizes[iPool]);
}

// A pooled block from the thread's cache (joining it, refilling it); null when the caches do not serve
// this request.
__attribute__((always_inline)) inline void* CacheAllocate(size_t uSize)
{
    if (uSize > kLargestCachedRequest || !s_bCachesServe.load(std::memory_order_relaxed))
        return nullptr;
    SThreadCache& cache = t_Cache;
    if (cache.iState != CACHE_SERVING && !JoinCache(cache))
        return nullptr;
    int iPool = PoolOfRequest(uSize);
    int n = cache.awCount[iPool];
    if (n == 0 && (n = RefillCache(cache, iPool)) == 0)
        return nullptr;
    return PopBlock(cache, iPool, n);
}

// A pooled block into the thread's cache (joining it, flushing it); false when the caches do not take it.
__attribute__((always_inline)) inline bool CacheRelease(void* p)
{
    WORD wHeader = GetBlockHeader(p);
    // Headers from MEMORY_BLOCK_DIRECT_HEAP up mark blocks that came from no pool, so they cannot
    // go into a pool's slots.
    if (wHeader >= MEMORY_BLOCK_DIRECT_HEAP || !s_bCachesServe.load(std::memory_order_relaxed))
        return false;
    SThreadCache& cache = t_Cache;
    if (cache.iState != CACHE_SERVING && !JoinCache(cache))
        return false;
    // Checked before the push, because a second copy in the cache would later be handed to two
    // callers.
    if (p == cache.pLastReleased)
        ReportReleasedTwice();
    int iPool = s_pAllocator->GetPoolOf(p, wHeader);
    int n = cache.awCount[iPool];
    if (n == kCacheLayout.aCapacity[iPool])
        n = FlushCache(cache, iPool);
    PushBlock(cache, iPool, n, p);
    return true;
}

// The child's thread is not the lock's owner by identity: the lock starts afresh. The other threads are
// gone: their counts go to the shared counters, the free blocks in their caches stay out of use.
void ResetAfterFork()
{
    s_Lock.Reset();
    SThreadCache* pSelf = &t_Cache;
    for (SThreadCache* p = s_pCaches; p;)
    {
        // Unlink clears pNext, so the successor is read first. The surviving thread keeps its own
        // cache and batch.
        SThreadCache* pNext = p->pNext;
        if (p != pSelf)
        {
            HandOver(*p);
            Unlink(*p);
        }
        p = pNext;
    }
}

// Objects made here are not destroyed anywhere in this code, so they outlast static destruction.
template <class T>
T* MakeInSysBlock()
{
    return new (CSystem::SysAllocate(sizeof(T))) T();
}

template <class T>
T* MakeInDirectBlock()
{
    return new (DirectAlloc(sizeof(T))) T();
}

// Case-blind search for sub in text (a to z only).
bool ContainsNoCase(const char* pcText, const char* pcSub)
{
    int iSrcStringLen = static_cast<int>(std::strlen(pcText));
    int iSubStringLen = static_cast<int>(std::strlen(pcSub));
    // Both texts are upper-cased into 512-byte copies, terminator included, so 511 characters is
    // the limit. An empty pcSub matches any text.
    GUT_ASSERT(iSrcStringLen < 512 && iSubStringLen < 512);
    char szText[512];
    char szSub[512];
    for (int i = 0; i <= iSrcStringLen; ++i)
        szText[i] = (pcText[i] >= 'a' && pcText[i] <= 'z') ? static_cast<char>(pcText[i] - 32) : pcText[i];
    for (int i = 0; i <= iSubStringLen; ++i)
        szSub[i] = (pcSub[i] >= 'a' && pcSub[i] <= 'z') ? static_cast<char>(pcSub[i] - 32) : pcSub[i];
    return std::strstr(szText, szSub) != nullptr;
}

// A frame counts by its source folder, or by its function name for an operator new whose file lies
// elsewhere. Both slash styles are listed because paths are compared as plain text.
bool IsMemorySystemFrame(const char* pcFile, const char* pcFunction)
{
    static const char* const kFolders[] = {"core/memory/", "core\\memory\\", "klib/memory/", "klib\\memory\\"};
    for (const char* pcFolder : kFolders)
        if (ContainsNoCase(pcFile, pcFolder))
            return true;
    return ContainsNoCase(pcFunction, "operator new");
}

void GrowIfFull(PointerList& v)
{
    if (v.size() == v.capacity())
        v.reserve(v.size() + 20);
}

void GrowIfFull(ObjectList& v)
{
    if (v.size() == v.capacity())
        v.reserve(v.size() + 20);
}

__attribute__((noinline)) void DeallocateUncached(void* p)
{
    // While releases are deferred the caches do not serve, so pooled blocks arrive here too and
    // wait in the list instead of being reused at once.
    Guard guard;
    if (s_bDeferredFree && s_iState == CSystem::STATE_RUNNING)
    {
        GrowIfFull(*s_pDeferredPointers);
        s_pDeferredPointers->push_back(p);
        return;
    }
    CSystem::_Deallocate(p);
}

double ToMegabytes(int64_t iBytes)
{
    return static_cast<double>(iBytes) / 1024.0 / 1024.0;
}
} // namespace

const int* CSystem::GetPoolSizes()
{
    return kPoolSizes;
}

void CSystem::_Create()
{
    s_iCreationTime = static_cast<int64_t>(std::time(nullptr));
    // Set before the objects are made: MakeInSysBlock goes through SysAllocate, which would call
    // _Create again while the state is STATE_NOT_CREATED.
    s_iState = STATE_RUNNING;
    // Exit handlers run in reverse order of registration, so static objects completed before the
    // first allocation are destroyed after _Destroy and may release blocks then.
    std::atexit(&CSystem::_Destroy);
    Pf::AddForkGuard(LockForFork, UnlockAfterFork, ResetAfterFork);
    s_iThreadEndSlot = Pf::AddThreadEndHook(OnThreadEnd);

    // The system allocator comes first, as the system blocks below are drawn from it; it therefore
    // needs a direct block itself.
    if (!s_pSysAllocator)
        s_pSysAllocator = MakeInDirectBlock<CSysAllocator>();
    if (!s_pUsageCounter)
        s_pUsageCounter = MakeInDirectBlock<CMultiThreadMemoryUsageCounter>();
    if (!s_pDefaultObjectAllocator)
    {
        s_pDefaultObjectAllocator = MakeInSysBlock<CObjectAllocator>();
        s_pDefaultObjectAllocator->Init("", 16, 0);
    }
    if (!m_pmapObjectAllocator)
        m_pmapObjectAllocator = MakeInSysBlock<ObjectAllocatorMap>();
    if (!s_pDeferredPointers)
        s_pDeferredPointers = MakeInSysBlock<PointerList>();
    if (!s_pDeferredObjects)
        s_pDeferredObjects = MakeInSysBlock<ObjectList>();
    if (!s_pAllocator)
        s_pAllocator = MakeInSysBlock<CAllocator>();
    if (!s_pRecord)
        s_pRecord = MakeInSysBlock<CMemoryRecord>();

    s_bRecordEnabled = s_bRecording.load();
    s_pRecord->SetEnabled(s_bRecordEnabled);
    s_pRecord->SetCategoryView(s_bCategoryRecord);
    s_pAllocator->Init(kPoolSizes, NUM_POOL_SIZES, s_bMemoryCheck);
    // Comes last, once the pools are set up: from here on threads may take the path without the
    // lock.
    UpdateCachesServe();
}

void CSystem::_Destroy()
{
    // Held over the reports as well; the lock is recursive, so the strings and logs built here can
    // still allocate.
    Guard guard;
    if (s_iState != STATE_RUNNING)
        return;
    // Reports are written first, while every allocator still serves them.
    s_bRecording.store(false);
    s_bCachesServe.store(false, std::memory_order_relaxed);
    if (GUtResourceCountRegistry::CountSections() > 0)
    {
        GUtString sSummary;
        GUtResourceCountRegistry::WriteSummaryCsv(sSummary, true);
        GUtLog log("memory_allocate");
        log.DisplayMsg(0, "memory allocate report :\n", "%s", sSummary.c_str());
    }
    // s_bLeakRecord still holds although s_bRecording is off by now, so the blocks that the report
    // itself takes are not recorded.
    if (s_bLeakRecord)
    {
        GUtString sReport;
        s_pRecord->BuildReport(sReport);
        CMemoryRecord::WriteLeakReport(sReport, s_szReportFileName, s_iCreationTime);
    }
    _ReportUsageErrors();
    // The allocators stay for the rest of the process: blocks released later (static objects, library
    // teardown, other threads) go back to their pages instead of reaching the runtime heap.
    s_iState = STATE_SHUT_DOWN;
}

void CSystem::_ReportUsageErrors()
{
    // The exact value decides, as batches may still be outside the shared counter. Above zero can
    // mean leaks, below zero means that more was released than allocated, and at zero nothing is
    // written.
    int64_t iBytes = ExactCounter(s_pUsageCounter->GetGlobal()).GetCurrentBytes();
    if (iBytes > 0 && kReportLeakedBytes && s_bLeakRecord)
    {
        // The total of the blocks the leak report lists; blocks taken before recording began are not in it.
        int64_t iLeaked = s_pRecord->GetHeldBytes();
        if (iLeaked > 0)
        {
            GUtLog log("memory_error");
            log.SetFileOutput(FALSE, TRUE);
            log.DisplayMsg(kExitReportType, "KLib memory system:", "There are %d bytes of memory leaks!",
                           static_cast<int>(iLeaked));
        }
    }
    else if (iBytes < 0 && kReportExcessReleases)
    {
        GUtLog log("memory_error");
        log.SetFileOutput(FALSE, TRUE);
        log.DisplayMsg(kExitReportType, "KLib memory system:",
                       "There are one or some memory blocks that had been deleted incorrectly!");
    }
}

int CSystem::_CountSkipLayers(const GUtStackStart* pStart)
{
    // Looks at one frame per pass and stops at the first one outside the memory system. If frames
    // 0 to 2 belong to it and frame 3 does not, the result is 3; 4 is the most it returns.
    int iSkip = 0;
    for (int i = 0; i < 4; ++i)
    {
        char szaFiles[1][GUtTrap::FILE_TEXT_SIZE];
        char szaSymbols[1][GUtTrap::SYMBOL_TEXT_SIZE] = {{0}};
        int iaLines[1] = {-1};
        // Frame 0 is the caller of this function, where the capture will be taken.
        int n = pStart ? GUtTrap::GetCallStackFrom(*pStart, i, 1, szaFiles, iaLines, szaSymbols)
                       : GUtTrap::GetCallStack(i + 1, 1, szaFiles, iaLines, szaSymbols);
        if (n < 1)
            break;
        if (!IsMemorySystemFrame(szaFiles[0], szaSymbols[0]))
            break;
        ++iSkip;
    }
    return iSkip;
}

// Notes where p was allocated: by file and line if both are given, otherwise by call-stack
// addresses. noinline keeps this function a stack frame of its own, which the skip count relies
// on.
__attribute__((noinline)) void CSystem::_RecordAllocation(void* p, int iBlockSize, const char* pcFile, int iLine,
                                                          const GUtStackStart* pStart, int& iSkipCount)
{
    if (pcFile && iLine != -1)
    {
        s_pRecord->RecordFileLine(p, 1, &pcFile, &iLine, iBlockSize, s_bInitialized ? 1 : 0);
        return;
    }
    // Measuring the frames needs symbol texts, so the result is kept: in s_iSkipCount for plain
    // blocks, in the object allocator for objects.
    if (iSkipCount == -1)
        iSkipCount = _CountSkipLayers(pStart);
    GUT_ASSERT(m_iNumCallStackLayers <= 8);
    uint64_t uaAddresses[MAX_CALLSTACKS] = {};
    int n = pStart ? GUtTrap::CaptureStackAddressesFrom(*pStart, iSkipCount, m_iNumCallStackLayers, uaAddresses)
                   : GUtTrap::CaptureStackAddresses(iSkipCount, m_iNumCallStackLayers, uaAddresses);
    s_pRecord->RecordStack(p, n, uaAddresses, iBlockSize, s_bInitialized ? 1 : 0);
    // Emits no instruction, but the compiler must assume that it reads n and memory, so the
    // address array and this frame stay in place until RecordStack has returned.
    __asm__ volatile("" : "+r"(n) : "r"(uaAddresses) : "memory");
}

void CSystem::_RecordRelease(void* p)
{
    if (s_pRecord)
        s_pRecord->OnDeallocate(p);
}

// A second attempt through the cache, this time with joining and refilling; if the caches do not
// serve, _Allocate does the work under the lock. Kept out of line so that Allocate stays short.
__attribute__((noinline)) void* CSystem::_AllocateMissed(size_t iSizeInBytes, const char* pcFile, int iLine)
{
    if (void* p = CacheAllocate(iSizeInBytes))
        return p;
    return _Allocate(nullptr, iSizeInBytes, pcFile, iLine, nullptr);
}

// The common case inline, without a call; every other one (a thread's first use, an empty or full cache,
// the caches not serving) through the full paths.
void* CSystem::Allocate(size_t iSizeInBytes, const char* pcFile, int iLine)
{
    // A request of 0 reads table entry (0 + 5) / 4 = 1 and gets a 4-byte block; the locked path
    // raises 0 to 1 instead. File and line go unused here, since the caches serve just while
    // nothing is recorded.
    if (iSizeInBytes <= kLargestCachedRequest && s_bCachesServe.load(std::memory_order_relaxed))
    {
        SThreadCache& cache = t_Cache;
        if (cache.iState == CACHE_SERVING)
        {
            int iPool = PoolOfRequest(iSizeInBytes);
            if (int n = cache.awCount[iPool])
                return PopBlock(cache, iPool, n);
        }
    }
    return _AllocateMissed(iSizeInBytes, pcFile, iLine);
}

void* CSystem::AllocateNoThrow(size_t iSizeInBytes, const GUtStackStart* pStart)
{
    if (!pStart)
        if (void* p = CacheAllocate(iSizeInBytes))
            return p;
    return _Allocate(nullptr, iSizeInBytes, nullptr, -1, pStart, false, true);
}

void* CSystem::AllocateWithStack(size_t iSizeInBytes, const GUtStackStart& start)
{
    return _Allocate(nullptr, iSizeInBytes, nullptr, -1, &start);
}

// Objects go straight to _Allocate, not through the thread caches, because their blocks come from
// an object allocator.
void* CSystem::AllocateObject(CObjectAllocator* pAllocator, size_t iSizeInBytes, const char* pcFile, int iLine)
{
    GUT_ASSERT(iSizeInBytes > 0);
    return _Allocate(pAllocator ? pAllocator : s_pDefaultObjectAllocator, iSizeInBytes, pcFile, iLine, nullptr,
                     true);
}

void* CSystem::AllocateObjectWithStack(CObjectAllocator* pAllocator, size_t iSizeInBytes,
                                       const GUtStackStart& start)
{
    GUT_ASSERT(iSizeInBytes > 0);
    return _Allocate(pAllocator ? pAllocator : s_pDefaultObjectAllocator, iSizeInBytes, nullptr, -1, &start,
                     true);
}

void* CSystem::AllocateDefaultObject(size_t iSizeInBytes)
{
    return AllocateObject(nullptr, iSizeInBytes, nullptr, -1);
}

void* CSystem::_Allocate(CObjectAllocator* pObjectAllocator, size_t iSizeInBytes, const char* pcFile, int iLine,
                         const GUtStackStart* pStart, bool bObject, bool bNoThrow)
{
    if (iSizeInBytes == 0)
        iSizeInBytes = 1;
    // The no-throw form answers an oversized request with null before the assertion further down
    // can reject it.
    if (bNoThrow && iSizeInBytes >= MAX_ALLOCATE_SIZE)
        return nullptr;
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    // Blocks taken after shutdown are neither counted nor recorded, and their header sends a later
    // release to DirectFree.
    if (s_iState == STATE_SHUT_DOWN)
        return bNoThrow ? DirectTryAlloc(iSizeInBytes) : DirectAlloc(iSizeInBytes);
    GUT_ASSERT(iSizeInBytes < MAX_ALLOCATE_SIZE);
    // On the very first call the caller read s_pDefaultObjectAllocator before _Create had made it,
    // so null is replaced here again.
    if (bObject && !pObjectAllocator)
        pObjectAllocator = s_pDefaultObjectAllocator;
    int iBlockSize = 0;
    void* pData = nullptr;
    if (GetMode() == MODE_POOL)
    {
        if (bObject)
        {
            pData = pObjectAllocator->Allocate(static_cast<int>(iSizeInBytes), iBlockSize);
            GUT_ASSERT(pData);
        }
        else
            pData = s_pAllocator->Allocate(static_cast<int>(iSizeInBytes), iBlockSize);
    }
    // Reached without pool mode, or when the pools return null for a plain request; the system
    // allocator then sets iBlockSize.
    if (!pData)
    {
        pData = s_pSysAllocator->TryAllocate(iSizeInBytes, iBlockSize);
        if (!pData && bNoThrow)
            return nullptr;
        GUT_ASSERT(pData && "Memory allocation fail!!");
    }
    if (s_bRecording.load(std::memory_order_relaxed) && s_bRecordEnabled)
    {
        if (bObject)
        {
            // A copy goes in and comes back because _RecordAllocation fills in the count when it
            // is still -1.
            int iSkip = pObjectAllocator->GetSkipCount();
            _RecordAllocation(pData, iBlockSize, pcFile, iLine, pStart, iSkip);
            pObjectAllocator->SetSkipCount(iSkip);
        }
        else
            _RecordAllocation(pData, iBlockSize, pcFile, iLine, pStart, s_iSkipCount);
    }
    // Counted by block size, not by request, since the release paths subtract the block size that
    // the allocator returns.
    s_pUsageCounter->Add(iBlockSize);
    return pData;
}

__attribute__((noinline)) void CSystem::_DeallocateMissed(void* p)
{
    if (!CacheRelease(p))
        DeallocateUncached(p);
}

void CSystem::Deallocate(void* p)
{
    if (!p)
        return;
    WORD wHeader = GetBlockHeader(p);
    if (wHeader < MEMORY_BLOCK_DIRECT_HEAP && s_bCachesServe.load(std::memory_order_relaxed))
    {
        SThreadCache& cache = t_Cache;
        // A block equal to pLastReleased goes the slow way, where CacheRelease reports the second
        // release. A full cache goes there too, to be flushed.
        if (cache.iState == CACHE_SERVING && p != cache.pLastReleased)
        {
            int iPool = s_pAllocator->GetPoolOf(p, wHeader);
            int n = cache.awCount[iPool];
            if (n != kCacheLayout.aCapacity[iPool])
            {
                PushBlock(cache, iPool, n, p);
                return;
            }
        }
    }
    _DeallocateMissed(p);
}

int CSystem::_Deallocate(void* p)
{
    if (!p)
        return 0;
    // Handled before the lock and the counters: direct blocks are not part of the shared usage
    // counter.
    if (GetBlockHeader(p) == MEMORY_BLOCK_DIRECT_HEAP)
        return DirectFree(p, 0);
    Guard guard;
    GUT_ASSERT(s_iState != STATE_NOT_CREATED);
    bool bRunning = s_iState == STATE_RUNNING;
    // The record is told first, while p still belongs to this block; after the release its address
    // may be handed out again.
    if (bRunning && (s_bRecording.load(std::memory_order_relaxed) || s_bReleaseRecord))
        _RecordRelease(p);
    // The pools return 0 for a block that is not theirs, which must then be a system block.
    int iSize = s_pAllocator->Deallocate(p);
    if (iSize == 0)
        iSize = s_pSysAllocator->Deallocate(p);
    if (bRunning)
        RemoveFromGlobalCounter(iSize);
    return iSize;
}

void CSystem::DeallocateObject(CObjectAllocator* pAllocator, void* p, BYTE bFlag)
{
    Guard guard;
    if (s_bDeferredFree && s_iState == STATE_RUNNING)
    {
        GrowIfFull(*s_pDeferredObjects);
        // A null p is stored as well and skipped later by _DeallocateObject. bFlag is kept for the
        // allocator's real release.
        s_pDeferredObjects->push_back(SDeferredObject{p, {pAllocator, bFlag}});
        return;
    }
    _DeallocateObject(pAllocator, p, bFlag);
}

void CSystem::DeallocateDefaultObject(void* p)
{
    DeallocateObject(nullptr, p, 0);
}

int CSystem::_DeallocateObject(CObjectAllocator* pAllocator, void* p, BYTE bFlag)
{
    if (!p)
        return 0;
    if (GetBlockHeader(p) == MEMORY_BLOCK_DIRECT_HEAP)
        return DirectFree(p, 0);
    Guard guard;
    GUT_ASSERT(s_iState != STATE_NOT_CREATED);
    if (!pAllocator)
        pAllocator = s_pDefaultObjectAllocator;
    bool bRunning = s_iState == STATE_RUNNING;
    if (bRunning && (s_bRecording.load(std::memory_order_relaxed) || s_bReleaseRecord))
        _RecordRelease(p);
    // Without pool mode _Allocate took the object from the system allocator, so it goes back
    // there.
    int iSizeDeallocate = GetMode() == MODE_POOL ? pAllocator->Deallocate(p, bFlag) : s_pSysAllocator->Deallocate(p);
    GUT_ASSERT(iSizeDeallocate > 0);
    if (bRunning)
        RemoveFromGlobalCounter(iSizeDeallocate);
    return iSizeDeallocate;
}

void* CSystem::Reallocate(void* p, size_t iSizeInBytes, const char* pcFile, int iLine)
{
    if (iSizeInBytes == 0)
        iSizeInBytes = 1;
    if (!p)
        return Allocate(iSizeInBytes, pcFile, iLine);
    size_t iOld = static_cast<size_t>(GetDataSize(p));
    // A block is not shrunk: going from 100 to 40 bytes returns p unchanged. A size of 0 was
    // raised to 1, so it does not release the block either.
    if (iOld >= iSizeInBytes)
        return p;
    // The new block is taken and filled before the old one is released. iOld is the smaller size
    // here, so the copy fits.
    void* pNew = Allocate(iSizeInBytes, pcFile, iLine);
    std::memcpy(pNew, p, iOld);
    Deallocate(p);
    return pNew;
}

int CSystem::GetDataSize(void* p)
{
    // The header tells who knows the size. Direct blocks carry it in their own prefix, so they
    // need no lock.
    WORD wHeader = GetBlockHeader(p);
    if (wHeader == MEMORY_BLOCK_DIRECT_HEAP)
        return static_cast<int>(GetPrefixedSize(p));
    Guard guard;
    if (wHeader == MEMORY_BLOCK_SYS_ALLOCATOR)
        return s_pSysAllocator->GetDataSize(p);
    return s_pAllocator->GetDataSize(p);
}

// Blocks taken here pass by s_pUsageCounter and the record, so GetCurrentBytes and the leak report
// leave them out; the system allocator's own counter has them.
void* CSystem::SysAllocate(size_t iSizeInBytes)
{
    if (iSizeInBytes == 0)
        iSizeInBytes = 1;
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    if (s_iState == STATE_SHUT_DOWN)
        return DirectAlloc(iSizeInBytes);
    int iBlockSize = 0;
    return s_pSysAllocator->Allocate(iSizeInBytes, iBlockSize);
}

int CSystem::SysDeallocate(void* p, size_t /*iSizeInBytes*/)
{
    if (!p)
        return 0;
    // A block requested after shutdown is a direct one, although it came through SysAllocate.
    if (GetBlockHeader(p) == MEMORY_BLOCK_DIRECT_HEAP)
        return DirectFree(p, 0);
    Guard guard;
    return s_pSysAllocator->Deallocate(p);
}

CObjectAllocator* CSystem::GetObjectAllocator(const char* pcCaption)
{
    GUT_ASSERT(pcCaption);
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    GUT_ASSERT(m_pmapObjectAllocator);
    // A caption in the map returns the allocator made for it; otherwise a new one is made with the
    // current check setting and entered.
    DirectString sName(pcCaption);
    auto it = m_pmapObjectAllocator->find(sName);
    if (it != m_pmapObjectAllocator->end())
        return it->second;
    CObjectAllocator* pObjectAllocator = MakeInSysBlock<CObjectAllocator>();
    GUT_ASSERT(pObjectAllocator);
    pObjectAllocator->Init(pcCaption, 16, s_bMemoryCheck);
    m_pmapObjectAllocator->emplace(sName, pObjectAllocator);
    return pObjectAllocator;
}

void* CSystem::CountedRealloc(void* /*pUserData*/, void* pBlock, size_t /*iOldSize*/, size_t iNewSize)
{
    // Blocks carry their size in front, so the counter stays exact (the runtime has no exact size query).
    if (iNewSize == 0)
    {
        if (pBlock)
        {
            s_uCountedReallocBytes.fetch_sub(GetPrefixedSize(pBlock));
            std::free(GetPrefixedBuffer(pBlock));
        }
        return nullptr;
    }
    // Read before realloc, which may move or free the buffer that holds the size.
    size_t iOld = pBlock ? GetPrefixedSize(pBlock) : 0;
    void* pBuffer = std::realloc(pBlock ? GetPrefixedBuffer(pBlock) : nullptr, iNewSize + SYS_BLOCK_PREFIX_BYTES);
    // A failed realloc leaves the old block valid, and the counter has not been touched yet.
    if (!pBuffer)
        return nullptr;
    // The difference may wrap: with a 64-bit size_t, shrinking from 100 to 40 adds 2^64 - 60,
    // which takes 60 off the counter.
    s_uCountedReallocBytes.fetch_add(iNewSize - iOld);
    return WriteBlockPrefix(pBuffer, iNewSize, MEMORY_BLOCK_DIRECT_HEAP);
}

size_t CSystem::GetCountedReallocBytes()
{
    return s_uCountedReallocBytes.load();
}

void CSystem::Init(BOOL bLeak, BOOL bCheck, BOOL bCategory)
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    s_bCategoryRecord = bCategory;
    s_bLeakRecord = bLeak;
    s_bRecording.store(bCategory || bLeak);
    s_bRecordEnabled = s_bRecording.load();
    s_pRecord->SetEnabled(s_bRecordEnabled);
    s_pRecord->SetCategoryView(bCategory);
    EnableMemoryCheck(bCheck);
    // Blocks recorded from now on carry the flag 1 instead of 0, which tells them from those taken
    // before Init.
    s_bInitialized = true;
    UpdateCachesServe();
}

void CSystem::Init(BOOL bLeak, BOOL bCheck, BOOL bCategory, const std::vector<CCategoryInfo>& categories)
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    // Categories are entered first, so that recording switched on by Init starts with the full
    // list.
    for (const CCategoryInfo& category : categories)
        s_pRecord->AddCategory(category);
    Init(bLeak, bCheck, bCategory);
}

void CSystem::EnableLeakRecord(BOOL bOn)
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    s_bLeakRecord = bOn;
    s_bRecording.store(s_bCategoryRecord || bOn);
    if (bOn)
    {
        // Stays set when the leak record is switched off, so releases of blocks recorded earlier
        // still reach the record; the caches then stay out of service too.
        s_bReleaseRecord = true;
        if (!GUtTrap::IsSymbolLibraryLoaded())
            GUtTrap::AcquireSymbolLibrary();
    }
    s_bRecordEnabled = s_bRecording.load();
    s_pRecord->SetEnabled(s_bRecordEnabled);
    UpdateCachesServe();
}

void CSystem::EnableMemoryCheck(BOOL bOn)
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    s_pAllocator->SetCheck(bOn);
    for (auto& entry : *m_pmapObjectAllocator)
        entry.second->SetCheck(bOn);
    m_pmapObjectAllocator->clear();
    s_bMemoryCheck = bOn;
    UpdateCachesServe();
}

void CSystem::SetNumCallStackLayers(int iLayer)
{
    GUT_ASSERT(iLayer > 0 && iLayer <= MAX_CALLSTACKS);
    Guard guard;
    m_iNumCallStackLayers = iLayer;
}

int CSystem::GetNumCallStackLayers()
{
    return m_iNumCallStackLayers;
}

void CSystem::SetLeakReportFile(const char* pcName)
{
    Guard guard;
    std::snprintf(s_szReportFileName, sizeof(s_szReportFileName), "%s", pcName ? pcName : "");
}

const char* CSystem::GetLeakReportFile()
{
    return s_szReportFileName;
}

void CSystem::BeginDeferredFree()
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    // Deferring does not start while recording is on; the call then changes nothing and releases
    // go on at once.
    if (s_iState != STATE_RUNNING || s_bRecording.load())
        return;
    s_pDeferredPointers->reserve(20);
    s_pDeferredObjects->reserve(20);
    s_bDeferredFree = true;
    UpdateCachesServe();
}

void CSystem::EndDeferredFree()
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    if (s_iState != STATE_RUNNING || s_bRecording.load())
        return;
    // The inner functions release at once. DeallocateObject and Deallocate would see
    // s_bDeferredFree still set and append to the lists being walked.
    for (const SDeferredObject& entry : *s_pDeferredObjects)
        _DeallocateObject(entry.target.first, entry.p, entry.target.second);
    s_pDeferredObjects->clear();
    for (void* p : *s_pDeferredPointers)
        _Deallocate(p);
    s_pDeferredPointers->clear();
    s_bDeferredFree = false;
    UpdateCachesServe();
}

bool CSystem::IsDeferredFree()
{
    return s_bDeferredFree;
}

void CSystem::GetMemoryUsageText(GUtString& sText, BOOL bPrefix)
{
    char szText[160] = "";
    {
        Guard guard;
        if (!s_pSysAllocator)
            return;
        GUtString sSys;
        s_pSysAllocator->GetUsageText(sSys, bPrefix);
        std::snprintf(szText, sizeof(szText), "%s, MemSystem(c/p): %.2fMB/%.2fMB", sSys.c_str(),
                      ToMegabytes(GetDirectHeapCurrent()), ToMegabytes(GetDirectHeapPeak()));
    }
    // Appended after the lock is released: the text was formatted into a local buffer, so growing
    // sText does not hold up other threads.
    sText += szText;
}

void CSystem::GetPoolUsageText(GUtString& sText, BOOL bPrefix)
{
    Guard guard;
    if (s_pAllocator)
        ExactCounter(s_pAllocator->GetCounter()).GetUsageText(sText, bPrefix);
}

int CSystem::GetSysAllocCount(BOOL bReset)
{
    Guard guard;
    if (!s_pSysAllocator)
        return 0;
    int n = s_pSysAllocator->GetCountSinceMark();
    if (bReset)
        s_pSysAllocator->SetMark();
    return n;
}

int CSystem::GetPoolAllocCount(BOOL bReset)
{
    Guard guard;
    if (!s_pAllocator)
        return 0;
    CMemoryUsageCounter exact = ExactCounter(s_pAllocator->GetCounter());
    int n = exact.GetCountSinceMark();
    // The mark takes the exact count. With 100 in the shared counter and 20 in batches it is 120;
    // a mark at 100 would report those 20 a second time.
    if (bReset)
        s_pAllocator->GetCounter().SetMark(exact.GetNumCounted());
    return n;
}

int CSystem::GetState()
{
    return s_iState;
}

CMemoryRecord* CSystem::GetRecord()
{
    return s_pRecord;
}

bool CSystem::IsRecording()
{
    return s_bRecording.load(std::memory_order_relaxed);
}

bool CSystem::IsLeakRecording()
{
    return s_bLeakRecord;
}

bool CSystem::IsReleaseRecording()
{
    return s_bReleaseRecord;
}

bool CSystem::IsMemoryCheck()
{
    return s_bMemoryCheck;
}

bool CSystem::IsInitialized()
{
    return s_bInitialized;
}

int64_t CSystem::GetCreationTime()
{
    return s_iCreationTime;
}

int CSystem::GetSkipCount()
{
    return s_iSkipCount;
}

int64_t CSystem::GetCurrentBytes()
{
    Guard guard;
    return s_pUsageCounter ? ExactCounter(s_pUsageCounter->GetGlobal()).GetCurrentBytes() : 0;
}

int CSystem::GetNumLiveBlocks()
{
    Guard guard;
    return s_pUsageCounter ? ExactCounter(s_pUsageCounter->GetGlobal()).GetNumLiveBlocks() : 0;
}

int CSystem::GetNumCachedBlocks()
{
    Guard guard;
    if (!s_pAllocator)
        return 0;
    // Blocks out of the pages minus live blocks: with 100 out and 70 in use, 30 lie in caches. In
    // a forked child this includes the blocks left in the caches of threads that are gone.
    int iOut = 0;
    for (int i = 0; i < s_pAllocator->GetNumPools(); ++i)
    {
        const CPool& pool = s_pAllocator->GetPool(i);
        for (int k = 0; k < pool.GetNumPages(); ++k)
            iOut += pool.GetPage(k).NumBlocks() - pool.GetPage(k).NumFreeBlocks();
    }
    return iOut - ExactCounter(s_pAllocator->GetCounter()).GetNumLiveBlocks();
}
} // namespace KLib::Memory

// Serves new expressions that pass a file and line; both reach the record when recording is on.
void* operator new(size_t size, const char* pcFile, int iLine)
{
    return KLib::Memory::CSystem::Allocate(size, pcFile, iLine);
}

void* operator new[](size_t size, const char* pcFile, int iLine)
{
    return KLib::Memory::CSystem::Allocate(size, pcFile, iLine);
}

// The compiler calls this form when a constructor throws after the matching operator new above; an
// ordinary delete expression does not come here.
void operator delete(void* p, const char*, int) noexcept
{
    KLib::Memory::CSystem::Deallocate(p);
}

void operator delete[](void* p, const char*, int) noexcept
{
    KLib::Memory::CSystem::Deallocate(p);
}
