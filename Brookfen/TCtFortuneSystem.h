#pragma once
// The fortune boxes and their prizes.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

class TCtFortuneSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14741,
        kLastMsgID = 14869,
    };

    explicit TCtFortuneSystem(GDsApp* pApp);
    ~TCtFortuneSystem() override;

    void OnInitialize() override;
};
