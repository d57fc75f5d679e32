#pragma once
// The engine side of a universe: the fog, background, ambient light, mip-map and 3D audio settings of
// the game world, viewport and scene that the universe draws into, and the shadow material and node.
#include "KLib/3D/G3DKxUtil.h"

#include <cstdint>

class GxIMSnUniverse
{
  public:
    GxIMSnUniverse();
    virtual ~GxIMSnUniverse() {}
    GxIMSnUniverse(const GxIMSnUniverse&) = delete;
    GxIMSnUniverse& operator=(const GxIMSnUniverse&) = delete;

    // The real-time shadow's material, made once by the game stage: a shadow map of that size in the
    // colour given, or in the default colour without one. The old material goes first.
    void GxICreateShadowMap(int iWidth, int iHeight, const float* pfColour = nullptr);
    int GxIShadowMaterial() const { return m_iShadowMaterial; }
    uint32_t GxIShadowNode() const { return m_idShadowNode; }
    // Receiver vertices (position, fade as a grey colour, texture coordinates) and their triangles,
    // and the space positions already added, in the same order; both reused every frame.
    const G3DGeometryMaker& GxIShadowBuilder() const { return m_ShadowBuilder; }
    const G3DGeometryMaker& GxIShadowPositionIndex() const { return m_PositionIndex; }

  protected:
    void _GxIEnvironmentLighting(float fR, float fG, float fB);
    void _GxIBackground(float fR, float fG, float fB);
    void _GxIFog(int bOn);
    void _GxIFogColor(float fR, float fG, float fB);
    void _GxIFogRange(float fNear, float fFar);
    void _GxIMipmap(int iState);
    void _GxIMipmapLODBias(float fBias);
    void _GxI3DAudioFactors(float fDistance, float fRolloff);
    void _GxIPerform3DAudio();

    // The material and the node of the shadow mesh, made when missing; FALSE when the engine has none.
    BOOL _GxIPrepareShadow();
    void _GxIShowShadow(int bShow);
    // The casters drawn from the camera into the shadow material.
    int _GxIRenderShadow(uint32_t idCamera, const uint32_t* pidCasters, int iCount);
    // The built mesh replaces the node's current one when it has vertices and triangles; the builders
    // are emptied either way.
    void _GxICommitShadowMesh();
    // The node leaves the scene and the material the game world.
    void _GxIReleaseShadow();

    int m_iShadowMaterial;
    uint32_t m_idShadowNode;
    G3DGeometryMaker m_ShadowBuilder;
    G3DGeometryMaker m_PositionIndex;
};
