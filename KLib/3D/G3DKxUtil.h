#pragma once
// G3DGeometryMaker: run-time geometry (beams, grid overlays, shadow geometry) collected in two arrays of
// fixed capacity and handed to the engine as one indexed triangle list. Vertices are m_iVertexLen floats;
// a polygon record is the engine's triangle record (material, a second value, three vertex indices, then
// any further integers of the record length). The arrays never grow.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

class G3DGeometryMaker
{
  public:
    // Vertex format bit 2 (a colour per vertex) needs a vertex length of 9. Initial data, when given,
    // is copied; an initial count may fill the capacity.
    G3DGeometryMaker(int iBufMaxVertexNum, int iBufMaxPolyNum, DWORD uVertexFormat, int iNumVertex = 0,
                     const float* pfVertex = nullptr, int iNumPoly = 0, const int* piPoly = nullptr,
                     int iVertexLen = 8, int iPolyLen = 5);
    virtual ~G3DGeometryMaker();
    G3DGeometryMaker(const G3DGeometryMaker&) = delete;
    G3DGeometryMaker& operator=(const G3DGeometryMaker&) = delete;

    // The vertex's index (with reuse an equal one already stored), -1 when the array is full. A compare
    // count of -1 compares the whole vertex.
    int AddVertex(const float* pfValues, BOOL bReuse = FALSE, int iCompareNum = -1);
    // The polygon's index (with reuse the same triangle with the same winding already stored), -1 when the
    // array is full or two indices are equal.
    int AddPolygon(int iFirst, int iSecond, int p, int q, int r, BOOL bReuse = FALSE);
    int AddPolygon(const int* piRecord, BOOL bReuse = FALSE);
    int FindVertex(const float* pfValues, int iCompareNum = -1) const;
    // (p, q, r), (q, r, p) or (r, p, q).
    int FindPolygon(int p, int q, int r) const;
    // A new engine node in the slot pair's scene that the caller owns; 0 without vertices or polygons.
    NODEid CreateNode(BOOL bFlag, int iUniverseIdx, int iSceneIdx);
    void Reset();

    BOOL IsVertexBufferFull() const { return m_iNumVertex >= m_iBufMaxVertexNum; }
    BOOL IsPolygonBufferFull() const { return m_iNumPoly >= m_iBufMaxPolyNum; }
    float* GetVertexArray() { return m_pfVertexArray; }
    int* GetPolygonArray() { return m_piPolyArray; }
    const float* GetVertexArray() const { return m_pfVertexArray; }
    const int* GetPolygonArray() const { return m_piPolyArray; }
    int GetVertexCount() const { return m_iNumVertex; }
    int GetPolygonCount() const { return m_iNumPoly; }

  private:
    int m_iVertexLen;
    int m_iPolyLen;
    int m_iTexCoordSetNum = 1;
    DWORD m_uVertexFormat;
    int m_iBufMaxVertexNum;
    int m_iBufMaxPolyNum;
    float* m_pfVertexArray = nullptr;
    int m_iNumVertex = 0;
    int* m_piPolyArray = nullptr;
    int m_iNumPoly = 0;
};
