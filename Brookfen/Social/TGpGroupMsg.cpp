/*
 * Gives the party record its empty state, copying and member search, and enters the seven received
 * party messages in a factory. A member's id, region value and name share one slot index across
 * three arrays, so copying keeps the slots in place.
 */
#include "Brookfen/Social/TGpGroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"

TGpGroupInfo::TGpGroupInfo() : m_iExpMode(0), m_iGroupID(0)
{
    for (int i = 0; i < kMaxMembers; ++i)
    {
        m_auMemberID[i] = 0;
        m_aiMemberValue[i] = 0;
    }
}

TGpGroupInfo::~TGpGroupInfo() = default;

// Builds an empty record first and then assigns, so the list of copied fields stands only in
// operator=.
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
    // Returns the first match. An id of 0 finds the first empty slot, or -1 in a full party.
    for (int i = 0; i < kMaxMembers; ++i)
        if (m_auMemberID[i] == uOID)
            return i;
    return -1;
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
