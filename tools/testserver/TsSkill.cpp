/*
 * Turns the client's life-skill requests into record lines and the scenario's skill lines into
 * messages for the client. OnPayload starts the timer on the client-ready notice and hands other
 * payloads to Describe, which picks a message class by type id, reads the payload into it and
 * writes its fields as text. Tick takes the lines that are due from that timer, appends a message
 * for each to the caller's list and records it. Both must be given the same clock.
 */
#include "TsSkill.h"
#include "TsParse.h"

#include "TsChat.h"

#include "Brookfen/Fight/TSsSkillSystemMsg.h"

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The record line of a request without its "region recv <id> " head; false when the payload is not a
// life-skill request or does not read whole.
bool Describe(const TsPayload& in, int iID, std::string& sFields)
{
    switch (iID)
    {
    case TSsMsgLearn::GetStaticTypeID():
    case TSsMsgForget::GetStaticTypeID():
    {
        TSsMsgLearn learn;
        TSsMsgForget forget;
        // The casts give both arms one type, without which the conditional would not compile. One
        // of the two messages is filled and the other stays as constructed, so the line that
        // writes the field has to choose by the same test.
        GUtMsg& m = iID == TSsMsgLearn::GetStaticTypeID() ? (GUtMsg&)learn : (GUtMsg&)forget;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "skill=" + N(iID == TSsMsgLearn::GetStaticTypeID() ? learn.m_iSkillID : forget.m_iSkillID);
        return true;
    }
    case TSsMsgMakeItem::GetStaticTypeID():
    {
        TSsMsgMakeItem m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "skill=" + N(m.m_iSkillID) + " level=" + N(m.m_iLevel) + " item=" + N(m.m_iItemNo) +
                  " count=" + N(m.m_iCount) + " itemid=" + N(m.m_iItemID) + " room=" + N(m.m_iRoom);
        return true;
    }
    case TSsMsgRepairItem::GetStaticTypeID():
    {
        TSsMsgRepairItem m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "skill=" + N(m.m_iSkillID) + " level=" + N(m.m_iLevel) + " itemid=" + N(m.m_iItemID);
        return true;
    }
    case TSsMsgRefineItem::GetStaticTypeID():
    {
        TSsMsgRefineItem m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "itemid=" + N(m.m_iItemID) + " value=" + N(m.m_iRefineValue) + " support=" + N(m.m_iSupport1) +
                  "," + N(m.m_iSupport2) + "," + N(m.m_iSupport3);
        return true;
    }
    case TSsMsgOpenSellShop::GetStaticTypeID():
    case TSsMsgOpenBuyShop::GetStaticTypeID():
    {
        TSsMsgOpenSellShop sell;
        TSsMsgOpenBuyShop buy;
        const bool bSell = iID == TSsMsgOpenSellShop::GetStaticTypeID();
        if (!TsReadMsg(in, bSell ? (GUtMsg&)sell : (GUtMsg&)buy))
            return false;
        // The sell and buy messages are separate types with equally named members, so a generic
        // lambda formats either one. The name goes out as hexadecimal and so cannot bring a blank
        // into a line whose fields are parted by blanks.
        auto Fields = [&](const auto& m)
        {
            std::string s = "skill=" + N(m.m_iSkillID) + " level=" + N(m.m_iLevel) + " name=" + TsHexOf(m.m_sShopName) +
                            " offers=" + N((int)m.m_Items.size());
            // Item 7, three pieces at a price of 50, adds " 7:3x50".
            for (const TSsShopItem& o : m.m_Items)
                s += " " + N(o.m_Item.m_iUniqueID) + ":" + N(o.m_iCount) + "x" + N(o.m_iPrice);
            return s;
        };
        sFields = bSell ? Fields(sell) : Fields(buy);
        return true;
    }
    case TSsMsgGetShopItems::GetStaticTypeID():
    {
        TSsMsgGetShopItems m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "owner=" + N(m.m_iOwnerOID);
        return true;
    }
    case TSsMsgCloseShop::GetStaticTypeID():
    {
        TSsMsgCloseShop m;
        if (!TsReadMsg(in, m))
            return false;
        // With no fields to show, the empty text makes OnPayload end the line right after the id.
        sFields.clear();
        return true;
    }
    case TSsMsgBuy::GetStaticTypeID():
    case TSsMsgSell::GetStaticTypeID():
    {
        TSsMsgBuy buy;
        TSsMsgSell sell;
        const bool bBuy = iID == TSsMsgBuy::GetStaticTypeID();
        if (!TsReadMsg(in, bBuy ? (GUtMsg&)buy : (GUtMsg&)sell))
            return false;
        const TSsTradeFields& f = bBuy ? (const TSsTradeFields&)buy : (const TSsTradeFields&)sell;
        sFields = "owner=" + N(f.m_iOwnerOID) + " itemid=" + N(f.m_iItemID) + " count=" + N(f.m_iCount);
        return true;
    }
    case TSsMsgAskOpenRepairShop::GetStaticTypeID():
    {
        TSsMsgAskOpenRepairShop m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "skill=" + N(m.m_iSkillID) + " level=" + N(m.m_iLevel) + " sign=" + TsHexOf(m.m_sSign) +
                  " entries=" + N((int)m.m_Entries.size());
        // Like a shop's offers, but with the level in the middle: slot 2, level 3, price 100 adds
        // " 2:3x100".
        for (const TSsRepairShopEntry& e : m.m_Entries)
            sFields += " " + N(e.m_iSlot) + ":" + N(e.m_iLevel) + "x" + N(e.m_iPrice);
        return true;
    }
    case TSsMsgRepairInShop::GetStaticTypeID():
    {
        TSsMsgRepairInShop m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "owner=" + N(m.m_iOwnerOID) + " itemid=" + N(m.m_iItemID);
        return true;
    }
    case TSsMsgNpcRepairItem::GetStaticTypeID():
    {
        TSsMsgNpcRepairItem m;
        if (!TsReadMsg(in, m))
            return false;
        sFields = "class=" + N(m.m_iRepairClass) + " itemid=" + N(m.m_iItemID);
        return true;
    }
    default:
        // OnPayload then records nothing and leaves the payload unclaimed, the same outcome as for
        // a known id whose payload does not read whole.
        return false;
    }
}
} // namespace

// The scenario is held by reference, so it must outlive this object.
TsRegionSkill::TsRegionSkill(const TsScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

bool TsRegionSkill::OnPayload(const TsPayload& in, std::vector<TsPayload>&, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // The ready notice is the zero point of the scripted lines. Returning false leaves it
        // unclaimed, and it gets no record line here.
        m_Timed.Start(m_Scenario.vSkillLines, iNowMs);
        return false;
    }
    std::string sFields;
    if (!Describe(in, iID, sFields))
        return false;
    m_Record("region recv " + N(iID) + (sFields.empty() ? "" : " " + sFields));
    return true;
}

void TsRegionSkill::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    // More than one line can fall due between two ticks, so this runs until the timer has none
    // left. uLine indexes vSkillLines, the same list that OnPayload gave to Start.
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsSkillLine& c = m_Scenario.vSkillLines[uLine];
        switch (c.iType)
        {
        case TsSkillLine::kLearnResult:
        {
            TSsMsgLearnResult m;
            m.m_iSkillID = c.iSkillID;
            m.m_bLevelUp = c.iLevelUp;
            m.m_bSuccess = c.iSuccess;
            out.push_back(TsWriteMsg(m));
            // The number is spelled out here, while the default case takes it from the message's
            // GetTypeID.
            m_Record("region sent 12824 skill=" + N(c.iSkillID) + " levelup=" + N(c.iLevelUp) +
                     " success=" + N(c.iSuccess));
            break;
        }
        case TsSkillLine::kGMLoad:
        {
            TSsMsgGMLoadTable m;
            m.m_sFileName = c.sText.c_str();
            m.m_bFullPath = c.iFullPath;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 12831 fullpath=" + N(c.iFullPath) + " name=" + TsHex(c.sText));
            break;
        }
        case TsSkillLine::kLimitOver:
        {
            TSsMsgOpenLimitOverUI m;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 12834");
            break;
        }
        // A type without a case of its own ends here: kBought sends the bought notice, and
        // whatever else comes sends the sold one.
        default:
        {
            TSsMsgBoughtResult bought;
            TSsMsgSoldResult sold;
            auto Fill = [&](auto& m)
            {
                m.m_sItemName = c.sText.c_str();
                m.m_iCount = c.iCount;
            };
            Fill(bought);
            Fill(sold);
            GUtMsg& m = c.iType == TsSkillLine::kBought ? (GUtMsg&)bought : (GUtMsg&)sold;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent " + N(m.GetTypeID()) + " count=" + N(c.iCount) + " item=" + TsHex(c.sText));
            break;
        }
        }
    }
}
