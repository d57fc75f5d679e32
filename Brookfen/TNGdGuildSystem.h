#pragma once
// The second guild kind's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TNGdGuildSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13709,
        kLastMsgID = 13837,
    };

    explicit TNGdGuildSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
