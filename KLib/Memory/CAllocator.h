#pragma once
// The pool allocator: one pool per block size, a direct table from request size to the first pool that
// holds it, and the page index for checked releases.
#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CPagingRecord.h"
#include "KLib/Memory/CPool.h"
#include "KLib/Utility/GUtAssert.h"

#include <cstring>

#include <vector>

namespace KLib::Memory
{
class CAllocator
{
public:
    enum
    {
        MAX_NUM_POOLS = 128,
        POOL_LOOKUP_TABLE_SIZE = 1024
    };

    CAllocator() = default;
    CAllocator(const CAllocator&) = delete;
    CAllocator& operator=(const CAllocator&) = delete;
    virtual ~CAllocator();

    // Block sizes must not decrease; the largest must be 1024 x 2^k (k >= 1) for the table to cover it.
    bool Init(const int* iaPoolSizeArray, int iNumPoolSize, BYTE bCheck);
    // Null when the size plus the header is above the largest block size.
    void* Allocate(int iSizeInBytes, int& iBlockSize);
    // Block size released; 0 for a system-allocator block.
    int Deallocate(void* pData);
    int GetDataSize(void* pData);

    // The pool for a request of 0 or more bytes (its header added); -1 above the largest block size.
    int FindPool(int iSizeInBytes) const
    {
        int n = iSizeInBytes + NUM_MEMORY_BLOCK_HEADER_BYTES;
        if (n > m_iLargestBlockSize)
            return -1;
        return m_baLookUp[(n + (1 << m_iLookUpShift) - 1) >> m_iLookUpShift];
    }
    int GetBlockSize(int iPool) const { return m_iaBlockSize[iPool]; }
    // The pool a pooled block came from, read from its page's trailer (wHeader is the block's header).
    int GetPoolOf(const void* pData, WORD wHeader) const
    {
        WORD wPool;
        std::memcpy(&wPool, static_cast<const BYTE*>(pData) + wHeader, sizeof(wPool));
        GUT_ASSERT(wPool < m_iNumPools);
        return wPool;
    }
    // A block of the pool, and a block back to its pool (giving its block size); the counter is left to
    // the caller.
    void* AllocateFromPool(int iPool) { return m_vPools[iPool].Allocate(); }
    int ReleaseToPool(void* pData);

    void SetCheck(BYTE bCheck) { m_bCheck = bCheck; }
    BYTE GetCheck() const { return m_bCheck; }
    int GetLargestBlockSize() const { return m_iLargestBlockSize; }
    int GetNumPools() const { return static_cast<int>(m_vPools.size()); }
    const CPool& GetPool(int i) const { return m_vPools[i]; }
    CMemoryUsageCounter& GetCounter() { return m_Counter; }
    void GetUsageText(GUtString& sText, BOOL bPrefix) const { m_Counter.GetUsageText(sText, bPrefix); }

private:
    void _ReadTrailer(void* pData, int& iPoolIdx, int& iPageIdx);

    std::vector<CPool, CDirectAllocatorT<CPool>> m_vPools;
    CMemoryUsageCounter m_Counter;
    CPagingRecord m_PagingRecord;
    int m_iaPoolSize[MAX_NUM_POOLS] = {};
    int m_iaBlockSize[MAX_NUM_POOLS] = {};
    int m_iNumPools = 0;
    // Entry i: the first pool whose blocks hold i << m_iLookUpShift bytes.
    BYTE m_baLookUp[POOL_LOOKUP_TABLE_SIZE + 1] = {};
    int m_iLookUpShift = 0;
    int m_iLargestBlockSize = 0;
    BYTE m_bCheck = 0;
};
} // namespace KLib::Memory
