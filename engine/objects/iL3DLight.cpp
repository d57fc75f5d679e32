/*
 * Holds a light's settings and keeps its list membership in step with its scope. A scene-wide
 * light stands in the scene's global list and, on joining it, is taken out of the nodes' local
 * lists; a local one leaves the global list. Clone has the scene create the new light and then
 * replays the settings through the setters.
 */
#include "engine/objects/iL3DLight.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

iL3DLight::iL3DLight(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_LIGHT;
}

iL3DLight::~iL3DLight()
{
    // Nodes hold bare pointers to their local lights, so the entries must go before the light
    // does.
    LeaveLocalLists();
}

void iL3DLight::LeaveLocalLists()
{
    if (!m_pScene)
        return;
    m_pScene->ForEachNode(
        [this](iL3DNode* pNode)
        {
            if (iLSyListNode* e = pNode->m_pLocalLights->Find(this))
            {
                pNode->m_pLocalLights->Remove(e);
                delete e;
            }
        });
}

void iL3DLight::SetScope(int iScope)
{
    iL3DNodeList* pList = m_pScene ? m_pScene->GetGlobalLightList() : nullptr;
    // The list itself, not m_bSceneWide, tells whether the light is in. Asking for global scope
    // twice therefore adds no second entry and keeps the light's place.
    iLSyListNode* e = pList ? pList->Find(this) : nullptr;
    if (iScope == LOCAL)
    {
        m_bSceneWide = 0;
        if (e)
        {
            pList->Remove(e);
            delete e;
        }
        return;
    }
    if (!e)
    {
        LeaveLocalLists();
        if (pList)
            pList->PushBack(new iLSyListNode(this));
    }
    m_bSceneWide = 1;
}

int iL3DLight::GetScope() const
{
    return m_bSceneWide ? GLOBAL : LOCAL;
}

void iL3DLight::SetColor(float r, float g, float b)
{
    m_afColor[0] = r;
    m_afColor[1] = g;
    m_afColor[2] = b;
}

// A null pointer skips that component.
void iL3DLight::GetColor(float* pRed, float* pGreen, float* pBlue) const
{
    if (pRed)
        *pRed = m_afColor[0];
    if (pGreen)
        *pGreen = m_afColor[1];
    if (pBlue)
        *pBlue = m_afColor[2];
}

void iL3DLight::SetSpotCone(float fInner, float fOuter, float fFalloff)
{
    m_afCone[0] = fInner;
    m_afCone[1] = fOuter;
    m_afCone[2] = fFalloff;
}

void iL3DLight::GetSpotCone(float* pInner, float* pOuter, float* pFalloff) const
{
    if (pInner)
        *pInner = m_afCone[0];
    if (pOuter)
        *pOuter = m_afCone[1];
    if (pFalloff)
        *pFalloff = m_afCone[2];
}

uint32_t iL3DLight::Clone()
{
    if (!m_pScene)
        return 0;
    const int iPrevious = m_pScene->GetCurrentRenderGroup();
    const bool bSwitch = iPrevious != m_iRenderGroup;
    // The scene creates lights in its current group, so the group is switched for the call and put
    // back before any early return.
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(m_iRenderGroup);
    uint32_t uNew = m_pScene->CreateLight(0);
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(iPrevious);
    auto* pNew = static_cast<iL3DLight*>(KxFindNode(uNew));
    if (!pNew)
        return 0;
    CopyNodeTo(pNew);
    pNew->SetType(m_iType);
    // Takes the clone out of the scene's list again when this light is local.
    pNew->SetScope(GetScope());
    pNew->SetColor(m_afColor[0], m_afColor[1], m_afColor[2]);
    pNew->SetIntensity(m_fIntensity);
    pNew->SetRange(m_fRange);
    pNew->SetSpotCone(m_afCone[0], m_afCone[1], m_afCone[2]);
    return uNew;
}
