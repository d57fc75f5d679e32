#include "KLib/Memory/CObjectAllocator.h"

#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtAssert.h"

#include <cstring>

namespace KLib::Memory
{
bool CObjectAllocator::Init(const char* pName, int iGranularity, BYTE bCheck)
{
    GUT_ASSERT(pName);
    m_sName = pName;
    m_iGranularity = iGranularity;
    m_bCheck = bCheck;
    return true;
}

void* CObjectAllocator::Allocate(int iSizeInBytes, int& iBlockSize)
{
    int a = iSizeInBytes + NUM_MEMORY_BLOCK_HEADER_BYTES;
    int t = a + NUM_MEMORY_BLOCK_HEADER_BYTES;
    // A request whose pool block would not fit the largest pool size goes to the system allocator.
    if (t + m_iGranularity - (t % m_iGranularity) > MAX_POOL_BLOCK_SIZE)
    {
        void* pData = CSystem::SysAllocate(static_cast<size_t>(iSizeInBytes));
        iBlockSize = a;
        m_Counter.Add(iBlockSize);
        return pData;
    }
    int iPos = -1;
    for (int i = 0; i < m_iNumPools; ++i)
    {
        if (m_iaPoolSize[i] >= a)
        {
            if (m_iaPoolSize[i] <= 2 * a + m_iGranularity)
                iPos = i;
            break;
        }
    }
    if (iPos < 0)
    {
        GUT_ASSERT(m_iNumPools < MAX_NUM_POOLS);
        iPos = _AddPool(a);
    }
    iBlockSize = m_iaPoolSize[iPos];
    void* pData = m_paPools[iPos]->Allocate();
    m_Counter.Add(iBlockSize);
    return pData;
}

int CObjectAllocator::_AddPool(int iSize)
{
    int t = iSize + NUM_MEMORY_BLOCK_HEADER_BYTES;
    int iBlockSize = t + m_iGranularity - (t % m_iGranularity);
    int j = 0;
    while (j < m_iNumPools && m_iaPoolSize[j] <= iBlockSize)
        ++j;
    for (int k = m_iNumPools; k > j; --k)
    {
        m_iaPoolSize[k] = m_iaPoolSize[k - 1];
        m_paPools[k] = m_paPools[k - 1];
    }
    CPool* pPool = &m_aPools[m_iNumPools];
    pPool->Init(m_iNumPools, &m_PagingRecord, iBlockSize);
    m_iaPoolSize[j] = iBlockSize;
    m_paPools[j] = pPool;
    ++m_iNumPools;
    GUT_ASSERT(m_iNumPools <= MAX_NUM_POOLS);
    return j;
}

void CObjectAllocator::_ReadTrailer(void* pData, int& iPoolIdx, int& iPageIdx, bool bSizeQuery)
{
    WORD wHeader = GetBlockHeader(pData);
    const BYTE* pTrailer = static_cast<BYTE*>(pData) + wHeader;
    int iPoolIdx2 = -1;
    int iPageIdx2 = -1;
    if (m_bCheck)
    {
        bool bOK = m_PagingRecord.FindPage(pData, iPoolIdx2, iPageIdx2);
        if (bSizeQuery)
            GUT_ASSERT(bOK && "Unknown memory corruption(CAllocator)!");
        else
            GUT_ASSERT(bOK && "Unknown memory corruption(CObjectAllocator)!");
        // The header must lead to its own page's trailer before anything is read there: a header
        // overwritten by a stray write would send the read off the page.
        const CPage& page = m_aPools[iPoolIdx2].GetPage(iPageIdx2);
        bool bOwnTrailer = pTrailer == reinterpret_cast<const BYTE*>(page.GetTrailer());
        if (bSizeQuery)
            GUT_ASSERT(bOwnTrailer && "Memory access over boundary(CAllocator) !!");
        else
            GUT_ASSERT(bOwnTrailer && "Memory access over boundary(CObjectAllocator) !!");
    }
    // Copied out byte-wise: an unchecked header may point at an odd address.
    WORD aTrailer[2];
    std::memcpy(aTrailer, pTrailer, sizeof(aTrailer));
    iPoolIdx = aTrailer[0];
    iPageIdx = aTrailer[1];
    if (m_bCheck)
    {
        if (bSizeQuery)
        {
            GUT_ASSERT(iPoolIdx == iPoolIdx2 && "Memory access over boundary(CAllocator) !!");
            GUT_ASSERT(iPageIdx == iPageIdx2 && "Memory access over boundary(CAllocator) !!");
        }
        else
        {
            GUT_ASSERT(iPoolIdx == iPoolIdx2 && "Memory access over boundary(CObjectAllocator) !!");
            GUT_ASSERT(iPageIdx == iPageIdx2 && "Memory access over boundary(CObjectAllocator) !!");
        }
    }
    GUT_ASSERT(iPoolIdx < m_iNumPools);
}

int CObjectAllocator::Deallocate(void* pData, BYTE /*bFlag*/)
{
    if (GetBlockHeader(pData) == MEMORY_BLOCK_SYS_ALLOCATOR)
    {
        // Our own large blocks go back to the system allocator and count like pooled ones.
        int iSize = static_cast<int>(GetPrefixedSize(pData)) + NUM_MEMORY_BLOCK_HEADER_BYTES;
        CSystem::SysDeallocate(pData, 0);
        m_Counter.Remove(iSize);
        return iSize;
    }
    int iPoolIdx = 0;
    int iPageIdx = 0;
    _ReadTrailer(pData, iPoolIdx, iPageIdx, false);
    CPool& pool = m_aPools[iPoolIdx];
    pool.Deallocate(pData, iPageIdx);
    int iBlockSize = pool.GetBlockSize();
    m_Counter.Remove(iBlockSize);
    return iBlockSize;
}

int CObjectAllocator::GetDataSize(void* pData)
{
    if (GetBlockHeader(pData) == MEMORY_BLOCK_SYS_ALLOCATOR)
        return static_cast<int>(GetPrefixedSize(pData));
    int iPoolIdx = 0;
    int iPageIdx = 0;
    _ReadTrailer(pData, iPoolIdx, iPageIdx, true);
    return m_aPools[iPoolIdx].GetBlockSize() - NUM_MEMORY_BLOCK_HEADER_BYTES;
}
} // namespace KLib::Memory
