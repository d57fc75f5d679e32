#pragma once
// The party messages. All are routable: route word 1 is the route id (always sent 0), route word 2 the
// sender's object id; the words and every field keep the stream's typed framing. Requests 15226-15232 go
// to the server, notices 19323-19329 come from it.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Social/TGpGroupInfo.h"
#include "KLib/Utility/GUtMsg.h"

class GUtSerializableFactory;

// Object ids take 25 bits.
enum
{
    kGpOIDBits = 25,
};

// The route words, then the class's `Fields` (the body that follows), a read stopping at its first
// failed field, a wrong type tag included.
#define TGP_GROUP_MSG_FIELDS                                                                                 \
    void SerializeTo(GUtStream* pStream) override                                                            \
    {                                                                                                        \
        GUtRoutableMsgT::SerializeTo(pStream);                                                               \
        TCtWriteFields(*this, pStream, FALSE);                                                               \
    }                                                                                                        \
    BOOL SerializeFrom(GUtStream* pStream) override                                                          \
    {                                                                                                        \
        return GUtRoutableMsgT::SerializeFrom(pStream) && TCtReadFields(*this, pStream, FALSE);              \
    }                                                                                                        \
    template <class A> void Fields(A& a)

class TGpMsgC2GTest : public GUtRoutableMsgT<TGpMsgC2GTest, 15226, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS { a.Int(m_iTestValue, kGpOIDBits); }
    int m_iTestValue = 0;
};

class TGpMsgC2GCreate : public GUtRoutableMsgT<TGpMsgC2GCreate, 15227, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Str(m_sName);
        a.Int(m_iExpMode, 32);
    }
    GUtString m_sName;
    int m_iExpMode = 0;
};

class TGpMsgC2GDismiss : public GUtRoutableMsgT<TGpMsgC2GDismiss, 15228, 128>
{
};

class TGpMsgC2GKick : public GUtRoutableMsgT<TGpMsgC2GKick, 15229, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS { a.Int(m_iMemberID, kGpOIDBits); }
    int m_iMemberID = 0;
};

class TGpMsgC2GQuit : public GUtRoutableMsgT<TGpMsgC2GQuit, 15230, 128>
{
};

class TGpMsgC2GInvite : public GUtRoutableMsgT<TGpMsgC2GInvite, 15231, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS { a.Int(m_iPlayerID, kGpOIDBits); }
    int m_iPlayerID = 0;
};

class TGpMsgC2GJoin : public GUtRoutableMsgT<TGpMsgC2GJoin, 15232, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Int(m_iGroupID, 32);
        a.Int(m_iAnswer, 32);
    }
    int m_iGroupID = 0;
    // 1 accept, 0 refuse.
    int m_iAnswer = 0;
};

class TGpMsgG2CTest : public GUtRoutableMsgT<TGpMsgG2CTest, 19323, 128>
{
};

// The members travel interleaved (id, value, name per slot); free slots are 0, 0, "".
class TGpMsgG2CUpdate : public GUtRoutableMsgT<TGpMsgG2CUpdate, 19324, 4096>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Int(m_Info.m_iExpMode, 32);
        a.Str(m_Info.m_sName);
        a.Int(m_Info.m_iGroupID, 32);
        for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        {
            a.UInt(m_Info.m_auMemberID[i], kGpOIDBits);
            a.Int(m_Info.m_aiMemberValue[i], 8);
            a.Str(m_Info.m_asMemberName[i]);
        }
    }
    TGpGroupInfo m_Info;
};

class TGpMsgG2CDismiss : public GUtRoutableMsgT<TGpMsgG2CDismiss, 19325, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS { a.Int(m_iGroupID, 32); }
    int m_iGroupID = 0;
};

class TGpMsgG2CQuit : public GUtRoutableMsgT<TGpMsgG2CQuit, 19326, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Int(m_iGroupID, 32);
        a.Int(m_iMemberID, kGpOIDBits);
        a.Int(m_iKicked, 32);
    }
    int m_iGroupID = 0;
    int m_iMemberID = 0;
    int m_iKicked = 0;
};

class TGpMsgG2CInvite : public GUtRoutableMsgT<TGpMsgG2CInvite, 19327, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Int(m_iGroupID, 32);
        a.Str(m_sGroupName);
        a.Str(m_sInviterName);
    }
    int m_iGroupID = 0;
    GUtString m_sGroupName;
    GUtString m_sInviterName;
};

class TGpMsgG2CInviteResult : public GUtRoutableMsgT<TGpMsgG2CInviteResult, 19328, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS
    {
        a.Str(m_sPlayerName);
        a.Int(m_iJoined, 32);
    }
    GUtString m_sPlayerName;
    int m_iJoined = 0;
};

class TGpMsgG2COutOfRange : public GUtRoutableMsgT<TGpMsgG2COutOfRange, 19329, 128>
{
  public:
    TGP_GROUP_MSG_FIELDS { a.Str(m_sPlayerName); }
    GUtString m_sPlayerName;
};

#undef TGP_GROUP_MSG_FIELDS

// The seven server-to-client prototypes, in the order the party system registers them.
void TGpRegisterGroupMsgs(GUtSerializableFactory& factory);
