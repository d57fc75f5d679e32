/*
 * Checks the scenario's tipsend and tipreply lines and stores the good ones, and records the
 * client's tip updates and switches as text. The same request test serves both halves: parsing
 * uses it to decide what a tipreply may answer, and OnPayload to decide which payloads to look at.
 */
#include "TsTips.h"

#include "TsScenario.h"

#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "Brookfen/Player/TPrMsg.h"

#include <utility>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

bool IsRequest(int iID)
{
    return iID == TMegGetData::GetStaticTypeID() || iID == TMegUpdateData::GetStaticTypeID() ||
           iID == TMegUpdateEnable::GetStaticTypeID();
}
} // namespace

bool TsParseTipLine(const std::vector<std::string>& v, TsTipScenario& out, std::string& sWhy)
{
    // True means that the keyword matched, not that the line is good, so callers have to look at
    // sWhy as well.
    sWhy.clear();
    TsTipLine c;
    bool bGood = false;
    if (!TsParseRawShape(v, "tipsend", "tipreply", c, bGood))
        return false;
    const bool bSend = v[0] == "tipsend";
    if (!bSend)
        bGood = bGood && IsRequest(c.iRequest);
    // Only what the tip system receives: the state and the trigger.
    const int iType = TsReadTypeID(c.payload);
    bGood =
        bGood && c.payload.size() <= (size_t)TsTipScenario::kMaxPayload &&
        (iType == TMegSetData::GetStaticTypeID() || iType == TMegSendMessageFromRegion::GetStaticTypeID());
    // The shape is judged before the count: with 64 lines stored, a malformed line still gets the
    // usage text, and a good 65th is refused.
    if (!bGood)
        sWhy = bSend ? "tipsend <ms 0-10000 after ready> <hex payload of 14225 or 14229>"
                     : "tipreply <14226|14227|14228> <hex payload of 14225 or 14229>";
    else if (out.vLines.size() >= TsTipScenario::kMaxLines)
        sWhy = "more than 64 tipsend and tipreply lines";
    else
        out.vLines.push_back(c);
    return true;
}

TsRegionTips::TsRegionTips(const TsScenario&, TsRecordFn record) : m_Record(std::move(record)) {}

bool TsRegionTips::OnPayload(const TsPayload& in, std::vector<TsPayload>&, int)
{
    const int iID = TsReadTypeID(in);
    if (!IsRequest(iID))
        return false;
    bool bTaken = true;
    if (iID == TMegUpdateData::GetStaticTypeID())
    {
        TMegUpdateData m;
        // A payload that can't be read in full is still recorded, as a bare "region recv 14227",
        // and still counts as taken.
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
    return bTaken;
}
