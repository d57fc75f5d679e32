#pragma once
// The quest system's messages with the region server (ids 14097 to 14123), in typed framing: each field
// carries its kind tag, width and end mark. A read goes into a fresh copy and stops at its first failed
// field; the message is then dropped and the prototype keeps what it had. Lists and maps start with
// their count, which is checked against the bits left before any entry is read; a map keeps the first
// entry read for a key.
#include "Brookfen/Quest/CQuestTime.h"
#include "Brookfen/Client/TCtFieldsMsg.h"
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

// A typed integer of n bits takes its kind tag (3), width (6) and end mark (3) besides the value.
constexpr int SQsTypedBits(int iBits)
{
    return iBits + 12;
}
constexpr int kQsTimeBits =
    SQsTypedBits(8) + SQsTypedBits(4) + SQsTypedBits(5) + SQsTypedBits(5) + SQsTypedBits(6) + SQsTypedBits(6);

// On the wire: years since 1900 (8), month (4), day (5), hour (5), minute (6), second (6).
template <class A> void SQsTimeFields(A& a, SQsMsgTime& t)
{
    a.Int(t.iYear, 8);
    a.Int(t.iMonth, 4);
    a.Int(t.iDay, 5);
    a.Int(t.iHour, 5);
    a.Int(t.iMinute, 6);
    a.Int(t.iSecond, 6);
}
template <class A> void SQsTimeFields(A& a, SQuestTime& time)
{
    SQsMsgTime t = SQsMsgTime::FromQuestTime(time);
    SQsTimeFields(a, t);
    if constexpr (A::kReading)
        time = t.ToQuestTime();
}

// An unsigned or narrow member carried as an int field; a read keeps the bits of mask.
template <class A, class T> void SQsNarrowField(A& a, T& value, int iBits, unsigned uMask)
{
    int i = (int)value;
    a.Int(i, iBits);
    if constexpr (A::kReading)
        if (a.Good())
            value = (T)((unsigned)i & uMask);
}

template <class T, class F, int ID, int MAXSIZE = 128>
using CQsMsgT = TCtFieldsMsgT<T, F, ID, MAXSIZE, FALSE>;

// One quest id (32).
struct SQsQuestFields
{
    int m_iQuestID = 0;
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    template <class A> void Fields(A& a) { a.Int(m_iQuestID, 32); }
};

struct SQsAcceptRequestFields
{
    int m_iQuestID = 0;
    int m_iProviderData = 0;
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void SetProviderData(int iData) { m_iProviderData = iData; }
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iProviderData, 32);
    }
};

// A response: 0 is success; a constructed response holds 1 until it is read.
struct SQsResponseFields
{
    int m_iQuestID = 0;
    int m_iResult = 1;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iResult, 32);
    }
};

struct SQsAbandonRequestFields
{
    int m_iQuestID = 0;
    int m_iAbandonValue = 0; // 0 in every request the player starts
    void SetQuestID(int iQuestID) { m_iQuestID = iQuestID; }
    void SetAbandonValue(int iValue) { m_iAbandonValue = iValue; }
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iAbandonValue, 32);
    }
};

struct SQsAbandonResponseFields
{
    int m_iQuestID = 0;
    int m_iResult = 1;
    int m_iReason = 0; // for a success: 1 event time out, 2 event disabled
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iResult, 32);
        a.Int(m_iReason, 32);
    }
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
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iRewardChoice, 4);
        a.Int(m_iTakerData, 32);
    }
};

// Quest id -> counter id -> value; at most 31 quests of at most 31 counters.
struct SQsSetCounterFields
{
    std::map<int, std::map<int, int>> m_mapCounters;
    template <class A> void Fields(A& a)
    {
        TCtList(a, m_mapCounters, 5, SQsTypedBits(32) + SQsTypedBits(5), 31, "CQsBkMsgSetQuestCounter",
                [](A& a, auto& quest)
                {
                    a.Int(quest.first, 32);
                    TCtList(a, quest.second, 5, SQsTypedBits(5) + SQsTypedBits(16), 31,
                            "CQsBkMsgSetQuestCounter",
                            [](auto& a, auto& counter)
                            {
                                a.Int(counter.first, 5);
                                a.Int(counter.second, 16);
                            });
                });
    }
};

struct SQsUpdateCounterFields
{
    int m_iQuestID = 0;
    int m_iCounterID = 0; // 0-31
    int m_iValue = 0;     // 0-65535
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iCounterID, 5);
        a.Int(m_iValue, 16);
    }
};

// One record as it travels: quest id, Check, Action, Data and the six time fields.
struct SQsRecordEntry
{
    int m_iQuestID = 0;
    int m_iCheck = 0;
    int m_iAction = 0;
    int m_iData = 0;
    SQsMsgTime m_Time;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        a.Int(m_iCheck, 3);
        a.Int(m_iAction, 3);
        a.Int(m_iData, 32);
        SQsTimeFields(a, m_Time);
    }
};

struct SQsSetRecordFields
{
    std::vector<SQsRecordEntry> m_vRecords; // wire order, repeats kept; at most 31
    template <class A> void Fields(A& a)
    {
        const int iEntryBits =
            SQsTypedBits(32) + SQsTypedBits(3) + SQsTypedBits(3) + SQsTypedBits(32) + kQsTimeBits;
        TCtList(a, m_vRecords, 5, iEntryBits, 31, "CQsBkMsgSetQuestRecord",
                [](A& a, auto& e) { e.Fields(a); });
    }
};

struct SQsUpdateRecordFields : SQsRecordEntry
{
};

struct SQsAchievementFields
{
    int m_iQuestID = 0;
    unsigned m_uCount = 0; // 0-65535
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        SQsNarrowField(a, m_uCount, 16, 0xFFFFu);
    }
};

struct SQsSetAchievementFields
{
    std::map<int, unsigned> m_mapAchievements;
    template <class A> void Fields(A& a)
    {
        TCtList(a, m_mapAchievements, 16, SQsTypedBits(32) + SQsTypedBits(16), 65535,
                "CQsBkMsgSetQuestAchievement",
                [](auto& a, auto& kv)
                {
                    a.Int(kv.first, 32);
                    SQsNarrowField(a, kv.second, 16, 0xFFFFu);
                });
    }
};

struct SQsCloseListFields
{
    std::set<int> m_setQuests;
    template <class A> void Fields(A& a)
    {
        TCtList(a, m_setQuests, 16, SQsTypedBits(32), 65535, "CQsBkMsgUpdateQuestClose",
                [](auto& a, auto& iQuestID) { a.Int(iQuestID, 32); });
    }
};

struct SQsClientTimerFields
{
    SQuestTime m_Time;
    template <class A> void Fields(A& a) { SQsTimeFields(a, m_Time); }
};

// A quest with its start and end time and the period flag (1 bit); the period entries keep the
// quest system's own time.
template <class TIME> struct SQsPeriodT
{
    int m_iQuestID = 0;
    TIME m_StartTime;
    TIME m_EndTime;
    unsigned char m_bPeriodFlag = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iQuestID, 32);
        SQsTimeFields(a, m_StartTime);
        SQsTimeFields(a, m_EndTime);
        SQsNarrowField(a, m_bPeriodFlag, 1, 1u);
    }
};
struct SQsEventDramaTimerFields : SQsPeriodT<SQsMsgTime>
{
};
struct SQsDramaPeriod : SQsPeriodT<SQuestTime>
{
};

struct SQsNDramaPeriodFields
{
    std::vector<SQsDramaPeriod> m_vPeriods; // at most 255
    template <class A> void Fields(A& a)
    {
        TCtList(a, m_vPeriods, 8, SQsTypedBits(32) + 2 * kQsTimeBits + SQsTypedBits(1), 255,
                "CQsMsgUpdateNDramaPeriod", [](A& a, auto& p) { p.Fields(a); });
    }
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
class CQsBkMsgCleanUpQuestAchievement : public CQsMsgT<CQsBkMsgCleanUpQuestAchievement, TCtNoFields, 14116>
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
