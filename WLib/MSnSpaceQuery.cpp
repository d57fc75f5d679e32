// What a space answers about the points in it: rooms and block rooms by the partition trees, floors,
// slopes and water under a point, segments and bounds against its faces, and which rooms are shown.
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>
#include <cmath>

namespace
{
// The result can be null, so callers test it: SearchFloor gives up without a universe, ShowRooms
// and BSPShowRooms fall back to view band 0, and BSPLocate skips the first-person step.
MSnUniverse* _UniverseOf(MSnSpace* pSpace)
{
    return MSnDominator::GetUniverse(pSpace->BelongUniverseIndex(), FALSE);
}

// Leading entries within the distance: the first entry whose band lies beyond it ends the count.
int _CountWithin(const uint16_t* pIndices, const uint8_t* pBands, float fDistance, float fUnit)
{
    // Element 0 of the index table is its length and the entries start at 1; the bands are
    // numbered the same way. The count holds only while the bands do not decrease along the table,
    // since the loop stops at the first one that is too large.
    const int n = pIndices[0];
    // Without a positive unit the distance counts as band 0, so just the leading band-0 entries
    // pass.
    const float fBands = fUnit > 0.0f ? fDistance / fUnit : 0.0f;
    // Bands are bytes, so from 256 on the whole table is within reach. The negated comparison also
    // sends a NaN here, and it keeps the cast below to values an int can hold.
    if (!(fBands < 256.0f))
        return n;
    // With a unit of 10 and a distance of 35, fBands is 3.5 and k is 3; bands 0, 1, 3, 4 then stop
    // the loop at the fourth entry and the count is 3.
    const int k = fBands > 0.0f ? static_cast<int>(fBands) : 0;
    for (int i = 1; i <= n; ++i)
        if (k < pBands[i])
            return i - 1;
    return n;
}
} // namespace

// Point location.

int MSnSpace::QueryRoom(const float* pfPoint)
{
    // The point is taken as it is, so callers bring it into this space's coordinates first. The
    // callback supplies the box of room i and answers FALSE for an index without a room.
    return MSnPartitionElement::Descend(m_RoomTree, pfPoint, [this](int i, float* pfBox) {
        MSnRoom* pRoom = GetRoom(i);
        if (!pRoom)
            return FALSE;
        const float* b = pRoom->GetBox();
        // The box is stored as one pair per axis and handed over as the three first values
        // followed by the three second ones: {0, 10, 0, 20, 0, 5} becomes {0, 0, 0, 10, 20, 5}.
        const float box[6] = {b[0], b[2], b[4], b[1], b[3], b[5]};
        std::copy(box, box + 6, pfBox);
        return TRUE;
    });
}

// Same descent as QueryRoom, over the block-room tree. A negative result means that no block room
// was found for the point, and it must be tested before the index is used.
int MSnSpace::QueryBlockRoom(const float* pfPoint)
{
    return MSnPartitionElement::Descend(m_BlockRoomTree, pfPoint, [this](int i, float* pfBox) {
        MSnBlockRoom* pCell = GetBlockRoom(i);
        if (!pCell)
            return FALSE;
        const float* b = pCell->GetBox();
        const float box[6] = {b[0], b[2], b[4], b[1], b[3], b[5]};
        std::copy(box, box + 6, pfBox);
        return TRUE;
    });
}

// Goes down from this space, at each level stepping into the first child whose bounding box holds
// the point, faces included. This space's own box is not tested, so the result is not null: a
// point outside every child is answered with this space itself.
MSnSpace* MSnSpace::QueryInnermostSpace(const float* pfWorldPoint)
{
    MSnSpace* pCurrent = this;
    for (;;)
    {
        MSnSpace* pNext = nullptr;
        for (MSnSpace* pChild : pCurrent->m_ChildSpaces)
        {
            float p[3];
            // A child's box is in the child's own coordinates, so the world point is transformed
            // afresh by that child's GIM instead of being carried from level to level.
            GMtV3MultiplyM12(p, pfWorldPoint, pChild->GIM());
            const float* b = pChild->m_fBoundingBox;
            if (p[0] >= b[0] && p[0] <= b[1] && p[1] >= b[2] && p[1] <= b[3] && p[2] >= b[4] && p[2] <= b[5])
            {
                pNext = pChild;
                break;
            }
        }
        if (!pNext)
            return pCurrent;
        pCurrent = pNext;
    }
}

// Takes the point in this space's coordinates and prefers a block room of a descendant to one of
// its own. The index is numbered within *ppSpace and means nothing without it. With a null ppSpace
// the children are not searched.
int MSnSpace::QueryBlockRoomSpace(const float* pfPoint, MSnSpace** ppSpace)
{
    const int iIndex = QueryBlockRoom(pfPoint);
    if (!ppSpace)
        return iIndex;
    // Children are searched only where this space has a block room itself; a point outside its
    // block rooms ends here, even if a child would hold it.
    if (iIndex < 0)
    {
        *ppSpace = nullptr;
        return -1;
    }
    for (MSnSpace* pChild : m_ChildSpaces)
    {
        float p[3];
        // LIM takes the point from this space to the child, one level per call. A child that fails
        // leaves null in pFound, so *ppSpace is written only once a space is settled.
        GMtV3MultiplyM12(p, pfPoint, pChild->LIM());
        MSnSpace* pFound = nullptr;
        const int iChild = pChild->QueryBlockRoomSpace(p, &pFound);
        if (iChild != -1)
        {
            *ppSpace = pFound;
            return iChild;
        }
    }
    *ppSpace = this;
    return iIndex;
}

// Floors.

int MSnSpace::SearchFloor(const float* pfPoint)
{
    MSnUniverse* pUniverse = _UniverseOf(this);
    if (!pUniverse)
        return MX_MOVE_NO_BLOCK_ROOM;
    MSnTerrainData* pTerrain = pUniverse->TerrainData();
    // The terrain data belongs to the universe, not to this search, so the four flags are cleared
    // first; otherwise a result of an earlier search could pass for one of this search.
    pTerrain->m_uFlags &= ~(MX_TERRAIN_FLOOR_FOUND | MX_TERRAIN_WATER_FOUND | MX_TERRAIN_FLOOR_TRIANGLE |
                            MX_TERRAIN_WATER_TRIANGLE);
    GMhVector v(pfPoint);
    int b = QueryBlockRoom(v);
    if (b < 0)
    {
        // A point in no block room is given up when it lies below the top of the space. At or
        // above the top it is lowered to 0.1 under it and tried again: with the top at 50, a point
        // at z 80 is searched from 49.9.
        if (m_fBoundingBox[5] > v[2])
            return MX_MOVE_NO_BLOCK_ROOM;
        v[2] = m_fBoundingBox[5] - 0.1f;
        b = QueryBlockRoom(v);
        if (b < 0)
            return MX_MOVE_NO_BLOCK_ROOM;
    }
    // Both walks step by 0.1 past a box face; far from the origin that step can vanish in rounding, so
    // neither walks more cells than there are.
    GMhVector u(v);
    // The water walk goes up on copies, c and u, because the floor walk below starts again from b
    // and v.
    int c = b;
    for (int iSteps = 0; c >= 0 && iSteps < m_iNumBlockRoom; ++iSteps)
    {
        MSnBlockRoom* pCell = GetBlockRoom(c);
        // Only -2 sends the walk on to the cell above; any other answer ends it.
        if (pCell->QueryWater(u) != -2)
            break;
        u[2] = pCell->GetBox()[5] + 0.1f;
        c = QueryBlockRoom(u);
    }
    // The water bits found on the way up are kept aside and set again after each QueryFloor call,
    // so that they outlast whatever that call does to the shared flags.
    const uint32_t uWater = pTerrain->m_uFlags & (MX_TERRAIN_WATER_FOUND | MX_TERRAIN_WATER_TRIANGLE);
    for (int iSteps = 0; b >= 0 && iSteps < m_iNumBlockRoom; ++iSteps)
    {
        MSnBlockRoom* pCell = GetBlockRoom(b);
        const int r = pCell->QueryFloor(v);
        pTerrain->m_uFlags |= uWater;
        if (r == 0)
            return 0;
        // Element 4 of the box is the lower face, so this steps into the cell below. If there is
        // none at that point, the index turns negative and the walk ends without a floor.
        v[2] = pCell->GetBox()[4] - 0.1f;
        b = QueryBlockRoom(v);
    }
    return MX_MOVE_NO_FLOOR;
}

// Walks down through the block rooms as SearchFloor does, with the same lowering of a point above
// the space, but without a water walk and without resetting the terrain flags. The height comes
// from QuerySlope and is meant for use only when the result is 0.
int MSnSpace::SearchSlope(const float* pfPoint, float* pfHeight)
{
    GMhVector v(pfPoint);
    int b = QueryBlockRoom(v);
    if (b < 0)
    {
        if (m_fBoundingBox[5] > v[2])
            return MX_MOVE_NO_BLOCK_ROOM;
        v[2] = m_fBoundingBox[5] - 0.1f;
        b = QueryBlockRoom(v);
        if (b < 0)
            return MX_MOVE_NO_BLOCK_ROOM;
    }
    for (int iSteps = 0; b >= 0 && iSteps < m_iNumBlockRoom; ++iSteps)
    {
        MSnBlockRoom* pCell = GetBlockRoom(b);
        if (pCell->QuerySlope(v, pfHeight) == 0)
            return 0;
        v[2] = pCell->GetBox()[4] - 0.1f;
        b = QueryBlockRoom(v);
    }
    return MX_MOVE_NO_FLOOR;
}

int MSnSpace::QueryFloor(const float* pfPoint, float fReach)
{
    GMhVector p(pfPoint);
    // Starting higher lets the downward search meet a floor that lies above the point: with z 10
    // and a reach of 2 it starts at 12 and can find a floor at 11.
    p[2] += fReach;
    return SearchFloor(p);
}

namespace
{
// A height found at (a.x, a.y) in a space, as world z.
float _WorldZ(const float* a, float h, const GMhM12& gm)
{
    // Points are row vectors here, so gm[11] is the z offset, and gm[2] and gm[5] bring in x and y
    // when the space is tilted. In an unrotated, unscaled space raised by 100, a height of 5
    // becomes 105.
    return a[0] * gm[2] + a[1] * gm[5] + h * gm[8] + gm[11];
}
} // namespace

// Searches the innermost space first and climbs to the ancestors until one has a floor. On success
// the heights in the terrain data are world z, whereas SearchFloor alone leaves them in the
// coordinates of the searched space. On failure the result is that of the last space tried.
int MSnSpace::QueryFloorHeight(const float* pfWorldPoint, float fHeightOffset)
{
    GMhVector q(pfWorldPoint);
    q[2] += fHeightOffset;
    MSnSpace* s = QueryInnermostSpace(q);
    GMhVector a;
    GMtV3MultiplyM12(a, q, s->GIM());
    int r = s->SearchFloor(a);
    while (r != 0)
    {
        MSnSpace* pUp = s->QueryAncestorSpace();
        if (!pUp)
            break;
        GMhVector up;
        // LM belongs to the space being left and takes the point to its parent's coordinates, so
        // it has to be applied before s moves up.
        GMtV3MultiplyM12(up, a, s->LM());
        a = up;
        s = pUp;
        r = s->SearchFloor(a);
    }
    if (r == 0)
    {
        // No null test is needed: SearchFloor returns 0 only after it has found this universe
        // itself.
        MSnTerrainData* pTerrain = _UniverseOf(s)->TerrainData();
        const GMhM12& gm = s->GM();
        // The height is converted in place with the matrix of the space that found it, which may
        // be an ancestor of the one where the search began; a was moved up along with s, so the
        // two match.
        pTerrain->m_fFloorHeight = _WorldZ(a, pTerrain->m_fFloorHeight, gm);
        if (pTerrain->m_uFlags & MX_TERRAIN_WATER_FOUND)
            pTerrain->m_fWaterHeight = _WorldZ(a, pTerrain->m_fWaterHeight, gm);
    }
    return r;
}

// Climbs like QueryFloorHeight, but hands the world height to the caller instead of the terrain
// data. *pfHeight is left untouched when no slope is found, and a null pfHeight asks for the
// result code alone.
int MSnSpace::QuerySlopeHeight(const float* pfWorldPoint, float fHeightOffset, float* pfHeight)
{
    GMhVector q(pfWorldPoint);
    q[2] += fHeightOffset;
    MSnSpace* s = QueryInnermostSpace(q);
    GMhVector a;
    GMtV3MultiplyM12(a, q, s->GIM());
    float h = 0.0f;
    int r = s->SearchSlope(a, &h);
    while (r != 0)
    {
        MSnSpace* pUp = s->QueryAncestorSpace();
        if (!pUp)
            break;
        GMhVector up;
        GMtV3MultiplyM12(up, a, s->LM());
        a = up;
        s = pUp;
        r = s->SearchSlope(a, &h);
    }
    if (r == 0 && pfHeight)
        *pfHeight = _WorldZ(a, h, s->GM());
    return r;
}

// Segments and bounds.

const uint16_t* MSnSpace::GetVisibleRooms(int iRoom, float fDistance, int* piCount)
{
    MSnRoom* pRoom = GetRoom(iRoom);
    if (!pRoom || !pRoom->GetLevelTable())
        return nullptr;
    // A negative distance asks for the whole table and leaves *piCount untouched, as does a null
    // result, so a caller that reads the count must set it beforehand.
    if (fDistance >= 0.0f && piCount)
        *piCount = _CountWithin(pRoom->GetLevelTable(), pRoom->GetLevelBands(), fDistance, RoomBandUnit());
    return pRoom->GetLevelTable();
}

// Works like GetVisibleRooms, with the bands measured in BlockRoomBandUnit. Element 0 of the table
// is its length, so a loop counting from 0 reads element i + 1.
const uint16_t* MSnSpace::GetNeighbourBlockRooms(int iBlockRoom, float fDistance, int* piCount)
{
    MSnBlockRoom* pCell = GetBlockRoom(iBlockRoom);
    if (!pCell || !pCell->GetLevelTable())
        return nullptr;
    if (fDistance >= 0.0f && piCount)
        *piCount =
            _CountWithin(pCell->GetLevelTable(), pCell->GetLevelBands(), fDistance, BlockRoomBandUnit());
    return pCell->GetLevelTable();
}

// Both ends must be in this space's coordinates. A negative iBlockRoom tests every block room;
// otherwise just the neighbours of that block room within the length of the segment are tested,
// and none if it has no table.
int MSnSpace::_SegmentTest(const float* pfStart, const float* pfEnd, int iBlockRoom, BOOL bTestFloor,
                           BOOL bTestSlope, BOOL bTestBox, BOOL bNearest, float* pfHit)
{
    const uint16_t* pList = nullptr;
    int n = m_iNumBlockRoom;
    if (iBlockRoom >= 0)
    {
        n = 0;
        pList = GetNeighbourBlockRooms(iBlockRoom, (GMhVector(pfEnd) - pfStart).Length(), &n);
        if (!pList)
            n = 0;
    }
    // Hits count up to t = 1, so a start of 1.1 means nothing found yet. For the same reason t
    // starts at 2 for each cell: a hit reported without a t cannot become the nearest.
    float fBest = 1.1f;
    GMhVector best;
    for (int i = 0; i < n; ++i)
    {
        MSnBlockRoom* pCell = GetBlockRoom(pList ? pList[i + 1] : i);
        if (!pCell)
            continue;
        float hit[3];
        float t = 2.0f;
        if (!pCell->HitTestLine(pfStart, pfEnd, bTestBox, bTestFloor, bTestSlope, bNearest, hit, &t))
            continue;
        // Without bNearest the first block room that reports a hit settles the answer, in list
        // order and not by distance.
        if (!bNearest)
        {
            if (pfHit)
                GVtAssign(pfHit, hit);
            return 1;
        }
        if (t < fBest)
        {
            fBest = t;
            best = GMhVector(hit);
        }
    }
    if (bNearest && fBest <= 1.0f)
    {
        if (pfHit)
            GVtAssign(pfHit, best);
        return 1;
    }
    return 0;
}

// The segment is in world coordinates, and so is the hit. With a reference point the search starts
// in the space found for it and climbs through the ancestors; without one it tries the direct
// children and then this space. The first space with a hit ends the search, so bNearest chooses
// among the block rooms of that space alone.
BOOL MSnSpace::HitTestBlockRoomTriangle(const float* pfStart, const float* pfEnd, const float* pfReference,
                                        BOOL bTestFloor, BOOL bTestSlope, BOOL bTestBox, BOOL bNearest,
                                        float* pfHit)
{
    GMhVector hit;
    MSnSpace* pFound = nullptr;
    if (pfReference)
    {
        MSnSpace* s = nullptr;
        int b = QueryBlockRoomSpace(pfReference, &s);
        // No space comes back when this space has no block room at the reference point, and then
        // the segment is not tested at all.
        if (!s)
            return FALSE;
        GMhVector ref(pfReference);
        MSnSpace* pPrev = nullptr;
        for (; s; pPrev = s, s = s->QueryAncestorSpace())
        {
            // The block-room index belongs to the space it was found in: an ancestor looks up its own.
            if (pPrev)
            {
                GMhVector up;
                GMtV3MultiplyM12(up, ref, pPrev->LM());
                ref = up;
                b = s->QueryBlockRoom(ref);
            }
            GMhVector a, e;
            GMtV3MultiplyM12(a, pfStart, s->GIM());
            GMtV3MultiplyM12(e, pfEnd, s->GIM());
            if (s->_SegmentTest(a, e, b, bTestFloor, bTestSlope, bTestBox, bNearest, hit))
            {
                pFound = s;
                break;
            }
        }
    }
    else
    {
        for (MSnSpace* pChild : m_ChildSpaces)
        {
            GMhVector a, e;
            GMtV3MultiplyM12(a, pfStart, pChild->GIM());
            GMtV3MultiplyM12(e, pfEnd, pChild->GIM());
            if (pChild->_SegmentTest(a, e, -1, bTestFloor, bTestSlope, bTestBox, bNearest, hit))
            {
                pFound = pChild;
                break;
            }
        }
        // This space comes last, so a hit in a child is preferred to one in the space around it.
        if (!pFound)
        {
            GMhVector a, e;
            GMtV3MultiplyM12(a, pfStart, GIM());
            GMtV3MultiplyM12(e, pfEnd, GIM());
            if (_SegmentTest(a, e, -1, bTestFloor, bTestSlope, bTestBox, bNearest, hit))
                pFound = this;
        }
    }
    if (!pFound)
        return FALSE;
    // The hit is in the coordinates of the space that reported it, so that space's GM brings it to
    // the world.
    if (pfHit)
        GMtV3MultiplyM12(pfHit, hit, pFound->GM());
    return TRUE;
}

// Tests in a fixed order and stops at the first hit: block-room faces near the bound, then the
// objects of the room it is in, then the spanning and own objects of the space. The node that was
// hit is recorded through SetLastCollideNode, with this space standing for its own faces.
BOOL MSnSpace::QueryCollision(const float* pfFacing, MSnBound* pBound, const float* pfStart, const float* pfEnd)
{
    if (!pBound)
        return FALSE;
    MSnUniverse* pUniverse = _UniverseOf(this);
    const GMhVector p(pBound->LSPosition());
    const int b = QueryBlockRoom(p);
    // A bound outside the block rooms skips just the face test; the objects below are still tried.
    if (b >= 0)
    {
        // The largest of the three sizes is the distance for the neighbour list, so the list
        // reaches far enough along the longest axis.
        const float fSize = std::max({pBound->GetSizeX(), pBound->GetSizeY(), pBound->GetSizeZ()});
        int n = 0;
        const uint16_t* pList = GetNeighbourBlockRooms(b, fSize, &n);
        for (int i = 0; pList && i < n; ++i)
        {
            MSnBlockRoom* pCell = GetBlockRoom(pList[i + 1]);
            if (pCell && pCell->HitTestBound(pfFacing, pBound, pfStart, pfEnd, 1, 1, 1))
            {
                if (pUniverse)
                    SetLastCollideNode(this);
                return TRUE;
            }
        }
    }
    MSnNodeEx* pHit = nullptr;
    if (MSnRoom* pRoom = GetRoom(QueryRoom(p)))
        pHit = pRoom->CollideObjects(pBound, pfStart, pfEnd);
    // GetNext takes no position, so the list itself keeps the place of the walk; code in the loop
    // must not start another walk over the same list. A hit already found in the room skips both
    // lists.
    for (GUtLList* pList : {&m_SpanningObjectList, &m_OwnObjectList})
        for (GUtListData* q = pList->GetFirst(); q && !pHit; q = pList->GetNext())
        {
            MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(q)->m_pObject;
            MSnBound* pOther = pObject ? pObject->Bound() : nullptr;
            // Hidden objects do not collide, and the bound's own object is passed over, since it
            // would otherwise hit itself.
            if (!pObject || !pObject->IsShow() || !pOther || pOther == pBound)
                continue;
            if (pBound->IsCollideBound(*pOther))
                pHit = pObject;
            else if (pfStart && pfEnd)
            {
                // When the bounds do not touch, the path from start to end is tested too, in the
                // object's coordinates, so that a fast move cannot jump over the object. Both ends
                // must be given for this.
                float s[3], e[3];
                GMtV3MultiplyM12(s, pfStart, pObject->LIM());
                GMtV3MultiplyM12(e, pfEnd, pObject->LIM());
                const float* c = pOther->LPosition();
                // The sizes are taken off and added on both sides of the centre, so they act as
                // half extents: centre 10 and size 2 give 8 to 12.
                const float box[6] = {c[0] - pOther->GetSizeX(), c[1] - pOther->GetSizeY(),
                                      c[2] - pOther->GetSizeZ(), c[0] + pOther->GetSizeX(),
                                      c[1] + pOther->GetSizeY(), c[2] + pOther->GetSizeZ()};
                if (GMhIsLineIntersectHollowAABB(s, e, box, nullptr))
                    pHit = pObject;
            }
        }
    if (!pHit)
        return FALSE;
    SetLastCollideNode(pHit);
    return TRUE;
}

// Showing rooms.

BOOL MSnSpace::_NoBSPSwitch()
{
    // TRUE means that the switch is off and the caller must leave the rooms alone.
    if (m_Settings.m_IsBSPSwitch)
        return FALSE;
    // The warning is given once per space, and not for a space without rooms, where the setting
    // changes nothing.
    if ((m_iNumRoom > 0 || m_iNumBlockRoom > 0) && !m_bWarnedNoBSPSwitch)
    {
        m_bWarnedNoBSPSwitch = true;
        debug_out.DisplayMsg(1, 2, "MSnSpace::ShowRooms() warning !!",
                             "scene %s has its room switch off, its rooms stay as they are !!", m_szSceneName);
    }
    return TRUE;
}

void MSnSpace::_ShowOutsideObjects(BOOL bShow)
{
    for (GUtLList* pList : {&m_SpanningObjectList, &m_OwnObjectList})
        for (GUtListData* q = pList->GetFirst(); q; q = pList->GetNext())
            if (MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(q)->m_pObject)
                pObject->Show(bShow, -1, 2);
}

void MSnSpace::_BSPShowOutsideObjects(BOOL bOn)
{
    for (GUtLList* pList : {&m_SpanningObjectList, &m_OwnObjectList})
        for (GUtListData* q = pList->GetFirst(); q; q = pList->GetNext())
            if (MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(q)->m_pObject)
                pObject->BSPShow(bOn);
}

// A space whose own show flag is off hides all its rooms, whatever bShow and iRoom say. Otherwise
// -1 means every room, and a room index means the rooms in that room's visibility table. The
// result is m_iShownRoom, not the number of rooms handled.
int MSnSpace::ShowRooms(BOOL bShow, int iRoom, BOOL bWithSharedObjects)
{
    if (_NoBSPSwitch())
        return 0;
    BOOL a = FALSE;
    if (!ShowFlag())
    {
        for (int i = 0; i < m_iNumRoom; ++i)
        {
            m_pRoom[i].Show(0, 1, 1);
            if (bWithSharedObjects)
                m_pRoom[i].ShowSharedObjects(0, 1);
        }
    }
    else
    {
        const BYTE s = bShow ? 1 : 0;
        if (iRoom == -1)
        {
            for (int i = 0; i < m_iNumRoom; ++i)
            {
                m_pRoom[i].Show(s, 1, 1);
                if (bWithSharedObjects)
                    m_pRoom[i].ShowSharedObjects(s, 1);
            }
        }
        else if (MSnRoom* pRoom = GetRoom(iRoom); pRoom && pRoom->GetLevelTable())
        {
            MSnUniverse* pUniverse = _UniverseOf(this);
            const int iBand = pUniverse ? pUniverse->ViewDistanceI() : 0;
            const uint16_t* pList = pRoom->GetLevelTable();
            const uint8_t* pBands = pRoom->GetLevelBands();
            for (int i = 1; i <= pList[0]; ++i)
            {
                // Showing stops at the first room beyond the view band, but hiding runs through
                // the whole table, so rooms shown under a larger view distance are hidden as well.
                // With band 3 and entries 0, 2, 3, 5, showing handles three rooms and hiding four.
                if (s && iBand < pBands[i])
                    break;
                if (MSnRoom* pOther = GetRoom(pList[i]))
                {
                    pOther->Show(s, 1, 1);
                    if (bWithSharedObjects)
                        pOther->ShowSharedObjects(s, 1);
                }
            }
        }
        // Objects outside the rooms follow the count and not bShow: after hiding one room's list
        // they stay shown while m_iShownRoom is not 0.
        a = m_iShownRoom != 0;
    }
    _ShowOutsideObjects(a);
    return m_iShownRoom;
}

// Chooses its rooms as ShowRooms does, but sets their BSP state, which ApplyBSPShow later turns
// into showing. The result is the number of rooms or table entries gone through, not
// m_iSwitchedRoom.
int MSnSpace::BSPShowRooms(BOOL bOn, int iRoom, BOOL bWithSharedObjects)
{
    if (_NoBSPSwitch())
        return 0;
    int iCount = 0;
    if (!ShowFlag())
    {
        for (int i = 0; i < m_iNumRoom; ++i)
        {
            m_pRoom[i].BSPShow(0, 1);
            if (bWithSharedObjects)
                m_pRoom[i].BSPShowSharedObjects(0, 1);
        }
        iCount = m_iNumRoom;
        _BSPShowOutsideObjects(FALSE);
    }
    else
    {
        const BYTE s = bOn ? 1 : 0;
        if (iRoom == -1)
        {
            for (int i = 0; i < m_iNumRoom; ++i)
            {
                m_pRoom[i].BSPShow(s, 1);
                if (bWithSharedObjects)
                    m_pRoom[i].BSPShowSharedObjects(s, 1);
            }
            iCount = m_iNumRoom;
        }
        else if (MSnRoom* pRoom = GetRoom(iRoom); pRoom && pRoom->GetLevelTable())
        {
            MSnUniverse* pUniverse = _UniverseOf(this);
            const int iBand = pUniverse ? pUniverse->ViewDistanceI() : 0;
            const uint16_t* pList = pRoom->GetLevelTable();
            const uint8_t* pBands = pRoom->GetLevelBands();
            for (int i = 1; i <= pList[0]; ++i)
            {
                if (s && iBand < pBands[i])
                    break;
                if (MSnRoom* pOther = GetRoom(pList[i]))
                {
                    pOther->BSPShow(s, 1);
                    if (bWithSharedObjects)
                        pOther->BSPShowSharedObjects(s, 1);
                }
                ++iCount;
            }
        }
        _BSPShowOutsideObjects(m_iSwitchedRoom != 0);
    }
    // The call names the base class on purpose: this class's own BSPShow calls BSPShowRooms, and
    // the two would call each other without end.
    MSnNodeEx::BSPShow(m_iSwitchedRoom > 0);
    return iCount;
}

void MSnSpace::ShowAllRooms(BOOL bShow)
{
    ShowRooms(bShow, -1, 0);
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->ShowAllRooms(bShow);
}

void MSnSpace::BSPShowAllRooms(BOOL bOn)
{
    BSPShowRooms(bOn, -1, 0);
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->BSPShowAllRooms(bOn);
}

// The BSP switch.

void MSnSpace::ResetBSP()
{
    // State 0 is idle, BSPLocate sets 1 when it finds a room, and BSPSwitch sets 2 when it
    // switches to one. With both rooms at -1, the next room located counts as a change.
    m_iBSPState = 0;
    m_iBSPCurrentRoom = m_iBSPPreviousRoom = -1;
    m_iVisibleRoom = 0;
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->ResetBSP();
}

// First step of a pass, before BSPSwitch and BSPEndSwitch. The position is in this space's
// coordinates, and the returned room is numbered within *ppSpace. Each space visited on the way
// down records its own room, so a parent keeps a current room even when a child gives the answer.
int MSnSpace::BSPLocate(const float* pfPosition, const float* pfDirection, MSnSpace** ppSpace)
{
    // The old values must be saved before anything below overwrites them; BSPSwitch compares the
    // two rooms to see whether there is work to do.
    m_iBSPPreviousRoom = m_iBSPCurrentRoom;
    GVtAssign(m_fPrevQueryPosition, m_fQueryPosition);
    GVtAssign(m_fPrevQueryDirection, m_fQueryDirection);
    m_iBSPCurrentRoom = QueryRoom(pfPosition);
    // In first person the rooms are those seen from the eye behind the player.
    MSnUniverse* pUniverse = _UniverseOf(this);
    // QueryRoomBehind is handed m_fQueryPosition, so pfPosition is stored there only when no room
    // behind was found.
    const int iBehind = pUniverse && pUniverse->FPSMode() && pfDirection && m_iBSPCurrentRoom != -1
                            ? pUniverse->QueryRoomBehind(pfPosition, pfDirection, m_fQueryPosition, this)
                            : -1;
    if (iBehind != -1)
        m_iBSPCurrentRoom = iBehind;
    else
        GVtAssign(m_fQueryPosition, pfPosition);
    if (pfDirection)
        GVtAssign(m_fQueryDirection, pfDirection);
    else
        m_fQueryDirection[0] = m_fQueryDirection[1] = m_fQueryDirection[2] = 0.0f;
    if (m_iBSPCurrentRoom != -1)
        m_iBSPState = 1;
    if (!ppSpace)
        return m_iBSPCurrentRoom;
    if (m_iBSPCurrentRoom == -1)
    {
        *ppSpace = nullptr;
        return -1;
    }
    for (MSnSpace* pChild : m_ChildSpaces)
    {
        float p[3], d[3];
        GMtV3MultiplyM12(p, pfPosition, pChild->LIM());
        // A direction takes just the 3x3 part of the matrix; the translation would distort it.
        if (pfDirection)
            GMtV3MultiplyM9(d, pfDirection, pChild->LIM());
        const int r = pChild->BSPLocate(p, pfDirection ? d : nullptr, ppSpace);
        if (r != -1)
            return r;
    }
    *ppSpace = this;
    return m_iBSPCurrentRoom;
}

void MSnSpace::BSPSwitch()
{
    MSnUniverse* pUniverse = _UniverseOf(this);
    const BOOL bInitialising = pUniverse && pUniverse->IsBSPInitialising();
    // Staying in the same room costs nothing, except while the universe is initialising, when the
    // rooms must be set up even without a change.
    if (!bInitialising && m_iBSPCurrentRoom == m_iBSPPreviousRoom)
        return;
    if (_NoBSPSwitch())
        return;
    int iCount = 0;
    const uint16_t* pCurrent = nullptr;
    if (m_iBSPCurrentRoom != -1)
    {
        m_iBSPState = 2;
        pCurrent = GetVisibleRooms(m_iBSPCurrentRoom, pUniverse ? pUniverse->ViewDistance() : 0.0f, &iCount);
    }
    if (ShowFlag() && m_iBSPPreviousRoom != -1)
    {
        if (const uint16_t* pPrevious = GetVisibleRooms(m_iBSPPreviousRoom, -1.0f, nullptr))
        {
            // Only the first m_iVisibleRoom entries of the old table were in range at the last
            // switch, so the rest need no turning off.
            const int n = std::min<int>(pPrevious[0], m_iVisibleRoom);
            for (int i = 1; i <= n; ++i)
            {
                // Rooms in both lists are left on. If the old list is 4, 5, 6 and the new one 5,
                // 6, 7, only room 4 is turned off here. Without a current room pCurrent is null
                // and the whole old list goes off.
                bool bStays = false;
                for (int k = 1; pCurrent && k <= iCount && !bStays; ++k)
                    bStays = pCurrent[k] == pPrevious[i];
                if (!bStays)
                    if (MSnRoom* pRoom = GetRoom(pPrevious[i]))
                        pRoom->BSPShow(0, 1);
            }
        }
    }
    if (m_iBSPCurrentRoom != -1)
    {
        BSPShowRooms(1, m_iBSPCurrentRoom, 1);
        m_iVisibleRoom = iCount;
    }
}

void MSnSpace::BSPEndSwitch()
{
    MSnUniverse* pUniverse = _UniverseOf(this);
    // The space that the universe names as its BSP space keeps its rooms; what is decided here is
    // whether the space left behind can still be seen.
    if (pUniverse && pUniverse->BSPSpace() == this)
    {
        MSnSpace* pLast = pUniverse->LastBSPSpace();
        if (pLast && pLast != this)
        {
            bool bAncestor = false;
            for (MSnSpace* p = QueryAncestorSpace(); p && !bAncestor; p = p->QueryAncestorSpace())
                bAncestor = p == pLast;
            // Going from an ancestor into this space, this space's gates are the ones between the
            // two; otherwise the gates of the space left behind are checked.
            MSnSpace* pChecked = bAncestor ? this : pLast;
            bool bGateOpen = false;
            for (GUtListData* q = pChecked->m_GateList.GetFirst(); q && !bGateOpen;
                 q = pChecked->m_GateList.GetNext())
            {
                MSnNodeEx* pGate = static_cast<MSnObjPtrListData*>(q)->m_pObject;
                bGateOpen = pGate && pGate->ShowFlag();
            }
            // A space without gates has nothing that could close it off, so the last space stays
            // on; with gates, one shown gate is enough to keep it.
            if (pChecked->m_GateList.GetCount() > 0 && !bGateOpen)
            {
                pLast->ShowFlag(1, 0, 1);
                pLast->BSPShowRooms(0, -1, 0);
                // With both rooms forgotten, the next BSPLocate that finds a room there is seen as
                // a change and BSPSwitch turns the rooms on again.
                pLast->m_iBSPCurrentRoom = pLast->m_iBSPPreviousRoom = -1;
            }
        }
        m_iBSPState = 0;
        return;
    }
    const BOOL bInitialising = pUniverse && pUniverse->IsBSPInitialising();
    // State 2 means that BSPSwitch has just switched to a room. A space whose room changed without
    // that, as when the viewer has left it, has all its rooms turned off.
    if (m_iBSPState != 2 && (bInitialising || m_iBSPCurrentRoom != m_iBSPPreviousRoom))
    {
        m_iBSPCurrentRoom = m_iBSPPreviousRoom = -1;
        BSPShowRooms(0, -1, 0);
    }
    m_iBSPState = 0;
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->BSPEndSwitch();
}

// A space with gates ignores this call, so showing its parent's objects does not open its rooms;
// BSPShow keeps the same rule.
void MSnSpace::Show(BOOL bShow, int iRoom, int)
{
    if (m_GateList.GetCount() == 0)
        ShowRooms(bShow, iRoom, FALSE);
}

void MSnSpace::BSPShow(BOOL bOn)
{
    // The current room may be -1, which BSPShowRooms takes as every room.
    if (m_GateList.GetCount() == 0)
        BSPShowRooms(bOn, m_iBSPCurrentRoom, FALSE);
}

// Carries the BSP state over to the real showing of the rooms. When the space itself is switched
// off, its rooms are hidden whatever their own state; when the universe has switching disabled,
// nothing is touched.
int MSnSpace::ApplyBSPShow()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse || !pUniverse->IsEnableBSPSwitch())
        return 0;
    const BOOL bOn = IsBSPShow();
    for (int i = 0; i < m_iNumRoom; ++i)
    {
        if (bOn)
            m_pRoom[i].Show(m_pRoom[i].IsBSPShow(), 1, 0);
        else
            m_pRoom[i].Show(0, 1, 1);
    }
    return 0;
}

// Settings of the whole space tree.

void MSnSpace::SetViewingCheck(int iFlag)
{
    // Child spaces are visited once, through the child list, not again where they lie in the lists.
    for (int i = 0; i < m_iNumRoom; ++i)
    {
        m_pRoom[i].SetViewingCheck(iFlag, FALSE);
        MSnRoom::_ListViewingCheck(m_pRoom[i].SharedObjects(), iFlag, FALSE);
        MSnRoom::_ListViewingCheck(m_pRoom[i].OwnObjects(), iFlag, FALSE);
    }
    MSnRoom::_ListViewingCheck(&m_SpanningObjectList, iFlag, FALSE);
    MSnRoom::_ListViewingCheck(&m_OwnObjectList, iFlag, FALSE);
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->SetViewingCheck(iFlag);
}

// Same walk as SetViewingCheck: the lists get FALSE and the child spaces are reached by the last
// loop.
void MSnSpace::SetRenderOption(int iOption, int iValue)
{
    for (int i = 0; i < m_iNumRoom; ++i)
    {
        m_pRoom[i].SetRenderOption(iOption, iValue, FALSE);
        MSnRoom::_ListRenderOption(m_pRoom[i].SharedObjects(), iOption, iValue, FALSE);
        MSnRoom::_ListRenderOption(m_pRoom[i].OwnObjects(), iOption, iValue, FALSE);
    }
    MSnRoom::_ListRenderOption(&m_SpanningObjectList, iOption, iValue, FALSE);
    MSnRoom::_ListRenderOption(&m_OwnObjectList, iOption, iValue, FALSE);
    for (MSnSpace* pChild : m_ChildSpaces)
        pChild->SetRenderOption(iOption, iValue);
}

// Keeps the factors so that UndoColourScale can reverse them. Only the latest set is kept, so undo
// one scale before applying another.
void MSnSpace::SetColourScale(float fR, float fG, float fB, BOOL bRecursive)
{
    m_fColourScale[0] = fR;
    m_fColourScale[1] = fG;
    m_fColourScale[2] = fB;
    for (int i = 0; i < m_iNumRoom; ++i)
        m_pRoom[i].ScaleVertexColour(fR, fG, fB);
    if (bRecursive)
        for (MSnSpace* pChild : m_ChildSpaces)
            pChild->SetColourScale(fR, fG, fB, TRUE);
}

void MSnSpace::UndoColourScale(BOOL bRecursive)
{
    const float* c = m_fColourScale;
    if (c[0] != 1.0f || c[1] != 1.0f || c[2] != 1.0f)
    {
        // A component scaled to nothing cannot come back; it stays as it is.
        auto inverse = [](float f) { return f > 0.0f ? 1.0f / f : 1.0f; };
        // A factor of 0.5 is undone by 2. The stored factors then go back to 1, so a second undo
        // leaves the colours alone.
        const float fR = inverse(c[0]), fG = inverse(c[1]), fB = inverse(c[2]);
        for (int i = 0; i < m_iNumRoom; ++i)
            m_pRoom[i].ScaleVertexColour(fR, fG, fB);
        m_fColourScale[0] = m_fColourScale[1] = m_fColourScale[2] = 1.0f;
    }
    // Children are visited even when this space had nothing to undo, since each space keeps its
    // own factors.
    if (bRecursive)
        for (MSnSpace* pChild : m_ChildSpaces)
            pChild->UndoColourScale(TRUE);
}

void MSnUniverse::SetAllViewingCheck(int iFlag)
{
    // Models and creatures get a plain on or off, while the space tree gets iFlag unchanged.
    MSnModel::SetAllModelViewingCheck(iFlag != 0, m_iUniverseIdx);
    MSnCreature::SetAllCreatureViewingCheck(iFlag != 0, m_iUniverseIdx);
    SetViewingCheck(iFlag);
}

void MSnUniverse::SetAllRenderOption(int iOption, int iValue)
{
    MSnModel::SetAllModelRenderOption(static_cast<DWORD>(iOption), static_cast<DWORD>(iValue),
                                      m_iUniverseIdx);
    MSnCreature::SetAllCreatureRenderOption(static_cast<DWORD>(iOption), static_cast<DWORD>(iValue),
                                            m_iUniverseIdx);
    SetRenderOption(iOption, iValue);
}

// Block rooms of the collision geometry.

void MSnSpace::_CalculateRoomOfBlockRoomGeometry(std::vector<int>& vertexBlockRooms,
                                                std::vector<int>& triangleBlockRooms)
{
    // Both tables start at 0, and an entry whose block room is not found keeps that value, so 0
    // can also mean not found; the log message is the only sign of it.
    vertexBlockRooms.assign(static_cast<size_t>(m_iNumVertex), 0);
    triangleBlockRooms.assign(static_cast<size_t>(m_iNumTriangle), 0);
    for (int i = 0; i < m_iNumVertex; ++i)
    {
        const float p[3] = {m_pVertex[i].x, m_pVertex[i].y, m_pVertex[i].z};
        const int b = QueryBlockRoom(p);
        if (b < 0)
            debug_out.DisplayMsg(0, "MSnSpace::_CalculateRoomOfBlockRoomGeometry() vertex error!",
                                 "there are vertice out of pSpace boundary !");
        else
            vertexBlockRooms[static_cast<size_t>(i)] = b;
    }
    for (int i = 0; i < m_iNumTriangle; ++i)
    {
        // A triangle is assigned by its first vertex alone, even if it reaches into other block
        // rooms. An index outside the vertex array leaves b at -1 and is logged like a point
        // outside the space.
        const int v = m_pTriangle[i].index[0];
        int b = -1;
        if (v >= 0 && v < m_iNumVertex)
        {
            const float p[3] = {m_pVertex[v].x, m_pVertex[v].y, m_pVertex[v].z};
            b = QueryBlockRoom(p);
        }
        if (b < 0)
            debug_out.DisplayMsg(0, "MSnSpace::_CalculateRoomOfBlockRoomGeometry() triangle error!",
                                 "there are vertice out of pSpace boundary !");
        else
            triangleBlockRooms[static_cast<size_t>(i)] = b;
    }
}
