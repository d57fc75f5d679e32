#pragma once
// The engine side of a light node: the engine light, hung under the engine node of the light's object.
#include "KLib/Utility/GUtTypes.h"
#include "engine/world/LFnCamera.h"

class G3DNode;

class GxIMSnLight
{
  public:
    GxIMSnLight() = default;
    virtual ~GxIMSnLight();
    GxIMSnLight(const GxIMSnLight&) = delete;
    GxIMSnLight& operator=(const GxIMSnLight&) = delete;

    NODEid GxILightID() const { return m_idLight; }

  protected:
    void GxICreateLight(int iType, int iGameWorldIdx, int iSceneIdx);
    void GxISpotCone(float fA, float fB, float fC);
    void GxIRange(float fRange);
    void GxIIntensity(float fIntensity);
    // The node's visibility and the light's switch together.
    void GxISwitch(BOOL bOn);
    // Turns the light to face along the node and hangs it under the object's engine node.
    void GxIAttach();
    // The engine node of the object (model or exported-model node); anything else is a program error.
    NODEid LightParentNode();
    virtual G3DNode* _GxILightObject() const = 0;

    NODEid m_idLight = 0;
    int m_iGxGameWorldIdx = 0;
    int m_iGxSceneIdx = 0;
};
