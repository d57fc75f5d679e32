#pragma once
// The client's friends system (IM): friend lists and groups, private talks and mail. A plain system,
// not a game system: it has the friends protocol's ids and kind 2.
#include "KLib/GDS/GDsApp.h"

class GDsStubManager;

class TCtIMSystem : public GDsSystem
{
  public:
    enum
    {
        kFirstMsgID = 651,
        kLastMsgID = 750,
        kSystemType = 2,
    };

    explicit TCtIMSystem(GDsApp* pApp);
    ~TCtIMSystem() override;

    int GetSystemType() const override { return kSystemType; }

    // Called by the game stage's loading step until IsEnabled.
    virtual void OnInitialize() { m_bEnabled = TRUE; }
    BOOL IsEnabled() const { return m_bEnabled; }
    // Called on every tick until IsReady.
    virtual void BindScreens() { m_bReady = TRUE; }
    BOOL IsReady() const { return m_bReady; }
    virtual void Update(int) {}

    // The region connector's manager, through whose current stub the requests go.
    void SetStubManager(GDsStubManager* pManager) { m_pStubManager = pManager; }
    GDsStubManager* GetStubManager() const { return m_pStubManager; }

  private:
    BOOL m_bEnabled;
    BOOL m_bReady;
    GDsStubManager* m_pStubManager;
};
