#pragma once
// The pet side's shared system: its message block and the received pet messages. The client's system
// adds the behaviour.
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Creature/TPtPetMsg.h"

class TMbPetSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13967,
        kLastMsgID = 14095,
    };

    explicit TMbPetSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
    {
        TPtRegisterPetMsgs(GetMsgFactory());
    }
};
