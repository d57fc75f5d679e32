#pragma once
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"

namespace qmtest
{
// The player system switched on at once, for stages whose server announces no player data to wait for.
class PlayersWithoutData : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    void OnInitialize() override { Enable(); }
};

// The stage's own members, with that player system.
class PlayersWithoutDataFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new PlayersWithoutData(p); }
};
} // namespace qmtest
