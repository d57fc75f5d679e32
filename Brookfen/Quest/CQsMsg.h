#pragma once
// The quest system's messages with the region server (ids 14097 to 14123), in typed framing: each field
// carries its kind tag, width and end mark. A read goes into a fresh copy and stops at its first failed
// field; the message is then dropped and the prototype keeps what it had. Lists and maps start with
// their count, which is checked against the bits left before any entry is read; a map keeps the first
// entry read for a key.
#include "Brookfen/Quest/CQuestTime.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class GUtSerializableFactory;

namespace Quest
{

// The six calendar fields a message carries, in memory order (years since 1900 first, as on the wire).
struct SQsMsgTime
{
    int iYear = 0;
    int iMonth = 0;
    int iDay = 0;
    int iHour = 0;
    int iMinute = 0;
    int iSecond = 0;

    SQuestTime ToQuestTime() const;
    static SQsMsgTime FromQuestTime(const SQuestTime& time);
};

// On the wire: years since 1900 (8), month (4), day (5), hour (5), minute (6), second (6).
void WriteQsTime(TCtFieldWriter& w, const SQsMsgTime& time);
void ReadQsTime(TCtFieldReader& r, SQsMsgTime& time);
void WriteQsTime(TCtFieldWriter& w, const SQuestTime& time);
void ReadQsTime(TCtFieldReader& r, SQuestTime& time);

template <class T, class F, int ID, int MAXSIZE = 128>
class CQsMsgT : public GUtMsgT<T, ID, MAXSIZE>, public F
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        TCtFieldWriter w(pStream, FALSE);
        F::Write(w);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        TCtFieldReader r(pStream, FALSE);
        F fresh;
        fresh.Read(r);
        if (!r.Good())
            return FALSE;
        static_cast<F&>(*this) = std::move(fresh);
        return TRUE;
    }
};

struct SQsNoFields
{
    void Write(TCtFieldWriter&) {}
    void Read(TCtFieldReader&) {}
};

// One quest id (32).
struct SQsQuestFields
{
    int m_iQuestID = 0;
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void Write(TCtFieldWriter& w) { w.Int(m_iQuestID, 32); }
    void Read(TCtFieldReader& r) { r.Int(m_iQuestID, 32); }
};

struct SQsAcceptRequestFields
{
    int m_iQuestID = 0;
    int m_iProviderData = 0;
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void SetProviderData(int iData) { m_iProviderData = iData; }
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

// A response: 0 is success; a constructed response holds 1 until it is read.
struct SQsResponseFields
{
    int m_iQuestID = 0;
    int m_iResult = 1;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsAbandonRequestFields
{
    int m_iQuestID = 0;
    int m_iAbandonValue = 0; // 0 in every request the player starts
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void SetAbandonValue(int iValue) { m_iAbandonValue = iValue; }
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsAbandonResponseFields
{
    int m_iQuestID = 0;
    int m_iResult = 1;
    int m_iReason = 0; // for a success: 1 event time out, 2 event disabled
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsFinishRequestFields
{
    enum
    {
        // The 4-bit field holds index + 1.
        kMaxRewardIndex = 14,
    };
    int m_iQuestID = 0;
    int m_iRewardChoice = 0; // chosen index + 1; 0 when the quest offers no choice
    int m_iTakerData = 0;
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void SetRewardChoice(int iIndex) { m_iRewardChoice = iIndex + 1; }
    void SetTakerData(int iData) { m_iTakerData = iData; }
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

// Quest id -> counter id -> value; at most 31 quests of at most 31 counters.
struct SQsSetCounterFields
{
    std::map<int, std::map<int, int>> m_mapCounters;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsUpdateCounterFields
{
    int m_iQuestID = 0;
    int m_iCounterID = 0; // 0-31
    int m_iValue = 0;     // 0-65535
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

// One record as it travels: quest id, Check, Action, Data and the six time fields.
struct SQsRecordEntry
{
    int m_iQuestID = 0;
    int m_iCheck = 0;
    int m_iAction = 0;
    int m_iData = 0;
    SQsMsgTime m_Time;
};

struct SQsSetRecordFields
{
    std::vector<SQsRecordEntry> m_vRecords; // wire order, repeats kept; at most 31
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsUpdateRecordFields
{
    int m_iQuestID = 0;
    int m_iCheck = 0;
    int m_iAction = 0;
    int m_iData = 0;
    SQsMsgTime m_Time;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsAchievementFields
{
    int m_iQuestID = 0;
    unsigned m_uCount = 0; // 0-65535
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsSetAchievementFields
{
    std::map<int, unsigned> m_mapAchievements;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsCloseListFields
{
    std::set<int> m_setQuests;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsClientTimerFields
{
    SQuestTime m_Time;
    void Write(TCtFieldWriter& w) { WriteQsTime(w, m_Time); }
    void Read(TCtFieldReader& r) { ReadQsTime(r, m_Time); }
};

struct SQsEventDramaTimerFields
{
    int m_iQuestID = 0;
    SQsMsgTime m_StartTime;
    SQsMsgTime m_EndTime;
    unsigned char m_bPeriodFlag = 0;
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

struct SQsDramaPeriod
{
    int m_iQuestID = 0;
    SQuestTime m_StartTime;
    SQuestTime m_EndTime;
    unsigned char m_bPeriodFlag = 0;
};

struct SQsNDramaPeriodFields
{
    std::vector<SQsDramaPeriod> m_vPeriods; // at most 255
    void Write(TCtFieldWriter& w);
    void Read(TCtFieldReader& r);
};

class CQsMsgAcceptQuestRequest : public CQsMsgT<CQsMsgAcceptQuestRequest, SQsAcceptRequestFields, 14097>
{
};
class CQsMsgAcceptQuestResponse : public CQsMsgT<CQsMsgAcceptQuestResponse, SQsResponseFields, 14098>
{
};
class CQsMsgAbandonQuestRequest : public CQsMsgT<CQsMsgAbandonQuestRequest, SQsAbandonRequestFields, 14099>
{
};
class CQsMsgAbandonQuestResponse : public CQsMsgT<CQsMsgAbandonQuestResponse, SQsAbandonResponseFields, 14100>
{
};
class CQsMsgFinishQuestRequest : public CQsMsgT<CQsMsgFinishQuestRequest, SQsFinishRequestFields, 14101>
{
};
class CQsMsgFinishQuestResponse : public CQsMsgT<CQsMsgFinishQuestResponse, SQsResponseFields, 14102>
{
};
class CQsBkMsgSetQuestCounter : public CQsMsgT<CQsBkMsgSetQuestCounter, SQsSetCounterFields, 14106, 2048>
{
};
class CQsBkMsgUpdateQuestCounter : public CQsMsgT<CQsBkMsgUpdateQuestCounter, SQsUpdateCounterFields, 14107>
{
};
class CQsBkMsgRemoveQuestCounter : public CQsMsgT<CQsBkMsgRemoveQuestCounter, SQsQuestFields, 14108>
{
};
class CQsBkMsgSetQuestRecord : public CQsMsgT<CQsBkMsgSetQuestRecord, SQsSetRecordFields, 14109, 1024>
{
};
class CQsBkMsgUpdateQuestRecord : public CQsMsgT<CQsBkMsgUpdateQuestRecord, SQsUpdateRecordFields, 14110>
{
};
class CQsBkMsgRemoveQuestRecord : public CQsMsgT<CQsBkMsgRemoveQuestRecord, SQsQuestFields, 14111>
{
};
class CQsBkMsgAddQuestAchievement : public CQsMsgT<CQsBkMsgAddQuestAchievement, SQsAchievementFields, 14112>
{
};
class CQsBkMsgRemoveQuestAchievement : public CQsMsgT<CQsBkMsgRemoveQuestAchievement, SQsQuestFields, 14113>
{
};
class CQsBkMsgUpdateQuestAchievement
    : public CQsMsgT<CQsBkMsgUpdateQuestAchievement, SQsAchievementFields, 14114>
{
};
class CQsBkMsgSetQuestAchievement
    : public CQsMsgT<CQsBkMsgSetQuestAchievement, SQsSetAchievementFields, 14115, 2048>
{
};
class CQsBkMsgCleanUpQuestAchievement : public CQsMsgT<CQsBkMsgCleanUpQuestAchievement, SQsNoFields, 14116>
{
};
class CQsBkMsgUpdateQuestClose : public CQsMsgT<CQsBkMsgUpdateQuestClose, SQsCloseListFields, 14117, 32768>
{
};
class CQsBkMsgAddQuestClose : public CQsMsgT<CQsBkMsgAddQuestClose, SQsQuestFields, 14118>
{
};
class CQsBkMsgRemoveQuestClose : public CQsMsgT<CQsBkMsgRemoveQuestClose, SQsQuestFields, 14119>
{
};
class CQsMsgUpdateClientTimer : public CQsMsgT<CQsMsgUpdateClientTimer, SQsClientTimerFields, 14120>
{
};
class CQsMsgUpdateEventDramaTimer
    : public CQsMsgT<CQsMsgUpdateEventDramaTimer, SQsEventDramaTimerFields, 14121>
{
};
class CQsMsgUpdateNDramaPeriod : public CQsMsgT<CQsMsgUpdateNDramaPeriod, SQsNDramaPeriodFields, 14123, 2048>
{
};

} // namespace Quest
