#pragma once
// The item mall: the account's market money, the goods catalogue and the cart.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtMarketSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13838,
        kLastMsgID = 13966,
    };

    explicit TCtMarketSystem(GDsApp* pApp);
    ~TCtMarketSystem() override;

    void OnInitialize() override;
};
