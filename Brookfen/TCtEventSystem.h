#pragma once
// The server's game events and their event screens.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtEventSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14354,
        kLastMsgID = 14482,
    };

    explicit TCtEventSystem(GDsApp* pApp);
    ~TCtEventSystem() override;

    void OnInitialize() override;
};
