/*
 * Records what the house system sends as plain text lines and brings the system into the known
 * states that tests begin from. The constructor prepares the own player's ids and two plots, Start
 * feeds the house list and its counts through HandleMsg, and Enter then moves the own player into
 * house 3. Start and Enter both end in Clear, so a test sees just the lines that its own steps
 * cause. A test with its own style table installs it before Start, because the list already names
 * a house style.
 */
#include "support/HouseSystemStub.h"

#include <fstream>

#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "support/HouseSysRows.h"
#include "support/RowWriter.h"

namespace qmtest::house
{
namespace
{
// House index, inside flag and item index in this order: house 3, inside 0, item 4 becomes "3 0
// 4".
std::string Key(const THsItemKey& k)
{
    return std::to_string(k.m_iHouseIndex) + " " + std::to_string(k.m_iInside) + " " +
           std::to_string(k.m_iItemIndex);
}
// Splits a 64-bit key into two unsigned 32-bit numbers, low half first: 0x200000001 becomes "1 2".
// The casts drop the sign, so -1 gives 4294967295 twice.
std::string Half(int64_t ll)
{
    return std::to_string(static_cast<uint32_t>(ll)) + " " + std::to_string(static_cast<uint32_t>(ll >> 32));
}
} // namespace

// Tries the message classes in turn and stops at the first cast that fits, so a class derived from
// another one in the chain has to stand above it. A message without a branch is still recorded, by
// its type number alone. The result is TRUE in either case, which tells the caller that the
// request went out.
BOOL HouseSystemStub::_SendRequest(GUtMsg& msg)
{
    const int iType = msg.GetTypeID();
    m_vSent.push_back(iType);
    std::string s = std::to_string(iType);
    // Puts one space before the field, so buying with key 3 0 4, count 2 and price 20 gives the
    // type followed by " 3 0 4 2 20".
    auto add = [&](const std::string& sField) { s += " " + sField; };
    if (auto* p = dynamic_cast<THsMsgAskChangeHouseStyle*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + std::to_string(p->m_iStyle) + " " +
            std::to_string(p->m_iColor));
    else if (auto* p = dynamic_cast<THsMsgAskUpdateHouse*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + std::to_string(p->m_iUpgrade));
    else if (auto* p = dynamic_cast<THsMsgAskHouseGrowthLvUp*>(&msg))
        add(std::to_string(p->m_iHouseIndex));
    else if (auto* p = dynamic_cast<THsMsgQueryHouseItemInfo*>(&msg))
        add(Key(p->m_Key));
    else if (auto* p = dynamic_cast<THsMsgQueryItemStack*>(&msg))
        add(Key(p->m_Key));
    else if (auto* p = dynamic_cast<THsMsgAskBuyItem*>(&msg))
        add(Key(p->m_Key) + " " + std::to_string(p->m_iCount) + " " + std::to_string(p->m_iPrice));
    else if (auto* p = dynamic_cast<THsMsgAskCloseBroadCastEditor*>(&msg))
        for (const THsBroadCastLine& line : p->m_vLines)
            add(std::to_string(line.m_iLine) + ":" + line.m_sText.c_str());
    else if (auto* p = dynamic_cast<THsMsgAskKickPlayer*>(&msg))
        add(std::to_string(p->m_iPlayerID));
    else if (auto* p = dynamic_cast<THsMsgInviteViceOwner*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + std::to_string(p->m_iPlayerID));
    else if (auto* p = dynamic_cast<THsMsgReplyInviteViceOwner*>(&msg))
        add(std::to_string(p->m_iFlag));
    else if (auto* p = dynamic_cast<THsMsgAskGiveupHouse*>(&msg))
        add(std::to_string(p->m_iHouseIndex));
    else if (auto* p = dynamic_cast<THsMsgAskSetRebornPoint*>(&msg))
        add(std::to_string(p->m_iHouseIndex));
    else if (auto* p = dynamic_cast<THsMsgAskUseSpecialFurniture*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + std::to_string(p->m_iItemIndex) + " " +
            std::to_string(p->m_iInside));
    else if (auto* p = dynamic_cast<THsMsgAskLockBackgroundItem*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + Half(p->m_Key.m_llKey));
    else if (auto* p = dynamic_cast<THsMsgAskUnlockBackgroundItem*>(&msg))
        add(std::to_string(p->m_iHouseIndex) + " " + Half(p->m_Key.m_llKey));
    else if (auto* p = dynamic_cast<THsMsgAskAddBackgroundItem*>(&msg))
        add(Half(p->m_Key.m_llKey) + " " + std::to_string(p->m_iPosX) + " " + std::to_string(p->m_iPosY) +
            " " + std::to_string(p->m_iHeight) + " " + std::to_string(p->m_iDirection));
    m_vRequests.push_back(s);
    return TRUE;
}

// The name comes last, so spaces in it cannot shift the numbers before it.
void HouseSystemStub::_ShowItemDoc(const TIsItemRecord& r)
{
    m_vEvents.push_back("doc " + std::to_string(r.m_iItemNo) + " " + std::to_string(r.m_iEnduring) + " " +
                        std::to_string(r.m_iCount) + " " + std::to_string(r.m_iUsableCount) + " " +
                        std::to_string(r.m_iOwnerOID) + " " + r.m_sName.c_str());
}

// Owner 5 and account 900 must agree with the ids that the fixture's constructor puts into the
// common data; otherwise the house is no longer the own player's.
THsHouseRecord OwnHouseRecord(int iIndex)
{
    THsHouseRecord r;
    r.m_iHouseIndex = iIndex;
    r.StyleType = kStyle;
    r.m_iOwnerID = 5;
    r.m_iOwnerAccount = 900;
    r.m_sOwnerName = "me";
    r.m_sHouseName = "home";
    r.m_iHouseState = 1;
    // The price is set before the list takes its copy of the chair; the lamp keeps the default
    // price.
    THsHouseItemRecord item = ItemRecord(kChair, 4, 0, 0);
    item.m_iPrice = 20;
    r.m_vItems = {item, ItemRecord(kLamp, 6, 5, 5)};
    return r;
}

HouseSystemFixture::HouseSystemFixture()
{
    m_World.m_Data.m_iAccountID = 900;
    m_World.m_Data.m_iOID = 5;
    AddPlot(m_World.m_Region, 3, 0.0f);
    AddPlot(m_World.m_Region, 5, 5000.0f);
    m_pSystem = std::make_unique<HouseSystemStub>(&m_Client, &m_World.m_Region);
}

void HouseSystemFixture::Start()
{
    m_pSystem->OnInitialize();
    THsMsgHouseInit init;
    init.m_vHouses = {OwnHouseRecord(3)};
    m_pSystem->HandleMsg(&init, nullptr);
    THsMsgHouseCountInit counts;
    counts.m_vRecords.resize(1);
    counts.m_vRecords[0].m_iHouseIndex = 3;
    m_pSystem->HandleMsg(&counts, nullptr);
    Clear();
}

// Needs Start first, since both messages refer to house 3 from the list. The granted entry (result
// 1) goes before the interior's contents.
void HouseSystemFixture::Enter()
{
    THsMsgAskEnterHouseRes enter;
    enter.m_iResult = 1;
    enter.m_iHouseIndex = 3;
    m_pSystem->HandleMsg(&enter, nullptr);
    THsMsgHouseInsideInit inside;
    inside.m_iHouseIndex = 3;
    inside.m_iInsideSpace = kInsideKey;
    inside.m_iMusic = 5;
    inside.m_vItems = {ItemRecord(kChair, 2, 1, 1)};
    m_pSystem->HandleMsg(&inside, nullptr);
    Clear();
}

// Empties the four record lists and nothing else: strings, players, clock and cursor on the stub
// keep their values.
void HouseSystemFixture::Clear()
{
    m_pSystem->m_vSent.clear();
    m_pSystem->m_vRequests.clear();
    m_pSystem->m_vEvents.clear();
    m_pSystem->m_vTexts.clear();
}

// The file gets its own name so that the world's "housesys" stays untouched. The temporary stream
// closes at the end of its statement, so the rows are on disk before the table is built from the
// path without ".tab".
void HouseSystemFixture::InstallHouseSys(const std::string& sRows)
{
    const std::string sPath = m_World.m_Folder.Path() + "/housesys_own";
    std::ofstream(sPath + ".tab", std::ios::binary) << sRows;
    THsHouseStyleInfoSys::Install(std::make_unique<THsHouseStyleInfoSys>(sPath.c_str()));
}
} // namespace qmtest::house
