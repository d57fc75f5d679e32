#pragma once
// The top space of one of the ten universes, with what is set once per universe: the game world, scene
// and viewport it draws into, the rates of its per-frame processes, the time of day, fog, background,
// render distances, first-person mode, level of detail, mip-mapping, 3D audio, cameras, the scene event
// handler and the terrain record of the latest floor queries.
#include "WLib/GxInterface/GxIMSnUniverse.h"
#include "WLib/MSnEnvStamp.h"
#include "WLib/MSnSpace.h"

#include <set>

class MSnCamera;
class MSnLight;

enum
{
    MX_MAX_ACTIVE_CAMERA = 4,
    MX_SPS_PATH_LENGTH = 256,
};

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

class MSnUniverse : public MSnSpace, public GxIMSnUniverse
{
  public:
    explicit MSnUniverse(int iUniverseIdx = 0, int iGameWorldIdx = 0, int iSceneIdx = 0, int iViewportIdx = 0,
                         int iNodeExNumber = MCLSNUM_UNIVERSE);
    ~MSnUniverse() override;

    uint32_t ClassID() const override { return MCLSID_UNIVERSE; }
    using MSnSpace::ParentNode;
    // A universe has no parent.
    void ParentNode(MSnNode* pParent, bool bAutoDeleteByParent = false, int iParentTransformationMode = 1,
                    BOOL bNotify = TRUE) override;
    // Back to no scene settings; with bFull the space's scene is unloaded as well.
    void Reset(int bFull) override;

    using MSnSpace::LoadSPS;
    // The space's load with the lists released, then the render distance the scene carries.
    int LoadSPS(const char* pPath, BOOL bStreamRooms, BOOL bStreamSecond, BOOL bLoadExtras,
                BOOL bLoadEnvironment, const char* pName = "") override;

    // Scene folder, at most 255 characters.
    void SetSPSPath(const char* pPath);
    const char* SPSPath() const { return m_szSPSPath; }

    // Engine settings.
    void SetEnvironmentLighting(float fR, float fG, float fB);
    void SetBackgroundColor(float fR, float fG, float fB);
    void EnableFog(BOOL bEnable);
    BOOL CurEnableFog() const { return m_bFogEnabled; }
    void SetFogColor(float fR, float fG, float fB);
    float CurFogColorR() const { return m_fFogColor[0]; }
    float CurFogColorG() const { return m_fFogColor[1]; }
    float CurFogColorB() const { return m_fFogColor[2]; }
    void SetFogRange(float fNear, float fFar);
    float CurFogNearDistance() const { return m_fFogNear; }
    float CurFogFarDistance() const { return m_fFogFar; }
    void SetFogIntensity(float fIntensity);
    float CurFogIntensity() const { return m_fFogIntensity; }
    void SetMipMap(int iState, int iLevel, int iCount, float fBias);
    void SetMipMap(int iState, float fBias);
    void MipMapLODBiasFactor(float fBias);
    float MipMapLODBiasFactor() const { return m_fMipMapLODBias; }
    int MipMapState() const { return m_iMipMapState; }
    int MipMapLevel() const { return m_iMipMapLevel; }
    int MipMapCount() const { return m_iMipMapCount; }
    void UseMipMapFormat(BOOL bUse) { m_bUseMipMapFormat = bUse ? 1 : 0; }
    BOOL UseMipMapFormat() const { return m_bUseMipMapFormat; }

    // Time of day.
    float Time() const { return m_EnvStamp.m_fHour; }
    const MSnEnvStamp& EnvStamp() const { return m_EnvStamp; }
    const MSnEnvStamp& NextEnvStamp() const { return m_NextEnvStamp; }
    void SetNextEnvStamp(const MSnEnvStamp& stamp) { m_NextEnvStamp = stamp; }
    float GetChangeTimePeriod() const { return m_fChangeTimePeriod; }
    // At least 3.
    void SetChangeTimePeriod(float fPeriod) { m_fChangeTimePeriod = fPeriod > 3.0f ? fPeriod : 3.0f; }
    int GetChangeWeatherPeriod() const { return m_iChangeWeatherPeriod; }
    void SetChangeWeatherPeriod(int iPeriod) { m_iChangeWeatherPeriod = iPeriod; }

    // The universe's keys (render limit, sky scaling, mip-map bias), then the space's, from one file.
    int LoadSceneEnvironmentCFG(const char* pFolder, const char* pName,
                                GUtConfiguration* pConfig = nullptr) override;
    // A new stamp (or any with bCheck FALSE) lights the universe and its rooms; hour -1 is never applied.
    void SetSceneEnvironmentLighting(const MSnEnvStamp& stamp, BOOL bCheck = TRUE) override;
    float TimeAccumulator() const { return m_fTimeAccumulator; }
    // The major light's intensity; nothing without a major light.
    void SetMajorLightInty(float fIntensity);
    BOOL IsScaleSky() const { return m_bScaleSky; }

    // Render distances, in world units and in room bands.
    void DefaultMaxDistanceRender(float fDistance);
    float DefaultMaxDistanceRender() const { return m_iDefaultRenderDistance * RoomBandUnit(); }
    int DefaultMaxDistanceRenderI() const { return m_iDefaultRenderDistance; }
    void MaxDistanceRender(float fDistance);
    float MaxDistanceRender() const { return m_iRenderDistance * RoomBandUnit(); }
    int MaxDistanceRenderI() const { return m_iRenderDistance; }
    float ViewDistance() const { return m_iViewDistance * RoomBandUnit(); }
    int ViewDistanceI() const { return m_iViewDistance; }
    float FPSModeForwardDis() const { return m_fFPSForwardDistance; }
    // First-person mode, taken only when the scene allows it.
    void FPSMode(BOOL bOn);
    BOOL FPSMode() const { return m_bFPSMode; }
    void SetFPSFactor(float fForwardBase, float fViewScale, float fForwardScale);
    // The room of the farthest point behind the eye (along -direction) that still lies in a room of the
    // space asking (the universe when null), in that space's coordinates.
    int QueryRoomBehind(const float* pfPoint, const float* pfDirection, float* pfOut,
                        MSnSpace* pSpace = nullptr);

    // Every model, creature and room of the universe and its space tree.
    void SetAllViewingCheck(int iFlag);
    void SetAllRenderOption(int iOption, int iValue);

    // Level of detail.
    void AutoLOD(BOOL bOn, BOOL bUseBase);
    void SetLODFactor(float fMax, float fMin);
    BOOL IsAutoLOD() const { return m_iAutoLOD; }
    BOOL IsLODUseBase() const { return m_iLODUseBase; }
    float GetLODMaxFactor() const { return m_fLODMax; }
    float GetLODMinFactor() const { return m_fLODMin; }

    // Lights, players and shadow come with their classes; here what is stored.
    MSnLight* MajorLight() const { return m_pMajorLight; }
    // The previous major light gets its base intensity back; the new one's intensity becomes the base.
    void SetMajorLight(MSnLight* pLight, BOOL bRefresh = TRUE);
    float MajorLightBaseIntensity() const { return m_fBaseMajorLightIntensity; }
    MSnNodeEx* MajorPlayer() const { return m_pMajorPlayer; }
    void SetMajorPlayer(MSnNodeEx* pNode, BOOL bRefresh = TRUE);
    MSnCamera* MajorLightCamera() const { return m_pLightCamera; }
    float QueryOrgMajorLightInty() const { return m_fBaseMajorLightIntensity; }
    int RealTimeShadowMode() const { return m_iRealTimeShadowMode; }
    // 2 draws the major player's shadow from the major light (a new light camera when both exist);
    // anything else removes the camera and hides the shadow.
    void RealTimeShadowMode(int iMode);
    // The receiver fade at texture offsets (u, v) from the centre and camera depth t.
    static float ShadowFade(float fU, float fV, float fDepth);
    void SetShapeShadowRange(float fRange) { m_fShapeShadowRange = fRange; }
    float GetShapeShadowRange() const { return m_fShapeShadowRange; }

    // BSP switching state.
    MSnSpace* BSPSpace() const { return m_pBSPSpace; }
    MSnSpace* LastBSPSpace() const { return m_pLastBSPSpace; }
    int BSPRoom() const { return m_iBSPRoom; }
    BOOL IsEnableBSPSwitch() const { return m_bBSPSwitchOn; }
    // Hides and resets every room of the space tree, then switches on what is seen from the point.
    void InitialSwitch(const float* pfPoint, const float* pfDirection);
    // Every room of the tree shown (TRUE) or hidden, and switching off.
    void DeInitialSwitch(BOOL bFlag);
    void ReInitialSwitch(const float* pfPoint, const float* pfDirection);
    // Follows the viewer: the space and room of the point, the rooms seen from there.
    void BSPSwitch(const float* pfPoint, const float* pfPrevPoint, const float* pfDirection);
    void EnableBSPSwitch(BOOL bEnable) { m_bBSPSwitchOn = bEnable ? 1 : 0; }
    BOOL IsBSPInitialising() const { return m_bBSPInitialising; }

    // Cameras and 3D audio.
    MSnCamera* ActiveCamera(int iIndex = 0) const;
    void SetActiveCamera(MSnCamera* pCamera, int iIndex = 0);
    void Set3DAudioParams(int iChannelType, int iSamplesPS, int iBitsPS, float fUnit, float fRolloff);
    void Set3DAudioCommitDirty() { m_b3DAudioCommitPending = 1; }
    // Commits the scene's 3D audio at once and clears the mark.
    void Perform3DAudio();
    BOOL Is3DAudioCommitPending() const { return m_b3DAudioCommitPending; }
    float Get3DAudioUnit() const { return m_f3DAudioUnit; }
    int Get3DAudioChannelType() const { return m_i3DAudioChannelType; }
    int Get3DAudioSamplePS() const { return m_i3DAudioSamplesPS; }
    int Get3DAudioBitPS() const { return m_i3DAudioBitsPS; }
    // Clamped to 0..1.
    void Set3DMasterVolume(float fVolume);
    float Get3DMasterVolume() const { return m_f3DMasterVolume; }
    BOOL IsForceUse2DSound() const { return m_bForce2DSound; }

    // Controlled ids in use, ascending.
    void AddUsedControlledID(int iID) { m_UsedIDs.insert(iID); }
    void DelUsedControlledID(int iID) { m_UsedIDs.erase(iID); }
    BOOL FindUsedControlledID(int iID) const { return m_UsedIDs.count(iID) ? TRUE : FALSE; }
    // -1 past the last.
    int GetFirstUsedControlledID();
    int GetNextUsedControlledID();
    void EraseAllUsedControlledID()
    {
        m_UsedIDs.clear();
        m_UsedCursor = m_UsedIDs.end();
    }

    // The number of live spaces of this universe.
    int TotalSpace() const;
    // Registered nodes of the class that are shown or always processed.
    int NumVisibleNodeEx(int iNodeExNumber);
    // Draws the universe through active camera iCamera into its viewport; FALSE (nothing drawn)
    // without that camera or its engine camera.
    BOOL Render3DGameWorld(int iCamera, BOOL bClearTarget, BOOL bClearDepth);

    MSnSceneEventHandler* SceneEventHandler() { return m_pSceneEventHandler; }
    // Not owned; null puts the built-in handler back.
    void SceneEventHandler(MSnSceneEventHandler* pHandler);
    // Never null: a missing record gives the built-in one back.
    MSnTerrainData* TerrainData();
    // Not owned; returns the previous record.
    MSnTerrainData* ChangeTerrainData(MSnTerrainData* pData);
    BYTE EnableControlProcess() const { return m_bEnableControlProcess; }
    void EnableControlProcess(BYTE bEnable) { m_bEnableControlProcess = bEnable; }
    int ControlFPS() const { return m_iControlFPS; }
    void ControlFPS(int iFPS) { m_iControlFPS = iFPS; }
    int AnimateFPS() const { return m_iAnimateFPS; }
    void AnimateFPS(int iFPS) { m_iAnimateFPS = iFPS; }
    int RenderFPS() const { return m_iRenderFPS; }
    void RenderFPS(int iFPS) { m_iRenderFPS = iFPS; }
    // Frames gathered towards the next once-per-second block.
    int AnimateAccumulator() const { return m_iAnimateAccumulator; }
    void AnimateAccumulator(int iFrames) { m_iAnimateAccumulator = iFrames; }
    int AccumulateAniFrames() const { return m_iAccumulateAniFrames; }
    void AccumulateAniFrames(int iFrames) { m_iAccumulateAniFrames = iFrames; }
    void ClearLastMoveFailReason() { m_iLastMoveFailReason = 0; }
    int GetLastMoveFailReason() const { return m_iLastMoveFailReason; }
    void SetLastMoveFailReason(int iReason) { m_iLastMoveFailReason = iReason; }
    void SetLastCollideNode(MSnNode* pNode) { m_pLastCollideNode = pNode; }
    MSnNode* GetLastCollideNode() const { return m_pLastCollideNode; }
    MSnNodeEx* GetSky(int iIndex) const;
    void FreezeSkyZPosition(bool bFreeze) { m_bFreezeSkyHeight = bFreeze ? 1 : 0; }
    BOOL IsBindGraphicsEngine() const { return TRUE; }

    // The G3DUniverse slot and its scene and viewport slots that this universe draws into.
    int GxGameWorldIdx() const { return m_iGxGameWorldIdx; }
    int GxSceneIdx() const { return m_iGxSceneIdx; }
    int GxViewportIdx() const { return m_iGxViewportIdx; }
    void SetGxViewportIdx(int iViewportIdx) { m_iGxViewportIdx = iViewportIdx; }
    void SetGxSlots(int iGameWorldIdx, int iSceneIdx)
    {
        m_iGxGameWorldIdx = iGameWorldIdx;
        m_iGxSceneIdx = iSceneIdx;
    }

    // Per-frame steps the dominator runs for universe iUniverseIdx.
    static void AnimationProcess(int iUniverseIdx, int iFrames, int iClassNumber);
    static void Animation1FPSProcess(int iUniverseIdx, int iFrames, int iClassNumber);
    static void UniverseRenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  private:
    void _SendFogRange();
    // Once per second: the hour moves by the gathered frames over the change period.
    void _AdvanceTime(int iFrames);
    void _RescaleSky();
    // Turns the light camera after the major light; 0 when the light cannot cast a shadow now.
    int _AimLightCamera();
    // The frame's shadow pass and receiver mesh.
    void _RealTimeShadowStep();

    MSnSceneEventHandler* m_pSceneEventHandler;
    MSnSceneEventHandler m_BuiltInHandler;
    char m_szSPSPath[MX_SPS_PATH_LENGTH];
    MSnTerrainData m_BuiltInTerrain;
    MSnTerrainData* m_pTerrainData;
    MSnSpace* m_pBSPSpace;
    MSnSpace* m_pLastBSPSpace;
    int m_iBSPRoom;
    int m_iDefaultRenderDistance;
    int m_iRenderDistance;
    int m_iViewDistance;
    float m_fFPSForwardDistance;
    float m_fFPSForwardBase;
    float m_f3DMasterVolume;
    float m_fFPSViewScale;
    float m_fFPSForwardScale;
    MSnEnvStamp m_EnvStamp;
    MSnEnvStamp m_NextEnvStamp;
    int m_iGxGameWorldIdx;
    int m_iGxSceneIdx;
    int m_iGxViewportIdx;
    int m_iControlFPS;
    int m_iAnimateFPS;
    int m_iRenderFPS;
    int m_iAnimateAccumulator;
    int m_iChangeWeatherPeriod;
    float m_fChangeTimePeriod;
    float m_fTimeAccumulator;
    MSnCamera* m_pLightCamera;
    MSnNodeEx* m_pMajorPlayer;
    MSnLight* m_pMajorLight;
    float m_fBaseMajorLightIntensity;
    int m_iRealTimeShadowMode;
    float m_fShapeShadowRange;
    std::set<int> m_UsedIDs;
    std::set<int>::iterator m_UsedCursor;
    MSnNodeEx* m_pSky[MX_MAX_SKY_CONCURRENT];
    float m_fSkyScale[MX_MAX_SKY_CONCURRENT];
    float m_fFogColor[3];
    float m_fFogIntensity;
    float m_fFogNear;
    float m_fFogFar;
    int m_iMipMapState;
    int m_iMipMapLevel;
    int m_iMipMapCount;
    float m_fMipMapLODBias;
    float m_fLODMax;
    float m_fLODMin;
    int m_iAutoLOD;
    int m_iLODUseBase;
    float m_f3DAudioUnit;
    int m_i3DAudioChannelType;
    int m_i3DAudioSamplesPS;
    int m_i3DAudioBitsPS;
    int m_iAccumulateAniFrames;
    MSnCamera* m_pActiveCamera[MX_MAX_ACTIVE_CAMERA];
    int m_iLastMoveFailReason;
    int m_iLastMoveFailWord;
    MSnNode* m_pLastCollideNode;
    BYTE m_bUseMipMapFormat;
    BYTE m_bFogEnabled;
    BYTE m_bFPSMode;
    BYTE m_bScaleSky;
    BYTE m_bBSPInitialising;
    BYTE m_bForce2DSound;
    BYTE m_bEnableControlProcess;
    BYTE m_bFreezeSkyHeight;
    BYTE m_bBSPSwitchOn;
    BYTE m_b3DAudioCommitPending;
};
