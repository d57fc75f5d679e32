#pragma once
// The client's trade system: the one trade the own player can be in, with another player or an NPC.
#include "Brookfen/TNwSubSystem.h"

class TCtTradeSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12935,
        kLastMsgID = 13063,
    };

    explicit TCtTradeSystem(GDsApp* pApp);
    ~TCtTradeSystem() override;

    void OnInitialize() override;
};
