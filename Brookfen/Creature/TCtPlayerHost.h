#pragma once
// What a player avatar reaches outside itself: the game stage and its screens, the common data's tables
// and options, the own player. The default reaches the real ones; tests install one that records.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class MSnSpace;
class TCtPlayer;
class TCtUiShortcut;
class TIsItemTableEntry;
class TRobotFormEntry;
class TCtUiBase;
class TCtCreature;
class TCtMeModel;
class TCtPet;
class TCtGroupSystem;
class MSnNodeEx;
class SPathFindDataGroup;
struct TFsBoardInfo;
class TIsItemRecord;
class TFsSkillTable1Entry;
class TFsSkillTable4Entry;
class TFsSkillTableLimitOverEntry;

class TCtPlayerHost
{
  public:
    virtual ~TCtPlayerHost();

    // The installed host (the default one while none is installed).
    static TCtPlayerHost& Get();
    // Not owned; null puts the default back.
    static void Set(TCtPlayerHost* pHost);
    // The host Set installed, or null.
    static TCtPlayerHost* Installed();

    virtual BOOL HasGameStage();
    virtual int OwnOID();
    virtual TCtPlayer* OwnPlayer();
    // A game option by name ("MSG_BUBBLE", "REFLECTION", "EFFECT_SHINE", ...); 0 for an unknown name.
    virtual int Option(const char* pName);
    virtual float SEVolume();
    // The game stage's universe; null without one.
    virtual MSnSpace* Universe();
    virtual const TIsItemTableEntry* ItemRow(int iItemNo);
    virtual const TRobotFormEntry* RobotFormRow(int iForm);
    // The glow value of one refine table's row at a refine level; 0 without the table or row.
    virtual int RefineValue(int iTable, int iRow, int iLevel);
    virtual int RegionID();
    // FALSE without a scene-file row for the region.
    virtual BOOL RegionRobotArea(int iRegion, int iQuadrant, BOOL& bRobotArea);
    // The ten sound ids of a creature-sound row; FALSE without the row.
    virtual BOOL CreatureSounds(int iRow, int* piOut);
    virtual GUtString GameString(int iID, const char* pDefault);
    virtual void AddMessage(const GUtString& sText, int iType);
    virtual void LockControl(int bUnlock, const GUtString& sKey, int bStop);
    // The game stage's party system; null without one.
    virtual TCtGroupSystem* GroupSystem();
    // 1 when the party system shows the player of that party as a member of the own party (riKind: the
    // marker kind, 1 for its leader, else 0).
    virtual BOOL PartyMarkerOf(int iOID, int iGroupID, int& riKind);
    // The own party's id; 0 without a party.
    virtual int OwnPartyID();
    // The player's place 0-5 in the own party's record; -1 outside it.
    virtual int PartyMemberIndex(int iOID);
    // The own player left his party: the party system's level-gap notice may show again.
    virtual void ClearPartyID();
    // Plays a sound at a position through the audio centre.
    virtual void PlaySoundAt(int iSound, const float* pfPos);
    // The efficacy shader puts the texture on a node; FALSE when it could not.
    virtual BOOL ApplyEfficacy(unsigned int uNode, const char* pTexture);
    virtual BOOL EfficacyReady();

    // Screens by id. Every operation below does nothing without its screen.
    virtual BOOL ScreenExists(int iScreen);
    virtual BOOL ScreenVisible(int iScreen);
    // Opens the screen (its ShowUi) or closes it (its CloseUi).
    virtual void ShowScreen(int iScreen, BOOL bShow);
    // The status window (screen 2) rebuilds at once while it shows, else at its next opening; marked, it
    // rebuilds at its next opening even while it shows.
    virtual void RefreshStatusWindow();
    virtual void MarkStatusWindow();
    // Its guild row follows the own player's guild while it shows; else it is marked.
    virtual void UpdateStatusGuildInfo();
    // Its rows: pair 0 the player's HP, 1 his MP, 2 the robot's HP, 3 its EP (value and most); the
    // experience in hundredths of a percent; the levels; the money and the B value.
    virtual void ShowStatusPair(int iPair, int iValue, int iMax);
    virtual void ShowStatusExp(BOOL bRobot, int iHundredths);
    virtual void ShowStatusLevel(BOOL bRobot, int iLevel);
    virtual void ShowStatusMoney(int iMoney);
    virtual void ShowStatusBValue(int iValue);
    // The equipment screen (screen 11) rebuilds at once while it shows, else at its next opening; its
    // robot page rebuilds; its marked slot follows the own player's.
    virtual void RefreshFashion();
    virtual void RefreshFashionRobotPage();
    virtual void UpdateFashionMarkedSlot();
    // The big map's marks (screen 79) follow the players.
    virtual void RefreshMapMarks();
    // The skill window (screen 58): its page rebuilt (the selection dropped when asked), its points shown.
    virtual void RefreshSkillPage(BOOL bResetSelection);
    virtual void ShowSkillPoints(int iPoints);
    // The combat HUD (screen 36): the own HP and MP bars, the cast bar hidden, the shown target's frame
    // redrawn when it is that player, the status icons rebuilt.
    virtual void ShowOwnHP(int iPercent);
    virtual void ShowOwnMP(int iPercent);
    virtual void HideCastBar();
    virtual void RefreshTarget(int iOID);
    virtual void RefreshStatusIcons();
    // The desk view (screen 0): a player's shop sign (an empty name or kind 0 takes it away), his message
    // board at a world position, and its camera observers on the 3D control.
    virtual void ShowShopSign(int iOID, int iKind, const GUtString& sName);
    virtual void ShowPlayerMessage(int iOID, const GUtString& sText, const float* pfPos, BOOL bRobot);
    virtual void RemovePlayerMessage(int iOID);
    virtual void AttachDeskView();
    // The NPC trade screen shows the own money anew while it shows a money trade.
    virtual void ShowTradeMoney(int iMoney);
    // The mini-map (screen 9) and its caption (screen 8); nothing without the screen.
    virtual void InitGPSMap();
    virtual void UpdateGPSRegionName(TCtPlayer* pPlayer);
    virtual void ChangeGPSMarkPosition(int iIndex, TCtPlayer* pPlayer);
    virtual void HideGPSGroupMark(int iIndex);
    virtual void HideGPSGroupMarks();
    // The shortcut bar; null without one.
    virtual TCtUiShortcut* ShortcutBar();
    // The limit gauge (screen 99) redraws from the own player; nothing without it.
    virtual void UpdateLimitGauge();
    // The own player died: the death dialog. Alive again: the dialog hidden and its angel closed.
    virtual void ShowReviveDialog();
    virtual void CloseReviveScreens();
    // The inventory (screen 49): its backpack window rebuilt, and a group cool-down (elapsed and total
    // time; 1 and 1 when it ran out) shown over its items.
    virtual void RefreshBackpack();
    virtual void SetItemCoolDown(float fGroup, float fElapsed, float fTotal);
    // The emotion editor (screen 57): its preview follows the own player's look while it shows.
    virtual void UpdateEMEditorPreview();
    // The robot room (screen 12) rebuilds while it shows, else at its next opening; its HP (0) or EP (1)
    // row shows the new value.
    virtual void RefreshRobotRoom();
    virtual void UpdateRobotRoomGauge(int iGauge);
    // The treasure box (screen 22) follows the own player's look: at once while it shows, else when its
    // preview is next shown.
    virtual void RefreshTreasureBox();

    // The own avatar's and the avatars' control (defaults in TCtMeHost.cpp).
    // Whether the creature stands within that range (0: its default one) of the own player.
    virtual BOOL InVisibleRange(TCtCreature* pCreature, float fRange);
    virtual BOOL HasFightingSystem();
    // 1 when the fighting system took the request, 0 without one.
    virtual int AskAttack(int iTargetOID, int iSkillID, int iFlag);
    virtual void AskCancelAttack();
    virtual void AskSwitchAttackMode(int iMode);
    // FALSE without a SKILL1 row; bCannon its cannon flag.
    virtual BOOL SkillCannon(int iSkillID, BOOL& bCannon);
    virtual void ShowHit(TFsBoardInfo* pInfo, TCtCreature* pCreature);
    // The fighting system's projectile tank fires the ammunition from the point at the target.
    virtual void FireProjectile(int iType, int iAmmoItem, const float* pfFrom, int iTargetOID, TCtPlayer* pSource);
    // Whether the pose table allows the switch.
    virtual BOOL CanSwitchPoseState(int iNewState, int iCurrentState);
    // The pose-state report of the own avatar (11477).
    virtual void ReportPoseState(TCtPlayer* pMe, int iPoseState);
    // The universe follows the node.
    virtual void SetMajorPlayer(MSnNodeEx* pNode);
    // The faction system learns the own player's relation tables.
    virtual void RefreshFactionRelations(int iOID);
    // Receiver 0 the quest system, 1 the new-player tips: a GUtEvent with sender 1, time 0.
    virtual void SendGameEvent(int iReceiver, int iEventID, int iArgu0, int iArgu1);
    virtual SPathFindDataGroup* PathFindData(const GUtString& sFolder, const GUtString& sScene, int iBoundSize);
    virtual void UpdateVisibleHouses(const float* pfPos);
    // The 3D control's faded blocking objects are forgotten.
    virtual void ClearFadedObjects();
    // A region without a scene row counts as having a mini-map.
    virtual BOOL RegionHasMiniMap(int iRegion);
    virtual TCtPet* MyPet();
    // The player (its motion part) or living monster of the id; null when neither exists.
    virtual TCtMeModel* MotionTarget(int iOID);
    virtual long long ServerTime();

    // The tables the own player's figures are computed from (defaults in TCtPlayerFigures.cpp).
    // The ten coefficients of the job table's row (table 0 by job, 1 by form - 1); the first row, with
    // riFallback 1, for a key without one; FALSE for an empty table.
    virtual BOOL JobCoefs(int iTable, int iKey, float* pfOut, int& riFallback);
    // The six attribute rates of the robot form's row; FALSE without the row.
    virtual BOOL RobotFormRates(int iForm, float* pfOut);
    // Per attribute kind 0 to 22: pfA base plus options, pfP the refine bonus of the worn item.
    virtual void ItemValues(const TIsItemRecord& record, float* pfA, float* pfP);
    // The limitation row's time-limit flag; -1 without the row.
    virtual int LimitationFlag(int iID);
    // From the job-weapon attack-speed table 0 (by job) or 1 (by form); 0 outside the row's kinds.
    virtual int AttackSpeed(int bRobot, int iRow, int iKind);
    virtual const TFsSkillTable1Entry* Skill1Row(int iSkill);
    virtual const TFsSkillTable4Entry* Skill4Row(int iSkill);
    virtual const TFsSkillTableLimitOverEntry* LimitOverRow(int iSkill);
    // The guild level's attack, magic-attack, hit and evasion rates; FALSE without the row.
    virtual BOOL GuildRates(int iLevel, float* pfOut);

  protected:
    TCtUiBase* _Screen(int iScreen);
};
