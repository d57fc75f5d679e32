#include "KLib/Memory/CPagingRecord.h"

#include "KLib/Memory/CPage.h"
#include "KLib/Utility/GUtAssert.h"

namespace KLib::Memory
{
CPagingRecord::SRange CPagingRecord::_RangeOf(const CPage& page)
{
    return SRange{reinterpret_cast<uintptr_t>(page.GetData()), reinterpret_cast<uintptr_t>(page.GetDataInfo())};
}

bool CPagingRecord::FindPage(const void* pAddress, int& iPoolIdx, int& iPageIdx) const
{
    uintptr_t u = reinterpret_cast<uintptr_t>(pAddress);
    auto it = m_mapPageInfos.find(SRange{u, u});
    if (it == m_mapPageInfos.end())
        return false;
    iPoolIdx = it->second.iPoolIdx;
    iPageIdx = it->second.iPageIdx;
    return true;
}

void CPagingRecord::AddPage(const CPage& page, int iPoolIdx, int iPageIdx)
{
    m_mapPageInfos[_RangeOf(page)] = SPageInfo{iPoolIdx, iPageIdx};
}

void CPagingRecord::SetPageIdx(const CPage& page, int iPageIdx)
{
    auto it = m_mapPageInfos.find(_RangeOf(page));
    GUT_ASSERT(it != m_mapPageInfos.end());
    it->second.iPageIdx = iPageIdx;
}

void CPagingRecord::RemovePage(const CPage& page)
{
    m_mapPageInfos.erase(_RangeOf(page));
}
} // namespace KLib::Memory
