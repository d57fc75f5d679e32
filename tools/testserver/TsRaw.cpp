/*
 * Reads hand-packed payload lines and plays them to the client byte for byte. The shape parser
 * checks the number and the hex, TsParseRawLine adds the rules for send and reply lines, and a
 * player then sends the stored payloads either on a timer started by the client-ready notice or as
 * answers to a request id. The player refers to the scenario's own list, so the scenario must
 * outlive it.
 */
#include "TsRaw.h"
#include "TsParse.h"

#include "TsScenario.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsMetaServerServerProtocol.h"
#include "KLib/Sync/GScMsg.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool FromHex(const std::string& s, std::vector<uint8_t>& out)
{
    // Two digits make a byte, so an odd length is refused, as are an empty text and more than
    // 32768 bytes.
    if (s.empty() || s.size() % 2 != 0 || s.size() / 2 > (size_t)TsRawScenario::kMaxPayload)
        return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2)
    {
        const int iHigh = HexDigit(s[i]), iLow = HexDigit(s[i + 1]);
        if (iHigh < 0 || iLow < 0)
            return false;
        // For example, 1F gives 1 * 16 + 15 = 31. A bad digit later on leaves the earlier bytes in
        // out, so out counts only when the result is true.
        out.push_back((uint8_t)(iHigh * 16 + iLow));
    }
    return true;
}
} // namespace

bool TsParseRawShape(const std::vector<std::string>& v, const char* pSend, const char* pReply,
                     TsRawLine& line, bool& bGood)
{
    bGood = false;
    // The return value says only whether the keyword matched; bGood says whether the line can be
    // used.
    if (v.empty() || (v[0] != pSend && (pReply == nullptr || v[0] != pReply)))
        return false;
    line = TsRawLine();
    bGood = v.size() == 3 && FromHex(v[2], line.payload);
    if (v[0] == pSend)
        bGood = bGood && TsToInt(v[1], 0, TsRawScenario::kMaxAfterMs, line.iAfterMs);
    else
        bGood = bGood && TsToInt(v[1], 1, 65535, line.iRequest) && !TsIsFrameworkType(line.iRequest);
    // Comes last so that the type id is read only from a payload whose hex was accepted; a payload
    // with no readable id is bad.
    bGood = bGood && TsReadTypeID(line.payload) >= 0;
    return true;
}

bool TsIsFrameworkType(int iTypeID)
{
    // The link's own messages, the meta server's and the sync layer's: the client never hands them to a
    // system.
    static const GDsSystemMsgFactory s_Link;
    const int aOthers[] = {
        GDsMRegisterService::GetStaticTypeID(),      GDsMRegisterServiceResult::GetStaticTypeID(),
        GDsMReportServerStatus::GetStaticTypeID(),   GScMsgConnect::GetStaticTypeID(),
        GScMsgAcceptConnect::GetStaticTypeID(),      GScMsgUpdateChanged::GetStaticTypeID(),
        GScMsgFirstTimeUpdateAll::GetStaticTypeID(), GScMsgDisconnect::GetStaticTypeID()};
    if (std::find(std::begin(aOthers), std::end(aOthers), iTypeID) != std::end(aOthers))
        return true;
    // Zero and negative ids count as reserved as well, which keeps them out of both the payload
    // and the answered request.
    return iTypeID <= 0 || s_Link.FindEntry(iTypeID) != nullptr;
}

bool TsParseRawLine(const std::vector<std::string>& v, TsRawScenario& out, std::string& sWhy)
{
    sWhy.clear();
    TsRawLine line;
    bool bGood = false;
    if (!TsParseRawShape(v, "send", "reply", line, bGood))
        return false;
    // The shape check has already refused a reserved id as the request of a reply; this does the
    // same for the type of the payload itself.
    bGood = bGood && !TsIsFrameworkType(TsReadTypeID(line.payload));
    if (!bGood)
        sWhy =
            v[0] == "send"
                ? "send <ms 0-10000 after ready> <hex payload, type id first, not a link or sync message>"
                : "reply <request id 1-65535, not a link or sync message> <hex payload, type id first, not a "
                  "link or sync message>";
    else if (out.vLines.size() >= TsRawScenario::kMaxLines)
        sWhy = "more than 1024 send and reply lines";
    else
        out.vLines.push_back(line);
    return true;
}

TsRawPlayer::TsRawPlayer(const std::vector<TsRawLine>& lines, TsRecordFn record)
    : m_Lines(lines), m_Record(std::move(record))
{
}

void TsRawPlayer::_Send(const TsPayload& payload, std::vector<TsPayload>& out)
{
    out.push_back(payload);
    m_Record("region sent " + std::to_string(TsReadTypeID(payload)) +
             " bytes=" + std::to_string(payload.size()));
}

bool TsRawPlayer::OnReady(const TsPayload& in, int iNowMs)
{
    if (TsReadTypeID(in) != MsgClientReady::GetStaticTypeID())
        return false;
    // Request id 0 marks a timed line; the others wait for Answer.
    m_Timed.Start(m_Lines, iNowMs, [](const TsRawLine& l) { return l.iRequest == 0; });
    return true;
}

void TsRawPlayer::Answer(int iID, std::vector<TsPayload>& out)
{
    // Every line naming this request is sent, and nothing is used up, so a repeated request gets
    // the same answers again.
    for (const TsRawLine& line : m_Lines)
        if (line.iRequest == iID)
            _Send(line.payload, out);
}

void TsRawPlayer::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsRawLine& line = m_Lines[uLine];
        _Send(line.payload, out);
    }
}

TsRegionRaw::TsRegionRaw(const TsScenario& scenario, TsRecordFn record)
    : m_Player(scenario.raw.vLines, std::move(record))
{
}

void TsRegionRaw::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    m_Player.OnReady(in, iNowMs);
    // The ready notice passes through here too, so it is looked up among the answers like any
    // other payload.
    m_Player.Answer(TsReadTypeID(in), out);
}

void TsRegionRaw::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    m_Player.Tick(iNowMs, out);
}
