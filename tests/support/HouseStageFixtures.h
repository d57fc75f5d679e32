#pragma once
// A game stage's housing over a given region space, for stages run against the test server.
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "support/PlayersWithoutData.h"

#include <map>
#include <vector>

namespace qmtest
{
// Housing over the region, without a script module; counts what reaches it.
class RegionHouses : public TCtHouseSystem
{
  public:
    RegionHouses(GDsApp* pApp, MSnSpace* pRegion) : TCtHouseSystem(pApp), m_pRegion(pRegion) {}
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        ++m_Handled[pMsg->GetTypeID()];
        return TCtHouseSystem::HandleMsg(pMsg, pSource);
    }
    int OnUnhandledMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        m_vUnhandled.push_back(pMsg->GetTypeID());
        return TCtHouseSystem::OnUnhandledMsg(pMsg, pSource);
    }
    std::map<int, int> m_Handled;
    std::vector<int> m_vUnhandled;

  protected:
    MSnSpace* _RegionSpace() override { return m_pRegion; }
    int _RegisterScripts(SPySystem*) override { return 0; }

  private:
    MSnSpace* m_pRegion;
};

// Builds that housing over m_pRegion, with a player system that waits for no data.
class HouseStageFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new PlayersWithoutData(p); }
    TCtHouseSystem* CreateHouseSystem(TCtClient* p) override { return m_pHouses = new RegionHouses(p, m_pRegion); }
    MSnSpace* m_pRegion = nullptr;
    RegionHouses* m_pHouses = nullptr;
};
} // namespace qmtest
