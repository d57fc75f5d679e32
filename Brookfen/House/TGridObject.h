#pragma once
// Objects of the housing placement grid: a box of cells with a position and a quarter-turn rotation
// (TGridObj), held by a grid space (TGridSpObj), or following a scene node as a moving object
// (TDynamicGridSpObj, the grid part of every creature). Every setter marks the object dirty.
// The grid space's names (SetXLen, GetDirXLen, GetDirZLen, AssignDir, GetDir ...) forward to the
// accessors below, so derived classes override one operation under either name.
#include "KLib/Utility/GUtTypes.h"

class MSnNodeEx;
class TGridSpace;

class TGridObj
{
  public:
    TGridObj() = default;
    TGridObj(int iXLen, int iYLen, int iZLen) : m_iSizeX(iXLen), m_iSizeY(iYLen), m_iSizeZ(iZLen) {}
    virtual ~TGridObj() = default;

    virtual TGridObj* SetSizeX(int iSize);
    // The size along x after rotation: the y size on quarter and three-quarter turns.
    virtual int GetRotatedSizeX() const;
    virtual TGridObj* SetSizeY(int iSize);
    virtual int GetRotatedSizeY() const;
    virtual TGridObj* SetSizeZ(int iSize);
    virtual int GetHeight() const { return m_iSizeZ; }
    // Rotated x and y lengths and the height.
    virtual void GetDirSize(int aiSize[3]) const;
    virtual int GetSizeX() const { return m_iSizeX; }
    virtual int GetSizeY() const { return m_iSizeY; }
    virtual int GetSizeZ() const { return m_iSizeZ; }
    virtual TGridObj* SetX(int iX);
    virtual int GetX() const { return m_iX; }
    virtual TGridObj* SetY(int iY);
    virtual int GetY() const { return m_iY; }
    virtual TGridObj* SetZ(int iZ);
    virtual int GetZ() const { return m_iZ; }
    virtual void GetPos(int aiPos[3]) const;
    // x, x + rotated size x, y, y + rotated size y, z, z + height.
    virtual void GetBox(int aiBox[6]) const;
    // 0, or -1 for a direction outside 0 to 3 (nothing stored); the plain object ignores the mask.
    virtual int SetDir(int iDir, int iMask);
    virtual int SetPos(int iX, int iY, int iZ, int iMask);
    // Quarter turns 0 to 3; anything else is a caller error.
    virtual TGridObj* SetRotation(int iRotation);
    virtual int GetRotation() const { return m_iRotation; }
    virtual void Notify(int) {}

    TGridObj* SetXLen(int i) { return SetSizeX(i); }
    TGridObj* SetYLen(int i) { return SetSizeY(i); }
    TGridObj* SetZLen(int i) { return SetSizeZ(i); }
    int GetXLen() const { return GetSizeX(); }
    int GetYLen() const { return GetSizeY(); }
    int GetZLen() const { return GetSizeZ(); }
    int GetDirXLen() const { return GetRotatedSizeX(); }
    int GetDirYLen() const { return GetRotatedSizeY(); }
    int GetDirZLen() const { return GetHeight(); }
    void AssignDir(int iDir) { SetRotation(iDir); }
    int GetDir() const { return GetRotation(); }
    static bool IsDir(int iDir) { return iDir >= 0 && iDir <= 3; }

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
    TGridSpObj() = default;
    TGridSpObj(int iXLen, int iYLen, int iZLen) : TGridObj(iXLen, iYLen, iZLen) {}
    // Leaves its space first.
    ~TGridSpObj() override;
    TGridSpObj(const TGridSpObj&) = delete;
    TGridSpObj& operator=(const TGridSpObj&) = delete;

    // Null while in no grid space.
    TGridSpace* GetSpace() const { return m_pGridSpace; }
    TGridSpace* GetGridSpace() const { return m_pGridSpace; }
    // The same space does nothing; bRemoveFromOld 1 takes the object out of its current space's set.
    void SetSpace(TGridSpace* pSpace, int bRemoveFromOld);
    BOOL IsOwnedBySpace() const { return m_bOwnedBySpace; }
    BOOL IsFullHeight() const { return m_bFullHeight; }
    int GetLayerMask() const { return m_iLayerMask; }
    void SetLayerMask(int iMask) { m_iLayerMask = iMask; }

    // In a space with a mask: the space's test decides (-2 refused, object unchanged).
    int SetPos(int iX, int iY, int iZ, int iMask) override;
    int SetDir(int iDir, int iMask) override;
    // Clockwise 1: one quarter up (3 wraps to 0); anything else one down.
    virtual int Turn(int bClockwise, int iMask);
    virtual void UpdateNode(int) {}
    // 0 or -2.
    int SetPosDir(int iX, int iY, int iZ, int iDir, int iMask, int bInsideCheck);
    // 0 or -1; never changes the object.
    int TestPosDir(int iX, int iY, int iZ, int iDir, int iMask, int bInsideCheck);

  protected:
    TGridSpace* m_pGridSpace = nullptr;
    int m_bOwnedBySpace = 1;
    // Occupies its whole column in every collision test.
    int m_bFullHeight = 0;
    // Bit 1 items and creatures, bit 2 the house's fixed blocks; 0 never collides.
    int m_iLayerMask = 1;
};

class TDynamicGridSpObj : public TGridSpObj
{
  public:
    TDynamicGridSpObj();

    // Not owned.
    void SetNode(MSnNodeEx* pNode) { m_pNode = pNode; }
    MSnNodeEx* GetNode() const { return m_pNode; }
    const float* GetHalfExtents() const { return m_afHalfExtents; }
    // World units; the vertical extent goes back to 10.
    void SetHalfExtent(float fX, float fY);

    // Cells covered by the node's position plus and minus the half extents, in the space's grid system,
    // with z 0 and the space's whole height. Without node or grid system the stored values answer.
    void GetPos(int aiPos[3]) const override;
    void GetDirSize(int aiSize[3]) const override;
    // The space's height; 0 in no space.
    int GetHeight() const override;

  protected:
    MSnNodeEx* m_pNode = nullptr;
    float m_afHalfExtents[3] = {10.0f, 10.0f, 10.0f};

  private:
    bool _CellBox(int aiCell[3], int aiLen[3]) const;
};
