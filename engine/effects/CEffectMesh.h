#pragma once
// The geometry of an effect channel: vertices and signed 16-bit triangle indices, built once by one of
// the shape builders, then moved, recoloured and scrolled in place.
#include "engine/effects/EffectUtil.h"

#include <cstdint>
#include <vector>

struct EffectMeshVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint32_t uColour = 0; // A8R8G8B8
    float u = 0.0f, v = 0.0f;
};

// Tube, sphere and ring segments around and rows along.
const int EFFECT_MESH_SEGMENTS = 20;
const int EFFECT_MESH_ROWS = 20;
const int EFFECT_MESH_LAYOUT = 2;

class CEffectMesh
{
  public:
    CEffectMesh() = default;

    bool Allocate(int iVertexCount, int iTriangleCount, int iIndexCount);
    void Release();
    void Translate(float dx, float dy, float dz);
    void Transform(const EffectMatrix& m);
    void SetColour(float r, float g, float b, float a);
    void ScrollTexture(float du, float dv);

    bool BuildQuad(float w, float h);
    bool BuildBox(float sx, float sy, float sz);
    bool BuildTube(float fStartDeg, float fEndDeg, float r0, float r1, float h);
    bool BuildSphere(float fRadius, float fLatStart, float fLatEnd, float fLonStart, float fLonEnd);
    bool BuildUnitSphere(float fRadius) { return BuildSphere(fRadius, -90.0f, 90.0f, 90.0f, 450.0f); }
    bool BuildRing(float rIn, float rOut, float fRingStart, float fRingEnd, float fTubeStart, float fTubeEnd);
    bool BuildStrip(int n, float w, float h);

    int32_t m_iVertexCount = 0;
    int32_t m_iTriangleCount = 0;
    int32_t m_iIndexCount = 0;
    int32_t m_iLayout = EFFECT_MESH_LAYOUT;
    std::vector<EffectMeshVertex> m_Vertices;
    std::vector<int16_t> m_Indices;

  private:
    void BuildRingSegment(int i, float fAlpha, float fBeta, float m, float t, float fTubeStart, float fTubeEnd);
    void SetVertex(int i, float x, float y, float z, float u, float v);
    void SetQuad(int iFirstIndex, int a, int b, int c, int d);
    void SetTriangle(int iFirstIndex, int a, int b, int c);
};

class CChannelData;

uint32_t PackColour(int r, int g, int b, int a);
uint32_t PackColourF(float r, float g, float b, float a);

// A hidden node of the scene showing the mesh; 0 when nothing was made. The mesh node takes over the
// channel material's engine material.
int CreateMeshNode(int iScene, CChannelData* pData, bool bOption5, bool bOption10);
int CreateMeshNodeWithMaterial(int iScene, const CEffectMesh* pMesh, int iMaterial, uint8_t uFaceMode, bool bOption5,
                               bool bOption10);
// Parts: 1 positions, 2 colours, 4 texture coordinates.
const int EFFECT_MESH_POSITIONS = 1, EFFECT_MESH_COLOURS = 2, EFFECT_MESH_TEXTURE = 4;
// Copies the mesh's parts into the node it was made into.
void UpdateEffectMesh(int iNode, int iParts, const CEffectMesh& mesh);
int CreateBoardNode(int iScene, CChannelData* pData, float fWidth, float fHeight, bool bOption5, bool bOption10);
