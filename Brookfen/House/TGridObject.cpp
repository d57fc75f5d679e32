/*
 * Keeps the position, size and quarter-turn rotation of a box of cells, and lets that box be moved
 * or turned either freely or under the tests of a grid space. The plain setters store a value and
 * raise the dirty flag. Once an object is in a space, placement calls with a mask go to that
 * space, which calls the same setters back when its tests pass. Objects that follow a scene node
 * work out their cells from the node's position instead of the stored fields.
 */
#include "Brookfen/House/TGridObject.h"

#include "Brookfen/House/TGridSpace.h"
#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnNodeEx.h"

TGridObj* TGridObj::SetSizeX(int iSize)
{
    m_iSizeX = iSize;
    m_bDirty = 1;
    return this;
}

int TGridObj::GetRotatedSizeX() const
{
    // Turns 1 and 3 swap the footprint: a 2 by 3 box at rotation 1 is 3 long in x and 2 in y. The
    // stored sizes stay unrotated.
    return (m_iRotation == 0 || m_iRotation == 2) ? m_iSizeX : m_iSizeY;
}

TGridObj* TGridObj::SetSizeY(int iSize)
{
    m_iSizeY = iSize;
    m_bDirty = 1;
    return this;
}

int TGridObj::GetRotatedSizeY() const
{
    return (m_iRotation == 0 || m_iRotation == 2) ? m_iSizeY : m_iSizeX;
}

TGridObj* TGridObj::SetSizeZ(int iSize)
{
    m_iSizeZ = iSize;
    m_bDirty = 1;
    return this;
}

void TGridObj::GetDirSize(int aiSize[3]) const
{
    aiSize[0] = GetRotatedSizeX();
    aiSize[1] = GetRotatedSizeY();
    aiSize[2] = GetHeight();
}

TGridObj* TGridObj::SetX(int iX)
{
    m_iX = iX;
    m_bDirty = 1;
    return this;
}

TGridObj* TGridObj::SetY(int iY)
{
    m_iY = iY;
    m_bDirty = 1;
    return this;
}

TGridObj* TGridObj::SetZ(int iZ)
{
    m_iZ = iZ;
    m_bDirty = 1;
    return this;
}

void TGridObj::GetPos(int aiPos[3]) const
{
    aiPos[0] = GetX();
    aiPos[1] = GetY();
    aiPos[2] = GetZ();
}

void TGridObj::GetBox(int aiBox[6]) const
{
    // The upper bounds are exclusive: x 4 with a rotated size of 3 gives 4 and 7, which covers
    // cells 4 to 6.
    aiBox[0] = GetX();
    aiBox[1] = GetX() + GetRotatedSizeX();
    aiBox[2] = GetY();
    aiBox[3] = GetY() + GetRotatedSizeY();
    aiBox[4] = GetZ();
    aiBox[5] = GetZ() + GetHeight();
}

int TGridObj::SetDir(int iDir, int)
{
    // Checked first because SetRotation asserts on a value outside 0 to 3.
    if (!IsDir(iDir))
        return -1;
    SetRotation(iDir);
    return 0;
}

int TGridObj::SetPos(int iX, int iY, int iZ, int)
{
    SetX(iX);
    SetY(iY);
    SetZ(iZ);
    return 0;
}

TGridObj* TGridObj::SetRotation(int i)
{
    // clang-format off
    GUT_ASSERT(i>=0 && i<=3);
    // clang-format on
    m_iRotation = i;
    m_bDirty = 1;
    return this;
}

TGridSpObj::~TGridSpObj()
{
    // Without this the space's set would keep a dangling pointer. When the space itself is being
    // destroyed it has already set this pointer to null, so nothing is called back.
    if (m_pGridSpace)
        m_pGridSpace->RemoveObj(this);
}

void TGridSpObj::SetSpace(TGridSpace* pSpace, int bRemoveFromOld)
{
    if (pSpace == m_pGridSpace)
        return;
    // With any value but 1 the old space's set is left untouched, which suits a caller that has
    // already emptied it, as the space's destructor does.
    if (bRemoveFromOld == 1 && m_pGridSpace)
        m_pGridSpace->RemoveObj(this);
    if (pSpace)
        pSpace->AddObj(this);
    m_pGridSpace = pSpace;
    m_bDirty = 1;
}

int TGridSpObj::SetPos(int iX, int iY, int iZ, int iMask)
{
    // A mask of 0 skips the bounds and collision tests and falls through to the plain setters,
    // even inside a space.
    if (m_pGridSpace && iMask != 0)
    {
        if (m_pGridSpace->MoveObj(this, iX, iY, iZ, iMask, m_bFullHeight) < 0)
            return -2;
        m_bDirty = 1;
        return 0;
    }
    return TGridObj::SetPos(iX, iY, iZ, iMask);
}

int TGridSpObj::SetDir(int iDir, int iMask)
{
    // Directions come from server messages too: refused, never asserted.
    if (!IsDir(iDir))
        return -1;
    if (m_pGridSpace)
        return m_pGridSpace->RotateObj(this, iDir, iMask, m_bFullHeight) < 0 ? -2 : 0;
    AssignDir(iDir);
    return 0;
}

int TGridSpObj::Turn(int bClockwise, int iMask)
{
    const int iDir = GetDir();
    int iNew;
    if (bClockwise == 1)
        iNew = iDir >= 3 ? 0 : iDir + 1;
    else
        iNew = iDir <= 0 ? 3 : iDir - 1;
    return SetDir(iNew, iMask);
}

int TGridSpObj::SetPosDir(int iX, int iY, int iZ, int iDir, int iMask, int bInsideCheck)
{
    if (!IsDir(iDir))
        return -2;
    if (m_pGridSpace)
    {
        const int aiPos[3] = {iX, iY, iZ};
        return m_pGridSpace->SetObjPosDir(this, aiPos, iDir, iMask, m_bFullHeight, bInsideCheck) < 0 ? -2 : 0;
    }
    // With no space there is nothing to test against. The qualified call goes straight to the
    // plain setters.
    TGridObj::SetPos(iX, iY, iZ, iMask);
    AssignDir(iDir);
    return 0;
}

int TGridSpObj::TestPosDir(int iX, int iY, int iZ, int iDir, int iMask, int bInsideCheck)
{
    if (!IsDir(iDir))
        return -1;
    if (!m_pGridSpace)
        return 0;
    const int aiPos[3] = {iX, iY, iZ};
    return m_pGridSpace->TestObjPosDir(this, aiPos, iDir, iMask, m_bFullHeight, bInsideCheck) < 0 ? -1 : 0;
}

TDynamicGridSpObj::TDynamicGridSpObj()
{
    // The space's destructor detaches such an object but does not delete it, so its lifetime
    // belongs to someone else.
    m_bOwnedBySpace = 0;
    m_bFullHeight = 1;
}

void TDynamicGridSpObj::SetHalfExtent(float fX, float fY)
{
    m_afHalfExtents[0] = fX;
    m_afHalfExtents[1] = fY;
    m_afHalfExtents[2] = 10.0f;
    m_bDirty = 1;
}

bool TDynamicGridSpObj::_CellBox(int aiCell[3], int aiLen[3]) const
{
    // The space of a moving object is a house container, which is its own grid system.
    TGridSystem* pSystem = dynamic_cast<TGridSystem*>(m_pGridSpace);
    // On false neither output array has been written, so callers must fill in their own values. A
    // null space also ends here, since the cast of a null pointer is null.
    if (!m_pNode || !pSystem)
        return false;
    const float* p = m_pNode->Position();
    const float afMin[3] = {p[0] - m_afHalfExtents[0], p[1] - m_afHalfExtents[1], p[2] - m_afHalfExtents[2]};
    const float afMax[3] = {p[0] + m_afHalfExtents[0], p[1] + m_afHalfExtents[1], p[2] + m_afHalfExtents[2]};
    pSystem->WorldBoxToGrid(afMin, afMax, aiCell, aiLen);
    return true;
}

void TDynamicGridSpObj::GetPos(int aiPos[3]) const
{
    int aiLen[3];
    // Only GetPos, GetDirSize and GetHeight follow the node. GetX, GetY and the rotated x and y
    // sizes still answer from the stored fields.
    if (!_CellBox(aiPos, aiLen))
        TGridSpObj::GetPos(aiPos);
    aiPos[2] = 0;
}

void TDynamicGridSpObj::GetDirSize(int aiSize[3]) const
{
    int aiCell[3];
    if (!_CellBox(aiCell, aiSize))
        TGridSpObj::GetDirSize(aiSize);
    aiSize[2] = GetHeight();
}

int TDynamicGridSpObj::GetHeight() const
{
    return m_pGridSpace ? m_pGridSpace->GetDirZLen() : 0;
}
