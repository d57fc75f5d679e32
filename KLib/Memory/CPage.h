#pragma once
// One 65,520-byte page cut into equal blocks with an index-linked free list. The header of block i lies
// in the last two bytes of block i - 1, so block 0 is never handed out; after the blocks come one u16
// link per block, then the trailer {u16 pool index, u16 page index}.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstring>

namespace KLib::Memory
{
class CPage
{
public:
    enum
    {
        PAGE_BYTES = 65520,
        PAGE_BLOCK_BYTES = 65516,
        MAX_NUM_BLOCKS = 65534,
        BLOCK_IDX_INUSE = 0xFFFF
    };

    CPage() = default;
    // Copies share the buffer: a page is moved member by member when its pool's page list grows.
    virtual ~CPage() = default;

    bool Init(int iPoolIdx, int iPageIdx, int iBlockSize);
    void Release();
    void* Allocate();
    void Deallocate(void* pData);

    bool IsFull() const { return m_iNumFreeBlocks == 0; }
    bool IsEmpty() const { return m_iNumFreeBlocks == m_iNumBlocks; }
    int NumBlocks() const { return m_iNumBlocks; }
    int NumFreeBlocks() const { return m_iNumFreeBlocks; }
    int GetBlockSize() const { return m_iBlockSize; }
    void SetPageIdx(int iPageIdx);
    int GetPageIdx() const { return m_pTrailer ? LoadWord(m_pTrailer + 1) : -1; }
    int GetPoolIdx() const { return m_pTrailer ? LoadWord(m_pTrailer) : -1; }

    BYTE* GetData() const { return m_pData; }
    WORD* GetDataInfo() const { return m_pDataInfo; }
    WORD* GetTrailer() const { return m_pTrailer; }

private:
    // Links and trailer follow the blocks, so with an odd block size they sit at odd addresses.
    static WORD LoadWord(const WORD* p)
    {
        WORD w;
        std::memcpy(&w, p, sizeof(w));
        return w;
    }
    static void StoreWord(WORD* p, WORD w) { std::memcpy(p, &w, sizeof(w)); }

    BYTE* m_pData = nullptr;
    WORD* m_pDataInfo = nullptr;
    WORD* m_pTrailer = nullptr;
    WORD m_iBlockSize = 0;
    WORD m_iNumBlocks = 0;
    WORD m_iNumFreeBlocks = 0;
    WORD m_iNextAvailableBlockIdx = 0;
    // ceil(2^32 / block size): offset x this >> 32 is offset / block size, exactly for every offset and
    // block size below 2^16, without a division on the release path.
    uint32_t m_uBlockReciprocal = 0;
};
} // namespace KLib::Memory
