#pragma once
// The housing placement grid: a box of cells holding grid objects, with every placement test (move,
// turn, put, free height), and the scene node that anchors a grid in the world. Result codes: 0 success,
// negative a refusal; refused operations and every test leave the object as it was.
#include <set>
#include <vector>

#include "Brookfen/House/TGridObject.h"
#include "WLib/MSnNodeEx.h"

// Boxes that only touch do not overlap.
BOOL GridOverlap3D(const int aiPosA[3], const int aiLenA[3], const int aiPosB[3], const int aiLenB[3]);
BOOL GridOverlap2D(const int aiPosA[2], const int aiLenA[2], const int aiPosB[2], const int aiLenB[2]);
// Boxes as x0, x1, y0, y1, z0, z1; the inner box may touch the outer bounds.
BOOL GridBoxInside(const int aiBox[6], const int aiOuter[6]);
// TRUE when some listed object sharing a mask bit overlaps the footprint.
BOOL GridAnyOverlap2D(int iX, int iY, int iXLen, int iYLen, const std::vector<TGridSpObj*>& vList, int iMask);
// Halves go toward zero; GridFloor and GridCeil count values within 0.00001 above a whole number as it.
int GridRound(float fValue);
int GridFloor(float fValue);
int GridCeil(float fValue);

class TGridSpace : public TGridObj
{
  public:
    TGridSpace() = default;
    TGridSpace(int iXLen, int iYLen, int iZLen) : TGridObj(iXLen, iYLen, iZLen) {}
    // Takes every object out and deletes the ones it owns.
    ~TGridSpace() override;
    TGridSpace(const TGridSpace&) = delete;
    TGridSpace& operator=(const TGridSpace&) = delete;

    int AddObj(TGridSpObj* pObj);
    // -1 when the object is not here.
    int RemoveObj(TGridSpObj* pObj);
    const std::set<TGridSpObj*>& GetObjects() const { return m_setObj; }

    // A mask of 0 only stores the values. -2 outside the space, -3 on a collision.
    int MoveObj(TGridSpObj* pObj, int iX, int iY, int iZ, int iMask, int bFullHeight);
    int RotateObj(TGridSpObj* pObj, int iDir, int iMask, int bFullHeight);
    // -1 outside (only with bInsideCheck 1), -2 on a collision.
    int TestObjPosDir(TGridSpObj* pObj, const int aiPos[3], int iDir, int iMask, int bFullHeight,
                      int bInsideCheck);
    int SetObjPosDir(TGridSpObj* pObj, const int aiPos[3], int iDir, int iMask, int bFullHeight,
                     int bInsideCheck);
    // As TestObjPosDir for a box that is no object.
    int TestBox(const int aiLen[3], const int aiPos[3], int iDir, int iMask, int bFullHeight,
                int bInsideCheck);
    // The lowest height where the object fits over the column: -2 outside, -1 when nothing fits.
    int FindFreeHeight(int iX, int iY, TGridSpObj* pObj, int& iZ, int iMask, int bFullHeight);
    // The next fitting height above (bUpward 1) or below the given one over the object's column; -1 none.
    int FindNextFreeHeight(int iZ, TGridSpObj* pObj, int& iNewZ, int iMask, int bUpward, int bFullHeight);
    // RotateObj's answer for the next quarter turn; the object keeps its direction.
    int TestRotateNext(int iDir, TGridSpObj* pObj, int& iNewDir, int iMask, int bFullHeight);
    // The objects whose footprint overlaps the object's at (x, y); -1 at once for a full-height one.
    int CollectOverlaps(int iX, int iY, TGridSpObj* pObj, std::vector<TGridSpObj*>& vList, int iMask);
    void UpdateAllNodes(int iValue);

  protected:
    std::set<TGridSpObj*> m_setObj;

  private:
    // First collision of the box with the objects sharing a mask bit; bWiden applies the full-height rule.
    bool _Collides(const TGridSpObj* pSelf, const int aiPos[3], const int aiLen[3], int iMask,
                   int bFullHeight, bool bWiden) const;
    bool _Inside(const int aiPos[3], const int aiLen[3]) const;
    // Occupancy of the collected objects' cells, marks clamped to the space's height.
    std::vector<char> _Occupancy(const std::vector<TGridSpObj*>& vList) const;
};

class TGridSystem : public MSnNodeEx
{
  public:
    explicit TGridSystem(int iUniverseIdx = 0) : MSnNodeEx(iUniverseIdx) {}

    void SetOrigin(float fX, float fY, float fZ);
    const float* GetOrigin() const { return m_afOrigin; }
    void SetCellSize(float fCellXY, float fCellZ);
    float GetCellXY() const { return m_fCellXY; }
    float GetCellZ() const { return m_fCellZ; }

    void GridToLocal(int iX, int iY, int iZ, float afOut[3]) const;
    void GridToWorld(int iX, int iY, int iZ, float afOut[3]);
    void LocalToGrid(float fX, float fY, float fZ, int aiCell[3]) const;
    void WorldToGrid(const float afWorld[3], int aiCell[3]);
    // The corner cell of a footprint whose centre is under the point, and back.
    void WorldToGridCentred(const float afWorld[3], int iXLen, int iYLen, int aiCell[3]);
    void GridToWorldCentred(const int aiCell[3], int iXLen, int iYLen, float afOut[3]);
    void WorldBoxToGrid(const float afMin[3], const float afMax[3], int aiCell[3], int aiLen[3]);
    // 0 +y, 1 +x, 2 -y, 3 -x; any other value as 0.
    static void DirToVector(int iDir, float afOut[3]);
    void DirToWorldVector(int iDir, float afOut[3]);

  protected:
    float m_afOrigin[3] = {0.0f, 0.0f, 0.0f};
    float m_fCellXY = 1.0f;
    float m_fCellZ = 1.0f;
};
