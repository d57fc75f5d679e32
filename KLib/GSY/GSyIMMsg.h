/*
 * Lets each plain friends message state its fields once and derives both writing and reading from
 * that one list. GSyIMMsgT opens the archive on the stream, wraps it in a small adapter and calls
 * the derived class's Fields, which joins the field calls with &&. The writing adapter answers
 * TRUE every time, so the whole chain runs; the reading one answers whether the archive is still
 * good, so the chain stops at a miss. Order and width inside Fields are therefore the wire format,
 * and a change there must be made at both ends of the connection.
 */
#pragma once
// The friends protocol, ids 651 to 701. The plain types switch the stream's typed framing off and carry
// their fields in exact bit widths; strings are length-counted UTF-8. Every reader stops at the first
// field it cannot read, so the factory drops the message instead of handing on stale fields.
//
// The four stream messages are lists of varying length whose payload the sender writes item by item
// (typed framing, UTF-8 strings) and the handler reads item by item from the received packet.
//
//   671 mail subjects: owner id (32), count (8), then per entry: mail id (8), text, text, flag (1)
//   674 friend list:   owner id (32), group count (8), then per group: group id (8), friend count (8),
//                      then per friend: friend id (32), name, online (1)
//   676 group list:    owner id (32), group count (8), then per group: group id (8), name
//   683 request list:  value (32), count (8), then per entry: value (32), text
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <list>

// The two directions of a field list over the one-pass archives: the writer puts every field, the
// reader stops at the first miss.
struct GSyIMFieldWriter
{
    GUtFieldWriter& a;
    BOOL Int(int& iValue, int iBits)
    {
        a.Int(iValue, iBits);
        // A FALSE here would end the && chain in Fields and leave the later fields unwritten.
        return TRUE;
    }
    BOOL Str(GUtString& s)
    {
        a.Str(s);
        return TRUE;
    }
};

struct GSyIMFieldReader
{
    GUtFieldReader& a;
    BOOL Int(int& iValue, int iBits)
    {
        a.Int(iValue, iBits);
        // The state is asked after each read, so no further field is tried once one has missed.
        return a.Ok();
    }
    BOOL Str(GUtString& s)
    {
        a.Str(s);
        return a.Ok();
    }
};

// A plain friends message whose class lists its fields once, in wire order, in Fields (io).
template <class T, int ID, int MAXSIZE = 128> class GSyIMMsgT : public GUtMsgT<T, ID, MAXSIZE>
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        GUtFieldWriter a(pStream, TRUE);
        GSyIMFieldWriter w{a};
        // Fields is a template and so cannot be virtual; the cast picks T's own version at compile
        // time, which requires T to be the class that derives from this one. The result can be
        // ignored because the writer adapter never answers FALSE.
        static_cast<T*>(this)->Fields(w);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        GUtFieldReader a(pStream, TRUE);
        GSyIMFieldReader r{a};
        // On FALSE the message may be half filled: the fields before the miss are new, the ones
        // after it keep their old values.
        return static_cast<T*>(this)->Fields(r);
    }
};

// One 32-bit value.
template <class T, int ID> class GSyIMValueMsgT : public GSyIMMsgT<T, ID>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iValue, 32); }
    int m_iValue = 0;
};

// The owner id alone.
template <class T, int ID> class GSyIMOwnerMsgT : public GSyIMMsgT<T, ID>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iOwnerID, 32); }
    int m_iOwnerID = 0;
};

// Two 32-bit values.
template <class T, int ID> class GSyIMPairMsgT : public GSyIMMsgT<T, ID>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32); }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
};

// The add-friend question and its answer: the reply carries the question's fields back.
template <class T, int ID> class GSyAskAddFriendMsgT : public GSyIMMsgT<T, ID>
{
  public:
    // Question 700 and answer 701 share this list, so a change here alters both directions. Apart
    // from the name it takes four 32-bit numbers and two single bits, 130 bits.
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) &&
               io.Str(m_sAskerName) && io.Int(m_iFlag, 1) && io.Int(m_iValue4, 32) && io.Int(m_iAnswer, 1);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUtString m_sAskerName;
    int m_iFlag = 1;
    int m_iValue4 = 0;
    // Starts as agree, so a reply that refuses has to set it to 0.
    int m_iAnswer = 1; // 1 agree, 0 refuse
};

// ---- Client to server.

class AddFriendMsg : public GSyIMMsgT<AddFriendMsg, 651>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32) && io.Int(m_iFlag, 1) &&
               io.Str(m_sFriendName) && io.Str(m_sSecondName);
    }
    int m_iOwnerID = 0;
    // Starts at 1, as in RemoveFriendMsg; the group of RemoveGroupMsg starts at 0.
    int m_iGroupID = 1;
    int m_iFlag = 1;
    GUtString m_sFriendName;
    GUtString m_sSecondName;
};

class UpdateFriendMsg : public GSyIMValueMsgT<UpdateFriendMsg, 652>
{
};

// Carries only a name for the group; the number comes with AddGroupResultMsg, which also has
// fields for owner and name.
class AddGroupMsg : public GSyIMMsgT<AddGroupMsg, 653>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iOwnerID, 32) && io.Str(m_sGroupName); }
    int m_iOwnerID = 0;
    GUtString m_sGroupName;
};

class UpdateGroupMsg : public GSyIMValueMsgT<UpdateGroupMsg, 655>
{
};

// The friend is given by name here, while RemoveFriendResult identifies the friend by id.
class RemoveFriendMsg : public GSyIMMsgT<RemoveFriendMsg, 657>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32) && io.Int(m_iFlag, 1) &&
               io.Str(m_sFriendName);
    }
    int m_iOwnerID = 0;
    int m_iGroupID = 1;
    int m_iFlag = 1;
    GUtString m_sFriendName;
};

class RemoveGroupMsg : public GSyIMMsgT<RemoveGroupMsg, 658>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32); }
    int m_iOwnerID = 0;
    int m_iGroupID = 0;
};

class ChangeGroupMsg : public GSyIMMsgT<ChangeGroupMsg, 661>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // All four numbers are 32 bits wide, so swapping two of them on one side would still read
        // without error and show only as wrong values.
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) &&
               io.Int(m_iValue4, 32);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iValue4 = 0;
};

class SendMailMsg : public GSyIMMsgT<SendMailMsg, 663, 4096>
{
  public:
    enum
    {
        // The length of the tail on the wire as well as in memory: 13 x 32 = 416 bits. No count is
        // sent, so both ends must agree on it.
        kTailValues = 13,
    };
    template <class IO> BOOL Fields(IO& io)
    {
        // The six leading fields have to succeed before the tail is touched: three numbers and
        // three texts, then 13 more numbers, which makes 16 numbers in all.
        if (!(io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) && io.Str(m_sText1) &&
              io.Str(m_sText2) && io.Str(m_sText3)))
            return FALSE;
        // The reference is needed for reading: a copy would take the value from the stream and
        // lose it at the end of the pass.
        for (int& v : m_aiTail)
            if (!io.Int(v, 32))
                return FALSE;
        return TRUE;
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUtString m_sText1;
    GUtString m_sText2;
    GUtString m_sText3;
    // Values 4 to 16.
    int m_aiTail[kTailValues] = {};
};

class UpdateMailMsg : public GSyIMValueMsgT<UpdateMailMsg, 666>
{
};

class ReadMailMsg : public GSyIMPairMsgT<ReadMailMsg, 667>
{
};

class GetMailSubjectMsg : public GSyIMValueMsgT<GetMailSubjectMsg, 670>
{
};

// Like SendMailMsg up to the second text, but without a third text or the tail.
class ReplyMailMsg : public GSyIMMsgT<ReplyMailMsg, 672, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) && io.Str(m_sText1) &&
               io.Str(m_sText2);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUtString m_sText1;
    GUtString m_sText2;
};

class GetFriendListMsg : public GSyIMOwnerMsgT<GetFriendListMsg, 673>
{
};

class GetGroupListMsg : public GSyIMOwnerMsgT<GetGroupListMsg, 675>
{
};

class RemoveMailMsg : public GSyIMPairMsgT<RemoveMailMsg, 677>
{
};

class GetUnReadCntMsg : public GSyIMValueMsgT<GetUnReadCntMsg, 679>
{
};

class SendRequestMsg : public GSyIMPairMsgT<SendRequestMsg, 681>
{
};

class GetRequestMsg : public GSyIMValueMsgT<GetRequestMsg, 682>
{
};

class SendResponseRequestMsg : public GSyIMMsgT<SendResponseRequestMsg, 684>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iFlag, 1);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iFlag = 0;
};

class GetMailSubjectByMailIDMsg : public GSyIMPairMsgT<GetMailSubjectByMailIDMsg, 685>
{
};

class SendMessageMsg : public GSyIMMsgT<SendMessageMsg, 687, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The sender's name travels with the text, after three numbers; GetMessageMsg has one
        // number more, so the two layouts cannot be exchanged.
        return io.Int(m_iOwnerID, 32) && io.Int(m_iValue, 32) && io.Int(m_iTargetID, 32) &&
               io.Str(m_sSenderName) && io.Str(m_sText);
    }
    int m_iOwnerID = 0;
    int m_iValue = 0;
    int m_iTargetID = 0;
    GUtString m_sSenderName;
    GUtString m_sText;
};

class CheckFriendOnlineMsg : public GSyIMOwnerMsgT<CheckFriendOnlineMsg, 689>
{
};

class PlayerToGMMsg : public GSyIMMsgT<PlayerToGMMsg, 692, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iGMID, 32) && io.Int(m_iOwnerID, 32) && io.Int(m_iPetitionValue, 32) &&
               io.Str(m_sText);
    }
    int m_iGMID = 0;
    int m_iOwnerID = 0;
    int m_iPetitionValue = 0;
    GUtString m_sText;
};

class ByNameMsg : public GSyIMMsgT<ByNameMsg, 693, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iOwnerID, 32) && io.Int(m_iValue, 32) && io.Str(m_sTargetName) && io.Str(m_sText);
    }
    int m_iOwnerID = 0;
    int m_iValue = 0;
    GUtString m_sTargetName;
    GUtString m_sText;
};

class CheckOfflineMsg : public GSyIMOwnerMsgT<CheckOfflineMsg, 695>
{
};

class SendSMSMsg : public GSyIMMsgT<SendSMSMsg, 698>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Str(m_sRecipient) && io.Str(m_sText);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    GUtString m_sRecipient;
    GUtString m_sText;
};

class AskAddFriendResultMsg : public GSyAskAddFriendMsgT<AskAddFriendResultMsg, 701>
{
};

// ---- Server to client.

class AddGroupResultMsg : public GSyIMMsgT<AddGroupResultMsg, 654>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The result leads and takes 4 bits, so it can tell sixteen outcomes apart; the numbers
        // come to 4 + 32 + 32 = 68 bits before the name.
        return io.Int(m_iResult, 4) && io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32) &&
               io.Str(m_sGroupName);
    }
    int m_iResult = 0; // 1 created
    int m_iOwnerID = 0;
    int m_iGroupID = 0;
    GUtString m_sGroupName;
};

class RemoveFriendResult : public GSyIMMsgT<RemoveFriendResult, 656>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iResult, 4) && io.Int(m_iOwnerID, 32) && io.Int(m_iFriendID, 32) &&
               io.Int(m_iGroupID, 32) && io.Int(m_iFlag, 1);
    }
    int m_iResult = 0; // 1 removed
    int m_iOwnerID = 0;
    int m_iFriendID = 0;
    int m_iGroupID = 0;
    int m_iFlag = 0;
};

class AddFriendResultMsg : public GSyIMMsgT<AddFriendResultMsg, 659>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The result comes after the three ids here, not first as in AddGroupResultMsg. The ids
        // fill bits 0 to 95, the result 96 to 99, and the two single-bit flags follow at 100 and
        // 101.
        return io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32) && io.Int(m_iFriendID, 32) &&
               io.Int(m_iResult, 4) && io.Int(m_iOnline, 1) && io.Int(m_iAgreed, 1) && io.Str(m_sFriendName);
    }
    int m_iOwnerID = 0;
    int m_iGroupID = 0;
    int m_iFriendID = 0;
    int m_iResult = 0; // 1 added, 2 already listed
    int m_iOnline = 0;
    int m_iAgreed = 0;
    GUtString m_sFriendName;
};

class RemoveGroupResultMsg : public GSyIMMsgT<RemoveGroupResultMsg, 660>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The result is last, so in a fresh message a miss at any field leaves it at 0, and only
        // the return value tells that from a 0 that was sent.
        return io.Int(m_iOwnerID, 32) && io.Int(m_iGroupID, 32) && io.Int(m_iResult, 4);
    }
    int m_iOwnerID = 0;
    int m_iGroupID = 0;
    int m_iResult = 0;
};

class ChangeGroupResultMsg : public GSyIMMsgT<ChangeGroupResultMsg, 662>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The old group goes before the new one; both are 32 bits, so only the order tells them
        // apart.
        return io.Int(m_iResult, 4) && io.Int(m_iOwnerID, 32) && io.Int(m_iFriendID, 32) &&
               io.Int(m_iOldGroupID, 32) && io.Int(m_iNewGroupID, 32) && io.Int(m_iOnline, 1);
    }
    int m_iResult = 0;
    int m_iOwnerID = 0;
    int m_iFriendID = 0;
    int m_iOldGroupID = 0;
    int m_iNewGroupID = 0;
    int m_iOnline = 0;
};

class SendMailResultMsg : public GSyIMMsgT<SendMailResultMsg, 664, 1024>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The six listed results fit the 4 bits, which leave room for values up to 15.
        return io.Int(m_iResult, 4) && io.Int(m_iValue1, 32) && io.Int(m_iReceiver, 32) &&
               io.Int(m_iValue2, 32) && io.Str(m_sText);
    }
    // 0 no receiver, 1 sender offline, 2 no money, 3 no item, 4 failed, 5 sent.
    int m_iResult = 0;
    int m_iValue1 = 0;
    int m_iReceiver = 0;
    int m_iValue2 = 0;
    GUtString m_sText;
};

class SendGotMailMsg : public GSyIMMsgT<SendGotMailMsg, 665>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) && io.Str(m_sText);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUtString m_sText;
};

class ReadMailResultMsg : public GSyIMMsgT<ReadMailResultMsg, 668, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // m_iValue1 gets 4 bits and so carries 0 to 15 only, while the other numbers have 32. Four
        // texts follow one another, so their order alone decides which is which.
        return io.Int(m_iValue1, 4) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 32) &&
               io.Int(m_iSenderID, 32) && io.Str(m_sTitle) && io.Str(m_sSenderName) && io.Str(m_sKind) &&
               io.Str(m_sBody);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iSenderID = 0; // 0: the system
    GUtString m_sTitle;
    GUtString m_sSenderName;
    GUtString m_sKind; // "MAIL", "SUPERMAIL", "SYSTEM"
    GUtString m_sBody;
};

class SendUnReadCntMsg : public GSyIMMsgT<SendUnReadCntMsg, 669>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iOwnerID, 32) && io.Int(m_iUnReadCnt, 32); }
    int m_iOwnerID = 0;
    int m_iUnReadCnt = 0;
};

// The payload has no Fields list; the handler has to read it in the layout given at the top. There
// a mail id has 8 bits, while SendMailSubjectByMailIDMsg sends it with 32.
class SendMailSubjectMsg : public GUtStreamMsgT<SendMailSubjectMsg, 671, 2048>
{
};

// Counts in this payload are 8 bits, so one message can announce at most 255 groups and 255
// friends in each. Group ids are 8 bits too, against 32 in AddFriendResultMsg.
class SendFriendListMsg : public GUtStreamMsgT<SendFriendListMsg, 674, 5120>
{
};

class SendGroupListMsg : public GUtStreamMsgT<SendGroupListMsg, 676, 1024>
{
};

class RemoveMailResultMsg : public GSyIMMsgT<RemoveMailResultMsg, 678>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The last number has 4 bits against 32 for the first two, 68 bits in all.
        return io.Int(m_iValue1, 32) && io.Int(m_iValue2, 32) && io.Int(m_iValue3, 4);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
};

class GetRequestCntMsg : public GSyIMValueMsgT<GetRequestCntMsg, 680>
{
};

// No owner id in front, unlike the other three stream messages: the payload opens with a plain
// 32-bit value.
class SendRequestResultMsg : public GUtStreamMsgT<SendRequestResultMsg, 683, 1024>
{
};

// Carries a single mail with its id, two texts and flag in the order of a SendMailSubjectMsg
// entry, but with typed framing off.
class SendMailSubjectByMailIDMsg : public GSyIMMsgT<SendMailSubjectByMailIDMsg, 686>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iOwnerID, 32) && io.Int(m_iMailID, 32) && io.Str(m_sFirstText) &&
               io.Str(m_sSecondText) && io.Int(m_iFlag, 1);
    }
    int m_iOwnerID = 0;
    int m_iMailID = 0;
    GUtString m_sFirstText;
    GUtString m_sSecondText;
    int m_iFlag = 0;
};

class GetMessageMsg : public GSyIMMsgT<GetMessageMsg, 688, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iValue1, 32) && io.Int(m_iSenderID, 32) && io.Int(m_iValue2, 32) &&
               io.Int(m_iValue3, 32) && io.Str(m_sSenderName) && io.Str(m_sText);
    }
    int m_iValue1 = 0;
    int m_iSenderID = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUtString m_sSenderName; // empty: the target refuses whispers
    GUtString m_sText;
};

// The ids of the online friends. Writing sends the list and empties it.
class OnlineFriendListMsg : public GUtMsgT<OnlineFriendListMsg, 690, 2048>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    // A count the rest of the packet cannot hold is refused before any id is read.
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iOwnerID = 0;
    // Writing empties it and reading clears it first. When a read fails midway it keeps the ids
    // read so far, so its content counts only after TRUE.
    std::list<int> m_FriendIDs;
};

class GMToPlayerMsg : public GSyIMMsgT<GMToPlayerMsg, 691, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        return io.Int(m_iGMID, 32) && io.Int(m_iValue, 32) && io.Int(m_iPetitionValue, 32) &&
               io.Str(m_sGMName) && io.Str(m_sText);
    }
    int m_iGMID = 0;
    int m_iValue = 0;
    int m_iPetitionValue = 0;
    GUtString m_sGMName;
    GUtString m_sText;
};

class SystemMsg : public GSyIMMsgT<SystemMsg, 694, 4096>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iValue, 32) && io.Str(m_sText); }
    int m_iValue = 0;
    GUtString m_sText;
};

class OfflineResultMsg : public GSyIMMsgT<OfflineResultMsg, 696>
{
  public:
    template <class IO> BOOL Fields(IO& io)
    {
        // The result takes 32 bits here and in SMSResultMsg, not the 4 bits it has in
        // AddFriendResultMsg.
        return io.Int(m_iValue, 32) && io.Int(m_iResult, 32) && io.Int(m_iTargetID, 32) &&
               io.Str(m_sTargetName);
    }
    int m_iValue = 0;
    int m_iResult = 0; // 0 stored, 1 mailbox full, 2 no such player
    int m_iTargetID = 0;
    GUtString m_sTargetName;
};

class FinishPetitionMsg : public GSyIMValueMsgT<FinishPetitionMsg, 697>
{
};

class SMSResultMsg : public GSyIMMsgT<SMSResultMsg, 699>
{
  public:
    template <class IO> BOOL Fields(IO& io) { return io.Int(m_iValue, 32) && io.Int(m_iResult, 32); }
    int m_iValue = 0;
    int m_iResult = 0;
};

// The answer bit is on the wire in the question as well, since question and reply share the base's
// list.
class AskAddFriendMsg : public GSyAskAddFriendMsgT<AskAddFriendMsg, 700>
{
};
