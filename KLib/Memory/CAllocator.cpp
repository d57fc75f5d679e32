#include "KLib/Memory/CAllocator.h"

#include "KLib/Utility/GUtAssert.h"

#include <cstring>

namespace KLib::Memory
{
CAllocator::~CAllocator()
{
    // Pools release their pages; the page index goes with the allocator.
    m_vPools.clear();
}

bool CAllocator::Init(const int* iaPoolSizeArray, int iNumPoolSize, BYTE bCheck)
{
    GUT_ASSERT(iNumPoolSize < MAX_NUM_POOLS);
    m_vPools.clear();
    m_vPools.resize(iNumPoolSize);
    for (int i = 0; i < iNumPoolSize; ++i)
    {
        if (i > 0)
            GUT_ASSERT(iaPoolSizeArray[i] >= m_iaPoolSize[i - 1]);
        m_iaPoolSize[i] = iaPoolSizeArray[i];
        m_vPools[i].Init(i, &m_PagingRecord, iaPoolSizeArray[i]);
        m_iaBlockSize[i] = m_vPools[i].GetBlockSize();
    }
    m_iNumPools = iNumPoolSize;
    m_bCheck = bCheck;
    m_iLargestBlockSize = iaPoolSizeArray[iNumPoolSize - 1];
    std::memset(m_baLookUp, 0xFF, sizeof(m_baLookUp));

    m_iLookUpShift = 0;
    for (unsigned u = static_cast<unsigned>(m_iLargestBlockSize) / POOL_LOOKUP_TABLE_SIZE; u > 1; u >>= 1)
        ++m_iLookUpShift;

    // Requests round up to the table's step, so an entry never names a pool too small for them.
    int iNumEntries = (m_iLargestBlockSize + (1 << m_iLookUpShift) - 1) >> m_iLookUpShift;
    GUT_ASSERT(iNumEntries <= POOL_LOOKUP_TABLE_SIZE && "LookUpIdx out of LookUpTable's range");
    int iPool = 0;
    for (int i = 0; i <= iNumEntries; ++i)
    {
        while (iPool < iNumPoolSize && m_vPools[iPool].GetBlockSize() < (i << m_iLookUpShift))
            ++iPool;
        if (iPool >= iNumPoolSize)
            GUT_ASSERT(0 && "Can't find the pool to allocate data");
        m_baLookUp[i] = static_cast<BYTE>(iPool);
    }
    return true;
}

void* CAllocator::Allocate(int iSizeInBytes, int& iBlockSize)
{
    int iPool = FindPool(iSizeInBytes);
    if (iPool < 0)
        return nullptr;
    iBlockSize = m_iaBlockSize[iPool];
    m_Counter.Add(iBlockSize);
    return m_vPools[iPool].Allocate();
}

void CAllocator::_ReadTrailer(void* pData, int& iPoolIdx, int& iPageIdx)
{
    WORD wHeader = GetBlockHeader(pData);
    const BYTE* pTrailer = static_cast<BYTE*>(pData) + wHeader;
    int iPoolIdx2 = -1;
    int iPageIdx2 = -1;
    if (m_bCheck)
    {
        bool bOK = m_PagingRecord.FindPage(pData, iPoolIdx2, iPageIdx2);
        GUT_ASSERT(bOK && "Unknown memory corruption(CAllocator)!");
        // The header must lead to its own page's trailer before anything is read there: a header
        // overwritten by a stray write would send the read off the page.
        const CPage& page = m_vPools[iPoolIdx2].GetPage(iPageIdx2);
        GUT_ASSERT(pTrailer == reinterpret_cast<const BYTE*>(page.GetTrailer()) &&
                   "Memory access over boundary(CAllocator) !!");
    }
    // Copied out byte-wise: an unchecked header may point at an odd address.
    WORD aTrailer[2];
    std::memcpy(aTrailer, pTrailer, sizeof(aTrailer));
    iPoolIdx = aTrailer[0];
    iPageIdx = aTrailer[1];
    if (m_bCheck)
    {
        GUT_ASSERT(iPoolIdx == iPoolIdx2 && "Memory access over boundary(CAllocator) !!");
        GUT_ASSERT(iPageIdx == iPageIdx2 && "Memory access over boundary(CAllocator) !!");
    }
    GUT_ASSERT(iPoolIdx < static_cast<int>(m_vPools.size()));
}

int CAllocator::ReleaseToPool(void* pData)
{
    int iPoolIdx = 0;
    int iPageIdx = 0;
    _ReadTrailer(pData, iPoolIdx, iPageIdx);
    CPool& pool = m_vPools[iPoolIdx];
    pool.Deallocate(pData, iPageIdx);
    return pool.GetBlockSize();
}

int CAllocator::Deallocate(void* pData)
{
    if (GetBlockHeader(pData) == MEMORY_BLOCK_SYS_ALLOCATOR)
        return 0;
    int iBlockSize = ReleaseToPool(pData);
    m_Counter.Remove(iBlockSize);
    return iBlockSize;
}

int CAllocator::GetDataSize(void* pData)
{
    if (GetBlockHeader(pData) == MEMORY_BLOCK_SYS_ALLOCATOR)
        return 0;
    int iPoolIdx = 0;
    int iPageIdx = 0;
    _ReadTrailer(pData, iPoolIdx, iPageIdx);
    return m_vPools[iPoolIdx].GetBlockSize() - NUM_MEMORY_BLOCK_HEADER_BYTES;
}
} // namespace KLib::Memory
