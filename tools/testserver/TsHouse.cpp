/*
 * Reads the house lines of a scenario, writes each house request as one record line, and answers
 * the request for the house list. TsParseHouseLine keeps houses and items in two separate lists.
 * For a payload, TsDescribeHouseRequest tries a fixed list of message types, and the overload of
 * Fields for the matching body writes its values. OnPayload records that line and, for the initial
 * house request only, joins the two lists into a house message followed by a count message.
 */
#include "TsHouse.h"
#include "TsParse.h"

#include "Brookfen/House/THsHouseSystemMsg.h"
#include "TsChat.h"

#include <climits>
#include <utility>

namespace
{
// Takes long long so that 64-bit values such as m_llKey print in full; the smaller fields widen to
// it.
std::string N(long long ll)
{
    return std::to_string(ll);
}

// Texts go as hex: they are code-page bytes and may hold spaces.
// One overload per request body: the fields as " name=value" pairs, in wire order.
std::string Fields(const THsNoFields&)
{
    // A request without fields adds nothing, so its record line ends after the id.
    return "";
}
std::string Key(const THsItemKey& k)
{
    return " house=" + N(k.m_iHouseIndex) + " inside=" + N(k.m_iInside) + " item=" + N(k.m_iItemIndex);
}
std::string Fields(const THsHouseIndexFields& f)
{
    return " house=" + N(f.m_iHouseIndex);
}
std::string Fields(const THsHouseIndex32Fields& f)
{
    return " house=" + N(f.m_iHouseIndex);
}
std::string Fields(const THsPlayerIDFields& f)
{
    return " player=" + N(f.m_iPlayerID);
}
std::string Fields(const THsFlagFields& f)
{
    return " flag=" + N(f.m_iFlag);
}
// One template covers the integer bodies of each bit width; BITS is deduced from the message and
// does not show in the record.
template <int BITS> std::string Fields(const THsIntFields<BITS>& f)
{
    return " value=" + N(f.m_iValue);
}
std::string Fields(const THsAskLockItemFields& f)
{
    return Key(f.m_Key);
}
std::string Fields(const THsItemKeyFields& f)
{
    return Key(f.m_Key);
}
std::string Fields(const THsConfirmDirHeightFields& f)
{
    return " height=" + N(f.m_iHeight) + " dir=" + N(f.m_iDirection) + " right=" + N(f.m_iUseRightLevel) +
           " last=" + N(f.m_iLastConfirm);
}
std::string Fields(const THsConfirmUseStateFields& f)
{
    return " use=" + N(f.m_iUseState) + " price=" + N(f.m_iPrice) + " rights=" + N(f.m_iUsageRights);
}
std::string Fields(const THsConfirmPosFields& f)
{
    return " x=" + N(f.m_iPosX) + " y=" + N(f.m_iPosY) + " height=" + N(f.m_iHeight) + " dir=" + N(f.m_iDirection);
}
std::string Fields(const THsAskNextStateFields& f)
{
    return Key(f.m_Key) + " state=" + N(f.m_iState) + " value=" + N(f.m_iValue);
}
std::string Fields(const THsAskBuyHouseLockFields& f)
{
    return " area=" + N(f.m_iBuildAreaIndex) + " confirmed=" + N(f.m_iConfirmed);
}
std::string Fields(const THsAskAddItemFields& f)
{
    return " backpack=" + N(f.m_iBackpackItem) + " x=" + N(f.m_iPosX) + " y=" + N(f.m_iPosY) +
           " height=" + N(f.m_iHeight) + " dir=" + N(f.m_iDirection) + " count=" + N(f.m_iCount);
}
std::string Fields(const THsHousePlayerFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " player=" + N(f.m_iPlayerID);
}
std::string Fields(const THsAskAddFriendFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " name=" + TsHexOf(f.m_sName);
}
std::string Fields(const THsCloseBroadCastFields& f)
{
    // Each text is labelled with its own line number, not its place in the list: entries numbered
    // 1 and 4 give "lines=2 line1=... line4=...".
    std::string s = " lines=" + N((long long)f.m_vLines.size());
    for (const THsBroadCastLine& l : f.m_vLines)
        s += " line" + N(l.m_iLine) + "=" + TsHexOf(l.m_sText);
    return s;
}
std::string Fields(const THsAskChangeStyleFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " style=" + N(f.m_iStyle) + " color=" + N(f.m_iColor);
}
std::string Fields(const THsTextFields& f)
{
    return " text=" + TsHexOf(f.m_sText);
}
std::string Fields(const THsAskBuyItemFields& f)
{
    return Key(f.m_Key) + " count=" + N(f.m_iCount) + " price=" + N(f.m_iPrice);
}
std::string Fields(const THsAskItemLogFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " kind=" + N(f.m_iKind);
}
std::string Fields(const THsAskBackgroundLockFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " key=" + N(f.m_Key.m_llKey);
}
std::string Fields(const THsAskAddBackgroundFields& f)
{
    return " key=" + N(f.m_Key.m_llKey) + " x=" + N(f.m_iPosX) + " y=" + N(f.m_iPosY) + " height=" + N(f.m_iHeight) +
           " dir=" + N(f.m_iDirection);
}
std::string Fields(const THsAskUpdateHouseFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " upgrade=" + N(f.m_iUpgrade);
}
std::string Fields(const THsLockSetFields& f)
{
    return " house=" + N(f.m_iHouseIndex) + " level=" + N(f.m_iLockLevel);
}
std::string Fields(const THsAskSpecialFurnitureFields& f)
{
    // Written out instead of using Key, because here the item index comes before the inside flag.
    return " house=" + N(f.m_iHouseIndex) + " item=" + N(f.m_iItemIndex) + " inside=" + N(f.m_iInside);
}

// Sets sFields when the payload is a request of type M; false for another type or a cut body.
template <class M> bool Describe(const TsPayload& in, int iID, bool& bKnown, std::string& sFields)
{
    // Once a type has matched, bKnown makes the remaining types return at once. This matters when
    // the body was cut: the result is then false and the search in DescribeAny carries on.
    if (bKnown || iID != M::GetStaticTypeID())
        return false;
    // Set before the body is read, so the caller can tell a known request with a cut body from a
    // payload of another kind.
    bKnown = true;
    M msg;
    if (!TsReadMsg(in, msg))
        return false;
    sFields = Fields(msg);
    return true;
}

template <class... M> bool DescribeAny(const TsPayload& in, int iID, bool& bKnown, std::string& sFields)
{
    // The fold runs from left to right and stops at the first type that matches and reads whole.
    return (Describe<M>(in, iID, bKnown, sFields) || ...);
}

} // namespace

// Returns true for a house keyword even when the line is wrong, so the caller must look at sWhy,
// which is empty only for a line that was taken. An empty v is allowed and gives false.
bool TsParseHouseLine(const std::vector<std::string>& v, TsHouseScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty() || (v[0] != "house" && v[0] != "houseitem"))
        return false;
    // Houses and items share one limit, so 200 houses leave room for 56 items. It is tested before
    // the words, so a badly formed line past the limit gets this message.
    if (out.vHouses.size() + out.vItems.size() >= TsHouseScenario::kMaxLines)
    {
        sWhy = "more than 256 house lines";
        return true;
    }
    if (v[0] == "house")
    {
        TsHouseLine h;
        // The word count comes first, as the later tests index up to v[5]. The values go into a
        // local house, so a refused line adds nothing to the scenario.
        if (v.size() != 6 || !TsToInt(v[1], 0, 1023, h.iIndex) || !TsToInt(v[2], 0, 127, h.iStyle) ||
            !TsToInt(v[3], 0, (1 << 25) - 1, h.iOwner) || !TsToInt(v[4], 0, INT_MAX, h.iAccount) ||
            !TsToInt(v[5], 0, INT_MAX, h.iOutSpace))
        {
            sWhy = "house <index 0-1023> <style 0-127> <owner id 0-33554431> <owner account> <yard space>";
            return true;
        }
        out.vHouses.push_back(h);
        return true;
    }
    TsHouseItemLine i;
    if (v.size() != 8 || !TsToInt(v[1], 0, 1023, i.iHouse) || !TsToInt(v[2], 0, 65535, i.iItemNo) ||
        !TsToInt(v[3], 0, 4095, i.iIndex) || !TsToInt(v[4], 0, 1023, i.iX) || !TsToInt(v[5], 0, 1023, i.iY) ||
        !TsToInt(v[6], 0, 1023, i.iZ) || !TsToInt(v[7], 0, 3, i.iDir))
    {
        sWhy = "houseitem <house 0-1023> <number 0-65535> <index 0-4095> <x> <y> <z> (0-1023) <dir 0-3>";
        return true;
    }
    // The house number is not looked up here, so an item line may come before its house line. An
    // item whose house is never named stays in the list but is not sent.
    out.vItems.push_back(i);
    return true;
}

TsRegionHouse::TsRegionHouse(const TsHouseScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

// Leaves sLine untouched when it returns false. A known request whose body does not read whole
// still gives true, with a line such as "region recv <id> unread".
bool TsDescribeHouseRequest(const TsPayload& in, std::string& sLine)
{
    const int iID = TsReadTypeID(in);
    bool bKnown = false;
    std::string sFields;
    const bool bRead =
        DescribeAny<THsMsgAskHouseInit, THsMsgAskEnterItemEditMode, THsMsgAskLeaveItemEditMode, THsMsgAskLockItem,
                    THsMsgAskUnLockItem, THsMsgConfirmItemDirHeight, THsMsgConfirmItemUseState,
                    THsMsgConfirmItemPos, THsMsgAskHouseItemNextState, THsMsgAskBuyHouseLock, THsMsgBuyHouse,
                    THsMsgAskBuyHouseUnlock, THsMsgAskAddItem, THsMsgAskDelItem, THsMsgAskPutItemToBackpack,
                    THsMsgAskGiveupHouse, THsMsgAskGiveupViceOwner, THsMsgAskDelViceOwner, THsMsgAskAddFriend,
                    THsMsgAskDelFriend, THsMsgAskItemUseFinish, THsMsgAskCloseBroadCastEditor,
                    THsMsgAskChangeHouseStyle, THsMsgAskChangeHouseName, THsMsgAskPayforHouseKeep,
                    THsMsgAskKickPlayer, THsMsgQueryRemainChargeTime, THsMsgQueryHouseItemInfo, THsMsgAskBuyItem,
                    THsMsgAskItemLog, THsMsgAskGetMoney, THsMsgInviteViceOwner, THsMsgReplyInviteViceOwner,
                    THsMsgQueryItemStack, THsMsgAskSetRebornPoint, THsMsgAskSwitchOwnerGM,
                    THsMsgAskLockBackgroundItem, THsMsgAskUnlockBackgroundItem, THsMsgAskAddBackgroundItem,
                    THsMsgAskUpdateHouse, THsMsgLockGet, THsMsgLockSet, THsMsgAskHouseGrowthLvUp,
                    THsMsgAskUseSpecialFurniture, THsMsgAskChangeUsageRights>(in, iID, bKnown, sFields);
    if (!bKnown)
        return false;
    sLine = "region recv " + N(iID) + (bRead ? sFields : " unread");
    return true;
}

bool TsRegionHouse::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    std::string sLine;
    if (!TsDescribeHouseRequest(in, sLine))
        return false;
    m_Record(sLine);
    // The other house requests are recorded and reported as handled, but get no answer.
    if (TsReadTypeID(in) != THsMsgAskHouseInit::GetStaticTypeID())
        return true;
    THsMsgHouseInit list;
    THsMsgHouseCountInit counts;
    for (const TsHouseLine& h : m_Scenario.vHouses)
    {
        THsHouseRecord r;
        r.m_iHouseIndex = h.iIndex;
        r.StyleType = h.iStyle;
        r.m_iOwnerID = h.iOwner;
        r.m_iOwnerAccount = h.iAccount;
        r.OutSpace = h.iOutSpace;
        // The scenario has no word for the state, so each house is sent with 1.
        r.m_iHouseState = 1;
        // Items are matched to houses by index for each answer. With at most 256 lines in all, the
        // worst case is 128 houses against 128 items, or 16384 comparisons.
        for (const TsHouseItemLine& i : m_Scenario.vItems)
            if (i.iHouse == h.iIndex)
            {
                THsHouseItemRecord item;
                item.iItemTypeID = i.iItemNo;
                item.m_iItemIndex = i.iIndex;
                item.iPosX = i.iX;
                item.iPosY = i.iY;
                item.iPosZ = i.iZ;
                item.iDirection = i.iDir;
                r.m_vItems.push_back(item);
            }
        list.m_vHouses.push_back(r);
        // One count record is added per house, in the same order as the house list; only its house
        // index is set here.
        THsHouseCountRecord c;
        c.m_iHouseIndex = h.iIndex;
        counts.m_vRecords.push_back(c);
    }
    // Both messages are sent even when the scenario names no house, in which case both are empty.
    out.push_back(TsWriteMsg(list));
    out.push_back(TsWriteMsg(counts));
    return true;
}
