#pragma once
// The NPC side's shared system: its message block and its two messages. The client's system adds the
// behaviour.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Creature/TMbUnitMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

class GUtSerializableFactory;

// Server to client: an NPC changes pose.
class TMbNPCPose : public TCtFieldsMsgT<TMbNPCPose, TMbPoseFields, 12038, 128, TRUE>
{
};

// Server to client: an NPC shows an effect file.
class TMbMsgNPCEffect : public TCtFieldsMsgT<TMbMsgNPCEffect, TMbEffectFields, 12039, 128, TRUE>
{
};

void TMbRegisterNPCMsgs(GUtSerializableFactory& factory);

class TMbNPCSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12032,
        kLastMsgID = 12160,
    };

    explicit TMbNPCSystem(GDsApp* pApp);
};
