#pragma once
// The pet side's shared system: its message block. The client's system adds the behaviour.
#include "Brookfen/TNwSubSystem.h"

class TMbPetSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13967,
        kLastMsgID = 14095,
    };

    explicit TMbPetSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}
};
