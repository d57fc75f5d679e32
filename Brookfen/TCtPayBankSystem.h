#pragma once
// The pay bank, where bought items wait until they are taken out.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtPayBankSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14612,
        kLastMsgID = 14740,
    };

    explicit TCtPayBankSystem(GDsApp* pApp);
    ~TCtPayBankSystem() override;

    void OnInitialize() override;
};
