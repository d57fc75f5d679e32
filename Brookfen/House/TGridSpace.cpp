/*
 * Decides whether boxes of cells fit in a grid space, and converts between cells and world
 * coordinates. Moves, turns and placements first compare the box with the space's own bounds and
 * then with the other objects that share a mask bit; the object is changed for good only when both
 * pass. The height searches gather the objects over a footprint, flatten them into one column of
 * used cells and scan it for a long enough gap. The conversions divide or multiply by the cell
 * size and pass through the anchoring node's matrices.
 */
#include "Brookfen/House/TGridSpace.h"

#include <algorithm>
#include <cmath>

#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtAssert.h"

namespace
{
bool Overlap1D(int a, int s, int b, int t)
{
    // Two segments overlap when the span that covers both is shorter than their lengths added.
    // Segments 0 to 2 and 2 to 5 span 5, which is not below 2 + 3, so touching is no overlap;
    // moved to 1 to 4, the span is 4 and they overlap. A segment of length 0 never overlaps.
    return std::max(a + s, b + t) - std::min(a, b) < s + t;
}

// Keeps a test from leaving its marks: the direction, and the dirty flag the setters raise.
class DirKeeper
{
  public:
    explicit DirKeeper(TGridObj* pObj) : m_pObj(pObj), m_iDir(pObj->GetDir()), m_bDirty(pObj->IsDirty()) {}
    ~DirKeeper()
    {
        // AssignDir raises the dirty flag, so the flag can be cleared only after it, and only if
        // it was clear before the test.
        m_pObj->AssignDir(m_iDir);
        if (!m_bDirty)
            m_pObj->ClearDirty();
    }
    DirKeeper(const DirKeeper&) = delete;
    DirKeeper& operator=(const DirKeeper&) = delete;

  private:
    TGridObj* m_pObj;
    int m_iDir;
    BOOL m_bDirty;
};
} // namespace

BOOL GridOverlap3D(const int a[3], const int s[3], const int b[3], const int t[3])
{
    return Overlap1D(a[0], s[0], b[0], t[0]) && Overlap1D(a[1], s[1], b[1], t[1]) &&
           Overlap1D(a[2], s[2], b[2], t[2]);
}

BOOL GridOverlap2D(const int a[2], const int s[2], const int b[2], const int t[2])
{
    return Overlap1D(a[0], s[0], b[0], t[0]) && Overlap1D(a[1], s[1], b[1], t[1]);
}

BOOL GridBoxInside(const int A[6], const int B[6])
{
    return A[0] >= B[0] && A[1] <= B[1] && A[2] >= B[2] && A[3] <= B[3] && A[4] >= B[4] && A[5] <= B[5];
}

BOOL GridAnyOverlap2D(int iX, int iY, int iXLen, int iYLen, const std::vector<TGridSpObj*>& vList, int iMask)
{
    const int aiPos[2] = {iX, iY};
    const int aiLen[2] = {iXLen, iYLen};
    for (TGridSpObj* p : vList)
    {
        // Null entries are allowed in the list. Heights play no part, so an object far above the
        // footprint still counts.
        if (!p || !(p->GetLayerMask() & iMask))
            continue;
        int aiP[3], aiS[3];
        p->GetPos(aiP);
        p->GetDirSize(aiS);
        if (GridOverlap2D(aiPos, aiLen, aiP, aiS))
            return TRUE;
    }
    return FALSE;
}

int GridRound(float v)
{
    // The cast drops the fraction, and a fraction over one half then steps away from zero: 2.5
    // gives 2, 2.6 gives 3 and -2.6 gives -3. The value must fit an int.
    const int t = static_cast<int>(v);
    if (std::fabs(v - static_cast<float>(t)) > 0.5f)
        return v > 0 ? t + 1 : t - 1;
    return t;
}

int GridFloor(float v)
{
    // The cast already rounds down for positive values, so only negative ones need the step: -1.5
    // is cut to -1 and becomes -2. The tolerance absorbs float noise, so -2.000005 stays -2.
    const int t = static_cast<int>(v);
    if (std::fabs(v - static_cast<float>(t)) > 0.00001f && v <= 0)
        return t - 1;
    return t;
}

int GridCeil(float v)
{
    // Mirror of GridFloor: 3.2 becomes 4, 3.000005 stays 3, and -1.5 is cut to -1 with no further
    // step.
    const int t = static_cast<int>(v);
    if (std::fabs(v - static_cast<float>(t)) > 0.00001f && v > 0)
        return t + 1;
    return t;
}

TGridSpace::~TGridSpace()
{
    // Works on a copy with the member set already empty, so nothing done to the objects below can
    // disturb the loop.
    const std::set<TGridSpObj*> setObj = m_setObj;
    m_setObj.clear();
    for (TGridSpObj* p : setObj)
    {
        // Must come before the delete: it clears the object's space pointer, and the object's
        // destructor would otherwise call RemoveObj on this half-destroyed space.
        p->SetSpace(nullptr, 0);
        if (p->IsOwnedBySpace())
            delete p;
    }
}

int TGridSpace::AddObj(TGridSpObj* obj)
{
    // clang-format off
    GUT_ASSERT(obj!=0);
    // clang-format on
    m_setObj.insert(obj);
    return 0;
}

int TGridSpace::RemoveObj(TGridSpObj* obj)
{
    // clang-format off
    GUT_ASSERT(obj!=0);
    // clang-format on
    return m_setObj.erase(obj) ? 0 : -1;
}

bool TGridSpace::_Inside(const int aiPos[3], const int aiLen[3]) const
{
    // The bounds are the space's own box, position included. In a space 10 cells long starting at
    // 0, a box of length 3 fits at 7 and is refused at 8.
    int aiOuter[6];
    GetBox(aiOuter);
    const int aiBox[6] = {aiPos[0], aiPos[0] + aiLen[0], aiPos[1], aiPos[1] + aiLen[1],
                          aiPos[2], aiPos[2] + aiLen[2]};
    return GridBoxInside(aiBox, aiOuter);
}

bool TGridSpace::_Collides(const TGridSpObj* pSelf, const int aiPos[3], const int aiLen[3], int iMask,
                           int bFullHeight, bool bWiden) const
{
    int aiOuter[6];
    GetBox(aiOuter);
    const int iHeight = aiOuter[5] - aiOuter[4];
    int aiA[3] = {aiPos[0], aiPos[1], aiPos[2]};
    int aiS[3] = {aiLen[0], aiLen[1], aiLen[2]};
    // The full-height rule stretches a flagged box over the whole column, on either side of the
    // comparison. In a space 8 high, a full-height object 2 high at z 0 thus collides with one at
    // z 5 over the same cells.
    if (bWiden && bFullHeight == 1)
    {
        aiA[2] = 0;
        aiS[2] = iHeight;
    }
    for (TGridSpObj* p : m_setObj)
    {
        // The moving object is skipped, or it would collide with the place it is about to leave.
        // With a null pSelf no object is exempt.
        if (p == pSelf || !(p->GetLayerMask() & iMask))
            continue;
        int aiB[3], aiT[3];
        p->GetPos(aiB);
        p->GetDirSize(aiT);
        if (bWiden && p->IsFullHeight())
        {
            aiB[2] = 0;
            aiT[2] = iHeight;
        }
        if (GridOverlap3D(aiA, aiS, aiB, aiT))
            return true;
    }
    return false;
}

int TGridSpace::MoveObj(TGridSpObj* pObj, int iX, int iY, int iZ, int iMask, int bFullHeight)
{
    if (iMask != 0)
    {
        const int aiPos[3] = {iX, iY, iZ};
        const int aiLen[3] = {pObj->GetDirXLen(), pObj->GetDirYLen(), pObj->GetDirZLen()};
        // Both tests run before anything is stored, so a refusal needs no undoing.
        if (!_Inside(aiPos, aiLen))
            return -2;
        if (_Collides(pObj, aiPos, aiLen, iMask, bFullHeight, true))
            return -3;
    }
    pObj->SetX(iX);
    pObj->SetY(iY);
    pObj->SetZ(iZ);
    return 0;
}

int TGridSpace::RotateObj(TGridSpObj* pObj, int iDir, int iMask, int bFullHeight)
{
    (void)bFullHeight;
    // Directions reach here from server messages: refused, never stored.
    if (!TGridObj::IsDir(iDir))
        return -2;
    if (iMask == 0)
    {
        pObj->AssignDir(iDir);
        return 0;
    }
    // Remembered before the trial turn, because AssignDir overwrites the direction and raises the
    // dirty flag.
    const int iOld = pObj->GetDir();
    const BOOL bDirty = pObj->IsDirty();
    // Turned for real so that the object's own getters return the rotated lengths. The corner
    // stays fixed: a 2 by 3 box at x 8 in a space 10 wide ends at 10 unturned but at 11 after one
    // turn, and is refused.
    pObj->AssignDir(iDir);
    int aiBox[6];
    pObj->GetBox(aiBox);
    int aiOuter[6];
    GetBox(aiOuter);
    int iResult = 0;
    if (!GridBoxInside(aiBox, aiOuter))
        iResult = -2;
    else
    {
        int aiPos[3], aiLen[3];
        pObj->GetPos(aiPos);
        pObj->GetDirSize(aiLen);
        // Turning compares the heights the objects report, without the full-height widening that
        // moves apply.
        if (_Collides(pObj, aiPos, aiLen, iMask, 0, false))
            iResult = -3;
    }
    if (iResult != 0)
    {
        pObj->AssignDir(iOld);
        if (!bDirty)
            pObj->ClearDirty();
    }
    return iResult;
}

int TGridSpace::TestObjPosDir(TGridSpObj* pObj, const int aiPos[3], int iDir, int iMask, int bFullHeight,
                              int bInsideCheck)
{
    if (!TGridObj::IsDir(iDir))
        return -1;
    // Restores the direction and dirty flag on every return below. The tested position is passed
    // along and never stored in the object.
    DirKeeper keep(pObj);
    pObj->AssignDir(iDir);
    // Read after AssignDir, since a quarter turn swaps the x and y lengths.
    const int aiLen[3] = {pObj->GetDirXLen(), pObj->GetDirYLen(), pObj->GetDirZLen()};
    if (bInsideCheck == 1 && !_Inside(aiPos, aiLen))
        return -1;
    if (iMask != 0 && _Collides(pObj, aiPos, aiLen, iMask, bFullHeight, true))
        return -2;
    return 0;
}

int TGridSpace::SetObjPosDir(TGridSpObj* pObj, const int aiPos[3], int iDir, int iMask, int bFullHeight,
                             int bInsideCheck)
{
    const int iResult = TestObjPosDir(pObj, aiPos, iDir, iMask, bFullHeight, bInsideCheck);
    if (iResult < 0)
        return iResult;
    // The test has put the old direction back, so it is assigned again here along with the
    // position.
    pObj->AssignDir(iDir);
    pObj->SetX(aiPos[0]);
    pObj->SetY(aiPos[1]);
    pObj->SetZ(aiPos[2]);
    return 0;
}

int TGridSpace::TestBox(const int aiLen[3], const int aiPos[3], int iDir, int iMask, int bFullHeight,
                        int bInsideCheck)
{
    int aiDirLen[3] = {aiLen[0], aiLen[1], aiLen[2]};
    // The lengths come in unrotated, as no object is there to rotate them. A direction other than
    // 1 or 3 leaves them as they are.
    if (iDir == 1 || iDir == 3)
        std::swap(aiDirLen[0], aiDirLen[1]);
    if (bInsideCheck == 1 && !_Inside(aiPos, aiDirLen))
        return -1;
    if (iMask == 0)
        return 0;
    return _Collides(nullptr, aiPos, aiDirLen, iMask, bFullHeight, true) ? -2 : 0;
}

int TGridSpace::CollectOverlaps(int iX, int iY, TGridSpObj* pObj, std::vector<TGridSpObj*>& vList, int iMask)
{
    const int aiPos[2] = {iX, iY};
    const int aiLen[2] = {pObj->GetDirXLen(), pObj->GetDirYLen()};
    for (TGridSpObj* p : m_setObj)
    {
        if (p == pObj || !(p->GetLayerMask() & iMask))
            continue;
        int aiB[3], aiT[3];
        p->GetPos(aiB);
        p->GetDirSize(aiT);
        if (!GridOverlap2D(aiPos, aiLen, aiB, aiT))
            continue;
        // On this early return the list may already hold some objects. The list is also never
        // cleared here, so callers pass an empty one.
        if (p->IsFullHeight())
            return -1;
        vList.push_back(p);
    }
    return 0;
}

std::vector<char> TGridSpace::_Occupancy(const std::vector<TGridSpObj*>& vList) const
{
    // A negative height would turn into a huge size in the cast below.
    const int iHeight = std::max(GetDirZLen(), 0);
    std::vector<char> vUsed(static_cast<size_t>(iHeight), 0);
    for (TGridSpObj* p : vList)
    {
        int aiPos[3], aiLen[3];
        p->GetPos(aiPos);
        p->GetDirSize(aiLen);
        // Positions stored with mask 0 may lie outside the space: only cells inside are marked.
        const long long llFrom = std::max<long long>(aiPos[2], 0);
        // Added in 64 bits because a stored position near the int limit would overflow. In a space
        // 8 high, an object 3 high at z -1 marks cells 0 and 1.
        const long long llTo = std::min<long long>(static_cast<long long>(aiPos[2]) + aiLen[2], iHeight);
        for (long long k = llFrom; k < llTo; ++k)
            vUsed[static_cast<size_t>(k)] = 1;
    }
    return vUsed;
}

int TGridSpace::FindFreeHeight(int iX, int iY, TGridSpObj* pObj, int& iZ, int iMask, int bFullHeight)
{
    int aiOuter[6];
    GetBox(aiOuter);
    // Uses the space's full z range, so only the footprint can fail the bounds test.
    const int aiBox[6] = {iX, iX + pObj->GetDirXLen(), iY, iY + pObj->GetDirYLen(), aiOuter[4], aiOuter[5]};
    if (!GridBoxInside(aiBox, aiOuter))
        return -2;
    if (iMask == 0)
    {
        iZ = 0;
        return 0;
    }
    std::vector<TGridSpObj*> vList;
    if (CollectOverlaps(iX, iY, pObj, vList, iMask) < 0)
        return -1;
    // A full-height object needs the column to itself.
    if (bFullHeight == 1 && !vList.empty())
        return -1;
    const std::vector<char> vUsed = _Occupancy(vList);
    const int iHeight = static_cast<int>(vUsed.size());
    const int iNeed = pObj->GetDirZLen();
    // First fit from the floor: each used cell restarts the run just above it. With height 6, a
    // need of 2 and cells 0 and 2 used, the candidate goes to 1, then 3, and cells 3 and 4
    // complete the run, giving z 3. If nothing fits, iZ keeps its old value.
    int iCandidate = 0;
    int iRun = 0;
    for (int k = 0; k < iHeight; ++k)
    {
        if (vUsed[k])
        {
            iCandidate = k + 1;
            iRun = 0;
        }
        else if (++iRun >= iNeed)
        {
            iZ = iCandidate;
            return 0;
        }
    }
    return -1;
}

int TGridSpace::FindNextFreeHeight(int iZ, TGridSpObj* pObj, int& iNewZ, int iMask, int bUpward,
                                   int bFullHeight)
{
    if (iMask == 0)
    {
        iNewZ = 0;
        return 0;
    }
    int aiPos[3];
    // The column is the object's current x and y, while the starting height is the iZ passed in.
    // The object's own cells are not counted as used, so a step may overlap its present place.
    pObj->GetPos(aiPos);
    std::vector<TGridSpObj*> vList;
    if (CollectOverlaps(aiPos[0], aiPos[1], pObj, vList, iMask) < 0)
        return -1;
    if (!vList.empty() && bFullHeight == 1)
        return -1;
    const std::vector<char> vUsed = _Occupancy(vList);
    const long long llHeight = static_cast<long long>(vUsed.size());
    const long long h = pObj->GetDirZLen();
    long long llRun = 0;
    if (bUpward == 1)
    {
        if (static_cast<long long>(iZ) + 1 >= llHeight)
            return -1;
        // A start below the space scans from its floor.
        long long llCandidate = std::max<long long>(static_cast<long long>(iZ) + 1, 0);
        for (long long k = llCandidate; k < llHeight; ++k)
        {
            if (vUsed[static_cast<size_t>(k)])
            {
                llCandidate = k + 1;
                llRun = 0;
            }
            else if (++llRun >= h)
            {
                iNewZ = static_cast<int>(llCandidate);
                return 0;
            }
        }
        return -1;
    }
    // The top cell the object would cover one step lower. From z 4 with height 2 the scan starts
    // at cell 4; if cells 4 and 3 are free, the result is 4 - 2 + 1 = 3.
    long long llTop = static_cast<long long>(iZ) + h - 2;
    if (llTop < 0)
        return -1;
    // A start above the space scans from its top cell.
    llTop = std::min(llTop, llHeight - 1);
    long long llCandidate = llTop;
    for (long long k = llTop; k >= 0; --k)
    {
        if (vUsed[static_cast<size_t>(k)])
        {
            llCandidate = k - 1;
            llRun = 0;
        }
        else if (++llRun >= h)
        {
            iNewZ = static_cast<int>(llCandidate - h + 1);
            return 0;
        }
    }
    return -1;
}

int TGridSpace::TestRotateNext(int iDir, TGridSpObj* pObj, int& iNewDir, int iMask, int bFullHeight)
{
    // Counts from the direction passed in, not the object's own, with 3 wrapping to 0. The result
    // is written even when the turn is then refused.
    iNewDir = iDir + 1;
    if (iNewDir == 4)
        iNewDir = 0;
    // RotateObj keeps the new direction when it succeeds, so the keeper has to undo that.
    DirKeeper keep(pObj);
    return RotateObj(pObj, iNewDir, iMask, bFullHeight);
}

void TGridSpace::UpdateAllNodes(int iValue)
{
    // Walks the live set, so an UpdateNode override must not remove its object from this space.
    for (TGridSpObj* p : m_setObj)
        p->UpdateNode(iValue);
}

void TGridSystem::SetOrigin(float fX, float fY, float fZ)
{
    m_afOrigin[0] = fX;
    m_afOrigin[1] = fY;
    m_afOrigin[2] = fZ;
    // The conversions read the node's matrices, not m_afOrigin, so the node has to move along with
    // the stored copy.
    MoveTo(fX, fY, fZ);
}

void TGridSystem::SetCellSize(float fCellXY, float fCellZ)
{
    // Both sizes must be non-zero, as the conversions to cells divide by them.
    m_fCellXY = fCellXY;
    m_fCellZ = fCellZ;
}

void TGridSystem::GridToLocal(int iX, int iY, int iZ, float afOut[3]) const
{
    afOut[0] = static_cast<float>(iX) * m_fCellXY;
    afOut[1] = static_cast<float>(iY) * m_fCellXY;
    afOut[2] = static_cast<float>(iZ) * m_fCellZ;
}

void TGridSystem::GridToWorld(int iX, int iY, int iZ, float afOut[3])
{
    float afLocal[3];
    GridToLocal(iX, iY, iZ, afLocal);
    GMtV3MultiplyM12(afOut, afLocal, GM());
}

void TGridSystem::LocalToGrid(float fX, float fY, float fZ, int aiCell[3]) const
{
    // Snaps to the nearest cell corner rather than the cell that contains the point: with cells of
    // 10, local 26 gives 3, not 2.
    aiCell[0] = GridRound(fX / m_fCellXY);
    aiCell[1] = GridRound(fY / m_fCellXY);
    aiCell[2] = GridRound(fZ / m_fCellZ);
}

void TGridSystem::WorldToGrid(const float afWorld[3], int aiCell[3])
{
    float q[3];
    GMtV3MultiplyM12(q, afWorld, GIM());
    LocalToGrid(q[0], q[1], q[2], aiCell);
}

void TGridSystem::WorldToGridCentred(const float afWorld[3], int iXLen, int iYLen, int aiCell[3])
{
    float q[3];
    GMtV3MultiplyM12(q, afWorld, GIM());
    // Moves from the centre to the corner before rounding. With cells of 10 and a length of 3,
    // local x 52 becomes 37 and then cell 4, whose centred position is 40 + 15 = 55. The lengths
    // are used as given, so a turned object needs its rotated ones.
    LocalToGrid(q[0] - static_cast<float>(iXLen) * m_fCellXY / 2,
                q[1] - static_cast<float>(iYLen) * m_fCellXY / 2, q[2], aiCell);
}

void TGridSystem::GridToWorldCentred(const int aiCell[3], int iXLen, int iYLen, float afOut[3])
{
    const float afLocal[3] = {
        static_cast<float>(aiCell[0]) * m_fCellXY + static_cast<float>(iXLen) * m_fCellXY / 2,
        static_cast<float>(aiCell[1]) * m_fCellXY + static_cast<float>(iYLen) * m_fCellXY / 2,
        static_cast<float>(aiCell[2]) * m_fCellZ};
    GMtV3MultiplyM12(afOut, afLocal, GM());
}

void TGridSystem::WorldBoxToGrid(const float afMin[3], const float afMax[3], int aiCell[3], int aiLen[3])
{
    float a[3], b[3];
    GMtV3MultiplyM12(a, afMin, GIM());
    GMtV3MultiplyM12(b, afMax, GIM());
    // Rounds the lower corner down and the upper one up, so partly covered cells count. With cells
    // of 10, local -5 to 15 gives cell -1 and length 2 - (-1) = 3.
    aiCell[0] = GridFloor(a[0] / m_fCellXY);
    aiCell[1] = GridFloor(a[1] / m_fCellXY);
    aiCell[2] = GridFloor(a[2] / m_fCellZ);
    aiLen[0] = GridCeil(b[0] / m_fCellXY) - aiCell[0];
    aiLen[1] = GridCeil(b[1] / m_fCellXY) - aiCell[1];
    aiLen[2] = GridCeil(b[2] / m_fCellZ) - aiCell[2];
}

void TGridSystem::DirToVector(int iDir, float afOut[3])
{
    static const float kVectors[4][3] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    const float* p = TGridObj::IsDir(iDir) ? kVectors[iDir] : kVectors[0];
    afOut[0] = p[0];
    afOut[1] = p[1];
    afOut[2] = p[2];
}

void TGridSystem::DirToWorldVector(int iDir, float afOut[3])
{
    float afDir[3];
    DirToVector(iDir, afDir);
    // Uses the 3 by 3 multiply because a direction must not pick up the grid's translation.
    GMtV3MultiplyM9(afOut, afDir, GM());
}
