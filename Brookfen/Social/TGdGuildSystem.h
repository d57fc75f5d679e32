#pragma once
// The guild side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/Client/TNwSubSystem.h"

class TGdGuildSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12677,
        kLastMsgID = 12805,
    };

    explicit TGdGuildSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
