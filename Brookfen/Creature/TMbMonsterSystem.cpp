#include "Brookfen/Creature/TMbMonsterSystem.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

void TMbMsgMonsterPose::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOID, 32);
    pStream->WriteInt(m_iPoseState, 32);
}

BOOL TMbMsgMonsterPose::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iOID, 32) && pStream->ReadInt(m_iPoseState, 32);
}

void TMbMsgMonsterEffect::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOID, 32);
    pStream->WriteString(m_sEffect);
}

BOOL TMbMsgMonsterEffect::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iOID, 32) && pStream->ReadString(m_sEffect);
}

void TMbRegisterMonsterMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TMbMsgMonsterPose>);
    factory.Register(new GUtSerialFactEntryT<TMbMsgMonsterEffect>);
}

TMbMonsterSystem::TMbMonsterSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    TMbRegisterMonsterMsgs(GetMsgFactory());
}
