#include "Brookfen/Social/TGpGroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"

// Every reader stops at its first failed read, a wrong type tag included, so no handler sees a message
// with fields left over from the previous one.

TGpGroupInfo::TGpGroupInfo() : m_iExpMode(0), m_iGroupID(0)
{
    for (int i = 0; i < kMaxMembers; ++i)
    {
        m_auMemberID[i] = 0;
        m_aiMemberValue[i] = 0;
    }
}

TGpGroupInfo::~TGpGroupInfo() = default;

TGpGroupInfo::TGpGroupInfo(const TGpGroupInfo& other) : TGpGroupInfo()
{
    *this = other;
}

TGpGroupInfo& TGpGroupInfo::operator=(const TGpGroupInfo& other)
{
    if (this == &other)
        return *this;
    m_iExpMode = other.m_iExpMode;
    m_sName = other.m_sName;
    m_iGroupID = other.m_iGroupID;
    for (int i = 0; i < kMaxMembers; ++i)
    {
        m_auMemberID[i] = other.m_auMemberID[i];
        m_aiMemberValue[i] = other.m_aiMemberValue[i];
        m_asMemberName[i] = other.m_asMemberName[i];
    }
    return *this;
}

int TGpGroupInfo::FindMember(unsigned int uOID) const
{
    for (int i = 0; i < kMaxMembers; ++i)
        if (m_auMemberID[i] == uOID)
            return i;
    return -1;
}

void TGpMsgC2GTest::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iTestValue, kGpOIDBits);
}

BOOL TGpMsgC2GTest::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iTestValue, kGpOIDBits);
}

void TGpMsgC2GCreate::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteString(m_sName);
    pStream->WriteInt(m_iExpMode, 32);
}

BOOL TGpMsgC2GCreate::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadString(m_sName) &&
           pStream->ReadInt(m_iExpMode, 32);
}

void TGpMsgC2GKick::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iMemberID, kGpOIDBits);
}

BOOL TGpMsgC2GKick::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iMemberID, kGpOIDBits);
}

void TGpMsgC2GInvite::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iPlayerID, kGpOIDBits);
}

BOOL TGpMsgC2GInvite::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iPlayerID, kGpOIDBits);
}

void TGpMsgC2GJoin::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iGroupID, 32);
    pStream->WriteInt(m_iAnswer, 32);
}

BOOL TGpMsgC2GJoin::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iGroupID, 32) &&
           pStream->ReadInt(m_iAnswer, 32);
}

void TGpMsgG2CUpdate::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_Info.m_iExpMode, 32);
    pStream->WriteString(m_Info.m_sName);
    pStream->WriteInt(m_Info.m_iGroupID, 32);
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
    {
        pStream->WriteInt((int)m_Info.m_auMemberID[i], kGpOIDBits);
        pStream->WriteInt(m_Info.m_aiMemberValue[i], 8);
        pStream->WriteString(m_Info.m_asMemberName[i]);
    }
}

BOOL TGpMsgG2CUpdate::SerializeFrom(GUtStream* pStream)
{
    if (!GUtRoutableMsgT::SerializeFrom(pStream) || !pStream->ReadInt(m_Info.m_iExpMode, 32) ||
        !pStream->ReadString(m_Info.m_sName) || !pStream->ReadInt(m_Info.m_iGroupID, 32))
        return FALSE;
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
    {
        int iID = 0;
        if (!pStream->ReadInt(iID, kGpOIDBits) || !pStream->ReadInt(m_Info.m_aiMemberValue[i], 8) ||
            !pStream->ReadString(m_Info.m_asMemberName[i]))
            return FALSE;
        m_Info.m_auMemberID[i] = (unsigned int)iID;
    }
    return TRUE;
}

void TGpMsgG2CDismiss::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iGroupID, 32);
}

BOOL TGpMsgG2CDismiss::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iGroupID, 32);
}

void TGpMsgG2CQuit::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iGroupID, 32);
    pStream->WriteInt(m_iMemberID, kGpOIDBits);
    pStream->WriteInt(m_iKicked, 32);
}

BOOL TGpMsgG2CQuit::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iGroupID, 32) &&
           pStream->ReadInt(m_iMemberID, kGpOIDBits) && pStream->ReadInt(m_iKicked, 32);
}

void TGpMsgG2CInvite::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteInt(m_iGroupID, 32);
    pStream->WriteString(m_sGroupName);
    pStream->WriteString(m_sInviterName);
}

BOOL TGpMsgG2CInvite::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iGroupID, 32) &&
           pStream->ReadString(m_sGroupName) && pStream->ReadString(m_sInviterName);
}

void TGpMsgG2CInviteResult::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteString(m_sPlayerName);
    pStream->WriteInt(m_iJoined, 32);
}

BOOL TGpMsgG2CInviteResult::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadString(m_sPlayerName) &&
           pStream->ReadInt(m_iJoined, 32);
}

void TGpMsgG2COutOfRange::SerializeTo(GUtStream* pStream)
{
    GUtRoutableMsgT::SerializeTo(pStream);
    pStream->WriteString(m_sPlayerName);
}

BOOL TGpMsgG2COutOfRange::SerializeFrom(GUtStream* pStream)
{
    return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadString(m_sPlayerName);
}

void TGpRegisterGroupMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CTest>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CUpdate>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CDismiss>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CQuit>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CInvite>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2CInviteResult>);
    factory.Register(new GUtSerialFactEntryT<TGpMsgG2COutOfRange>);
}
