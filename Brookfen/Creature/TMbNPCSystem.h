#pragma once
// The NPC side's shared system: its message block and its two messages. The client's system adds the
// behaviour.
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

class GUtSerializableFactory;

// Server to client: an NPC changes pose.
class TMbNPCPose : public GUtMsgT<TMbNPCPose, 12038, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOID = 0;
    int m_iPoseState = 0;
};

// Server to client: an NPC shows an effect file.
class TMbMsgNPCEffect : public GUtMsgT<TMbMsgNPCEffect, 12039, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOID = 0;
    GUtString m_sEffect;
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
