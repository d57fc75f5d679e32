#pragma once
// The player-fight side's shared system: its message block and the factory entries of every PK message.
// The client's system adds the behaviour.
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Fight/TPkPKSystemMsg.h"

class TPkPKSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 13322,
        kLastMsgID = 13450,
    };

    explicit TPkPKSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
    {
        TPkRegisterPKMsgs(GetMsgFactory());
    }
};
