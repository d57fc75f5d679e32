/*
 * Turns a room's material, vertex and face lists into one engine node and relights its vertices
 * later. _GxICreateRoom flattens the lists into arrays and, when the space uses room lighting,
 * keeps the base colours as bytes. SetVertexLighting computes the mesh colours from those bytes,
 * while ScaleVertexColour changes the bytes themselves, so a scaling shows only after the next
 * SetVertexLighting. _GxIReleaseRoom deletes the node and clears the state, after which a room can
 * be created again.
 */
#include "WLib/GxInterface/GxIMSnRoom.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnNode.h"

#include <cstring>
#include <vector>

namespace
{
const char* const kTitle = "GxIMSnRoom::_GxICreateRoom() error!";
// Longer texture names do not fit the engine's material names.
const int kMaxTextureName = 23;

MSnSpace* SpaceOf(GxIMSnRoom* pRoom)
{
    return static_cast<MSnRoom*>(pRoom)->GetParentSpace();
}

G3DGameWorld* WorldOf(MSnSpace* pSpace, G3DScene** ppScene)
{
    *ppScene = nullptr;
    // The universe is used without a test, so it must exist; _GxIReleaseRoom checks that before it
    // calls here.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(pSpace->BelongUniverseIndex());
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(pUniverse->GxGameWorldIdx());
    if (pWorld)
        *ppScene = pWorld->FindScene(pUniverse->GxSceneIdx());
    return pWorld;
}

// The material's key word points at its id.
int CompareMaterialID(const void* pItemKey, const void* pKey)
{
    // Returns 0 for a match, as strcmp does; an item without a key does not match.
    return pItemKey && *static_cast<const int32_t*>(pItemKey) == *static_cast<const int32_t*>(pKey) ? 0 : 1;
}
} // namespace

GxIMSnRoom::GxIMSnRoom() : m_idRoomNode(0), m_pbtVertexColour(nullptr), m_iNumVertexColour(0) {}

GxIMSnRoom::~GxIMSnRoom()
{
    _GxIReleaseRoom();
}

int GxIMSnRoom::_GxICreateRoom(MSnRoomGeometryListData* pGeometry)
{
    if (m_idRoomNode != 0 || !pGeometry)
        return 0;
    MSnSpace* pSpace = SpaceOf(this);
    GUT_ASSERT(pSpace);
    G3DScene* pScene = nullptr;
    G3DGameWorld* pWorld = WorldOf(pSpace, &pScene);
    if (!pWorld || !pScene || pScene->GetSceneID() == 0)
        return 0;
    m_idRoomNode = pScene->GetHandle().CreateNode(0);
    if (m_idRoomNode == 0)
        return 0;

    GUtLList& materials = pGeometry->m_MaterialList;
    const int iNumMaterial = materials.GetCount();
    std::vector<int32_t> engineMaterial;
    engineMaterial.reserve(static_cast<size_t>(iNumMaterial));
    for (GUtListData* p = materials.GetFirst(); p; p = materials.GetNext())
    {
        GGxMaterialListData* m = static_cast<GGxMaterialListData*>(p);
        // The name is cut in the list's own record: one of 30 characters keeps its first 23, and
        // the record stays shortened.
        if (std::strlen(m->textureName) > static_cast<size_t>(kMaxTextureName))
            m->textureName[kMaxTextureName] = 0;
        // Pushed in list order, so a material's position in the list is also its position in
        // engineMaterial; the face loop relies on this.
        engineMaterial.push_back(pWorld->GetHandle().CreateMaterial(
            m->textureName, m->textureFrames, m->ambient, m->diffuse, m->specular, m->shininess, m->emissive,
            m->colourKey, m->keyColour[0], m->keyColour[1], m->keyColour[2], nullptr, 0, 0));
    }

    GUtLList& vertices = pGeometry->m_VertexList;
    const int iNumV = vertices.GetCount();
    // Eight floats per vertex: position at 0, normal at 3, uv at 6. SetVertexLighting writes at
    // the same offsets.
    std::vector<float> vertexArray(static_cast<size_t>(iNumV) * 8);
    const BOOL bRoomLit = pSpace->IsRoomLighting();
    if (bRoomLit)
    {
        delete[] m_pbtVertexColour;
        m_pbtVertexColour = iNumV > 0 ? new BYTE[static_cast<size_t>(iNumV) * 3] : nullptr;
        m_iNumVertexColour = iNumV;
    }
    int iV = 0;
    for (GUtListData* p = vertices.GetFirst(); p; p = vertices.GetNext(), ++iV)
    {
        GGxVertexListData* v = static_cast<GGxVertexListData*>(p);
        float* f = &vertexArray[static_cast<size_t>(iV) * 8];
        std::memcpy(f, v->position, 12);
        std::memcpy(f + 3, v->normal, 12);
        std::memcpy(f + 6, v->uv, 8);
        // In a lit room the normal slot carries a colour, expected in 0 to 1. The cast drops the
        // fraction: 0.5 gives 127.5, stored as 127.
        if (bRoomLit)
            for (int c = 0; c < 3; ++c)
                m_pbtVertexColour[iV * 3 + c] = static_cast<BYTE>(v->normal[c] * 255.0f);
    }

    GUtLList& faces = pGeometry->m_FaceList;
    const int iNumP = faces.GetCount();
    // Five integers per face: engine material, 0 and three vertex indices.
    std::vector<int32_t> triangles(static_cast<size_t>(iNumP) * 5);
    int idx = 0;
    static const char* const s_apVertexText[3] = {
        "vertex index out of range(v0), Scene:%s, total vertex:%d, current Index:%d",
        "vertex index out of range(v1), Scene:%s, total vertex:%d, current Index:%d",
        "vertex index out of range(v2), Scene:%s, total vertex:%d, current Index:%d"};
    for (GUtListData* p = faces.GetFirst(); p; p = faces.GetNext())
    {
        GGxFaceListData* f = static_cast<GGxFaceListData*>(p);
        int32_t iMaterial = -1;
        // A negative material means the face has none, and -1 is passed on without a message.
        if (f->material >= 0)
        {
            // Starts out of range, so a failed search falls into the error branch below.
            int iIndex = iNumMaterial;
            // The face names a material by id, not by position: with ids 7 and 9 in the list,
            // material 9 is found at index 1 and takes engineMaterial[1].
            if (materials.Find(&f->material, CompareMaterialID))
                iIndex = materials.GetCurrentIndex();
            if (iIndex < 0 || iIndex >= iNumMaterial)
                debug_out.DisplayMsg(1, kTitle, "can't find materialID in material list in scene file - %s",
                                     pSpace->GetSceneName());
            else
                iMaterial = engineMaterial[static_cast<size_t>(iIndex)];
        }
        triangles[static_cast<size_t>(idx++)] = iMaterial;
        triangles[static_cast<size_t>(idx++)] = 0;
        for (int k = 0; k < 3; ++k)
        {
            // A face with fewer than three indices gives -1 for the absent corners; indices after
            // the third are ignored.
            int32_t iVertex = k < f->count && f->indices ? f->indices[k] : -1;
            if (iVertex < 0 || iVertex >= iNumV)
            {
                debug_out.DisplayMsg(1, kTitle, s_apVertexText[k], pSpace->GetSceneName(), iNumV, iVertex);
                // Vertex 0 stands in for a bad index, so the engine gets no index outside the
                // array.
                iVertex = 0;
            }
            triangles[static_cast<size_t>(idx++)] = iVertex;
        }
    }
    GUT_ASSERT(idx <= iNumP * 5);
    // An empty mesh is not handed over, but the room keeps its node and still needs releasing.
    if (iNumP > 0 && iNumV > 0)
    {
        LFnNode node;
        node.SetObjectID(m_idRoomNode);
        node.IndexedTriangles(vertexArray.data(), iNumV, 1, triangles.data(), iNumP, 0, 1, bRoomLit ? 1 : 0,
                              nullptr, nullptr, 0);
    }
    return iNumP;
}

void GxIMSnRoom::_GxIReleaseRoom()
{
    // Without a node there are no colours to free either, since _GxICreateRoom allocates them
    // after the node.
    if (m_idRoomNode == 0)
        return;
    MSnSpace* pSpace = SpaceOf(this);
    G3DScene* pScene = nullptr;
    // The universe may be gone before the room. pScene then stays null, the engine delete is
    // skipped and just the room's own state is cleared.
    if (pSpace && MSnDominator::GetUniverse(pSpace->BelongUniverseIndex(), FALSE))
        WorldOf(pSpace, &pScene);
    if (pScene)
        pScene->GetHandle().DeleteNode(m_idRoomNode);
    m_idRoomNode = 0;
    delete[] m_pbtVertexColour;
    m_pbtVertexColour = nullptr;
    m_iNumVertexColour = 0;
}

void GxIMSnRoom::SetVisible(BOOL bVisible)
{
    if (m_idRoomNode == 0)
        return;
    LFnNode node;
    node.SetObjectID(m_idRoomNode);
    node.SetVisible(bVisible);
}

void GxIMSnRoom::SetMatrix(const GMhM12& matrix)
{
    if (m_idRoomNode == 0)
        return;
    float f[16];
    matrix.Dump(f);
    LFnNode node;
    node.SetObjectID(m_idRoomNode);
    node.SetMatrix(f, 0);
}

void GxIMSnRoom::SetMatrix(const float* pfMatrix16, int iMode)
{
    LFnNode node;
    node.SetObjectID(m_idRoomNode);
    node.SetMatrix(pfMatrix16, static_cast<uint32_t>(iMode));
}

void GxIMSnRoom::SetViewCheck(BOOL bCheck)
{
    if (m_idRoomNode == 0)
        return;
    LFnNode node;
    node.SetObjectID(m_idRoomNode);
    node.SetViewCheck(bCheck);
}

void GxIMSnRoom::SetRenderOption(int iOption, int iValue)
{
    if (m_idRoomNode == 0)
        return;
    LFnNode node;
    node.SetObjectID(m_idRoomNode);
    node.SetRenderOption(static_cast<uint32_t>(iOption), static_cast<uint32_t>(iValue));
}

void GxIMSnRoom::SetVertexLighting(float fSubR, float fSubG, float fSubB, float fAddR, float fAddG,
                                   float fAddB)
{
    // The colours are missing when the room was made without room lighting, and its normals are
    // then left alone.
    if (m_idRoomNode == 0 || !m_pbtVertexColour)
        return;
    LFnNode fcNode;
    fcNode.SetObjectID(m_idRoomNode);
    // These pointers lead into the node's own mesh data: 0 is read as the vertices, 5 as the
    // stride in floats and 1 as the vertex count.
    float* pfVertex = static_cast<float*>(fcNode.GetTriangleData(0));
    const int* piStride = static_cast<const int*>(fcNode.GetTriangleData(5));
    const int* piCount = static_cast<const int*>(fcNode.GetTriangleData(1));
    if (!pfVertex || !piStride || !piCount)
        return;
    // The assertion's text is the expression as written.
    // clang-format off
    GUT_ASSERT(*((int *)fcNode.GetTriangleData( 5 )) == 8);
    // clang-format on
    const int n = *piCount < m_iNumVertexColour ? *piCount : m_iNumVertexColour;
    const float afSub[3] = {fSubR, fSubG, fSubB};
    const float afAdd[3] = {fAddR, fAddG, fAddB};
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
        {
            // Starts from the kept bytes, so repeated calls do not add up. Byte 204 is 0.8; less
            // 0.3 and plus 0.2 it becomes 0.7. Byte 51 is 0.2; less 0.3 with nothing added it is
            // negative and is raised to 0.125.
            float v = m_pbtVertexColour[i * 3 + c] / 255.0f - afSub[c];
            if (afAdd[c] > 0.0f)
                v += afAdd[c];
            if (v < 0.125f)
                v = 0.125f;
            if (v > 1.0f)
                v = 1.0f;
            pfVertex[i * 8 + 3 + c] = v;
        }
    // Called once after the loop, when all the colours are written.
    fcNode.Update(16, 1);
}

void GxIMSnRoom::ScaleVertexColour(float fR, float fG, float fB)
{
    // Negative factors are refused because a negative product may not fit a BYTE.
    if (m_idRoomNode == 0 || !m_pbtVertexColour || fR < 0.0f || fG < 0.0f || fB < 0.0f)
        return;
    LFnNode fcNode;
    fcNode.SetObjectID(m_idRoomNode);
    const int* piStride = static_cast<const int*>(fcNode.GetTriangleData(5));
    if (!fcNode.GetTriangleData(0) || !piStride)
        return;
    // The assertion's text is the expression as written.
    // clang-format off
    GUT_ASSERT(*((int *)fcNode.GetTriangleData( 5 )) == 8);
    // clang-format on
    const float afFactor[3] = {fR, fG, fB};
    for (int i = 0; i < m_iNumVertexColour; ++i)
        for (int c = 0; c < 3; ++c)
        {
            // The result replaces the base colour, so scalings build on each other and the clamp
            // loses detail: 200 doubled is held at 255, and halving that gives 127, not 200.
            const float v = afFactor[c] * m_pbtVertexColour[i * 3 + c];
            m_pbtVertexColour[i * 3 + c] = static_cast<BYTE>(v < 255.0f ? v : 255.0f);
        }
}
