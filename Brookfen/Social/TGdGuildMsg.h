/*
 * Lays out the body of each guild message as a list of calls on an archive, which writes the
 * members when sending and fills them when reading, so the order of the calls is the order on the
 * wire. Where part of a body is optional, the count or flag that decides is handled first and
 * tested afterwards, which works in both directions. A concrete class hands GUtMsgT itself, its
 * message id and, where the default does not serve, a size. TGdRegisterGuildMsgs then makes the
 * received classes known to a factory.
 */
#pragma once
// The guild messages with the region server (ids 12677 to 12735). Every body except the empty
// TGdMsgOpenCreateGuildUi is plain: the kind tags are off and each field is exactly its bits. Player
// object ids take 25 bits, guild ids 32. One field list serves both directions, so reader and writer
// cannot drift apart; a read stops at its first failed field and the message is then dropped.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Social/TGdGuildMemberData.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

// The factory is only passed by reference here, so this declaration is enough and the serializer
// header is needed just in the .cpp file.
class GUtSerializableFactory;

enum
{
    // 24 * 24 pixels of 3 bytes make 1728. The constant sizes the message arrays as well as the
    // cache records, so pixels can be copied whole between them; changing it changes the wire
    // format too.
    GD_ICON_PIXEL_BYTES = 1728,
    // Room for the 32 characters and no terminating zero, so a digest has to be copied and
    // compared by length and not as a C string.
    GD_ICON_DIGEST_BYTES = 32,
    // The largest number five bits hold, which is the width of the row count in
    // TGdMsgEnthuListGetRC; a higher limit needs a wider count.
    GD_ENTHU_MAX_ENTRIES = 31,
};

// A message the second guild kind sends with the same fields has its list in a template (the class name
// with a T) that each kind's class names itself, its id and its size in.

// ---------------------------------------------------------------------------------------------------------
// Client to server.

template <class T, int ID, int SIZE = 128> class TGdMsgAskCreateGuildT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // 25 bits hold object ids up to 33554431. The width must match the one the server uses,
        // because every later field starts where this one ends.
        a.Int(m_iOID, 25);
        a.Str(m_sName);
    }
    int m_iOID = 0;
    GUtString m_sName;
};
class TGdMsgAskCreateGuild : public TGdMsgAskCreateGuildT<TGdMsgAskCreateGuild, 12678>
{
};

// The value is the pending inviter, 0 at start-up.
template <class T, int ID, int SIZE = 128> class TGdMsgAskNewDataT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iValue, 25); }
    int m_iValue = 0;
};
class TGdMsgAskNewData : public TGdMsgAskNewDataT<TGdMsgAskNewData, 12680>
{
};

// Sent with the pending inviter and the invited player; received with the inviter first.
template <class T, int ID, int SIZE = 128> class TGdMsgInviteJoinT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iInviterID, 25);
        a.Int(m_iTargetID, 25);
    }
    int m_iInviterID = 0;
    int m_iTargetID = 0;
};
class TGdMsgInviteJoin : public TGdMsgInviteJoinT<TGdMsgInviteJoin, 12683>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgAgreeInviteT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // The inviter goes first here, unlike in the lists that open with m_iOID. Both ids are 25
        // bits wide, so swapping them would still read without an error and only mix up the two
        // players.
        a.Int(m_iInviterID, 25);
        a.Int(m_iOID, 25);
    }
    int m_iInviterID = 0;
    int m_iOID = 0;
};
class TGdMsgAgreeInvite : public TGdMsgAgreeInviteT<TGdMsgAgreeInvite, 12685>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgKickMemberT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // The guild id leads this list and is wider than the player ids: 32 + 25 + 25 + 5 = 87
        // bits in all.
        a.Int(m_iGuildID, 32);
        a.Int(m_iOID, 25);
        a.Int(m_iMemberID, 25);
        // Five bits hold page values 0 to 31. A full guild of 128 members at 8 to a page needs 16
        // pages, so the width leaves room.
        a.Int(m_iPage, 5);
    }
    int m_iGuildID = 0;
    int m_iOID = 0;
    int m_iMemberID = 0;
    int m_iPage = 0;
};
class TGdMsgKickMember : public TGdMsgKickMemberT<TGdMsgKickMember, 12689>
{
};

// Sent: the inviter refused; received: the player who refused.
template <class T, int ID, int SIZE = 128> class TGdMsgRejectInviteT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPlayerID, 25); }
    int m_iPlayerID = 0;
};
class TGdMsgRejectInvite : public TGdMsgRejectInviteT<TGdMsgRejectInvite, 12690>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgUpdateRedoubtT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Str(m_sRedoubt);
    }
    int m_iOID = 0;
    GUtString m_sRedoubt;
};
class TGdMsgUpdateRedoubt : public TGdMsgUpdateRedoubtT<TGdMsgUpdateRedoubt, 12691>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgUpdateTopicAndBulletinT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Str(m_sTopic);
        a.Str(m_sBulletin);
    }
    int m_iOID = 0;
    GUtString m_sTopic;
    GUtString m_sBulletin;
};
// Two texts travel in one body, so this class passes a size of 1024; the template's own default
// stays 128 for a class that names none.
class TGdMsgUpdateTopicAndBulletin : public TGdMsgUpdateTopicAndBulletinT<TGdMsgUpdateTopicAndBulletin, 12692, 1024>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgAskMemberDataT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iPage, 5);
    }
    int m_iOID = 0;
    int m_iPage = 0;
};
class TGdMsgAskMemberData : public TGdMsgAskMemberDataT<TGdMsgAskMemberData, 12693>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgChangePositionT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iMemberID, 25);
        // Two bits hold 0 to 3, which covers the codes 0 leader, 1 cadre and 2 member. A value of
        // 3 fits the field but has no name in the position enum, and a fifth code would need a
        // wider field.
        a.Int(m_iPosition, 2);
    }
    int m_iOID = 0;
    int m_iMemberID = 0;
    int m_iPosition = 0;
};
class TGdMsgChangePosition : public TGdMsgChangePositionT<TGdMsgChangePosition, 12694>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgChangeLeaderT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iNewLeaderID, 25);
    }
    int m_iOID = 0;
    int m_iNewLeaderID = 0;
};
class TGdMsgChangeLeader : public TGdMsgChangeLeaderT<TGdMsgChangeLeader, 12696>
{
};

class TGdMsgExitGuild : public GUtMsgT<TGdMsgExitGuild, 12698>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iPage, 5);
    }
    int m_iOID = 0;
    int m_iPage = 0;
};

template <class T, int ID, int SIZE = 128> class TGdMsgAskGuildAllDataT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iValue, 32);
    }
    int m_iOID = 0;
    int m_iValue = 0;
};
class TGdMsgAskGuildAllData : public TGdMsgAskGuildAllDataT<TGdMsgAskGuildAllData, 12700>
{
};

class TGdMsgUpdateAidRate : public GUtMsgT<TGdMsgUpdateAidRate, 12708>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, 25);
        // Eight bits hold 0 to 255 while an aid rate runs from 0 to 50, so the width does not keep
        // the range; whoever fills the member has to.
        a.Int(m_iAidRate, 8);
    }
    int m_iPlayerID = 0;
    int m_iAidRate = 0;
};

class TGdMsgUpdateGuildIconRequest : public GUtMsgT<TGdMsgUpdateGuildIconRequest, 12712, 256>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iHasIcon, 1);
        // The digest is sent whatever m_iHasIcon says, so the body is always 25 + 1 + 256 = 282
        // bits. With no icon the array's initial zeros go out unless something else was put there.
        a.Bytes(m_acDigest, GD_ICON_DIGEST_BYTES);
    }
    int m_iOID = 0;
    int m_iHasIcon = 0;
    char m_acDigest[GD_ICON_DIGEST_BYTES] = {};
};

class TGdMsgUpdateGuildIcon : public GUtMsgT<TGdMsgUpdateGuildIcon, 12714, 2048>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, 25);
        // The pixels go as raw bytes with no length in front, so both sides must agree on 1728.
        // The body is 25 + 13824 = 13849 bits, about 1732 bytes, hence a size far above the
        // default.
        a.Bytes(m_acPixels, GD_ICON_PIXEL_BYTES);
    }
    int m_iPlayerID = 0;
    char m_acPixels[GD_ICON_PIXEL_BYTES] = {};
};

// The digest follows only when the flag is 1.
class TGdMsgGetGuildIconData : public GUtMsgT<TGdMsgGetGuildIconData, 12716>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iGuildID, 32);
        a.Int(m_iHasDigest, 1);
        // The flag has to be handled before this test, since on reading it holds its received
        // value only from then on. The body is 58 bits without the digest and 314 with it. When no
        // digest follows, a read leaves m_acDigest as it was.
        if (m_iHasDigest == 1)
            a.Bytes(m_acDigest, GD_ICON_DIGEST_BYTES);
    }
    int m_iOID = 0;
    int m_iGuildID = 0;
    int m_iHasDigest = 0;
    char m_acDigest[GD_ICON_DIGEST_BYTES] = {};
};

class TGdMsgEnthuListGetCR : public GUtMsgT<TGdMsgEnthuListGetCR, 12718, 1024>
{
  public:
    // The request has no fields; the cast only keeps the compiler from warning about the unused
    // archive.
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class TGdMsgEnthuJoinRequestCR : public GUtMsgT<TGdMsgEnthuJoinRequestCR, 12722, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // Guild and leader are the same pair of ids, in the same widths, that a TGdEnthuGuildEntry
        // row carries, so a request can be filled straight from a list row.
        a.Int(m_iGuildID, 32);
        a.Int(m_iLeaderID, 25);
        a.Str(m_sText);
    }
    int m_iGuildID = 0;
    int m_iLeaderID = 0;
    GUtString m_sText;
};

class TGdMsgEnthuJoinReplyCR : public GUtMsgT<TGdMsgEnthuJoinReplyCR, 12726, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iAccept, 1);
        // Names the applicant being answered, in the same width as m_iApplicantID of
        // TGdMsgEnthuJoinRequestRC.
        a.Int(m_iApplicantID, 25);
    }
    int m_iAccept = 0;
    int m_iApplicantID = 0;
};

class TGdMsgEnthuSettingCR : public GUtMsgT<TGdMsgEnthuSettingCR, 12730, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iFlag, 1);
        a.Str(m_sText);
    }
    int m_iFlag = 0;
    GUtString m_sText;
};

class TGdMsgEnthuSettingGetCR : public GUtMsgT<TGdMsgEnthuSettingGetCR, 12734, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

// ---------------------------------------------------------------------------------------------------------
// Server to client.

// No field, and the stream is not touched at all.
class TGdMsgOpenCreateGuildUi : public GUtMsgT<TGdMsgOpenCreateGuildUi, 12677>
{
  public:
    // Both methods are written out in place of a field list. Neither uses its stream, and reading
    // reports success because there is nothing that could fail.
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};

class TGdMsgCreateGuildResult : public GUtMsgT<TGdMsgCreateGuildResult, 12679>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue1, 25);
        a.Int(m_iValue2, 32);
        a.Int(m_iResult, 3);
        a.Str(m_sText);
        a.Int(m_iValue3, 8);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iResult = 0;
    GUtString m_sText;
    int m_iValue3 = 0;
};

class TGdMsgGuildInfoData : public GUtMsgT<TGdMsgGuildInfoData, 12681, 2048>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Str(m_sGuildName);
        a.Str(m_sLeaderName);
        a.Str(m_sRedoubt);
        a.Str(m_sTopic);
        a.Str(m_sBulletin);
        // The five strings before this vary in length, so the numbers have no fixed bit offset and
        // can only be reached by reading everything ahead of them in order.
        a.Int(m_iOnlineCount, 8);
        a.Int(m_iMemberCount, 8);
        a.Int(m_iAverageH, 8);
        a.Int(m_iAverageR, 8);
        a.Int(m_iLevel, 8);
        // All 32 bits land in a signed int, so a large experience shows as negative: 3000000000 is
        // held as -1294967296. TGdGuildExpPercent casts it back to unsigned, and other users of
        // the value must do likewise.
        a.Int(m_iExp, 32);
        a.Int(m_iPosition, 2);
    }
    int m_iValue = 0;
    GUtString m_sGuildName;
    GUtString m_sLeaderName;
    GUtString m_sRedoubt;
    GUtString m_sTopic;
    GUtString m_sBulletin;
    int m_iOnlineCount = 0;
    int m_iMemberCount = 0;
    int m_iAverageH = 0;
    int m_iAverageR = 0;
    int m_iLevel = 0;
    int m_iExp = 0;
    int m_iPosition = 0;
};

// One page of members; only a count of 1 to 8 is followed by members.
class TGdMsgGuildMemberData : public GUtMsgT<TGdMsgGuildMemberData, 12682, 2048>
{
  public:
    enum
    {
        // Width of the job and second-level fields.
        kJobBits = 8,
        kSubLevelBits = 8,
    };
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iCount, 4);
        a.Int(m_iValue, 25);
        // Four bits can carry a count up to 15, but m_Members has 8 places. This test keeps the
        // loop inside the array: a count of 9 ends the list after m_iValue, on writing as well as
        // on reading.
        if (!HasMembers())
            return;
        for (int i = 0; i < m_iCount; ++i)
        {
            TGdGuildMemberData& m = m_Members[i];
            // The wire order differs from the order of the members in TGdGuildMemberData: second
            // level, gender and aid rate come before the region. The factor m_fAidRate is not
            // sent, so a read leaves it alone and the receiver has to derive it from m_iAidRate,
            // such as 25 to 0.25.
            a.Int(m.m_iID, 25);
            a.Str(m.m_sName);
            a.Int(m.m_iPosition, 2);
            a.Int(m.m_iJob, kJobBits);
            a.Int(m.m_iLevel, 8);
            a.Int(m.m_iSubLevel, kSubLevelBits);
            a.Int(m.m_iGender, 2);
            a.Int(m.m_iAidRate, 8);
            a.Int(m.m_iRegion, 8);
            a.Int(m.m_iRegionNameIndex, 2);
            a.Int(m.m_iOnline, 1);
        }
    }
    // Depends on m_iCount alone, so during a read it is valid only once the count has been taken
    // from the stream. Code that walks m_Members should take its limit from MemberCount, because
    // m_iCount keeps the raw value even when it is out of range.
    BOOL HasMembers() const { return m_iCount >= 1 && m_iCount <= GD_GUILD_PAGE_MEMBERS ? TRUE : FALSE; }
    // The members the page carries: 0 for a count outside 1 to 8.
    int MemberCount() const { return HasMembers() ? m_iCount : 0; }

    int m_iCount = 0;
    int m_iValue = 0;
    TGdGuildMemberData m_Members[GD_GUILD_PAGE_MEMBERS];
};

template <class T, int ID, int SIZE = 128> class TGdMsgInviteJoinErrorT : public GUtMsgT<T, ID, SIZE>
{
  public:
    // Only a code from 0 to 3 arrives, with no player id, so the receiver cannot tell from the
    // message which invitation it answers.
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iCode, 2); }
    int m_iCode = 0;
};
class TGdMsgInviteJoinError : public TGdMsgInviteJoinErrorT<TGdMsgInviteJoinError, 12684>
{
};

template <class T, int ID, int SIZE = 128> class TGdMsgJoinGuildErrorMsgT : public GUtMsgT<T, ID, SIZE>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iCode, 2);
    }
    int m_iValue = 0;
    int m_iCode = 0;
};
class TGdMsgJoinGuildErrorMsg : public TGdMsgJoinGuildErrorMsgT<TGdMsgJoinGuildErrorMsg, 12686>
{
};

class TGdMsgJoinGuildSuccess : public GUtMsgT<TGdMsgJoinGuildSuccess, 12687>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue1, 25);
        a.Int(m_iValue2, 25);
        a.Int(m_iValue3, 32);
        a.Int(m_iKind, 2);
        a.Str(m_sText);
        a.Int(m_iValue4, 8);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iKind = 0;
    GUtString m_sText;
    int m_iValue4 = 0;
};

class TGdMsgChangePositionResult : public GUtMsgT<TGdMsgChangePositionResult, 12695>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iMemberID, 25);
        a.Int(m_iPosition, 2);
        a.Int(m_iResult, 3);
    }
    int m_iValue = 0;
    int m_iMemberID = 0;
    int m_iPosition = 0;
    int m_iResult = 0;
};

class TGdMsgChangeLeaderSuccess : public GUtMsgT<TGdMsgChangeLeaderSuccess, 12697>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iOldLeaderID, 25);
        a.Int(m_iNewLeaderID, 25);
        // The name comes along with the id, so the receiver needs no member page at hand to know
        // it.
        a.Str(m_sNewLeaderName);
    }
    int m_iValue = 0;
    int m_iOldLeaderID = 0;
    int m_iNewLeaderID = 0;
    GUtString m_sNewLeaderName;
};

class TGdMsgExitGuildResult : public GUtMsgT<TGdMsgExitGuildResult, 12699>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iResult, 2);
    }
    int m_iValue = 0;
    int m_iResult = 0;
};

class TGdMsgKickMemberSuccess : public GUtMsgT<TGdMsgKickMemberSuccess, 12701>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        // In spite of the class name the body carries a two-bit result, so the arrival of the
        // message alone does not say how the kick ended.
        a.Int(m_iResult, 2);
    }
    int m_iValue = 0;
    int m_iResult = 0;
};

// Another member left, was kicked or joined.
template <class T, int ID> class TGdMsgMemberNameT : public GUtMsgT<T, ID>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Str(m_sName);
    }
    int m_iValue = 0;
    GUtString m_sName;
};

// The next three classes have the same body, and only the message id tells which of the events
// took place; they must stay separate types with separate ids.
class TGdMsgMemberExitGuild : public TGdMsgMemberNameT<TGdMsgMemberExitGuild, 12705>
{
};
class TGdMsgKickOtherMember : public TGdMsgMemberNameT<TGdMsgKickOtherMember, 12706>
{
};
class TGdMsgAddOtherMember : public TGdMsgMemberNameT<TGdMsgAddOtherMember, 12707>
{
};

class TGdMsgUpdateAidRateResult : public GUtMsgT<TGdMsgUpdateAidRateResult, 12709>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iAidRate, 8);
        a.Int(m_iSuccess, 1);
    }
    int m_iValue = 0;
    int m_iAidRate = 0;
    int m_iSuccess = 0;
};

class TGdMsgGuildLevelUp : public GUtMsgT<TGdMsgGuildLevelUp, 12711>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iGuildID, 32);
        // Level and experience arrive together, and both are needed at once: the experience is
        // measured against the need in the table row of its own level. The body has a fixed length
        // of 97 bits.
        a.Int(m_iLevel, 8);
        a.Int(m_iExp, 32);
    }
    int m_iOID = 0;
    int m_iGuildID = 0;
    int m_iLevel = 0;
    int m_iExp = 0;
};

class TGdMsgUpdateGuildIconRequestResult : public GUtMsgT<TGdMsgUpdateGuildIconRequestResult, 12713, 256>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iResult, 8);
        a.Int(m_iFlag, 1);
        // Sent whatever the result and flag are, unlike the digest in TGdMsgGetGuildIconData, so
        // the body is always 290 bits.
        a.Bytes(m_acDigest, GD_ICON_DIGEST_BYTES);
    }
    int m_iOID = 0;
    int m_iResult = 0;
    int m_iFlag = 0;
    char m_acDigest[GD_ICON_DIGEST_BYTES] = {};
};

class TGdMsgUpdateGuildIconResult : public GUtMsgT<TGdMsgUpdateGuildIconResult, 12715>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iOID, 25);
        a.Int(m_iSuccess, 1);
    }
    int m_iOID = 0;
    int m_iSuccess = 0;
};

// The pixels follow only with error flag 0 and has-icon flag 1.
class TGdMsgGuildIconData : public GUtMsgT<TGdMsgGuildIconData, 12717, 2048>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iGuildID, 32);
        a.Int(m_iError, 1);
        a.Int(m_iHasIcon, 1);
        // Error and icon flag must both be handled before this test. Without pixels the body ends
        // after 59 bits and m_acPixels keeps its former content, so a receiver has to ask
        // HasPixels before using the array.
        if (HasPixels())
            a.Bytes(m_acPixels, GD_ICON_PIXEL_BYTES);
    }
    BOOL HasPixels() const { return m_iError == 0 && m_iHasIcon == 1 ? TRUE : FALSE; }
    int m_iValue = 0;
    int m_iGuildID = 0;
    int m_iError = 0;
    int m_iHasIcon = 0;
    char m_acPixels[GD_ICON_PIXEL_BYTES] = {};
};

// A row of the mentor-brigade list.
struct TGdEnthuGuildEntry
{
    int m_iGuildID = 0;
    int m_iLeaderID = 0;
    GUtString m_sText[3];

    // A row is not a message and has no id of its own. Taking the archive as a template parameter
    // lets the list message run the same code for writing and for reading. The order here is the
    // wire order of a row.
    template <class A> void Fields(A& a)
    {
        a.Int(m_iGuildID, 32);
        a.Int(m_iLeaderID, 25);
        for (GUtString& s : m_sText)
            a.Str(s);
    }
};

class TGdMsgEnthuListGetRC : public GUtMsgT<TGdMsgEnthuListGetRC, 12720, 32768>
{
  public:
    enum
    {
        // The least a row can take: 32 bits of guild id, 25 of leader id and 11 for each of the
        // three strings, 90 in all. It has to follow any change to the fields of
        // TGdEnthuGuildEntry.
        kMinEntryBits = 32 + 25 + 3 * 11,
    };
    TCT_MSG_FIELDS(TRUE)
    {
        // Each message shows only its own rows.
        if constexpr (A::kReading)
            m_Entries.clear();
        a.Int(m_iResult, 8);
        // More than 31 rows do not fit the count; the stream reports the width error.
        int iCount = (int)m_Entries.size();
        // On writing, iCount goes in as the number of rows; on reading, it comes out as the
        // received number. If the count fails, no row is handled.
        if (!a.Count(iCount, 5, kMinEntryBits, GD_ENTHU_MAX_ENTRIES, "TGdMsgEnthuListGetRC"))
            return;
        // Reading appends a fresh row and fills it in place, and stops as soon as the archive is
        // no longer good, so a large count on a short body does not go on adding empty rows. The
        // row that failed stays in the vector, which is why a message whose read failed must not
        // be used.
        if constexpr (A::kReading)
            for (int i = 0; i < iCount && a.Good(); ++i)
                m_Entries.emplace_back().Fields(a);
        else
            for (TGdEnthuGuildEntry& e : m_Entries)
                e.Fields(a);
    }

    int m_iResult = 0;
    std::vector<TGdEnthuGuildEntry> m_Entries;
};

class TGdMsgEnthuJoinRequestRC : public GUtMsgT<TGdMsgEnthuJoinRequestRC, 12725, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // The result comes first but decides nothing about the layout: applicant, values and text
        // follow for every result.
        a.Int(m_iResult, 8);
        a.Int(m_iApplicantID, 25);
        a.Str(m_sApplicantName);
        a.Int(m_iValue1, 25);
        a.Int(m_iValue2, 32);
        a.Str(m_sText);
    }
    int m_iResult = 0;
    int m_iApplicantID = 0;
    GUtString m_sApplicantName;
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    GUtString m_sText;
};

class TGdMsgEnthuJoinReplyRC : public GUtMsgT<TGdMsgEnthuJoinReplyRC, 12729, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iResult, 8);
        a.Int(m_iAccepted, 1);
    }
    int m_iResult = 0;
    int m_iAccepted = 0;
};

class TGdMsgEnthuSettingRC : public GUtMsgT<TGdMsgEnthuSettingRC, 12733, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iResult, 8); }
    int m_iResult = 0;
};

class TGdMsgEnthuSettingGetRC : public GUtMsgT<TGdMsgEnthuSettingGetRC, 12735, 1024>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // The same layout as TGdMsgEnthuSettingCR, one flag bit and then the text, so the setting
        // comes back in the form in which it is sent.
        a.Int(m_iFlag, 1);
        a.Str(m_sText);
    }
    int m_iFlag = 0;
    GUtString m_sText;
};

// One factory entry for each of the 26 messages the client receives, in the guild message map's order.
void TGdRegisterGuildMsgs(GUtSerializableFactory& factory);
