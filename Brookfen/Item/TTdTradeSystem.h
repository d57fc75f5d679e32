#pragma once
// The trade side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/Client/TNwSubSystem.h"

class TTdTradeSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12935,
        kLastMsgID = 13063,
    };

    explicit TTdTradeSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
