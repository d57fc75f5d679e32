/*
 * Implements the setters, rotated sizes and bounds of a grid box. Each setter stores its value,
 * marks the object dirty and returns the object, so calls can be chained. Rotation never alters
 * the stored sizes; it is applied when a rotated size or the box is read.
 */
#include "Brookfen/TGridObject.h"

#include "KLib/Utility/GUtAssert.h"

TGridObj* TGridObj::SetSizeX(int iSize)
{
    m_iSizeX = iSize;
    m_bDirty = 1;
    return this;
}

int TGridObj::GetRotatedSizeX() const
{
    // With sizes 2 by 3 and rotation 1 this gives 3, and GetRotatedSizeY gives 2.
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

void TGridObj::GetBox(int aiBox[6]) const
{
    aiBox[0] = m_iX;
    // The upper bound is one past the last cell: x 4 with rotated size 2 gives 4 and 6.
    aiBox[1] = m_iX + GetRotatedSizeX();
    aiBox[2] = m_iY;
    aiBox[3] = m_iY + GetRotatedSizeY();
    aiBox[4] = m_iZ;
    aiBox[5] = m_iZ + GetHeight();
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
