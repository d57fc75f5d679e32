#pragma once
// A named allocator that grows up to 32 pools on demand, sized to the requests it sees.
#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CPagingRecord.h"
#include "KLib/Memory/CPool.h"

#include <string>

namespace KLib::Memory
{
class CObjectAllocator
{
public:
    enum
    {
        MAX_NUM_POOLS = 32,
        // Pools hold blocks up to the pool allocator's largest size; larger requests use the system
        // allocator.
        MAX_POOL_BLOCK_SIZE = 4096
    };

    CObjectAllocator() = default;
    CObjectAllocator(const CObjectAllocator&) = delete;
    CObjectAllocator& operator=(const CObjectAllocator&) = delete;
    virtual ~CObjectAllocator() = default;

    bool Init(const char* pName, int iGranularity, BYTE bCheck);
    void* Allocate(int iSizeInBytes, int& iBlockSize);
    int Deallocate(void* pData, BYTE bFlag);
    int GetDataSize(void* pData);

    void SetCheck(BYTE bCheck) { m_bCheck = bCheck; }
    BYTE GetCheck() const { return m_bCheck; }
    int GetSkipCount() const { return m_iSkipCount; }
    void SetSkipCount(int iSkip) { m_iSkipCount = iSkip; }
    const char* GetName() const { return m_sName.c_str(); }
    int GetNumPools() const { return m_iNumPools; }
    // Block size of the pool at position i in size order.
    int GetPoolSize(int i) const { return m_iaPoolSize[i]; }
    CMemoryUsageCounter& GetCounter() { return m_Counter; }

private:
    int _AddPool(int iSize);
    void _ReadTrailer(void* pData, int& iPoolIdx, int& iPageIdx, bool bSizeQuery);

    CPool m_aPools[MAX_NUM_POOLS];
    std::basic_string<char, std::char_traits<char>, CDirectAllocatorT<char>> m_sName;
    CMemoryUsageCounter m_Counter;
    CPagingRecord m_PagingRecord;
    int m_iNumPools = 0;
    int m_iaPoolSize[MAX_NUM_POOLS] = {};
    CPool* m_paPools[MAX_NUM_POOLS] = {};
    int m_iGranularity = 16;
    int m_iSkipCount = -1;
    BYTE m_bCheck = 0;
};
} // namespace KLib::Memory
