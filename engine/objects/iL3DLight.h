#pragma once
// A scene node that is a light: point, parallel or spot, with colour, intensity, range and cone. It sits
// at its node's origin and shines along the local negative Z axis. A scene-wide light is in its scene's
// light list; a local one only in the local light lists of the nodes it was applied to.
#include "engine/objects/iL3DNode.h"

class iL3DLight : public iL3DNode
{
  public:
    explicit iL3DLight(iL3DScene* pScene);
    ~iL3DLight() override;

    // A new scene-wide light of the scene (in this light's group) with the node data and the settings,
    // scope included; the clone is switched on. Its id.
    uint32_t Clone() override;

    void SetType(int iType) { m_iType = iType; }
    int GetType() const { return m_iType; }
    void TurnLight(int bOn) { m_bOn = bOn; }
    int IsOn() const { return m_bOn; }
    // LOCAL leaves the scene's light list; anything else joins it (at the back) once.
    void SetScope(int iScope);
    int GetScope() const;
    void SetColor(float r, float g, float b);
    void GetColor(float* pRed, float* pGreen, float* pBlue) const;
    void SetIntensity(float f) { m_fIntensity = f; }
    float GetIntensity() const { return m_fIntensity; }
    void SetRange(float f) { m_fRange = f; }
    float GetRange() const { return m_fRange; }
    void SetSpotCone(float fInner, float fOuter, float fFalloff);
    void GetSpotCone(float* pInner, float* pOuter, float* pFalloff) const;

  private:
    // Out of the local light list of every node of the scene.
    void LeaveLocalLists();

    int32_t m_bSceneWide = 1;
    int32_t m_iType = 1;
    float m_afColor[3] = {0.7f, 0.7f, 0.7f};
    float m_fIntensity = 1.0f;
    float m_fRange = 3000.0f;
    float m_afCone[3] = {90.0f, 120.0f, 1.0f};
    int32_t m_bOn = 1;
};
