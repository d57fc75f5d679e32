/*
 * Bookkeeping under the pool and system allocators: the prefix in front of a block, the usage
 * counters and the direct heap. Direct-heap blocks are counted in two atomics of their own, apart
 * from CMemoryUsageCounter, whose plain fields need the caller to keep threads apart. A thread's
 * batch reaches those fields through AddBatch.
 */
#include "KLib/Memory/CCommon.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtDebug.h"
#include "KLib/Utility/GUtString.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace KLib::Memory
{
namespace
{
// Direct-heap blocks may be taken on any thread, inside or outside the memory system's lock.
constinit std::atomic<int32_t> s_iDirectCurrent{0};
constinit std::atomic<int32_t> s_iDirectPeak{0};

double ToMegabytes(int64_t iBytes)
{
    return static_cast<double>(iBytes) / 1024.0 / 1024.0;
}
} // namespace

// The size goes to offset 0 and the header to offset 14, two bytes below the returned address,
// which is where GetBlockHeader looks for it.
void* WriteBlockPrefix(void* pBuffer, size_t size, WORD wHeader)
{
    BYTE* pBase = static_cast<BYTE*>(pBuffer);
    uint64_t uSize = size;
    std::memcpy(pBase, &uSize, sizeof(uSize));
    std::memcpy(pBase + SYS_BLOCK_PREFIX_BYTES - NUM_MEMORY_BLOCK_HEADER_BYTES, &wHeader, sizeof(wHeader));
    return pBase + SYS_BLOCK_PREFIX_BYTES;
}

void CMemoryUsageCounter::Add(int64_t iSizeInBytes)
{
    m_iCurrentBytes += iSizeInBytes;
    if (iSizeInBytes > m_iLargestBlock)
        m_iLargestBlock = iSizeInBytes;
    if (m_iCurrentBytes > m_iPeakBytes)
        m_iPeakBytes = m_iCurrentBytes;
    ++m_iNumLiveBlocks;
    ++m_iNumCounted;
}

void CMemoryUsageCounter::Remove(int64_t iSizeInBytes)
{
    Subtract(iSizeInBytes);
    ReportIfNegative(m_iCurrentBytes);
}

// The size must be the one given to Add, or the current bytes drift; peak, largest block and the
// counted total stay as they are.
void CMemoryUsageCounter::Subtract(int64_t iSizeInBytes)
{
    GUT_ASSERT(iSizeInBytes > 0);
    m_iCurrentBytes -= iSizeInBytes;
    --m_iNumLiveBlocks;
}

void CMemoryUsageCounter::AddBatch(const SUsageBatch& batch)
{
    // The peak is worked out before the current bytes move. With 100 current bytes, a batch peak
    // of 50 and a net change of 10, the peak candidate is 150 and the current value becomes 110.
    int64_t iPeak = m_iCurrentBytes + batch.iPeakBytes.load(std::memory_order_relaxed);
    if (iPeak > m_iPeakBytes)
        m_iPeakBytes = iPeak;
    m_iCurrentBytes += batch.iBytes.load(std::memory_order_relaxed);
    int64_t iLargest = batch.iLargestBlock.load(std::memory_order_relaxed);
    if (iLargest > m_iLargestBlock)
        m_iLargestBlock = iLargest;
    int32_t iAdded = batch.iNumAdded.load(std::memory_order_relaxed);
    m_iNumLiveBlocks += iAdded - batch.iNumRemoved.load(std::memory_order_relaxed);
    m_iNumCounted += iAdded;
}

void CMemoryUsageCounter::ReportIfNegative(int64_t iExactBytes) const
{
    if (m_bCheck && iExactBytes < 0)
        gut_out.DisplayMsg(1, "KLib memory system:",
                           "Memory counter detected that you have fatal memory operation(memory usage < 0)");
}

void CMemoryUsageCounter::GetUsageText(GUtString& sText, BOOL bPrefix) const
{
    char szText[128];
    std::snprintf(szText, sizeof(szText), "%s%.2fMB/%.2fMB/%.2fMB", bPrefix ? "MemoryUsage(c/p/s): " : "",
                  ToMegabytes(m_iCurrentBytes), ToMegabytes(m_iPeakBytes), ToMegabytes(m_iLargestBlock));
    sText += szText;
}

void* DirectAlloc(size_t size)
{
    void* p = DirectTryAlloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* DirectTryAlloc(size_t size)
{
    void* pBuffer = std::malloc(size + SYS_BLOCK_PREFIX_BYTES);
    if (!pBuffer)
        return nullptr;
    int32_t iNow = s_iDirectCurrent.fetch_add(static_cast<int32_t>(size)) + static_cast<int32_t>(size);
    int32_t iPeak = s_iDirectPeak.load();
    // A failed exchange reloads iPeak, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (iNow > iPeak && !s_iDirectPeak.compare_exchange_weak(iPeak, iNow))
    {
    }
    return WriteBlockPrefix(pBuffer, size, MEMORY_BLOCK_DIRECT_HEAP);
}

int DirectFree(void* p, int iSize)
{
    if (!p)
        return 0;
    // The stored size has to be read before the buffer is freed. A positive iSize is subtracted as
    // given, so it must match the size allocated.
    if (iSize <= 0)
        iSize = static_cast<int>(GetPrefixedSize(p));
    std::free(GetPrefixedBuffer(p));
    s_iDirectCurrent.fetch_sub(iSize);
    return iSize;
}

int32_t GetDirectHeapCurrent()
{
    return s_iDirectCurrent.load();
}

int32_t GetDirectHeapPeak()
{
    return s_iDirectPeak.load();
}
} // namespace KLib::Memory
