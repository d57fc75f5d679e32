#pragma once
// A pool of pages of one block size. Up to four empty pages are kept for reuse; beyond that an emptied
// page is swapped with the last one and given back, so page indices stay dense.
#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CPage.h"
#include "KLib/Utility/GUtAssert.h"

#include <vector>

namespace KLib::Memory
{
class IPagingRecord;

class CPool
{
public:
    enum
    {
        NUM_CACHED_PAGES = 4
    };

    CPool() = default;
    // A pool owns its pages: moving hands them over, copying is refused.
    CPool(CPool&& other) noexcept;
    CPool(const CPool&) = delete;
    CPool& operator=(const CPool&) = delete;
    virtual ~CPool();

    void Init(int iPoolIdx, IPagingRecord* pPagingRecord, int iBlockSize);
    int GetBlockSize() const { return m_iBlockSize; }
    int GetPoolIdx() const { return m_iPoolIdx; }

    void* Allocate()
    {
        if (!m_pAllocatingPage || m_pAllocatingPage->IsFull())
            _FindAllocatingPage();
        GUT_ASSERT(m_pAllocatingPage);
        GUT_ASSERT(m_pAllocatingPage->NumBlocks());
        return m_pAllocatingPage->Allocate();
    }
    void Deallocate(void* pData, int iPageIdx);

    int GetNumPages() const { return static_cast<int>(m_vPages.size()); }
    const CPage& GetPage(int iIdx) const { return m_vPages[iIdx]; }
    int GetAllocatingPageIdx() const { return m_iAllocatingPage; }
    int GetNumCachedPages() const { return m_iNumCachedPages; }
    int GetCachedPage(int i) const { return m_iaCachedPages[i]; }

private:
    void _FindAllocatingPage();
    void _AllocateNewPage();
    void _ReleasePage(int iPageIdx);
    void _SetAllocatingPage(int iPageIdx);

    std::vector<CPage, CDirectAllocatorT<CPage>> m_vPages;
    IPagingRecord* m_pPagingRecord = nullptr;
    int m_iPoolIdx = -1;
    int m_iBlockSize = 0;
    // The allocating page and its position in m_vPages (-1 none); both are set together, and the pointer
    // again whenever the page list grows.
    CPage* m_pAllocatingPage = nullptr;
    int m_iAllocatingPage = -1;
    int m_iaCachedPages[NUM_CACHED_PAGES] = {-1, -1, -1, -1};
    int m_iNumCachedPages = 0;
};
} // namespace KLib::Memory
