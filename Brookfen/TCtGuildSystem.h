#pragma once
// The guild system: guild membership, ranks and the guild's requests.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtGuildSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12677,
        kLastMsgID = 12805,
    };

    explicit TCtGuildSystem(GDsApp* pApp);
    ~TCtGuildSystem() override;

    void OnInitialize() override;
};
