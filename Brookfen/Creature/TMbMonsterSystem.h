#pragma once
// The monster side's shared system: its message block and its two messages. The client's system adds
// the behaviour.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Creature/TMbUnitMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

class GUtSerializableFactory;

// Server to client: a monster changes pose.
class TMbMsgMonsterPose : public TCtFieldsMsgT<TMbMsgMonsterPose, TMbPoseFields, 11909, 128, TRUE>
{
};

// Server to client: a monster shows an effect file.
class TMbMsgMonsterEffect : public TCtFieldsMsgT<TMbMsgMonsterEffect, TMbEffectFields, 11910, 128, TRUE>
{
};

void TMbRegisterMonsterMsgs(GUtSerializableFactory& factory);

class TMbMonsterSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 11903,
        kLastMsgID = 12031,
    };

    explicit TMbMonsterSystem(GDsApp* pApp);
};
