#include "WLib/MSnUniverse.h"

#include "WLib/MSnLight.h"

MSnTerrainData::MSnTerrainData()
    : m_fFloorHeight(0.0f), m_fWaterHeight(0.0f), m_fTriangle{}, m_iFloorAttribute(-1),
      m_uFlags((1u << 8) | (1u << 9) | (1u << 12))
{
}

MSnUniverse::MSnUniverse(int iUniverseIdx)
    : MSnSpace(iUniverseIdx, MCLSNUM_UNIVERSE), m_pSceneEventHandler(&m_BuiltInHandler),
      m_pTerrainData(&m_BuiltInTerrain), m_pLastCollideNode(nullptr), m_pActiveCamera{},
      m_pMajorLight(nullptr), m_fMajorLightBaseIntensity(0.0f), m_fLODMaxFactor(1.0f), m_bAutoLOD(FALSE),
      m_iGxGameWorldIdx(0), m_iGxSceneIdx(0), m_iGxViewportIdx(0), m_iAnimateFPS(30),
      m_iAnimateAccumulator(0), m_iAccumulateAniFrames(0), m_bEnableBSPSwitch(FALSE),
      m_bEnableControlProcess(1)
{
    MSnDominator::SetUniverse(iUniverseIdx, this);
}

MSnUniverse::~MSnUniverse() = default;

void MSnUniverse::SceneEventHandler(MSnSceneEventHandler* pHandler)
{
    m_pSceneEventHandler = pHandler ? pHandler : &m_BuiltInHandler;
}

void MSnUniverse::SetActiveCamera(MSnCamera* pCamera, int iIndex)
{
    if (iIndex >= 0 && iIndex < 4)
        m_pActiveCamera[iIndex] = pCamera;
}

MSnCamera* MSnUniverse::ActiveCamera(int iIndex) const
{
    return iIndex >= 0 && iIndex < 4 ? m_pActiveCamera[iIndex] : nullptr;
}

void MSnUniverse::SetMajorLight(MSnLight* pLight, BOOL)
{
    if (pLight == m_pMajorLight)
        return;
    if (m_pMajorLight)
        m_pMajorLight->Intensity(m_fMajorLightBaseIntensity);
    m_pMajorLight = pLight;
    m_fMajorLightBaseIntensity = pLight ? pLight->Intensity() : 0.0f;
}
