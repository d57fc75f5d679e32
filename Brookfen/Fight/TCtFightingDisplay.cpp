// The fighting system's engine display: ground markers, the target ring, the own room's floor nodes and
// the mouse ray's hit on them. Everything lives in scene 0 of universe 0.
#include "Brookfen/Fight/TCtFightingSystem.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnSpace.h"
#include "engine/effects/CEffectMesh.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds and maintains the scene nodes for ground markers and the target ring, and finds where the
// mouse ray meets the floor. The make methods return a node ID, with 0 for failure, and that ID is
// what the later move, turn, update and delete calls take. The two materials are created on first
// need and kept in members, where a negative value means none; the release methods restore that
// state so a later make can start again. _CollectRoomNodes gathers floor nodes in the form
// _HitTestNodes takes.
const float kWhite[3] = {1, 1, 1};
const int kVertexLength = 8; // position, normal, texture co-ordinates

LFnGameWorld& World0()
{
    return G3DUniverse::GetUniverse(0).GetHandle();
}

// Wraps an ID in a temporary handle. Dropping the handle leaves the node in the scene, which is
// why the methods here can make a new one on each call.
LFnNode NodeOf(int iNodeID)
{
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(iNodeID));
    return node;
}
} // namespace

int TCtFightingSystem::_MakeMarkerNode(const GMhVector& point, float fRadius)
{
    if (m_iMarkerMaterial < 0)
        m_iMarkerMaterial = static_cast<int>(
            World0().CreateMaterial("royc1100", 0, kWhite, kWhite, kWhite, 32.0f, kWhite, 1, 0, 0, 0));
    const float r = fRadius;
    // The square reaches fRadius each way from its centre, so a radius of 50 gives sides of 100.
    // It lies flat at local height 5 with its normal straight up.
    const float corners[4][2] = {{-r, -r}, {-r, r}, {r, r}, {r, -r}};
    const float uv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    G3DGeometryMaker maker(4, 2, 0, 0, nullptr, 0, nullptr, kVertexLength, 5);
    for (int i = 0; i < 4; ++i)
    {
        const float v[kVertexLength] = {corners[i][0], corners[i][1], 5, 0, 0, 1, uv[i][0], uv[i][1]};
        maker.AddVertex(v, FALSE);
    }
    maker.AddPolygon(m_iMarkerMaterial, 1, 0, 1, 2);
    maker.AddPolygon(m_iMarkerMaterial, 1, 0, 2, 3);
    const int iNode = static_cast<int>(maker.CreateNode(FALSE, 0, 0));
    if (!iNode)
        return 0;
    LFnNode node = NodeOf(iNode);
    node.SetPosition(&point.x, nullptr, nullptr);
    node.SetOpaque(0.5f);
    node.SetRenderOption(11, 2);
    node.SetRenderOption(12, 2);
    node.SetRenderOption(5, 0);
    node.SetRenderOption(10, 0);
    return iNode;
}

void TCtFightingSystem::_MoveNode(int iNodeID, const GMhVector& point)
{
    NodeOf(iNodeID).SetPosition(&point.x, nullptr, nullptr);
}

void TCtFightingSystem::_TurnNode(int iNodeID)
{
    NodeOf(iNodeID).Rotate(Z_AXIS, 10.0f, LOCAL);
}

void TCtFightingSystem::_DeleteNode(int iNodeID)
{
    // Zero is what a failed make returns, so such a result can be passed here without a check.
    if (iNodeID)
        G3DGetScene(0, 0).GetHandle().DeleteNode(static_cast<NODEid>(iNodeID));
}

int TCtFightingSystem::_MakeRingNode(TCtCreature* pCreature)
{
    if (!pCreature)
        return 0;
    if (m_iTargetRingMaterial < 0)
        m_iTargetRingMaterial = static_cast<int>(
            World0().CreateMaterial("zs9", 0, kWhite, kWhite, kWhite, 1.0f, kWhite, 0, 0, 0, 0));
    const float* b = pCreature->GetRealBound();
    // The larger of the first two bounds plus a tenth keeps the band outside the creature: bounds
    // of 20 and 30 give a radius of 33.
    const float r = 1.1f * std::max(b[0], b[1]);
    CEffectMesh band;
    // From 90 to 450 degrees is one full turn, and the height is twice the third bound.
    if (!band.BuildTube(90.0f, 450.0f, r, r, 2.0f * b[2]))
        return 0;
    band.Translate(0, 0, b[3]);
    G3DGeometryMaker maker(band.m_iVertexCount, band.m_iIndexCount / 3, 0, 0, nullptr, 0, nullptr,
                           kVertexLength, 5);
    for (int i = 0; i < band.m_iVertexCount; ++i)
    {
        const EffectMeshVertex& p = band.m_Vertices[i];
        // The band's normals point away from its axis.
        const float fLength = std::sqrt(p.x * p.x + p.y * p.y);
        // A point on the axis has no outward direction; it gets a zero normal instead of a
        // division by zero.
        const float nx = fLength > 0 ? p.x / fLength : 0, ny = fLength > 0 ? p.y / fLength : 0;
        const float v[kVertexLength] = {p.x, p.y, p.z, nx, ny, 0, p.u, p.v};
        maker.AddVertex(v, FALSE);
    }
    for (int i = 0; i + 2 < band.m_iIndexCount; i += 3)
        maker.AddPolygon(m_iTargetRingMaterial, 1, band.m_Indices[i], band.m_Indices[i + 1],
                         band.m_Indices[i + 2]);
    const int iNode = static_cast<int>(maker.CreateNode(FALSE, 0, 0));
    if (!iNode)
        return 0;
    LFnNode node = NodeOf(iNode);
    const float* at = pCreature->Position();
    node.Translate(at[0], at[1], at[2], REPLACE);
    node.SetRenderOption(11, 5);
    node.SetRenderOption(12, 6);
    node.SetRenderOption(13, 0);
    node.SetOpaque(0.9999f);
    node.SetVisible(TRUE);
    return iNode;
}

void TCtFightingSystem::_UpdateRingNode(int iNodeID, const GMhVector* pAt)
{
    LFnNode node = NodeOf(iNodeID);
    // piLength is the stride between vertices, counted in floats; u sits at offset 6, after three
    // position and three normal values. Steps of 0.05 shift the texture by one full unit in 20
    // calls.
    const int* piCount = static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    const int* piLength = static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
    float* pVertices = static_cast<float*>(node.GetTriangleData(TRIANGLE_VERTEX));
    // The u co-ordinate moves, so the ring's texture runs round it.
    if (pVertices && piCount && piLength && *piLength >= kVertexLength)
        for (int i = 0; i < *piCount; ++i)
            pVertices[i * *piLength + 6] += 0.05f;
    node.Update(8, 0);
    // A null pAt leaves the ring where it stands. REPLACE sets an absolute position rather than
    // adding to the old one.
    if (pAt)
        node.Translate(pAt->x, pAt->y, pAt->z, REPLACE);
}

void TCtFightingSystem::_ReleaseMarkerMaterial()
{
    if (m_iMarkerMaterial >= 0)
        World0().DeleteMaterial(static_cast<MATERIALid>(m_iMarkerMaterial));
    // Back to -1, or the next make would use a deleted material.
    m_iMarkerMaterial = -1;
}

void TCtFightingSystem::_ReleaseRingMaterial()
{
    if (m_iTargetRingMaterial >= 0)
        World0().DeleteMaterial(static_cast<MATERIALid>(m_iTargetRingMaterial));
    m_iTargetRingMaterial = -1;
}

int TCtFightingSystem::_CollectRoomNodes(float fHeight, int* piOut, int iMax)
{
    TCtCreature* pOwn = _OwnCreature();
    MSnSpace* pSpace = pOwn ? pOwn->BelongSpace() : nullptr;
    // A space without rooms has no floor to aim on; the aim marker stays where it is.
    if (!pSpace || pSpace->GetNumRoom() <= 0 || !piOut)
        return 0;
    MSnRoom* pRoom = pSpace->GetRoom(pOwn->CurBelongRoom());
    const uint16_t* pTable = pRoom ? pRoom->GetLevelTable() : nullptr;
    if (!pTable)
        return 0;
    // Slot 0 of the table holds the entry count, and the room numbers follow from slot 1. With 9
    // entries and a queried level of 12, only 9 are read.
    const int iLevels = std::min<int>(pRoom->QueryLevel(fHeight), pTable[0]);
    int n = 0;
    for (int i = 1; i <= iLevels && n < iMax; ++i)
        if (MSnRoom* pNear = pSpace->GetRoom(pTable[i]))
            if (const uint32_t uNode = pNear->GxINodeID())
                piOut[n++] = static_cast<int>(uNode);
    // Rooms that are missing or have no node are skipped without leaving a gap, so the count may
    // be below iLevels.
    return n;
}

BOOL TCtFightingSystem::_HitTestNodes(const int* piNodes, int iCount, GMhVector& hit)
{
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, 0);
    if (!pCamera || pCamera->CameraNode() == 0 || !piNodes || iCount <= 0)
        return FALSE;
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(MSnGxGameWorldIdx(0));
    G3DScene* pScene = pWorld ? pWorld->FindScene(MSnGxSceneIdx(0)) : nullptr;
    G3DViewport* pViewport = pWorld ? pWorld->FindViewport(0) : nullptr;
    if (!pScene || !pViewport)
        return FALSE;
    std::vector<NODEid> ids(piNodes, piNodes + iCount);
    // The cursor's hot spot sits below and right of the reported mouse position.
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    NODEid idHit = 0;
    float p[3] = {0, 0, 0};
    // A mouse at 400, 300 is tested at 410, 315. The hit point is written only after success, so
    // the caller's old value survives a miss.
    if (!pScene->GetHandle().HitTestNodePrimitive(pViewport->GetViewportID(), pCamera->CameraNode(),
                                                  ids.data(), iCount, mouse.X() + 10, mouse.Y() + 15, &idHit,
                                                  p))
        return FALSE;
    hit = GMhVector(p);
    return TRUE;
}
