#pragma once
// Objects of the housing placement grid: a box of cells with a position and a quarter-turn rotation
// (TGridObj), held by a grid space (TGridSpObj), or following a scene node as a moving object
// (TDynamicGridSpObj, the grid part of every creature). Every setter marks the object dirty.
#include "KLib/Utility/GUtTypes.h"

class MSnNodeEx;
class TGridSpace;

class TGridObj
{
  public:
    TGridObj() = default;
    virtual ~TGridObj() = default;

    virtual TGridObj* SetSizeX(int iSize);
    // The size along x after rotation: the y size on quarter and three-quarter turns.
    virtual int GetRotatedSizeX() const;
    virtual TGridObj* SetSizeY(int iSize);
    virtual int GetRotatedSizeY() const;
    virtual TGridObj* SetSizeZ(int iSize);
    virtual int GetHeight() const { return m_iSizeZ; }
    virtual int GetSizeX() const { return m_iSizeX; }
    virtual int GetSizeY() const { return m_iSizeY; }
    virtual int GetSizeZ() const { return m_iSizeZ; }
    virtual TGridObj* SetX(int iX);
    virtual int GetX() const { return m_iX; }
    virtual TGridObj* SetY(int iY);
    virtual int GetY() const { return m_iY; }
    virtual TGridObj* SetZ(int iZ);
    virtual int GetZ() const { return m_iZ; }
    // x, x + rotated size x, y, y + rotated size y, z, z + height.
    virtual void GetBox(int aiBox[6]) const;
    // Quarter turns 0 to 3; anything else is a caller error.
    virtual TGridObj* SetRotation(int iRotation);
    virtual int GetRotation() const { return m_iRotation; }
    virtual void Notify(int) {}

    BOOL IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = 0; }

  protected:
    int m_iX = 0;
    int m_iY = 0;
    int m_iZ = 0;
    int m_iSizeX = 1;
    int m_iSizeY = 1;
    int m_iSizeZ = 1;
    int m_iRotation = 0;
    int m_bDirty = 1;
};

class TGridSpObj : public TGridObj
{
  public:
    // Null while in no grid space.
    TGridSpace* GetGridSpace() const { return m_pGridSpace; }

  protected:
    TGridSpace* m_pGridSpace = nullptr;
    int m_iFlags = 0;
};

class TDynamicGridSpObj : public TGridSpObj
{
  public:
    // Not owned.
    void SetNode(MSnNodeEx* pNode) { m_pNode = pNode; }
    MSnNodeEx* GetNode() const { return m_pNode; }
    const float* GetHalfExtents() const { return m_afHalfExtents; }

  protected:
    MSnNodeEx* m_pNode = nullptr;
    float m_afHalfExtents[3] = {10.0f, 10.0f, 10.0f};
};
