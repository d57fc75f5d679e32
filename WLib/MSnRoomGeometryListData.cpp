/*
 * Turns a room's materials, vertices and faces into one block of bytes and back. Saving measures
 * the lists with a null buffer, fills a buffer of that size and passes it on to be compressed.
 * Loading inflates the block, rebuilds the lists in the same fixed order and accepts them only if
 * they use up the whole block. Both directions go through a pair of list helpers that put a 32-bit
 * count before the items.
 */
#include "WLib/MSnRoomGeometryListData.h"

#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCompressedBlock.h"

#include <cstring>
#include <vector>

namespace
{
typedef GUtListData* (*ItemFromBuffer)(const BYTE*, int, int&);

// With a null buffer the items only report their sizes, so measuring and writing follow the same
// path and must give the same total.
int WriteList(GUtLList& list, BYTE* pBuffer)
{
    int iSize = 4;
    const int32_t iCount = list.GetCount();
    if (pBuffer)
        std::memcpy(pBuffer, &iCount, 4);
    for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
        iSize += p->WriteToBuffer(pBuffer ? pBuffer + iSize : nullptr);
    return iSize;
}

int ReadList(GUtLList& list, ItemFromBuffer pCreate, int iMinItem, const BYTE* pBuffer, int iSize)
{
    if (iSize < 4)
        return -1;
    int32_t iCount = 0;
    std::memcpy(&iCount, pBuffer, 4);
    // Each item is taken to need at least iMinItem bytes, so an impossible count is refused before
    // any item is made: with 20 bytes and a minimum of 4, at most (20 - 4) / 4 = 4 items pass.
    if (iCount < 0 || iCount > (iSize - 4) / iMinItem)
        return -1;
    int iPos = 4;
    for (int32_t i = 0; i < iCount; ++i)
    {
        // The factory makes an empty item; the item reads its own body.
        int iHead = 0;
        GUtListData* p = pCreate(pBuffer + iPos, iSize - iPos, iHead);
        const int iUsed = p ? p->ReadFromBuffer(pBuffer + iPos, iSize - iPos) : -1;
        // The failed item is not in the list yet, so it is deleted here; items added before it
        // stay until the caller clears the lists.
        if (iUsed <= 0 || iUsed > iSize - iPos)
        {
            delete p;
            return -1;
        }
        list.Add(p);
        iPos += iUsed;
    }
    return iPos;
}
} // namespace

int MSnRoomGeometryListData::WriteToBuffer(BYTE* pBuffer)
{
    int iSize = WriteList(m_MaterialList, pBuffer);
    iSize += WriteList(m_VertexList, pBuffer ? pBuffer + iSize : nullptr);
    iSize += WriteList(m_FaceList, pBuffer ? pBuffer + iSize : nullptr);
    return iSize;
}

int MSnRoomGeometryListData::ReadFromBuffer(const BYTE* pBuffer, int iSize)
{
    m_MaterialList.Clear();
    m_VertexList.Clear();
    m_FaceList.Clear();
    int iPos = 0;
    const ItemFromBuffer apCreate[3] = {GGxMaterialListData::CreateFromBuffer,
                                        GGxVertexListData::CreateFromBuffer,
                                        GGxFaceListData::CreateFromBuffer};
    GUtLList* apList[3] = {&m_MaterialList, &m_VertexList, &m_FaceList};
    for (int i = 0; i < 3; ++i)
    {
        const int iUsed = ReadList(*apList[i], apCreate[i], 4, pBuffer + iPos, iSize - iPos);
        if (iUsed < 0)
        {
            m_MaterialList.Clear();
            m_VertexList.Clear();
            m_FaceList.Clear();
            return -1;
        }
        iPos += iUsed;
    }
    return iPos;
}

void MSnRoomGeometryListData::Save(FILE* pFile)
{
    const int iSize = WriteToBuffer(nullptr);
    std::vector<BYTE> buffer(static_cast<size_t>(iSize));
    const int ulSrcLen = WriteToBuffer(buffer.data());
    const int ulSrcSize = iSize;
    GUT_ASSERT(ulSrcLen == ulSrcSize);
    if (!MSnWriteCompressedBlock(pFile, buffer.data(), static_cast<uint32_t>(iSize)))
    {
        debug_out.DisplayMsg(1, 1, "MSnRoomGeometryListData::Save() error !",
                             "Compress Room geometry Data fail !");
        GUT_ASSERT(0);
    }
}

int MSnRoomGeometryListData::Load(FILE* pFile)
{
    std::vector<BYTE> inflated;
    const BOOL bRead = MSnReadCompressedBlock(pFile, inflated);
    const int iSize = static_cast<int>(inflated.size());
    // Bytes left over after the third list are a failure too, although ReadFromBuffer itself
    // accepts them.
    if (!bRead || ReadFromBuffer(inflated.data(), iSize) != iSize)
    {
        m_MaterialList.Clear();
        m_VertexList.Clear();
        m_FaceList.Clear();
        debug_out.DisplayMsg(1, 1, "MSnRoomGeometryListData::Load() error !",
                             "Uncompress Room geometry Data fail !");
        return 0;
    }
    return 1;
}
