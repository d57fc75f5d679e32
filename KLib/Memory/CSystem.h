#pragma once
// The memory system: every new and delete of the program comes here. Small requests go to the pools,
// larger ones to the system allocator; the usage counter sees both. Each thread keeps free pooled blocks
// and its counter changes in a cache of its own; the pages, the caches' hand-overs and everything else
// are serialised by one process-wide lock, since libraries the client loads may allocate from threads of
// their own.
#include "KLib/Memory/CCommon.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GUtString;
struct GUtStackStart;

// Build modes: pools (default); every block from the runtime heap with the same prefix, counters and
// records (chosen under a sanitizer, or for Valgrind); off (the global operators are left to the runtime).
#if defined(QM_MEMORY_MODE_OFF)
#define QM_MEMORY_MODE_ID 2
#elif defined(QM_MEMORY_MODE_MALLOC) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_MEMORY_MODE_ID 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QM_MEMORY_MODE_ID 1
#endif
#endif
#ifndef QM_MEMORY_MODE_ID
#define QM_MEMORY_MODE_ID 0
#endif

namespace KLib::Memory
{
class CAllocator;
class CObjectAllocator;
class CSysAllocator;
class CMultiThreadMemoryUsageCounter;
class CCategoryInfo;
class CMemoryRecord;

class CSystem
{
public:
    enum
    {
        MAX_CALLSTACKS = 8,
        NUM_POOL_SIZES = 33,
        REPORT_FILE_NAME_SIZE = 64
    };
    static constexpr size_t MAX_ALLOCATE_SIZE = 2000000000;

    enum EState
    {
        STATE_NOT_CREATED = 0,
        STATE_RUNNING = 1,
        STATE_SHUT_DOWN = 2
    };
    enum EMode
    {
        MODE_POOL = 0,
        MODE_MALLOC = 1,
        MODE_OFF = 2
    };
    static constexpr EMode GetMode() { return static_cast<EMode>(QM_MEMORY_MODE_ID); }
    // Block sizes of the pool allocator, ascending.
    static const int* GetPoolSizes();

    static void* Allocate(size_t iSizeInBytes, const char* pcFile, int iLine);
    static void* AllocateWithStack(size_t iSizeInBytes, const GUtStackStart& start);
    // For the nothrow forms of new: null for what the system cannot serve (MAX_ALLOCATE_SIZE or more,
    // or refused by the runtime heap). The stack, when given, is recorded.
    static void* AllocateNoThrow(size_t iSizeInBytes, const GUtStackStart* pStart);
    static void Deallocate(void* p);
    static int _Deallocate(void* p);
    static void* Reallocate(void* p, size_t iSizeInBytes, const char* pcFile, int iLine);
    static int GetDataSize(void* p);

    static void* SysAllocate(size_t iSizeInBytes);
    static int SysDeallocate(void* p, size_t iSizeInBytes);

    static CObjectAllocator* GetObjectAllocator(const char* pcCaption);
    static void* AllocateObject(CObjectAllocator* pAllocator, size_t iSizeInBytes, const char* pcFile, int iLine);
    static void* AllocateObjectWithStack(CObjectAllocator* pAllocator, size_t iSizeInBytes,
                                         const GUtStackStart& start);
    static void DeallocateObject(CObjectAllocator* pAllocator, void* p, BYTE bFlag);
    static int _DeallocateObject(CObjectAllocator* pAllocator, void* p, BYTE bFlag);
    static void* AllocateDefaultObject(size_t iSizeInBytes);
    static void DeallocateDefaultObject(void* p);

    // Allocation callback for libraries that take one; keeps its own byte counter.
    static void* CountedRealloc(void* pUserData, void* pBlock, size_t iOldSize, size_t iNewSize);
    static size_t GetCountedReallocBytes();

    static void Init(BOOL bLeak, BOOL bCheck, BOOL bCategory);
    // The same, after adding each category to the allocation record in order.
    static void Init(BOOL bLeak, BOOL bCheck, BOOL bCategory, const std::vector<CCategoryInfo>& categories);
    static void EnableLeakRecord(BOOL bOn);
    static void EnableMemoryCheck(BOOL bOn);
    static void SetNumCallStackLayers(int iLayer);
    static int GetNumCallStackLayers();
    static void SetLeakReportFile(const char* pcName);
    static const char* GetLeakReportFile();
    static void BeginDeferredFree();
    static void EndDeferredFree();
    static bool IsDeferredFree();

    static void GetMemoryUsageText(GUtString& sText, BOOL bPrefix);
    static void GetPoolUsageText(GUtString& sText, BOOL bPrefix);
    static int GetSysAllocCount(BOOL bReset);
    static int GetPoolAllocCount(BOOL bReset);

    static int GetState();
    static bool IsRecording();
    static bool IsLeakRecording();
    static bool IsReleaseRecording();
    static bool IsMemoryCheck();
    static bool IsInitialized();
    static int64_t GetCreationTime();
    static int GetSkipCount();
    // Bytes counted by the usage counter (0 before creation).
    static int64_t GetCurrentBytes();
    static int GetNumLiveBlocks();
    // Free pooled blocks the threads' caches hold (blocks out of the pages less the live pooled ones).
    static int GetNumCachedBlocks();
    // The allocation record (null before creation).
    static CMemoryRecord* GetRecord();

    // The exit handler: reports, then every later request goes to the direct heap.
    static void _Destroy();

private:
    static void _Create();
    static void* _AllocateMissed(size_t iSizeInBytes, const char* pcFile, int iLine);
    static void _DeallocateMissed(void* p);
    static void* _Allocate(CObjectAllocator* pObjectAllocator, size_t iSizeInBytes, const char* pcFile, int iLine,
                           const GUtStackStart* pStart, bool bObject = false, bool bNoThrow = false);
    static int _CountSkipLayers(const GUtStackStart* pStart);
    static void _RecordAllocation(void* p, int iBlockSize, const char* pcFile, int iLine,
                                  const GUtStackStart* pStart, int& iSkipCount);
    static void _RecordRelease(void* p);
    static void _ReportUsageErrors();
};
} // namespace KLib::Memory

// File-and-line forms of the global operators.
void* operator new(size_t size, const char* pcFile, int iLine);
void* operator new[](size_t size, const char* pcFile, int iLine);
void operator delete(void* p, const char* pcFile, int iLine) noexcept;
void operator delete[](void* p, const char* pcFile, int iLine) noexcept;
