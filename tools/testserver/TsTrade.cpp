/*
 * Checks the scenario's tradesend and tradereply lines and turns the client's trade, market,
 * pay-bank and fortune requests into record text. Both jobs lean on the switch in DescribeRequest:
 * OnPayload uses it to format a received request, and the parser calls it with an empty payload
 * just to learn whether a request id is known. A new case there therefore makes a request both
 * recordable and answerable by a tradereply. The small templates above it format the fields that
 * several messages share.
 */
#include "TsTrade.h"

#include "TsScenario.h"

#include "Brookfen/Item/TCtFortuneSystemMsg.h"
#include "Brookfen/Item/TCtMarketSystemMsg.h"
#include "Brookfen/Item/TCtPayBankSystemMsg.h"
#include "Brookfen/Item/TTdTradeSystemMsg.h"

#include <utility>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The inbound types of the four systems: a hand-packed payload must start with one of them.
const GUtSerializableFactory& InboundTypes()
{
    // Built by the first call and kept for the life of the process; the factory is never deleted,
    // so the returned reference stays valid even during static destruction.
    static GUtSerializableFactory* s_pFactory = []
    {
        GUtSerializableFactory* f = new GUtSerializableFactory;
        TTdRegisterTradeMessages(*f);
        TMsRegisterMarketMessages(*f);
        TPBIsRegisterPayBankMessages(*f);
        TFortuneRegisterMessages(*f);
        return f;
    }();
    return *s_pFactory;
}

// Reads the payload as an M and lets fields format it. The result is true even when the read
// fails, because it answers whether the type is known, not whether the payload was complete; a
// failed read leaves s empty and fields uncalled.
template <class M, class F> bool Describe(const TsPayload& in, std::string& s, F fields)
{
    M m;
    s = TsReadMsg(in, m) ? fields(m) : std::string();
    return true;
}

// Joins the ids with commas, so 4 and 9 give "4,9". An empty list gives "-", which keeps a value
// after "goods=" in the record.
std::string Ids(const std::vector<int>& v)
{
    std::string s;
    for (int i : v)
        s += (s.empty() ? "" : ",") + N(i);
    return s.empty() ? "-" : s;
}

// Works for the buy, sell and both recycle messages because they name these three members alike.
template <class M> std::string TradeItem(const M& m)
{
    return "trade=" + N(m.m_iTradeID) + " item=" + N(m.m_iItem) + " count=" + N(m.m_iCount);
}

template <class M> std::string PlayerTrade(const M& m)
{
    return "player=" + N(m.m_iPlayerOID) + " trade=" + N(m.m_iTradeID);
}

template <class M> std::string TwoPlayers(const M& m)
{
    return "player1=" + N(m.m_iPlayer1) + " player2=" + N(m.m_iPlayer2) + " trade=" + N(m.m_iTradeID);
}

// For requests recorded by id alone. Taking the base class lets one plain function serve messages
// of different types.
std::string None(const GUtMsg&)
{
    return "";
}
} // namespace

bool TsParseTradeLine(const std::vector<std::string>& v, TsTradeScenario& out, std::string& sWhy)
{
    sWhy.clear();
    TsTradeLine c;
    bool bGood = false;
    if (!TsParseRawShape(v, "tradesend", "tradereply", c, bGood))
        return false;
    const bool bSend = v[0] == "tradesend";
    // Only a request the region records can be answered.
    std::string sFields;
    // The empty payload is enough here, since the answer depends on the id alone and sFields is
    // thrown away. For example, 12939 has a case and passes, while 12940 has none and makes the
    // line bad.
    if (!bSend)
        bGood = bGood && TsRegionTrade::DescribeRequest(c.iRequest, TsPayload(), sFields);
    // Looks at the leading type id only; the rest of the payload is not decoded, so a scenario can
    // send a body that is cut short or odd.
    bGood = bGood && InboundTypes().FindEntry(TsReadTypeID(c.payload)) != nullptr;
    if (!bGood)
        sWhy = bSend ? "tradesend <ms 0-10000 after ready> <hex payload of a trade, market, pay-bank or fortune reply>"
                     : "tradereply <trade, market, pay-bank or fortune request id> <hex payload of a reply>";
    else if (out.vLines.size() >= TsTradeScenario::kMaxLines)
        sWhy = "more than 64 tradesend and tradereply lines";
    else
        out.vLines.push_back(c);
    return true;
}

bool TsRegionTrade::DescribeRequest(int iID, const TsPayload& in, std::string& s)
{
    // Each number must be the type id of the message named beside it, as the compiler can't check
    // the pairing. An id without a case leaves s untouched and returns false.
    switch (iID)
    {
    case 12936:
        return Describe<TTdMsgRequestNpcTrade>(in, s, [](const auto& m)
            { return "oid=" + N(m.m_iOID) + " npc=" + N(m.m_iNpcOID) + " list=" + N(m.m_iListID) +
                     " kind=" + N(m.m_iKind); });
    case 12939: return Describe<TTdMsgBuyItem>(in, s, TradeItem<TTdMsgBuyItem>);
    case 12942: return Describe<TTdMsgSellItem>(in, s, TradeItem<TTdMsgSellItem>);
    case 12965: return Describe<TTdMsgRecycleBuyItem>(in, s, TradeItem<TTdMsgRecycleBuyItem>);
    case 12968: return Describe<TTdMsgRecycleSellItem>(in, s, TradeItem<TTdMsgRecycleSellItem>);
    case 12945:
        return Describe<TTdMsgFinishNPCTrade>(in, s, [](const auto& m) { return "trade=" + N(m.m_iTradeID); });
    case 12946:
        return Describe<TTdMsgRequestPCTrade_1>(in, s, [](const auto& m)
            { return "player1=" + N(m.m_iPlayer1) + " player2=" + N(m.m_iPlayer2); });
    case 12948: return Describe<TTdMsgAcceptPCTrade>(in, s, TwoPlayers<TTdMsgAcceptPCTrade>);
    case 12949: return Describe<TTdMsgRejectPCTrade>(in, s, TwoPlayers<TTdMsgRejectPCTrade>);
    case 12951:
        // This message calls its player id m_iOID, so the two values are repacked into a struct
        // with the member names PlayerTrade expects.
        return Describe<TTdMsgPCAddItem>(in, s, [](const auto& m)
            { return PlayerTrade(TTdPlayerTradeFields{m.m_iOID, m.m_iTradeID}) + " item=" + N(m.m_iItemID) +
                     " zero=" + N(m.m_iZero) + " count=" + N(m.m_iCount); });
    case 12952:
        // The remove, money and confirm messages carry their last value in the same member,
        // m_iValue; the label alone tells an item from an amount or a flag.
        return Describe<TTdMsgPCRemoveItem>(in, s, [](const auto& m) { return PlayerTrade(m) + " item=" + N(m.m_iValue); });
    case 12953:
        return Describe<TTdMsgPCUpdateMoney>(in, s, [](const auto& m) { return PlayerTrade(m) + " amount=" + N(m.m_iValue); });
    case 12954:
        return Describe<TTdMsgPCConfirm_1>(in, s, [](const auto& m) { return PlayerTrade(m) + " flag=" + N(m.m_iValue); });
    case 12955: return Describe<TTdMsgPCCloseDeal>(in, s, PlayerTrade<TTdMsgPCCloseDeal>);
    case 12958: return Describe<TTdMsgPCCancelTrade>(in, s, PlayerTrade<TTdMsgPCCancelTrade>);
    case 12961: return Describe<TTdMsgPCSellHouse>(in, s, PlayerTrade<TTdMsgPCSellHouse>);
    case 12963: return Describe<TTdMsgPCCancelSellHouse>(in, s, PlayerTrade<TTdMsgPCCancelSellHouse>);
    case 13839: return Describe<TMsMsgAskCRRequestGetGold>(in, s, None);
    case 13843: return Describe<TMsMsgAskCRRequestGetItemList>(in, s, None);
    case 13845:
        return Describe<TMsMsgAskCRRequestBuyItemConfirm>(in, s, [](const auto& m) { return "goods=" + Ids(m.m_vGoodsIDs); });
    case 13849:
        return Describe<TMsMsgAskCRRequestBuyItem>(in, s, [](const auto& m) { return "goods=" + Ids(m.m_vGoodsIDs); });
    case 13853:
        return Describe<TMsMsgAskCRRequestTryLuckybag>(in, s, [](const auto& m) { return "item=" + N(m.m_iItemID); });
    case 14613: return Describe<TPBIsMsgAskItemListRequest>(in, s, None);
    case 14615:
        return Describe<TPBIsMsgAskGetItemConfirmRequest>(in, s, [](const auto& m) { return "serial=" + N(m.m_iSerial); });
    case 14617:
        return Describe<TPBIsMsgAskGetItemRequest>(in, s, [](const auto& m) { return "serial=" + N(m.m_iSerial); });
    case 14742: return Describe<TFortuneMsgAskReqCRGetFirst>(in, s, None);
    case 14746:
        return Describe<TFortuneMsgAskReqCRGetItemList>(in, s, [](const auto& m)
            { return "box=" + N(m.m_iBoxID) + " version=" + N(m.m_iVersion); });
    case 14750:
        return Describe<TFortuneMsgAskReqCRChallenge>(in, s, [](const auto& m)
            { return "box=" + N(m.m_iBoxID) + " version=" + N(m.m_iVersion) + " button=" + N(m.m_iButton); });
    default:
        return false;
    }
}

TsRegionTrade::TsRegionTrade(const TsScenario&, TsRecordFn record) : m_Record(std::move(record)) {}

bool TsRegionTrade::OnPayload(const TsPayload& in, std::vector<TsPayload>&, int)
{
    const int iID = TsReadTypeID(in);
    std::string sFields;
    if (!DescribeRequest(iID, in, sFields))
        return false;
    // The space is added only when there are fields, so a request without them, or one that
    // couldn't be read, is recorded as "region recv 13839" with nothing trailing. A readable
    // purchase gives "region recv 12939 trade=3 item=7 count=2".
    m_Record("region recv " + N(iID) + (sFields.empty() ? "" : " " + sFields));
    return true;
}
