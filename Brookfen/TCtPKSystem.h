#pragma once
// Player fights: challenges, duels and the PK scenes.
// Enabled by its first OnInitialize.
#include "Brookfen/TPkPKSystem.h"

class TCtPKSystem : public TPkPKSystem
{
  public:
    explicit TCtPKSystem(GDsApp* pApp);
    ~TCtPKSystem() override;

    void OnInitialize() override;
};
