#pragma once
// The tips shown to new players as they meet things for the first time.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtNewPlayerTipSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14225,
        kLastMsgID = 14353,
    };

    explicit TCtNewPlayerTipSystem(GDsApp* pApp);
    ~TCtNewPlayerTipSystem() override;

    void OnInitialize() override;
};
