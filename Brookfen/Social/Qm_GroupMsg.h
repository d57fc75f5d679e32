/*
 * Defines the bodies of the recruitment board's messages. Each class names its fields once in a
 * template that takes the archive as its parameter, so one list serves reading and writing, and
 * the order and widths of the calls are the wire format. Changing either breaks the exchange with
 * a peer that keeps the old layout. Key and entry are plain structs whose Fields the messages
 * call, which keeps their layout the same wherever they are nested. The template arguments of a
 * message are its class, its id and its size limit in bytes.
 */
#pragma once
// The recruitment board's messages, 14483-14501. Every body is plain bits (typed framing off): integers at
// their widths with no gaps, strings as an 11-bit byte count with the NUL, then the bytes from the next
// byte boundary. Object ids take 25 bits.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

// A forward declaration is enough, as the factory is only taken by reference here.
class GUtSerializableFactory;

namespace Qm
{

// Identifies an entry and its revision; id 0 marks no entry.
// Object ids take 25 bits.
const int kQmOIDBits = 25;

struct SGroupRecruitKey
{
    int m_iRecruitID = 0;
    unsigned int m_uVersion = 0;

    template <class A> void Fields(A& a)
    {
        a.Int(m_iRecruitID, 32);
        a.UInt(m_uVersion, 32);
    }
};

// One board entry.
struct SGroupRecruit
{
    SGroupRecruitKey m_Key;
    int m_iWantedCount = 0;
    unsigned int m_uLeaderID = 0;
    int m_iRank1 = 0;
    int m_iRank2 = 0;
    int m_iJob = 0;
    int m_iRegion = 0;
    // Which of the region row's four scene names, 0 to 3.
    int m_iSceneIndex = 0;
    GUtString m_sGroupName;
    GUtString m_sLeaderName;
    GUtString m_sComment;

    // The fields before the strings take 153 bits. The 11-bit count of the group name brings that
    // to 164, so its bytes start at bit 168, which is byte 21.
    template <class A> void Fields(A& a)
    {
        m_Key.Fields(a);
        a.Int(m_iWantedCount, 32);
        a.UInt(m_uLeaderID, kQmOIDBits);
        a.Int(m_iRank1, 8);
        a.Int(m_iRank2, 8);
        a.Int(m_iJob, 6);
        a.Int(m_iRegion, 8);
        // Two bits hold exactly the four scene indexes.
        a.Int(m_iSceneIndex, 2);
        a.Str(m_sGroupName);
        a.Str(m_sLeaderName);
        a.Str(m_sComment);
    }
};

// Has no Fields of its own, so it does not travel as a unit; SGroupMessageInductionMotionNotice
// sends an applicant's id and name as separate fields.
struct SGroupApplicant
{
    unsigned int m_uOID = 0;
    GUtString m_sName;
};

class SGroupMessageTestToCT : public GUtMsgT<SGroupMessageTestToCT, 14483, 128>
{
  public:
    // Travels in 25 bits like an object id, so a value that needs more does not survive the trip.
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iTestValue, kQmOIDBits); }
    int m_iTestValue = 0;
};

class SGroupMessageTestToGW : public GUtMsgT<SGroupMessageTestToGW, 14484, 128>
{
  public:
    // The message has no body; the cast keeps the unused archive from raising a warning.
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class SGroupMessageGetAllRecruitRequest : public GUtMsgT<SGroupMessageGetAllRecruitRequest, 14485, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class SGroupMessageGetAllRecruit : public GUtMsgT<SGroupMessageGetAllRecruit, 14486, 8200>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        // When writing, this is the count sent; when reading, the next call overwrites it.
        int iCount = (int)m_vValues.size();
        a.Int(iCount, 32);
        if constexpr (A::kReading)
        {
            // A failed read leaves no count worth using, so the list is left as it was.
            if (!a.Good())
                return;
            // A count beyond what the message can hold is refused before anything is reserved.
            if (iCount < 0 || iCount > kMaxValues)
            {
                a.Fail();
                return;
            }
            // Sizes the list so that the loop below can read into it, the same loop that writes
            // it.
            m_vValues.assign((size_t)iCount, 0);
        }
        for (int& v : m_vValues)
            a.Int(v, 32);
    }
    // The count takes 4 of the 8200 bytes, and 8196 / 4 = 2049.
    enum
    {
        // 32-bit values that fit beside the count in 8200 bytes.
        kMaxValues = 2049,
    };
    std::vector<int> m_vValues;
};

class SGroupMessageGetRecruitPageRequest : public GUtMsgT<SGroupMessageGetRecruitPageRequest, 14487, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPage, 32); }
    int m_iPage = 0;
};

class SGroupMessageGetRecruitPage : public GUtMsgT<SGroupMessageGetRecruitPage, 14488, 128>
{
  public:
    // All five keys are sent even on a short page, where an id of 0 marks a slot without an entry.
    // The body is therefore fixed at 32 + 32 + 5 * 64 = 384 bits, or 48 bytes.
    TCT_MSG_FIELDS(TRUE)
    {
        a.UInt(m_uTotal, 32);
        a.Int(m_iPage, 32);
        for (SGroupRecruitKey& key : m_aKeys)
            key.Fields(a);
    }
    enum
    {
        kKeysPerPage = 5,
    };
    unsigned int m_uTotal = 0;
    // The request carries a page number too, so a reply can be matched to it.
    int m_iPage = 0;
    SGroupRecruitKey m_aKeys[kKeysPerPage];
};

class SGroupMessageGetRecruitRequest : public GUtMsgT<SGroupMessageGetRecruitRequest, 14489, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iRecruitID, 32); }
    int m_iRecruitID = 0;
};

// The limit is twice the usual 128 bytes because a whole entry with its three strings travels
// here.
class SGroupMessageGetRecruit : public GUtMsgT<SGroupMessageGetRecruit, 14490, 256>
{
  public:
    TCT_MSG_FIELDS(TRUE) { m_Recruit.Fields(a); }
    SGroupRecruit m_Recruit;
};

// Names the entry by its leader, without a recruit id. The two numbers and the string count take
// 68 bits, so the comment's bytes start at byte 9.
class SGroupMessageUpdateRecruit : public GUtMsgT<SGroupMessageUpdateRecruit, 14491, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iLeaderID, kQmOIDBits);
        a.Int(m_iWantedCount, 32);
        a.Str(m_sComment);
    }
    int m_iLeaderID = 0;
    int m_iWantedCount = 0;
    GUtString m_sComment;
};

class SGroupMessageUpdateRecruitResult : public GUtMsgT<SGroupMessageUpdateRecruitResult, 14492, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, kQmOIDBits);
        a.Int(m_iResult, 32);
    }
    int m_iPlayerID = 0;
    int m_iResult = 0;
};

class SGroupMessageDeleteRecruit : public GUtMsgT<SGroupMessageDeleteRecruit, 14493, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iLeaderID, kQmOIDBits); }
    int m_iLeaderID = 0;
};

// Adds the recruit id that the request lacks, which is the key CGroupSystem::RemoveRecruit needs
// to drop the entry.
class SGroupMessageDeleteRecruitResult : public GUtMsgT<SGroupMessageDeleteRecruitResult, 14494, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, kQmOIDBits);
        a.Int(m_iResult, 32);
        a.Int(m_iRecruitID, 32);
    }
    int m_iPlayerID = 0;
    int m_iResult = 0;
    int m_iRecruitID = 0;
};

// The applicant names the entry by recruit id, while the notice, cancel and opinion messages pair
// the applicant with the leader's id.
class SGroupMessageInductionMotion : public GUtMsgT<SGroupMessageInductionMotion, 14495, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iApplicantID, kQmOIDBits);
        a.Int(m_iRecruitID, 32);
    }
    int m_iApplicantID = 0;
    int m_iRecruitID = 0;
};

class SGroupMessageInductionMotionResult : public GUtMsgT<SGroupMessageInductionMotionResult, 14496, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, kQmOIDBits);
        a.Int(m_iResult, 32);
    }
    int m_iPlayerID = 0;
    int m_iResult = 0;
};

// Carries the name along with the id, so the applicant can be shown without a lookup.
class SGroupMessageInductionMotionNotice : public GUtMsgT<SGroupMessageInductionMotionNotice, 14497, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iLeaderID, kQmOIDBits);
        a.Int(m_iApplicantID, kQmOIDBits);
        a.Str(m_sApplicantName);
    }
    int m_iLeaderID = 0;
    int m_iApplicantID = 0;
    GUtString m_sApplicantName;
};

// The same two ids as the notice identify the application; the name is not needed again.
class SGroupMessageInductionMotionCancel : public GUtMsgT<SGroupMessageInductionMotionCancel, 14498, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iLeaderID, kQmOIDBits);
        a.Int(m_iApplicantID, kQmOIDBits);
    }
    int m_iLeaderID = 0;
    int m_iApplicantID = 0;
};

class SGroupMessageInductionOpinion : public GUtMsgT<SGroupMessageInductionOpinion, 14499, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iLeaderID, kQmOIDBits);
        a.Int(m_iApplicantID, kQmOIDBits);
        a.Int(m_iOpinion, 32);
    }
    int m_iLeaderID = 0;
    int m_iApplicantID = 0;
    int m_iOpinion = 0;
};

// The name sits between the two numbers, so the result has no fixed offset. It does start on a
// byte boundary, since the string ends on one.
class SGroupMessageInductionOpinionResult : public GUtMsgT<SGroupMessageInductionOpinionResult, 14500, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iPlayerID, kQmOIDBits);
        a.Str(m_sName);
        a.Int(m_iResult, 32);
    }
    int m_iPlayerID = 0;
    GUtString m_sName;
    int m_iResult = 0;
};

class SGroupMessageRecruitFinish : public GUtMsgT<SGroupMessageRecruitFinish, 14501, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPlayerID, kQmOIDBits); }
    int m_iPlayerID = 0;
};

// The ten prototypes the client handles, in the order of its message map.
void RegisterGroupRecruitMsgs(GUtSerializableFactory& factory);

} // namespace Qm
