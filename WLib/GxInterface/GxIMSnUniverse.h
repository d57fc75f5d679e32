#pragma once
// The engine side of a universe: the fog, background, ambient light, mip-map and 3D audio settings of
// the game world, viewport and scene that the universe draws into, and the shadow material and node.
#include <cstdint>

class GxIMSnUniverse
{
  public:
    GxIMSnUniverse() : m_iShadowMaterial(-1), m_idShadowNode(0) {}
    virtual ~GxIMSnUniverse() {}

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

    int m_iShadowMaterial;
    uint32_t m_idShadowNode;
};
