#pragma once
// The system allocator: runtime-library blocks for requests too large for the pools, for every page
// buffer and for the memory system's own objects. The 16-byte prefix holds the requested size and ends
// in the header word 0xFFFF; the counted block size is the request plus the 2-byte header.
#include "KLib/Memory/CCommon.h"

#include <cstddef>

namespace KLib::Memory
{
class CSysAllocator
{
public:
    CSysAllocator() = default;
    virtual ~CSysAllocator() = default;

    void* Allocate(size_t size, int& iBlockSize);
    // The same, but null (and nothing counted) when the runtime heap refuses.
    void* TryAllocate(size_t size, int& iBlockSize);
    // Block size released.
    int Deallocate(void* pData);
    int GetDataSize(void* pData) const;

    void SetCheck(BYTE bCheck) { m_Counter.SetCheck(bCheck); }
    CMemoryUsageCounter& GetCounter() { return m_Counter; }
    void GetUsageText(GUtString& sText, BOOL bPrefix) const { m_Counter.GetUsageText(sText, bPrefix); }
    int GetCountSinceMark() const { return m_Counter.GetCountSinceMark(); }
    void SetMark() { m_Counter.SetMark(); }

private:
    CMemoryUsageCounter m_Counter;
};
} // namespace KLib::Memory
