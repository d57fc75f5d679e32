/*
 * Wraps malloc and free with a prefix in front of the data that keeps the requested size, so a
 * release can find the buffer and take the same amount off the counter that the allocation added.
 */
#include "KLib/Memory/CSysAllocator.h"

#include "KLib/Utility/GUtAssert.h"

#include <cstdlib>

namespace KLib::Memory
{
void* CSysAllocator::Allocate(size_t size, int& iBlockSize)
{
    void* pData = TryAllocate(size, iBlockSize);
    GUT_ASSERT(pData && "Memory allocation fail!!");
    return pData;
}

void* CSysAllocator::TryAllocate(size_t size, int& iBlockSize)
{
    // A request of 100 bytes takes 116 from malloc and counts 102. On failure iBlockSize keeps its
    // old value.
    void* pData = std::malloc(size + SYS_BLOCK_PREFIX_BYTES);
    if (!pData)
        return nullptr;
    iBlockSize = static_cast<int>(size + NUM_MEMORY_BLOCK_HEADER_BYTES);
    m_Counter.Add(iBlockSize);
    return WriteBlockPrefix(pData, size, MEMORY_BLOCK_SYS_ALLOCATOR);
}

int CSysAllocator::Deallocate(void* pData)
{
    const WORD* pPointerInfo = reinterpret_cast<const WORD*>(pData) - 1;
    GUT_ASSERT(*pPointerInfo == MEMORY_BLOCK_SYS_ALLOCATOR);
    // Read before free, since the size lies in the buffer.
    int iSize = static_cast<int>(GetPrefixedSize(pData) + NUM_MEMORY_BLOCK_HEADER_BYTES);
    GUT_ASSERT(iSize > 0);
    std::free(GetPrefixedBuffer(pData));
    m_Counter.Remove(iSize);
    return iSize;
}

int CSysAllocator::GetDataSize(void* pData) const
{
    const WORD* pPointerInfo = reinterpret_cast<const WORD*>(pData) - 1;
    GUT_ASSERT(*pPointerInfo == MEMORY_BLOCK_SYS_ALLOCATOR);
    int iSize = static_cast<int>(GetPrefixedSize(pData) + NUM_MEMORY_BLOCK_HEADER_BYTES);
    GUT_ASSERT(iSize > 0);
    return iSize - NUM_MEMORY_BLOCK_HEADER_BYTES;
}
} // namespace KLib::Memory
