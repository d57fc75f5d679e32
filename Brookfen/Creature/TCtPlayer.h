#pragma once
// A player's avatar in the world: the player data model on a creature. It builds its body and the models
// of its held items from the appearance data, follows the data's changes, plays the robot/human switch
// and keeps the skill and group cool-downs. The own player is a TCtMe.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TCtModel.h"
#include "Brookfen/Creature/TCtPlayerItem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Creature/TSimMoveObj.h"
#include "KLib/Utility/GUtTasker.h"
#include "KLib/Utility/GUtTimer.h"
#include "engine/world/LFnNode.h"

#include <map>
#include <memory>
#include <vector>

class TCtPlayerSystem;
class G3DMSData;
class G3DMSCreature;
class G3DGeometryMaker;
class TCtPet;

// Set to 1 when the own avatar moved in an update; read (and cleared) by the speech bubbles (0), the
// emotion bubbles (1) and the desk view (2).
extern int g_iaOwnMovedFlag[3];

class TCtPlayer;
// The avatar's motion-object part: the target motion effects steer at; its transform is the avatar's.
class TCtPlayerMotionPart : public TCtMeModel
{
  public:
    explicit TCtPlayerMotionPart(TCtPlayer* pOwner) : m_pOwner(pOwner) {}
    int GetTransform(float afM[12]) override;

  private:
    TCtPlayer* m_pOwner;
};

// One motion-effect group: the holder that steers its objects and the objects themselves.
struct TCtMotionEffectGroup
{
    TCtTargetOriented holder;
    std::vector<std::unique_ptr<TCtMechinacsEffectObject>> objects;
};

// One cool-down: its timer (interval = length in seconds, started when set) and the extra seconds added
// to both the elapsed time and the length when the progress is reported.
struct TCtCoolDown
{
    GUtTimer timer;
    float fExtra = 0.0f;
};

class TCtPlayer : public TPrPlayer, public TCtCreature
{
  public:
    enum
    {
        kRefineSlots = 9,
        kRobotTask = 0,
        kHumanTask = 1,
        kRobotSwitchFrames = 75,
        kHumanSwitchFrames = 90,
        kBodyParts = 7,
        // Slice vertices: position, normal and one texture coordinate set.
        kSwitchVertexFormat = 5,
    };

    TCtPlayer();
    // An avatar in another universe than the world's: the screens' preview characters.
    explicit TCtPlayer(int iUniverseIdx);
    ~TCtPlayer() override;

    // The player system that gets this avatar's notices; null outside one.
    void SetPlayerSystem(TCtPlayerSystem* pSystem) { m_pPlayerSystem = pSystem; }
    TCtPlayerSystem* GetPlayerSystem() const { return m_pPlayerSystem; }
    BOOL IsOwnPlayer() const;

    // Creature overrides.
    int IsAttackable() override { return 1; }
    unsigned int CreatureOID() override { return static_cast<unsigned int>(GetOID()); }
    int IsFlightMode() override;
    int IsInFlightState() override;
    int GetWeaponType(BOOL bOtherForm) override;
    int GetPoseID(int iPoseState, int iWeaponType) override;
    GUtString GetPoseSFXName(int iIndex, int iPoseState) override;
    int Play3DSoundBySoundIndex(int iIdx, DWORD uMode) override;
    void Stop3DSoundBySoundIndex(int iIdx) override;
    void PlayFightingSound() override;
    void PlayHurtSound() override;
    // The fighting sound of the held weapon; -1 for none.
    int FightingSoundID();
    void ShowMsgBubble(GUtString& sText) override;
    void ShowEMBubble(int iEmotion) override;
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void OnObjectLoaded() override;
    virtual int AskAttack(int, int, int) { return 0; }

    // Per frame and per half second, called by the player system for avatars it has not marked.
    void OnControl(int iSteps) override;
    void OnAnimate(int iSteps) override;
    // Called by the player system's half-second pass: the idle gestures (the own avatar adds its timed work).
    virtual void Update(int iSteps);

    // Poses: weapon draw and sheathe, attack speeds, emotions, the shot that waits for the major frame.
    void EnterWeaponStanceState(int iState, int iPose, BOOL bRestart) override;
    void LeaveWeaponStanceState(int iState) override;
    void OnPoseChange(int iNewPose) override;
    void OnPoseChanged() override;
    void OnMajorFrame(int iPose) override;
    void DoFightingPose(BOOL bDefend, BOOL bSkill, int iSkillID, int iPoseState) override;
    void SetBoardInfo(TFsBoardInfo& info, BOOL bFlush) override;
    void FlushBoardInfo() override;
    // 255 for the pose state or the emotion stands for none.
    void PlayEmotion(int iPoseState, int iEmotion, const GUtString& sText);
    void SetPendingHit(int iValue, int iTarget);
    int GetPendingHitTarget() const { return m_iPendingHitTarget; }
    int IsStanceBusy() const { return m_bStanceBusy; }
    int GetIdleCountdown() const { return m_iIdleCountdown; }
    int IsShopBoardShown() const { return m_bShopSign; }
    int IsMessageBoardShown() const { return m_bMessageBoardShown; }
    int HasMoved() const { return m_bMoved; }
    // The message-sign placement reads and clears both: this avatar's flag, and the own avatar's
    // program-wide one (the desk view's entry).
    int& GetMovedFlag() { return m_bMoved; }
    static int& GetMeMovedFlag() { return g_iaOwnMovedFlag[2]; }
    // The interior (house or shop) the player is in; 0 outside.
    int GetInnerSpaceID() const { return m_Appearance.m_iSpaceId.GetValue(); }
    int IsTrailOn() const { return m_bTrail; }

    // Motion effects: groups of small effect objects that fly at a target and back.
    void AddMotionEffect(const GUtString& sName);
    void FillMotionEffect(const GUtString& sName, int iCount);
    void SetMotionEffectTarget(const GUtString& sName, int iOID);
    void RestartMotionEffect(const GUtString& sName);
    void RestartAllMotionEffects();
    void ShowMotionEffects(int bFlag);
    void SetMotionEffectParam(const GUtString& sName, const GUtString& sFile);
    // The animation step's part: lost targets, the flights, finished groups.
    void UpdateMotionEffects(int iSteps);
    int GetMotionEffectState() const { return m_iMotionEffectState; }
    int GetMotionEffectWatch() const { return m_bMotionEffectWatch; }
    TCtMotionEffectGroup* GetMotionEffectGroup(const GUtString& sName);
    const std::map<std::string, int>& GetMotionEffectTargets() const { return m_MotionEffectTargets; }
    TCtMeModel& GetMotionPart() { return m_MotionPart; }

    // The value adjusted by the synergy row's bonus column of the attribute type (0 to 32).
    int CalcAttrWithBonus(int iSynergyID, unsigned int uType, int iValue, BOOL bAddAmount, BOOL bApplyRate);
    float CalcAttrWithBonus(int iSynergyID, unsigned int uType, float fValue, BOOL bAddAmount, BOOL bApplyRate);
    // The own player's screen figures from its data, worn items, effects and tables.
    void CalculateMeUiData();
    // The own player's derived values 0 to 8 of the human and of the robot form, as the last
    // CalculateMeUiData left them; 0 for another player or outside 0 to 8.
    int GetMeUiData(int i) const;
    int GetRobotUiValue(int i) const;

    // Player data notifications.
    void OnAppearanceActiveUpdate(int bActive) override;
    void OnAppearanceComplete() override;
    void OnAppearanceElementChanged(int iElement, GScElement* pElement) override;
    void OnPersonalElementChanged(int iElement, GScElement* pElement) override;
    void OnAppearanceGroupChanged(int iGroup) override;
    // The transform model: skeleton, motion and one skin of that name; empty gives the human body back.
    void SetModelName(const GUtString& sName) override;
    void OnAppearanceConnectFail() override;
    void OnPersonalConnectFail() override;

    // The set-up once the appearance data is first complete.
    virtual void OnReceiveCompleteAppearanceData();
    void CalculateAllAttrValue();

    // Bubbles, simulated moves, the party marker.
    void DeleteBubbles();
    TCtUiMsgBubble* GetMsgBubble() const { return m_pMsgBubble; }
    TCtUiEMBubble* GetEMBubble() const { return m_pEMBubble; }
    void RestartSimMove();
    // Older names the player system still calls.
    void ReleaseBubbles() { DeleteBubbles(); }
    TSimMoveObj<TCtCreature>* GetSimMoveObj() const { return m_pSimMoveObj.get(); }
    void SetPartyMarker(int iKind);
    void RemovePartyMarker();
    int GetPartyMarkerKind() const { return m_iPartyMarkerKind; }
    BOOL HasPartyMarker() const { return m_bPartyMarker; }
    // The marker's board node (0 while there is none) and the material of its image (-1).
    NODEid GetPartyMarkerNode() const { return m_PartyMarker.GetObjectID(); }
    int GetPartyMarkerID() const { return m_iPartyMarkerID; }
    void RefreshOwnScreens();
    // The party member's mark on the mini-map, set or cleared to this avatar.
    void ChangeGPSMarkPosition_(int iMember, BOOL bShown);
    // Visible flag and stealth state rules.
    void ApplyVisibleFlag();
    void ApplyStealthState();

    // Models.
    BOOL HasWeaponItem();
    // The skin lists the body is built from; FALSE (and an empty list) for appearance values outside the
    // name tables.
    BOOL BuildHumanSkinList(G3DMSData& data);
    void BuildRobotSkinList(G3DMSData& data);
    G3DCreature* CreateHumanModel(G3DCreature* pModel, BOOL bKeep);
    G3DCreature* CreateRobotModel(G3DCreature* pModel, BOOL bKeep);
    void UpdateWeaponModel(BOOL bShow);
    void UpdateForearmItemModel(BOOL bShow);
    void UpdateBackItemModel(BOOL bShow);
    void ShowWeapons(BOOL bShow);
    void ShowBackItem(BOOL bShow);
    // The held weapons, the forearm item and the back item together.
    void ShowItemModels(BOOL bShow);
    BOOL WeaponsShown() const { return m_bWeaponsShown; }
    void SetItemOpacity(float fValue);
    void GetWeaponModelName(GUtString& sOut) const { sOut = m_WeaponItem1.GetModelName(); }
    void RefreshEquipmentEffects();
    void ClearEquipmentEffects();
    int AddEquipmentEffect(int iSlot, int iItemNo);
    int RemoveEquipmentEffect(int iSlot);
    const std::map<int, int>& GetEquipmentEffects() const { return m_EquipEffects; }
    // The refine glow of one slot: the texture path (empty when there is no glow) and where it went.
    void ApplyRefineEfficacy(int iSlot);
    BOOL GetRefineEfficacyPath(int iSlot, GUtString& sPath);
    // The limit-over afterimage: a translucent robot copy that follows the player.
    void UpdateLimitOverShadow();
    void EndLimitOverShadow();
    TCtPlayer* GetAfterimage() const { return m_pAfterimage.get(); }
    int GetAfterimageLinger() const { return m_iAfterimageLinger; }
    TCtPlayerItem& WeaponItem1() { return m_WeaponItem1; }
    TCtPlayerItem& WeaponItem2() { return m_WeaponItem2; }
    TCtPlayerItem& ForearmItem() { return m_ForearmItem; }
    TCtPlayerItem& BackItem() { return m_BackItem; }
    // The effect started on weapon item 1 or 2 (-1 none).
    int GetWeaponEffectID(int i) const { return i == 1 ? m_iWeapon1Effect : m_iWeapon2Effect; }
    int GetRefineRefreshFlag(int i) const { return m_iaRefineRefresh[i]; }
    void SetRefineRefreshFlags(int iValue);
    // Every part is taken again at the next model build: its refine glow is applied anew.
    void SetPartUpdateFlags(int iValue) { SetRefineRefreshFlags(iValue); }
    // The built-in names; empty outside the tables.
    static GUtString HairSkinName(int iSex, int iHair);
    static GUtString FaceSkinName(int iSex, int iFace);

    // Robot and human switch.
    void SwitchToRobot(int iTask, int iSteps);
    void SwitchToHuman(int iTask, int iSteps);
    // Arms the switch to the form: a pending switch the other way is finished first.
    void ArmFormSwitch(BOOL bRobot);
    GUtTasker& GetTasker() { return m_Tasker; }
    float GetSweepHeight() const { return m_fSweepHeight; }
    int GetRevealedCount() const;
    G3DMSCreature* GetSwitchTarget() const { return m_pSwitchTarget; }
    G3DMSCreature* GetSwitchShell() const { return m_pSwitchShell; }
    // The robot body's pose of a pose state, whichever form the avatar is in.
    int GetRobotPoseID(int iPoseState);

    // Cool-downs.
    virtual void SetSkillCoolDown(int iSkill, float fSeconds, float fExtra);
    virtual void SetGroupCoolDown(int iGroup, float fSeconds, float fExtra);
    float GetSkillCoolDownRemaining(int iSkill) const;
    float GetGroupCoolDownRemaining(int iGroup) const;
    virtual void UpdateSkillCoolDown();
    virtual void UpdateGroupCoolDown();
    void ClearSkillCoolDown();
    void ClearGroupCoolDown();

    // Steps spent marked for removal.
    int m_iHiddenSteps;
    // 1 while the desk view shows the shop board; the cache clears it with the board.
    int m_bShopSign;

  protected:
    G3DCreature* _CreateBody(G3DMSData& data, BOOL bRobot, G3DCreature* pModel, BOOL bKeep);
    void _FinishModel();
    // The glow on a held item model's first skin.
    void _ApplyItemRefineEfficacy(const TCtPlayerItem& holder, const GUtString& sPath);
    void _StanceAfterDrawChange();
    void _StartingPose();
    void _PlaceInSpace();
    void _ChangeTransformModel();
    int _ItemHolderKinds();
    void _ClearSwitchState();
    void _FollowAfterimage();
    void _FillShell(float fHeight, BOOL bBelow);
    void _BeginSweep(const G3DMSData& robot);
    // The switch models stand where the avatar stands.
    void _FollowAvatar();
    void _EndHumanSweep();
    BOOL _ReportAppearance(int iElement);

    int m_iPartyMarkerKind = 0;
    BOOL m_bPartyMarker = FALSE;
    LFnNode m_PartyMarker;
    int m_iPartyMarkerID = -1;
    int m_iWeapon1Effect = -1;
    int m_iWeapon2Effect = -1;
    TCtPlayerItem m_WeaponItem1;
    TCtPlayerItem m_WeaponItem2;
    TCtPlayerItem m_ForearmItem;
    TCtPlayerItem m_BackItem;
    int m_bSkillAttack = 0;
    int m_bTrail = 0;
    std::unique_ptr<TSimMoveObj<TCtCreature>> m_pSimMoveObj;
    int m_iaRobotSoundID[kSoundSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_iVisibleCountdown = 0;
    int m_iIdleCountdown = 0;
    int m_bBoardsPending = 0;
    int m_iaRefineRefresh[kRefineSlots] = {};
    std::map<int, TCtCoolDown> m_SkillCoolDowns;
    std::map<int, TCtCoolDown> m_GroupCoolDowns;
    int m_bMessageBoardShown = 0;
    int m_bMoved = 0;
    GUtTasker m_Tasker{2};
    // Switch state.
    float m_fSweepHeight = 0.0f;
    std::unique_ptr<int[]> m_pRevealed;
    int m_iRevealedSize = 0;
    int m_bSwitchEffectShown = 0;
    int m_bOldModelHidden = 0;
    G3DMSCreature* m_pSwitchTarget = nullptr;
    G3DMSCreature* m_pSwitchShell = nullptr;
    std::unique_ptr<G3DGeometryMaker> m_pGeometryMaker;
    std::map<int, int> m_EquipEffects;
    int m_bWeaponsShown = 0;
    int m_bBackShown = 0;
    std::unique_ptr<TCtPlayer> m_pAfterimage;
    int m_iAfterimageLinger = 0;
    int m_bStanceBusy = 0;
    int m_iPendingHitTarget = 0;
    int m_iPendingHitValue = 0;
    // Motion effects.
    std::map<std::string, std::unique_ptr<TCtMotionEffectGroup>> m_MotionEffects;
    std::map<std::string, int> m_MotionEffectTargets;
    int m_iMotionEffectState = 0;
    int m_bMotionEffectWatch = 0;
    TCtPlayerMotionPart m_MotionPart{this};

    void _NewMotionObject(TCtMotionEffectGroup& group, const GUtString& sName);
    void _OrientMotionObject(TCtMechinacsEffectObject& object);
    void _FirePendingHit();

  private:
    TCtPlayerSystem* m_pPlayerSystem;
};

// The part of a skin's triangles on one side of the height h (below with bBelow, else above): the vertices
// (8 floats, z third) on that side and the triangles (5 ints: material, flag, three corners) whose three
// corners are kept go into the maker. TRUE when it holds at least one vertex and one triangle.
BOOL TCtSliceSkin(const float* pfVertices, int iVertexCount, const int* piTriangles, int iTriangleCount,
                  float fHeight, BOOL bBelow, G3DGeometryMaker& maker);

class TCtMe : public TCtPlayer
{
  public:
    enum
    {
        kUiValues = 14,
        kRobotSwitchCoolDown = 20,
    };

    TCtMe();
    ~TCtMe() override;

    // Player data.
    void OnAppearanceComplete() override;
    void OnPersonalComplete() override;
    void OnAppearanceElementChanged(int iElement, GScElement* pElement) override;
    void OnPersonalElementChanged(int iElement, GScElement* pElement) override;
    void OnAppearanceGroupChanged(int iGroup) override;
    int AskAttack(int iTargetOID, int iSkillID, int iFlag) override;
    void Update(int iSteps) override;
    void SetGPSMapName();
    TCtPet* GetMyPet();
    // The worn items' durability warnings.
    void CheckEquipmentWear();

    // Creature and scene node.
    void CancelAttack() override;
    void OnBoundSizeChange_(int iSizeID) override;
    void StartMovePose() override;
    int MoveForward(BOOL bCheck) override;
    void PlayHurtSound() override;
    void OnPostParentSpaceChange(MSnSpace* pOldSpace) override;

    // Set by the fighting system for a fight end of reason 1; the next hurt sound plays 249 first.
    int m_bFightEnd;
    // 1 after the second step of a region change: the lost region link is then expected.
    int m_bChangingRegion;
    int m_bWaitReborn;
    // Free move: path finding off after a space change, speed-line check on.
    int m_bPosFaceFlag;
    unsigned char m_bRobotAreaHinted;
    // Frames (half-second passes) before a robot switch may be asked for again in human form.
    int m_iRobotSwitchCoolDown;
    int m_iReportedPoseState;
    int m_iaHumanUiValue[kUiValues];
    int m_iaRobotUiValue[kUiValues];
    int m_bAttrChanged;

  private:
    void _DataComplete(BOOL bPersonal);
    void _ReportPoseState();
    // The path-find data of the space and bound size; FALSE without a space.
    BOOL _SetSpacePathFind(MSnSpace* pSpace);
};
