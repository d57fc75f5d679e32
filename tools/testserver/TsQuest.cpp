/*
 * Turns scenario lines made of plain numbers into quest messages and plays them to the client. A
 * line is built once while the scenario is parsed, so a bad id or field list is reported there,
 * and again from the stored numbers when it is sent. At run time the client-ready notice starts
 * the timed lines, a quest request is recorded and answered with the lines that name its id, and
 * Tick sends the timed lines that have come due. The region side holds the scenario by reference,
 * so the scenario must outlive it and its quest lines must stay unchanged.
 */
#include "TsQuest.h"

#include "Brookfen/Quest/CQsMsg.h"

#include <climits>

using namespace Quest;

namespace
{
std::string N(int64_t i)
{
    return std::to_string(i);
}

// Takes the fields in order, each checked against its width.
class Fields
{
  public:
    // Keeps a reference to the caller's numbers, so the vector must live as long as this object.
    explicit Fields(const std::vector<int64_t>& v) : m_v(v) {}
    bool Take(int& iOut, int iBits)
    {
        // Failure is sticky: after one number that is missing or out of range, later calls fail
        // too. Callers can therefore chain calls and look at the outcome once, through Done.
        if (!m_bOk || m_uNext >= m_v.size())
            return m_bOk = false;
        const int64_t x = m_v[m_uNext++];
        // A width of 32 takes the whole signed int range; a smaller width is unsigned. With 5 bits
        // the limit is (1 << 5) - 1, so 0 to 31 pass while 32 and -1 fail.
        const int64_t llMax = iBits >= 32 ? INT_MAX : ((int64_t)1 << iBits) - 1;
        const int64_t llMin = iBits >= 32 ? INT_MIN : 0;
        if (x < llMin || x > llMax)
            return m_bOk = false;
        iOut = (int)x;
        return true;
    }
    bool Time(SQsMsgTime& t)
    {
        // A time uses up six numbers, year first and second last, each checked only against its
        // bit width: a month of 15 passes.
        return Take(t.iYear, 8) && Take(t.iMonth, 4) && Take(t.iDay, 5) && Take(t.iHour, 5) &&
               Take(t.iMinute, 6) && Take(t.iSecond, 6);
    }
    bool Time(SQuestTime& t)
    {
        SQsMsgTime m;
        if (!Time(m))
            return false;
        t = m.ToQuestTime();
        return true;
    }
    // Numbers left over count as a failure too, so a list that is too long is refused just like
    // one that is too short.
    bool Done() const { return m_bOk && m_uNext == m_v.size(); }

  private:
    const std::vector<int64_t>& m_v;
    size_t m_uNext = 0;
    bool m_bOk = true;
};

// Every case ends here, and out is written only when all the fields were used and none failed;
// otherwise it keeps what it held.
template <class M> bool Out(M& m, Fields& f, std::vector<uint8_t>& out)
{
    if (!f.Done())
        return false;
    out = TsWriteMsg(m);
    return true;
}
} // namespace

// Reads v in the order of the message's fields and writes the finished payload to out. An id
// without a case gives false, and so does a list that does not fit the message exactly.
bool TsBuildQuestMsg(int iMsgID, const std::vector<int64_t>& v, std::vector<uint8_t>& out)
{
    Fields f(v);
    int n = 0;
    switch (iMsgID)
    {
    case 14098:
    case 14102:
    {
        CQsMsgAcceptQuestResponse a;
        CQsMsgFinishQuestResponse b;
        SQsResponseFields& r = iMsgID == 14098 ? (SQsResponseFields&)a : (SQsResponseFields&)b;
        // The outcome of the chain is not tested here, because a failed Take stays recorded in f
        // and makes Out refuse the message. The other cases rely on the same rule.
        f.Take(r.m_iQuestID, 32) && f.Take(r.m_iResult, 32);
        return iMsgID == 14098 ? Out(a, f, out) : Out(b, f, out);
    }
    case 14099:
    {
        CQsMsgAbandonQuestRequest m;
        f.Take(m.m_iQuestID, 32) && f.Take(m.m_iAbandonValue, 32);
        return Out(m, f, out);
    }
    case 14100:
    {
        CQsMsgAbandonQuestResponse m;
        f.Take(m.m_iQuestID, 32) && f.Take(m.m_iResult, 32) && f.Take(m.m_iReason, 32);
        return Out(m, f, out);
    }
    case 14106:
    {
        CQsBkMsgSetQuestCounter m;
        if (f.Take(n, 5))
            for (int i = 0; i < n; ++i)
            {
                int iQuest = 0, iCount = 0;
                if (!f.Take(iQuest, 32) || !f.Take(iCount, 5))
                    break;
                // Creates the quest's entry even when its counter count is 0. The numbers 1 500 2
                // 1 10 2 20 give one quest, 500, with counter 1 at 10 and counter 2 at 20. A quest
                // listed twice adds to the same map, and a counter listed twice keeps its first
                // value.
                std::map<int, int>& counters = m.m_mapCounters[iQuest];
                for (int j = 0; j < iCount; ++j)
                {
                    int iCounter = 0, iValue = 0;
                    if (f.Take(iCounter, 5) && f.Take(iValue, 16))
                        counters.emplace(iCounter, iValue);
                }
            }
        return Out(m, f, out);
    }
    case 14107:
    {
        CQsBkMsgUpdateQuestCounter m;
        f.Take(m.m_iQuestID, 32) && f.Take(m.m_iCounterID, 5) && f.Take(m.m_iValue, 16);
        return Out(m, f, out);
    }
    case 14109:
    {
        CQsBkMsgSetQuestRecord m;
        if (f.Take(n, 5))
            for (int i = 0; i < n; ++i)
            {
                SQsRecordEntry e;
                // An entry takes ten numbers: quest, check, action, data and the six of the time.
                // It is added only when all ten were read.
                if (f.Take(e.m_iQuestID, 32) && f.Take(e.m_iCheck, 3) && f.Take(e.m_iAction, 3) &&
                    f.Take(e.m_iData, 32) && f.Time(e.m_Time))
                    m.m_vRecords.push_back(e);
            }
        return Out(m, f, out);
    }
    case 14110:
    {
        CQsBkMsgUpdateQuestRecord m;
        f.Take(m.m_iQuestID, 32) && f.Take(m.m_iCheck, 3) && f.Take(m.m_iAction, 3) &&
            f.Take(m.m_iData, 32) && f.Time(m.m_Time);
        return Out(m, f, out);
    }
    case 14108:
    case 14111:
    case 14113:
    case 14118:
    case 14119:
    {
        CQsBkMsgRemoveQuestCounter a;
        CQsBkMsgRemoveQuestRecord b;
        CQsBkMsgRemoveQuestAchievement c;
        CQsBkMsgAddQuestClose d;
        CQsBkMsgRemoveQuestClose e;
        int iQuest = 0;
        f.Take(iQuest, 32);
        // These five messages are filled from a single quest id, so one number is read and copied
        // to all of them, and the inner switch picks the one to write. Its default can only be
        // 14119, since the outer labels let no other id through.
        a.m_iQuestID = b.m_iQuestID = c.m_iQuestID = d.m_iQuestID = e.m_iQuestID = iQuest;
        switch (iMsgID)
        {
        case 14108:
            return Out(a, f, out);
        case 14111:
            return Out(b, f, out);
        case 14113:
            return Out(c, f, out);
        case 14118:
            return Out(d, f, out);
        default:
            return Out(e, f, out);
        }
    }
    case 14112:
    case 14114:
    {
        CQsBkMsgAddQuestAchievement a;
        CQsBkMsgUpdateQuestAchievement b;
        SQsAchievementFields& r = iMsgID == 14112 ? (SQsAchievementFields&)a : (SQsAchievementFields&)b;
        int iCount = 0;
        f.Take(r.m_iQuestID, 32) && f.Take(iCount, 16);
        r.m_uCount = (unsigned)iCount;
        return iMsgID == 14112 ? Out(a, f, out) : Out(b, f, out);
    }
    case 14115:
    {
        CQsBkMsgSetQuestAchievement m;
        if (f.Take(n, 16))
            for (int i = 0; i < n; ++i)
            {
                int iQuest = 0, iCount = 0;
                // A quest listed twice keeps its first count, so the message may hold fewer
                // entries than the count n given in the line.
                if (f.Take(iQuest, 32) && f.Take(iCount, 16))
                    m.m_mapAchievements.emplace(iQuest, (unsigned)iCount);
            }
        return Out(m, f, out);
    }
    case 14116:
    {
        CQsBkMsgCleanUpQuestAchievement m;
        // Takes no fields, so any number after the message id makes the line bad.
        return Out(m, f, out);
    }
    case 14117:
    {
        CQsBkMsgUpdateQuestClose m;
        if (f.Take(n, 16))
            for (int i = 0; i < n; ++i)
            {
                int iQuest = 0;
                // Repeated ids collapse in the set, although each of them still uses up one of the
                // n numbers.
                if (f.Take(iQuest, 32))
                    m.m_setQuests.insert(iQuest);
            }
        return Out(m, f, out);
    }
    case 14120:
    {
        CQsMsgUpdateClientTimer m;
        f.Time(m.m_Time);
        return Out(m, f, out);
    }
    case 14121:
    {
        CQsMsgUpdateEventDramaTimer m;
        int iFlag = 0;
        f.Take(m.m_iQuestID, 32) && f.Time(m.m_StartTime) && f.Time(m.m_EndTime) && f.Take(iFlag, 1);
        m.m_bPeriodFlag = (unsigned char)iFlag;
        return Out(m, f, out);
    }
    case 14123:
    {
        CQsMsgUpdateNDramaPeriod m;
        if (f.Take(n, 8))
            for (int i = 0; i < n; ++i)
            {
                SQsDramaPeriod p;
                int iFlag = 0;
                // A period takes 14 numbers: the quest, six for the start, six for the end and the
                // flag. A list of one period is therefore 15 numbers with its count.
                if (f.Take(p.m_iQuestID, 32) && f.Time(p.m_StartTime) && f.Time(p.m_EndTime) &&
                    f.Take(iFlag, 1))
                {
                    p.m_bPeriodFlag = (unsigned char)iFlag;
                    m.m_vPeriods.push_back(p);
                }
            }
        return Out(m, f, out);
    }
    default:
        return false;
    }
}

bool TsParseQuestLine(const std::vector<std::string>& v, TsQuestScenario& out, bool& bTaken,
                      std::string& sError)
{
    bTaken = !v.empty() && (v[0] == "quest" || v[0] == "questreply");
    // A line of another family is no error: it returns true with bTaken false, and the caller goes
    // on to the next parser.
    if (!bTaken)
        return true;
    auto Number = [](const std::string& s, int64_t& x)
    {
        try
        {
            size_t uUsed = 0;
            x = std::stoll(s, &uUsed);
            // A number followed by other characters, such as 12x, is refused because not all of
            // the word was used. Text that is no number, or is too large, makes stoll throw and is
            // refused below.
            return uUsed == s.size();
        }
        catch (...)
        {
            return false;
        }
    };
    TsQuestLine line;
    int64_t llWhen = 0;
    int64_t llID = 0;
    bool bGood = v.size() >= 3 && Number(v[1], llWhen) && Number(v[2], llID) && llID > 0 && llID <= 0xFFFF;
    if (bGood)
    {
        if (v[0] == "quest")
        {
            bGood = llWhen >= 0 && llWhen <= 10000;
            line.iAfterMs = (int)llWhen;
        }
        else
        {
            // The second word is a delay for quest but the id of the answered request for
            // questreply. For example, questreply 14097 14098 500 0 stores request 14097, message
            // 14098 and the fields 500 and 0.
            bGood = llWhen == 14097 || llWhen == 14099 || llWhen == 14101;
            line.iRequestID = (int)llWhen;
        }
        line.iMsgID = (int)llID;
        for (size_t i = 3; bGood && i < v.size(); ++i)
        {
            int64_t x = 0;
            bGood = Number(v[i], x);
            line.vFields.push_back(x);
        }
    }
    std::vector<uint8_t> payload;
    // The payload built here is thrown away; only the numbers are kept. Building it proves that
    // the line makes a whole message before it is accepted.
    if (!bGood || !TsBuildQuestMsg(line.iMsgID, line.vFields, payload))
    {
        sError =
            "quest <ms 0-10000> <message id> <fields> | questreply <14097|14099|14101> <message id> <fields> "
            "(the fields of a quest message in wire order, each within its width)";
        return false;
    }
    if (out.vLines.size() >= TsQuestScenario::kMaxLines)
    {
        sError = "more than 64 quest lines";
        return false;
    }
    out.vLines.push_back(line);
    return true;
}

TsRegionQuest::TsRegionQuest(const TsScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

bool TsRegionQuest::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // Only lines with request id 0 are timed. Returning false leaves the notice to the other
        // roles.
        m_Timed.Start(m_Scenario.quest.vLines, iNowMs,
                      [](const TsQuestLine& l) { return l.iRequestID == 0; });
        return false;
    }
    std::string sFields;
    if (iID == CQsMsgAcceptQuestRequest::GetStaticTypeID())
    {
        CQsMsgAcceptQuestRequest m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "quest=" + N(m.m_iQuestID) + " provider=" + N(m.m_iProviderData);
    }
    else if (iID == CQsMsgAbandonQuestRequest::GetStaticTypeID())
    {
        CQsMsgAbandonQuestRequest m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "quest=" + N(m.m_iQuestID) + " value=" + N(m.m_iAbandonValue);
    }
    else if (iID == CQsMsgFinishQuestRequest::GetStaticTypeID())
    {
        CQsMsgFinishQuestRequest m;
        if (!TsReadMsg(in, m))
            return false;
        sFields =
            "quest=" + N(m.m_iQuestID) + " choice=" + N(m.m_iRewardChoice) + " taker=" + N(m.m_iTakerData);
    }
    else
        return false;
    m_Record("region recv " + N(iID) + " " + sFields);
    for (const TsQuestLine& line : m_Scenario.quest.vLines)
    {
        // More than one line may name the same request; all of them are sent in scenario order,
        // again for each such request.
        TsPayload payload;
        if (line.iRequestID == iID && TsBuildQuestMsg(line.iMsgID, line.vFields, payload))
        {
            out.push_back(payload);
            m_Record("region sent " + N(line.iMsgID));
        }
    }
    return true;
}

void TsRegionQuest::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    const std::vector<TsQuestLine>& lines = m_Scenario.quest.vLines;
    size_t uLine = 0;
    // Sends whatever is due at this time, not just one line. The index refers to the same list
    // that Start was given.
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsQuestLine& line = lines[uLine];
        TsPayload payload;
        if (TsBuildQuestMsg(line.iMsgID, line.vFields, payload))
        {
            out.push_back(payload);
            m_Record("region sent " + N(line.iMsgID));
        }
    }
}
