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
    }
    m_bCheck = bCheck;
    m_iLargestBlockSize = iaPoolSizeArray[iNumPoolSize - 1];
    std::memset(m_baLookUp, 0xFF, sizeof(m_baLookUp));

    m_iLookUpShift = 0;
    for (unsigned u = static_cast<unsigned>(m_iLargestBlockSize) / POOL_LOOKUP_TABLE_SIZE; u > 1; u >>= 1)
        ++m_iLookUpShift;

    int iPrevIdx = -1;
    int iPool = 0;
    for (int s = 0; s <= m_iLargestBlockSize; ++s)
    {
        int iLookUpIdx = (s >> m_iLookUpShift) - 1;
        if (iLookUpIdx < 0 || iLookUpIdx == iPrevIdx)
            continue;
        iPrevIdx = iLookUpIdx;
        GUT_ASSERT(iLookUpIdx < POOL_LOOKUP_TABLE_SIZE && "LookUpIdx out of LookUpTable's range");
        while (iPool < iNumPoolSize && m_vPools[iPool].GetBlockSize() < s)
            ++iPool;
        if (iPool >= iNumPoolSize)
            GUT_ASSERT(0);
        m_baLookUp[iLookUpIdx] = static_cast<BYTE>(iPool);
    }
    return true;
}

void* CAllocator::Allocate(int iSizeInBytes, int& iBlockSize)
{
    int n = iSizeInBytes + NUM_MEMORY_BLOCK_HEADER_BYTES;
    if (n > m_iLargestBlockSize)
        return nullptr;
    int iLookUpIdx = (n >> m_iLookUpShift) - 1;
    int iPool = iLookUpIdx < 0 ? 0 : m_baLookUp[iLookUpIdx];
    int iNumPools = static_cast<int>(m_vPools.size());
    while (iPool < iNumPools && m_vPools[iPool].GetBlockSize() < n)
        ++iPool;
    if (iPool >= iNumPools)
        GUT_ASSERT(0 && "Can't find the pool to allocate data");
    CPool& pool = m_vPools[iPool];
    iBlockSize = pool.GetBlockSize();
    m_Counter.Add(iBlockSize);
    return pool.Allocate();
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

int CAllocator::Deallocate(void* pData)
{
    if (GetBlockHeader(pData) == MEMORY_BLOCK_SYS_ALLOCATOR)
        return 0;
    int iPoolIdx = 0;
    int iPageIdx = 0;
    _ReadTrailer(pData, iPoolIdx, iPageIdx);
    CPool& pool = m_vPools[iPoolIdx];
    pool.Deallocate(pData, iPageIdx);
    int iBlockSize = pool.GetBlockSize();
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
