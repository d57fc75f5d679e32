// The universe's BSP switching: which space and room the viewer is in and which rooms are switched on.
#include "KLib/Math/GMhVector.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSkyListData.h"
#include "WLib/MSnUniverse.h"
#include "WLib/MSnWeather.h"

namespace
{
// Rooms shown and switched by the flag, gates shown by it, BSP state reset: the space and its children.
void SetTree(MSnSpace* pSpace, BOOL bFlag)
{
    pSpace->ShowRooms(bFlag, -1, FALSE);
    pSpace->BSPShowRooms(bFlag, -1, FALSE);
    if (GUtLList* pGates = pSpace->ClassList(MCLSNUM_GATE))
        for (GUtListData* p = pGates->GetFirst(); p; p = pGates->GetNext())
            if (MSnNodeEx* pGate = static_cast<MSnObjPtrListData*>(p)->m_pObject)
                pGate->Show(bFlag, -1, 2);
    pSpace->ResetBSP();
    // The children come last, by recursion, so one call on the universe resets the whole tree
    // below it. Null child entries are skipped.
    for (int i = 0; i < pSpace->CountChildSpace(); ++i)
        if (MSnSpace* pChild = pSpace->GetChildSpace(i))
            SetTree(pChild, bFlag);
}

// True only when the space has gates and none of them is shown. A space without gates gives false,
// so the walk in BSPSwitch goes on to its parent, just as it does when a single gate is open.
bool HasClosedGates(MSnSpace* pSpace)
{
    GUtLList* pGates = pSpace->GateList();
    if (pGates->GetCount() == 0)
        return false;
    for (GUtListData* p = pGates->GetFirst(); p; p = pGates->GetNext())
    {
        MSnNodeEx* pGate = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (pGate && pGate->ShowFlag())
            return false;
    }
    return true;
}
// The models of the space itself whose identifier A is the given one.
void BSPShowModelsWithID(MSnSpace* pSpace, int iID)
{
    GUtLList* pModels = pSpace->ClassList(MCLSNUM_MODEL);
    if (!pModels)
        return;
    for (GUtListData* p = pModels->GetFirst(); p; p = pModels->GetNext())
    {
        MSnNodeEx* pModel = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        // Only entries numbered as models count, and the control parameters must exist before the
        // identifier is read.
        if (pModel && pModel->NodeExNumber() == MCLSNUM_MODEL && pModel->CtlParam() &&
            pModel->CtlParam()->m_iIdentifierA == iID)
            pModel->BSPShow(TRUE);
    }
}

// The first match in list order wins and later models with the same identifier are ignored; null
// when the space has no model list or no match.
MSnNodeEx* FirstModelWithID(MSnSpace* pSpace, int iID)
{
    GUtLList* pModels = pSpace->ClassList(MCLSNUM_MODEL);
    if (!pModels)
        return nullptr;
    for (GUtListData* p = pModels->GetFirst(); p; p = pModels->GetNext())
    {
        MSnNodeEx* pModel = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (pModel && pModel->NodeExNumber() == MCLSNUM_MODEL && pModel->CtlParam() &&
            pModel->CtlParam()->m_iIdentifierA == iID)
            return pModel;
    }
    return nullptr;
}

// The light of the name among the space's own objects (its child spaces keep theirs).
MSnLight* LightNamed(MSnSpace* pSpace, const GUtString& sName)
{
    GUtLList* pLights = pSpace->ClassList(MCLSNUM_LIGHT);
    if (!pLights)
        return nullptr;
    for (GUtListData* p = pLights->GetFirst(); p; p = pLights->GetNext())
    {
        MSnNodeEx* pNode = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        // The class number check is what makes the cast to MSnLight valid.
        if (pNode && pNode->NodeExNumber() == MCLSNUM_LIGHT && pNode->Name() == sName)
            return static_cast<MSnLight*>(pNode);
    }
    return nullptr;
}

// Where the walk stopped at a space with gates, the parent's models seen through those gates stay on.
void ShowModelsBehindGates(MSnSpace* pSpace)
{
    // The universe has no parent, so a walk that climbed all the way up ends here with nothing to
    // do.
    MSnSpace* pParent = pSpace->QueryParentSpace();
    if (!pParent)
        return;
    GUtLList* pGates = pSpace->GateList();
    for (GUtListData* p = pGates->GetFirst(); p; p = pGates->GetNext())
    {
        MSnNodeEx* pGate = static_cast<MSnObjPtrListData*>(p)->m_pObject;
        if (!pGate || !pGate->CtlParam())
            continue;
        // The gate's value 1 names a model of the parent by identifier, and that model's values 6
        // and 7 name two more. With value 1 = 12 and model 12 holding 13 and 14, the first model
        // 12 and every model 13 and 14 are switched on.
        MSnNodeEx* pModel = FirstModelWithID(pParent, pGate->CtlParam()->m_iValue1);
        if (!pModel)
            continue;
        pModel->BSPShow(TRUE);
        if (const MSnCtlParam* pParam = pModel->CtlParam())
        {
            const int iA = pParam->m_iValue6, iB = pParam->m_iValue7;
            BSPShowModelsWithID(pParent, iA);
            BSPShowModelsWithID(pParent, iB);
        }
    }
}
} // namespace

void MSnUniverse::InitialSwitch(const float* pfPoint, const float* pfDirection)
{
    // The mark is up only while the tree is being hidden, so code reached from there can tell this
    // reset from ordinary switching.
    m_bBSPInitialising = 1;
    SetTree(this, FALSE);
    m_bBSPInitialising = 0;
    int i = 0;
    for (GUtListData* p = SkyList()->GetFirst(); p && i < MX_MAX_SKY_CONCURRENT; p = SkyList()->GetNext(), ++i)
        m_pSky[i] = static_cast<_SkyListData*>(p)->m_pSky;
    // Must be set before the call below, which returns at once while switching is off.
    m_bBSPSwitchOn = 1;
    BSPSwitch(pfPoint, pfPoint, pfDirection);
    _RescaleSky();
}

void MSnUniverse::DeInitialSwitch(BOOL bFlag)
{
    SetTree(this, bFlag);
    m_bBSPSwitchOn = 0;
}

void MSnUniverse::ReInitialSwitch(const float* pfPoint, const float* pfDirection)
{
    // With switching off, the full start is needed, which also gathers the skies. Otherwise the
    // sky pointers are kept and only the rooms, gates and BSP state are redone.
    if (!m_bBSPSwitchOn)
    {
        InitialSwitch(pfPoint, pfDirection);
        return;
    }
    SetTree(this, FALSE);
    BSPSwitch(pfPoint, pfPoint, pfDirection);
}

void MSnUniverse::BSPSwitch(const float* pfPoint, const float*, const float* pfDirection)
{
    if (!m_bBSPSwitchOn)
        return;
    for (int i = 0; i < MX_MAX_SKY_CONCURRENT; ++i)
    {
        if (!m_pSky[i])
            continue;
        // Skies follow the viewer on all axes, or only across the ground when the height is
        // frozen. Then sky 0 gives the height for all: a viewer at (10, 20, 5) and sky 0 at height
        // 100 put each sky at (10, 20, 100).
        if (!m_bFreezeSkyHeight)
            m_pSky[i]->GMoveTo(pfPoint);
        else if (m_pSky[0])
        {
            const float p[3] = {pfPoint[0], pfPoint[1], m_pSky[0]->Position()[2]};
            m_pSky[i]->GMoveTo(p);
        }
    }
    MSnSpace* pFound = nullptr;
    const int iRoom = BSPLocate(pfPoint, pfDirection, &pFound);
    // Outside every space the rooms stay as they were. Clearing the space makes the next one found
    // count as a change, so its light and weather are set up again even if it is the same space.
    if (!pFound)
    {
        m_pBSPSpace = nullptr;
        m_iBSPRoom = -1;
        return;
    }
    if (pFound != m_pBSPSpace)
    {
        // Only the viewer's space has weather; an indoor space may have its own sun and colours.
        if (m_pBSPSpace && m_pBSPSpace->WeatherSet())
            m_pBSPSpace->WeatherSet()->Switch(FALSE);
        m_pLastBSPSpace = m_pBSPSpace;
        m_pBSPSpace = pFound;
        // The name comes from the universe's environment but is looked up in the space just
        // entered. Without such a light there, the current major light stays.
        if (MSnLight* pLight = LightNamed(pFound, Environment().m_sMajorLightName))
            SetMajorLight(pLight, TRUE);
        if (pFound->Environment().m_bLoaded)
        {
            if (pFound->WeatherSet())
                pFound->WeatherSet()->Switch(TRUE);
            // The hour has not changed, only the space, so the check is turned off; with it on, an
            // equal stamp would be skipped by the universe.
            pFound->SetSceneEnvironmentLighting(m_EnvStamp, FALSE);
        }
    }
    m_iBSPRoom = iRoom;
    // Climbs from the viewer's space towards the universe, switching each space on the way, and
    // stops below a parent hidden by closed gates. Afterwards s is the last space switched, which
    // the gate step at the end relies on.
    MSnSpace* s = pFound;
    for (;;)
    {
        s->BSPSwitch();
        MSnSpace* pParent = s->QueryParentSpace();
        if (!pParent || HasClosedGates(s))
            break;
        s = pParent;
    }
    BSPEndSwitch();
    m_bBSPInitialising = 0;
    ShowModelsBehindGates(s);
}
