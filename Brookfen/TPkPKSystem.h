#pragma once
// The player-fight side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TPkPKSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13322,
        kLastMsgID = 13450,
    };

    explicit TPkPKSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
