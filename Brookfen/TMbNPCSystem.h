#pragma once
// The NPC side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TMbNPCSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12032,
        kLastMsgID = 12160,
    };

    explicit TMbNPCSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
