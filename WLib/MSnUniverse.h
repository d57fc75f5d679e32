#pragma once
// The top space of one of the ten universes, with what is set once per universe. Here: registration with
// the dominator, the frame counters of the per-frame processes, the terrain record, the BSP switch flag,
// the last collide node and the scene event handler.
#include "WLib/MSnSpace.h"

// Callbacks towards the game; all empty here. Nodes forward only when they carry control parameters.
class MSnSceneEventHandler
{
  public:
    virtual ~MSnSceneEventHandler() {}
    virtual void OnNodeParentSpaceChange(MSnNodeEx*, MSnSpace*) {}
    virtual void OnNodeStatusChange(MSnNodeEx*, int) {}
    virtual void OnNodeWaterStatusChange(MSnNodeEx*, int) {}
    virtual void OnModelNextFrame(MSnNodeEx*) {}
    virtual void OnModelAnimationStop(MSnNodeEx*) {}
    virtual void OnSpaceAnimationStep(MSnSpace*) {}
    virtual void OnSpaceAnimationEnd(MSnSpace*) {}
};

// The results of the latest floor, water and triangle queries.
class MSnTerrainData
{
  public:
    MSnTerrainData();
    virtual ~MSnTerrainData() {}

    float m_fFloorHeight;
    float m_fWaterHeight;
    float m_fTriangle[3][9];
    int m_iFloorAttribute;
    uint32_t m_uFlags;
};

enum : uint32_t
{
    MCLSID_UNIVERSE = 0x0402000A,
};

class MSnUniverse : public MSnSpace
{
  public:
    explicit MSnUniverse(int iUniverseIdx);
    ~MSnUniverse() override;

    uint32_t ClassID() const override { return MCLSID_UNIVERSE; }

    int AnimateFPS() const { return m_iAnimateFPS; }
    void AnimateFPS(int iFPS) { m_iAnimateFPS = iFPS; }
    // Frames gathered towards the next once-per-second block.
    int AnimateAccumulator() const { return m_iAnimateAccumulator; }
    void AnimateAccumulator(int iFrames) { m_iAnimateAccumulator = iFrames; }
    int AccumulateAniFrames() const { return m_iAccumulateAniFrames; }
    void AccumulateAniFrames(int iFrames) { m_iAccumulateAniFrames = iFrames; }
    BYTE EnableControlProcess() const { return m_bEnableControlProcess; }
    void EnableControlProcess(BYTE bEnable) { m_bEnableControlProcess = bEnable; }

    // The G3DUniverse slot and its scene slot that this universe draws into.
    int GxGameWorldIdx() const { return m_iGxGameWorldIdx; }
    int GxSceneIdx() const { return m_iGxSceneIdx; }
    void SetGxSlots(int iGameWorldIdx, int iSceneIdx)
    {
        m_iGxGameWorldIdx = iGameWorldIdx;
        m_iGxSceneIdx = iSceneIdx;
    }

    MSnTerrainData* TerrainData() { return m_pTerrainData; }
    BOOL IsEnableBSPSwitch() const { return m_bEnableBSPSwitch; }
    void EnableBSPSwitch(BOOL bEnable) { m_bEnableBSPSwitch = bEnable; }
    void SetLastCollideNode(MSnNode* pNode) { m_pLastCollideNode = pNode; }
    MSnNode* GetLastCollideNode() const { return m_pLastCollideNode; }
    MSnSceneEventHandler* SceneEventHandler() { return m_pSceneEventHandler; }
    // Not owned; null puts the built-in handler back.
    void SceneEventHandler(MSnSceneEventHandler* pHandler);

  private:
    MSnSceneEventHandler m_BuiltInHandler;
    MSnTerrainData m_BuiltInTerrain;
    MSnSceneEventHandler* m_pSceneEventHandler;
    MSnTerrainData* m_pTerrainData;
    MSnNode* m_pLastCollideNode;
    int m_iGxGameWorldIdx;
    int m_iGxSceneIdx;
    int m_iAnimateFPS;
    int m_iAnimateAccumulator;
    int m_iAccumulateAniFrames;
    BOOL m_bEnableBSPSwitch;
    BYTE m_bEnableControlProcess;
};
