#include "KLib/Memory/CPage.h"

#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtAssert.h"

#include <cstring>

namespace KLib::Memory
{
bool CPage::Init(int iPoolIdx, int iPageIdx, int iBlockSize)
{
    GUT_ASSERT(m_pData == 0);
    int iNumBlocks = PAGE_BLOCK_BYTES / (iBlockSize + NUM_MEMORY_BLOCK_HEADER_BYTES);
    GUT_ASSERT(iNumBlocks <= MAX_NUM_BLOCKS);
    m_pData = static_cast<BYTE*>(CSystem::SysAllocate(PAGE_BYTES));
    if (!m_pData)
        return false;
    m_pDataInfo = reinterpret_cast<WORD*>(m_pData + iBlockSize * iNumBlocks);
    for (int k = 0; k < iNumBlocks; ++k)
        StoreWord(m_pDataInfo + k, static_cast<WORD>(k + 1));
    m_pTrailer = m_pDataInfo + iNumBlocks;
    StoreWord(m_pTrailer, static_cast<WORD>(iPoolIdx));
    StoreWord(m_pTrailer + 1, static_cast<WORD>(iPageIdx));
    m_iBlockSize = static_cast<WORD>(iBlockSize);
    GUT_ASSERT(iBlockSize > NUM_MEMORY_BLOCK_HEADER_BYTES);
    m_uBlockReciprocal = static_cast<uint32_t>(((uint64_t{1} << 32) + iBlockSize - 1) / iBlockSize);
    m_iNumBlocks = static_cast<WORD>(iNumBlocks - 1);
    m_iNumFreeBlocks = m_iNumBlocks;
    m_iNextAvailableBlockIdx = 1;
    return true;
}

void CPage::Release()
{
    if (!m_pData)
        return;
    CSystem::SysDeallocate(m_pData, PAGE_BYTES);
    m_pData = nullptr;
    m_pDataInfo = nullptr;
    m_pTrailer = nullptr;
    m_iBlockSize = 0;
    m_iNumBlocks = 0;
    m_iNumFreeBlocks = 0;
    m_iNextAvailableBlockIdx = 0;
    m_uBlockReciprocal = 0;
}

void* CPage::Allocate()
{
    GUT_ASSERT(IsFull() == false);
    GUT_ASSERT(m_iNextAvailableBlockIdx < BLOCK_IDX_INUSE);
    WORD iIdx = m_iNextAvailableBlockIdx;
    BYTE* pBlock = m_pData + iIdx * m_iBlockSize;
    WORD wHeader = static_cast<WORD>(reinterpret_cast<BYTE*>(m_pTrailer) - pBlock);
    std::memcpy(pBlock - NUM_MEMORY_BLOCK_HEADER_BYTES, &wHeader, sizeof(wHeader));
    m_iNextAvailableBlockIdx = LoadWord(m_pDataInfo + iIdx);
    StoreWord(m_pDataInfo + iIdx, BLOCK_IDX_INUSE);
    --m_iNumFreeBlocks;
    return pBlock;
}

void CPage::Deallocate(void* pData)
{
    BYTE* p = static_cast<BYTE*>(pData);
    GUT_ASSERT(p >= m_pData && p < reinterpret_cast<BYTE*>(m_pDataInfo) && "pData out of page's bound !!");
    uint32_t uDataOffset = static_cast<uint32_t>(p - m_pData);
    int iIdx = static_cast<int>((uint64_t{uDataOffset} * m_uBlockReciprocal) >> 32);
    GUT_ASSERT(static_cast<uint32_t>(iIdx) * m_iBlockSize == uDataOffset &&
               "pData is not aligned to the page's block size !!");
    GUT_ASSERT(LoadWord(m_pDataInfo + iIdx) == BLOCK_IDX_INUSE && "Delete a pointer twice !!");
    StoreWord(m_pDataInfo + iIdx, m_iNextAvailableBlockIdx);
    m_iNextAvailableBlockIdx = static_cast<WORD>(iIdx);
    ++m_iNumFreeBlocks;
}

void CPage::SetPageIdx(int iPageIdx)
{
    if (m_pTrailer)
        StoreWord(m_pTrailer + 1, static_cast<WORD>(iPageIdx));
}
} // namespace KLib::Memory
