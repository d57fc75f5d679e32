/*
 * Runs the housing system without server or screens and keeps what it does as text. RigSystem
 * overrides the calls by which TCtHouseSystem sends requests, shows windows and adds messages, and
 * turns them into lines in m_vSent, m_vEvents and m_vTexts, which the Take methods hand over and
 * empty. Its houses are RigHouse objects that know a single player, the system's own.
 * HouseSystemRig makes the world and the system; Start must run before a test relies on house 3
 * and its two items.
 */
#include "support/HouseSystemRig.h"

#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"

namespace qmtest::house
{
namespace
{
// Each part begins with a space, so the result can be appended straight to the request's id: house
// 3, inside 0, item 4 gives " h3 in0 i4".
std::string Key(const THsItemKey& k)
{
    return " h" + std::to_string(k.m_iHouseIndex) + " in" + std::to_string(k.m_iInside) + " i" +
           std::to_string(k.m_iItemIndex);
}

// The request's id and fields, in the order of its layout.
std::string Describe(GUtMsg& msg)
{
    // The first cast that succeeds decides the text, so order matters: a type that derives from
    // one of the shared field structs needs its own branch above that struct's, or only the shared
    // fields are printed. A request that matches no branch shows just its id. Keys are cut to int
    // for printing.
    std::string s = std::to_string(msg.GetTypeID());
    auto n = [&](const char* p, int i) { s += std::string(" ") + p + std::to_string(i); };
    if (auto* p = dynamic_cast<THsMsgAskLockItem*>(&msg))
        s += Key(p->m_Key);
    else if (auto* p = dynamic_cast<THsMsgConfirmItemDirHeight*>(&msg))
        n("h", p->m_iHeight), n("d", p->m_iDirection), n("r", p->m_iUseRightLevel), n("l", p->m_iLastConfirm);
    else if (auto* p = dynamic_cast<THsMsgConfirmItemUseState*>(&msg))
        n("s", p->m_iUseState), n("p", p->m_iPrice), n("u", p->m_iUsageRights);
    else if (auto* p = dynamic_cast<THsMsgAskChangeUsageRights*>(&msg))
        n("u", p->m_iFlag);
    else if (auto* p = dynamic_cast<THsMsgConfirmItemPos*>(&msg))
        n("x", p->m_iPosX), n("y", p->m_iPosY), n("z", p->m_iHeight), n("d", p->m_iDirection);
    else if (auto* p = dynamic_cast<THsMsgAskAddItem*>(&msg))
        n("id", p->m_iBackpackItem), n("x", p->m_iPosX), n("y", p->m_iPosY), n("z", p->m_iHeight),
            n("d", p->m_iDirection), n("c", p->m_iCount);
    else if (auto* p = dynamic_cast<THsMsgAskBuyHouseLock*>(&msg))
        n("a", p->m_iBuildAreaIndex), n("f", p->m_iConfirmed);
    else if (auto* p = dynamic_cast<THsMsgBuyHouse*>(&msg))
        n("s", p->m_iValue);
    else if (auto* p = dynamic_cast<THsMsgAskDelViceOwner*>(&msg))
        n("h", p->m_iHouseIndex), n("p", p->m_iPlayerID);
    else if (auto* p = dynamic_cast<THsMsgAskDelFriend*>(&msg))
        n("h", p->m_iHouseIndex), n("p", p->m_iPlayerID);
    else if (auto* p = dynamic_cast<THsMsgAskAddFriend*>(&msg))
        n("h", p->m_iHouseIndex), s += std::string(" ") + p->m_sName.c_str();
    else if (auto* p = dynamic_cast<THsMsgAskChangeHouseName*>(&msg))
        s += std::string(" ") + p->m_sText.c_str();
    else if (auto* p = dynamic_cast<THsMsgAskItemLog*>(&msg))
        n("h", p->m_iHouseIndex), n("k", p->m_iKind);
    else if (auto* p = dynamic_cast<THsMsgLockSet*>(&msg))
        n("h", p->m_iHouseIndex), n("l", p->m_iLockLevel);
    else if (auto* p = dynamic_cast<THsMsgLockGet*>(&msg))
        n("h", p->m_iHouseIndex);
    else if (auto* p = dynamic_cast<THsAskBackgroundLockFields*>(&msg))
        n("h", p->m_iHouseIndex), n("k", static_cast<int>(p->m_Key.m_llKey));
    else if (auto* p = dynamic_cast<THsAskAddBackgroundFields*>(&msg))
        n("k", static_cast<int>(p->m_Key.m_llKey)), n("x", p->m_iPosX), n("y", p->m_iPosY), n("z", p->m_iHeight),
            n("d", p->m_iDirection);
    else if (auto* p = dynamic_cast<THsHouseIndexFields*>(&msg))
        n("h", p->m_iHouseIndex);
    return s;
}

// A house whose items are TestItem objects and whose only known player is the one passed in; a
// search for another player finds nobody.
class RigHouse : public TCtHouse
{
  public:
    RigHouse(int iSize, int iStyle, int iID, int iOutside, TPrPlayer* pMe)
        : TCtHouse(iSize, iStyle, iID, iOutside, -1), m_pMe(pMe)
    {
    }

  protected:
    TCtHouseItem* _NewItem(const THsHouseItemRecord& r) override
    {
        // Only type, refine, position and direction go into the new item here; the record's index,
        // placer and price are not passed to it.
        return new TestItem(r.iItemTypeID, r.iRefine, r.iPosX, r.iPosY, r.iPosZ, r.iDirection);
    }
    TPrPlayer* _Me() override { return m_pMe; }
    TPrPlayer* _FindPlayer(int) override { return nullptr; }
    // Account 900 is also the owner and placer account Start writes into its records, so the rig's
    // player counts as the owner of house 3. Change the two together.
    int _AccountOf(const TPrPlayer* p) override { return p == m_pMe ? 900 : -1; }

  private:
    // Borrowed: RigSystem holds the player in its own m_pMe, so the player has to outlive the
    // houses.
    TPrPlayer* m_pMe;
};

// Swapping with a new empty container hands the content over and leaves the source certainly
// empty, so each Take call returns only what came since the last one.
template <class V> V Take(V& v)
{
    V out;
    out.swap(v);
    return out;
}
} // namespace

RigSystem::RigSystem(GDsApp* pApp, MSnSpace* pRegion) : TCtHouseSystem(pApp), m_pRegion(pRegion)
{
    // Id 5 matches the owner and placer ids in Start's records.
    m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    m_Growth.m_iInsideItemNo = 100;
    m_Growth.m_iOutsideItemNo = 100;
    m_Growth.m_iBoxNo = 2;
}

TCtHouse* RigSystem::_NewHouse(int iSizeType, int iStyleType, int iHouseID, int iOutsideSpace)
{
    return new RigHouse(iSizeType, iStyleType, iHouseID, iOutsideSpace, m_pMe.get());
}

int RigSystem::_FindBackpackItem(int iItemID, TIsItemRecord& out)
{
    // Returns 0 when found and -1 when not, so the result must not be read as a boolean. The first
    // match is copied to out; without a match out stays as it was.
    for (const TIsItemRecord& r : m_vBackpack)
        if (r.m_iUniqueID == iItemID)
        {
            out = r;
            return 0;
        }
    return -1;
}

TCtHouseItem* RigSystem::_NewPlacedItem(int iItemNo, int iRefine)
{
    // The item starts at cell 0, 0, 0 with direction 0, whatever the player's place.
    return new TestItem(iItemNo, iRefine, 0, 0, 0, 0);
}

void RigSystem::_MemberWindow(int iOp, const GUtString& sName, int iPlayerID)
{
    // The position in this list is the operation number, so iOp must be 0 to 6 and the order must
    // stay. An empty name and id 0 are left out of the line: operation 2 with "Bo" and 7 gives
    // "member add vice Bo 7".
    static const char* const kOps[] = {"open",       "clear vice", "add vice", "del vice",
                                       "del friend", "refresh",    "mark"};
    std::string s = std::string("member ") + kOps[iOp];
    if (sName.Length() > 0)
        s += std::string(" ") + sName.c_str();
    if (iPlayerID != 0)
        s += " " + std::to_string(iPlayerID);
    m_vEvents.push_back(s);
}

void RigSystem::_ShowTextDialog(const GUtString& sLabel, const GUtString& sDefault, int iMaxBytes)
{
    m_vEvents.push_back(std::string("text ") + sLabel.c_str() + " " + sDefault.c_str() + " " +
                        std::to_string(iMaxBytes));
}

void RigSystem::_ShowHouseInfoPanel(TCtHouse* pHouse, int iFee, int iRemain, int iX, int iY)
{
    // The house must not be null here, unlike in _HouseTip.
    m_vEvents.push_back("info " + std::to_string(pHouse->GetHouseID()) + " fee " + std::to_string(iFee) +
                        " remain " + std::to_string(iRemain) + " at " + std::to_string(iX) + "," +
                        std::to_string(iY));
}

void RigSystem::_UpdateHouseInfoPanel(int iState, int iRemain)
{
    m_vEvents.push_back("info state " + std::to_string(iState) + " remain " + std::to_string(iRemain));
}

BOOL RigSystem::_ShowRegionList(const std::vector<int>& vRegions)
{
    // An empty list still leaves the event "regions", so a test can tell an empty list from no
    // call.
    std::string s = "regions";
    for (int i : vRegions)
        s += " " + std::to_string(i);
    m_vEvents.push_back(s);
    return TRUE;
}

void RigSystem::_HouseTip(TCtHouse* pHouse, int iX, int iY, const GUtString& sLocation)
{
    // A null house means the tip is taken away and is logged as such; the base class is called in
    // both cases.
    if (!pHouse)
        m_vEvents.push_back("tip deleted");
    else
        m_vEvents.push_back(std::string("tip ") + pHouse->GetHouseName().c_str() + " " +
                            pHouse->GetOwnerName().c_str() + " " + std::to_string(pHouse->GetState()) + " " +
                            sLocation.c_str() + " at " + std::to_string(iX) + "," + std::to_string(iY));
    // A desk view listed in the screens also gets the tip.
    TCtHouseSystem::_HouseTip(pHouse, iX, iY, sLocation);
}

void RigSystem::_SetLockWindow(int iHouse, int iLevel)
{
    // House -1 keeps the house set before and changes the level alone: (3, 1) followed by (-1, 2)
    // leaves house 3 at level 2. No event is logged; tests read the two fields.
    if (iHouse != -1)
        m_iLockHouse = iHouse;
    m_iLockLevel = iLevel;
}

void RigSystem::_FillItemLogWindow(const THsItemLogFields& log)
{
    // Entries are only counted, not printed, and the page number appears under "kind".
    m_vEvents.push_back("log " + std::to_string(log.m_iHouseIndex) + " kind " + std::to_string(log.m_iPage) +
                        " money " + std::to_string(log.m_iHouseMoney) + " lines " +
                        std::to_string(log.m_vEntries.size()));
}

int RigSystem::_ScreenState(int iID)
{
    // Looked up with find, so asking about a screen adds no entry; a screen the test has not
    // listed answers -1.
    auto it = m_mapScreens.find(iID);
    return it == m_mapScreens.end() ? -1 : it->second;
}

void RigSystem::_ShowStyleSelect(int iSize, int iMode, int iArea, int iLevel)
{
    m_vEvents.push_back("style " + std::to_string(iSize) + " " + std::to_string(iMode) + " " +
                        std::to_string(iArea) + " " + std::to_string(iLevel));
}

std::vector<std::string> RigSystem::TakeSent()
{
    return Take(m_vSent);
}

std::vector<std::string> RigSystem::TakeEvents()
{
    return Take(m_vEvents);
}

std::vector<std::string> RigSystem::TakeTexts()
{
    return Take(m_vTexts);
}

BOOL RigSystem::_SendRequest(GUtMsg& msg)
{
    // The request is recorded before the hook runs, so a hook that answers at once, and thereby
    // causes another request, still leaves the two in the order they were sent. TRUE tells the
    // system that sending worked.
    m_vSent.push_back(Describe(msg));
    if (m_fnOnSend)
        m_fnOnSend(msg);
    return TRUE;
}

GUtString RigSystem::_GameString(int iID, const char* pDefault)
{
    // A text set by the test wins over the default. pDefault is dereferenced and so must not be
    // null; with an empty default, id 512 comes out as "#512".
    auto it = m_mapStrings.find(iID);
    if (it != m_mapStrings.end())
        return GUtString(it->second.c_str());
    // Unnamed texts show their number, so that tests see which one came.
    return *pDefault ? GUtString(pDefault) : GUtString(("#" + std::to_string(iID)).c_str());
}

void RigSystem::_AddMessage(const GUtString& s, int iKind)
{
    // The kind follows the text after a slash, so "full" with kind 2 is kept as "full/2".
    m_vTexts.push_back(std::string(s.c_str()) + "/" + std::to_string(iKind));
}

void RigSystem::_EditChoices(const TCtHouseItem& item, int aiChosen[4])
{
    // The base class fills the choices first, since it would otherwise overwrite the test's. An
    // entry of -1 in m_aiChoice leaves the base's choice alone, so -1 itself cannot be forced this
    // way.
    TCtHouseSystem::_EditChoices(item, aiChosen);
    for (int i = 0; i < 4; ++i)
        if (m_aiChoice[i] != -1)
            aiChosen[i] = m_aiChoice[i];
}

void RigSystem::_CloseMemberWindow()
{
    // Only closing an open window is logged; the page is then -1, so a second close adds no event.
    if (m_iMemberPage >= 0)
        m_vEvents.push_back("member closed");
    m_iMemberPage = -1;
}

void RigSystem::_ShowLeaveEditPoints(int iUsed, int iCapacity)
{
    m_vEvents.push_back("points " + std::to_string(iUsed) + "/" + std::to_string(iCapacity));
}

HouseSystemRig::HouseSystemRig()
{
    // Plots 3 and 5 lie 5000 apart. Start puts a house on plot 3 only, which leaves 5 free for
    // tests that need an empty plot.
    AddPlot(m_World.m_Region, 3, 0.0f);
    AddPlot(m_World.m_Region, 5, 5000.0f);
    m_pSystem = std::make_unique<RigSystem>(&m_Client, &m_World.m_Region);
}

// Brings the system to a known state by the same message handler a server's messages would reach:
// house 3, owned by the rig's player, with a chair (index 4, price 20) and a lamp (index 6)
// outside.
void HouseSystemRig::Start()
{
    RigSystem& s = *m_pSystem;
    s.OnInitialize();
    THsHouseRecord r;
    r.m_iHouseIndex = 3;
    r.StyleType = kStyle;
    r.m_iOwnerID = 5;
    r.m_iOwnerAccount = 900;
    r.m_sOwnerName = "me";
    r.m_sHouseName = "home";
    r.m_iHouseState = 1;
    THsHouseItemRecord chair = ItemRecord(kChair, 4, 0, 0);
    chair.m_iPlacerID = 5;
    chair.m_iPlacerAccount = 900;
    chair.m_iPrice = 20;
    THsHouseItemRecord lamp = ItemRecord(kLamp, 6, 5, 5);
    lamp.m_iPlacerID = 5;
    lamp.m_iPlacerAccount = 900;
    r.m_vItems = {chair, lamp};
    THsMsgHouseInit init;
    init.m_vHouses = {r};
    s.HandleMsg(&init, nullptr);
    THsMsgHouseCountInit counts;
    s.HandleMsg(&counts, nullptr);
    // The logs are emptied after both messages, so that a test sees only what it causes itself;
    // anything new that Start triggers belongs above this point.
    s.TakeSent();
    s.TakeEvents();
    s.TakeTexts();
    s.m_vSounds.clear();
}

TCtHouseItem* HouseSystemRig::Item(int iIndex)
{
    // Looks only in the outside of house 3, so Item(4) is the chair and Item(6) the lamp after
    // Start. The result is null when the house or the index is missing.
    TCtHouse* pHouse = m_pSystem->GetHouse(3);
    return pHouse ? dynamic_cast<TCtHouseItem*>(pHouse->GetOutside()->FindItem(iIndex)) : nullptr;
}

void HouseSystemRig::DragTo(TCtHouseItem* pItem, int iX, int iY)
{
    // House 3 must exist. The item's lengths are read at the time of the call, so turn it before
    // dragging. Only the model node is moved here; this method does not write a new cell into the
    // item.
    THsHouseContainer* pYard = m_pSystem->GetHouse(3)->GetOutside();
    const int aiCell[3] = {iX, iY, 0};
    float afWorld[3];
    pYard->GridToWorldCentred(aiCell, pItem->GetDirXLen(), pItem->GetDirYLen(), afWorld);
    pItem->GetModelNode()->GMoveTo(afWorld);
}
} // namespace qmtest::house
