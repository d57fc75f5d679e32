#pragma once
// The monster side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TMbMonsterSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 11903,
        kLastMsgID = 12031,
    };

    explicit TMbMonsterSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
