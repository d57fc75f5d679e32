// Client houses over a small housing world: the model each style and colour loads, the items' points,
// kind counts, prices and places, the rights of players, showing and the edit grid; the interior light
// system; the house manager's picks, near parts and edit control.
#include "Brookfen/House/TCtHouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/TCtHouseManager.h"
#include "Brookfen/House/TGridDisplay.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/HouseWorld.h"

namespace
{
using namespace qmtest::house;

const float kPos[3] = {100.0f, 200.0f, 0.0f};
const float kDir[3] = {0.0f, 1.0f, 0.0f};

class TCtHouseTest : public ::testing::Test
{
  protected:
    HouseWorld m_World;
};

TPrPlayer* NewPlayer(int iOID)
{
    auto* p = new TPrPlayer();
    p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
    return p;
}
} // namespace

TEST_F(TCtHouseTest, TheModelComesFromTheColourOrTheStyle)
{
    struct Case
    {
        int iStyle;
        int iColor;
        std::string sFile;
        BOOL bCreature;
    };
    // Colour 0 and a plain file: plain; no plain file: the creature file; a colour: its file, as a creature.
    const Case cases[] = {{kStyle, 0, "out1", FALSE}, {kCreatureStyle, 0, "out2", TRUE}, {kStyle, 1, "red", TRUE}};
    for (const Case& c : cases)
    {
        TestHouse house(kSize, c.iStyle);
        house.SetColorType(c.iColor);
        ASSERT_EQ(0, house.Init(kPos, kDir, 1)) << c.iStyle;
        ASSERT_EQ(1u, house.m_vLoads.size());
        EXPECT_EQ(c.sFile, house.m_vLoads[0].first);
        EXPECT_EQ(c.bCreature, house.m_vLoads[0].second);
        ASSERT_NE(nullptr, house.GetOutside());
        ASSERT_NE(nullptr, house.GetModelNode());
    }

    // A colour without a row, or a style without information: logged, nothing built.
    TestHouse noColor(kSize, kStyle);
    noColor.SetColorType(9);
    EXPECT_EQ(-1, noColor.Init(kPos, kDir, 1));
    EXPECT_TRUE(m_World.m_Log.Saw("GetColorTypeInfo error StyleType 5 m_ColorType 9"));
    EXPECT_EQ(nullptr, noColor.GetOutside());
    TestHouse noStyle(kSize, 42);
    EXPECT_EQ(-1, noStyle.Init(kPos, kDir, 1));
    EXPECT_TRUE(m_World.m_Log.Saw("GetStyleInfo error StyleType 42 m_iSizeType 2"));
    EXPECT_EQ(nullptr, noStyle.GetModel());
}

TEST_F(TCtHouseTest, ItemsCountTheirPointsAndKindsAndKeepPricesInRange)
{
    TestHouse house;
    ASSERT_EQ(0, house.Init(kPos, kDir, 1));
    THsHouseItemRecord chair = ItemRecord(kChair, 3, 0, 0);
    chair.m_iPrice = 12000000;
    TCtHouseItem* pChair = house.AddItem(chair, 0);
    ASSERT_NE(nullptr, pChair);
    EXPECT_EQ(9999999, pChair->GetPrice());
    EXPECT_EQ(7, house.GetUsedPoints(0));
    EXPECT_EQ(1, house.GetKindCount(0, 2));
    EXPECT_EQ(3, pChair->GetItemID());
    THsHouseItemRecord lamp = ItemRecord(kLamp, 4, 1, 3);
    lamp.m_iPrice = -5;
    ASSERT_NE(nullptr, house.AddItem(lamp, 0));
    EXPECT_EQ(0, static_cast<TCtHouseItem*>(house.GetOutside()->FindItem(4))->GetPrice());

    // Deleting gives the points and the count back.
    EXPECT_EQ(0, house.DelItem(3, 0));
    EXPECT_EQ(3, house.GetUsedPoints(0));
    EXPECT_EQ(0, house.GetKindCount(0, 2));
    EXPECT_EQ(-1, house.DelItem(3, 0));
    EXPECT_TRUE(m_World.m_Log.Saw("can't find houseitem 3 bInside 0 7 baindex"));

    // A kind above 3 is not counted (its points are); no interior yet: no item.
    ASSERT_NE(nullptr, house.AddItem(ItemRecord(kOddKind, 5, 6, 0), 0));
    EXPECT_EQ(8, house.GetUsedPoints(0));
    EXPECT_TRUE(m_World.m_Log.Saw("house kind 7 not counted"));
    EXPECT_EQ(nullptr, house.AddItem(ItemRecord(kLamp, 6, 0, 0), 1));
}

TEST_F(TCtHouseTest, AnItemOutsideTheContainerIsRefused)
{
    TestHouse house;
    ASSERT_EQ(0, house.Init(kPos, kDir, 1));
    // The yard is 8 x 6 cells and 24 high; the chair is 2 x 1 x 4.
    const int cells[][3] = {{1000, 0, 0}, {7, 0, 0}, {0, 6, 0}, {-1, 0, 0}, {0, 0, 21}, {0, 0, -1}};
    for (const auto& c : cells)
    {
        EXPECT_EQ(nullptr, house.AddItem(ItemRecord(kChair, 1, c[0], c[1], c[2]), 0)) << c[0] << " " << c[1];
        EXPECT_EQ(nullptr, house.GetOutside()->FindItem(1));
    }
    EXPECT_EQ(0, house.GetUsedPoints(0));
    EXPECT_TRUE(m_World.m_Log.Saw("leaves the container"));
    EXPECT_NE(nullptr, house.AddItem(ItemRecord(kChair, 1, 6, 5, 20), 0));
}

TEST_F(TCtHouseTest, RightsOfOwnersAccountsViceOwnersAndFriends)
{
    TestHouse house;
    house.SetOwner(5, 900, "owner");
    house.AddViceOwner(6, 901, "vice");
    std::unique_ptr<TPrPlayer> owner(NewPlayer(5)), twin(NewPlayer(55)), vice(NewPlayer(6)), me(NewPlayer(8)),
        other(NewPlayer(9));
    // The owner's id on another account; another character of the owner's account.
    house.m_vAccounts = {{owner.get(), 123}, {twin.get(), 900}, {vice.get(), 901}, {me.get(), 1}, {other.get(), 2}};
    house.m_pMe = me.get();
    TCtHouseItem item(kLamp, 0, 0, 0, 0, 0);
    item.SetPlacer(77, 900);

    auto houseLevel = [&](const TPrPlayer* p)
    {
        int i = 6;
        while (i > 0 && !house.CheckHouseRight(p, i))
            --i;
        return i;
    };
    auto itemLevel = [&](const TPrPlayer* p)
    {
        int i = 6;
        while (i > 0 && !house.CheckItemRight(p, &item, i))
            --i;
        return i;
    };
    EXPECT_EQ(4, houseLevel(owner.get()));
    EXPECT_EQ(1, itemLevel(owner.get())); // the owner test sits inside the account test
    EXPECT_EQ(4, houseLevel(twin.get()));
    EXPECT_EQ(5, itemLevel(twin.get())); // the placer's account is the owner's
    EXPECT_EQ(3, houseLevel(vice.get()));
    EXPECT_EQ(1, houseLevel(me.get()));
    house.m_bFriendHouse = TRUE;
    EXPECT_EQ(2, houseLevel(me.get()));
    EXPECT_EQ(2, itemLevel(me.get()));
    EXPECT_EQ(1, houseLevel(other.get())); // only the own player is a friend here
    item.SetPlacer(9, 2);
    EXPECT_EQ(5, itemLevel(other.get()));
}

TEST_F(TCtHouseTest, ShowingTouchesYardItemsOnlyOnAChange)
{
    TestHouse house;
    ASSERT_EQ(0, house.Init(kPos, kDir, 1));
    TCtHouseItem* pItem = house.AddItem(ItemRecord(kLamp, 1, 0, 0), 0);
    ASSERT_NE(nullptr, pItem);
    ASSERT_NE(nullptr, pItem->GetModelNode());
    house.SetShow(0, 0);
    EXPECT_FALSE(house.GetModelNode()->ShowFlag());
    EXPECT_TRUE(pItem->GetModelNode()->ShowFlag());
    // Already hidden: the items stay as they are.
    house.SetShow(0, 1);
    EXPECT_TRUE(pItem->GetModelNode()->ShowFlag());
    house.SetShow(1, 1);
    house.SetShow(0, 1);
    EXPECT_FALSE(pItem->GetModelNode()->ShowFlag());
}

TEST_F(TCtHouseTest, TheEditGridSkipsBlockedCells)
{
    TestHouse house;
    ASSERT_EQ(0, house.Init(kPos, kDir, 1));
    house.ShowEditGrid(0, 1);
    ASSERT_NE(nullptr, house.GetEditGrid());
    // 8 x 6 cells less the block at x 4, y 2 to 4.
    EXPECT_EQ(48 - 3, house.GetEditGrid()->GetSquareCount());
    EXPECT_FLOAT_EQ(0.5f, house.GetEditGrid()->Opaque());
    house.ShowEditGrid(0, 0);
    EXPECT_EQ(nullptr, house.GetEditGrid());

    // A container whose cells are all blocked gives no squares.
    THsHouseContainer full(0, 0, 0, 0, 20, 5, 1, 3, 24);
    THsHouseBlockInfo block;
    block.m_iXLen = 1;
    block.m_iYLen = 3;
    block.m_iZLen = 24;
    full.InitialBlockInfo({block});
    TCtHouseGridEditAreaDisplay grid(&full);
    EXPECT_EQ(0, grid.GetSquareCount());
}

TEST_F(TCtHouseTest, LightsWithoutASpaceAreRefused)
{
    TCtHouseELightSystem lights;
    lights.SetLightColor(1.0f, 0.5f, 0.0f);
    EXPECT_TRUE(m_World.m_Log.Saw("SetLightColor without a space"));
    MSnSpace* pSpace = m_World.m_pInside;
    lights.SetSpace(pSpace);
    lights.SetLightColor(1.0f, 0.5f, 0.0f);
    EXPECT_EQ(pSpace, lights.GetSpace());
}

namespace
{
class TestManager : public TCtHouseManager
{
  public:
    using TCtHouseManager::m_mapHouse;
    TestHouse* Add(int iID)
    {
        auto* p = new TestHouse(kSize, kStyle, iID);
        m_mapHouse[iID] = p;
        return p;
    }
    std::vector<int> m_vSounds;

  protected:
    void _Play2DSound(int i) override { m_vSounds.push_back(i); }
};

std::vector<int> PartsOf(TCtHouseItem* p)
{
    std::vector<int> v;
    p->GetModelParts(v);
    return v;
}
} // namespace

TEST_F(TCtHouseTest, ManagerCollectsYardItemsOutsideAndInteriorItemsInside)
{
    TestManager manager;
    ASSERT_NE(nullptr, manager.CreateHouse(kSize, kStyle, 7, 0));
    TCtHouse* pSeven = manager.GetHouse(7);
    ASSERT_NE(nullptr, pSeven);
    EXPECT_EQ(nullptr, manager.CreateHouse(kSize, kStyle, 7, 0));
    EXPECT_EQ(pSeven, manager.GetHouse(7));
    manager.DelHouse(7);

    TestHouse* pHouse = manager.Add(7);
    ASSERT_EQ(0, pHouse->Init(kPos, kDir, 0));
    TCtHouseItem* pYard = pHouse->AddItem(ItemRecord(kLamp, 1, 7, 5), 0);
    ASSERT_NE(nullptr, pYard);
    THsHouseInsideInitFields inside;
    inside.m_iHouseIndex = 7;
    inside.m_iInsideSpace = kInsideKey;
    inside.m_vItems = {ItemRecord(kLamp, 2, 0, 0)};
    ASSERT_EQ(0, pHouse->InitInside(inside));
    TCtHouseItem* pIn = static_cast<TCtHouseItem*>(pHouse->GetInside()->FindItem(2));
    ASSERT_NE(nullptr, pIn);
    ASSERT_FALSE(PartsOf(pYard).empty());

    // Outside: the near house's model and its yard item, however far the item stands.
    std::vector<int> near;
    manager.CollectNearHouseItemNODEid(near, GMhVector(kPos), 1.0f, TRUE, TRUE);
    std::vector<int> want;
    pHouse->GetModelParts(want);
    for (int i : PartsOf(pYard))
        want.push_back(i);
    EXPECT_EQ(want, near);
    int iHouse = -1, iItem = -1;
    EXPECT_EQ(1, manager.FindYardItemByNode(PartsOf(pYard)[0], iHouse, iItem));
    EXPECT_EQ(7, iHouse);
    EXPECT_EQ(1, iItem);

    // Inside: interior items only, the houses flag ignored.
    manager.SetPlayerHouseID(7);
    near.clear();
    const float* pfIn = pIn->GetModelNode()->Position();
    manager.CollectNearHouseItemNODEid(near, GMhVector(pfIn), 1.0f, TRUE, TRUE);
    EXPECT_EQ(PartsOf(pIn), near);
    EXPECT_EQ(1, manager.FindMatchInsideHouseItemNODEid(7, PartsOf(pIn)[0], iItem));
    EXPECT_EQ(2, iItem);
    EXPECT_EQ(0, manager.FindMatchInsideHouseItemNODEid(8, PartsOf(pIn)[0], iItem));
    EXPECT_TRUE(m_World.m_Log.Saw("FindMatchInsideHouseItemNODEid baindex invalid"));
}

TEST_F(TCtHouseTest, ManagerHoldsOneItemUnderControlWithOneMark)
{
    TestManager manager;
    TestHouse* pHouse = manager.Add(7);
    ASSERT_EQ(0, pHouse->Init(kPos, kDir, 0));
    TCtHouseItem* pA = pHouse->AddItem(ItemRecord(kChair, 1, 0, 0), 0);
    TCtHouseItem* pB = pHouse->AddItem(ItemRecord(kLamp, 2, 5, 5), 0);
    ASSERT_TRUE(pA && pB);

    manager.EnterEditMode(7);
    manager.EnterEditMode(7);
    EXPECT_TRUE(manager.IsInEditMode());
    EXPECT_EQ(std::vector<int>{0}, manager.m_vSounds);
    EXPECT_NE(nullptr, pHouse->GetEditGrid());

    ASSERT_EQ(0, manager.TakeControl(pA));
    TGridDisplay* pMark = manager.GetEditMark();
    ASSERT_NE(nullptr, pMark);
    EXPECT_EQ(0, pA->GetAutoAlign());
    // A second take is refused and keeps the first item and its mark.
    EXPECT_EQ(-1, manager.TakeControl(pB));
    EXPECT_EQ(pA, manager.GetControlItem());
    EXPECT_EQ(pMark, manager.GetEditMark());
    EXPECT_EQ(-1, manager.CreateEditMark(nullptr, 1, 1));
    EXPECT_TRUE(m_World.m_Log.Saw("an item is under control already"));

    // The mark's colour follows the state; the stored state leaves it alone.
    const MATERIALid iYellow = pMark->GetMaterial();
    manager.SetEditMarkColor(TCtHouseManager::kPlaceValid);
    EXPECT_EQ(iYellow, pMark->GetMaterial());
    manager.SetEditMarkColor(TCtHouseManager::kPlaceInvalid);
    EXPECT_EQ(TCtHouseManager::kPlaceInvalid, manager.GetPlaceState());

    // Not confirmed: back where it was, mark gone, snapping again.
    pA->SetPos(3, 3, 0, 0);
    manager.ReleaseControl(0);
    EXPECT_EQ(0, pA->GetX());
    EXPECT_EQ(nullptr, manager.GetEditMark());
    EXPECT_EQ(nullptr, manager.GetControlItem());
    EXPECT_EQ(1, pA->GetAutoAlign());

    manager.LeaveEditMode();
    EXPECT_FALSE(manager.IsInEditMode());
    EXPECT_EQ(nullptr, pHouse->GetEditGrid());
    EXPECT_EQ(-1, manager.GetEditHouseID());
}
