#pragma once
// The client's fighting system: the own player's attack, area, cancel and mode requests with their
// client-side checks, the area fight rules and range geometry, aiming with its ground markers, the
// target ring and the chase that walks the own player into reach once a second.
//
// Its table loads run at start-up and on a game master's reload: each table that loads replaces the one
// before, and a table that cannot be loaded keeps what was there.
#include "Brookfen/Fight/TCtBoardPool.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "Brookfen/Fight/TFsFightingMsg.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <list>
#include <memory>
#include <map>
#include <vector>

class TFsCreature;
class TFsUnit;
class TPrPlayer;
class TMbMonster;
class TCtCreature;
class TCtMonster;
class TCtAmmoTank;
class TCtGameStage;
class TSnSceneFNTableEntry;
class TFsSkillTable1Entry;
class TIsItemList;
class TIsItemTableEntry;
class GUtMsg;
class MSnSFX;

class TCtFightingSystem : public TFsFightingSystem
{
    GUT_DECLARE_MSG_MAP(TCtFightingSystem)

  public:
    enum
    {
        kColourRefuse = 3,
        kChaseSteps = 30,
        kMaxRoomNodes = 256,
        kKeyControl = 0x11,
        kSpecialSkillFirst = 9501,
        kSpecialSkillLast = 10000,
        kBotSteps = 90,
    };
    static constexpr float kBotReach = 1800.0f;

    // One marker on the ground; the aim marker is the record whose node is m_iAimMarkerNode.
    struct TRangeMarker
    {
        int m_iOwnerOID = 0;
        int m_iTargetOID = 0;
        int m_iSteps = 0;
        int m_iNodeID = 0;
    };

    // A plain hit waiting for its delay (update steps since it arrived).
    struct TPendingHit
    {
        int m_iElapsed = 0;
        int m_iAttackerOID = 0;
        int m_iTargetOID = 0;
        TFsNormalHitRecord m_Hit;
    };

    // The flight parameters of a projectile: what it shows when it arrives.
    struct THitDesc
    {
        GUtString m_sHitSFX;
        int m_iBeamStyle = 0;
        int m_iBeamSteps = 30;
        float m_fBeamHalfWidth = 5.0f;
        GMhVector m_TargetPos;
        int m_bHasRecord = 0;
        TCtCreature* m_pHitCreature = nullptr;
        TFsBoardInfo m_Record;
    };

    explicit TCtFightingSystem(GDsApp* pApp);
    ~TCtFightingSystem() override;

    // A region without a scene-file row runs with fight rule 0 (logged).
    void OnInitialize() override;
    // Chase, markers and the target ring; steps are update periods (30 a second).
    virtual void Update(int iSteps);
    void OnFrameUpdate(int iSteps) override { Update(iSteps); }

    // SKILL1-4, SKILLEFFECT and SKILLLIMITOVER from tables 0 to 5 of the file: 1 when all six loaded,
    // 0 when the file cannot be opened or a table is missing (each missing table is logged).
    static int LoadSkillTable(const GUtString& sFileName);
    // The game master's reload: the six tables swap in only when all of them loaded without a refused row.
    static int ReloadSkillTable(const GUtString& sFileName);
    // COMBO1 and COMBO2 from tables 0 and 1, with row ids assigned in row order.
    static int LoadComboTable(const GUtString& sFileName);

    // The fighting system creatures hand their hits to: the game stage's, else the installed one.
    static TCtFightingSystem* ForCreatures();
    static void InstallForCreatures(TCtFightingSystem* pSystem) { ms_pInstalled = pSystem; }

    // Whether a received ground point lies where positions travel (x and y from -9000 to 56535); when it
    // does not (or is not a number) the handler named logs the point as refused.
    static bool IsGroundPoint(const char* pHandler, const char* pWhat, float fX, float fY);

    // Hit results. Hits for unknown ids or missing creatures are dropped.
    void OnNormalHurt(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSkillHurt(GUtMsg* pMsg, GUtMsgSource pSource);
    void UpdatePendingHits(int iSteps);
    // Shows one hit on its target; the attacker creature may be null.
    virtual void ShowHit(TFsBoardInfo& info, TCtCreature* pAttacker);
    const std::list<TPendingHit>& GetPendingHits() const { return m_lPendingHits; }

    // The other fight results.
    void OnFightBegin(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnFightEnd(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnComboEnd(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUseItem(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnComboInfo(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnDelTrigger(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCreateTrigger(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSetFightingState(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeBean(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource pSource);
    // Deletes every trigger effect (the destructor; the owner of a test double calls it first).
    void ClearTriggerSFX();
    int CountTriggerSFX() const { return static_cast<int>(m_mapTriggerSFX.size()); }
    MSnSFX* GetTriggerSFX(int iTriggerID) const;

    // Floating numbers and projectiles.
    virtual void ShowDamageNumber(int iStyle, int iMotion, int iValue, const float* pPosition, const float* pFace,
                                  const float* pUp);
    virtual void ShowComboNumber(const float* pPosition, const float* pFace, const float* pUp);
    virtual void ShowMissNumber(const float* pPosition, const float* pFace, const float* pUp);
    virtual void FireProjectile(int iKind, int iSkillID, const GMhVector& start, const float* pDirection,
                                int iTargetOID, const THitDesc& desc, int iSource);
    TCtBoardPool& GetBoardPool() { return m_BoardPool; }
    TCtAmmoTank& GetAmmoTank() { return *m_pAmmoTank; }
    void PlayFightSounds(TFsUnit* pAttacker, TFsUnit* pTarget);
    void PlayFightSoundsOf(TCtCreature* pAttacker, TCtCreature* pTarget);

    // Damage styles: the element factor of the attack against the defence.
    static float ElementFactor(int iAttackElement, int iDefenceElement, int iDefenceClass);
    int StylePlayerOnMonster(TFsUnit* pPlayer, TFsUnit* pMonster);
    int StyleMonsterOnPlayer(TFsUnit* pMonster, TFsUnit* pPlayer);
    int StylePlayerOnPlayer(TFsUnit* pAttacker, TFsUnit* pDefender);
    int StyleSkillOnMonster(int iSkillID, TFsUnit* pMonster);
    int StyleSkillOnPlayer(int iSkillID, TFsUnit* pPlayer);

    // Requests for the own player.
    virtual void AskSwitchAttackMode(int iMode);
    virtual void AskAttack(int iTargetOID, int iSkillID, int iFlag);
    virtual void AskAttackRange(const GMhVector& point, int iFlag);
    virtual void AskCancel();

    // Skill 0 ends aiming. A null creature changes nothing. GetAimResult tells whether the last call
    // found the combat HUD and the skill's row.
    virtual void SetAimSkill(TFsCreature* pCreature, int iSkillID);
    int GetAimResult() const { return m_iAimResult; }
    virtual BOOL IsDurativeSkillInterruptable();
    // Whether the aimed skill is one used on a point of the ground, and one used on an area.
    virtual BOOL IsAimTriggerSkill(TFsCreature* pCreature);
    virtual BOOL IsAimAreaSkill(TFsCreature* pCreature);
    // Whether the own player may use the skill (0 the plain attack) on the target; FALSE for none.
    virtual BOOL CanAttackPlayer(TPrPlayer* pTarget, int iSkillID);
    virtual BOOL CanAttackMonster(TMbMonster* pTarget, int iSkillID);

    // Rules and ranges.
    int GetAreaFightRule();
    int HasAreaFightRule() { return GetAreaFightRule() != 0; }
    virtual int IsFriend(TFsUnit* pA, TFsUnit* pB);
    virtual int IsFriendByRule(int iRule, TFsUnit* pA, TFsUnit* pB);
    virtual int IsEnemy(TFsUnit* pA, TFsUnit* pB);
    virtual int IsEnemyByRule(int iRule, TFsUnit* pA, TFsUnit* pB);
    virtual float GetEdgeDistance(TFsUnit* pA, TFsUnit* pB);
    virtual float GetWeaponRange(TFsUnit* pA);
    virtual int IsAttackable(TFsUnit* pA);
    virtual void GetOwnItems(TIsItemList& out);
    virtual int CountItem(const TIsItemList& list, int iItemNo);
    virtual float GetDistanceSqr(TFsUnit* pA, TFsUnit* pB);
    float GetAttackRange(TFsUnit* pA);
    float GetNormalAttackRange(TFsUnit* pA);
    int IsInAttackRange(TFsUnit* pA, TFsUnit* pB);
    int IsInNormalAttackRange(TFsUnit* pA, TFsUnit* pB);
    int IsPointInAttackRange(TFsUnit* pA, const GMhVector& point);
    // (range - 70 for a robot, else - 20) x 0.7, not below 0.
    float GetChaseReach(TFsUnit* pA);

    // Skill-use checks.
    static int IsSpecialSkill(int iSkillID)
    {
        return iSkillID >= kSpecialSkillFirst && iSkillID <= kSpecialSkillLast;
    }
    static int IsGroundAreaSkill(int iSkillID);
    int CheckSkillUse(TFsUnit* pUnit, int iSkillID);
    int HasSkill(TPrPlayer* pPlayer, int iSkillID);
    int CanUseSkillOn(int iRule, TFsUnit* pUser, TFsUnit* pTarget, int iSkillID);
    int CheckSkillForm(const TFsSkillTable1Entry* pRow, int bRobot);
    int CheckSkillTarget(const TFsSkillTable1Entry* pRow, TFsUnit* pUser, TFsUnit* pTarget, int iRule);
    const GUtString& GetRefuseMsg() const { return m_sRefuseMsg; }
    // The job skill of the player's slots that lists the fighting skill, 0 when none does.
    int FindJobSkillOf(TPrPlayer* pPlayer, int iSkillID);
    // That job skill when the player's slots also meet its synergy row's required skills and levels.
    int CheckJobSkillRequirements(TPrPlayer* pPlayer, int iSkillID);
    // Turns the creature toward the point (on z too with bVertical); without bVertical only a turn of
    // more than 0.5 radians is made.
    void FaceTo(TCtCreature* pCreature, const GMhVector& point, int bVertical);
    void FaceToCreature(TCtCreature* pCreature, TCtCreature* pOther);
    // CTDMG counting.
    void AddCount(int iDamage)
    {
        if (m_bDamageCount)
            m_iDamageTotal += iDamage;
    }

    // Ground markers; the node id (0 when none was made).
    int AddRangeMarker(const GMhVector& point, float fRadius);
    void RemoveRangeMarker(int iNodeID);
    // Gives a marker made for a cast its owner, followed target and cast time in steps.
    void SetMarkerCast(int iNodeID, int iOwnerOID, int iTargetOID, int iSteps);
    int CollectRoomNodes(float fHeight);
    void ShowTargetRing(int iOID);
    void HideTargetRing();

    int IsAttacking() const { return m_bAttacking; }
    int GetChaseSteps() const { return m_iChaseSteps; }
    int GetAimMarkerNode() const { return m_iAimMarkerNode; }
    // An area skill is being aimed while the aim marker stands.
    int IsAiming() const { return m_iAimMarkerNode != 0; }
    int GetMarkerCount() const { return m_iMarkerCount; }
    const std::vector<TRangeMarker>& GetRangeMarkers() const { return m_vRangeMarkers; }
    int GetTargetRingOID() const { return m_iTargetRingOID; }
    int GetTargetRingNode() const { return m_iTargetRingNode; }
    int GetMarkerMaterial() const { return m_iMarkerMaterial; }
    int GetTargetRingMaterial() const { return m_iTargetRingMaterial; }
    const GMhVector& GetAimPoint() const { return m_fAimPoint; }
    TSnSceneFNTableEntry* GetSceneFNEntry() const { return m_pSceneFNEntry; }

    // Console commands BOT, CTDMG and DSDMG; only BOT is taken (1), the other two pass on.
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    // "<name>'s exp = <n>" for a row of the monster table.
    void ReportMonsterExp(int iTypeID);
    int GetDamageTotal() const { return m_iDamageTotal; }
    int GetDamageSteps() const { return m_iDamageSteps; }
    int IsDamageCounting() const { return m_bDamageCount; }
    // The automatic fighter of the "BOT" command (one for the process), cleared when the stage goes back.
    BOOL IsAutoFight() const { return ms_bBot ? TRUE : FALSE; }
    const GUtString& GetAutoFightTarget() const { return ms_sBotMonster; }
    static void ClearAutoFight();

  protected:
    // What the system reaches outside itself; tests record these.
    // The active camera's face and up (null without a camera), and the x of a vector on the screen.
    virtual const float* _CameraFace();
    virtual const float* _CameraUp();
    virtual float _ScreenX(const float* pVector);
    // The limit gauge (screen 99) after a hit.
    virtual void _UpdateLimitGauge();
    // The player avatar's ranged and linked weapon hits.
    virtual void _SetPendingHit(TCtCreature* pPlayer, int iKind, int iTargetOID);
    virtual void _LinkWeaponEffect(TCtCreature* pPlayer, int iTargetOID);
    // The own player's skill cool-down and durative mark.
    virtual void _SetSkillCoolDown(int iSkillID, float fSeconds, int bDurative);
    virtual GMhVector _WeaponBonePosition(TCtCreature* pPlayer, const char* pBone);
    // The floor under a point of the universe (its height written), the terrain height otherwise.
    virtual float _FloorHeight(const GMhVector& point);
    virtual MSnSFX* _MakeTriggerSFX(const GUtString& sFile, const GMhVector& point);
    virtual void _DeleteTriggerSFX(MSnSFX* pSFX);
    virtual void _ShowOwnSkillCaption(const GUtString& sName);
    virtual void _ShowPlayerLabel(int iOID, const GUtString& sName);
    virtual void _SetFightEndFlag();
    virtual void _SetComboGauge(int iValue);
    virtual void _SetGroupCoolDown(int iGroup, float fSeconds);
    virtual void _SetFightingState(int iPlayerOID, int bValue);
    virtual GUtString _TableFolder();

    virtual int _OwnOID();
    virtual int _RegionID();
    virtual TSnSceneFNTableEntry* _FindSceneFNEntry(int iRegionID);
    virtual BOOL _IsKeyDown(int iKey);
    virtual BOOL _Send(GUtMsg* pMsg);
    // The chat message board (screen 5) with a colour.
    virtual void _ShowOnBoard(const GUtString& sText, int iColour);
    // A game message of the stage (kinds 0 and 3).
    virtual void _AddGameMessage(const GUtString& sText, int iKind);
    virtual GUtString _GameString(int iID, const char* pDefault);
    // The combat HUD (screen 36): the cast bar, whether its timed bar shows, the aim caption; FALSE
    // when the screen is missing.
    virtual BOOL _ShowCastBar(int iShow, float fSeconds, int iKind);
    virtual BOOL _IsTimedBarShowing();
    virtual BOOL _ShowAimCaption(int bShow, const GUtString& sText);
    virtual void _SetCursor(int iCursor);
    // The player's limit-over afterimage and motion effects on the own avatar.
    virtual void _UpdateLimitOverShadow();
    virtual void _RestartMotionEffects();
    // Engine nodes of markers and the ring, in scene 0 of universe 0: made at a point with a radius,
    // moved, turned a step, deleted. The ring's update scrolls its texture and follows the point.
    virtual int _MakeMarkerNode(const GMhVector& point, float fRadius);
    virtual void _MoveNode(int iNodeID, const GMhVector& point);
    virtual void _TurnNode(int iNodeID);
    virtual void _DeleteNode(int iNodeID);
    virtual int _MakeRingNode(TCtCreature* pCreature);
    virtual void _UpdateRingNode(int iNodeID, const GMhVector* pAt);
    // The engine ids of the own room's floor levels up to the height; 0 in a space without rooms.
    virtual int _CollectRoomNodes(float fHeight, int* piOut, int iMax);
    // The mouse ray's hit on the nodes; FALSE without a hit.
    virtual BOOL _HitTestNodes(const int* piNodes, int iCount, GMhVector& hit);
    virtual float _GetBoundExtent(TCtCreature* pCreature);
    // Whether the creature stands within the range of the own view.
    virtual BOOL _IsInVisibleRange(TCtCreature* pCreature, float fRange);
    virtual const char* _ItemName(int iItemNo);
    // Whether the item's limitation row makes it time-limited (the row's time-limit flag).
    virtual BOOL _IsTimeLimited(const TIsItemTableEntry* pRow);
    // The bot's monsters (the monster system's), and its pick-up of the ground items reserved for it.
    virtual void _BotMonsters(std::vector<TCtMonster*>& out);
    virtual void _GrabOwnGroundItems(int iOwnOID);

    TCtCreature* _OwnCreature();
    TPrPlayer* _OwnPlayer();
    void _ShowRangeMessage();
    void _StopCreature(TCtCreature* pCreature);
    void _MoveToAttack(const GMhVector& point, float fStopDistance);
    void _UpdateMarkers(int iSteps);
    void _ReleaseMarkerMaterial();
    void _ReleaseRingMaterial();
    void _UpdateChase(int iSteps);
    void _SendCancel(TPrPlayer* pPlayer, TFsUnit* pOwn);
    void _UpdateBot(int iSteps);
    void _ShowDamageCount();

    TSnSceneFNTableEntry* m_pSceneFNEntry;
    int m_bAttacking;
    TCtGameStage* m_pGameStage;
    int m_aiRoomNodeIDs[kMaxRoomNodes];
    int m_iChaseSteps;
    int m_iBotSteps;
    std::vector<TRangeMarker> m_vRangeMarkers;
    int m_iAimMarkerNode;
    GUtTimer m_PauseTimer;
    int m_iMarkerMaterial;
    int m_iMarkerCount;
    int m_iTargetRingNode;
    int m_iTargetRingMaterial;
    int m_iTargetRingOID;
    GMhVector m_fAimPoint;
    int m_iDamageTotal;
    BYTE m_bDamageCount;
    int m_iDamageSteps;
    int m_iAimResult;
    TCtBoardPool m_BoardPool;
    std::unique_ptr<TCtAmmoTank> m_pAmmoTank;
    std::list<TPendingHit> m_lPendingHits;
    std::map<int, MSnSFX*> m_mapTriggerSFX;
    const void* m_pLastLinkedTarget;

  private:
    static TCtFightingSystem* ms_pInstalled;
    void _ShortStop(TFsUnit* pTarget, TFsUnit* pAttacker);
    void _SkillUserPose(TFsUnit* pUnit, TCtCreature* pUser, const TFsSkillTable1Entry* pRow, int iSkillID);

    static int ms_bBot;
    static GUtString ms_sBotMonster;
};
