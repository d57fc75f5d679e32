/*
 * Builds the vertex and index arrays of effect shapes, edits them in place and hands them to the
 * engine as scene nodes. A shape builder first sizes both arrays through Allocate and then fills
 * them by position, so a false return leaves an empty mesh. The free functions turn a filled mesh
 * into a hidden node. The engine gets a converted float copy of the vertices, so changes made to
 * the mesh afterwards have to be sent with UpdateEffectMesh.
 */
#include "engine/effects/CEffectMesh.h"

#include "engine/effects/CBaseChannel.h"
#include "engine/effects/CEffectEngine.h"
#include "engine/effects/EffectRuntime.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{
// Pi divided by 180: 90 degrees becomes about 1.5708 radians.
const float DEGREES_TO_RADIANS = 0.017453292f;
const uint32_t WHITE = 0xFFFFFFFFu;

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Maps 0..1 to 0..255 and drops the fraction: 0.5 gives 127.5 and so 127.
int TruncateColour(float f)
{
    float v = f * 255.0f;
    // Written as a negated test so that NaN also ends up as 0. Both limits are checked before the
    // cast because converting an out-of-range float to int is undefined.
    if (!(v > 0.0f))
        return 0;
    if (v > 255.0f)
        return 255;
    return static_cast<int>(v);
}
} // namespace

// Alpha goes in the top byte, then red, green and blue: (255, 128, 0, 255) packs to 0xFFFF8000.
// Clamping first keeps a part above 255 from spilling into its neighbour, and the unsigned cast
// lets alpha reach the top bit without signed overflow.
uint32_t PackColour(int r, int g, int b, int a)
{
    return static_cast<uint32_t>(Clamp255(a)) << 24 | static_cast<uint32_t>(Clamp255(r)) << 16 |
           static_cast<uint32_t>(Clamp255(g)) << 8 | static_cast<uint32_t>(Clamp255(b));
}

uint32_t PackColourF(float r, float g, float b, float a)
{
    return PackColour(TruncateColour(r), TruncateColour(g), TruncateColour(b), TruncateColour(a));
}

// Replaces whatever the mesh held. The old arrays are dropped before the sizes are checked, so on
// failure the mesh is empty instead of keeping its former shape. On success vertices and indices
// are all zero, colour included, until a builder fills them.
bool CEffectMesh::Allocate(int iVertexCount, int iTriangleCount, int iIndexCount)
{
    Release();
    // Indices are signed 16-bit: no more vertices than they can address.
    if (iVertexCount < 0 || iTriangleCount < 0 || iIndexCount < 0 ||
        iVertexCount > std::numeric_limits<int16_t>::max() + 1)
        return false;
    try
    {
        m_Vertices.assign(static_cast<size_t>(iVertexCount), EffectMeshVertex{});
        m_Indices.assign(static_cast<size_t>(iIndexCount), 0);
    }
    catch (const std::bad_alloc&)
    {
        Release();
        return false;
    }
    // The counts are set only once both arrays exist, so a failed allocation can't leave counts
    // larger than the arrays.
    m_iVertexCount = iVertexCount;
    m_iTriangleCount = iTriangleCount;
    m_iIndexCount = iIndexCount;
    return true;
}

void CEffectMesh::Release()
{
    m_iVertexCount = m_iTriangleCount = m_iIndexCount = 0;
    // Swapping with an empty temporary frees the storage; clear() would keep the capacity.
    std::vector<EffectMeshVertex>().swap(m_Vertices);
    std::vector<int16_t>().swap(m_Indices);
}

void CEffectMesh::Translate(float dx, float dy, float dz)
{
    for (EffectMeshVertex& v : m_Vertices)
    {
        v.x += dx;
        v.y += dy;
        v.z += dz;
    }
}

// Bakes the matrix into the positions, so each call works on the result of the one before. Colours
// and texture coordinates are left alone.
void CEffectMesh::Transform(const EffectMatrix& m)
{
    for (EffectMeshVertex& v : m_Vertices)
    {
        EffectVector p{v.x, v.y, v.z}, q;
        TransformPoint(q, p, m);
        v.x = q.x;
        v.y = q.y;
        v.z = q.z;
    }
}

// The colour is packed once and shared by all vertices, so each part has only 8 bits of precision.
void CEffectMesh::SetColour(float r, float g, float b, float a)
{
    uint32_t c = PackColourF(r, g, b, a);
    for (EffectMeshVertex& v : m_Vertices)
        v.uColour = c;
}

// Coordinates are not wrapped and leave 0..1 after enough calls: ten calls of 0.25 take u from 0
// to 2.5.
void CEffectMesh::ScrollTexture(float du, float dv)
{
    for (EffectMeshVertex& v : m_Vertices)
    {
        v.u += du;
        v.v += dv;
    }
}

// Replaces the whole vertex and resets its colour to white, so SetColour has to come after
// building. The index must lie within the count given to Allocate.
void CEffectMesh::SetVertex(int i, float x, float y, float z, float u, float v)
{
    m_Vertices[i] = EffectMeshVertex{x, y, z, WHITE, u, v};
}

// iFirstIndex is a place in the index array, not a triangle number: triangle k starts at 3 * k.
// The casts lose nothing, as Allocate admits at most 32768 vertices and the highest index is then
// 32767.
void CEffectMesh::SetTriangle(int iFirstIndex, int a, int b, int c)
{
    m_Indices[iFirstIndex] = static_cast<int16_t>(a);
    m_Indices[iFirstIndex + 1] = static_cast<int16_t>(b);
    m_Indices[iFirstIndex + 2] = static_cast<int16_t>(c);
}

// Cuts the quad along its a-c diagonal and fills six index slots. Corners 0, 1, 2, 3 give 0,1,2
// and 0,2,3, which wind the same way as long as the corners are listed in order around the quad.
void CEffectMesh::SetQuad(int iFirstIndex, int a, int b, int c, int d)
{
    SetTriangle(iFirstIndex, a, b, c);
    SetTriangle(iFirstIndex + 3, a, c, d);
}

// Centred on the origin in the z = 0 plane: a width of 2 and a height of 4 span (-1, -2) to (1,
// 2).
bool CEffectMesh::BuildQuad(float w, float h)
{
    if (!Allocate(4, 2, 6))
        return false;
    SetVertex(0, -w / 2, -h / 2, 0.0f, 0.0f, 0.0f);
    SetVertex(1, w / 2, -h / 2, 0.0f, 1.0f, 0.0f);
    SetVertex(2, w / 2, h / 2, 0.0f, 1.0f, 1.0f);
    SetVertex(3, -w / 2, h / 2, 0.0f, 0.0f, 1.0f);
    SetQuad(0, 0, 1, 2, 3);
    return true;
}

// Uses 24 vertices instead of 8, because the three faces meeting in a corner each need their own
// texture coordinates there.
bool CEffectMesh::BuildBox(float sx, float sy, float sz)
{
    if (!Allocate(24, 12, 36))
        return false;
    float x0 = -sx / 2, x1 = sx / 2, y0 = -sy / 2, y1 = sy / 2, z0 = -sz / 2, z1 = sz / 2;
    struct Corner
    {
        float x, y, z, u, v;
    };
    const Corner corners[24] = {
        {x0, y0, z1, 0, 0}, {x1, y0, z1, 1, 0}, {x1, y1, z1, 1, 1}, {x0, y1, z1, 0, 1}, // +z
        {x0, y0, z0, 1, 0}, {x1, y0, z0, 0, 0}, {x1, y1, z0, 0, 1}, {x0, y1, z0, 1, 1}, // -z
        {x0, y1, z0, 0, 1}, {x1, y1, z0, 1, 1}, {x1, y1, z1, 1, 0}, {x0, y1, z1, 0, 0}, // +y
        {x0, y0, z0, 0, 0}, {x1, y0, z0, 1, 0}, {x1, y0, z1, 1, 1}, {x0, y0, z1, 0, 1}, // -y
        {x0, y0, z0, 0, 0}, {x0, y0, z1, 1, 0}, {x0, y1, z1, 1, 1}, {x0, y1, z0, 0, 1}, // -x
        {x1, y0, z0, 1, 0}, {x1, y0, z1, 0, 0}, {x1, y1, z1, 0, 1}, {x1, y1, z0, 1, 1}, // +x
    };
    for (int i = 0; i < 24; ++i)
        SetVertex(i, corners[i].x, corners[i].y, corners[i].z, corners[i].u, corners[i].v);
    // The -z, +y and +x faces swap their last two indices because their corners run the other way
    // round. With the swap the cross product of each triangle's first two edges points out of the
    // box on all six faces.
    const int16_t aIndices[36] = {0,  1,  2,  0,  2,  3,  4,  6,  5,  4,  7,  6,  8,  10, 9,  8,  11, 10,
                                  12, 13, 14, 12, 14, 15, 16, 17, 18, 16, 18, 19, 20, 22, 21, 20, 23, 22};
    for (int i = 0; i < 36; ++i)
        m_Indices[i] = aIndices[i];
    return true;
}

// A band around the z axis with radius r0 at -h/2 and r1 at h/2: equal radii give a cylinder,
// unequal ones a cone. The ends stay open.
bool CEffectMesh::BuildTube(float fStartDeg, float fEndDeg, float r0, float r1, float h)
{
    const int S = EFFECT_MESH_SEGMENTS;
    // One column more than there are segments. On a full turn the last column lies on the first
    // but carries u = 1 instead of 0; sharing it would squeeze the whole texture backwards into
    // the last segment.
    if (!Allocate(2 * (S + 1), 2 * S, 6 * S))
        return false;
    for (int j = 0; j <= S; ++j)
    {
        float fTheta = (fStartDeg + j * (fEndDeg - fStartDeg) / S) * DEGREES_TO_RADIANS;
        float c = std::cos(fTheta), s = std::sin(fTheta), u = static_cast<float>(j) / S;
        SetVertex(2 * j, r0 * c, r0 * s, -h / 2, u, 0.0f);
        SetVertex(2 * j + 1, r1 * c, r1 * s, h / 2, u, 1.0f);
    }
    // Even vertices lie on the r0 edge and odd ones on the r1 edge, so segment 0 joins 0,2,1 and
    // 1,2,3.
    for (int k = 0; k < S; ++k)
    {
        int n = 2 * k;
        SetTriangle(6 * k, n, n + 2, n + 1);
        SetTriangle(6 * k + 3, n + 1, n + 2, n + 3);
    }
    return true;
}

// Rows follow latitude and columns longitude, in degrees, with the poles on the z axis. Smaller
// ranges give a patch of the sphere. With 20 rows and 20 segments this makes 21 * 21 = 441
// vertices and 800 triangles.
bool CEffectMesh::BuildSphere(float fRadius, float fLatStart, float fLatEnd, float fLonStart, float fLonEnd)
{
    const int S = EFFECT_MESH_SEGMENTS, R = EFFECT_MESH_ROWS;
    if (!Allocate((R + 1) * (S + 1), 2 * R * S, 6 * R * S))
        return false;
    for (int j = 0; j <= R; ++j)
    {
        float fPhi = (fLatStart + j * (fLatEnd - fLatStart) / R) * DEGREES_TO_RADIANS;
        for (int k = 0; k <= S; ++k)
        {
            float fLambda = (fLonStart + k * (fLonEnd - fLonStart) / S) * DEGREES_TO_RADIANS;
            SetVertex(j * (S + 1) + k, fRadius * std::cos(fPhi) * std::cos(fLambda),
                      fRadius * std::cos(fPhi) * std::sin(fLambda), fRadius * std::sin(fPhi),
                      static_cast<float>(k) / S, static_cast<float>(j) / R);
        }
    }
    int iIndex = 0;
    for (int j = 0; j < R; ++j)
        for (int k = 0; k < S; ++k)
        {
            // A row holds S + 1 = 21 vertices, so j = 1, k = 2 gives vertex 23 and its neighbour
            // in the next row is 44. In a row that touches a pole, one triangle of each pair has
            // no area.
            int a = j * (S + 1) + k;
            SetTriangle(iIndex, a, a + 1, a + S + 1);
            SetTriangle(iIndex + 3, a + 1, a + S + 2, a + S + 1);
            iIndex += 6;
        }
    return true;
}

// Writes one slice of the ring: a tube circle at angle fAlpha and one at fBeta, joined by
// triangles. m is the distance from the ring's centre to the middle of the tube and t the tube's
// radius. Slices share no vertices, so slice 1 starts at vertex 42 and index 120.
void CEffectMesh::BuildRingSegment(int i, float fAlpha, float fBeta, float m, float t, float fTubeStart,
                                   float fTubeEnd)
{
    const int S = EFFECT_MESH_SEGMENTS, R = EFFECT_MESH_ROWS;
    int iFirst = 2 * i * (S + 1);
    const float afAngles[2] = {fAlpha * DEGREES_TO_RADIANS, fBeta * DEGREES_TO_RADIANS};
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        // Frame: x axis outwards, y axis along z; the tube circle lies in their plane.
        EffectVector xAxis{std::cos(afAngles[iSide]), std::sin(afAngles[iSide]), 0.0f};
        EffectVector yAxis{0.0f, 0.0f, 1.0f};
        EffectVector origin{m * xAxis.x, m * xAxis.y, 0.0f};
        float u = static_cast<float>(i + iSide) / R;
        for (int M = 0; M <= S; ++M)
        {
            float fTau = (fTubeStart + M * (fTubeEnd - fTubeStart) / S) * DEGREES_TO_RADIANS;
            float c = std::cos(fTau), s = std::sin(fTau);
            // The two circles are interleaved: the fAlpha side takes the even offsets, the fBeta
            // side the odd ones. The triangle loop below relies on this.
            SetVertex(iFirst + 2 * M + iSide, origin.x + t * (c * xAxis.x + s * yAxis.x),
                      origin.y + t * (c * xAxis.y + s * yAxis.y), origin.z + t * (c * xAxis.z + s * yAxis.z), u,
                      static_cast<float>(M) / S);
        }
    }
    int iIndex = 6 * i * S;
    for (int M = 0; M < S; ++M)
    {
        int n = iFirst + 2 * M;
        SetTriangle(iIndex, n, n + 1, n + 2);
        SetTriangle(iIndex + 3, n + 1, n + 3, n + 2);
        iIndex += 6;
    }
}

// Turns the inner and outer radius into the tube's middle and thickness: rIn = 1 and rOut = 3 give
// m = 2 and t = 1. The arrays must be sized here, since BuildRingSegment only writes into its own
// part of them.
bool CEffectMesh::BuildRing(float rIn, float rOut, float fRingStart, float fRingEnd, float fTubeStart,
                            float fTubeEnd)
{
    const int S = EFFECT_MESH_SEGMENTS, R = EFFECT_MESH_ROWS;
    if (!Allocate(2 * R * (S + 1), 2 * R * S, 6 * R * S))
        return false;
    float m = (rIn + rOut) / 2, t = (rOut - rIn) / 2;
    // One step fewer than segments, so the last segment reaches a step past the end angle.
    float fStep = (fRingEnd - fRingStart) / (R - 1);
    for (int i = 0; i < R; ++i)
    {
        float fAlpha = fRingStart + i * fStep;
        BuildRingSegment(i, fAlpha, fAlpha + fStep, m, t, fTubeStart, fTubeEnd);
    }
    return true;
}

// Lays n quads side by side along x, without shared corners. With n = 4 and w = 8 the first runs
// from -4 to -2 and takes u from 0 to 0.25. Zero quads succeed with an empty mesh, and the loop
// that divides by n is not entered.
bool CEffectMesh::BuildStrip(int n, float w, float h)
{
    // Four vertices a quad, addressed by signed 16-bit indices.
    if (n < 0 || n > (std::numeric_limits<int16_t>::max() + 1) / 4)
    {
        // Allocate is not reached on this path, so the old geometry has to be dropped here to
        // leave the mesh empty as other failures do. Checking n against 8192 first also keeps 4 *
        // n and 6 * n from overflowing.
        Release();
        return false;
    }
    if (!Allocate(4 * n, 2 * n, 6 * n))
        return false;
    for (int i = 0; i < n; ++i)
    {
        float fLeft = -w / 2 + i * w / n, fRight = -w / 2 + (i + 1) * w / n;
        float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        SetVertex(4 * i, fLeft, -h / 2, 0.0f, u0, 0.0f);
        SetVertex(4 * i + 1, fRight, -h / 2, 0.0f, u1, 0.0f);
        SetVertex(4 * i + 2, fRight, h / 2, 0.0f, u1, 1.0f);
        SetVertex(4 * i + 3, fLeft, h / 2, 0.0f, u0, 1.0f);
        SetQuad(6 * i, 4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3);
    }
    return true;
}

namespace
{
int NewEffectNode(int iScene)
{
    return GetEffectEngine().CreateNode(iScene, GetEffectCreationGroup(), GetEffectRestoreGroup());
}

// Leaves the node invisible, so whoever made it has to show it. Options 5 and 10 are set to 0 only
// on request and are otherwise not touched.
void FinishEffectNode(int iNode, bool bOption5, bool bOption10)
{
    CEffectEngine& e = GetEffectEngine();
    e.SetNodeViewCheck(iNode, 0);
    e.SetNodeVisible(iNode, false);
    if (bOption5)
        e.SetNodeRenderOption(iNode, 5, 0);
    if (bOption10)
        e.SetNodeRenderOption(iNode, 10, 0);
}

// Also true when the counts claim more than the arrays hold. Both are public and can drift apart,
// and MakeMeshNode reads as far as the counts say.
bool MeshIsEmpty(const CEffectMesh& m)
{
    return m.m_iVertexCount < 1 || m.m_iIndexCount / 3 < 1 ||
           m.m_Vertices.size() < static_cast<size_t>(m.m_iVertexCount) ||
           m.m_Indices.size() < static_cast<size_t>(m.m_iIndexCount);
}

// Eight floats a vertex: position, red green blue in 0..1, texture coordinates.
void NodeVertices(const CEffectMesh& m, std::vector<float>& vertices)
{
    // Clearing keeps the capacity, so the buffer UpdateEffectMesh holds on to needs no new memory
    // once it has grown large enough.
    vertices.clear();
    vertices.reserve(static_cast<size_t>(m.m_iVertexCount) * 8);
    for (int i = 0; i < m.m_iVertexCount; ++i)
    {
        const EffectMeshVertex& v = m.m_Vertices[i];
        const float afVertex[8] = {v.x,
                                   v.y,
                                   v.z,
                                   ((v.uColour >> 16) & 0xFF) / 255.0f,
                                   ((v.uColour >> 8) & 0xFF) / 255.0f,
                                   (v.uColour & 0xFF) / 255.0f,
                                   v.u,
                                   v.v};
        vertices.insert(vertices.end(), afVertex, afVertex + 8);
    }
}

// Expects a mesh that MeshIsEmpty has turned down, as both callers ensure. Each triangle becomes
// five integers: material, face mode and three vertex numbers.
int MakeMeshNode(int iScene, const CEffectMesh& m, int iMaterial, int iFaceMode, bool bOption5, bool bOption10)
{
    int iNode = NewEffectNode(iScene);
    if (iNode == 0)
        return 0;
    std::vector<float> vertices;
    NodeVertices(m, vertices);
    int iTriangles = m.m_iIndexCount / 3;
    std::vector<int32_t> records;
    records.reserve(static_cast<size_t>(iTriangles) * 5);
    for (int i = 0; i < iTriangles; ++i)
    {
        const int32_t aiRecord[5] = {iMaterial, iFaceMode, m.m_Indices[3 * i], m.m_Indices[3 * i + 1],
                                     m.m_Indices[3 * i + 2]};
        records.insert(records.end(), aiRecord, aiRecord + 5);
    }
    GetEffectEngine().SetNodeTriangles(iNode, vertices.data(), m.m_iVertexCount, records.data(), iTriangles);
    FinishEffectNode(iNode, bOption5, bOption10);
    return iNode;
}
} // namespace

int CreateMeshNode(int iScene, CChannelData* pData, bool bOption5, bool bOption10)
{
    if (iScene == 0 || !pData || MeshIsEmpty(pData->m_Mesh))
        return 0;
    CBaseMaterial& mat = pData->m_Material;
    int iNode = MakeMeshNode(iScene, pData->m_Mesh, mat.m_iEngineMaterial, mat.m_iFaceMode, bOption5, bOption10);
    // The flag is cleared only once a node exists and there is a material to hand over; if
    // creation fails, the channel still owns it.
    if (iNode != 0 && mat.m_iEngineMaterial != -1)
        mat.m_uOwnsEngineMaterial = 0;
    return iNode;
}

// Works on a bare mesh with a material number, so no ownership flag changes here.
int CreateMeshNodeWithMaterial(int iScene, const CEffectMesh* pMesh, int iMaterial, uint8_t uFaceMode, bool bOption5,
                               bool bOption10)
{
    if (iScene == 0 || !pMesh || MeshIsEmpty(*pMesh))
        return 0;
    return MakeMeshNode(iScene, *pMesh, iMaterial, uFaceMode, bOption5, bOption10);
}

// Needs no mesh: the engine makes the board from the size, texture name and colour key.
int CreateBoardNode(int iScene, CChannelData* pData, float fWidth, float fHeight, bool bOption5, bool bOption10)
{
    if (iScene == 0 || !pData)
        return 0;
    int iNode = NewEffectNode(iScene);
    if (iNode == 0)
        return 0;
    CBaseMaterial& mat = pData->m_Material;
    int iMaterial = GetEffectEngine().SetNodeBoard(iNode, fWidth, fHeight, GetFileBaseName(mat.m_acTextureName),
                                                   mat.m_uColourKey != 0, mat.m_auKeyColour);
    // The engine's result is stored even when it is 0, but only a nonzero material gives up the
    // channel's ownership.
    mat.m_iEngineMaterial = iMaterial;
    if (iMaterial != 0)
        mat.m_uOwnsEngineMaterial = 0;
    FinishEffectNode(iNode, bOption5, bOption10);
    return iNode;
}

// Sends vertices only, so the triangles stay as they were when the node was made. Bits above the
// lowest three are ignored: a value of 8 does nothing, 3 means positions and colours.
void UpdateEffectMesh(int iNode, int iParts, const CEffectMesh& mesh)
{
    if (iNode == 0 || (iParts & 7) == 0 || mesh.m_iVertexCount < 1 ||
        mesh.m_Vertices.size() < static_cast<size_t>(mesh.m_iVertexCount))
        return;
    // Rewritten every frame: one buffer kept (main thread only).
    static std::vector<float> s_Vertices;
    NodeVertices(mesh, s_Vertices);
    GetEffectEngine().UpdateNodeVertices(iNode, iParts & 7, s_Vertices.data(), mesh.m_iVertexCount);
}
