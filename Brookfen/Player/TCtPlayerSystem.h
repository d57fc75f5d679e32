#pragma once
// The client's player system: every player avatar in the world, the own player as a TCtMe and the
// others as TCtPlayer, kept by object id; the region server's player messages, the login-code exchange
// and the start-up gate on complete player data.
#include "Brookfen/Stage/TCtObjectMap.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TPrPlayerSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "WLib/MSnTrigger.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

class GDsStub;
class TCtGameStage;
class TCtUiBase;
class MSnSpace;
class TCt3DControl;
class TCtAudioCenter;
class TCtMonsterSystem;
class TCtNPCSystem;
class TCtPet;
class TIsItemTableEntry;
class TSnSceneFNTableEntry;

// The 16 directions of 22.5 degrees: a facing (x, y) to its direction, and back to a unit vector.
int TCrDirFromFace(const float* pfFace);
void TCrFaceFromDir(int iDir, float* pfFace);

// What was last reported to the server of one avatar's place.
struct TCtPosReport
{
    float fLastPosition[3] = {0, 0, 0};
    float LastFace[2] = {0, 0};
    int LastIFace = 0;
};

class TCtPlayerSystem : public TPrPlayerSystem, public MSnTriggerSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtPlayerSystem)

  public:
    enum
    {
        // Object ids of the replicated objects: appearance and personal.
        kAppearanceSyncBit = 0x1000000,
        kPersonalSyncBit = 0x2000000,
        kHalfSecondSteps = 15,
        kCacheSteps = 5400,
        kCountdownSteps = 5,
        kLoginCodeRetries = 5,
        kRunHorsePeriod = 150,
        kReadyPollCalls = 30,
        // Screen ids.
        kDeskViewScreen = 0,
        kMsgBoardScreen = 5,
        kShortcutScreen = 7,
        kMediaPlayerScreen = 14,
        kRunHorseScreen = 66,
        kGPSMapScreen = 9,
        kRobotRoomScreen = 12,
        kRobotFunctionBarScreen = 27,
        kOldPlayerListScreen = 30,
        kSearchOldPlayerFailScreen = 32,
        kAttrResetScreen = 33,
        kFightingScreen = 36,
        kHouseRgnListScreen = 34,
        kItemScreen = 49,
        kTextDialogScreen = 60,
        kBigMapScreen = 79,
        kLimitGaugeScreen = 99,
        kFormChangeScreen = 102,
        kLyricScreen = 103,
        kFashionScreen = 11,
        kFormattingScreen = 111,
        kMoneyBankScreen = 112,
        kLoginBonusScreen = 113,
        kSynthesisScreen = 114,
        kItemCardSNLength = 23,
        // The event the housing system waits for, with the object id.
        kEventPlayerCreated = 10002,
    };

    explicit TCtPlayerSystem(GDsApp* pApp);
    ~TCtPlayerSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override { Update(iSteps); }
    void OnStubConnected(GDsStub* pStub) override;
    void OnStubDisconnected(GDsStub* pStub) override;
    void OnRunHorseDataComplete() override;
    void OnRunHorseChanged(int iPosition, GScElement* pElement) override;
    void OnOtherSyncDataComplete() override;
    void OnOtherSyncChanged(int iPosition, GScElement* pElement) override;

    virtual void Update(int iSteps);

    // The own player, null before it exists.
    virtual TCtMe* GetMe() { return m_pMe; }
    // Any player not marked for removal, the own one included; null for an unknown id.
    virtual TCtPlayer* GetPlayer(int iOID);
    // A walk over every registered player, marked ones included.
    virtual TCtPlayer* GetFirstPlayer(int& riSlot) { return m_Players.First(riSlot); }
    virtual TCtPlayer* GetNextPlayer(int iSlot) { return m_Players.Next(iSlot); }
    virtual void EndPlayerIteration(int iSlot) { m_Players.End(iSlot); }
    virtual void Animate(int iSteps);
    virtual void SendChannelSetting();
    // The game stage's half-second step before the client is ready: the login-code re-send.
    virtual void OnPreReadyTick() { ResendLoginCodeStep(); }
    virtual void AskRobotSwitch();
    virtual void ChangeRgn(int iOID, int iRegionID, int iPortalID);

    // Takes the player; FALSE for a null player or an id already known. The own player is a player too.
    BOOL AddPlayer(TCtPlayer* pPlayer);
    BOOL SetMe(TCtMe* pMe);
    BOOL RemovePlayer(int iOID);

    int GetPlayerCount() const { return m_Players.GetCount(); }
    // "PlayerSize:%d  Created:%d Deleted:%d Cache:%d".
    GUtString GetStatisticsText() const;
    // Draws the statistics line while the system is enabled.
    void PrintStatistics();

    void ResendLoginCodeStep();
    // Arming never lengthens a running countdown.
    void ArmBackCountdown(int iSteps);
    void ArmDoneCountdown(int iSteps);

    // Creation and removal.
    void DeletePlayer(int iOID, int bImmediate);
    void HalfSecondPass();
    void AgeCachedPlayers(int iSteps);
    void CreateQueuedPlayer(int iOID);
    void OnPlayerSyncObjConnectFail(int iOID);
    void NotifyPlayerCreated(int iOID);
    // Reports the own position and facing, and the own pet's, when they changed.
    virtual void SendPosFace();

    // Scene triggers the own avatar walks into.
    void OnTrigger(MSnTrigger* pTrigger, MSnNodeEx* pNode) override;
    void ChangePoseState(int iOID, int iPoseState);
    void AskGotoReborn();
    void AskGotoHouseRgn(int iRegionID);

    // Forms and equipment.
    int CanRobotSwitch();
    void ShowRobotSwitchError(int iCode);
    void AskFashionSwitch();
    int WearEquipment(int iItemID, int iItemNo, const TIsItemTableEntry* pRow);
    int TakeOffToBackpack(int iItemID, int iItemNo);
    void TakeOffEquipment(int iItemID, int iRow, int iColumn, int iPage);
    void ActiveEquipment(int iSlot);
    void ShowEquipmentResult(int iResult);
    void CloseRobotRoomUi();
    void AskFixRobotEquipment(int iPart);
    int AskChangeForm(int iFormType);
    void AskSetLimitOverSkill(int iSkill);

    // Small requests of the screens.
    void ChoiceRevive();
    void SetCommend(int iCommend);
    void FindOldPlayer(int iKind, int iOption, int iMinLevel, int iMaxLevel);
    void ResetAttrValue(int i0, int i1, int i2, int i3, int i4, int i5, int i6);
    void AskAddPoint(int iAttrIndex);
    void ChangeNickname(const GUtString& sName, int iFlag);
    void AskItemCardSN();
    void RequestChatFilterData();
    void OnTextOK(const GUtString& sText) override;
    // A cancelled text prompt asks nothing of the server.
    void OnTextFail() override {}

    // Service screens.
    void RefleshLoginBonus();
    void AskSynthesis(int iParam1, int iParam2);
    // The restyle of that type (1 to 3) to the value, for the own player.
    void AskFormatting(int iType, int iValue);
    // The screens' own requests, through the current server stub.
    BOOL SendRequest(GUtMsg* pMsg) { return _Send(pMsg); }

    // Console.
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    void OnHelpCommand(std::deque<GUtString>& help) override;

    // What the own avatar and pet last reported; the pet reads the own state flag.
    const TCtPosReport& GetMeReport() const { return m_MeReport; }
    const TCtPosReport& GetPetReport() const { return m_PetReport; }
    int GetPosFaceFlag() const { return m_bPosFaceFlag; }
    int IsRobotAreaHinted() const { return m_bRobotAreaHinted; }

    // Message handlers.
    void OnSystemErrorMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCreatePlayer(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnDeletePlayer(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnReviveResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnShowEffect(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendLoginRslt(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCallClientMediaPlayer(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBatchCreateCreature(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBatchDeleteCreature(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNotifyItemRecord(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBanPlayerInfo(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRecvAddEffect(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRecvDelEffect(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChatFilterData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSubLoadSkillRecastTime(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSubLoadItemRecastTime(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnPlayerPosFace(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeRgnRsltStep1(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeRgnRsltStep2(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBecomeRobot(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBecomeHuman(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnWearEquipmentResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnTakeOffEquipmentResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenRobotRoomUi(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnFixRobotResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenChangeFormUI(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnResultChangeForm(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnResultSetLimitOverSkill(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOldPlayerDataList(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenResetAttrUi(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenMoneyBank(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnDepositResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnWithdrawResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRefleshLoginBonusResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAskLoginBonusResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnReceiveLoginBonusResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenSynthesis(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnResultSynthesis(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenFormatting(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnResultFormatting(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenOptionUI(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRecvFightingParams(GUtMsg* pMsg, GUtMsgSource pSource);

    // State for tests and the console.
    int GetCreatedCount() const { return m_iCreatedCount; }
    int GetDeletedCount() const { return m_iDeletedCount; }
    int GetReuseCount() const { return m_iReuseCount; }
    int GetCacheCount() const { return m_iCacheCount; }
    int GetBackCountdown() const { return m_iBackCountdown; }
    int GetDoneCountdown() const { return m_iDoneCountdown; }
    int GetLoginCodeRetries() const { return m_iLoginCodeRetries; }
    BOOL IsAllPlayerDataReady() const { return m_bAllPlayerDataReady; }
    const std::set<int>& GetCreateQueue() const { return m_setCreateQueue; }
    const std::set<int>& GetRemoveQueue() const { return m_setRemoveQueue; }
    // Whether a game master is online; 0 for none. No synchronised object of the server carries the
    // value yet, so it stays 0.
    int GetGMOnline() const { return m_iGMOnline.GetValue(); }
    // Until a synchronised object carries it, the value is set directly.
    void SetGMOnline(int iOnline) { m_iGMOnline = iOnline; }

  protected:
    // The game stage's talk board, screens and systems; each call is skipped when its target is absent.
    virtual TCtGameStage* _GameStage();
    virtual TCtUiBase* _GetScreen(int iID);
    // The current universe; the scene hands it over once the stage's scene offers it.
    virtual MSnSpace* _Universe();
    virtual void _AddMessage(const GUtString& sText, int iType);
    // Through the client's current stub; FALSE without one.
    virtual BOOL _Send(GUtMsg* pMsg, GDsStub* pStub = nullptr);
    BOOL _IsAllPlayerDataReady();
    TCtPlayer* _NewPlayer(int iOID, BOOL bMe, const char* pText, int iLine);
    void _Revive(TCtPlayer* pPlayer);
    BOOL _RemoveFromRegistry(int iOID);
    void _SendLoginCode(GDsStub* pStub);
    void _ApplyShowFlag(int iIndex);

    // What the avatars and the other systems do not offer yet, one call each; tests record them.
    virtual TCt3DControl* _3DControl();
    // A sound through the audio centre: plain, or 3D at the position.
    virtual void _PlaySound(int iSound, const float* pfPos);
    virtual TCtMonsterSystem* _MonsterSystem();
    virtual TCtNPCSystem* _NPCSystem();
    virtual int _ShowCityView(const GUtString& sCity, const GUtString& sFile, int iHouseID, int iNonHouseID);
    // The stage's debug-information switch.
    virtual int _IsDebugInfoOn();
    // The own pet while it follows and is ready, else null.
    virtual TCtPet* _ReportingPet();
    virtual int _RobotSwitchCoolDown();
    // The own marks of the mini-map and the big map, with the party marks, after the own avatar moved;
    // with bCaption the mini-map caption shows the region name too.
    virtual void _MoveOwnMapMarks(BOOL bCaption);
    // Another player's simulated move takes the server's direction.
    virtual void _SetSimMoveFace(TCtPlayer* pPlayer, int iDir);
    virtual void _SetSFX(TCtCreature* pCreature, const GUtString& sName, int iSlot, int bShow);
    virtual void _ShowHitBound(TCtCreature* pCreature, BOOL bShow);
    // Whether the backpack's places can be asked at all, and whether one of them takes the item.
    virtual BOOL _HasItemSystem();
    virtual int _CanPlaceItem(int iItemNo, int iRow, int iColumn, int iPage);
    virtual const TSnSceneFNTableEntry* _SceneRow(int iRegionID);
    // Screens by id: each is called only when the screen exists.
    virtual void _NotifyBackpackChanged(TCtUiBase* pItems, int iFlag);
    virtual void _SetWaitReply(TCtUiBase* pScreen, int iWait);
    virtual void _RefreshFixInfo(TCtUiBase* pRobotRoom);
    virtual void _SetFormList(TCtUiBase* pFormChange, const std::map<int, std::pair<int, float>>& forms);
    virtual void _UpdateLimitGauge(TCtUiBase* pGauge);
    virtual void _SetOldPlayerList(TCtUiBase* pList, int iCount, const int* piOID, const GUtString* psName,
                                   const int* piLevel, const int* piJob);
    virtual void _ShowTextDialog(const GUtString& sLabel, TCtUiCBInterFace* pReceiver, BOOL bModal,
                                 const GUtString& sDefault, int iMaxLength);
    virtual void _SetExclusiveUI(int iScreen);
    virtual void _OpenMoneyBank(TCtUiBase* pBank, const GUtString& sText);
    virtual void _UpdateMoneyBank(TCtUiBase* pBank, const GUtString& sText);
    virtual void _SetLoginBonus(TCtUiBase* pBar, int iValue);
    virtual void _SetAskBonusResult(TCtUiBase* pBonus, int iValue1, int iValue2);
    virtual void _SetReceiveBonusResult(TCtUiBase* pBonus, int iValue1, int iValue2);
    virtual void _OpenSynthesis(TCtUiBase* pSynthesis);
    virtual void _ShowSynthesisResult(TCtUiBase* pSynthesis, int iResult);
    virtual void _OpenFormatting(TCtUiBase* pFormatting, int iTarget);

    // The robot-switch checks 1 to 7: 0 when all pass, -1 for a silent stop, else the text code.
    int _RobotSwitchCheck();
    void _ResultLine(int iAmount, int iFrom, int iTo, const GUtString& sText, BOOL bDeposit);

  private:
    GScInteger m_iGMOnline;
    TCtObjectMap<TCtPlayer> m_Players;
    int m_iCreatedCount;
    int m_iDeletedCount;
    int m_iReuseCount;
    int m_iCacheCount;
    int m_iHalfSecondSteps;
    int m_iDoneCountdown;
    int m_iBackCountdown;
    // The own id a region change's answer gave, taken into the common data when this stage is done.
    int m_iNextOID = 0;
    int m_iLoginCodeRetries;
    int m_iLoginCodeResendDelay;
    BOOL m_bAllPlayerDataReady;
    int m_iReadyPollCount;
    TCtMe* m_pMe;
    // The own player changes here only, so that the items' option checks follow it.
    void _SetMe(TCtMe* pMe);
    int m_iRunHorseSteps;
    int m_iRunHorsePeriod;
    BOOL m_bRunHorseDirty;
    std::set<int> m_setCreateQueue;
    std::set<int> m_setRemoveQueue;
    // The report state of the own avatar and pet; reset when another own avatar comes.
    const TCtMe* m_pReportedMe;
    TCtPosReport m_MeReport;
    TCtPosReport m_PetReport;
    int m_bRobotAreaHinted;
    int m_bPosFaceFlag;
};
