#pragma once
// The party side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TGpGroupSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 19322,
        kLastMsgID = 19449,
    };

    explicit TGpGroupSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
