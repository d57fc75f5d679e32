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
const int kPoolSizes[CSystem::NUM_POOL_SIZES] = {4,   8,    16,   32,   48,   64,   80,   96,   112,  128,  144,
                                                 160, 192,  256,  320,  384,  512,  640,  768,  896,  1024, 1280,
                                                 1536, 1792, 2048, 2304, 2560, 2816, 3072, 3328, 3584, 3840, 4096};

thread_local char t_cThreadMark;

// Recursive lock: one compare-and-swap when free, a futex wait (through std::atomic::wait) when taken.
// Constant-initialised and trivially destructible, so it serves before and after every static object.
class CRecursiveLock
{
public:
    void lock()
    {
        const void* pSelf = &t_cThreadMark;
        if (m_pOwner.load(std::memory_order_relaxed) == pSelf)
        {
            ++m_iDepth;
            return;
        }
        // 0 free, 1 taken, 2 taken with waiters.
        int c = 0;
        if (!m_iState.compare_exchange_strong(c, 1, std::memory_order_acquire, std::memory_order_relaxed))
        {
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
constinit int s_iSkipCount = -1;

const bool kReportLeakedBytes = true;
const bool kReportExcessReleases = true;
const int kExitReportType = 1;

constinit std::atomic<size_t> s_uCountedReallocBytes{0};

// Takes the lock once the process has a second thread; until then nothing can run beside the caller.
class Guard
{
public:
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

void LockForFork()
{
    s_Lock.lock();
}

void UnlockAfterFork()
{
    s_Lock.unlock();
}

// The child's thread is not the lock's owner by identity: the lock starts afresh.
void ResetAfterFork()
{
    s_Lock.Reset();
}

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
    GUT_ASSERT(iSrcStringLen < 512 && iSubStringLen < 512);
    char szText[512];
    char szSub[512];
    for (int i = 0; i <= iSrcStringLen; ++i)
        szText[i] = (pcText[i] >= 'a' && pcText[i] <= 'z') ? static_cast<char>(pcText[i] - 32) : pcText[i];
    for (int i = 0; i <= iSubStringLen; ++i)
        szSub[i] = (pcSub[i] >= 'a' && pcSub[i] <= 'z') ? static_cast<char>(pcSub[i] - 32) : pcSub[i];
    return std::strstr(szText, szSub) != nullptr;
}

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
    s_iState = STATE_RUNNING;
    std::atexit(&CSystem::_Destroy);
    Pf::AddForkGuard(LockForFork, UnlockAfterFork, ResetAfterFork);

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
}

void CSystem::_Destroy()
{
    Guard guard;
    if (s_iState != STATE_RUNNING)
        return;
    // Reports are written first, while every allocator still serves them.
    s_bRecording.store(false);
    if (GUtResourceCountRegistry::CountSections() > 0)
    {
        GUtString sSummary;
        GUtResourceCountRegistry::WriteSummaryCsv(sSummary, true);
        GUtLog log("memory_allocate");
        log.DisplayMsg(0, "memory allocate report :\n", "%s", sSummary.c_str());
    }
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
    int64_t iBytes = s_pUsageCounter->GetGlobal().GetCurrentBytes();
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

__attribute__((noinline)) void CSystem::_RecordAllocation(void* p, int iBlockSize, const char* pcFile, int iLine,
                                                          const GUtStackStart* pStart, int& iSkipCount)
{
    if (pcFile && iLine != -1)
    {
        s_pRecord->RecordFileLine(p, 1, &pcFile, &iLine, iBlockSize, s_bInitialized ? 1 : 0);
        return;
    }
    if (iSkipCount == -1)
        iSkipCount = _CountSkipLayers(pStart);
    GUT_ASSERT(m_iNumCallStackLayers <= 8);
    uint64_t uaAddresses[MAX_CALLSTACKS] = {};
    int n = pStart ? GUtTrap::CaptureStackAddressesFrom(*pStart, iSkipCount, m_iNumCallStackLayers, uaAddresses)
                   : GUtTrap::CaptureStackAddresses(iSkipCount, m_iNumCallStackLayers, uaAddresses);
    s_pRecord->RecordStack(p, n, uaAddresses, iBlockSize, s_bInitialized ? 1 : 0);
    __asm__ volatile("" : "+r"(n) : "r"(uaAddresses) : "memory");
}

void CSystem::_RecordRelease(void* p)
{
    if (s_pRecord)
        s_pRecord->OnDeallocate(p);
}

void* CSystem::Allocate(size_t iSizeInBytes, const char* pcFile, int iLine)
{
    return _Allocate(nullptr, iSizeInBytes, pcFile, iLine, nullptr);
}

void* CSystem::AllocateWithStack(size_t iSizeInBytes, const GUtStackStart& start)
{
    return _Allocate(nullptr, iSizeInBytes, nullptr, -1, &start);
}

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
                         const GUtStackStart* pStart, bool bObject)
{
    if (iSizeInBytes == 0)
        iSizeInBytes = 1;
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    if (s_iState == STATE_SHUT_DOWN)
        return DirectAlloc(iSizeInBytes);
    GUT_ASSERT(iSizeInBytes < MAX_ALLOCATE_SIZE);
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
    if (!pData)
        pData = s_pSysAllocator->Allocate(iSizeInBytes, iBlockSize);
    if (s_bRecording.load(std::memory_order_relaxed) && s_bRecordEnabled)
    {
        if (bObject)
        {
            int iSkip = pObjectAllocator->GetSkipCount();
            _RecordAllocation(pData, iBlockSize, pcFile, iLine, pStart, iSkip);
            pObjectAllocator->SetSkipCount(iSkip);
        }
        else
            _RecordAllocation(pData, iBlockSize, pcFile, iLine, pStart, s_iSkipCount);
    }
    s_pUsageCounter->Add(iBlockSize);
    return pData;
}

void CSystem::Deallocate(void* p)
{
    Guard guard;
    if (s_bDeferredFree && s_iState == STATE_RUNNING)
    {
        GrowIfFull(*s_pDeferredPointers);
        s_pDeferredPointers->push_back(p);
        return;
    }
    _Deallocate(p);
}

int CSystem::_Deallocate(void* p)
{
    if (!p)
        return 0;
    if (GetBlockHeader(p) == MEMORY_BLOCK_DIRECT_HEAP)
        return DirectFree(p, 0);
    Guard guard;
    GUT_ASSERT(s_iState != STATE_NOT_CREATED);
    bool bRunning = s_iState == STATE_RUNNING;
    if (bRunning && (s_bRecording.load(std::memory_order_relaxed) || s_bReleaseRecord))
        _RecordRelease(p);
    int iSize = s_pAllocator->Deallocate(p);
    if (iSize == 0)
        iSize = s_pSysAllocator->Deallocate(p);
    if (bRunning)
        s_pUsageCounter->Remove(iSize);
    return iSize;
}

void CSystem::DeallocateObject(CObjectAllocator* pAllocator, void* p, BYTE bFlag)
{
    Guard guard;
    if (s_bDeferredFree && s_iState == STATE_RUNNING)
    {
        GrowIfFull(*s_pDeferredObjects);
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
    int iSizeDeallocate = GetMode() == MODE_POOL ? pAllocator->Deallocate(p, bFlag) : s_pSysAllocator->Deallocate(p);
    GUT_ASSERT(iSizeDeallocate > 0);
    if (bRunning)
        s_pUsageCounter->Remove(iSizeDeallocate);
    return iSizeDeallocate;
}

void* CSystem::Reallocate(void* p, size_t iSizeInBytes, const char* pcFile, int iLine)
{
    if (iSizeInBytes == 0)
        iSizeInBytes = 1;
    if (!p)
        return Allocate(iSizeInBytes, pcFile, iLine);
    size_t iOld = static_cast<size_t>(GetDataSize(p));
    if (iOld >= iSizeInBytes)
        return p;
    void* pNew = Allocate(iSizeInBytes, pcFile, iLine);
    std::memcpy(pNew, p, iOld);
    Deallocate(p);
    return pNew;
}

int CSystem::GetDataSize(void* p)
{
    WORD wHeader = GetBlockHeader(p);
    if (wHeader == MEMORY_BLOCK_DIRECT_HEAP)
        return static_cast<int>(GetPrefixedSize(p));
    Guard guard;
    if (wHeader == MEMORY_BLOCK_SYS_ALLOCATOR)
        return s_pSysAllocator->GetDataSize(p);
    return s_pAllocator->GetDataSize(p);
}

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
    size_t iOld = pBlock ? GetPrefixedSize(pBlock) : 0;
    void* pBuffer = std::realloc(pBlock ? GetPrefixedBuffer(pBlock) : nullptr, iNewSize + SYS_BLOCK_PREFIX_BYTES);
    if (!pBuffer)
        return nullptr;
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
    s_bInitialized = true;
}

void CSystem::Init(BOOL bLeak, BOOL bCheck, BOOL bCategory, const std::vector<CCategoryInfo>& categories)
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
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
        s_bReleaseRecord = true;
        if (!GUtTrap::IsSymbolLibraryLoaded())
            GUtTrap::AcquireSymbolLibrary();
    }
    s_bRecordEnabled = s_bRecording.load();
    s_pRecord->SetEnabled(s_bRecordEnabled);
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
    if (s_iState != STATE_RUNNING || s_bRecording.load())
        return;
    s_pDeferredPointers->reserve(20);
    s_pDeferredObjects->reserve(20);
    s_bDeferredFree = true;
}

void CSystem::EndDeferredFree()
{
    Guard guard;
    if (s_iState == STATE_NOT_CREATED)
        _Create();
    if (s_iState != STATE_RUNNING || s_bRecording.load())
        return;
    for (const SDeferredObject& entry : *s_pDeferredObjects)
        _DeallocateObject(entry.target.first, entry.p, entry.target.second);
    s_pDeferredObjects->clear();
    for (void* p : *s_pDeferredPointers)
        _Deallocate(p);
    s_pDeferredPointers->clear();
    s_bDeferredFree = false;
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
    sText += szText;
}

void CSystem::GetPoolUsageText(GUtString& sText, BOOL bPrefix)
{
    Guard guard;
    if (s_pAllocator)
        s_pAllocator->GetUsageText(sText, bPrefix);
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
    int n = s_pAllocator->GetCounter().GetCountSinceMark();
    if (bReset)
        s_pAllocator->GetCounter().SetMark();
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
    return s_pUsageCounter ? s_pUsageCounter->GetGlobal().GetCurrentBytes() : 0;
}

int CSystem::GetNumLiveBlocks()
{
    Guard guard;
    return s_pUsageCounter ? s_pUsageCounter->GetGlobal().GetNumLiveBlocks() : 0;
}
} // namespace KLib::Memory

void* operator new(size_t size, const char* pcFile, int iLine)
{
    return KLib::Memory::CSystem::Allocate(size, pcFile, iLine);
}

void* operator new[](size_t size, const char* pcFile, int iLine)
{
    return KLib::Memory::CSystem::Allocate(size, pcFile, iLine);
}

void operator delete(void* p, const char*, int) noexcept
{
    KLib::Memory::CSystem::Deallocate(p);
}

void operator delete[](void* p, const char*, int) noexcept
{
    KLib::Memory::CSystem::Deallocate(p);
}
