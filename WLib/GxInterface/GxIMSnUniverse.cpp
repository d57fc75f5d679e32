/*
 * Passes a universe's render and 3D audio settings to the engine and looks after its shadow
 * material, shadow node and shadow mesh. Engine objects are looked up again on each call from the
 * indices the universe holds, so no pointer is kept and a setting is dropped when its target does
 * not exist. For shadows, _GxIPrepareShadow makes the material and then the node, _GxIRenderShadow
 * draws casters into the material, and _GxICommitShadowMesh moves the built triangles onto the
 * node and empties the builders. _GxIReleaseShadow undoes the preparation, after which it can be
 * run again.
 */
#include "WLib/GxInterface/GxIMSnUniverse.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnNode.h"

namespace
{
// The downcast holds only while the object is the base part of an MSnUniverse, so none of these
// helpers may be used on a bare GxIMSnUniverse or from its constructor.
MSnUniverse* UniverseOf(GxIMSnUniverse* p)
{
    return static_cast<MSnUniverse*>(p);
}

// A slot can exist without an engine world behind it. The ID test treats such a slot like a
// missing one, and callers need only check for null.
LFnGameWorld* WorldOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    return pWorld && pWorld->GetGameWorldID() ? &pWorld->GetHandle() : nullptr;
}

// The viewport is searched inside the universe's own game world, so a missing world also gives
// null here; SceneOf works the same way.
LFnViewport* ViewportOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    G3DViewport* pViewport = pWorld ? pWorld->FindViewport(UniverseOf(p)->GxViewportIdx()) : nullptr;
    return pViewport && pViewport->GetViewportID() ? &pViewport->GetHandle() : nullptr;
}

LFnScene* SceneOf(GxIMSnUniverse* p)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(UniverseOf(p)->GxGameWorldIdx());
    G3DScene* pScene = pWorld ? pWorld->FindScene(UniverseOf(p)->GxSceneIdx()) : nullptr;
    return pScene && pScene->GetSceneID() ? &pScene->GetHandle() : nullptr;
}
const int kShadowVertices = 512;
// The shadow builder starts with room for 512 vertices of 8 floats and 512 triangles. The position
// index matches it in vertices but stores only 3 floats each and needs hardly any polygons.
const int kShadowTriangles = 512;
const int kShadowVertexLength = 8;
const int kPositionLength = 3;
const int kPositionPolygons = 8;
// On a scale of 0 to 255 this is 95, 95, 75.
const float kDefaultShadowColour[3] = {0.372549f, 0.372549f, 0.294118f};
} // namespace

GxIMSnUniverse::GxIMSnUniverse()
    : m_iShadowMaterial(-1), m_idShadowNode(0),
      m_ShadowBuilder(kShadowVertices, kShadowTriangles, 0, 0, nullptr, 0, nullptr, kShadowVertexLength, 5),
      m_PositionIndex(kShadowVertices, kPositionPolygons, 0, 0, nullptr, 0, nullptr, kPositionLength, 5)
{
}

void GxIMSnUniverse::_GxIEnvironmentLighting(float fR, float fG, float fB)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetEnvironmentLighting(fR, fG, fB);
}

void GxIMSnUniverse::_GxIBackground(float fR, float fG, float fB)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetBackground(fR, fG, fB);
}

void GxIMSnUniverse::_GxIFog(int bOn)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFog(bOn);
}

void GxIMSnUniverse::_GxIFogColor(float fR, float fG, float fB)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFogColor(fR, fG, fB);
}

void GxIMSnUniverse::_GxIFogRange(float fNear, float fFar)
{
    if (LFnViewport* p = ViewportOf(this))
        p->SetFogRange(fNear, fFar);
}

void GxIMSnUniverse::_GxIMipmap(int iState)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetMipmapFilter(static_cast<uint32_t>(iState));
}

void GxIMSnUniverse::_GxIMipmapLODBias(float fBias)
{
    if (LFnGameWorld* p = WorldOf(this))
        p->SetMipmapLODBias(fBias);
}

// Both factors belong to the scene, not to the game world or the viewport, so they apply to its 3D
// sounds together.
void GxIMSnUniverse::_GxI3DAudioFactors(float fDistance, float fRolloff)
{
    if (LFnScene* p = SceneOf(this))
    {
        p->Set3DAudioDistanceFactor(fDistance);
        p->Set3DAudioRolloffFactor(fRolloff);
    }
}

void GxIMSnUniverse::_GxIPerform3DAudio()
{
    if (LFnScene* p = SceneOf(this))
        p->Perform3DAudio();
}

// Real-time shadow.

void GxIMSnUniverse::GxICreateShadowMap(int iWidth, int iHeight, const float* pfColour)
{
    LFnGameWorld* pWorld = WorldOf(this);
    if (!pWorld)
    {
        debug_out.DisplayMsg(1, 2, "GxIMSnUniverse::GxICreateShadowMap() warning !", "no game world");
        return;
    }
    // The old material is deleted before the new one is requested, so if the engine refuses, the
    // universe is left with -1 and not with the previous shadow map.
    if (m_iShadowMaterial != -1)
        pWorld->DeleteMaterial(m_iShadowMaterial);
    const float afBlack[3] = {0.0f, 0.0f, 0.0f};
    m_iShadowMaterial =
        pWorld->CreateShadowMap(iWidth, iHeight, pfColour ? pfColour : kDefaultShadowColour, afBlack);
    // The engine refusing a shadow map is not a caller error here: the shadow stays off.
    if (m_iShadowMaterial == -1)
        debug_out.DisplayMsg(1, 2, "GxIMSnUniverse::GxICreateShadowMap() warning !", "m_idShadowMat != -1");
}

// Can be called repeatedly: what exists is reused and only what is missing gets made. The material
// comes first because the node's first triangles already refer to it. While the engine keeps
// refusing a material, each call tries again and returns FALSE.
BOOL GxIMSnUniverse::_GxIPrepareShadow()
{
    if (m_iShadowMaterial == -1)
        GxICreateShadowMap(256, 256, nullptr);
    if (m_iShadowMaterial == -1)
        return FALSE;
    if (m_idShadowNode)
        return TRUE;
    LFnScene* pScene = SceneOf(this);
    m_idShadowNode = pScene ? pScene->CreateNode(0) : 0;
    if (!m_idShadowNode)
    {
        debug_out.DisplayMsg(1, 2, "GxIMSnUniverse::_GxIPrepareShadow() warning !", "m_idShadowNode != 0");
        return FALSE;
    }
    // Three vertices of 8 floats, 24 zeros in all, make a triangle without area: it draws nothing
    // but still ties the material to the node.
    const float afVertices[3 * kShadowVertexLength] = {};
    const int32_t aiTriangle[5] = {m_iShadowMaterial, 0, 0, 0, 0};
    LFnNode node;
    node.SetObjectID(m_idShadowNode);
    // Two elements: the first stays under every mesh that replaces the current one, so the node keeps
    // a hold on the material between frames.
    node.IndexedTriangles(afVertices, 3, 1, aiTriangle, 1, FALSE, TRUE, VERTEX_LITED);
    // This second element is the current one that _GxICommitShadowMesh deletes and replaces, so
    // the node stays at two elements however many meshes are committed.
    node.IndexedTriangles(afVertices, 3, 1, aiTriangle, 1, FALSE, TRUE, VERTEX_LITED);
    node.SetOpaque(0.7f);
    node.SetRenderOption(11, 1);
    node.SetRenderOption(12, 4);
    node.SetRenderOption(5, 0);
    return TRUE;
}

// Only switches an existing node; showing the shadow before _GxIPrepareShadow has succeeded does
// nothing.
void GxIMSnUniverse::_GxIShowShadow(int bShow)
{
    if (!m_idShadowNode)
        return;
    LFnNode node;
    node.SetObjectID(m_idShadowNode);
    node.SetVisible(bShow ? 1 : 0);
}

int GxIMSnUniverse::_GxIRenderShadow(uint32_t idCamera, const uint32_t* pidCasters, int iCount)
{
    LFnViewport* pViewport = ViewportOf(this);
    // Returns 0 without drawing when the viewport, the camera or the material is missing;
    // otherwise the engine's own result is passed on.
    if (!pViewport || !idCamera || m_iShadowMaterial == -1)
        return 0;
    return pViewport->RenderShadow(idCamera, m_iShadowMaterial, pidCasters, iCount, TRUE);
}

void GxIMSnUniverse::_GxICommitShadowMesh()
{
    const int iVertices = m_ShadowBuilder.GetVertexCount();
    const int iTriangles = m_ShadowBuilder.GetPolygonCount();
    // With no vertices or no triangles the node keeps its last mesh, so a frame without receivers
    // has to hide the node through _GxIShowShadow if nothing should be seen.
    if (m_idShadowNode && iVertices > 0 && iTriangles > 0)
    {
        LFnNode node;
        node.SetObjectID(m_idShadowNode);
        node.DeleteCurrentElement();
        node.IndexedTriangles(m_ShadowBuilder.GetVertexArray(), iVertices, 1,
                              m_ShadowBuilder.GetPolygonArray(), iTriangles, FALSE, TRUE, VERTEX_LITED);
    }
    // Both builders are emptied together because entry n of the position index stands for vertex n
    // of the mesh; clearing just one would pair new positions with old vertices. It comes after
    // the upload, which reads the builder's arrays.
    m_ShadowBuilder.Reset();
    m_PositionIndex.Reset();
}

// The base destructor does not call this, so the owner must do so while the scene and game world
// can still be found. The node goes before the material its faces use. Both IDs are cleared even
// when the engine objects are already gone, which makes a second call harmless.
void GxIMSnUniverse::_GxIReleaseShadow()
{
    if (m_idShadowNode)
        if (LFnScene* pScene = SceneOf(this))
            pScene->DeleteNode(m_idShadowNode);
    m_idShadowNode = 0;
    // The node's faces gave back their hold; this is the universe's own.
    if (m_iShadowMaterial != -1)
        if (LFnGameWorld* pWorld = WorldOf(this))
            pWorld->DeleteMaterial(m_iShadowMaterial);
    m_iShadowMaterial = -1;
}
