// The housing menus over the real house system of the small housing world: the house item key, which
// house entries the own player's house state and rights offer, the item entries and what each choice
// asks of the house system.
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "support/HouseSystemRig.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using qmtest::house::HouseSystemRig;
typedef std::vector<int> Ids;

const int kOwnHouse = 3;

// A menu kind whose house system and own player are the rig's.
template <class Menu> class RigMenu : public Menu
{
  public:
    explicit RigMenu(HouseSystemRig& rig) : Menu(nullptr), m_Rig(rig) {}
    Ids Entries() const
    {
        Ids out;
        for (int i = 0; i < this->GetMenuItemCount(); ++i)
            out.push_back(this->GetMenuItem(i)->ItemID);
        return out;
    }
    // Built as ShowPopupMenu builds it, then closed as the next button release closes it.
    Ids Build(unsigned int uTarget)
    {
        this->Visible(FALSE, TRUE);
        this->SetTargetOID(uTarget);
        this->CreateMenu();
        return Entries();
    }
    int Choose(int iID)
    {
        for (int i = 0; i < this->GetMenuItemCount(); ++i)
            if (this->GetMenuItem(i)->ItemID == iID)
                return this->OnItemClick(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, this->GetMenuTouch(i), this));
        ADD_FAILURE() << "no entry " << iID;
        return -1;
    }
    std::vector<GUtString> m_vNames;
    bool m_bOwnNames = false;

  protected:
    TCtGameStage* _Stage() override { return nullptr; }
    TPrPlayer* _OwnPlayer() override { return m_Rig.m_pSystem->m_pMe.get(); }
    TCtHouseSystem* _HouseSystem() override { return m_Rig.m_pSystem.get(); }
    HouseSystemRig& m_Rig;
};

class ManyNamesMenu : public RigMenu<TCtUiPUMenuHouseItemUse>
{
  public:
    using RigMenu<TCtUiPUMenuHouseItemUse>::RigMenu;

  protected:
    std::vector<GUtString> _UseNames() override { return std::vector<GUtString>(40, GUtString("use")); }
};

class HouseMenuTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_Rig.Start();
        m_Rig.m_World.m_Data.m_iRegionID = 17;
        Me()->GetPersonalAttrObj()->m_iPCOnlyAttr[20] = 17;
        Me()->GetPersonalAttrObj()->m_iPCOnlyAttr[21] = kOwnHouse;
    }
    TPrPlayer* Me() { return m_Rig.m_pSystem->m_pMe.get(); }
    void HouseState(int i) { Me()->GetAppearanceAttrObj()->m_iHouseManager = i; }
    bool SentStartsWith(const std::string& sHead)
    {
        for (const std::string& s : m_Rig.m_pSystem->TakeSent())
            if (s.compare(0, sHead.size(), sHead) == 0)
                return true;
        return false;
    }

    HouseSystemRig m_Rig;
};

TEST(HouseItemKeyTest, TheKeyDecodesIntoHouseInsideAndItem)
{
    const int iKey = TCtHouseSystem::MakeHouseItemKey(1, 1, 5);
    EXPECT_EQ(0x3005, iKey);
    int iHouse = -1, bInside = -1, iItem = -1;
    TCtDecodeHouseItemKey((unsigned int)iKey, iHouse, bInside, iItem);
    EXPECT_EQ(1, iHouse);
    EXPECT_EQ(1, bInside);
    EXPECT_EQ(5, iItem);
    TCtDecodeHouseItemKey(0xFFFFFFFFu, iHouse, bInside, iItem);
    EXPECT_EQ(0x3FF, iHouse) << "ten bits of house";
    EXPECT_EQ(0xFFF, iItem);
}

TEST_F(HouseMenuTest, TheOwnHouseOffersItsEntriesByTheHouseState)
{
    RigMenu<TCtUiPUMenuHouse> menu(m_Rig);
    ASSERT_NE(nullptr, m_Rig.m_pSystem->GetMyHouse());
    const struct
    {
        int iState;
        Ids entries;
    } kCases[] = {
        {1, {22, 23}},
        {2, {22, 23, 24, 25, 32}},
    };
    for (const auto& c : kCases)
    {
        HouseState(c.iState);
        m_Rig.m_pSystem->m_iLockLevel = 2;
        m_Rig.m_pSystem->TakeSent();
        Ids got = menu.Build(kOwnHouse);
        // The growth row's item-log and reborn flags and the renewal window are the house system's.
        got.erase(std::remove_if(got.begin(), got.end(), [](int i) { return i == 29 || i == 30 || i == 31; }),
                  got.end());
        EXPECT_EQ(c.entries, got) << c.iState;
        EXPECT_FALSE(SentStartsWith("11625")) << "the lock screen knows the state";
    }
    // The lock screen without the state asks the server.
    m_Rig.m_pSystem->m_iLockLevel = -1;
    menu.Build(kOwnHouse);
    EXPECT_TRUE(SentStartsWith("11625"));
    EXPECT_EQ(kOwnHouse, m_Rig.m_pSystem->m_iLockHouse);

    EXPECT_EQ(1, menu.Choose(32));
    EXPECT_EQ(std::vector<std::string>{"lock window"}, m_Rig.m_pSystem->TakeEvents());
}

TEST_F(HouseMenuTest, HouseOutSetNeedsTheOwnHouseOrAGameMasterAndNeverComesForTypeThree)
{
    RigMenu<TCtUiPUMenuHouse> menu(m_Rig);
    HouseState(0);
    ASSERT_NE(nullptr, m_Rig.m_pSystem->CreateHouse(3, 5, 9, 0));
    ASSERT_NE(nullptr, m_Rig.m_pSystem->CreateHouse(2, 5, 11, 0));
    const struct
    {
        int iHouse, iAttr0;
        bool bOutSet;
    } kCases[] = {{11, 0, false}, {11, 6, true}, {9, 6, false}, {9, 0, false}, {77, 6, true}};
    for (const auto& c : kCases)
    {
        Me()->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = c.iAttr0;
        const Ids got = menu.Build(c.iHouse);
        EXPECT_EQ(c.bOutSet, std::find(got.begin(), got.end(), 23) != got.end()) << c.iHouse << " " << c.iAttr0;
        EXPECT_EQ(22, got.front());
    }
    // Without the own player nothing is offered, not what the last showing left.
    class NoOwnPlayer : public RigMenu<TCtUiPUMenuHouse>
    {
      public:
        using RigMenu<TCtUiPUMenuHouse>::RigMenu;
        TPrPlayer* _OwnPlayer() override { return nullptr; }
    } lost(m_Rig);
    lost.Build(11);
    EXPECT_TRUE(lost.Entries().empty());
}

TEST_F(HouseMenuTest, AnItemThePlayerMayNotUseOffersOnlyItsInformation)
{
    RigMenu<TCtUiPUMenuHouseItemUse> menu(m_Rig);
    const int iUnknown = TCtHouseSystem::MakeHouseItemKey(kOwnHouse, 0, 99);
    EXPECT_EQ((Ids{67}), menu.Build((unsigned int)iUnknown));
    EXPECT_EQ(0, menu.GetValue());

    // At most 32 function entries, so that none takes an id of another entry.
    ManyNamesMenu many(m_Rig);
    TCtHouseItem* pChair = m_Rig.Item(4);
    ASSERT_NE(nullptr, pChair);
    const int iChair = TCtHouseSystem::MakeHouseItemKey(kOwnHouse, 0, 4);
    ASSERT_EQ(1, m_Rig.m_pSystem->CanUseHouseItem(kOwnHouse, 0, 4)) << "the owner may use his chair";
    {
        Ids got = many.Build((unsigned int)iChair);
        // Past ten entries the menu pages with arrow items of its own.
        got.erase(std::remove_if(got.begin(), got.end(), [](int i) { return i < 0; }), got.end());
        ASSERT_EQ(33u, got.size());
        EXPECT_EQ(34, got.front());
        EXPECT_EQ(65, got[31]);
        EXPECT_EQ(67, got.back());
        EXPECT_EQ(20, many.GetValue()) << "the chair's price";
    }
    RigMenu<TCtUiPUMenuHouseItemUse> chair(m_Rig);
    const Ids got = chair.Build((unsigned int)iChair);
    ASSERT_EQ((Ids{34, 67}), got) << "one use entry: the item's name";
    m_Rig.m_pSystem->TakeSent();
    m_Rig.m_pSystem->TakeEvents();
    EXPECT_EQ(1, chair.Choose(67));
}

TEST_F(HouseMenuTest, ThePlotsEntryAsksToBuyAndTheSaleItemOffersInformationAndBuying)
{
    RigMenu<TCtUiPUMenuBuildArea> plot(m_Rig);
    EXPECT_EQ((Ids{33}), plot.Build(5));
    m_Rig.m_pSystem->TakeSent();
    EXPECT_EQ(1, plot.Choose(33));
    EXPECT_TRUE(SentStartsWith("11547"));

    RigMenu<TCtUiPUMenuHouseItemSell> sale(m_Rig);
    EXPECT_EQ((Ids{68, 69}), sale.Build((unsigned int)TCtHouseSystem::MakeHouseItemKey(kOwnHouse, 0, 4)));
    EXPECT_EQ(kOwnHouse, sale.GetHouseID());
    EXPECT_EQ(0, sale.GetInside());
    EXPECT_EQ(4, sale.GetItemIndex());
}
} // namespace
