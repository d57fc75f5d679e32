#pragma once
// The party system: the own party, its members and the invitations.
// Enabled by its first OnInitialize.
#include "Brookfen/TGpGroupSystem.h"

class TCtGroupSystem : public TGpGroupSystem
{
  public:
    explicit TCtGroupSystem(GDsApp* pApp);
    ~TCtGroupSystem() override;

    void OnInitialize() override;
};
