#pragma once
#include "Brookfen/Player/TCtPlayerSystem.h"

namespace qmtest
{
// The player system switched on at once, for stages whose server announces no player data to wait for.
class PlayersWithoutData : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    void OnInitialize() override { Enable(); }
};
} // namespace qmtest
