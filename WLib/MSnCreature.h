#pragma once
// The scene node of everything animated by a skeleton (players, monsters, NPCs, pets): it holds a skeletal
// creature and runs a pose machine over it, with a queue of next poses, idle poses by movement status, a
// return to idle after movement, major-frame and pose-change callbacks, and loading on first show.
#include "KLib/2D/G2DColor.h"
#include "KLib/Utility/GUtLList.h"
#include "WLib/GxInterface/GxIMSnCreature.h"
#include "WLib/MSn3DAudioData.h"
#include "WLib/MSnNodeEx.h"

class G3DCreature;
class G3DDfNode;
class G3DMSData;

enum : uint32_t
{
    MCLSID_CREATURE = 0x04010008,
};

// One queued pose.
class _PoseListData : public GUtListData
{
  public:
    int m_iPose = 0;
    int m_iMode = 0;
    float m_fStartFrame = 0.0f;
    int m_iCountdown = 0;
};

class MSnCreature : public MSnNodeEx, public GxIMSnCreature
{
  public:
    explicit MSnCreature(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CREATURE);
    MSnCreature(const char* pFile, MSnSpace* pSpace = nullptr, const float* pfPos = nullptr,
                const float* pfFace = nullptr, const float* pfUp = nullptr, BOOL bFloor = FALSE,
                BOOL bLoadNow = TRUE, int iUniverseIdx = 0, BOOL bShare = TRUE,
                int iNodeExNumber = MCLSNUM_CREATURE);
    // The object is not owned; a null one gives an empty owned creature.
    MSnCreature(G3DCreature* pCreature, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                const float* pfUp, BOOL bFloor, int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CREATURE);
    MSnCreature(const G3DMSData* pData, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                const float* pfUp, BOOL bFloor, BOOL bLoadNow = TRUE, int iUniverseIdx = 0,
                BOOL bShare = TRUE, int iNodeExNumber = MCLSNUM_CREATURE);
    ~MSnCreature() override;

    uint32_t ClassID() const override { return MCLSID_CREATURE; }
    void OnPostParentSpaceChange(MSnSpace* pOldSpace) override;
    void JumppingProcess(int iFrames) override;
    void SlippingProcess(int iFrames) override;
    void SwimmingProcess(int iFrames) override { MSnNodeEx::SwimmingProcess(iFrames); }
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void SetLODFactor(float fFactor, BOOL bClamp = TRUE) override;
    void RPPTransform() override;
    void SetRenderMode(DWORD uMode) override;
    void OnMovedOK() override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }
    void FadeProcess() override;

    virtual void Pose(int iPose, int iMode = 2, int iCountdown = 0, bool bNow = true, bool bForce = false);
    virtual int AnimationNextFrame(float fFrames);
    virtual void OnObjectLoaded();
    virtual void OnPoseChange(int) {}
    virtual void OnPoseChanged() {}
    virtual void OnMajorFrame(int) {}

    G3DCreature* Object() const { return m_pCreature; }
    G3DCreature* Object(G3DCreature* pCreature, bool bOwn, bool bKeepOld);
    G3DCreature* ReNewObject(const G3DMSData* pData, BOOL bLoadNow, bool bKeepOld, BOOL bShare);
    void SwitchSkin(int iPart, const char* pFile);

    void SetNextPose(int iPose, int iMode = 2, int iCountdown = 0, float fStartFrame = 0.0f);
    void DeleteNextPose(bool bAll = false);
    int NumNextPoses() const { return m_NextPoses.GetCount(); }
    void Frame(float fFrame);
    // Non-zero while the pose goes on.
    int PoseNextFrame(float fFrames, int iMode, bool bApply);
    void SetIdlePose(int iStanding, int iJumping, int iSwimming, int iSlipping);
    void SetOnTerrainIdlePose(int iPose) { m_iOnTerrainIdlePose = iPose; }
    int CurrentIdlePose() const;
    int AutoSwitchIdlePose();
    bool CanAutoSwitchIdlePose() const { return m_bAutoSwitchIdlePose != 0; }
    void CanAutoSwitchIdlePose(bool bOn) { m_bAutoSwitchIdlePose = bOn ? 1 : 0; }
    bool IsAnimate() const { return m_bAnimate != 0; }
    void IsAnimate(bool bOn) { m_bAnimate = bOn ? 1 : 0; }
    void SetPoseMultiplier(float fMultiplier) { m_fPoseMultiplier = fMultiplier; }
    int QueryPoseInfo(int iPose, int* piA, int* piB, int* piC, int* piD);

    int CurrentPose() const { return m_iPose; }
    int CurrentPoseMode() const { return m_iPoseMode; }
    float CurrentFrame() const { return m_fFrame; }
    float CurrentPoseHitFrame() const { return m_fPoseHitFrame; }
    float CurrentPoseNumFrames() const { return m_fPoseFrameNum; }
    int IdleCount() const { return m_iIdleCount; }
    int ReleaseCount() const { return m_iReleaseCount; }

    // Movement with a pose: on success, and when not jumping, the pose loops until 5 frames after the last
    // move. They return whether the node moved.
    BOOL MoveForward(float fDistance, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL MoveRight(float fDistance, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL Move(const float* pfDelta, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL GMove(const float* pfDelta, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL TurnRight(float fAngle, int iPose = -1, BOOL bCollide = FALSE);

    BYTE EnableViolentShow() const { return m_bViolentShow; }
    void EnableViolentShow(bool bEnable);
    float Opaque();
    void Opaque(float fOpaque);
    void SetRenderOption(DWORD uOption, DWORD uValue);
    void SetViewingCheck(BOOL bCheck);
    void AddUVMoveData(bool bSkin, int iIndex, int iTexLayer, bool bEnvMap);
    void RemoveUVMoveData(bool bSkin, int iIndex);
    bool IsUVMove();
    void UpdateUVMoveData();
    void ComputeUVW(float& rfHalfX, float& rfHalfY, float& rfHalfZ, float* pfCentre = nullptr);

    // Sounds of the creature and of a plug-in (an attached effect or weapon), each in its own slot: a
    // different sound waits until the slot's sound has finished, the same looped sound is not restarted.
    void Play3DAudio(int iSound, int iMode);
    void Play3DAudio(int iSound, int iMode, float fVolume);
    void PlayPlugIn3DAudio(int iSound, int iMode);
    void PlayPlugIn3DAudio(int iSound, int iMode, float fVolume);
    void Stop3DAudio(int iUnused = -1);
    void StopPlugIn3DAudio();
    void StopCurPlaying3DAudio(BOOL bRelease = FALSE);
    void StopCurPlayingPlugIn3DAudio(BOOL bRelease = FALSE);
    // The shadow map of the space the creature stands in shades it, when enabled.
    BOOL EnableShadeByShadowMap() const { return m_bShade; }
    void EnableShadeByShadowMap(bool bOn) { m_bShade = bOn ? 1 : 0; }
    const G2DColor& LastShade() const { return m_LastShade; }
    // 0 none, 1 a textured quad under the creature, 2 drawn into the universe's real-time shadow.
    int RealTimeShadowMode() const { return m_iShadowMode; }
    void RealTimeShadowMode(int iMode, float fSdwWidth, float fSdwHeight, const char* pTexture, int iA,
                            int iB);
    G3DDfNode* ShadowNode() const { return m_pShadowNode; }
    const _MSn3DAudioData& CreatureAudio() const { return m_CreatureAudio; }
    const _MSn3DAudioData& PlugInAudio() const { return m_PlugInAudio; }

    static void SetAllCreatureRenderOption(DWORD uOption, DWORD uValue, int iUniverseIdx);
    static void SetAllCreatureViewingCheck(BOOL bCheck, int iUniverseIdx);
    static void AnimationProcess(int iFrames, int iUniverseIdx);
    static void Animation1FPSProcess(int iFrames, int iUniverseIdx);
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    void _AttachEmptyCreature();
    void _FinishConstruction();
    // The object's pose at fFrame and its frame data, checked.
    void _StartPose(int iPose, float fFrame);
    void _NextPose();
    void _ReturnToIdleStep(int iFrames);
    void _PoseAfterMove(BOOL bMoved, int iPose);
    void _ApplyShade();
    void _PlayOnSlot(_MSn3DAudioData& slot, int iSound, int iMode, const float* pfVolume);
    // Once per second: a finished sound is freed after 20 idle frames.
    static void _SoundHousekeeping(_MSn3DAudioData& slot, int iFrames);

    G3DCreature* m_pCreature;
    _MSn3DAudioData m_CreatureAudio;
    _MSn3DAudioData m_PlugInAudio;
    float m_fPoseMultiplier;
    float m_fFrame;
    float m_fPoseHitFrame;
    float m_fPoseFrameNum;
    float m_fSmoothLoopStartFrame;
    float m_fSmoothLoopEndFrame;
    GUtLList m_NextPoses;
    int m_iPoseMode;
    int m_iPose;
    int m_iIdleCount;
    int m_iIdlePoseStanding;
    int m_iIdlePoseSwimming;
    int m_iIdlePoseJumping;
    int m_iIdlePoseSlipping;
    int m_iOnTerrainIdlePose;
    int m_iReleaseCount;
    int m_iShadowMode;
    G3DDfNode* m_pShadowNode;
    G2DColor m_LastShade;
    BYTE m_bShade;
    BYTE m_bViolentShow;
    BYTE m_bAnimate;
    BYTE m_bAutoSwitchIdlePose;
    BYTE m_bPoseHitDone;
};
