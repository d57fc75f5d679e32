#include "KLib/Utility/GUtLList.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <cstdint>
#include <cstring>

namespace
{
void PutInt32(BYTE* p, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<BYTE>(u);
    p[1] = static_cast<BYTE>(u >> 8);
    p[2] = static_cast<BYTE>(u >> 16);
    p[3] = static_cast<BYTE>(u >> 24);
}

int32_t GetInt32(const BYTE* p)
{
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

// Items may store no bytes at all, so a count may pass the bytes left by this many; it still bounds
// what a lying count can make the reader create.
const int kMaxItemsWithoutBytes = 65536;

bool IsCountPossible(int iCount, long lBytesLeft)
{
    return iCount >= 0 && (lBytesLeft < 0 || iCount <= lBytesLeft + kMaxItemsWithoutBytes);
}

// Bytes from the stream's position to its end, or -1 when the stream cannot seek.
long BytesLeft(FILE* pFile)
{
    long lPos = std::ftell(pFile);
    if (lPos < 0 || std::fseek(pFile, 0, SEEK_END) != 0)
        return -1;
    long lEnd = std::ftell(pFile);
    std::fseek(pFile, lPos, SEEK_SET);
    return lEnd < lPos ? -1 : lEnd - lPos;
}

template <class T> int CompareValues(const void* pFirst, const void* pSecond)
{
    T a = *static_cast<const T*>(pFirst);
    T b = *static_cast<const T*>(pSecond);
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    return -1;
}
} // namespace

int GUtCompareInt(const void* pFirst, const void* pSecond)
{
    return CompareValues<int>(pFirst, pSecond);
}

int GUtCompareFloat(const void* pFirst, const void* pSecond)
{
    return CompareValues<float>(pFirst, pSecond);
}

int GUtCompareDouble(const void* pFirst, const void* pSecond)
{
    return CompareValues<double>(pFirst, pSecond);
}

// ---------------------------------------------------------------------------------------------------------

GUtListData::GUtListData() : m_pName(nullptr), m_bDeleteNext(TRUE), m_pNext(nullptr) {}

GUtListData::~GUtListData()
{
    // A long detached chain is destroyed one item after the other, not by nested destructor calls.
    GUtListData* p = m_bDeleteNext ? m_pNext : nullptr;
    m_pNext = nullptr;
    while (p)
    {
        GUtListData* pNext = p->m_bDeleteNext ? p->m_pNext : nullptr;
        p->m_pNext = nullptr;
        delete p;
        p = pNext;
    }
}

void GUtListData::WriteHead(FILE*) {}
void GUtListData::Write(FILE*) {}
void GUtListData::Read(FILE*) {}
int GUtListData::WriteHeadToBuffer(BYTE*)
{
    return 0;
}
int GUtListData::WriteToBuffer(BYTE*)
{
    return 0;
}
int GUtListData::ReadFromBuffer(const BYTE*, int)
{
    return 0;
}

GUtStringListData::GUtStringListData()
{
    SetName(&m_String);
}

GUtStringListData::GUtStringListData(const GUtString& sText) : m_String(sText)
{
    SetName(&m_String);
}

// ---------------------------------------------------------------------------------------------------------

GUtLList::GUtLList(BOOL bBuildIndex, BOOL bAutoIndex)
    : m_pStartList(nullptr), m_pEndList(nullptr), m_ppIndex(nullptr), m_iCount(0), m_iIndexCapacity(0),
      m_bOwnItems(1), m_bAutoIndex(bAutoIndex ? 1 : 0), m_iCurIndex(-1), m_pCurList(nullptr)
{
    if (bBuildIndex)
        BuildIndex();
}

GUtLList::GUtLList(const GUtLList& o)
    : m_pStartList(o.m_pStartList), m_pEndList(o.m_pEndList), m_ppIndex(nullptr), m_iCount(o.m_iCount),
      m_iIndexCapacity(0), m_bOwnItems(0), m_bAutoIndex(o.m_bAutoIndex), m_bBorrowed(1),
      m_iCurIndex(o.m_iCurIndex), m_pCurList(o.m_pCurList)
{
}

GUtLList::~GUtLList()
{
    _Release();
}

void GUtLList::_Release()
{
    DropIndex();
    GUtListData* p = m_bBorrowed ? nullptr : m_pStartList;
    m_bBorrowed = 0;
    while (p)
    {
        GUtListData* pNext = p->m_pNext;
        p->m_pNext = nullptr;
        if (m_bOwnItems)
            delete p;
        p = pNext;
    }
    m_pStartList = nullptr;
    m_pEndList = nullptr;
    m_iCount = 0;
    m_iCurIndex = -1;
    m_pCurList = nullptr;
}

void GUtLList::Clear(BOOL bRebuildIndex)
{
    _Release();
    if (bRebuildIndex)
        BuildIndex();
}

void GUtLList::BuildIndex()
{
    DropIndex();
    m_iIndexCapacity = m_iCount > 0 ? m_iCount / 8 * 8 + 8 : 8;
    m_ppIndex = new GUtListData*[m_iIndexCapacity];
    int i = 0;
    for (GUtListData* p = m_pStartList; p && i < m_iCount; p = p->m_pNext)
        m_ppIndex[i++] = p;
}

void GUtLList::DropIndex()
{
    delete[] m_ppIndex;
    m_ppIndex = nullptr;
    m_iIndexCapacity = 0;
}

void GUtLList::_GrowIndex(int iNeeded)
{
    if (!m_ppIndex || iNeeded < m_iIndexCapacity)
        return;
    int iCapacity = (iNeeded + 1) / 8 * 8 + 8;
    GUtListData** ppNew = new GUtListData*[iCapacity];
    if (m_iCount > 0)
        std::memcpy(ppNew, m_ppIndex, sizeof(GUtListData*) * m_iCount);
    delete[] m_ppIndex;
    m_ppIndex = ppNew;
    m_iIndexCapacity = iCapacity;
}

GUtListData* GUtLList::_ItemAt(int iPos)
{
    if (!m_ppIndex && m_bAutoIndex)
        BuildIndex();
    if (m_ppIndex)
        return m_ppIndex[iPos];
    GUtListData* p = m_pStartList;
    for (int i = 0; p && i < iPos; ++i)
        p = p->m_pNext;
    return p;
}

void GUtLList::Add(GUtListData* pItem)
{
    if (!pItem)
        return;
    pItem->m_pNext = nullptr;
    if (m_iCount > 0)
    {
        GUT_ASSERT(m_pEndList != 0);
        m_pEndList->m_pNext = pItem;
    }
    else
        m_pStartList = pItem;
    m_pEndList = pItem;
    if (m_ppIndex)
    {
        _GrowIndex(m_iCount);
        m_ppIndex[m_iCount] = pItem;
    }
    ++m_iCount;
}

void GUtLList::Insert(int iPos, GUtListData* pItem)
{
    if (!pItem)
        return;
    if (iPos >= m_iCount)
    {
        Add(pItem);
        return;
    }
    if (iPos <= 0)
    {
        iPos = 0;
        pItem->m_pNext = m_pStartList;
        m_pStartList = pItem;
        if (m_iCount == 0)
            m_pEndList = pItem;
    }
    else
    {
        GUtListData* pTmpList2 = _ItemAt(iPos - 1);
        GUT_ASSERT(pTmpList2 != 0);
        pItem->m_pNext = pTmpList2->m_pNext;
        pTmpList2->m_pNext = pItem;
    }
    if (m_iCurIndex >= iPos)
        ++m_iCurIndex;
    if (m_ppIndex)
    {
        _GrowIndex(m_iCount);
        std::memmove(m_ppIndex + iPos + 1, m_ppIndex + iPos, sizeof(GUtListData*) * (m_iCount - iPos));
        m_ppIndex[iPos] = pItem;
    }
    ++m_iCount;
}

void GUtLList::AppendChain(GUtListData* pFirst)
{
    if (!pFirst)
        return;
    int iLength = 1;
    GUtListData* pLast = pFirst;
    while (pLast->m_pNext)
    {
        pLast = pLast->m_pNext;
        ++iLength;
    }
    if (m_iCount > 0)
    {
        GUT_ASSERT(m_pEndList != 0);
        m_pEndList->m_pNext = pFirst;
    }
    else
        m_pStartList = pFirst;
    m_pEndList = pLast;
    if (m_ppIndex)
    {
        _GrowIndex(m_iCount + iLength);
        int i = m_iCount;
        for (GUtListData* p = pFirst; p; p = p->m_pNext)
            m_ppIndex[i++] = p;
    }
    m_iCount += iLength;
}

void GUtLList::AppendCopy(GUtLList* pSource, GUtListCloneFunc pClone)
{
    if (!pSource || !pClone)
        return;
    BOOL bHadIndex = HasIndex();
    DropIndex();
    // Only the items there at the start are copied, so copying a list onto itself ends.
    int iCount = pSource->m_iCount;
    GUtListData* p = pSource->m_pStartList;
    for (int i = 0; i < iCount && p; ++i, p = p->m_pNext)
    {
        GUtListData* pNew = nullptr;
        pClone(pNew, p);
        Add(pNew);
    }
    if (bHadIndex)
        BuildIndex();
}

void GUtLList::_Unlink(GUtListData* pItem, GUtListData* pPrev, int iPos)
{
    if (pItem == m_pEndList)
        m_pEndList = pPrev;
    if (pPrev)
        pPrev->m_pNext = pItem->m_pNext;
    else
        m_pStartList = pItem->m_pNext;
    if (m_ppIndex)
        std::memmove(m_ppIndex + iPos, m_ppIndex + iPos + 1, sizeof(GUtListData*) * (m_iCount - iPos - 1));
    // Taking out the cursor item leaves the cursor on its predecessor, so GetNext continues after it.
    if (m_iCurIndex >= iPos)
        --m_iCurIndex;
    if (pItem == m_pCurList)
        m_pCurList = pPrev;
    pItem->m_pNext = nullptr;
    --m_iCount;
    if (m_iCount == 0)
    {
        m_pStartList = nullptr;
        m_pEndList = nullptr;
        m_iCurIndex = -1;
        m_pCurList = nullptr;
    }
}

GUtListData* GUtLList::Remove(GUtListData* pItem)
{
    if (!pItem || m_iCount == 0)
        return nullptr;
    GUtListData* pPrev = nullptr;
    int i = 0;
    for (GUtListData* p = m_pStartList; p; pPrev = p, p = p->m_pNext, ++i)
    {
        if (p == pItem)
        {
            _Unlink(p, pPrev, i);
            return p;
        }
    }
    return nullptr;
}

GUtListData* GUtLList::Remove(int iPos)
{
    if (m_iCount == 0 || iPos < 0 || iPos >= m_iCount)
        return nullptr;
    GUtListData* pTempList3 = nullptr;
    GUtListData* p = m_pStartList;
    if (iPos > 0)
    {
        pTempList3 = _ItemAt(iPos - 1);
        GUT_ASSERT(pTempList3 != 0);
        p = pTempList3->m_pNext;
    }
    _Unlink(p, pTempList3, iPos);
    return p;
}

BOOL GUtLList::Delete(GUtListData* pItem)
{
    GUtListData* p = Remove(pItem);
    if (!p)
        return FALSE;
    delete p;
    return TRUE;
}

BOOL GUtLList::Delete(int iPos)
{
    GUtListData* p = Remove(iPos);
    if (!p)
        return FALSE;
    delete p;
    return TRUE;
}

BOOL GUtLList::DeleteList(int iIdx, int iCount)
{
    if (m_iCount == 0)
        return FALSE;
    if (iIdx < 0 || iCount < 0)
    {
        debug_out.DisplayMsg(1, 2, "GUtLList::DeleteList warning !",
                             "iIdx or iCount is illeagle(iIdx:%d, iCount:%d)", iIdx, iCount);
        return FALSE;
    }
    if (iIdx >= m_iCount || int64_t(iIdx) + iCount > m_iCount)
    {
        debug_out.DisplayMsg(1, 2, "GUtLList::DeleteList warning !",
                             "iIdx or iCount is out of bound(iIdx:%d, iCount:%d, listLen:%d)", iIdx, iCount,
                             m_iCount);
        return FALSE;
    }
    if (iCount == 0)
        return TRUE;

    GUtListData* pPrev = iIdx > 0 ? _ItemAt(iIdx - 1) : nullptr;
    GUtListData* p = pPrev ? pPrev->m_pNext : m_pStartList;
    int iEnd = iIdx + iCount;

    BOOL bCursorInRun = m_iCurIndex >= iIdx && m_iCurIndex < iEnd;
    if (bCursorInRun)
        m_iCurIndex = iIdx - 1 < -1 ? -1 : iIdx - 1;
    else if (m_iCurIndex >= iEnd)
        m_iCurIndex = m_iCurIndex - iCount < -1 ? -1 : m_iCurIndex - iCount;

    for (int i = 0; i < iCount && p; ++i)
    {
        GUtListData* pNext = p->m_pNext;
        if (p == m_pCurList)
            m_pCurList = pPrev;
        p->m_pNext = nullptr;
        delete p;
        p = pNext;
    }
    if (pPrev)
        pPrev->m_pNext = p;
    else
        m_pStartList = p;
    if (iEnd == m_iCount)
        m_pEndList = pPrev;
    if (m_ppIndex)
        std::memmove(m_ppIndex + iIdx, m_ppIndex + iEnd, sizeof(GUtListData*) * (m_iCount - iEnd));
    m_iCount -= iCount;
    if (m_iCount <= 0)
    {
        m_iCount = 0;
        m_pStartList = nullptr;
        m_pEndList = nullptr;
        m_iCurIndex = -1;
        m_pCurList = nullptr;
    }
    return TRUE;
}

void GUtLList::Sort(GUtListCompareFunc pCompare)
{
    if (m_iCount == 0 || !pCompare)
        return;
    BOOL bHadIndex = HasIndex();
    DropIndex();

    // Selection sort by relinking: the earliest of equal keys is taken first, so the order is stable.
    GUtListData* pRest = m_pStartList;
    GUtListData* pSortedEnd = nullptr;
    m_pStartList = nullptr;
    while (pRest)
    {
        GUtListData* pMin = pRest;
        GUtListData* pMinPrev = nullptr;
        for (GUtListData *pPrev = pRest, *p = pRest->m_pNext; p; pPrev = p, p = p->m_pNext)
        {
            if (pCompare(pMin->m_pName, p->m_pName) == 1)
            {
                pMin = p;
                pMinPrev = pPrev;
            }
        }
        if (pMinPrev)
            pMinPrev->m_pNext = pMin->m_pNext;
        else
            pRest = pMin->m_pNext;
        pMin->m_pNext = nullptr;
        if (pSortedEnd)
            pSortedEnd->m_pNext = pMin;
        else
            m_pStartList = pMin;
        pSortedEnd = pMin;
    }
    m_pEndList = pSortedEnd;

    // The cursor stays on its item, at that item's new position.
    if (m_pCurList)
    {
        int i = 0;
        for (GUtListData* p = m_pStartList; p && p != m_pCurList; p = p->m_pNext)
            ++i;
        m_iCurIndex = i;
    }
    if (bHadIndex)
        BuildIndex();
}

GUtListData* GUtLList::GetAt(int iPos)
{
    if (m_iCount == 0 || iPos < 0 || iPos >= m_iCount)
        return nullptr;
    return _ItemAt(iPos);
}

GUtListData* GUtLList::GetLast()
{
    if (m_iCount == 0)
        return nullptr;
    return _ItemAt(m_iCount - 1);
}

GUtListData* GUtLList::_ClearCursor()
{
    m_iCurIndex = -1;
    m_pCurList = nullptr;
    return nullptr;
}

GUtListData* GUtLList::SetCurrent(int iPos)
{
    if (m_iCount == 0 || iPos < 0 || iPos >= m_iCount)
        return _ClearCursor();
    m_iCurIndex = iPos;
    m_pCurList = _ItemAt(iPos);
    return m_pCurList;
}

void GUtLList::SetCurrent(GUtListData* pItem)
{
    int i = 0;
    for (GUtListData* p = m_pStartList; p; p = p->m_pNext, ++i)
    {
        if (p == pItem)
        {
            m_iCurIndex = i;
            m_pCurList = p;
            return;
        }
    }
    m_iCurIndex = m_iCount;
    m_pCurList = nullptr;
}

GUtListData* GUtLList::SetCurrentLast()
{
    if (m_iCount == 0)
        return _ClearCursor();
    m_iCurIndex = m_iCount - 1;
    m_pCurList = _ItemAt(m_iCurIndex);
    return m_pCurList;
}

GUtListData* GUtLList::GetFirst()
{
    if (m_iCount == 0)
        return _ClearCursor();
    m_iCurIndex = 0;
    m_pCurList = m_pStartList;
    return m_pCurList;
}

GUtListData* GUtLList::GetNext()
{
    if (m_iCount == 0)
        return _ClearCursor();
    if (!m_pCurList)
        return GetFirst();
    ++m_iCurIndex;
    m_pCurList = m_pCurList->m_pNext;
    if (!m_pCurList)
        m_iCurIndex = m_iCount;
    return m_pCurList;
}

GUtListData* GUtLList::Find(const void* pKey, GUtListCompareFunc pCompare)
{
    if (m_iCount == 0)
        return _ClearCursor();
    m_iCurIndex = 0;
    m_pCurList = nullptr;
    return FindNext(pKey, pCompare);
}

GUtListData* GUtLList::FindNext(const void* pKey, GUtListCompareFunc pCompare)
{
    if (m_iCount == 0)
        return _ClearCursor();
    int i = 0;
    GUtListData* p = m_pStartList;
    if (m_pCurList)
    {
        i = m_iCurIndex + 1;
        p = m_pCurList->m_pNext;
    }
    for (; p; p = p->m_pNext, ++i)
    {
        if (pCompare && pCompare(p->m_pName, pKey) == 0)
        {
            m_iCurIndex = i;
            m_pCurList = p;
            return p;
        }
    }
    m_iCurIndex = m_iCount;
    m_pCurList = nullptr;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------

void GUtLList::Write(FILE* pFile)
{
    if (!pFile)
        return;
    int iSavedIndex = m_iCurIndex;
    GUtListData* pSavedItem = m_pCurList;
    BYTE abCount[4];
    PutInt32(abCount, m_iCount);
    std::fwrite(abCount, 1, 4, pFile);
    for (GUtListData* p = GetFirst(); p; p = GetNext())
        p->WriteHead(pFile);
    for (GUtListData* p = GetFirst(); p; p = GetNext())
        p->Write(pFile);
    m_iCurIndex = iSavedIndex;
    m_pCurList = pSavedItem;
}

BOOL GUtLList::Read(GUtListFileFactory pFactory, FILE* pFile)
{
    if (!pFactory || !pFile)
        return FALSE;
    int iSavedIndex = m_iCurIndex;
    GUtListData* pSavedItem = m_pCurList;
    BOOL bOK = TRUE;
    BYTE abCount[4];
    if (std::fread(abCount, 1, 4, pFile) != 4)
        bOK = FALSE;
    int iCount = bOK ? GetInt32(abCount) : 0;
    long lLeft = bOK ? BytesLeft(pFile) : -1;
    if (!bOK || !IsCountPossible(iCount, lLeft))
    {
        debug_out.DisplayMsg(1, 1, "GUtLList::Read() error !", "bad item count (%d)", iCount);
        bOK = FALSE;
    }
    for (int i = 0; bOK && i < iCount; ++i)
    {
        Add(pFactory(pFile));
        // A file that ends inside the heads is refused instead of calling the factory on nothing.
        if (std::ferror(pFile) || std::feof(pFile))
        {
            debug_out.DisplayMsg(1, 1, "GUtLList::Read() error !", "file ends after %d of %d items", i + 1,
                                 iCount);
            bOK = FALSE;
        }
    }
    if (bOK)
    {
        for (GUtListData* p = GetFirst(); p; p = GetNext())
            p->Read(pFile);
        if (std::ferror(pFile) || std::feof(pFile))
        {
            debug_out.DisplayMsg(1, 1, "GUtLList::Read() error !", "file ends inside the items");
            bOK = FALSE;
        }
    }
    m_iCurIndex = iSavedIndex;
    m_pCurList = pSavedItem;
    return bOK;
}

int GUtLList::WriteToBuffer(BYTE* pBuffer)
{
    int iSavedIndex = m_iCurIndex;
    GUtListData* pSavedItem = m_pCurList;
    if (pBuffer)
        PutInt32(pBuffer, m_iCount);
    int iOffset = 4;
    for (GUtListData* p = GetFirst(); p; p = GetNext())
        iOffset += p->WriteHeadToBuffer(pBuffer ? pBuffer + iOffset : nullptr);
    for (GUtListData* p = GetFirst(); p; p = GetNext())
        iOffset += p->WriteToBuffer(pBuffer ? pBuffer + iOffset : nullptr);
    m_iCurIndex = iSavedIndex;
    m_pCurList = pSavedItem;
    return iOffset;
}

int GUtLList::ReadFromBuffer(GUtListBufferFactory pFactory, const BYTE* pBuffer, int iSize)
{
    if (!pFactory || !pBuffer || iSize < 4)
    {
        debug_out.DisplayMsg(1, 1, "GUtLList::ReadFromBuffer() error !", "buffer too short (%d)", iSize);
        return -1;
    }
    int iCount = GetInt32(pBuffer);
    if (!IsCountPossible(iCount, iSize - 4))
    {
        debug_out.DisplayMsg(1, 1, "GUtLList::ReadFromBuffer() error !", "bad item count (%d)", iCount);
        return -1;
    }
    int iSavedIndex = m_iCurIndex;
    GUtListData* pSavedItem = m_pCurList;
    int iResult = _ReadItemsFromBuffer(pFactory, pBuffer, iSize, iCount);
    if (iResult < 0)
        debug_out.DisplayMsg(1, 1, "GUtLList::ReadFromBuffer() error !", "items run past the buffer (%d)",
                             iSize);
    m_iCurIndex = iSavedIndex;
    m_pCurList = pSavedItem;
    return iResult;
}

int GUtLList::_ReadItemsFromBuffer(GUtListBufferFactory pFactory, const BYTE* pBuffer, int iSize, int iCount)
{
    int iOffset = 4;
    for (int i = 0; i < iCount; ++i)
    {
        int iUsed = 0;
        GUtListData* pItem = pFactory(pBuffer + iOffset, iSize - iOffset, iUsed);
        if (iUsed < 0 || iUsed > iSize - iOffset)
        {
            delete pItem;
            return -1;
        }
        iOffset += iUsed;
        Add(pItem);
    }
    for (GUtListData* p = GetFirst(); p; p = GetNext())
    {
        int iUsed = p->ReadFromBuffer(pBuffer + iOffset, iSize - iOffset);
        if (iUsed < 0 || iUsed > iSize - iOffset)
            return -1;
        iOffset += iUsed;
    }
    return iOffset;
}
