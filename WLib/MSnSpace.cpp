/*
 * Builds, fills and tears down a space: a scene node with rooms, collision triangles, sky models,
 * weather, object lists and child spaces. A space enters itself in its universe under a free id,
 * and lookups by id go through that table. The same object can stand in a class list and in room
 * or space lists, so emptying a space follows a fixed order, run by Reset both on request and from
 * the destructor. Rooms that become visible are counted, and the space's own visibility follows
 * the counts. Each frame, RenderPreProcess settles visibility and passes matrices down to the
 * rooms, while AnimationProcess moves weather and model animation on, which can in turn move the
 * space and raise scene events.
 */
#include "WLib/MSnSpace.h"

#include "KLib/3D/G3DNode.h"
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"
#include "WLib/MSnWeather.h"

#include <algorithm>
#include <cstring>
#include <new>

// The flag decides whether removing an entry destroys the node or just forgets it. This is what
// lets one node stand in several lists and still be deleted once, by the entry that owns it.
MSnObjPtrListData::~MSnObjPtrListData()
{
    if (m_bOwnObject)
        delete m_pObject;
    m_pObject = nullptr;
}

// Environment block.

void MSnEnvironment::Reset()
{
    m_sMajorLightName = "Sun";
    // Times of day on a 24-hour scale. These defaults give a sunrise of 9 hours and a sunset of 6.
    m_fSunriseStart = 3.0f;
    m_fSunriseEnd = 12.0f;
    m_fSunsetStart = 15.0f;
    m_fSunsetEnd = 21.0f;
    m_fFogNear = 1000.0f;
    m_fFogFar = 3000.0f;
    for (int i = 0; i < 3; ++i)
    {
        m_fEnvDay[i] = 1.0f;
        m_fEnvNight[i] = 0.3f;
        m_fPlayerEnvDay[i] = 1.0f;
        m_fPlayerEnvNight[i] = 0.3f;
        m_fFogColor[i] = 1.0f;
        m_fSkyBackground[i] = 0.5f;
        m_fVertexDarkening[i] = 0.0f;
    }
    m_fFogIntensity = 1.0f;
    m_fFogPitchFactor = 0.02f;
    m_bLoaded = 0;
    m_bEnableFog = 0;
    m_bAdjustFogRangeWhenCameraPitch = 0;
    // Has to come last: the durations, slopes and reciprocals are worked out from the values set
    // above.
    Recompute();
}

// Brings the derived fields in line with the times and colours, so it must run again after any of
// those change. Each end time must differ from its start time, because the durations serve as
// divisors.
void MSnEnvironment::Recompute()
{
    // An end of 0 means midnight at the close of the day. With a start of 18, reading it as 24
    // gives a duration of 6 instead of -18.
    if (m_fSunriseEnd == 0.0f)
        m_fSunriseEnd = 24.0f;
    if (m_fSunsetEnd == 0.0f)
        m_fSunsetEnd = 24.0f;
    m_fSunriseDuration = m_fSunriseEnd - m_fSunriseStart;
    m_fSunsetDuration = m_fSunsetEnd - m_fSunsetStart;
    for (int i = 0; i < 3; ++i)
    {
        // Colour change per hour between night and day. With the defaults, sunrise gives (1.0 -
        // 0.3) / 9, about 0.078, and sunset 0.7 / 6, about 0.117. Both are day minus night, so the
        // sunset slope is also positive when the day is brighter, and whoever applies it has to
        // subtract.
        m_fSunriseEnvSlope[i] = (m_fEnvDay[i] - m_fEnvNight[i]) / m_fSunriseDuration;
        m_fSunsetEnvSlope[i] = (m_fEnvDay[i] - m_fEnvNight[i]) / m_fSunsetDuration;
        m_fSunrisePlayerSlope[i] = (m_fPlayerEnvDay[i] - m_fPlayerEnvNight[i]) / m_fSunriseDuration;
        m_fSunsetPlayerSlope[i] = (m_fPlayerEnvDay[i] - m_fPlayerEnvNight[i]) / m_fSunsetDuration;
    }
    m_fSunriseReciprocal = 1.0f / m_fSunriseDuration;
    m_fSunsetReciprocal = 1.0f / m_fSunsetDuration;
}

// Construction.

MSnSpace::MSnSpace(int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(iUniverseIdx, iNodeExNumber), m_iNumRoom(0), m_pRoom(nullptr), m_iNumBlockRoom(0),
      m_pBlockRoom(nullptr), m_iNumVertex(0), m_pVertex(nullptr), m_iNumTriangle(0), m_pTriangle(nullptr),
      m_iNumMaterial(0), m_pMaterial(nullptr), m_pfInverseArea(nullptr),
      m_pWeatherSet(nullptr), m_fBoundingBox{}, m_uChildCursor(0), m_szSceneName{}, m_iBSPState(0),
      m_iBSPCurrentRoom(-1), m_iBSPPreviousRoom(-1), m_p3DModel(nullptr), m_fColourScale{1.0f, 1.0f, 1.0f},
      m_iModelAnimationStepMode(2), m_bModelAnimationPlaying(0), m_pClassList{}, m_iShownRoom(0),
      m_iSwitchedRoom(0), m_iSpaceID(-1), m_iRoomStream(0), m_iSecondStream(0),
      m_iBlockRoomsPerBRM(MX_BLOCKROOMS_PER_BRM), m_iBlockRoomsPerBRG(MX_BLOCKROOMS_PER_BRG),
      m_iRoomsPerGRM(MX_ROOMS_PER_GRM), m_fVertexBrightening{}
{
    // The first room shown (switched on) shows (switches on) the space.
    m_bShow = FALSE;
    m_bBSPShow = FALSE;
    // The lowest id no live space of the universe holds.
    for (int i = 0; i < MX_MAX_SPACE; ++i)
        if (!MSnDominator::GetSpace(m_iUniverseIdx, i))
        {
            m_iSpaceID = i;
            break;
        }
    // With every id taken the space still exists, but keeps id -1 and stays out of the universe's
    // table and count. The destructor tests for this id before it unregisters.
    if (m_iSpaceID < 0)
        debug_out.DisplayMsg(1, 1, "MSnSpace::MSnSpace() error !", "Can't use more than %d spaces !!",
                             static_cast<int>(MX_MAX_SPACE));
    else
    {
        MSnDominator::SetSpace(m_iUniverseIdx, m_iSpaceID, this);
        ++MSnDominator::TotalSpace(m_iUniverseIdx);
    }
    // These lists live as long as the space. Reset empties them but does not free them, so the
    // methods that index this array need no null test between construction and destruction.
    for (GUtLList*& p : m_pClassList)
        p = new GUtLList;
}

MSnSpace::~MSnSpace()
{
    if (m_iSpaceID >= 0)
    {
        // The slot is cleared and the count lowered only if the slot still points at this space,
        // so another space registered under the same id would keep its place.
        if (MSnDominator::GetSpace(m_iUniverseIdx, m_iSpaceID) == this)
        {
            MSnDominator::SetSpace(m_iUniverseIdx, m_iSpaceID, nullptr);
            --MSnDominator::TotalSpace(m_iUniverseIdx);
        }
    }
    // Must run before the class lists are deleted, since it destroys the owned nodes by clearing
    // those lists.
    MSnSpace::Reset(0);
    for (GUtLList*& p : m_pClassList)
    {
        delete p;
        p = nullptr;
    }
}

void MSnSpace::SetSceneName(const char* pName)
{
    // Filling with zeros first and copying at most one character less than the array holds keeps
    // the name terminated. A longer name is cut, and null gives an empty name.
    std::memset(m_szSceneName, 0, sizeof(m_szSceneName));
    if (pName)
        std::strncpy(m_szSceneName, pName, sizeof(m_szSceneName) - 1);
}

// The caller must pass at least as many floats as m_fBoundingBox holds; null is not accepted.
void MSnSpace::SetBoundingBox(const float* pfBox)
{
    std::memcpy(m_fBoundingBox, pfBox, sizeof(m_fBoundingBox));
}

// Parent and children.

void MSnSpace::ParentNode(MSnNode* pParent, bool bAutoDeleteByParent, int iParentTransformationMode,
                          BOOL bNotify)
{
    // Returning here keeps the space's place among its siblings. Going on would take it out of the
    // list and append it at the end.
    if (pParent == m_pParent)
        return;
    // Leaves the old parent's list before joining the new one, so the space is never listed under
    // two parents.
    if (m_pParent && m_pParent->IsSpace())
    {
        std::vector<MSnSpace*>& siblings = static_cast<MSnSpace*>(m_pParent)->m_ChildSpaces;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end())
            siblings.erase(it);
    }
    if (pParent)
    {
        if (!pParent->IsSpace())
        {
            debug_out.DisplayMsg(1, 1, "MSnSpace::ParentNode error !",
                                 "a space/universe can't parent non-space object !!");
            GUT_ASSERT(0);
        }
        static_cast<MSnSpace*>(pParent)->m_ChildSpaces.push_back(this);
    }
    // The base call comes last because the code above still needs m_pParent to name the old
    // parent.
    MSnNodeEx::ParentNode(pParent, bAutoDeleteByParent, iParentTransformationMode, bNotify);
}

MSnSpace* MSnSpace::GetChildSpace(int iIndex)
{
    return iIndex >= 0 && iIndex < CountChildSpace() ? m_ChildSpaces[static_cast<size_t>(iIndex)] : nullptr;
}

// The position is kept in the space itself, so only one such walk can be open at a time. Children
// must not be removed during it: with A, B and C, removing A after it was returned shifts B to
// index 0, and the next call returns C.
MSnSpace* MSnSpace::GetFirstChildSpace()
{
    m_uChildCursor = 0;
    return GetNextChildSpace();
}

MSnSpace* MSnSpace::GetNextChildSpace()
{
    if (m_uChildCursor >= m_ChildSpaces.size())
        return nullptr;
    return m_ChildSpaces[m_uChildCursor++];
}

// Searches the whole universe, not just the children. The own id is compared first, so a space
// that got no id still finds itself under -1.
MSnSpace* MSnSpace::GetSpaceByID(int iID)
{
    if (iID == m_iSpaceID)
        return this;
    if (iID >= 0 && iID < MX_MAX_SPACE)
        return MSnDominator::GetSpace(m_iUniverseIdx, iID);
    return nullptr;
}

// Unloading.

void MSnSpace::_ClearObjectLists()
{
    m_RoomGeometryList.Clear();
    // Class lists own their nodes; the other lists only point at them. The nodes go first, so that each
    // takes its own entry out of the room or space list that holds it.
    for (GUtLList* p : m_pClassList)
        if (p)
            p->Clear();
    m_SpanningObjectList.Clear();
    m_OwnObjectList.Clear();
    m_GateList.Clear();
    m_TriggerList.Clear();
    for (int i = 0; i < m_iNumRoom; ++i)
        for (GUtLList* pList : {m_pRoom[i].SharedObjects(), m_pRoom[i].OwnObjects(), m_pRoom[i].Triggers()})
            pList->Clear();
    m_ObjectLinkList.Clear();
    delete m_p3DModel;
    m_p3DModel = nullptr;
    // Unlike the lists of plain pointers, this one deletes the sky models along with its entries.
    m_SkyList.Clear();
}

// Each count goes to zero with its array, so loops over the rooms do nothing until new ones are
// allocated.
void MSnSpace::_FreeCells()
{
    delete[] m_pBlockRoom;
    m_pBlockRoom = nullptr;
    m_iNumBlockRoom = 0;
    delete[] m_pRoom;
    m_pRoom = nullptr;
    m_iNumRoom = 0;
    delete[] m_pVertex;
    m_pVertex = nullptr;
    m_iNumVertex = 0;
    delete[] m_pTriangle;
    m_pTriangle = nullptr;
    m_iNumTriangle = 0;
    delete[] m_pMaterial;
    m_pMaterial = nullptr;
    m_iNumMaterial = 0;
    delete[] m_pfInverseArea;
    m_pfInverseArea = nullptr;
    m_RoomTree.Clear();
    m_BlockRoomTree.Clear();
}

void MSnSpace::Reset(int)
{
    // Taken out of the parent's list so that walks over the parent's children no longer reach this
    // space.
    if (m_pParent && m_pParent->IsSpace())
    {
        std::vector<MSnSpace*>& siblings = static_cast<MSnSpace*>(m_pParent)->m_ChildSpaces;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end())
            siblings.erase(it);
    }
    // The list holds plain pointers: the children are dropped here, not deleted.
    m_ChildSpaces.clear();
    m_uChildCursor = 0;
    m_Environment.Reset();
    DeleteWeather();
    // Must come before _FreeCells, because it empties lists that live inside the rooms, and nodes
    // being destroyed may still take their entries out of those lists.
    _ClearObjectLists();
    std::memset(m_szSceneName, 0, sizeof(m_szSceneName));
    m_Settings = MSnSpaceSettings();
    std::memset(m_fBoundingBox, 0, sizeof(m_fBoundingBox));
    // The streams of the rooms go with the rooms; the shared room files stay in the pool for any other
    // space that loaded the same scene.
    _FreeCells();
    m_iRoomStream = m_iSecondStream = 0;
    m_bModelAnimationPlaying = 0;
    m_iModelAnimationStepMode = 0;
    // The counts refer to rooms that are gone now. Left as they were, hiding every new room would
    // not bring them back to zero, and the space would stay visible.
    m_iShownRoom = m_iSwitchedRoom = 0;
    m_bShow = FALSE;
    m_bBSPShow = FALSE;
    m_iBlockRoomsPerBRM = MX_BLOCKROOMS_PER_BRM;
    m_iRoomsPerGRM = MX_ROOMS_PER_GRM;
    m_iBlockRoomsPerBRG = MX_BLOCKROOMS_PER_BRG;
    m_iBSPState = 0;
    // -1 stands for no room, since 0 is a valid room index.
    m_iBSPCurrentRoom = m_iBSPPreviousRoom = -1;
}

// Cells.

void MSnSpace::_AllocateRooms(int iCount)
{
    // Existing rooms are dropped even if the new count is zero or negative, or if the allocation
    // fails. In those cases the space ends with a null array and a count of 0.
    delete[] m_pRoom;
    m_pRoom = nullptr;
    m_iNumRoom = 0;
    if (iCount <= 0)
        return;
    m_pRoom = new (std::nothrow) MSnRoom[static_cast<size_t>(iCount)];
    if (!m_pRoom)
        return;
    // Set only once the array exists, so the count never promises rooms that are not there.
    m_iNumRoom = iCount;
    for (int i = 0; i < iCount; ++i)
        m_pRoom[i].SetParentSpace(this);
}

void MSnSpace::_AllocateBlockRooms(int iCount)
{
    delete[] m_pBlockRoom;
    m_pBlockRoom = nullptr;
    m_iNumBlockRoom = 0;
    if (iCount <= 0)
        return;
    m_pBlockRoom = new (std::nothrow) MSnBlockRoom[static_cast<size_t>(iCount)];
    if (!m_pBlockRoom)
        return;
    m_iNumBlockRoom = iCount;
    for (int i = 0; i < iCount; ++i)
        m_pBlockRoom[i].SetParentSpace(this);
}

// Replaces the collision mesh with copies, so the caller keeps its own arrays. A count of zero
// leaves that array empty, and its pointer is then not read.
void MSnSpace::_SetCollisionGeometry(int iNumVertex, const GGxVertex* pVertices, int iNumTriangle,
                                     const GGxTriangle* pTriangles)
{
    delete[] m_pVertex;
    delete[] m_pTriangle;
    delete[] m_pfInverseArea;
    m_pVertex = nullptr;
    m_pTriangle = nullptr;
    m_pfInverseArea = nullptr;
    m_iNumVertex = m_iNumTriangle = 0;
    if (iNumVertex > 0)
    {
        m_pVertex = new GGxVertex[static_cast<size_t>(iNumVertex)];
        std::copy(pVertices, pVertices + iNumVertex, m_pVertex);
        m_iNumVertex = iNumVertex;
    }
    if (iNumTriangle > 0)
    {
        m_pTriangle = new GGxTriangle[static_cast<size_t>(iNumTriangle)];
        std::copy(pTriangles, pTriangles + iNumTriangle, m_pTriangle);
        m_iNumTriangle = iNumTriangle;
        m_pfInverseArea = new float[static_cast<size_t>(iNumTriangle)];
        for (int i = 0; i < iNumTriangle; ++i)
        {
            // Entry i belongs to triangle i. It starts at 0 and keeps that value for a triangle
            // that names a vertex outside the array, so such a triangle still has an entry and the
            // indices stay aligned.
            m_pfInverseArea[i] = 0.0f;
            const int32_t* v = m_pTriangle[i].index;
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= m_iNumVertex || v[1] >= m_iNumVertex ||
                v[2] >= m_iNumVertex)
                continue;
            const float a[3] = {m_pVertex[v[0]].x, m_pVertex[v[0]].y, m_pVertex[v[0]].z};
            const float b[3] = {m_pVertex[v[1]].x, m_pVertex[v[1]].y, m_pVertex[v[1]].z};
            const float c[3] = {m_pVertex[v[2]].x, m_pVertex[v[2]].y, m_pVertex[v[2]].z};
            const float fArea2 = GMh2DTriangleAreaX2(a, b, c);
            // Stores the reciprocal of twice the area, so 12 becomes about 0.083. A triangle
            // without area in the measured plane keeps 0, which avoids a division by zero.
            if (fArea2 != 0.0f)
                m_pfInverseArea[i] = 1.0f / fArea2;
        }
    }
}

// Counts visible rooms, so each room shown must later be matched by one hidden. With two rooms
// shown, hiding the first takes the count from 2 to 1 and the space stays; hiding the second takes
// it to 0 and hides the space. The count is held between 0 and the number of rooms.
void MSnSpace::_RoomShown(BOOL bShown)
{
    if (bShown)
    {
        if (m_iShownRoom < m_iNumRoom)
            ++m_iShownRoom;
        MSnNodeEx::Show(TRUE, -1, 2);
    }
    else if (m_iShownRoom > 0 && --m_iShownRoom == 0)
        MSnNodeEx::Show(FALSE, -1, 2);
}

// The same counting for the rooms' BSP switch. Its counter is separate, so a room can be switched
// on without being counted as shown.
void MSnSpace::_RoomBSPShown(BOOL bShown)
{
    if (bShown)
    {
        if (m_iSwitchedRoom < m_iNumRoom)
            ++m_iSwitchedRoom;
        MSnNodeEx::BSPShow(TRUE);
    }
    else if (m_iSwitchedRoom > 0 && --m_iSwitchedRoom == 0)
        MSnNodeEx::BSPShow(FALSE);
}

// An index for which there is no room counts as not visible.
BOOL MSnSpace::IsRoomVisible(int iRoom)
{
    MSnRoom* pRoom = GetRoom(iRoom);
    return pRoom ? pRoom->IsShow() : FALSE;
}

BOOL MSnSpace::IsRoomBSPVisible(int iRoom)
{
    MSnRoom* pRoom = GetRoom(iRoom);
    return pRoom ? pRoom->IsBSPShow() : FALSE;
}

// Class lists.

void MSnSpace::AddToClassList(MSnObjPtrListData* pItem)
{
    // A rejected entry is not stored anywhere, so it remains the caller's to delete.
    if (!pItem || !pItem->m_pObject)
        return;
    // The object's own class number picks the list; GetFirstObject and FindObject rely on this
    // when they search a single list.
    const int iClass = pItem->m_pObject->NodeExNumber();
    GUT_ASSERT(iClass >= 0 && iClass < MCLSTP_NODEEX_NUM);
    m_pClassList[iClass]->Add(pItem);
}

GUtLList* MSnSpace::ClassList(int iClass)
{
    return iClass >= 0 && iClass < MCLSTP_NODEEX_NUM ? m_pClassList[iClass] : nullptr;
}

// Tests the entry passed in first, then moves on with the list's own cursor. The cursor stays on
// the entry returned, so GetNextObject can resume behind it. Entries without an object are
// skipped.
static MSnNodeEx* NextOfClass(GUtLList* pList, GUtListData* p, int iClass)
{
    for (; p; p = pList->GetNext())
    {
        MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (pNode && pNode->NodeExNumber() == iClass)
            return pNode;
    }
    return nullptr;
}

// Starts a walk that GetNextObject continues. The cursor belongs to the list, so a FindObject or
// volume pass over the same class in between moves it and disturbs the walk.
MSnNodeEx* MSnSpace::GetFirstObject(int iClass)
{
    GUtLList* pList = ClassList(iClass);
    return pList ? NextOfClass(pList, pList->GetFirst(), iClass) : nullptr;
}

MSnNodeEx* MSnSpace::GetNextObject(int iClass)
{
    GUtLList* pList = ClassList(iClass);
    return pList ? NextOfClass(pList, pList->GetNext(), iClass) : nullptr;
}

// Returns the first match, with this space's own objects ahead of those in child spaces. Each
// child searches itself before its own children, so the search goes depth first. Objects without
// control parameters can't match.
MSnNodeEx* MSnSpace::FindObject(int iClass, int iIdentifierB, BOOL bWithChildren)
{
    if (GUtLList* pList = ClassList(iClass))
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            if (pNode && pNode->CtlParam() && pNode->CtlParam()->m_iIdentifierB == iIdentifierB)
                return pNode;
        }
    if (bWithChildren)
        for (MSnSpace* pChild : std::vector<MSnSpace*>(m_ChildSpaces))
            if (MSnNodeEx* pNode = pChild->FindObject(iClass, iIdentifierB, TRUE))
                return pNode;
    return nullptr;
}

MSnNodeEx* MSnSpace::FindObject(int iClass, const char* pText, BOOL bWithChildren, BOOL bCaseSensitive)
{
    const GUtString sText(pText);
    if (GUtLList* pList = ClassList(iClass))
        for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        {
            MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            // The text may stand anywhere in the name, so "Door" also finds "BigDoor2". The result
            // is a position, which makes 0 a match at the start.
            if (pNode && pNode->Name().FindSubString(sText, bCaseSensitive, 0) >= 0)
                return pNode;
        }
    if (bWithChildren)
        for (MSnSpace* pChild : std::vector<MSnSpace*>(m_ChildSpaces))
            if (MSnNodeEx* pNode = pChild->FindObject(iClass, pText, FALSE, bCaseSensitive))
                return pNode;
    return nullptr;
}

MSnNodeEx* MSnSpace::GetFirstGate()
{
    GUtListData* p = m_GateList.GetFirst();
    return p ? static_cast<MSnObjPtrListData*>(p)->m_pObject : nullptr;
}

MSnNodeEx* MSnSpace::GetNextGate()
{
    GUtListData* p = m_GateList.GetNext();
    return p ? static_cast<MSnObjPtrListData*>(p)->m_pObject : nullptr;
}

// Model animation.

void MSnSpace::Set3DModel(G3DNode* p3DModel)
{
    GUT_ASSERT(p3DModel);
    // The space owns its model. Passing the current one again must not delete it, as it is used
    // again just below.
    if (p3DModel != m_p3DModel)
        delete m_p3DModel;
    m_p3DModel = p3DModel;
    // Gives the model the space's current matrix at once, without waiting for a later transform.
    m_p3DModel->ITransform(GM(), 0);
}

// The play flag and step mode are stored even if there is no model or the pose can't be set. With
// bPlay off the pose is still applied, which allows a still pose to be set.
void MSnSpace::StartModelAnimation(BOOL bPlay, int iPose, int iPoseMode, int iStepMode)
{
    m_bModelAnimationPlaying = bPlay ? 1 : 0;
    m_iModelAnimationStepMode = iStepMode;
    if (!m_p3DModel || !m_p3DModel->IXOPose(iPose, iPoseMode))
        return;
    float afMatrix[12];
    // The animation drives the space: the matrix of the pose becomes the space's local matrix. If
    // the model supplies none, the space stays where it is.
    if (m_p3DModel->IXOGetMatrix(afMatrix))
        SetLM(GMhM12(afMatrix));
    OnModelAnimationStep();
}

void MSnSpace::ModelAnimationStep(int iFrames)
{
    if (!m_bModelAnimationPlaying || !m_p3DModel)
        return;
    // A failed advance is taken as the end of the animation, so no step event is sent for that
    // call.
    if (m_p3DModel->IXONextFrame(iFrames, m_iModelAnimationStepMode))
    {
        float afMatrix[12];
        if (m_p3DModel->IXOGetMatrix(afMatrix))
            SetLM(GMhM12(afMatrix));
        OnModelAnimationStep();
    }
    else
    {
        // Cleared before the event, so that a handler which starts the next animation from there
        // keeps its play flag.
        m_bModelAnimationPlaying = 0;
        OnModelAnimationEnd();
    }
}

// Only a space with control parameters reports to the scene event handler, and only while its
// universe can be found. The return value is null in every case.
void* MSnSpace::OnModelAnimationEnd()
{
    if (CtlParam())
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
            pUniverse->SceneEventHandler()->OnSpaceAnimationEnd(this);
    return nullptr;
}

void* MSnSpace::OnModelAnimationStep()
{
    if (CtlParam())
        if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
            pUniverse->SceneEventHandler()->OnSpaceAnimationStep(this);
    return nullptr;
}

// Walks over the rooms and the space tree.

void MSnSpace::RPPTransform()
{
    // The base step goes first, so that the rooms receive the matrix as it stands after that step.
    MSnNodeEx::RPPTransform();
    float afMatrix[16];
    GM().Dump(afMatrix);
    SetRoomsMatrix(afMatrix, 0);
}

void MSnSpace::SetRoomsMatrix(const float* pfMatrix16, int iMode)
{
    for (int i = 0; i < m_iNumRoom; ++i)
        m_pRoom[i].GxIMSnRoom::SetMatrix(pfMatrix16, iMode);
}

void MSnSpace::SetRoomsViewingCheck(int iFlag)
{
    for (int i = 0; i < m_iNumRoom; ++i)
        m_pRoom[i].SetViewingCheck(iFlag, TRUE);
}

void MSnSpace::SetRoomsRenderOption(int iOption, int iValue)
{
    for (int i = 0; i < m_iNumRoom; ++i)
        m_pRoom[i].SetRenderOption(iOption, iValue, TRUE);
}

// Counts hidden rooms down by one per pass and frees a room's render node on reaching zero: a
// countdown of 3 releases it on the third hidden pass. Being shown pauses the countdown. Once the
// limit per pass is reached the loop stops, so rooms further on do not count down in that pass.
void MSnSpace::ReleaseIdleRooms()
{
    int iReleased = 0;
    for (int i = 0; i < m_iNumRoom && iReleased < MX_ROOM_RELEASE_PER_PASS; ++i)
    {
        MSnRoom& room = m_pRoom[i];
        if (room.IsShow() || room.GetReleaseCountdown() <= 0)
            continue;
        room.SetReleaseCountdown(room.GetReleaseCountdown() - 1);
        if (room.GetReleaseCountdown() == 0)
        {
            room.ReleaseRenderNode();
            ++iReleased;
        }
    }
}

static void SetLODInList(GUtLList* pList, int iClass, float fFactor, BOOL bUseBase)
{
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
    {
        MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (pNode && pNode->NodeExNumber() == iClass)
            pNode->SetLODFactor(fFactor, bUseBase);
    }
}

// Reaches the objects through the lists of the space and its rooms, then repeats this in the child
// spaces. An object found in more than one list simply gets the same factor again. Classes other
// than models and creatures are ignored.
void MSnSpace::SetLODFactorOfType(int iClass, float fFactor, BOOL bUseBase)
{
    if (iClass != MCLSNUM_MODEL && iClass != MCLSNUM_CREATURE)
        return;
    SetLODInList(&m_OwnObjectList, iClass, fFactor, bUseBase);
    SetLODInList(&m_SpanningObjectList, iClass, fFactor, bUseBase);
    for (int i = 0; i < m_iNumRoom; ++i)
    {
        SetLODInList(m_pRoom[i].OwnObjects(), iClass, fFactor, bUseBase);
        SetLODInList(m_pRoom[i].SharedObjects(), iClass, fFactor, bUseBase);
    }
    // Loops over a copy of the child list, so a change to the list during the calls can't
    // invalidate the loop.
    for (MSnSpace* pChild : std::vector<MSnSpace*>(m_ChildSpaces))
        pChild->SetLODFactorOfType(iClass, fFactor, bUseBase);
}

void MSnSpace::SetBaseLODFactorOfType(int iClass, float fFactor, BOOL bUseBase)
{
    if (iClass != MCLSNUM_MODEL && iClass != MCLSNUM_CREATURE)
        return;
    for (GUtListData* p = m_pClassList[iClass]->GetFirst(); p; p = m_pClassList[iClass]->GetNext())
        if (MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject)
            pNode->SetBaseLODFactor(fFactor, bUseBase);
    for (MSnSpace* pChild : std::vector<MSnSpace*>(m_ChildSpaces))
        pChild->SetLODFactorOfType(iClass, fFactor, bUseBase);
}

void MSnSpace::ReadWeather(GUtConfiguration& config)
{
    // Only the exact value "1" loads weather. If the key is absent or holds anything else, the
    // weather already present stays.
    const GUtString* pFlag = config.GetParameter("ENABLEWEATHER");
    if (!pFlag || *pFlag != "1")
        return;
    DeleteWeather();
    m_pWeatherSet = new _MSnWeatherSet(m_iUniverseIdx);
    m_pWeatherSet->ReadKeys(config);
}

// Also works without weather. The pointer must become null, because AnimationProcess tests it
// before use.
void MSnSpace::DeleteWeather()
{
    delete m_pWeatherSet;
    m_pWeatherSet = nullptr;
}

void MSnSpace::Apply3DMasterVolume()
{
    GUtLList* pList = m_pClassList[MCLSNUM_3DAUDIO];
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        if (MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject)
            if (pNode->NodeExNumber() == MCLSNUM_3DAUDIO && pNode->ClassID() == MCLSID_3DAUDIO)
            {
                // The cast relies on both tests above, class number and class id. Each sound is
                // given its own volume back, so what matters is that SetVolume runs again, not the
                // value.
                MSn3DAudio* pSound = static_cast<MSn3DAudio*>(pNode);
                pSound->SetVolume(pSound->GetVolume());
            }
    for (MSnSpace* pChild : std::vector<MSnSpace*>(m_ChildSpaces))
        pChild->Apply3DMasterVolume();
}

// Per-frame steps.

void MSnSpace::RenderPreProcess(int iUniverseIdx, int, int iClassNumber)
{
    // The nodes are gathered before any is called, because a called node may walk or change the
    // registry and so move the list's cursor. The copy holds bare pointers, so no node in it may
    // be deleted before its turn.
    GUtLList* pList = RegistryList(iUniverseIdx, iClassNumber);
    std::vector<MSnNodeEx*> nodes;
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        nodes.push_back(static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx);
    for (MSnNodeEx* pNode : nodes)
    {
        // Comes before the visibility test, so that a switch made since the last frame counts in
        // this one.
        pNode->ApplyBSPShow();
        // A hidden node skips its transform unless it insists on being handled.
        if ((pNode->IsShow() || pNode->MustDoMe()) && pNode->NeedRPPTransform())
            pNode->RPPTransform();
    }
}

void MSnSpace::AnimationProcess(int iUniverseIdx, int iFrames, int iClassNumber)
{
    // Gathered first for the same reason as in RenderPreProcess; here the animation events can run
    // scene code in the middle of the loop.
    GUtLList* pList = RegistryList(iUniverseIdx, iClassNumber);
    std::vector<MSnNodeEx*> nodes;
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        nodes.push_back(static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx);
    for (MSnNodeEx* pNode : nodes)
        if (MSnSpace* pSpace = pNode->CastToMSnSpace())
        {
            // Weather moves on whether or not a model animation is playing; ModelAnimationStep
            // checks its own play flag.
            if (pSpace->m_pWeatherSet)
                pSpace->m_pWeatherSet->Animate(iFrames);
            pSpace->ModelAnimationStep(iFrames);
        }
}
