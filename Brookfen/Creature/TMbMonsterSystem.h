#pragma once
// The monster side's shared system: its message block and its two messages. The client's system adds
// the behaviour.
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

class GUtSerializableFactory;

// Server to client: a monster changes pose.
class TMbMsgMonsterPose : public GUtMsgT<TMbMsgMonsterPose, 11909, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOID = 0;
    int m_iPoseState = 0;
};

// Server to client: a monster shows an effect file.
class TMbMsgMonsterEffect : public GUtMsgT<TMbMsgMonsterEffect, 11910, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOID = 0;
    GUtString m_sEffect;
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
