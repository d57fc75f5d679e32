#pragma once
// The synthesis kiln and the word-spirit screen over the game stage's real screens, player and item
// systems: item rows, synthesis steps and item-extension rows the test writes, an own player with money,
// inventory records placed by hand, and the item system's requests kept as link payloads (or dropped, as
// without a connection).
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemExtTable.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
namespace Craft
{
enum
{
    kOwnID = 5002,
    // Equipment: part 55 (category 1), part 2 (category 2), part 155 (category 3), ammunition, category 7.
    kSword = 7001,
    kArmour = 7002,
    kRobotArm = 7003,
    kAmmo = 7004,
    kOddPart = 7005,
    // Word-spirits (part 240) of option kinds 55, -1, 50, 150 and 71; level cap 3, two limit breaks.
    kSpirit = 7010,
    kSpiritAny = 7011,
    kSpiritWeapon = 7012,
    kSpiritRobot = 7013,
    kSpiritShield = 7014,
    // A word-spirit whose cast-time rate is stored as 0.8, and one without an effect row (rates 1.0).
    kSpiritSlow = 7015,
    kSpiritPlain = 7016,
    // A word-spirit whose limit break takes one item of a 600-character name.
    kSpiritLong = 7017,
    kLongName = 7022,
    // Limit-break materials: two of kOre and one of kGem for the first break.
    kOre = 7020,
    kGem = 7021,
    kLifeItem = 7030, // adds life to options
    kTimed = 7031,    // its options expire
    // Synthesis: an avatar hat and a plain hat of part 10, and its material.
    kHat = 7101,
    kPlainHat = 7102,
    kCloth = 7103,
    kCost0 = 100,  // step 0 of part 10: three cloths, 100
    kCost1 = 200,  // step 1: five cloths, 200; there is no step 2
    kMountCost = 500,
    kRemovalCost = 300,
    kBreakCost = 1000,
};

inline RowWriter Item(int iID, int iPart, const char* pName, int w = 1, int h = 1)
{
    return ValidItem(iID)
        .Set("m_iPart", iPart)
        .Set("m_sName", pName)
        .Set("m_sIconName", (std::string("icon") + std::to_string(iID)).c_str())
        .Set("m_iWidth", w)
        .Set("m_iHeight", h);
}

inline std::vector<RowWriter> ItemRows()
{
    std::vector<RowWriter> v = {
        Item(kSword, 55, "Sword", 1, 3),   Item(kArmour, 2, "Armour", 2, 3), Item(kRobotArm, 155, "Arm", 2, 2),
        Item(kAmmo, 82, "Bolt"),           Item(kOddPart, 200, "Odd"),        Item(kOre, 250, "Ore"),
        Item(kGem, 250, "Gem"),            Item(kCloth, 250, "Cloth"),
        Item(kHat, 10, "Hat", 2, 2).Set("m_iUseType", 1), Item(kPlainHat, 10, "Plain hat", 2, 2),
    };
    for (int iSpirit : {kSpirit, kSpiritAny, kSpiritWeapon, kSpiritRobot, kSpiritShield, kSpiritSlow, kSpiritPlain})
        v.push_back(Item(iSpirit, 240, ("Spirit" + std::to_string(iSpirit)).c_str())
                        .Set("m_iSTR", 10)
                        .Set("m_iVIT", -10)
                        .Set("m_iDEX", 1)
                        .Set("m_iHP", 40));
    v.push_back(Item(kLifeItem, 240, "Life").Set("m_fRefineValue", 1.5));
    v.push_back(Item(kSpiritLong, 240, "Long"));
    v.push_back(Item(kLongName, 250, std::string(600, 'N').c_str()));
    v.push_back(Item(kTimed, 240, "Timed").Set("m_iValue1", 3600).Set("m_iSTR", 10));
    return v;
}

template <class TTable> TTable* Loaded(const std::vector<RowWriter>& rows)
{
    auto* p = new TTable;
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
    EXPECT_TRUE(p->LoadTable(pRows.get()));
    return p;
}

inline RowWriter Cells(int iID, const std::vector<std::string>& v)
{
    static const RowSchema s_Schema = RowSchema(1).Cols("c", 38);
    RowWriter row(s_Schema);
    row.Id(iID).SetRun(1, v);
    return row;
}

// Growth rows: rank 1, cap 3, the option flag, the kind, material row 1; level 1 grows by half, the rest
// fully; two limit breaks.
inline RowWriter Growth(int iItemNo, int iKind, int iMaterialRow = 1)
{
    return Cells(iItemNo, {"1", "3", "1", std::to_string(iKind), "0", std::to_string(iMaterialRow), "0", "50", "100", "100",
                           "100", "100", "150", "150", "0", "0", "0"});
}

inline TIsItemExtInfo* ItemExt()
{
    auto* p = new TIsItemExtInfo;
    std::vector<RowWriter> growth = {Growth(kSpirit, 55),          Growth(kSpiritAny, -1),
                                     Growth(kSpiritWeapon, 50),    Growth(kSpiritRobot, 150),
                                     Growth(kSpiritShield, 71),    Growth(kSpiritSlow, 55),
                                     Growth(kSpiritPlain, 55),     Growth(kLifeItem, 55),
                                     Growth(kTimed, 55),           Growth(kSpiritLong, 55, 2)};
    p->m_pOptionGrowthTable = Loaded<TOptionGrowthTable>(growth);
    p->m_pOptionRemovalProbTable =
        Loaded<TOptionRemovalProbTable>({Cells(1, {"30", "30", "30", "30", "30", "40", "40", "40", "40", "40"})});
    p->m_pOptionLimitBreakTable = Loaded<TOptionLimitBreakProbTable>({Cells(1, {"60", "55", "50", "45", "40"})});
    std::vector<std::string> cost;
    for (int c = 0; c < 25; ++c)
        cost.push_back(std::to_string(c < 5 ? kMountCost : c < 10 ? kRemovalCost : c < 15 ? kBreakCost : 600));
    p->m_pOptionCostTable = Loaded<TOptionCostTable>({Cells(1, cost)});
    p->m_pOptionMaterialTable = Loaded<TOptionMaterialTable>(
        {Cells(1, {std::to_string(kOre), "2", std::to_string(kGem), "1", "0", "0", std::to_string(kOre), "4"}),
         Cells(2, {std::to_string(kLongName), "1"})});
    p->m_pOptionEffectTable = Loaded<TOptionEffectTable>(
        {Cells(kSpirit, {"1.25", "0.75", "0"}), Cells(kSpiritSlow, {"0.8", "1", "0"})});
    return p;
}

inline TSynthesisInfo* Synthesis()
{
    auto* p = new TSynthesisInfo;
    p->m_pBaseTable = new TSynthesisBaseTable;
    static const RowSchema s_Schema = RowSchema(1).Cols("c", 10);
    RowWriter row(s_Schema);
    row.Id(10).SetRun(1, {"2", std::to_string(kCloth), "3", std::to_string(kCost0), std::to_string(kCloth), "5",
                          std::to_string(kCost1)});
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, {row}));
    EXPECT_TRUE(p->m_pBaseTable->LoadTable(pRows.get()));
    return p;
}

// The rows and tables above into the common data.
inline void LoadTables(TCtCommonData& data)
{
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, ItemRows()));
    EXPECT_TRUE(data.m_ItemTable.LoadTable(pRows.get()));
    delete data.m_pItemExtInfo;
    data.m_pItemExtInfo = ItemExt();
    delete data.m_pSynthesisInfo;
    data.m_pSynthesisInfo = Synthesis();
}

inline TIsItemRecord Held(int iID, int iItemNo, int iCount = 1, int iLocation = 0)
{
    TIsItemRecord r;
    r.m_iOwnerOID = kOwnID;
    r.m_iUniqueID = iID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iLocation = iLocation;
    return r;
}

// An equipment record of iSlots option slots, with the options given in slot order (item id, number, level).
inline TIsItemRecord Equipment(int iID, int iItemNo, int iSlots, const std::vector<std::vector<int>>& options = {})
{
    TIsItemRecord r = Held(iID, iItemNo);
    r.m_iOptionCount = iSlots;
    for (const auto& o : options)
    {
        TIsItemOption option;
        option.iID = o[0];
        option.iItemNo = o[1];
        option.btLevel = static_cast<BYTE>(o[2]);
        option.btValue2 = static_cast<BYTE>(o.size() > 3 ? o[3] : 0);
        r.m_OptionList.Append(option);
    }
    return r;
}

inline TIsItemRecord Spirit(int iID, int iItemNo, int iLevel, int iBreaks = 0, int iLife = 0)
{
    TIsItemRecord r = Held(iID, iItemNo);
    r.m_iOptionLv = iLevel;
    r.m_iLimitBreakCount = iBreaks;
    r.m_iEnduring = iLife;
    return r;
}
} // namespace Craft

// An item system whose requests are kept, or dropped when there is no stub.
class SynthesisItemSystem : public TCtItemSystem
{
  public:
    SynthesisItemSystem(GDsApp* pApp, Payloads& sent, const bool& bStub) : TCtItemSystem(pApp), m_Sent(sent), m_bStub(bStub)
    {
    }

  protected:
    BOOL _Send(GUtMsg* pMsg) override
    {
        if (!m_bStub)
            return FALSE;
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }

  private:
    Payloads& m_Sent;
    const bool& m_bStub;
};

class SynthesisStageFactory : public ScreenStageFactory
{
  public:
    TCtItemSystem* CreateItemSystem(TCtClient* p) override
    {
        return m_pItems = new SynthesisItemSystem(p, m_ItemSent, m_bItemStub);
    }
    Payloads m_ItemSent;
    bool m_bItemStub = true;
};

class SynthesisScreenTest : public ScreenStageTest<SynthesisStageFactory>
{
  protected:
    void BeforeScreens() override { Craft::LoadTables(m_pStage->Data()); }
    void TearDown() override
    {
        for (int i : m_Strings)
            g_GameStringTable.DeleteEntry(i);
        ScreenStageTest::TearDown();
    }
    // Game-string rows of the test's own (id, text, ...), removed again at the end.
    void Strings(const std::vector<std::string>& vCells)
    {
        std::unique_ptr<GUtTableListData> pRows(MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_Strings.push_back(std::stoi(vCells[i]));
    }
    std::vector<int> m_Strings;
    // The own player with the money given, two backpack pages.
    TCtMe* Me(int iMoney)
    {
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = Craft::kOwnID;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        pMe->PrPCOnlyAttr(7, iMoney);
        m_Factory.m_pPlayers->SetMe(pMe);
        m_pStage->Data().m_iOID = Craft::kOwnID;
        return pMe;
    }
    void Money(int iMoney) { m_Factory.m_pPlayers->GetMe()->PrPCOnlyAttr(7, iMoney); }
    TIsItemList& Inventory() { return m_Factory.m_pItems->GetInventory(); }
    void Put(const std::vector<TIsItemRecord>& records)
    {
        for (const TIsItemRecord& r : records)
            Inventory().push_back(r);
    }
    TCtUiItem& ItemScreen() { return *Screen<TCtUiItem>(TCtUiLyric::kItemScreen); }
    // The own backpack's first page window, opened.
    GUiWindow* BackpackPage()
    {
        if (!ItemScreen().IsBackpackOpened())
            ItemScreen().BackpackOnOffSwitch();
        return ItemScreen().FindPage(Craft::kOwnID, TCtUiItem::kBackpack);
    }
    // A drop of that item from the window given (the backpack page when null).
    int Drop(TCtUiBase& screen, int iItemID, int iItemNo, GUiWindow* pFrom = nullptr)
    {
        GUiDragInfo info(pFrom ? pFrom : BackpackPage(), nullptr, iItemID, iItemNo, 1, 0);
        return screen.OnDragReceive(nullptr, info);
    }
};
} // namespace qmtest
