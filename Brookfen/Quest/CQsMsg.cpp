#include "Brookfen/Quest/CQsMsg.h"

namespace Quest
{
namespace
{
// A typed integer of n bits takes its kind tag (3), width (6) and end mark (3) besides the value.
constexpr int Typed(int iBits)
{
    return iBits + 12;
}
constexpr int kTimeBits = Typed(8) + Typed(4) + Typed(5) + Typed(5) + Typed(6) + Typed(6);
} // namespace

SQuestTime SQsMsgTime::ToQuestTime() const
{
    SQuestTime t;
    t.iSecond = iSecond;
    t.iMinute = iMinute;
    t.iHour = iHour;
    t.iDay = iDay;
    t.iMonth = iMonth;
    t.iYear = iYear;
    return t;
}

SQsMsgTime SQsMsgTime::FromQuestTime(const SQuestTime& time)
{
    SQsMsgTime t;
    t.iYear = time.iYear;
    t.iMonth = time.iMonth;
    t.iDay = time.iDay;
    t.iHour = time.iHour;
    t.iMinute = time.iMinute;
    t.iSecond = time.iSecond;
    return t;
}

void WriteQsTime(TCtFieldWriter& w, const SQsMsgTime& time)
{
    w.Int(time.iYear, 8);
    w.Int(time.iMonth, 4);
    w.Int(time.iDay, 5);
    w.Int(time.iHour, 5);
    w.Int(time.iMinute, 6);
    w.Int(time.iSecond, 6);
}

void ReadQsTime(TCtFieldReader& r, SQsMsgTime& time)
{
    r.Int(time.iYear, 8);
    r.Int(time.iMonth, 4);
    r.Int(time.iDay, 5);
    r.Int(time.iHour, 5);
    r.Int(time.iMinute, 6);
    r.Int(time.iSecond, 6);
}

void WriteQsTime(TCtFieldWriter& w, const SQuestTime& time)
{
    WriteQsTime(w, SQsMsgTime::FromQuestTime(time));
}

void ReadQsTime(TCtFieldReader& r, SQuestTime& time)
{
    SQsMsgTime t;
    ReadQsTime(r, t);
    time = t.ToQuestTime();
}

void SQsAcceptRequestFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iProviderData, 32);
}

void SQsAcceptRequestFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iProviderData, 32);
}

void SQsResponseFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iResult, 32);
}

void SQsResponseFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iResult, 32);
}

void SQsAbandonRequestFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iAbandonValue, 32);
}

void SQsAbandonRequestFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iAbandonValue, 32);
}

void SQsAbandonResponseFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iResult, 32);
    w.Int(m_iReason, 32);
}

void SQsAbandonResponseFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iResult, 32);
    r.Int(m_iReason, 32);
}

void SQsFinishRequestFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iRewardChoice, 4);
    w.Int(m_iTakerData, 32);
}

void SQsFinishRequestFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iRewardChoice, 4);
    r.Int(m_iTakerData, 32);
}

void SQsSetCounterFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_mapCounters.size(), 5);
    for (const auto& quest : m_mapCounters)
    {
        w.Int(quest.first, 32);
        w.Int((int)quest.second.size(), 5);
        for (const auto& counter : quest.second)
        {
            w.Int(counter.first, 5);
            w.Int(counter.second, 16);
        }
    }
}

void SQsSetCounterFields::Read(TCtFieldReader& r)
{
    m_mapCounters.clear();
    int iQuests = 0;
    if (!r.Count(iQuests, 5, Typed(32) + Typed(5), 31, "CQsBkMsgSetQuestCounter"))
        return;
    for (int i = 0; i < iQuests && r.Good(); ++i)
    {
        int iQuestID = 0;
        int iCounters = 0;
        r.Int(iQuestID, 32);
        if (!r.Good() || !r.Count(iCounters, 5, Typed(5) + Typed(16), 31, "CQsBkMsgSetQuestCounter"))
            return;
        std::map<int, int> counters;
        for (int j = 0; j < iCounters && r.Good(); ++j)
        {
            int iCounterID = 0;
            int iValue = 0;
            r.Int(iCounterID, 5);
            r.Int(iValue, 16);
            if (r.Good())
                counters.emplace(iCounterID, iValue);
        }
        if (r.Good())
            m_mapCounters.emplace(iQuestID, std::move(counters));
    }
}

void SQsUpdateCounterFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iCounterID, 5);
    w.Int(m_iValue, 16);
}

void SQsUpdateCounterFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iCounterID, 5);
    r.Int(m_iValue, 16);
}

void SQsSetRecordFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vRecords.size(), 5);
    for (const SQsRecordEntry& e : m_vRecords)
    {
        w.Int(e.m_iQuestID, 32);
        w.Int(e.m_iCheck, 3);
        w.Int(e.m_iAction, 3);
        w.Int(e.m_iData, 32);
        WriteQsTime(w, e.m_Time);
    }
}

void SQsSetRecordFields::Read(TCtFieldReader& r)
{
    m_vRecords.clear();
    int iCount = 0;
    if (!r.Count(iCount, 5, Typed(32) + Typed(3) + Typed(3) + Typed(32) + kTimeBits, 31,
                 "CQsBkMsgSetQuestRecord"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        SQsRecordEntry e;
        r.Int(e.m_iQuestID, 32);
        r.Int(e.m_iCheck, 3);
        r.Int(e.m_iAction, 3);
        r.Int(e.m_iData, 32);
        ReadQsTime(r, e.m_Time);
        if (r.Good())
            m_vRecords.push_back(e);
    }
}

void SQsUpdateRecordFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int(m_iCheck, 3);
    w.Int(m_iAction, 3);
    w.Int(m_iData, 32);
    WriteQsTime(w, m_Time);
}

void SQsUpdateRecordFields::Read(TCtFieldReader& r)
{
    r.Int(m_iQuestID, 32);
    r.Int(m_iCheck, 3);
    r.Int(m_iAction, 3);
    r.Int(m_iData, 32);
    ReadQsTime(r, m_Time);
}

void SQsAchievementFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    w.Int((int)m_uCount, 16);
}

void SQsAchievementFields::Read(TCtFieldReader& r)
{
    int iCount = 0;
    r.Int(m_iQuestID, 32);
    r.Int(iCount, 16);
    if (r.Good())
        m_uCount = (unsigned)iCount & 0xFFFFu;
}

void SQsSetAchievementFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_mapAchievements.size(), 16);
    for (const auto& kv : m_mapAchievements)
    {
        w.Int(kv.first, 32);
        w.Int((int)kv.second, 16);
    }
}

void SQsSetAchievementFields::Read(TCtFieldReader& r)
{
    m_mapAchievements.clear();
    int iCount = 0;
    if (!r.Count(iCount, 16, Typed(32) + Typed(16), 65535, "CQsBkMsgSetQuestAchievement"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iQuestID = 0;
        int iValue = 0;
        r.Int(iQuestID, 32);
        r.Int(iValue, 16);
        if (r.Good())
            m_mapAchievements.emplace(iQuestID, (unsigned)iValue & 0xFFFFu);
    }
}

void SQsCloseListFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_setQuests.size(), 16);
    for (int iQuestID : m_setQuests)
        w.Int(iQuestID, 32);
}

void SQsCloseListFields::Read(TCtFieldReader& r)
{
    m_setQuests.clear();
    int iCount = 0;
    if (!r.Count(iCount, 16, Typed(32), 65535, "CQsBkMsgUpdateQuestClose"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        int iQuestID = 0;
        r.Int(iQuestID, 32);
        if (r.Good())
            m_setQuests.insert(iQuestID);
    }
}

void SQsEventDramaTimerFields::Write(TCtFieldWriter& w)
{
    w.Int(m_iQuestID, 32);
    WriteQsTime(w, m_StartTime);
    WriteQsTime(w, m_EndTime);
    w.Int(m_bPeriodFlag, 1);
}

void SQsEventDramaTimerFields::Read(TCtFieldReader& r)
{
    int iFlag = 0;
    r.Int(m_iQuestID, 32);
    ReadQsTime(r, m_StartTime);
    ReadQsTime(r, m_EndTime);
    r.Int(iFlag, 1);
    m_bPeriodFlag = (unsigned char)(iFlag & 1);
}

void SQsNDramaPeriodFields::Write(TCtFieldWriter& w)
{
    w.Int((int)m_vPeriods.size(), 8);
    for (const SQsDramaPeriod& p : m_vPeriods)
    {
        w.Int(p.m_iQuestID, 32);
        WriteQsTime(w, p.m_StartTime);
        WriteQsTime(w, p.m_EndTime);
        w.Int(p.m_bPeriodFlag, 1);
    }
}

void SQsNDramaPeriodFields::Read(TCtFieldReader& r)
{
    m_vPeriods.clear();
    int iCount = 0;
    if (!r.Count(iCount, 8, Typed(32) + 2 * kTimeBits + Typed(1), 255, "CQsMsgUpdateNDramaPeriod"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        SQsDramaPeriod p;
        int iFlag = 0;
        r.Int(p.m_iQuestID, 32);
        ReadQsTime(r, p.m_StartTime);
        ReadQsTime(r, p.m_EndTime);
        r.Int(iFlag, 1);
        p.m_bPeriodFlag = (unsigned char)(iFlag & 1);
        if (r.Good())
            m_vPeriods.push_back(p);
    }
}

} // namespace Quest
