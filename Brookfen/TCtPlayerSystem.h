#pragma once
// The client's player system: every player avatar in the world, the own player as a TCtMe and the
// others as TCtPlayer, kept by object id.
#include "Brookfen/TCtObjectMap.h"
#include "Brookfen/TCtPlayer.h"
#include "Brookfen/TNwSubSystem.h"

class TCtPlayerSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 11388,
        kLastMsgID = 11479,
    };

    explicit TCtPlayerSystem(GDsApp* pApp);
    ~TCtPlayerSystem() override;

    void OnInitialize() override;

    // The own player, null before it exists.
    virtual TCtMe* GetMe() { return m_pMe; }
    // Any player, the own one included; null for an unknown id.
    virtual TCtPlayer* GetPlayer(int iOID) { return m_Players.Find(iOID); }
    virtual TCtPlayer* GetFirstPlayer(int& riSlot) { return m_Players.First(riSlot); }
    virtual TCtPlayer* GetNextPlayer(int iSlot) { return m_Players.Next(iSlot); }
    virtual void EndPlayerIteration(int iSlot) { m_Players.End(iSlot); }
    virtual void Animate(int) {}
    virtual void SendChannelSetting() {}
    // The half-second step before the client is ready (the login code count-down).
    virtual void OnPreReadyTick() {}
    virtual void AskRobotSwitch() {}
    virtual void ChangeRgn(int, int, int) {}

    // Takes the player; FALSE for a null player or an id already known. The own player is a player too.
    BOOL AddPlayer(TCtPlayer* pPlayer);
    BOOL SetMe(TCtMe* pMe);
    BOOL RemovePlayer(int iOID);

    int GetPlayerCount() const { return m_Players.GetCount(); }
    // "PlayerSize:%d  Created:%d Deleted:%d Cache:%d".
    GUtString GetStatisticsText() const;

  private:
    TCtObjectMap<TCtPlayer> m_Players;
    TCtMe* m_pMe;
};
