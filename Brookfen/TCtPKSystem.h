#pragma once
// Player fights: challenges, duels and the PK scenes.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtPKSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13322,
        kLastMsgID = 13450,
    };

    explicit TCtPKSystem(GDsApp* pApp);
    ~TCtPKSystem() override;

    void OnInitialize() override;
};
