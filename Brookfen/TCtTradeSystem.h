#pragma once
// The client's trade system: the one trade the own player can be in, with another player or an NPC.
#include "Brookfen/TTdTradeSystem.h"

class TCtTradeSystem : public TTdTradeSystem
{
  public:
    explicit TCtTradeSystem(GDsApp* pApp);
    ~TCtTradeSystem() override;

    void OnInitialize() override;
};
