/*
 * Builds NPC-talk and event messages from scenario fields and sends them when they are due.
 * TsParseEventLine proves a line by building its message once and dropping the bytes, then stores
 * the fields. TsRegionEvent builds the message again for sending: OnPayload answers a client
 * request with the lines tied to that request id, and Tick sends the timed lines. The clock for
 * the timed lines starts when OnPayload sees the client-ready notice.
 */
#include "TsEvent.h"

#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Event/TCtEventSystem.h"

#include <climits>

namespace
{
std::string N(int64_t i)
{
    return std::to_string(i);
}

// The whole text must be a number: for "12x" stoll stops after 2 of 3 characters, so the sizes
// differ and the result is false. Empty or overflowing text makes stoll throw, which the catch
// turns into false too.
bool Number(const std::string& s, int64_t& x)
{
    try
    {
        size_t uUsed = 0;
        x = std::stoll(s, &uUsed);
        return uUsed == s.size();
    }
    catch (...)
    {
        return false;
    }
}

// Takes the fields in order, numbers checked against their widths.
class Fields
{
  public:
    explicit Fields(const std::vector<std::string>& v) : m_v(v) {}
    // Reads one number as a field of iBits bits: 3 bits allow 0 to 7, while 32 bits allow the
    // whole signed int range. A failure sticks in m_bOk, so later calls fail as well and a caller
    // may ignore the result.
    bool Take(int& iOut, int iBits)
    {
        int64_t x = 0;
        if (!m_bOk || m_uNext >= m_v.size() || !Number(m_v[m_uNext++], x))
            return m_bOk = false;
        const int64_t llMax = iBits >= 32 ? INT_MAX : ((int64_t)1 << iBits) - 1;
        const int64_t llMin = iBits >= 32 ? INT_MIN : 0;
        if (x < llMin || x > llMax)
            return m_bOk = false;
        iOut = (int)x;
        return true;
    }
    // The "s:" mark is required, so a number out of place is not taken for a text; "s:" alone
    // gives an empty one.
    bool Text(GUtString& s)
    {
        if (!m_bOk || m_uNext >= m_v.size() || m_v[m_uNext].rfind("s:", 0) != 0)
            return m_bOk = false;
        s = m_v[m_uNext++].substr(2).c_str();
        return true;
    }
    bool Time(TEventTime& t)
    {
        return Take(t.iYear, 16) && Take(t.iMonth, 16) && Take(t.iWeekDay, 16) && Take(t.iDay, 16) &&
               Take(t.iHour, 16) && Take(t.iMinute, 16) && Take(t.iSecond, 16);
    }
    // A count comes first, then that many ids; its 8 bits limit it to 255. Repeated ids merge: 3 7
    // 7 9 uses up four fields and leaves {7, 9}.
    bool Set(std::set<int>& ids)
    {
        int n = 0;
        if (!Take(n, 8))
            return false;
        for (int i = 0; i < n; ++i)
        {
            int id = 0;
            if (!Take(id, 32))
                return false;
            ids.insert(id);
        }
        return true;
    }
    // Leftover fields count as an error just like missing ones.
    bool Done() const { return m_bOk && m_uNext == m_v.size(); }

  private:
    const std::vector<std::string>& m_v;
    size_t m_uNext = 0;
    bool m_bOk = true;
};

// The one check that decides whether a message is written, which is why the cases below need not
// test their reads.
template <class M> bool Out(M& m, Fields& f, std::vector<uint8_t>& out)
{
    if (!f.Done())
        return false;
    out = TsWriteMsg(m);
    return true;
}

bool IsRequest(int iID)
{
    return iID == 12420 || iID == 12423 || iID == 12426 || iID == 14355 || iID == 14376;
}
} // namespace

bool TsBuildEventMsg(int iMsgID, const std::vector<std::string>& v, std::vector<uint8_t>& out)
{
    Fields f(v);
    switch (iMsgID)
    {
    case 12421:
    {
        TAtsMsgEnterTalk m;
        f.Take(m.m_iNpcID, 25);
        return Out(m, f, out);
    }
    case 12422:
    {
        TAtsMsgAsk m;
        int n = 0;
        // Too few texts end the loop with f already failed, too many leave fields over; Out
        // refuses both.
        if (f.Take(m.m_iPose, 8) && f.Take(n, 3))
            for (int i = 0; i < n; ++i)
            {
                GUtString s;
                if (!f.Text(s))
                    break;
                m.m_Texts.push_back(s);
            }
        return Out(m, f, out);
    }
    case 12425:
    {
        TAtsMsgFinishTalk m;
        return Out(m, f, out);
    }
    case 14356:
    case 14358:
    case 14360:
    {
        // The three answers share one layout, so all are filled and iMsgID picks the one to write.
        CEventMsgAcceptEventResponse a;
        CEventMsgAbandonEventResponse b;
        CEventMsgFinishEventResponse c;
        int iResult = 0, iValue = 0;
        f.Take(iResult, 8) && f.Take(iValue, 16);
        a.m_iResult = b.m_iResult = c.m_iResult = iResult;
        a.m_iValue = b.m_iValue = c.m_iValue = iValue;
        return iMsgID == 14356 ? Out(a, f, out) : iMsgID == 14358 ? Out(b, f, out) : Out(c, f, out);
    }
    case 14361:
    {
        CEventMsgShowMarquee m;
        f.Take(m.m_iPlayCount, 32) && f.Take(m.m_iInterval, 32) && f.Text(m.m_sText);
        return Out(m, f, out);
    }
    case 14374:
    {
        CEventMsgUpdateEvent m;
        f.Take(m.m_iID, 16) && f.Take(m.m_iType, 16) && f.Take(m.m_iContent, 16) &&
            f.Take(m.m_iPeriodType, 16) && f.Time(m.m_Start) && f.Time(m.m_End) &&
            f.Take(m.m_iPeriodFlag, 16) && f.Set(m.m_IDs);
        return Out(m, f, out);
    }
    case 14377:
    {
        CEventMsgUpdateEventFinished m;
        f.Take(m.m_iValue, 32);
        return Out(m, f, out);
    }
    case 14379:
    {
        CEventMsgEventStarted m;
        f.Set(m.m_QuestIDs) && f.Take(m.m_iPeriodType, 16) && f.Take(m.m_iPeriodFlag, 16) &&
            f.Time(m.m_Start) && f.Time(m.m_End);
        return Out(m, f, out);
    }
    default:
        return false;
    }
}

bool TsParseEventLine(const std::vector<std::string>& v, TsEventScenario& out, bool& bTaken,
                      std::string& sError)
{
    bTaken = !v.empty() && (v[0] == "event" || v[0] == "eventreply");
    if (!bTaken)
        return true;
    TsEventLine line;
    int64_t llWhen = 0;
    int64_t llID = 0;
    // The size test comes first because v[1] and v[2] are read right after it.
    bool bGood = v.size() >= 3 && Number(v[1], llWhen) && Number(v[2], llID) && llID > 0 && llID <= 0xFFFF;
    if (bGood)
    {
        // The second word is a delay for "event" but a request id for "eventreply".
        if (v[0] == "event")
        {
            bGood = llWhen >= 0 && llWhen <= 10000;
            line.iAfterMs = (int)llWhen;
        }
        else
        {
            bGood = IsRequest((int)llWhen);
            line.iRequestID = (int)llWhen;
        }
        line.iMsgID = (int)llID;
        line.vFields.assign(v.begin() + 3, v.end());
    }
    // A trial build: the bytes are dropped, but a line that cannot make a message is refused here
    // instead of being skipped when it is due.
    std::vector<uint8_t> payload;
    if (!bGood || !TsBuildEventMsg(line.iMsgID, line.vFields, payload))
    {
        sError = "event <ms 0-10000> <message id> <fields> | eventreply <12420|12423|12426|14355|14376> "
                 "<message id> "
                 "<fields> (the fields of a talk or event message in wire order, texts as s:<word>)";
        return false;
    }
    if (out.vLines.size() >= TsEventScenario::kMaxLines)
    {
        sError = "more than 64 event lines";
        return false;
    }
    out.vLines.push_back(line);
    return true;
}

TsRegionEvent::TsRegionEvent(const TsScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

bool TsRegionEvent::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // Lines with a request id are answers and stay out of the timer. The notice itself is
        // reported as not handled.
        m_Timed.Start(m_Scenario.event.vLines, iNowMs,
                      [](const TsEventLine& l) { return l.iRequestID == 0; });
        return false;
    }
    std::string sFields;
    if (iID == TAtsMsgPrAskTalk::GetStaticTypeID())
    {
        TAtsMsgPrAskTalk m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = " npc=" + N(m.m_iNpcID);
    }
    else if (iID == TAtsMsgReplyAns::GetStaticTypeID())
    {
        TAtsMsgReplyAns m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = " answer=" + N(m.m_iAnswer);
    }
    else if (iID == TAtsMsgAskCancel::GetStaticTypeID())
    {
        TAtsMsgAskCancel m;
        if (!TsReadMsg(in, m))
            return false;
    }
    else if (iID == CEventMsgAcceptEventRequest::GetStaticTypeID())
    {
        CEventMsgAcceptEventRequest m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = " content=" + N(m.m_iContentID) + " reserved=" + N(m.m_iReserved);
    }
    else if (iID == CEventMsgEventListRequest::GetStaticTypeID())
    {
        CEventMsgEventListRequest m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = " value=" + N(m.m_iValue);
    }
    else
        return false;
    // Recorded before the answers, so the request precedes them in the log. Several lines may
    // answer the same request and go out in scenario order; with none the request still counts as
    // handled.
    m_Record("region recv " + N(iID) + sFields);
    for (const TsEventLine& line : m_Scenario.event.vLines)
    {
        TsPayload payload;
        if (line.iRequestID == iID && TsBuildEventMsg(line.iMsgID, line.vFields, payload))
        {
            out.push_back(payload);
            m_Record("region sent " + N(line.iMsgID));
        }
    }
    return true;
}

void TsRegionEvent::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    const std::vector<TsEventLine>& lines = m_Scenario.event.vLines;
    size_t uLine = 0;
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsEventLine& line = lines[uLine];
        TsPayload payload;
        if (TsBuildEventMsg(line.iMsgID, line.vFields, payload))
        {
            out.push_back(payload);
            m_Record("region sent " + N(line.iMsgID));
        }
    }
}
