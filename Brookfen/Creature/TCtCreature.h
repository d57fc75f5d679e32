#pragma once
// The client's creature: every living thing of the 3D world (players, monsters, NPCs, pets) is one. It
// joins the fighting side, the scene creature, a moving object of the housing grid and the character
// binding effects attach to, and keeps the pose state machine, sound and effect slots, the pick box,
// the body size that selects path-find data and the movement (free, straight-line or along a path).
#include "Brookfen/Stage/TCtHitTestObj.h"
#include "Brookfen/Fight/TFsCreature.h"
#include "Brookfen/House/TGridObject.h"
#include "Brookfen/Stage/TPathFindMoveHandler.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "KLib/Utility/GUtString.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnSFX.h"
#include "engine/effects/R1Character.h"
#include "engine/objects/LFnFunction.h"

#include <list>
#include <memory>

class MSnNode;
class SPathFindDataGroup;
template <class T> class TSimMoveObj;
class MSnSpace;
class TCtUiMsgBubble;
class TCtUiEMBubble;
class G3DScene;
struct TFsBoardInfo;

class TCtCreature : public TFsCreature, public MSnCreature, public TDynamicGridSpObj, public R1Character
{
  public:
    enum
    {
        // GetBoundSizeID values.
        kBoundSizeSmall = 0,
        kBoundSizeMedium = 1,
        kBoundSizeLarge = 2,
    };

    enum
    {
        kSoundSlots = 10,
        kBoundKind = 0x2000004,
    };

    TCtCreature();
    explicit TCtCreature(int iUniverseIdx);
    ~TCtCreature() override;

    // Pose states 0..61; a state or category outside the tables is refused with a log line.
    virtual void ChangePoseState(int iPoseState, int iMode, BOOL bForce, BOOL bResetTime);
    int GetPoseState() const { return m_iPoseState; }
    int GetLastPoseState() const { return m_iLastPoseState; }
    // Without a pose table of its own a creature plays the pose numbered as the state.
    virtual int GetPoseID(int iPoseState, int iWeaponType);
    int GetBarehandedPoseID(int iPoseState) { return GetPoseID(iPoseState, 0); }
    // Empty: no effect goes with the pose.
    virtual GUtString GetPoseSFXName(int iIndex, int iPoseState);
    void SwitchToIdleState();
    virtual void StartMovePose();
    void StopMovePose();
    virtual void EnterWeaponStanceState(int iState, int iPose, BOOL bRestart);
    // Only pets have pet pose states.
    virtual void EnterPetPoseState(int, int, BOOL) {}
    virtual void LeaveWeaponStanceState(int iState);
    virtual void LeavePetPoseState(int) {}
    virtual int IsFlightMode() { return 0; }
    virtual int IsInFlightState() { return 0; }
    int GetPoseSwitch() const { return m_iPoseSwitch; }
    int GetFlightMoveSFX() const { return m_iFlightMoveSFX; }
    int GetFlightIdleSFX() const { return m_iFlightIdleSFX; }
    void SetShapeChanged(int bChanged) { m_bShapeChanged = bChanged; }

    // Identity and fighting defaults.
    virtual unsigned int CreatureOID() { return 0; }
    virtual int GoAttack(unsigned int, int) { return -1; }
    virtual unsigned int TargetOID() { return 0; }
    virtual int GetWeaponType(BOOL) { return 0; }
    // The own player picks its path-find data for the new size.
    virtual void OnBoundSizeChange_(int) {}
    virtual void OnGroundMaterialChanged();
    int FirstAttack() const { return m_bFirstAttack; }
    void FirstAttack(BOOL bFirst) { m_bFirstAttack = bFirst; }
    // Asserts a scene; creates a node under iParent in the render group, then puts the group back to 0.
    static NODEid CreateNode(G3DScene* pScene, NODEid iParent = 0, int iRenderGroup = 0);

    // Sound ids by sound index 0..9 (0 to 6 are the walk sounds by ground).
    int SoundID(int iIdx) const;
    void SoundID(int iIdx, int iID);
    virtual int Play3DSoundBySoundIndex(int iIdx, DWORD uMode);
    virtual void Stop3DSoundBySoundIndex(int iIdx);
    // The avatars that fight play their own sounds.
    virtual void PlayFightingSound() {}
    virtual void PlayHurtSound() {}
    virtual void PlayBlockSound();
    virtual void PlayWalkSound();
    // The walk sound index of a ground-material name by its first three letters, any case; -1 for none.
    static int WalkSoundIndex(const char* pMaterial);
    int GetGroundMaterial() const { return m_iGroundMaterial; }
    // The ground-material index under the creature (what the terrain reports on a move); a change
    // refreshes the walk sound.
    void SetGroundMaterial(int iMaterial);

    // Bubbles and fight reactions the subclasses fill in.
    virtual void ShowMsgBubble(GUtString&) {}
    virtual void ShowEMBubble(int) {}
    virtual void SetBoardInfo(TFsBoardInfo&, BOOL) {}
    virtual void FlushBoardInfo() {}
    virtual void NotifyDead(unsigned int) {}
    virtual void DoFightingPose(BOOL, BOOL, int, int) {}
    virtual void HpDamage(int) {}

    // Control and animation passes.
    virtual void OnControl(int iSteps);
    virtual void OnAnimate(int iSteps);

    // Scene-creature reactions.
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void OnMovedOK() override;
    int AnimationNextFrame(float fFrames) override;
    void OnObjectLoaded() override;
    void OnPoseChange(int iNewPose) override;
    void OnPoseChanged() override;
    // Only players shoot on a pose's major frame.
    void OnMajorFrame(int) override {}

    // Character binding; without a skeleton the queries answer 0, null or "".
    int GetNumBones() override;
    void GetBoneName(int iIndex, char* pName) override;
    // At most iSize bytes with the terminator.
    void GetBoneName(int iIndex, char* pName, int iSize);
    int GetBoneNode(int iIndex) override;
    float GetPoseTime() override;
    int GetNumPoses() override;
    int UsePose(int) override { return 1; }
    void Play(float) override {}
    int GetNumWeapon() override { return 0; }
    int GetSkeletonBaseNode() override;
    int GetWeaponID(int) override { return 0; }
    EffectVector QueryWeaponStartPos(int) override { return EffectVector(); }
    EffectVector QueryWeaponEndPos(int) override { return EffectVector(); }
    int Load(const char*) override { return 0; }
    // The engine character of the creature's skeleton, 0 without one.
    virtual NODEid SkeletonID() { return GxISkeletonID(); }

    // Effect slots, each one effect id in the creature's manager; -1 while empty.
    void SetSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowSFX(BOOL bShow);
    void DelSFX();
    void SetComboSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowComboSFX(BOOL bShow);
    void DelComboSFX();
    void SetHitSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowHitSFX(BOOL bShow);
    void DelHitSFX();
    void SetSkillHitSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowSkillHitSFX(BOOL bShow);
    void DelSkillHitSFX();
    void SetInfluenceSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowInfluenceSFX(BOOL bShow);
    // Plays the lasting effect the skill or skill-effect row of the id names in the influence slot; an id
    // without a row or an effect file leaves the slot as it is. Returns 1 when an effect was set.
    int ShowInfluenceSFX(int iID, BOOL bLoop);
    void DelInfluenceSFX();
    void SetDefaultSFX(const GUtString& sFile, BOOL bLoop = FALSE, BOOL bShow = TRUE);
    void ShowDefaultSFX(BOOL bShow);
    void DelDefaultSFX();
    int GetSFXSlot() const { return m_iSFX; }
    int GetComboSFXSlot() const { return m_iComboSFX; }
    int GetHitSFXSlot() const { return m_iHitSFX; }
    int GetSkillHitSFXSlot() const { return m_iSkillHitSFX; }
    int GetInfluenceSFXSlot() const { return m_iInfluenceSFX; }
    int GetDefaultSFXSlot() const { return m_iDefaultSFX; }
    TSFXManager& GetSFXManager() { return m_SFXManager; }
    // Replaces the one free-standing effect in the creature's parent space.
    void CreateMsnSFX(const GUtString& sFile, const float* pfPos, int iPlayMode = 1);
    MSnSFX* GetMsnSFX() const { return m_pMsnSFX.get(); }
    // 1 while the weapon is drawn; storing it changes no pose until the next switch.
    int AttackMode() const { return m_bWeaponDrawn; }
    void AttackMode(int bDrawn) { m_bWeaponDrawn = bDrawn; }
    int GetBoundSizeID() const { return m_iBoundSizeID; }
    void SetBoundSizeID(int iID) { m_iBoundSizeID = iID; }
    // The size class's bound on the node; sizes outside the classes are refused with a log line.
    void SetBoundSize(int iSizeID);
    void SetBoundSize(float fX, float fY, float fZ);

    // Squared distance from the creature's position (its global one, brought up to date on demand).
    float ComputeSquareDistance(const GMhVector& point);
    float ComputeSquareDistance(MSnCreature& other)
    {
        return ComputeSquareDistance(GMhVector(other.Position()));
    }
    float ComputeSquareDistance(const float* pfPos) { return ComputeSquareDistance(GMhVector(pfPos)); }
    float ComputeSquareDistance(MSnCreature* pOther) { return ComputeSquareDistance(*pOther); }

    // 0 when the walk is ordered; -1 when a blocking path move found no way (or no space to search).
    virtual int MoveThere(const float* pfDest, float fStopRange = 0.0f, BOOL bBlocking = TRUE);
    virtual int MoveThere(const GMhVector& destination, float fStopRange, int iFlags)
    {
        return MoveThere(static_cast<const float*>(destination), fStopRange, iFlags);
    }
    void StartMove();
    virtual void StopMove(int iMode);
    virtual void StopWalkSound();
    BOOL IsStopped() const { return m_bStopped; }
    // Whether the creature stands within the game stage's visible range of the own player (0: the stage's
    // own range); FALSE without a game stage.
    BOOL IsInVisibleRange(float fRange = 0.0f);
    void PauseMove(BOOL bPause) { m_bPauseMove = bPause; }
    BOOL CheckPauseMove() const { return m_bPauseMove; }
    int CheckMove();
    using MSnCreature::MoveForward;
    virtual int MoveForward(BOOL bCheck);
    const GMhVector& GetDestination() const { return m_Destination; }
    // -1 (output untouched) in free forward movement, else 0.
    int GetDestination(float* pfOut) const;
    int GetRealDestination(float* pfOut) const;
    void SetMoveSpeed(float fSpeed)
    {
        m_fMoveSpeed = fSpeed;
        m_fMoveSpeedSqr = fSpeed * fSpeed;
    }
    float GetMoveSpeed() const { return m_fMoveSpeed; }
    BOOL EnablePathFind(BOOL bOn);
    BOOL IsPathFind() const { return m_bPathFind; }
    // 0, -1 (blocking search without path) or -2 (no ancestor space).
    int InitPathFind_(const float* pfDest, int iBlocking);
    TPathFindMoveHandler<TCtCreature>* GetPathFindHandler() const { return m_pPathFindHandler.get(); }

    // The straight-line step toward the target: 1 without one, -1 arrived (or no closer), 0 stepped.
    int StepStraight_(int iCheck);
    BOOL IsStraightMove() const { return m_bStraightMove; }
    void SetStraightTarget_(float fX, float fY)
    {
        m_fStraightTarget[0] = fX;
        m_fStraightTarget[1] = fY;
        m_bStraightMove = 1;
    }
    const float* GetStraightTarget() const { return m_fStraightTarget; }
    void SetRealDestination_(const float* pfPos)
    {
        m_fRealDestination[0] = pfPos[0];
        m_fRealDestination[1] = pfPos[1];
        m_fRealDestination[2] = pfPos[2];
    }

    // Not owned; null allowed.
    void SetPathFindData(SPathFindDataGroup* pData) { m_pPathFindData = pData; }
    SPathFindDataGroup* GetPathFindData() const { return m_pPathFindData; }

    // Null until SetHitTestBound builds it.
    TCtHitTestObj* GetHitTestObj() const { return m_pHitTestObj.get(); }
    void SetHitTestBound(const GMhVector& halfSize);
    void SetHitTestBound(float fX, float fY, float fZ);
    // Shows or hides the pick box, when there is one.
    void ShowHitBound(BOOL bShow);
    // Whether pick boxes are visible when built; program-wide, initially off.
    static void ShowHitBoundFlag(BOOL bShow);
    static BOOL ShowHitBoundFlag();
    void SetRealBound(float fX, float fY, float fZ, float fW);
    const float* GetRealBound() const { return m_fRealBound; }
    void SetHitBoundRatio(float fRatio);
    float GetHitBoundRatio() const { return m_fHitBoundRatio; }
    void SetHitBoundOffset(float fOffset);
    // The lengths the pick box was last built with.
    const GMhVector& GetHitTestLengths() const { return m_HitTestLengths; }

    void SetMsgBubble(TCtUiMsgBubble* p) { m_pMsgBubble = p; }
    void SetEMBubble(TCtUiEMBubble* p) { m_pEMBubble = p; }

  protected:
    // While moving, a shown bubble is re-placed over the creature by its own frame code.
    void _FlagBubblesForMove();
    void _RunEndRule(int iState);
    void _RunEnterRule(int iState, int iPose, BOOL bRestart);
    void _SetIdlePoseOf(int iState);
    // The effect option of a slot (indices of the common data's effect switches); 1 without common data.
    static BOOL _EffectOption(int iSwitch);
    void _SetSlot(int& riSlot, int iSwitch, const GUtString& sFile, BOOL bLoop, BOOL bShow);
    void _ShowSlot(int iSlot, int iSwitch, BOOL bShow);
    void _RebuildHitBox();
    // A server-shown avatar settling in the scene once its model is loaded: its bound size, the real-time
    // shadow at twice the bound (game option 48 is the shadow switch), the parent space (null: none) and
    // walking without jumps, slips or step checks, off the terrain too.
    void _SettleInScene(int iBoundSizeID, MSnNode* pSpace);
    // The universe's space (the BSP space where there is one); null before the scene.
    static MSnNode* _UniverseSpace();
    // The simulated mover starting at the synchronised place, facing iDirection; the avatar joins its
    // space's object list when it lies in a space.
    void _StartSimMove(std::unique_ptr<TSimMoveObj<TCtCreature>>& rpMove, const float (&afPos)[3], int iDirection);
    // One step of a fade-in: the opacity rises by 0.2 every iPeriod steps until whole, then rbFading is 0.
    void _FadeInStep(int iSteps, int iPeriod, float& rfOpacity, int& riCountdown, int& rbFading);
    // The chat system's speech and gesture of an avatar that can take them; 255 means no pose or no emotion.
    void _Act(int iPose, int iEmotion, const GUtString& sText);

    float m_fRealBound[4] = {0, 0, 0, 0};
    BOOL m_bPathFind = 0;
    BOOL m_bStraightMove = 0;
    float m_fStraightTarget[2] = {0, 0};
    float m_fRealDestination[3] = {0, 0, 0};
    float m_fHitBoundOffset = 10.0f;
    SPathFindDataGroup* m_pPathFindData = nullptr;
    BOOL m_bMoveForward = 0;
    float m_fStopRange = 0.0f;
    float m_fMoveSpeed = 10.0f;
    float m_fMoveSpeedSqr = 100.0f;
    int m_iFlightMoveSFX = -1;
    int m_iFlightIdleSFX = -1;
    int m_iSFX = -1;
    int m_iComboSFX = -1;
    int m_iHitSFX = -1;
    int m_iSkillHitSFX = -1;
    int m_iInfluenceSFX = -1;
    int m_iDefaultSFX = -1;
    int m_iaSoundID[kSoundSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_iGroundMaterial = -1;
    int m_iLastPoseState = 0;
    int m_iPoseSwitch = 0;
    TCtUiMsgBubble* m_pMsgBubble = nullptr;
    TCtUiEMBubble* m_pEMBubble = nullptr;
    int m_bShapeChanged = 0;
    std::list<TFsBoardInfo*> m_BoardInfoList;
    int m_bFirstAttack = 1;
    float m_fHitBoundRatio = 1.0f;
    GMhVector m_HitTestLengths;

  private:
    int m_iPoseState = 0;
    int m_bWeaponDrawn = 0;
    int m_iBoundSizeID = kBoundSizeSmall;
    BOOL m_bStopped = TRUE;
    BOOL m_bPauseMove = FALSE;
    GMhVector m_Destination;

  protected:
    // Destroyed in reverse order: the pick box, the follower, the free-standing effect, then the effects.
    TSFXManager m_SFXManager;
    std::unique_ptr<MSnSFX> m_pMsnSFX;
    std::unique_ptr<TPathFindMoveHandler<TCtCreature>> m_pPathFindHandler;

  private:
    std::unique_ptr<TCtHitTestObj> m_pHitTestObj;
};
