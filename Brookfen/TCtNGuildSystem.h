#pragma once
// The second kind of guild, with its own requests and notices.
// Enabled by its first OnInitialize.
#include "Brookfen/TNGdGuildSystem.h"

class TCtNGuildSystem : public TNGdGuildSystem
{
  public:
    explicit TCtNGuildSystem(GDsApp* pApp);
    ~TCtNGuildSystem() override;

    void OnInitialize() override;
};
