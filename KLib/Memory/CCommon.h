#pragma once
// What every allocator of the memory system shares: the 16-bit block header, the usage counters, the
// direct heap for the memory system's own bookkeeping and a container allocator on top of it.
#include "KLib/Utility/GUtTypes.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

class GUtString;

namespace KLib::Memory
{
// Bytes of the header word just below every block handed out.
const int NUM_MEMORY_BLOCK_HEADER_BYTES = 2;
// Header of a system-allocator block.
const WORD MEMORY_BLOCK_SYS_ALLOCATOR = 0xFFFF;
// Header of a direct-heap block (taken after shutdown, or for bookkeeping).
const WORD MEMORY_BLOCK_DIRECT_HEAP = 0xFFFE;
// Bytes in front of a system or direct-heap block: the requested size (8 bytes), padding, the header
// word in the last two. 16 keeps the caller's address 16-aligned, as x86-64 requires.
const int SYS_BLOCK_PREFIX_BYTES = 16;

inline WORD GetBlockHeader(const void* pData)
{
    // Below the caller's object by design: computed as an address, not as an index into that object.
    return *reinterpret_cast<const WORD*>(reinterpret_cast<uintptr_t>(pData) - NUM_MEMORY_BLOCK_HEADER_BYTES);
}

// Requested size stored in front of a system or direct-heap block (the runtime has no exact size query).
inline size_t GetPrefixedSize(const void* pData)
{
    return *reinterpret_cast<const uint64_t*>(static_cast<const BYTE*>(pData) - SYS_BLOCK_PREFIX_BYTES);
}

// Lays out a prefixed block in a runtime-heap buffer of size + SYS_BLOCK_PREFIX_BYTES; returns the
// caller's address.
void* WriteBlockPrefix(void* pBuffer, size_t size, WORD wHeader);
inline void* GetPrefixedBuffer(void* pData)
{
    return static_cast<BYTE*>(pData) - SYS_BLOCK_PREFIX_BYTES;
}

// Counter changes one thread has gathered since it last handed them to the shared counters. Only that
// thread writes them; others read them (under the memory system's lock) to give exact totals.
struct SUsageBatch
{
    std::atomic<int64_t> iBytes{0};
    // The highest value iBytes reached since the last hand-over (0 or more).
    std::atomic<int64_t> iPeakBytes{0};
    std::atomic<int64_t> iLargestBlock{0};
    // Live blocks are the added less the removed ones; counted are the added.
    std::atomic<int32_t> iNumAdded{0};
    std::atomic<int32_t> iNumRemoved{0};

    // The writer is the one thread: plain loads and stores do, without a locked instruction or a branch.
    void Add(int64_t iSizeInBytes)
    {
        int64_t iNow = iBytes.load(std::memory_order_relaxed) + iSizeInBytes;
        iBytes.store(iNow, std::memory_order_relaxed);
        iPeakBytes.store(std::max(iNow, iPeakBytes.load(std::memory_order_relaxed)), std::memory_order_relaxed);
        iLargestBlock.store(std::max(iSizeInBytes, iLargestBlock.load(std::memory_order_relaxed)),
                            std::memory_order_relaxed);
        iNumAdded.store(iNumAdded.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void Remove(int64_t iSizeInBytes)
    {
        iBytes.store(iBytes.load(std::memory_order_relaxed) - iSizeInBytes, std::memory_order_relaxed);
        iNumRemoved.store(iNumRemoved.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void Clear()
    {
        iBytes.store(0, std::memory_order_relaxed);
        iPeakBytes.store(0, std::memory_order_relaxed);
        iLargestBlock.store(0, std::memory_order_relaxed);
        iNumAdded.store(0, std::memory_order_relaxed);
        iNumRemoved.store(0, std::memory_order_relaxed);
    }
};

class CMemoryUsageCounter
{
public:
    CMemoryUsageCounter() = default;
    virtual ~CMemoryUsageCounter() = default;

    void Add(int64_t iSizeInBytes);
    void Remove(int64_t iSizeInBytes);
    // Remove without the warning, for a caller that checks the value with every thread's batch in.
    void Subtract(int64_t iSizeInBytes);
    // Takes in a thread's batch as if its changes had happened now, one after the other.
    void AddBatch(const SUsageBatch& batch);
    // The warning of a release below zero, when this counter checks; iExactBytes is the current value
    // with every thread's batch taken in.
    void ReportIfNegative(int64_t iExactBytes) const;
    // "MemoryUsage(c/p/s): " (with prefix), then current, peak and largest block in MB.
    void GetUsageText(GUtString& sText, BOOL bPrefix) const;
    int GetCountSinceMark() const { return m_iNumCounted - m_iMark; }
    void SetMark() { m_iMark = m_iNumCounted; }
    void SetMark(int iNumCounted) { m_iMark = iNumCounted; }

    void SetCheck(BYTE bCheck) { m_bCheck = bCheck; }
    BYTE GetCheck() const { return m_bCheck; }
    int64_t GetCurrentBytes() const { return m_iCurrentBytes; }
    int64_t GetPeakBytes() const { return m_iPeakBytes; }
    int64_t GetLargestBlock() const { return m_iLargestBlock; }
    int GetNumLiveBlocks() const { return m_iNumLiveBlocks; }
    int GetNumCounted() const { return m_iNumCounted; }

private:
    int64_t m_iCurrentBytes = 0;
    int64_t m_iPeakBytes = 0;
    int64_t m_iLargestBlock = 0;
    int32_t m_iNumLiveBlocks = 0;
    int32_t m_iNumCounted = 0;
    int32_t m_iMark = 0;
    BYTE m_bCheck = 0;
};

// The memory system's counter. The per-thread breakdown has no switch that turns it on, so only the
// global counter moves.
class CMultiThreadMemoryUsageCounter
{
public:
    CMultiThreadMemoryUsageCounter() { m_Global.SetCheck(1); }

    void Add(int64_t iSizeInBytes) { m_Global.Add(iSizeInBytes); }
    void Remove(int64_t iSizeInBytes) { m_Global.Remove(iSizeInBytes); }
    CMemoryUsageCounter& GetGlobal() { return m_Global; }
    const CMemoryUsageCounter& GetGlobal() const { return m_Global; }

private:
    CMemoryUsageCounter m_Global;
};

// The direct heap: runtime-library blocks for the memory system's own objects, never pooled, recorded
// or counted by the usage counter. Blocks carry the MEMORY_BLOCK_DIRECT_HEAP prefix.
void* DirectAlloc(size_t size);
// The same, but null when the runtime heap refuses.
void* DirectTryAlloc(size_t size);
// A size of 0 or less means the block's own size; returns the size released.
int DirectFree(void* p, int iSize);
int32_t GetDirectHeapCurrent();
int32_t GetDirectHeapPeak();

// Container allocator over the direct heap, so that the bookkeeping never goes through new.
template <class T>
class CDirectAllocatorT
{
public:
    typedef T value_type;
    CDirectAllocatorT() = default;
    template <class U>
    CDirectAllocatorT(const CDirectAllocatorT<U>&)
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(DirectAlloc(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { DirectFree(p, static_cast<int>(n * sizeof(T))); }
    template <class U>
    bool operator==(const CDirectAllocatorT<U>&) const
    {
        return true;
    }
};
} // namespace KLib::Memory
