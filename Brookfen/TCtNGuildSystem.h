#pragma once
// The second kind of guild, with its own requests and notices.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtNGuildSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13709,
        kLastMsgID = 13837,
    };

    explicit TCtNGuildSystem(GDsApp* pApp);
    ~TCtNGuildSystem() override;

    void OnInitialize() override;
};
