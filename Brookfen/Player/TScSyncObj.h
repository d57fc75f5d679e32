#pragma once
// The game's base of every replicated object, and the game's one sync-object updater, which carries all
// of them over whichever server link of the client is live.
#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Sync/GScSyncObjUpdater.h"

class TCtClient;

// Adds nothing to the framework's object: derived objects override the notifications they need.
class TScSyncObj : public GScSyncObj
{
  public:
    TScSyncObj();
    ~TScSyncObj() override;
};

class TScSyncObjUpdater : public GScSyncObjUpdater
{
  public:
    enum
    {
        kMaxSyncObj = 4095,
    };

    // The game stage passes a step weight of 15 and 2 update slots.
    TScSyncObjUpdater(TCtClient* pClient, int iRate, int iUpdatesPerRound);
    ~TScSyncObjUpdater() override;

    // The client's current stub whatever the id; null without one or while its link is down.
    GDsStub* GetConnectStub(const GScSyncStubID& id) override;
    // The client's current stub for a gateway or region stub address, else null.
    GDsStub* GetAcceptedStub(const GScSyncStubID& id) override;
    // A lost gateway or region stub also ends the destinations that reached their sources through it.
    void OnStubDisconnected(GUtMsg* pMsg, GUtMsgSource pSource) override;

  private:
    GDsStub* _CurrentStub() const;

    TCtClient* m_pClient;
};
