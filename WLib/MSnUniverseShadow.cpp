// The major player's real-time shadow: a light camera aimed from the major light at the player, the
// nearby shadow-casting creatures drawn from it into the shadow material, and the collision triangles
// below the player projected into that texture as a fading mesh.
#include "WLib/MSnUniverse.h"

#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnRoom.h"

#include <algorithm>
#include <cmath>

namespace
{
// Counts skins, not creatures, since one creature can bring several. It is also the size of the
// array on the stack, so each loop that fills it tests it.
const int kMaxCasters = 384;
const float kLightCameraAspect = 1.33f;
const float kLightCameraFocus = 50.0f;
const float kLightCameraAperture = 0.86f;
const float kDirectionalDistance = 1200.0f;

bool IsVertical(const float* v)
{
    // Both ground components must be within 0.01. Such a vector has no usable heading, and its
    // ground projection is close to zero length, so callers test this before asking for an angle
    // to the ground.
    return !(std::fabs(v[0]) > 0.01f || std::fabs(v[1]) > 0.01f);
}

// Degrees between a non-vertical vector and its shadow on the ground plane.
float AngleToGround(const float* v)
{
    // For (1, 0, 1) the projection is (1, 0, 0) and the angle 45 degrees.
    const float g[3] = {v[0], v[1], 0.0f};
    return GVtAngle(v, g);
}
} // namespace

float MSnUniverse::ShadowFade(float fU, float fV, float fDepth)
{
    // Squared distance from the centre, which saves a root: 0.09 and 0.16 stand for radii 0.3 and
    // 0.4. At u = 0.35, v = 0 it is 0.1225 and the fade about 0.54. Depth counts only inside
    // radius 0.3, where 0.7 gives 0.5.
    const float r = fU * fU + fV * fV;
    if (r > 0.16f)
        return 0.0f;
    if (r > 0.09f)
        return (0.16f - r) / 0.07f;
    if (fDepth > 0.8f)
        return 0.0f;
    if (fDepth > 0.6f)
        return (0.8f - fDepth) / 0.2f;
    return 1.0f;
}

void MSnUniverse::SetMajorPlayer(MSnNodeEx* pNode, BOOL bRefresh)
{
    m_pMajorPlayer = pNode;
    // The light camera is built around the player, so a new player needs a new camera; the stored
    // mode is simply applied again.
    if (bRefresh)
        RealTimeShadowMode(m_iRealTimeShadowMode);
}

void MSnUniverse::RealTimeShadowMode(int iMode)
{
    // Kept even when no shadow can be drawn yet, so a later refresh can build the camera once both
    // light and player exist.
    m_iRealTimeShadowMode = iMode;
    // The universe owns this camera. It is removed and nulled before any early return, because the
    // per-frame step takes a non-null pointer as a camera ready for use.
    delete m_pLightCamera;
    m_pLightCamera = nullptr;
    if (iMode != 2 || !m_pMajorLight || !m_pMajorPlayer)
    {
        _GxIShowShadow(FALSE);
        return;
    }
    const int iType = m_pMajorLight->LightType();
    if (iType != MX_LIGHT_DIRECTIONAL && iType != MX_LIGHT_POINT && iType != MX_LIGHT_SPOT)
    {
        // Lights come from scene files: an unknown kind casts no shadow.
        debug_out.DisplayMsg(1, 2, "MSnUniverse::RealTimeShadowMode() warning !", "unknown light type %d",
                             iType);
        _GxIShowShadow(FALSE);
        return;
    }
    MSnCamera* pCamera = new MSnCamera(m_iUniverseIdx);
    m_pLightCamera = pCamera;
    if (iType == MX_LIGHT_DIRECTIONAL)
    {
        // A directional light has no place of its own, so the camera is tied to the player, backed
        // off by 1200 units and then turned to face the player.
        pCamera->SetTarget(m_pMajorPlayer, TRUE);
        pCamera->Create(kLightCameraAspect, kLightCameraFocus, kLightCameraAperture, 10.0f, 10000.0f);
        pCamera->MxCameraNode()->MoveForward(-kDirectionalDistance);
        pCamera->CameraNodeFaceToTarget();
    }
    else
    {
        // Point and spot lights reach only as far as their range. Taking the smaller of 10 and the
        // range keeps the first distance from exceeding the second for short ranges.
        const float fRange = m_pMajorLight->Range();
        pCamera->Create(kLightCameraAspect, kLightCameraFocus, kLightCameraAperture, std::min(10.0f, fRange),
                        fRange);
        // A spot light's own cone is used up to 100 degrees: 60 stays 60, 120 becomes 100.
        pCamera->SetFOV(iType == MX_LIGHT_POINT ? 140.0f : std::min(100.0f, m_pMajorLight->SpotCone()[1]));
    }
    pCamera->MustDoMe(true);
}

int MSnUniverse::_AimLightCamera()
{
    MSnCamera* pCamera = m_pLightCamera;
    switch (m_pMajorLight->LightType())
    {
    case MX_LIGHT_DIRECTIONAL:
    {
        float d[3];
        GVtAssign(d, m_pMajorLight->Face());
        // A face whose z is zero or below casts no shadow; the caller then hides it for the frame.
        if (!(d[2] > 0.0f))
            return 0;
        if (!IsVertical(d))
        {
            if (MSnNodeEx* pTarget = pCamera->MxTargetNode())
            {
                float t[3];
                GVtAssign(t, pTarget->Face());
                if (!IsVertical(t))
                {
                    // The heading is corrected by turning the target, the pitch further down by
                    // the camera itself. Differences of up to one degree are ignored in both.
                    const float a = GVt2DSAngle(d, t);
                    if (std::fabs(a) > 1.0f)
                        pTarget->TurnRight(a, FALSE);
                }
            }
            const float e = AngleToGround(d);
            float f[3];
            GVtAssign(f, pCamera->Face());
            // A vertical camera counts as 90 degrees, since its ground projection is no use for
            // measuring an angle.
            const float c = IsVertical(f) ? 90.0f : AngleToGround(f);
            // The light's elevation is raised to at least 30 degrees, which keeps shadows from
            // growing very long. A camera at 50 with the light at 20 gives a pitch of 20; with the
            // light at 60 it gives -10.
            const float p = c - std::max(e, 30.0f);
            if (std::fabs(p) > 1.0f)
                pCamera->Pitch(p);
        }
        else
        {
            float f[3];
            GVtAssign(f, pCamera->Face());
            if (!IsVertical(f))
            {
                // For a vertical light the camera is brought to 90 degrees: standing at 70, it is
                // pitched by -20.
                const float p = AngleToGround(f) - 90.0f;
                if (std::fabs(p) > 1.0f)
                    pCamera->Pitch(p);
            }
        }
        return 1;
    }
    case MX_LIGHT_POINT:
    {
        const float afFace[3] = {0.0f, 0.0f, 1.0f};
        const float afUp[3] = {0.0f, 1.0f, 0.0f};
        // The camera follows the light's position each frame, but its direction is fixed, as a
        // point light has none.
        pCamera->GMoveTo(m_pMajorLight->Position());
        pCamera->GFaceTo(afFace, afUp);
        return 1;
    }
    case MX_LIGHT_SPOT:
    {
        float afFace[3], afUp[3];
        GVtAssign(afFace, m_pMajorLight->Face());
        GVtAssign(afUp, m_pMajorLight->Up());
        pCamera->GMoveTo(m_pMajorLight->Position());
        pCamera->GFaceTo(afFace, afUp);
        return 1;
    }
    default:
        return 0;
    }
}

void MSnUniverse::_RealTimeShadowStep()
{
    if (m_iRealTimeShadowMode != 2 || !m_pLightCamera || !_GxIPrepareShadow())
        return;
    // The aim result doubles as the visibility flag, so a light that cannot cast hides the shadow.
    _GxIShowShadow(_AimLightCamera());
    MSnNodeEx* pPlayer = m_pMajorPlayer;
    MSnSpace* pSpace = pPlayer->QueryParentSpace();
    if (!pSpace)
        return;
    const float fRange = m_fShapeShadowRange;
    const int iBlockRoom = pSpace->QueryBlockRoom(pPlayer->LPosition());
    if (iBlockRoom < 0)
        return;
    int iReceivers = 0;
    const uint16_t* pReceivers = pSpace->GetNeighbourBlockRooms(iBlockRoom, fRange, &iReceivers);
    if (!pReceivers)
        iReceivers = 0;

    // Casters: the shown creatures in mode 2 of the rooms near the player's room, near enough to it.
    uint32_t aidCasters[kMaxCasters];
    int iCasters = 0;
    int iRooms = 0;
    const uint16_t* pRooms = pSpace->GetVisibleRooms(pPlayer->CurBelongRoom(), fRange, &iRooms);
    float afPlayer[3];
    GVtAssign(afPlayer, pPlayer->Position());
    for (int i = 0; pRooms && i < iRooms && iCasters < kMaxCasters; ++i)
    {
        // The room list is read from element 1 up to the count; element 0 is not used as a room.
        // The block room list below is read the same way.
        MSnRoom* pRoom = pSpace->GetRoom(pRooms[i + 1]);
        if (!pRoom)
            continue;
        GUtLList* pList = pRoom->OwnObjects();
        for (GUtListData* p = pList->GetFirst(); p && iCasters < kMaxCasters; p = pList->GetNext())
        {
            MSnNodeEx* pObject = static_cast<MSnObjPtrListData*>(p)->m_pObject;
            if (!pObject || pObject->NodeExNumber() != MCLSNUM_CREATURE || !pObject->IsShow())
                continue;
            MSnCreature* pCreature = dynamic_cast<MSnCreature*>(pObject);
            if (!pCreature || pCreature->RealTimeShadowMode() != 2)
                continue;
            const float* q = pCreature->Position();
            const float afOffset[3] = {q[0] - afPlayer[0], q[1] - afPlayer[1], q[2] - afPlayer[2]};
            // Squares are compared, and exactly at the range is already too far: with range 500,
            // an offset of (300, 400, 0) is left out.
            if (!(GVtLengthSqr(afOffset) < fRange * fRange))
                continue;
            const int iSkins = pCreature->GxINumCurrentSkin();
            const NODEid* pSkins = pCreature->GxISkinArray();
            for (int k = 0; pSkins && k < iSkins && iCasters < kMaxCasters; ++k)
                aidCasters[iCasters++] = pSkins[k];
        }
    }

    // Receivers must lie below this height, taken from the bound when the player has one. It keeps
    // the shadow off surfaces above the player.
    const float fHeight = pPlayer->Bound() ? pPlayer->Bound()->Position()[2] : pPlayer->Position()[2];
    _GxIRenderShadow(m_pLightCamera->CameraNode(), aidCasters, iCasters);

    // Receivers: the collision triangles of the block rooms near the player that lie in the camera's
    // view and below the player.
    const GMhM12& spaceGM = pSpace->GM();
    const float fAperture = m_pLightCamera->Aperture();
    const float fAspect = m_pLightCamera->AspectRatio();
    const int iNumVertex = pSpace->GetNumVertex();
    const GGxVertex* pVertices = pSpace->GetVertices();
    const int iNumTriangle = pSpace->GetNumTriangle();
    const GGxTriangle* pTriangles = pSpace->GetTriangles();
    // A corner's vertex index in the shadow builder, -1 when it is rejected.
    auto corner = [&](int iVertex) -> int
    {
        if (iVertex < 0 || iVertex >= iNumVertex)
            return -1;
        const float p[3] = {pVertices[iVertex].x, pVertices[iVertex].y, pVertices[iVertex].z};
        // Looked up by the untransformed position, so a corner shared by several triangles is
        // transformed and stored once. Rejected corners are not remembered and are tested again
        // for each triangle.
        const int iKnown = m_PositionIndex.FindVertex(p, 3);
        if (iKnown >= 0)
            return iKnown;
        float w[3];
        GMtV3MultiplyM12(w, p, spaceGM);
        float a = 0.0f, b = 0.0f, t = 0.0f;
        if (!m_pLightCamera->IsVertexInViewRange(w, &a, &b, &t) || !(w[2] < fHeight) ||
            m_ShadowBuilder.IsVertexBufferFull())
            return -1;
        // Scales the view offsets so that the edges of the picture lie at -0.5 and 0.5. The
        // vertical extent is the aperture divided by the aspect, here about 0.86 / 1.33 = 0.65.
        const float u = fAperture != 0.0f ? a / fAperture : 0.0f;
        const float v = fAperture != 0.0f ? b / (fAperture / fAspect) : 0.0f;
        const float f = ShadowFade(u, v, t);
        // Position, three equal fade values, then texture coordinates moved to 0..1 with v
        // flipped. The mesh is lifted by one unit so that it does not coincide with the floor it
        // copies.
        const float afVertex[8] = {w[0], w[1], w[2] + 1.0f, f, f, f, u + 0.5f, 0.5f - v};
        const int iIndex = m_ShadowBuilder.AddVertex(afVertex);
        // Added only after the builder took the vertex. Both must grow in step, because an index
        // found here is used directly as a builder index.
        if (iIndex >= 0)
            m_PositionIndex.AddVertex(p);
        return iIndex;
    };
    for (int i = 0; i < iReceivers; ++i)
    {
        MSnBlockRoom* pCell = pSpace->GetBlockRoom(pReceivers[i + 1]);
        if (!pCell)
            continue;
        const int aiCounts[3] = {pCell->GetNumFloorFace(), pCell->GetNumSlopeFace(),
                                 pCell->GetNumWaterFace()};
        const int* apFaces[3] = {pCell->GetFloorFaces(), pCell->GetSlopeFaces(), pCell->GetWaterFaces()};
        for (int iKind = 0; iKind < 3; ++iKind)
            for (int j = 0; apFaces[iKind] && j < aiCounts[iKind]; ++j)
            {
                const int iTriangle = apFaces[iKind][j];
                if (iTriangle < 0 || iTriangle >= iNumTriangle)
                    continue;
                const GGxTriangle& tri = pTriangles[iTriangle];
                // One rejected corner drops the whole triangle, without testing the rest;
                // triangles are not clipped at the edge of the view. Corners already stored stay
                // available to later triangles.
                const int a = corner(tri.index[0]);
                const int b = a < 0 ? -1 : corner(tri.index[1]);
                const int c = b < 0 ? -1 : corner(tri.index[2]);
                if (c >= 0 && !m_ShadowBuilder.IsPolygonBufferFull())
                    m_ShadowBuilder.AddPolygon(m_iShadowMaterial, 0, a, b, c);
            }
    }
    // Reached also when no triangle was added, so the mesh is committed even if it is empty.
    _GxICommitShadowMesh();
}
