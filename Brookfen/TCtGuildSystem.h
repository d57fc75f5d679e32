#pragma once
// The guild system: guild membership, ranks and the guild's requests.
// Enabled by its first OnInitialize.
#include "Brookfen/TGdGuildSystem.h"

class TCtGuildSystem : public TGdGuildSystem
{
  public:
    explicit TCtGuildSystem(GDsApp* pApp);
    ~TCtGuildSystem() override;

    void OnInitialize() override;
};
