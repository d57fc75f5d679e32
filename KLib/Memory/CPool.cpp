/*
 * Serves blocks of one size from a list of pages, one of which is the allocating page. Allocate in
 * the header draws on that page and calls _FindAllocatingPage when it is missing or full.
 * Deallocate returns a block to its page and lets _ReleasePage cache or drop a page that became
 * empty. Page positions are held by the allocating index, the cached indices, the pages and the
 * paging record, so a page that moves must be renumbered in all four.
 */
#include "KLib/Memory/CPool.h"

#include "KLib/Memory/CPagingRecord.h"

#include <algorithm>
#include <utility>

namespace KLib::Memory
{
// Moving the vector hands over its buffer, so the copied m_pAllocatingPage still points at a live
// page; the source is then emptied so that its destructor releases nothing.
CPool::CPool(CPool&& other) noexcept
    : m_vPages(std::move(other.m_vPages)), m_pPagingRecord(other.m_pPagingRecord), m_iPoolIdx(other.m_iPoolIdx),
      m_iBlockSize(other.m_iBlockSize), m_pAllocatingPage(other.m_pAllocatingPage),
      m_iAllocatingPage(other.m_iAllocatingPage),
      m_iNumCachedPages(other.m_iNumCachedPages)
{
    std::copy(other.m_iaCachedPages, other.m_iaCachedPages + NUM_CACHED_PAGES, m_iaCachedPages);
    other.m_vPages.clear();
    other.m_pAllocatingPage = nullptr;
    other.m_iAllocatingPage = -1;
    other.m_iNumCachedPages = 0;
}

CPool::~CPool()
{
    for (CPage& page : m_vPages)
        page.Release();
}

void CPool::Init(int iPoolIdx, IPagingRecord* pPagingRecord, int iBlockSize)
{
    m_iPoolIdx = iPoolIdx;
    m_pPagingRecord = pPagingRecord;
    // A block needs room beyond its header: with the 2-byte header a size of 2 becomes 4, while 4
    // stays 4.
    m_iBlockSize = iBlockSize <= NUM_MEMORY_BLOCK_HEADER_BYTES ? iBlockSize + NUM_MEMORY_BLOCK_HEADER_BYTES
                                                               : iBlockSize;
}

void CPool::Deallocate(void* pData, int iPageIdx)
{
    GUT_ASSERT(iPageIdx < static_cast<int>(m_vPages.size()));
    CPage& page = m_vPages[iPageIdx];
    page.Deallocate(pData);
    if (page.IsEmpty() && iPageIdx != m_iAllocatingPage)
        _ReleasePage(iPageIdx);
}

void CPool::_FindAllocatingPage()
{
    if (m_iNumCachedPages > 0)
    {
        int iIdx = m_iaCachedPages[--m_iNumCachedPages];
        m_iaCachedPages[m_iNumCachedPages] = -1;
        GUT_ASSERT(iIdx >= 0 && iIdx < static_cast<int>(m_vPages.size()));
        _SetAllocatingPage(iIdx);
        return;
    }
    for (int i = 0; i < static_cast<int>(m_vPages.size()); ++i)
    {
        if (!m_vPages[i].IsFull())
        {
            _SetAllocatingPage(i);
            return;
        }
    }
    _AllocateNewPage();
}

void CPool::_AllocateNewPage()
{
    int n = static_cast<int>(m_vPages.size());
    bool bOK = false;
    try
    {
        // Capacity goes 4, 8, 16, 32, 48 and so on. Growing moves the pages and leaves
        // m_pAllocatingPage stale until _SetAllocatingPage runs, on the failure path too.
        if (m_vPages.size() == m_vPages.capacity())
            m_vPages.reserve(n == 0 ? 4 : n + std::min(n, 16));
        m_vPages.emplace_back();
        bOK = m_vPages.back().Init(m_iPoolIdx, n, m_iBlockSize);
        if (!bOK)
            m_vPages.pop_back();
    }
    catch (...)
    {
        bOK = false;
    }
    if (!bOK)
    {
        _SetAllocatingPage(-1);
        GUT_ASSERT(0 && "CPool::_AllocateNewPage fail");
    }
    _SetAllocatingPage(n);
    if (m_pPagingRecord)
        m_pPagingRecord->AddPage(m_vPages[n], m_iPoolIdx, n);
}

void CPool::_SetAllocatingPage(int iPageIdx)
{
    m_iAllocatingPage = iPageIdx;
    m_pAllocatingPage = iPageIdx >= 0 ? &m_vPages[iPageIdx] : nullptr;
}

void CPool::_ReleasePage(int iPageIdx)
{
    if (iPageIdx == m_iAllocatingPage)
        return;
    if (m_iNumCachedPages < NUM_CACHED_PAGES)
    {
        if (std::find(m_iaCachedPages, m_iaCachedPages + m_iNumCachedPages, iPageIdx) ==
            m_iaCachedPages + m_iNumCachedPages)
            m_iaCachedPages[m_iNumCachedPages++] = iPageIdx;
        return;
    }
    int iLastPage = static_cast<int>(m_vPages.size()) - 1;
    GUT_ASSERT(iLastPage >= 0);
    if (iPageIdx != iLastPage)
    {
        // With pages 0 to 6 and page 2 emptied, page 6 moves to position 2; whatever said 6 must
        // then say 2.
        std::swap(m_vPages[iPageIdx], m_vPages[iLastPage]);
        if (m_iAllocatingPage == iLastPage)
            _SetAllocatingPage(iPageIdx);
        for (int i = 0; i < m_iNumCachedPages; ++i)
            if (m_iaCachedPages[i] == iLastPage)
                m_iaCachedPages[i] = iPageIdx;
        m_vPages[iPageIdx].SetPageIdx(iPageIdx);
        if (m_pPagingRecord)
            m_pPagingRecord->SetPageIdx(m_vPages[iPageIdx], iPageIdx);
    }
    CPage* pLastPage = &m_vPages[iLastPage];
    GUT_ASSERT(pLastPage->IsEmpty());
    // The record is keyed by address range, so the page leaves it while it still has its buffer.
    if (m_pPagingRecord)
        m_pPagingRecord->RemovePage(*pLastPage);
    pLastPage->Release();
    m_vPages.pop_back();
}
} // namespace KLib::Memory
