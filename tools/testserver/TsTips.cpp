#include "TsTips.h"

#include "TsScenario.h"

#include "Brookfen/TCtNewPlayerTipMsg.h"
#include "Brookfen/TPrMsg.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

bool ToInt(const std::string& s, long lMin, long lMax, int& iOut)
{
    if (s.empty())
        return false;
    char* pEnd = nullptr;
    const long l = std::strtol(s.c_str(), &pEnd, 10);
    if (*pEnd != '\0' || l < lMin || l > lMax)
        return false;
    iOut = (int)l;
    return true;
}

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
    if (s.empty() || s.size() % 2 != 0 || s.size() / 2 > (size_t)TsTipScenario::kMaxPayload)
        return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2)
    {
        const int iHigh = HexDigit(s[i]), iLow = HexDigit(s[i + 1]);
        if (iHigh < 0 || iLow < 0)
            return false;
        out.push_back((uint8_t)(iHigh * 16 + iLow));
    }
    return true;
}

bool IsRequest(int iID)
{
    return iID == TMegGetData::GetStaticTypeID() || iID == TMegUpdateData::GetStaticTypeID() ||
           iID == TMegUpdateEnable::GetStaticTypeID();
}
} // namespace

bool TsParseTipLine(const std::vector<std::string>& v, TsTipScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty() || (v[0] != "tipsend" && v[0] != "tipreply"))
        return false;
    const bool bSend = v[0] == "tipsend";
    TsTipLine c;
    bool bGood = v.size() == 3 && FromHex(v[2], c.payload);
    if (bSend)
        bGood = bGood && ToInt(v[1], 0, 10000, c.iAfterMs);
    else
        bGood = bGood && ToInt(v[1], 1, 65535, c.iRequest) && IsRequest(c.iRequest);
    if (bGood)
    {
        // Only what the tip system receives: the state and the trigger.
        const int iType = TsReadTypeID(c.payload);
        bGood =
            iType == TMegSetData::GetStaticTypeID() || iType == TMegSendMessageFromRegion::GetStaticTypeID();
    }
    if (!bGood)
        sWhy = bSend ? "tipsend <ms 0-10000 after ready> <hex payload of 14225 or 14229>"
                     : "tipreply <14226|14227|14228> <hex payload of 14225 or 14229>";
    else if (out.vLines.size() >= TsTipScenario::kMaxLines)
        sWhy = "more than 64 tipsend and tipreply lines";
    else
        out.vLines.push_back(c);
    return true;
}

TsRegionTips::TsRegionTips(const TsScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

void TsRegionTips::_Send(const TsPayload& payload, std::vector<TsPayload>& out)
{
    out.push_back(payload);
    m_Record("region sent " + N(TsReadTypeID(payload)) + " bytes=" + N((int)payload.size()));
}

bool TsRegionTips::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        if (m_iReadyMs < 0)
        {
            m_iReadyMs = iNowMs;
            const std::vector<TsTipLine>& lines = m_Scenario.tips.vLines;
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].iRequest == 0)
                    m_Order.push_back(i);
            std::stable_sort(m_Order.begin(), m_Order.end(),
                             [&](size_t a, size_t b) { return lines[a].iAfterMs < lines[b].iAfterMs; });
        }
        return false;
    }
    if (!IsRequest(iID))
        return false;
    bool bTaken = true;
    if (iID == TMegUpdateData::GetStaticTypeID())
    {
        TMegUpdateData m;
        m_Record("region recv 14227" + (TsReadMsg(in, m)
                                            ? " oid=" + N(m.m_iPlayerID) + " state=" + m.m_sState.c_str()
                                            : std::string()));
    }
    else if (iID == TMegUpdateEnable::GetStaticTypeID())
    {
        TMegUpdateEnable m;
        m_Record("region recv 14228" +
                 (TsReadMsg(in, m) ? " enabled=" + N(m.m_bEnabled ? 1 : 0) + " oid=" + N(m.m_iPlayerID)
                                   : std::string()));
    }
    else
        bTaken = false; // the players' role records the data request
    for (const TsTipLine& line : m_Scenario.tips.vLines)
        if (line.iRequest == iID)
            _Send(line.payload, out);
    return bTaken;
}

void TsRegionTips::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    if (m_iReadyMs < 0)
        return;
    while (m_uNextLine < m_Order.size())
    {
        const TsTipLine& line = m_Scenario.tips.vLines[m_Order[m_uNextLine]];
        if (iNowMs - m_iReadyMs < line.iAfterMs)
            return;
        ++m_uNextLine;
        _Send(line.payload, out);
    }
}
