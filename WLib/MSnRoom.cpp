/*
 * Implements the two kinds of cell that divide a space: rooms, which carry render geometry and
 * object lists, and block rooms, which carry the floor, slope and water faces for surface and hit
 * queries. Both are measured, written to a buffer and saved as one compressed block; a load checks
 * indices against the parent space's counts, so those must be set before. Streamed room geometry
 * passes from LoadRound through OnLoadResult to CreateRenderNode, and Show asks for it again once
 * the release countdown is 0. Floor, water and hit-test results go through flags and triangle
 * slots in the universe's shared terrain data, so a later query overwrites an earlier one.
 */
#include "WLib/MSnRoom.h"

#include "KLib/3D/G3DXoNode.h"
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnCompressedBlock.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// Copying the bytes keeps the read valid at any address, aligned or not. The value is taken in the
// machine's own byte order, as PutI32 writes it.
int32_t GetI32(const BYTE* p)
{
    int32_t i;
    std::memcpy(&i, p, 4);
    return i;
}

void PutI32(BYTE* p, int32_t i)
{
    std::memcpy(p, &i, 4);
}

// A face list: count, then the indices when the count is above 0; each index below iLimit.
int ReadFaces(const BYTE* pBuffer, int iSize, int iLimit, int& riCount, int*& rpFaces)
{
    // Returns the bytes used, or -1 for a broken list. The outputs are set only on success with a
    // count above 0, so the caller must have emptied them before.
    if (iSize < 4)
        return -1;
    const int32_t iCount = GetI32(pBuffer);
    if (iCount <= 0)
        return 4;
    // Dividing the remaining size, instead of multiplying the count, keeps a huge stored count
    // from overflowing. With 20 bytes left at most (20 - 4) / 4 = 4 indices fit.
    if (iCount > (iSize - 4) / 4)
        return -1;
    int* p = new (std::nothrow) int[static_cast<size_t>(iCount)];
    if (!p)
        return -1;
    for (int32_t i = 0; i < iCount; ++i)
    {
        p[i] = GetI32(pBuffer + 4 + 4 * i);
        if (p[i] < 0 || p[i] >= iLimit)
        {
            delete[] p;
            return -1;
        }
    }
    riCount = iCount;
    rpFaces = p;
    return 4 + 4 * iCount;
}

// With a null buffer only the size is worked out, which lets the callers measure first and write
// second. Two faces take 4 + 4 * 2 = 12 bytes, an empty list 4.
int WriteFaces(BYTE* pBuffer, int iCount, const int* piFaces)
{
    if (pBuffer)
    {
        PutI32(pBuffer, iCount);
        for (int i = 0; i < iCount; ++i)
            PutI32(pBuffer + 4 + 4 * i, piFaces[i]);
    }
    return 4 + 4 * (iCount > 0 ? iCount : 0);
}

// Null when the room has no space or the lookup finds no universe; callers then skip the step that
// needs one.
MSnUniverse* UniverseOf(MSnSpace* pSpace)
{
    return pSpace ? MSnDominator::GetUniverse(pSpace->BelongUniverseIndex(), FALSE) : nullptr;
}
} // namespace

// Neighbour lists.

void MSnNeighbourList::Clear()
{
    // Both arrays are allocated and freed together, and a null m_pIndices stands for the empty
    // list, so the pointers are reset for the next Clear or Count.
    delete[] m_pIndices;
    delete[] m_pBands;
    m_pIndices = nullptr;
    m_pBands = nullptr;
}

int MSnNeighbourList::StoredSize() const
{
    // Slot 0 of the index array holds the count and slot 0 of the band array is a filler, so n
    // neighbours take n + 1 words of 4 bytes and n + 1 single bytes. For n = 3 that is 16 + 4 = 20
    // = 5 * 4.
    return m_pIndices ? 5 * (Count() + 1) : 4;
}

// A null buffer only measures. The layout is the count, the indices widened to 32 bits, then the
// band bytes with their filler; Read expects the same order.
int MSnNeighbourList::Write(BYTE* pBuffer) const
{
    if (!m_pIndices)
    {
        if (pBuffer)
            PutI32(pBuffer, 0);
        return 4;
    }
    const int n = Count();
    if (pBuffer)
    {
        for (int i = 0; i <= n; ++i)
            PutI32(pBuffer + 4 * i, m_pIndices[i]);
        std::memcpy(pBuffer + 4 * (n + 1), m_pBands, static_cast<size_t>(n) + 1);
    }
    return 5 * (n + 1);
}

// Returns the bytes used or -1, and leaves the list empty on failure. A stored count of 0 or less
// is a valid empty list of 4 bytes.
int MSnNeighbourList::Read(const BYTE* pBuffer, int iSize, int iCellCount)
{
    Clear();
    if (iSize < 4)
        return -1;
    const int32_t n = GetI32(pBuffer);
    if (n <= 0)
        return 4;
    // The upper limit is tested first, so n + 1 cannot overflow in the size test behind it.
    if (n > MX_MAX_NEIGHBOUR || static_cast<int64_t>(n + 1) * 5 > iSize)
        return -1;
    for (int32_t i = 1; i <= n; ++i)
    {
        // Seen as unsigned, a negative index becomes a very large one, so a single comparison
        // refuses both ends of the range. The check runs before anything is allocated, so a
        // refusal has nothing to free.
        const uint32_t u = static_cast<uint32_t>(GetI32(pBuffer + 4 * i));
        if (iCellCount <= 0 || u >= static_cast<uint32_t>(iCellCount))
            return -1;
    }
    m_pIndices = new (std::nothrow) uint16_t[static_cast<size_t>(n) + 1];
    m_pBands = new (std::nothrow) uint8_t[static_cast<size_t>(n) + 1];
    if (!m_pIndices || !m_pBands)
    {
        // One of the two allocations may have succeeded; Clear frees it and restores the empty
        // state.
        Clear();
        return -1;
    }
    m_pIndices[0] = static_cast<uint16_t>(n);
    for (int32_t i = 1; i <= n; ++i)
        m_pIndices[i] = static_cast<uint16_t>(GetI32(pBuffer + 4 * i));
    std::memcpy(m_pBands, pBuffer + 4 * (n + 1), static_cast<size_t>(n) + 1);
    return 5 * (n + 1);
}

// Replaces a list by copies of the caller's arrays. The old arrays are freed first, so the sources
// must not point into the same list. A count outside 1 to MX_MAX_NEIGHBOUR leaves the list empty.
static void SetList(MSnNeighbourList& list, int iCount, const uint16_t* pIndices, const uint8_t* pBands)
{
    list.Clear();
    if (iCount <= 0 || iCount > MX_MAX_NEIGHBOUR)
        return;
    list.m_pIndices = new uint16_t[static_cast<size_t>(iCount) + 1];
    list.m_pBands = new uint8_t[static_cast<size_t>(iCount) + 1];
    list.m_pIndices[0] = static_cast<uint16_t>(iCount);
    // The filler byte is given a value because Write copies the band array whole, slot 0 included.
    list.m_pBands[0] = 0;
    for (int i = 0; i < iCount; ++i)
    {
        list.m_pIndices[i + 1] = pIndices[i];
        list.m_pBands[i + 1] = pBands[i];
    }
}

// The stream of a room's geometry.

MSnRoomRawDataStream::MSnRoomRawDataStream(MSnRoom* pRoom) : m_pGeometry(nullptr), pBelongRoom(pRoom)
{
    GUT_ASSERT(pBelongRoom);
    // The geometry comes in a single round, so only round 0 has a file and an offset.
    _m_iLoadRound = 1;
}

MSnRoomRawDataStream::~MSnRoomRawDataStream()
{
    // Geometry is still held here if a round was loaded but OnLoadResult never ran for it.
    delete m_pGeometry;
}

void MSnRoomRawDataStream::SetRound0(const GUtString& sPath, int iOffset)
{
    _m_aiFileID[0] = GUtRawDataStreamManager::GetFileID(sPath);
    _m_aiFileOffset[0] = iOffset;
}

// Reads the geometry from the open file and keeps ownership of it in m_pGeometry; the returned
// pointer only signals success. After a failed read the partly filled object stays until
// OnLoadResult or the destructor deletes it.
void* MSnRoomRawDataStream::LoadRound(int, FILE* pFile)
{
    if (!pFile)
        return nullptr;
    delete m_pGeometry;
    m_pGeometry = new MSnRoomGeometryListData;
    if (!m_pGeometry->Load(pFile))
        return nullptr;
    return m_pGeometry;
}

// Both the round's result and the geometry must be there: after a failed read m_pGeometry is set
// but the result is null, and nothing may be built from it.
void MSnRoomRawDataStream::OnLoadResult(void** ppResults)
{
    if (ppResults && ppResults[0] && m_pGeometry)
        pBelongRoom->CreateRenderNode(m_pGeometry, TRUE);
    else
        debug_out.DisplayMsg(1, 2, "MSnRoomRawDataStream::OnLoadResult() warning !",
                             "Load Room RawData fail !!");
    // The geometry lives only until here, so CreateRenderNode has to take what it needs before it
    // returns.
    delete m_pGeometry;
    m_pGeometry = nullptr;
    GUtRawDataStream::OnLoadResult(ppResults);
}

// Rooms.

MSnRoom::MSnRoom(MSnSpace* pParentSpace)
    : m_iNumTriangle(0), m_fBox{}, m_iReleaseCountdown(-1), m_pParentSpace(pParentSpace), m_pStream(nullptr),
      m_bBSPShow(0), m_bShow(0), m_bObjectsShow(0)
{
    m_pStream = new MSnRoomRawDataStream(this);
}

MSnRoom::~MSnRoom()
{
    // The stream holds a pointer back to this room, so it goes before the room's own state is
    // taken down.
    delete m_pStream;
    m_pStream = nullptr;
    Clear();
    // The object lists point at objects that others own.
    for (GUtLList* pList : {&m_SharedObjects, &m_OwnObjects, &m_Triggers})
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
            static_cast<MSnObjPtrListData*>(p)->m_bOwnObject = FALSE;
}

// Drops the render node, neighbours, box, lighting stamps and show flags. The object lists and the
// release countdown stay as they are, and the parent space is not told that the flags fall to 0.
void MSnRoom::Clear()
{
    _GxIReleaseRoom();
    m_Neighbours.Clear();
    m_iNumTriangle = 0;
    std::memset(m_fBox, 0, sizeof(m_fBox));
    m_RoomLightingStamp.Reset();
    m_ObjectLightingStamp.Reset();
    m_bBSPShow = m_bShow = m_bObjectsShow = 0;
}

void MSnRoom::SetBox(const float* pfBox)
{
    std::memcpy(m_fBox, pfBox, sizeof(m_fBox));
}

void MSnRoom::SetNeighbours(int iCount, const uint16_t* pIndices, const uint8_t* pBands)
{
    SetList(m_Neighbours, iCount, pIndices, pBands);
}

// Turns a distance into the number of leading neighbours whose band has been reached. With a unit
// of 100 and bands 2, 5, 9, a distance of 350 gives u = 3: not below 2 but below 5, so the level
// is 1. A distance of 950 gives u = 9, below none, so the level is 3. The scan stops at the first
// larger band, so the bands are expected in ascending order.
int MSnRoom::QueryLevel(float fDistance)
{
    GUT_ASSERT(m_pParentSpace);
    const int n = m_Neighbours.Count();
    const float fUnit = m_pParentSpace->RoomBandUnit();
    // A space without a positive band unit puts each distance into band 0.
    const float fBands = fUnit > 0.0f ? fDistance / fUnit : 0.0f;
    // Past every band is past the last one.
    if (!(fBands < 256.0f))
        return n;
    // Negative distances count as 0. The conversion to int is in range because values from 256 up,
    // and NaN, have already returned above.
    const int u = fBands > 0.0f ? static_cast<int>(fBands) : 0;
    for (int i = 1; i <= n; ++i)
        if (u < m_Neighbours.m_pBands[i])
            return i - 1;
    return n;
}

// Writes the neighbour list and then the six floats of the box; a null buffer only measures. A
// room with 3 neighbours takes 20 + 24 = 44 bytes.
int MSnRoom::WriteToBuffer(BYTE* pBuffer)
{
    const int iList = m_Neighbours.Write(pBuffer);
    if (pBuffer)
        std::memcpy(pBuffer + iList, m_fBox, 24);
    return iList + 24;
}

// Returns the bytes used or -1. The space must already know its number of rooms, since a neighbour
// index at or above that number is refused.
int MSnRoom::ReadFromBuffer(const BYTE* pBuffer, int iSize)
{
    GUT_ASSERT(m_pParentSpace);
    Clear();
    const int iList = m_Neighbours.Read(pBuffer, iSize, m_pParentSpace->GetNumRoom());
    if (iList < 0 || iSize - iList < 24)
    {
        // The neighbour list may have been read in full before the box turned out to be cut short,
        // so it is dropped again.
        m_Neighbours.Clear();
        return -1;
    }
    std::memcpy(m_fBox, pBuffer + iList, 24);
    return iList + 24;
}

void MSnRoom::_SaveSpaceData(FILE* pFile)
{
    // The first pass measures and the second fills a buffer of exactly that size, so both passes
    // must take the same branches in WriteToBuffer.
    const int ulSrcSize = WriteToBuffer(nullptr);
    std::vector<BYTE> buffer(static_cast<size_t>(ulSrcSize));
    const int ulSrcLen = WriteToBuffer(buffer.data());
    GUT_ASSERT(ulSrcLen == ulSrcSize);
    if (!MSnWriteCompressedBlock(pFile, buffer.data(), static_cast<uint32_t>(ulSrcSize)))
    {
        debug_out.DisplayMsg(1, 1, "MSnRoom::_SaveSpaceData() error !", "Compress Room Data fail !");
        GUT_ASSERT(0);
    }
}

int MSnRoom::_LoadSpaceData(FILE* pFile)
{
    Clear();
    std::vector<BYTE> inflated;
    // The record has to use up the inflated block exactly: leftover bytes count as a failure just
    // like missing ones. An empty block fails too, because ReadFromBuffer then answers -1.
    if (!MSnReadCompressedBlock(pFile, inflated) ||
        ReadFromBuffer(inflated.data(), static_cast<int>(inflated.size())) !=
            static_cast<int>(inflated.size()))
    {
        Clear();
        debug_out.DisplayMsg(1, 1, "MSnSpace::_LoadSpaceData() error !", "Uncompress BlockRoom Data fail !");
        return 0;
    }
    return 1;
}

// Builds the render node and gives it the state it missed: the space's matrix and the current show
// flag, which may have changed while the geometry was being loaded. Streamed geometry starts the
// release countdown; geometry supplied directly gets -1 instead.
void MSnRoom::CreateRenderNode(MSnRoomGeometryListData* pGeometry, BOOL bStreamed)
{
    GUT_ASSERT(m_pParentSpace);
    m_iNumTriangle = _GxICreateRoom(pGeometry);
    GxIMSnRoom::SetMatrix(m_pParentSpace->GM());
    GxIMSnRoom::SetVisible(m_bShow);
    m_iReleaseCountdown = bStreamed ? MX_ROOM_RELEASE_COUNTDOWN : -1;
}

void MSnRoom::ReleaseRenderNode()
{
    _GxIReleaseRoom();
    m_iNumTriangle = 0;
    // New geometry comes without the applied colours, so the stamps must not claim that this
    // environment has already been applied.
    m_RoomLightingStamp.Reset();
    m_ObjectLightingStamp.Reset();
}

// Shared walker for both kinds of switching. Records without an object are passed over, and gates
// are left untouched unless bIncludeGates is set.
void MSnRoom::_ShowList(GUtLList* pList, BYTE bShow, BYTE bIncludeGates, BOOL bBSP)
{
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
    {
        MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (!pObject || (!bIncludeGates && pObject->NodeExNumber() == MCLSNUM_GATE))
            continue;
        if (bBSP)
            pObject->BSPShow(bShow);
        else
            pObject->Show(bShow, -1, 2);
    }
}

void MSnRoom::ShowObjects(BYTE bShow, BYTE bIncludeGates)
{
    // The remembered state does not include the gate flag, so repeating the same bShow with
    // another bIncludeGates changes nothing.
    if (bShow == m_bObjectsShow)
        return;
    m_bObjectsShow = bShow;
    _ShowList(&m_SharedObjects, bShow, bIncludeGates, FALSE);
    _ShowList(&m_OwnObjects, bShow, bIncludeGates, FALSE);
}

// Keeps no state of its own; BSPShow decides whether a call is needed. Triggers are left out here
// as in ShowObjects.
void MSnRoom::BSPShowObjects(BYTE bShow, BYTE bIncludeGates)
{
    _ShowList(&m_SharedObjects, bShow, bIncludeGates, TRUE);
    _ShowList(&m_OwnObjects, bShow, bIncludeGates, TRUE);
}

void MSnRoom::ShowSharedObjects(BYTE bShow, BYTE bIncludeGates)
{
    // Goes past m_bObjectsShow without reading or changing it, so a later ShowObjects still acts
    // on the state it last set itself.
    _ShowList(&m_SharedObjects, bShow, bIncludeGates, FALSE);
}

void MSnRoom::BSPShowSharedObjects(BYTE bShow, BYTE bIncludeGates)
{
    _ShowList(&m_SharedObjects, bShow, bIncludeGates, TRUE);
}

// Switches objects first, then the room's geometry, then lighting. Hiding takes the gates along
// whatever bIncludeGates says, while showing objects needs bShow to be exactly 1 and bWithObjects
// set.
void MSnRoom::Show(BYTE bShow, BYTE bIncludeGates, BYTE bWithObjects)
{
    GUT_ASSERT(m_pParentSpace);
    BOOL bNewlyShown = FALSE;
    if (bShow == 0)
        ShowObjects(0, 1);
    else if (bShow == 1 && bWithObjects)
    {
        ShowObjects(1, bIncludeGates);
        bNewlyShown = TRUE;
    }
    if (bShow != m_bShow)
    {
        // The flag is set before any load because CreateRenderNode takes the new node's visibility
        // from it.
        m_bShow = bShow;
        // A countdown of 0 marks released geometry, which must be loaded again; with another value
        // the existing node is just switched, and showing it starts the countdown afresh.
        if (m_iReleaseCountdown != 0)
        {
            GxIMSnRoom::SetVisible(bShow);
            if (bShow)
            {
                m_iReleaseCountdown = MX_ROOM_RELEASE_COUNTDOWN;
                bNewlyShown = TRUE;
            }
        }
        else if (bShow)
        {
            // Released: the geometry comes back now, and a failed load is tried again at the next show.
            m_pStream->Load(0);
            bNewlyShown = TRUE;
        }
        // The space is told only when the flag's value changes, not on each call.
        m_pParentSpace->_RoomShown(bShow ? TRUE : FALSE);
    }
    // Lighting comes last because the lighting methods skip a room or objects not flagged as
    // shown. The stamp comparison makes this cheap when nothing has changed since the last pass.
    if (bNewlyShown)
        if (MSnUniverse* pUniverse = UniverseOf(m_pParentSpace))
            ApplyEnvironment(TRUE, pUniverse->EnvStamp(), FALSE);
}

void MSnRoom::BSPShow(BYTE bShow, BYTE bIncludeGates)
{
    GUT_ASSERT(m_pParentSpace);
    if (bShow == m_bBSPShow)
    {
        // An unchanged flag normally needs no work, but while the universe initialises its BSP
        // state the objects are switched again. The space is not told a second time.
        MSnUniverse* pUniverse = UniverseOf(m_pParentSpace);
        if (pUniverse && pUniverse->IsBSPInitialising())
            BSPShowObjects(bShow, bIncludeGates);
        return;
    }
    m_bBSPShow = bShow;
    BSPShowObjects(bShow, bIncludeGates);
    m_pParentSpace->_RoomBSPShown(bShow ? TRUE : FALSE);
}

void MSnRoom::ApplyEnvironment(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp, BOOL bMarkOnly)
{
    // Marking records the stamp as applied without touching a vertex, so later passes with
    // bOnlyIfChanged and the same stamp do nothing.
    if (bMarkOnly)
    {
        m_RoomLightingStamp = stamp;
        m_ObjectLightingStamp = stamp;
        return;
    }
    ApplyRoomLighting(bOnlyIfChanged, stamp);
    ApplyObjectLighting(bOnlyIfChanged, stamp);
}

void MSnRoom::ApplyRoomLighting(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp)
{
    GUT_ASSERT(m_pParentSpace);
    // A hidden room returns without taking the stamp, so the environment it missed is still
    // applied when Show calls again.
    if (!m_bShow || (bOnlyIfChanged && m_RoomLightingStamp == stamp))
        return;
    const float* pfSub = m_pParentSpace->VertexDarkening();
    const float* pfAdd = m_pParentSpace->VertexBrightening();
    SetVertexLighting(pfSub[0], pfSub[1], pfSub[2], pfAdd[0], pfAdd[1], pfAdd[2]);
    m_RoomLightingStamp = stamp;
}

void MSnRoom::ApplyObjectLighting(BOOL bOnlyIfChanged, const MSnEnvStamp& stamp)
{
    // As for the room itself, objects that are not shown keep their old stamp and catch up at the
    // next show.
    if (!m_bObjectsShow || (bOnlyIfChanged && m_ObjectLightingStamp == stamp))
        return;
    GUT_ASSERT(m_pParentSpace);
    const float* pfSub = m_pParentSpace->VertexDarkening();
    const float* pfAdd = m_pParentSpace->VertexBrightening();
    for (GUtLList* pList : {&m_SharedObjects, &m_OwnObjects})
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            if (!pObject)
                continue;
            if (pObject->NodeExNumber() == MCLSNUM_MODEL)
            {
                // Vertex-coloured models take the room's colours on their own vertices.
                auto* pModel = dynamic_cast<MSnModel*>(pObject);
                auto* pNode = pModel ? dynamic_cast<G3DXoNode*>(pModel->Object()) : nullptr;
                if (pNode && pModel->IsVertexColor())
                    pNode->ApplyColour(pfSub[0], pfSub[1], pfSub[2], pfAdd[0], pfAdd[1], pfAdd[2]);
                continue;
            }
            // A room-lit space that is not switched by rooms has no room of its own to light it from the viewer's.
            MSnSpace* pSpace = pObject->CastToMSnSpace();
            if (pSpace && !pSpace->Settings().m_IsBSPSwitch && pSpace->IsRoomLighting())
                pSpace->ApplyEnvironmentLighting(-1, bOnlyIfChanged, stamp);
        }
    m_ObjectLightingStamp = stamp;
}

// Hands the viewing check to the models and creatures that have an object loaded. With bSpaces it
// also goes to nested spaces, which receive the flag's own value instead of a yes or no.
void MSnRoom::_ListViewingCheck(GUtLList* pList, int iFlag, BOOL bSpaces)
{
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
    {
        MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (!pObject)
            continue;
        const int iClass = pObject->NodeExNumber();
        if (iClass == MCLSNUM_MODEL)
        {
            MSnModel* pModel = dynamic_cast<MSnModel*>(pObject);
            if (pModel && pModel->Object())
                pModel->SetViewingCheck(iFlag != 0);
        }
        else if (iClass == MCLSNUM_CREATURE)
        {
            MSnCreature* pCreature = dynamic_cast<MSnCreature*>(pObject);
            if (pCreature && pCreature->Object())
                pCreature->SetViewingCheck(iFlag != 0);
        }
        else if (bSpaces && (iClass == MCLSNUM_SPACE || iClass == MCLSNUM_UNIVERSE))
            if (MSnSpace* pSpace = pObject->CastToMSnSpace())
                pSpace->SetViewingCheck(iFlag);
    }
}

// Same walk and same conditions as _ListViewingCheck, but passing on a render option and its
// value.
void MSnRoom::_ListRenderOption(GUtLList* pList, int iOption, int iValue, BOOL bSpaces)
{
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
    {
        MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (!pObject)
            continue;
        const int iClass = pObject->NodeExNumber();
        if (iClass == MCLSNUM_MODEL)
        {
            MSnModel* pModel = dynamic_cast<MSnModel*>(pObject);
            if (pModel && pModel->Object())
                pModel->SetRenderOption(static_cast<DWORD>(iOption), static_cast<DWORD>(iValue));
        }
        else if (iClass == MCLSNUM_CREATURE)
        {
            MSnCreature* pCreature = dynamic_cast<MSnCreature*>(pObject);
            if (pCreature && pCreature->Object())
                pCreature->SetRenderOption(static_cast<DWORD>(iOption), static_cast<DWORD>(iValue));
        }
        else if (bSpaces && (iClass == MCLSNUM_SPACE || iClass == MCLSNUM_UNIVERSE))
            if (MSnSpace* pSpace = pObject->CastToMSnSpace())
                pSpace->SetRenderOption(iOption, iValue);
    }
}

// The room's own node is always set; bRecurse extends the setting to both object lists and through
// them to nested spaces.
void MSnRoom::SetViewingCheck(int iFlag, BOOL bRecurse)
{
    GxIMSnRoom::SetViewCheck(iFlag ? TRUE : FALSE);
    if (!bRecurse)
        return;
    _ListViewingCheck(&m_SharedObjects, iFlag, TRUE);
    _ListViewingCheck(&m_OwnObjects, iFlag, TRUE);
}

void MSnRoom::SetRenderOption(int iOption, int iValue, BOOL bRecurse)
{
    GxIMSnRoom::SetRenderOption(iOption, iValue);
    if (!bRecurse)
        return;
    _ListRenderOption(&m_SharedObjects, iOption, iValue, TRUE);
    _ListRenderOption(&m_OwnObjects, iOption, iValue, TRUE);
}

// Returns the first object hit in list order, shared objects before own ones, and not the nearest.
// Without a bound the answer is null even when a segment is given.
MSnNodeEx* MSnRoom::CollideObjects(MSnBound* pBound, const float* pfStart, const float* pfEnd)
{
    if (!pBound)
        return nullptr;
    for (GUtLList* pList : {&m_SharedObjects, &m_OwnObjects})
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            if (!pObject || pObject->NodeExNumber() == MCLSNUM_SPACE ||
                pObject->NodeExNumber() == MCLSNUM_UNIVERSE)
                continue;
            MSnBound* pOther = pObject->Bound();
            // Hidden or non-collidable objects are passed over, and so is the object that owns
            // pBound, which would otherwise hit itself.
            if (!pObject->IsShow() || !pObject->Collidable() || !pOther || pOther == pBound)
                continue;
            if (pBound->IsCollideBound(*pOther))
                return pObject;
            // The segment can find an object that the bound at its present place does not touch.
            // LIM() takes both ends into the object's own space, where the box is the centre plus
            // and minus the sizes: centre 10 and size 3 give 7 to 13.
            if (pfStart && pfEnd)
            {
                float fStart[3], fEnd[3];
                GMtV3MultiplyM12(fStart, pfStart, pObject->LIM());
                GMtV3MultiplyM12(fEnd, pfEnd, pObject->LIM());
                const float* pfCentre = pOther->LPosition();
                const float afBox[6] = {pfCentre[0] - pOther->GetSizeX(), pfCentre[1] - pOther->GetSizeY(),
                                        pfCentre[2] - pOther->GetSizeZ(), pfCentre[0] + pOther->GetSizeX(),
                                        pfCentre[1] + pOther->GetSizeY(), pfCentre[2] + pOther->GetSizeZ()};
                if (GMhIsLineIntersectHollowAABB(fStart, fEnd, afBox, nullptr))
                    return pObject;
            }
        }
    return nullptr;
}

// Block rooms.

MSnBlockRoom::MSnBlockRoom(MSnSpace* pParentSpace)
    : m_fBox{}, m_iNumFloor(0), m_piFloor(nullptr), m_iNumSlope(0), m_piSlope(nullptr), m_iNumWater(0),
      m_piWater(nullptr), m_pParentSpace(pParentSpace)
{
}

MSnBlockRoom::~MSnBlockRoom()
{
    Clear();
}

// Restores the empty state, with each count 0 and its pointer null; ReadFromBuffer relies on that,
// as ReadFaces leaves both untouched for an empty list.
void MSnBlockRoom::Clear()
{
    std::memset(m_fBox, 0, sizeof(m_fBox));
    delete[] m_piFloor;
    delete[] m_piSlope;
    delete[] m_piWater;
    m_piFloor = m_piSlope = m_piWater = nullptr;
    m_iNumFloor = m_iNumSlope = m_iNumWater = 0;
    m_Neighbours.Clear();
}

void MSnBlockRoom::SetBox(const float* pfBox)
{
    std::memcpy(m_fBox, pfBox, sizeof(m_fBox));
}

// Kind 0 is floor, 1 slope, 2 water. The old list is freed before the copy, so piFaces must not
// point into it. Indices are not checked here; _Face refuses bad ones when they are used.
void MSnBlockRoom::SetFaces(int iKind, int iCount, const int* piFaces)
{
    int* apCount[3] = {&m_iNumFloor, &m_iNumSlope, &m_iNumWater};
    int** appFaces[3] = {&m_piFloor, &m_piSlope, &m_piWater};
    GUT_ASSERT(iKind >= 0 && iKind < 3);
    int*& rpFaces = *appFaces[iKind];
    delete[] rpFaces;
    rpFaces = nullptr;
    *apCount[iKind] = 0;
    if (iCount <= 0)
        return;
    rpFaces = new int[static_cast<size_t>(iCount)];
    std::memcpy(rpFaces, piFaces, sizeof(int) * static_cast<size_t>(iCount));
    *apCount[iKind] = iCount;
}

void MSnBlockRoom::SetNeighbours(int iCount, const uint16_t* pIndices, const uint8_t* pBands)
{
    SetList(m_Neighbours, iCount, pIndices, pBands);
}

// The order is floor, slope, water, box, neighbours. Two floor faces, no slope, one water face and
// no neighbours take 12 + 4 + 8 + 24 + 4 = 52 bytes.
int MSnBlockRoom::WriteToBuffer(BYTE* pBuffer)
{
    int iPos = WriteFaces(pBuffer, m_iNumFloor, m_piFloor);
    iPos += WriteFaces(pBuffer ? pBuffer + iPos : nullptr, m_iNumSlope, m_piSlope);
    iPos += WriteFaces(pBuffer ? pBuffer + iPos : nullptr, m_iNumWater, m_piWater);
    if (pBuffer)
        std::memcpy(pBuffer + iPos, m_fBox, 24);
    iPos += 24;
    iPos += m_Neighbours.Write(pBuffer ? pBuffer + iPos : nullptr);
    return iPos;
}

// Returns the bytes used, or -1 with the block room emptied. The space's face limit and number of
// block rooms must be set before, since the stored indices are checked against them.
int MSnBlockRoom::ReadFromBuffer(const BYTE* pBuffer, int iSize)
{
    GUT_ASSERT(m_pParentSpace);
    Clear();
    const int iFaceLimit = m_pParentSpace->_BlockRoomFaceLimit();
    int iPos = 0;
    int* apCount[3] = {&m_iNumFloor, &m_iNumSlope, &m_iNumWater};
    int** appFaces[3] = {&m_piFloor, &m_piSlope, &m_piWater};
    for (int i = 0; i < 3; ++i)
    {
        const int iUsed = ReadFaces(pBuffer + iPos, iSize - iPos, iFaceLimit, *apCount[i], *appFaces[i]);
        if (iUsed < 0)
        {
            // Lists read before the broken one are already owned by this object, so the whole
            // block room is cleared.
            Clear();
            return -1;
        }
        iPos += iUsed;
    }
    if (iSize - iPos < 24)
    {
        Clear();
        return -1;
    }
    std::memcpy(m_fBox, pBuffer + iPos, 24);
    iPos += 24;
    const int iList = m_Neighbours.Read(pBuffer + iPos, iSize - iPos, m_pParentSpace->GetNumBlockRoom());
    if (iList < 0)
    {
        Clear();
        return -1;
    }
    return iPos + iList;
}

void MSnBlockRoom::_SaveSpaceData(FILE* pFile)
{
    // Measured and then written, as for rooms; a failed write is logged and asserted, since there
    // is no return value to carry it.
    const int ulSrcSize = WriteToBuffer(nullptr);
    std::vector<BYTE> buffer(static_cast<size_t>(ulSrcSize));
    const int ulSrcLen = WriteToBuffer(buffer.data());
    GUT_ASSERT(ulSrcLen == ulSrcSize);
    if (!MSnWriteCompressedBlock(pFile, buffer.data(), static_cast<uint32_t>(ulSrcSize)))
    {
        debug_out.DisplayMsg(1, 1, "MSnBlockRoom::_SaveSpaceData() error !",
                             "Compress BlockRoom Data fail !");
        GUT_ASSERT(0);
    }
}

int MSnBlockRoom::Load(FILE* pFile)
{
    Clear();
    std::vector<BYTE> inflated;
    // As with rooms, the record must fill the inflated block exactly.
    if (!MSnReadCompressedBlock(pFile, inflated) ||
        ReadFromBuffer(inflated.data(), static_cast<int>(inflated.size())) !=
            static_cast<int>(inflated.size()))
    {
        Clear();
        debug_out.DisplayMsg(1, 1, "MSnBlockRoom::Load() error !", "Uncompress BlockRoom Data fail !");
        return 0;
    }
    return 1;
}

// Surface queries.

namespace
{
MSnTerrainData* _TerrainOf(MSnSpace* pSpace)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(pSpace->BelongUniverseIndex(), FALSE);
    return pUniverse ? pUniverse->TerrainData() : nullptr;
}

// Doubled signed x-y areas of the point against the three edges; TRUE when it lies over the triangle
// (edges included), with the height there.
BOOL _OverTriangle(const float* p, const float* t, float fInverseArea, float* pfHeight)
{
    // Each area weighs the height of the corner opposite its edge, and the inverse of the doubled
    // area scales the sum. For (0,0,0), (4,0,0), (0,4,8) and the point (1,1) the areas are 4, 8
    // and 4, so the height is (4 * 8 + 8 * 0 + 4 * 0) / 16 = 2. A triangle with the opposite
    // winding gives negative areas and is not matched.
    const float e0 = GMh2DTriangleAreaX2(p, &t[0], &t[3]);
    const float e1 = GMh2DTriangleAreaX2(p, &t[3], &t[6]);
    const float e2 = GMh2DTriangleAreaX2(p, &t[6], &t[0]);
    if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f)
        return FALSE;
    *pfHeight = (e0 * t[8] + e1 * t[2] + e2 * t[5]) * fInverseArea;
    return TRUE;
}
} // namespace

// Fetches a face's corners in the space's own coordinates. FALSE means a triangle or vertex index
// is out of range; callers skip that face, and pfTri may then be partly overwritten.
BOOL MSnBlockRoom::_Face(int iTriangle, float* pfTri, int* piAttribute, float* pfInverseArea) const
{
    MSnSpace* s = m_pParentSpace;
    if (iTriangle < 0 || iTriangle >= s->GetNumTriangle())
        return FALSE;
    const GGxTriangle& t = s->GetTriangles()[iTriangle];
    for (int k = 0; k < 3; ++k)
    {
        const int v = t.index[k];
        if (v < 0 || v >= s->GetNumVertex())
            return FALSE;
        const GGxVertex& x = s->GetVertices()[v];
        pfTri[3 * k] = x.x;
        pfTri[3 * k + 1] = x.y;
        pfTri[3 * k + 2] = x.z;
    }
    if (piAttribute)
        *piAttribute = t.attribute;
    // The height queries need the space's table of inverse areas; without it the factor is 0 and
    // _OverTriangle yields height 0.
    if (pfInverseArea)
        *pfInverseArea = s->GetInverseAreas() ? s->GetInverseAreas()[iTriangle] : 0.0f;
    return TRUE;
}

// Recorded triangles are moved by the space's GM() matrix, while the queries themselves work on
// untransformed corners. Query points must therefore be given in the space's own coordinates.
void MSnBlockRoom::_RecordTriangle(float* pfOut, const float* pfTri)
{
    const GMhM12& gm = m_pParentSpace->GM();
    for (int k = 0; k < 3; ++k)
        GMtV3MultiplyM12(&pfOut[3 * k], &pfTri[3 * k], gm);
}

// Finds the highest floor at or below the point and leaves it in the terrain data. With floors at
// 0, 3 and 8 and a point at height 5, 8 is skipped and 3 is kept. Returns 0 when found and -2 when
// there is no terrain data, no search was asked for or no floor lies below.
int MSnBlockRoom::QueryFloor(const float* pfPoint)
{
    GUT_ASSERT(m_pParentSpace);
    MSnTerrainData* pTerrain = _TerrainOf(m_pParentSpace);
    if (!pTerrain)
        return -2;
    // Old results are cleared even when no search is requested, so a floor from an earlier cell
    // cannot pass for this one's.
    pTerrain->m_uFlags &= ~(MX_TERRAIN_FLOOR_FOUND | MX_TERRAIN_FLOOR_TRIANGLE);
    if (pTerrain->m_uFlags & MX_TERRAIN_FLOOR_SEARCH)
    {
        float tri[9];
        float best[9];
        int iAttribute = 0;
        float fInverse = 0.0f;
        for (int i = 0; i < m_iNumFloor; ++i)
        {
            float h = 0.0f;
            if (!_Face(m_piFloor[i], tri, &iAttribute, &fInverse) || !_OverTriangle(pfPoint, tri, fInverse, &h) ||
                h > pfPoint[2])
                continue;
            // Only a strictly higher floor replaces the current one, so of two equal heights the
            // first in the list stays.
            if ((pTerrain->m_uFlags & MX_TERRAIN_FLOOR_FOUND) && h <= pTerrain->m_fFloorHeight)
                continue;
            pTerrain->m_fFloorHeight = h;
            pTerrain->m_uFlags |= MX_TERRAIN_FLOOR_FOUND;
            if (pTerrain->m_uFlags & MX_TERRAIN_WANT_FLOOR_TRIANGLE)
            {
                // The best triangle is kept untransformed during the search, so only the final
                // winner goes through the matrix.
                std::memcpy(best, tri, sizeof(best));
                pTerrain->m_uFlags |= MX_TERRAIN_FLOOR_TRIANGLE;
            }
            pTerrain->m_iFloorAttribute = iAttribute;
        }
        if (pTerrain->m_uFlags & MX_TERRAIN_FLOOR_TRIANGLE)
            _RecordTriangle(pTerrain->m_fTriangle[MX_TERRAIN_TRI_FLOOR], best);
    }
    return (pTerrain->m_uFlags & MX_TERRAIN_FLOOR_FOUND) ? 0 : -2;
}

// Unlike QueryFloor, this neither compares the water's height with the point's nor looks for the
// highest face: the last matching face in the list leaves its height and triangle.
int MSnBlockRoom::QueryWater(const float* pfPoint)
{
    GUT_ASSERT(m_pParentSpace);
    MSnTerrainData* pTerrain = _TerrainOf(m_pParentSpace);
    if (!pTerrain)
        return -2;
    pTerrain->m_uFlags &= ~(MX_TERRAIN_WATER_FOUND | MX_TERRAIN_WATER_TRIANGLE);
    if (pTerrain->m_uFlags & MX_TERRAIN_WATER_SEARCH)
    {
        float tri[9];
        float fInverse = 0.0f;
        for (int i = 0; i < m_iNumWater; ++i)
        {
            float h = 0.0f;
            if (!_Face(m_piWater[i], tri, nullptr, &fInverse) || !_OverTriangle(pfPoint, tri, fInverse, &h))
                continue;
            pTerrain->m_fWaterHeight = h;
            pTerrain->m_uFlags |= MX_TERRAIN_WATER_FOUND;
            if (pTerrain->m_uFlags & MX_TERRAIN_WANT_WATER_TRIANGLE)
            {
                _RecordTriangle(pTerrain->m_fTriangle[MX_TERRAIN_TRI_WATER], tri);
                pTerrain->m_uFlags |= MX_TERRAIN_WATER_TRIANGLE;
            }
        }
    }
    return (pTerrain->m_uFlags & MX_TERRAIN_WATER_FOUND) ? 0 : -2;
}

// Finds the highest slope at or below the point, but reports through pfHeight and leaves the
// terrain data alone. Returns 0, or -6 with pfHeight unchanged when there is none.
int MSnBlockRoom::QuerySlope(const float* pfPoint, float* pfHeight)
{
    GUT_ASSERT(m_pParentSpace);
    BOOL bFound = FALSE;
    float fBest = 0.0f;
    float tri[9];
    float fInverse = 0.0f;
    for (int i = 0; i < m_iNumSlope; ++i)
    {
        float h = 0.0f;
        if (!_Face(m_piSlope[i], tri, nullptr, &fInverse) || !_OverTriangle(pfPoint, tri, fInverse, &h) ||
            h > pfPoint[2])
            continue;
        if (!bFound || h > fBest)
            fBest = h;
        bFound = TRUE;
    }
    if (!bFound)
        return -6;
    if (pfHeight)
        *pfHeight = fBest;
    return 0;
}

int MSnBlockRoom::IsLineIntersectBox(const float* pfStart, const float* pfEnd)
{
    GUT_ASSERT(m_pParentSpace);
    // The cell stores its box as min and max per axis, while the intersection test takes the three
    // minima followed by the three maxima.
    const float box[6] = {m_fBox[0], m_fBox[2], m_fBox[4], m_fBox[1], m_fBox[3], m_fBox[5]};
    // A segment wholly inside the cell is in it too.
    float t = 0.0f;
    return GMhIsLineIntersectAABB(pfStart, pfEnd, box, &t);
}

BOOL MSnBlockRoom::IsBoundIntersectBox(MSnBound* pBound)
{
    GUT_ASSERT(m_pParentSpace);
    if (!pBound)
        return FALSE;
    // The bound test wants half sizes and a centre: an axis from 2 to 10 gives half 4 and centre
    // 6.
    const float half[3] = {(m_fBox[1] - m_fBox[0]) / 2, (m_fBox[3] - m_fBox[2]) / 2, (m_fBox[5] - m_fBox[4]) / 2};
    const float centre[3] = {(m_fBox[1] + m_fBox[0]) / 2, (m_fBox[3] + m_fBox[2]) / 2,
                             (m_fBox[5] + m_fBox[4]) / 2};
    return pBound->IsCollideBox(half, centre, TRUE);
}

// Tests a segment against the chosen faces, slopes before floors. Without bNearest the first face
// hit in list order ends the search; with it, each face is tried and the smallest t wins. pfHit
// and pfT are written only when 1 is returned.
int MSnBlockRoom::HitTestLine(const float* pfStart, const float* pfEnd, BOOL bTestBox, BOOL bTestFloor,
                              BOOL bTestSlope, BOOL bNearest, float* pfHit, float* pfT)
{
    GUT_ASSERT(m_pParentSpace);
    // The box test can spare the whole face walk, but it returns before the terrain's hit flag is
    // cleared, so the flag says nothing about this call after a miss here.
    if (bTestBox && !IsLineIntersectBox(pfStart, pfEnd))
        return 0;
    MSnTerrainData* pTerrain = _TerrainOf(m_pParentSpace);
    if (pTerrain)
        pTerrain->m_uFlags &= ~MX_TERRAIN_HIT_TRIANGLE;
    // Hits on the segment have t from 0 to 1, so a start of 1.1 lets the first one in, and a value
    // still above 1 at the end means none was found.
    float fBest = 1.1f;
    float bestHit[3] = {0, 0, 0};
    const struct
    {
        BOOL bOn;
        int iCount;
        const int* piFaces;
    } lists[2] = {{bTestSlope, m_iNumSlope, m_piSlope}, {bTestFloor, m_iNumFloor, m_piFloor}};
    float tri[9];
    for (const auto& list : lists)
    {
        if (!list.bOn)
            continue;
        for (int i = 0; i < list.iCount; ++i)
        {
            float hit[3];
            float t = 0.0f;
            if (!_Face(list.piFaces[i], tri, nullptr, nullptr) ||
                !GMhIsLineIntersectTriangle(pfStart, pfEnd, tri, hit, &t))
                continue;
            if (!bNearest)
            {
                // The hit triangle is recorded only in first-hit mode; a nearest search leaves
                // MX_TERRAIN_HIT_TRIANGLE cleared.
                if (pTerrain && (pTerrain->m_uFlags & MX_TERRAIN_WANT_HIT_TRIANGLE))
                {
                    _RecordTriangle(pTerrain->m_fTriangle[MX_TERRAIN_TRI_HIT], tri);
                    pTerrain->m_uFlags |= MX_TERRAIN_HIT_TRIANGLE;
                }
                if (pfHit)
                    GVtAssign(pfHit, hit);
                if (pfT)
                    *pfT = t;
                return 1;
            }
            // The strict comparison lets a slope keep its place over a floor hit at the same t, as
            // slopes are tested first.
            if (t < fBest)
            {
                fBest = t;
                GVtAssign(bestHit, hit);
            }
        }
    }
    if (bNearest && fBest <= 1.0f)
    {
        if (pfT)
            *pfT = fBest;
        if (pfHit)
            GVtAssign(pfHit, bestHit);
        return 1;
    }
    return 0;
}

// Returns 1 at the first face that the bound touches or the segment crosses, slopes before floors.
// The bound may be null if both segment ends are given, and the segment may be left out if there
// is a bound.
int MSnBlockRoom::HitTestBound(const float* pfFacing, MSnBound* pBound, const float* pfStart, const float* pfEnd,
                               BOOL bTestBox, BOOL bTestFloor, BOOL bTestSlope)
{
    GUT_ASSERT(m_pParentSpace);
    const bool bSegment = pfStart && pfEnd;
    // Either one reaching the cell is enough to go on, since each face is later tested against
    // both.
    if (bTestBox && !(IsBoundIntersectBox(pBound) || (bSegment && IsLineIntersectBox(pfStart, pfEnd))))
        return 0;
    MSnTerrainData* pTerrain = _TerrainOf(m_pParentSpace);
    if (pTerrain)
        pTerrain->m_uFlags &= ~MX_TERRAIN_HIT_TRIANGLE;
    const struct
    {
        BOOL bOn;
        int iCount;
        const int* piFaces;
    } lists[2] = {{bTestSlope, m_iNumSlope, m_piSlope}, {bTestFloor, m_iNumFloor, m_piFloor}};
    float tri[9];
    for (const auto& list : lists)
    {
        if (!list.bOn)
            continue;
        for (int i = 0; i < list.iCount; ++i)
        {
            if (!_Face(list.piFaces[i], tri, nullptr, nullptr))
                continue;
            bool bHit = false;
            if (pBound && pBound->IsCollideTriangle(tri))
            {
                bHit = true;
                if (pfFacing)
                {
                    // Touched faces count only if their normal does not point along pfFacing. The
                    // triangle (0,0,0), (1,0,0), (0,1,0) has normal (0,0,1): facing (0,0,-1) gives
                    // -1 and a hit, facing (0,0,1) gives 1 and none. Only the sign matters, so the
                    // normal is not scaled to unit length.
                    const GMhVector e1(tri[3] - tri[0], tri[4] - tri[1], tri[5] - tri[2]);
                    const GMhVector e2(tri[6] - tri[0], tri[7] - tri[1], tri[8] - tri[2]);
                    float n[3];
                    GVtCross(n, e1, e2);
                    bHit = GVtDot(n, pfFacing) <= 0.0f;
                }
            }
            // A face turned down for its facing can still be hit by the segment, which is tested
            // without regard to pfFacing.
            if (!bHit && bSegment)
            {
                float hit[3];
                float t = 0.0f;
                bHit = GMhIsLineIntersectTriangle(pfStart, pfEnd, tri, hit, &t) != 0;
            }
            if (!bHit)
                continue;
            if (pTerrain && (pTerrain->m_uFlags & MX_TERRAIN_WANT_HIT_TRIANGLE))
            {
                _RecordTriangle(pTerrain->m_fTriangle[MX_TERRAIN_TRI_HIT], tri);
                pTerrain->m_uFlags |= MX_TERRAIN_HIT_TRIANGLE;
            }
            return 1;
        }
    }
    return 0;
}
