#include "Brookfen/Creature/TMbNPCSystem.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

void TMbNPCPose::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOID, 32);
    pStream->WriteInt(m_iPoseState, 32);
}

BOOL TMbNPCPose::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iOID, 32) && pStream->ReadInt(m_iPoseState, 32);
}

void TMbMsgNPCEffect::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOID, 32);
    pStream->WriteString(m_sEffect);
}

BOOL TMbMsgNPCEffect::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iOID, 32) && pStream->ReadString(m_sEffect);
}

void TMbRegisterNPCMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TMbNPCPose>);
    factory.Register(new GUtSerialFactEntryT<TMbMsgNPCEffect>);
}

TMbNPCSystem::TMbNPCSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TMbRegisterNPCMsgs(GetMsgFactory());
}
