#pragma once
// The client's player system: every player avatar in the world, the own player as a TCtMe and the
// others as TCtPlayer, kept by object id; the region server's player messages, the login-code exchange
// and the start-up gate on complete player data.
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TCtPlayer.h"
#include "Brookfen/TPrPlayerSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <set>

class GDsStub;
class TCtGameStage;
class TCtUiBase;
class MSnSpace;

class TCtPlayerSystem : public TPrPlayerSystem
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
    virtual void SendChannelSetting() {}
    // The game stage's half-second step before the client is ready: the login-code re-send.
    virtual void OnPreReadyTick() { ResendLoginCodeStep(); }
    virtual void AskRobotSwitch() {}
    virtual void ChangeRgn(int, int, int) {}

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
    // Reports the own position and facing; the position reports come with the region-change work.
    virtual void SendPosFace() {}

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
    // Handlers whose work belongs to the equipment, region-change and service code; they take the
    // message so that it is never reported as unhandled.
    void OnIgnoredMsg(GUtMsg* pMsg, GUtMsgSource pSource);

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
    void _RemoveFromRegistry(int iOID);
    void _SendLoginCode(GDsStub* pStub);
    void _ApplyShowFlag(int iIndex);

  private:
    TCtObjectMap<TCtPlayer> m_Players;
    int m_iCreatedCount;
    int m_iDeletedCount;
    int m_iReuseCount;
    int m_iCacheCount;
    int m_iHalfSecondSteps;
    int m_iDoneCountdown;
    int m_iBackCountdown;
    int m_iLoginCodeRetries;
    int m_iLoginCodeResendDelay;
    BOOL m_bAllPlayerDataReady;
    int m_iReadyPollCount;
    TCtMe* m_pMe;
    int m_iRunHorseSteps;
    int m_iRunHorsePeriod;
    BOOL m_bRunHorseDirty;
    std::set<int> m_setCreateQueue;
    std::set<int> m_setRemoveQueue;
};
