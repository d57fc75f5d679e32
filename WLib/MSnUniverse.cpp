#include "WLib/MSnUniverse.h"

MSnTerrainData::MSnTerrainData()
    : m_fFloorHeight(0.0f), m_fWaterHeight(0.0f), m_fTriangle{}, m_iFloorAttribute(-1),
      m_uFlags((1u << 8) | (1u << 9) | (1u << 12))
{
}

MSnUniverse::MSnUniverse(int iUniverseIdx)
    : MSnSpace(iUniverseIdx, MCLSNUM_UNIVERSE), m_pSceneEventHandler(&m_BuiltInHandler),
      m_pTerrainData(&m_BuiltInTerrain), m_pLastCollideNode(nullptr), m_iGxGameWorldIdx(0),
      m_iGxSceneIdx(0), m_iAnimateFPS(30), m_iAnimateAccumulator(0),
      m_iAccumulateAniFrames(0), m_bEnableBSPSwitch(FALSE), m_bEnableControlProcess(1)
{
    MSnDominator::SetUniverse(iUniverseIdx, this);
}

MSnUniverse::~MSnUniverse() = default;

void MSnUniverse::SceneEventHandler(MSnSceneEventHandler* pHandler)
{
    m_pSceneEventHandler = pHandler ? pHandler : &m_BuiltInHandler;
}
