#pragma once
// The pool allocator: one pool per block size, a lookup table from request size to the first pool that
// may serve it, and the page index for checked releases.
#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CPagingRecord.h"
#include "KLib/Memory/CPool.h"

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
    BYTE m_baLookUp[POOL_LOOKUP_TABLE_SIZE] = {};
    int m_iLookUpShift = 0;
    int m_iLargestBlockSize = 0;
    BYTE m_bCheck = 0;
};
} // namespace KLib::Memory
