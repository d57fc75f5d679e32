#pragma once
// The party system: the own party, its members and the invitations.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtGroupSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 19322,
        kLastMsgID = 19449,
    };

    explicit TCtGroupSystem(GDsApp* pApp);
    ~TCtGroupSystem() override;

    void OnInitialize() override;
};
