/*
 * Creates, adjusts and deletes one engine light for a light node. GxICreateLight has to come
 * first: it records the world and scene that the destructor needs, and the other methods leave the
 * engine light alone while its id is 0.
 */
#include "WLib/GxInterface/GxIMSnLight.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"

namespace
{
LFnLight& LightOf(NODEid id)
{
    // One handle serves all lights, so a returned reference addresses whichever light was asked
    // for last; use it before calling LightOf for another.
    static LFnLight s_Light;
    s_Light.SetObjectID(id);
    return s_Light;
}
} // namespace

GxIMSnLight::~GxIMSnLight()
{
    if (m_idLight)
    {
        G3DScene& scene = G3DGetScene(m_iGxGameWorldIdx, m_iGxSceneIdx);
        if (scene.GetSceneID())
            scene.GetHandle().DeleteLight(m_idLight);
        m_idLight = 0;
    }
}

void GxIMSnLight::GxICreateLight(int iType, int iGameWorldIdx, int iSceneIdx)
{
    m_iGxGameWorldIdx = iGameWorldIdx;
    m_iGxSceneIdx = iSceneIdx;
    G3DScene& scene = G3DGetScene(iGameWorldIdx, iSceneIdx);
    if (!scene.GetSceneID())
        return;
    m_idLight = scene.GetHandle().CreateLight(0);
    if (m_idLight)
        LightOf(m_idLight).SetType(iType);
}

void GxIMSnLight::GxISpotCone(float fA, float fB, float fC)
{
    if (m_idLight)
        LightOf(m_idLight).SetSpotCone(fA, fB, fC);
}

void GxIMSnLight::GxIRange(float fRange)
{
    if (m_idLight)
        LightOf(m_idLight).SetRange(fRange);
}

void GxIMSnLight::GxIIntensity(float fIntensity)
{
    if (m_idLight)
        LightOf(m_idLight).SetIntensity(fIntensity);
}

void GxIMSnLight::GxISwitch(BOOL bOn)
{
    if (!m_idLight)
        return;
    LFnLight& light = LightOf(m_idLight);
    light.SetVisible(bOn ? 1 : 0);
    light.TurnLight(bOn ? 1 : 0);
}

void GxIMSnLight::GxIAttach()
{
    // Asked for before the light is tested, so an object of the wrong kind asserts even without a
    // light.
    const NODEid idParent = LightParentNode();
    if (!m_idLight)
        return;
    LFnLight& light = LightOf(m_idLight);
    light.Rotate(0, -90.0f, 1);
    light.SetParent(idParent);
}

NODEid GxIMSnLight::LightParentNode()
{
    G3DNode* pNode = _GxILightObject();
    // A missing object counts as kind -1 and ends in the same assertion.
    const int iType = pNode ? pNode->IGetNodeType() : -1;
    if (iType != G3D_NODE_TYPE_MODEL && iType != G3D_NODE_TYPE_XO)
    {
        GUT_ASSERT(0);
        return 0;
    }
    return static_cast<G3DDfNode*>(pNode)->GetNodeID();
}
