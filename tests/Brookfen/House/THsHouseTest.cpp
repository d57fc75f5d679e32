// Houses and their containers over spaces made in code: free item ids, blocks, the items' ownership,
// privileges, vice owners, friends, the inside scene and the growth limits.
#include "Brookfen/House/THsHouse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseItem.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"
#include "support/HouseSysRows.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace
{
// Values 0 to 39 of the seed-0 generator are 0 and value 40 is 0x800 (tests/support/r250_reference.py).
const int kFirstFreeID = 0;
// 0x800 is 2048, already below 4096, so the modulo leaves it unchanged.
const int kSecondFreeID = 0x800 % 4096;

// Shared by the tests in this file, and other tests destroy counted items too, so a test that
// checks it sets it to 0 first.
int s_iDeleted = 0;

// Counts destructions, so a test can tell a deleted item from one that was merely taken out of its
// container, and can notice a second delete.
class CountedItem : public THsHouseItem
{
  public:
    CountedItem() : THsHouseItem(0) {}
    ~CountedItem() override { ++s_iDeleted; }
};

// Loads nothing: takes the scene's name as a loaded scene would.
class RecordingSpace : public MSnSpace
{
  public:
    RecordingSpace() : MSnSpace(0, MCLSNUM_SPACE) {}
    int LoadSPS(const char* pPath, BOOL, BOOL, BOOL, BOOL, const char*) override
    {
        // The null check is needed because building a std::string from a null pointer is
        // undefined.
        m_vLoads.push_back(pPath ? pPath : "");
        SetSceneName(pPath);
        return 1;
    }
    std::vector<std::string> m_vLoads;
};

// Builds a style with the same number inside and outside. Only the inside size varies; the outside
// is fixed at 8 by 6 cells, and both block lists are left for the test to fill.
THsHouseStyleInfo Style(int iStyle, int iInX, int iInY, const char* pScene)
{
    THsHouseStyleInfo s;
    s.Inside().m_iStyle = iStyle;
    s.Inside().m_iLen[0] = iInX;
    s.Inside().m_iLen[1] = iInY;
    s.Inside().m_sSceneName = pScene;
    s.Outside().m_iStyle = iStyle;
    s.Outside().m_iLen[0] = 8;
    s.Outside().m_iLen[1] = 6;
    return s;
}

// Z 3 and height 2 are set on purpose to values the container must not use: its blocks start at 0
// and fill the whole height.
THsHouseBlockInfo Block(int iKind, int iX, int iY, int iXLen, int iYLen)
{
    THsHouseBlockInfo b;
    b.m_iKind = iKind;
    b.m_iX = iX;
    b.m_iY = iY;
    b.m_iZ = 3;
    b.m_iXLen = iXLen;
    b.m_iYLen = iYLen;
    b.m_iZLen = 2;
    return b;
}

// Gives each test a region with one inside space, registered with the space manager. A house
// declared in a test body is destroyed before these members, so its containers go while their
// spaces still exist.
class HouseTest : public ::testing::Test
{
  protected:
    static constexpr int kInsideKey = 16777216; // the first "h0" sub-space

    HouseTest()
    {
        // The inside space is attached, named and listed before InitialSpace, so the manager is
        // handed a complete region.
        m_pInside = new RecordingSpace;
        m_pInside->ParentNode(&m_Region, false, 1, TRUE);
        m_pInside->SetSceneName("h0a");
        m_Region.AddToClassList(new MSnObjPtrListData(m_pInside, TRUE));
        THouseSpaceManager::Inst()->InitialSpace(&m_Region);
    }
    // The manager is a singleton and would keep pointing at m_Region. This body runs before the
    // members are destroyed, so the link is cut while the region is still alive.
    ~HouseTest() override { THouseSpaceManager::Inst()->InitialSpace(nullptr); }

    // Declared first, so it is constructed before the region and destroyed after it.
    LogCapture m_Log;
    MSnSpace m_Region;
    RecordingSpace* m_pInside;
};

// Makes a grid of 10 by 8 cells, each 20 wide and 5 high, so valid x runs from 0 to 9 and valid y
// from 0 to 7.
THsHouseContainer MakeContainer()
{
    return THsHouseContainer(0, 0, 0, 0, 20, 5, 10, 8, HOUSEIN_MAX_HEIGHT);
}

TEST(HouseContainerTest, FreeIdsStartFromTheSameSeedAndStayInRange)
{
    LogCapture log;
    THsHouseContainer a(0, 0, 0, 0, 20, 5, 10, 8, 24), b(0, 0, 0, 0, 20, 5, 10, 8, 24);
    auto* pA = new CountedItem;
    auto* pB = new CountedItem;
    // Id -1 asks the container to pick a free id. Once AddItem returns 0 the container owns the
    // item, so the test doesn't delete it.
    ASSERT_EQ(0, a.AddItem(pA, -1));
    ASSERT_EQ(0, b.AddItem(pB, -1));
    EXPECT_EQ(kFirstFreeID, pA->GetItemID());
    EXPECT_EQ(pA->GetItemID(), pB->GetItemID());
    EXPECT_EQ(static_cast<TGridSpace*>(&a), pA->GetSpace());

    auto* pSecond = new CountedItem;
    // Id 0 is now taken, and generator values 1 to 39 are 0 as well, so the first usable one is
    // value 40, which gives 2048.
    ASSERT_EQ(0, a.AddItem(pSecond, -1));
    EXPECT_EQ(kSecondFreeID, pSecond->GetItemID());
    EXPECT_EQ(pSecond, a.FindItem(kSecondFreeID));
    EXPECT_EQ(2, a.GetItemCount());
    // Values far past the first draws still give ids inside 0..4095.
    for (int i = 0; i < 40; ++i)
    {
        auto* p = new CountedItem;
        ASSERT_EQ(0, a.AddItem(p, -1));
        EXPECT_GE(p->GetItemID(), 0);
        EXPECT_LT(p->GetItemID(), 4096);
    }
    // 42 is the two items added to this container above plus the 40 from the loop.
    EXPECT_EQ(42, a.GetItemCount());
}

TEST(HouseContainerTest, WithEveryIdTakenAFreeIdIsRefusedAtOnce)
{
    LogCapture log;
    THsHouseContainer c(0, 0, 0, 0, 20, 5, 10, 8, 24);
    // Fills ids 0 to 4095 explicitly. With none left, drawing until a free id turns up would never
    // end, so the container has to notice that it is full.
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(0, c.AddItem(new CountedItem, i));
    // A refused item stays with the caller, so the unique_ptr must delete it; its space must still
    // be null, as the container may not keep a pointer to it.
    auto pExtra = std::make_unique<CountedItem>();
    log.Clear();
    EXPECT_EQ(-1, c.AddItem(pExtra.get(), -1));
    EXPECT_TRUE(log.Saw("THsHouseContainer::AddItem no free item id"));
    EXPECT_EQ(nullptr, pExtra->GetSpace());
    EXPECT_EQ(4096, c.GetItemCount());
}

TEST(HouseContainerTest, ARepeatedIdFreesTheOldItemsCellsAndDeletesItOnce)
{
    LogCapture log;
    s_iDeleted = 0;
    {
        THsHouseContainer c = MakeContainer();
        auto* pOld = new CountedItem;
        ASSERT_EQ(0, c.AddItem(pOld, 5));
        // The old item has to occupy a cell before it is replaced, or the check that its cells are
        // freed would prove nothing.
        ASSERT_EQ(0, pOld->SetPos(0, 0, 0, 1));
        auto* pNew = new CountedItem;
        ASSERT_EQ(0, c.AddItem(pNew, 5));
        // From here pOld points to a deleted object and must not be used.
        EXPECT_EQ(1, s_iDeleted);
        EXPECT_EQ(pNew, c.FindItem(5));
        EXPECT_EQ(1, c.GetItemCount());
        // The grid's object list is checked apart from the item count, because a stale entry there
        // would leave a pointer to the deleted item.
        EXPECT_EQ(1u, c.GetObjects().size());
        // The old item's cell is free again.
        ASSERT_EQ(0, pNew->SetPos(3, 3, 0, 1));
        auto* pThird = new CountedItem;
        ASSERT_EQ(0, c.AddItem(pThird, 6));
        // Works only if the replaced item released cell (0, 0, 0); pNew was placed at (3, 3) to
        // keep out of the way.
        EXPECT_EQ(0, pThird->SetPos(0, 0, 0, 1));
        // The same item again under its id stays.
        EXPECT_EQ(0, c.AddItem(pThird, 6));
        EXPECT_EQ(1, s_iDeleted);
        EXPECT_EQ(2, c.GetItemCount());
    }
    // The old item, its replacement and the third one: each was deleted once, the last two by the
    // container's destructor.
    EXPECT_EQ(3, s_iDeleted);
}

TEST(HouseContainerTest, DelItemDeletesKnownItemsAndLogsUnknownOnes)
{
    LogCapture log;
    s_iDeleted = 0;
    THsHouseContainer c = MakeContainer();
    for (int i = 1; i <= 3; ++i)
        c.AddItem(new CountedItem, i);
    EXPECT_EQ(-1, c.DelItem(9));
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("House", log.Messages().back().sTitle);
    EXPECT_EQ("THsHouseContainer::DelItem delete invalid item", log.Messages().back().sText);
    EXPECT_EQ(0, c.DelItem(2));
    EXPECT_EQ(1, s_iDeleted);
    EXPECT_EQ(nullptr, c.FindItem(2));
    EXPECT_EQ(2u, c.GetObjects().size());

    // Items may go while a walk runs.
    std::vector<int> vSeen;
    int iCursor = -1;
    // The cursor is passed by reference and carries the walk's state until EndIterate. Items 1 and
    // 3 remain; deleting 3 while standing on 1 must end the walk, so the next step may not rely on
    // a pointer fetched earlier.
    for (THsHouseItem* p = c.GetFirstItem(iCursor); p; p = c.GetNextItem(iCursor))
    {
        vSeen.push_back(p->GetItemID());
        if (p->GetItemID() == 1)
            c.DelItem(3);
    }
    c.EndIterate(iCursor);
    EXPECT_EQ(std::vector<int>{1}, vSeen);
    EXPECT_EQ(1, c.GetItemCount());
}

TEST(HouseContainerTest, BlocksCoverTheirCellsOverTheWholeHeight)
{
    LogCapture log;
    THsHouseContainer c = MakeContainer();
    // Only the kind 0 block is kept. From (4, 4) with size 2 by 3 it covers x 4 to 5 and y 4 to 6.
    c.InitialBlockInfo({Block(0, 4, 4, 2, 3), Block(1, 0, 0, 3, 3)});
    ASSERT_EQ(1u, c.GetBlocks().size());
    const TGridSpObj* pBlock = c.GetBlocks().front();
    EXPECT_EQ(0, pBlock->GetZ());
    EXPECT_EQ(HOUSEIN_MAX_HEIGHT, pBlock->GetSizeZ());
    EXPECT_EQ(2, pBlock->GetLayerMask());

    const struct
    {
        // The cases take cells of the block and their neighbours on each side. (-1, 0), (10, 0)
        // and (0, 8) lie outside the grid and read as not blocked, as does (1, 1) under the
        // ignored kind 1 block.
        int x, y, iBlocked;
    } cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {4, 4, 1}, {5, 4, 1},  {4, 6, 1}, {5, 6, 1}, {6, 4, 0},
        {3, 5, 0},  {4, 7, 0}, {4, 3, 0}, {10, 0, 0}, {0, 8, 0}, {1, 1, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.iBlocked, c.IsBlocked(k.x, k.y)) << k.x << "," << k.y;

    // A block stops an item even with no solid flag.
    auto* pItem = new CountedItem;
    pItem->SetLayerMask(0);
    c.AddItem(pItem, 1);
    // The item's own mask is 0, so the 2 added here is what meets the block's layer mask of 2. A
    // collision returns -2, while x 6 is one cell past the block and is accepted.
    EXPECT_EQ(-2, pItem->SetPos(4, 5, 0, pItem->GetLayerMask() | 2));
    EXPECT_EQ(0, pItem->SetPos(6, 5, 0, pItem->GetLayerMask() | 2));

    // Refilling replaces every block.
    c.InitialBlockInfo({Block(1, 0, 0, 1, 1)});
    EXPECT_TRUE(c.GetBlocks().empty());
    EXPECT_EQ(0, c.IsBlocked(4, 4));
    // Just the item is left, so the old block went from the grid's object list too.
    EXPECT_EQ(1u, c.GetObjects().size());
}

TEST(HouseContainerTest, DestructionLeavesACreaturesGridPartAlive)
{
    LogCapture log;
    s_iDeleted = 0;
    // Lives on the stack and outlives the container, which therefore must detach it and not delete
    // it.
    TDynamicGridSpObj creature;
    {
        auto pContainer = std::make_unique<THsHouseContainer>(0, 0, 0, 0, 20, 5, 10, 8, 24);
        pContainer->AddItem(new CountedItem, 1);
        pContainer->InitialBlockInfo({Block(0, 1, 1, 1, 1)});
        creature.SetSpace(pContainer.get(), 1);
        // The item, the block and the creature share one object list, though the container owns
        // only the first two.
        ASSERT_EQ(3u, pContainer->GetObjects().size());
    }
    EXPECT_EQ(1, s_iDeleted);
    // The pointer must be cleared, or the creature would go on referring to a destroyed container.
    EXPECT_EQ(nullptr, creature.GetSpace());
}

TEST_F(HouseTest, PrivilegeLevelsFromGameMasterToVisitor)
{
    // The arguments are house type, style, outside space and inside space.
    THsHouse house(2, 5, 0, -1);
    house.SetOwner(100, 200, "owner");
    house.AddViceOwner(300, 400, "vice");
    house.AddFriend(500, "friend");
    const struct
    {
        // Each row gives the caller's object id, account and game master flag. In the last row the
        // object id is a friend (2) and the account a vice owner (3), so the higher level wins.
        int iOID, iAccount, bGM;
        int iLevel; // the highest level granted
    } cases[] = {
        {1, 2, 1, 6},     // game master
        {100, 9, 0, 4},   // owner by object id
        {9, 200, 0, 4},   // owner by account
        {300, 9, 0, 1},   // a vice owner is known by account only
        {9, 400, 0, 3},   // vice owner by account
        {500, 9, 0, 2},   // friend
        {9, 9, 0, 1},     // visitor
        {500, 400, 2, 3}, // only 1 means game master
    };
    // Asks for each level from 1 to 6, because a level includes those below it: an owner at 4
    // passes 1 to 4 and fails 5 and 6.
    for (const auto& c : cases)
        for (int iRequired = 1; iRequired <= 6; ++iRequired)
            EXPECT_EQ(c.iLevel >= iRequired ? 1 : 0, house.HasPrivilege(c.iOID, c.iAccount, c.bGM, iRequired))
                << c.iOID << "/" << c.iAccount << "/" << c.bGM << " level " << iRequired;
}

TEST_F(HouseTest, FriendsAndViceOwners)
{
    THsHouse house(0, 1, 0, -1);
    EXPECT_EQ(0, house.AddFriend(7, "first"));
    // Returns 1 for a friend already listed, and the first name is kept.
    EXPECT_EQ(1, house.AddFriend(7, "second"));
    EXPECT_EQ(GUtString("first"), house.GetFriends().at(7));
    EXPECT_EQ(-1, house.DelFriend(8));
    EXPECT_EQ(0, house.DelFriend(7));

    EXPECT_EQ(-1, house.PromoteViceOwner());
    EXPECT_EQ(0, house.AddViceOwner(11, 21, "a"));
    EXPECT_EQ(0, house.AddViceOwner(12, 22, "b"));
    EXPECT_EQ(0, house.AddViceOwner(11, 23, "c")); // repeats are kept
    THsViceOwner e;
    EXPECT_EQ(0, house.FindViceOwnerByAccount(22, e));
    EXPECT_EQ(12, e.m_iOID);
    EXPECT_EQ(-1, house.FindViceOwnerByAccount(99, e));
    // Object id 11 is listed twice, with accounts 21 and 23; the search returns the earlier entry.
    EXPECT_EQ(1, house.IsViceOwner(11, &e));
    EXPECT_EQ(21, e.m_iAccount);
    EXPECT_EQ(0, house.IsViceOwner(13));

    // The first vice owner becomes the owner and leaves the list, so (12, 22) and (11, 23) remain
    // and a search for 11 now finds account 23.
    EXPECT_EQ(0, house.PromoteViceOwner());
    EXPECT_EQ(11, house.GetOwnerOID());
    EXPECT_EQ(21, house.GetOwnerAccount());
    EXPECT_EQ(GUtString("a"), house.GetOwnerName());
    EXPECT_EQ(2u, house.GetViceOwners().size());
    EXPECT_EQ(0, house.FindViceOwner(11, e));
    EXPECT_EQ(23, e.m_iAccount);
    EXPECT_EQ(0, house.DelViceOwner(11));
    // The call before removed the last entry for 11, so this one finds nothing and returns -1.
    EXPECT_EQ(-1, house.DelViceOwner(11));
    EXPECT_EQ(1u, house.GetViceOwners().size());
}

TEST_F(HouseTest, ConstructionDefaults)
{
    THsHouse house(3, 7, 0, 55);
    EXPECT_EQ(3, house.GetHouseType());
    EXPECT_EQ(7, house.GetStyleType());
    EXPECT_EQ(0, house.GetOutsideSpace());
    EXPECT_EQ(55, house.GetInsideSpace());
    EXPECT_EQ(0, house.GetLockState());
    EXPECT_EQ(1, house.GetState());
    EXPECT_EQ(0, house.GetOwnerOID());
    // A new house has no containers; InitInside and InitOutside build them.
    EXPECT_EQ(nullptr, house.GetInside());
    EXPECT_EQ(nullptr, house.GetOutside());
    EXPECT_EQ(0, house.GetHouseValue(3));
    EXPECT_EQ(0, house.GetBackgroundItems().GetCount());
    house.SetLockState(1);
    EXPECT_EQ(1, house.GetLockState());
}

TEST_F(HouseTest, ContainersStandInTheirSpacesWithTheStylesBlocks)
{
    THsHouseStyleInfo style = Style(5, 12, 10, "hin");
    style.Inside().m_vBlock = {Block(0, 1, 1, 1, 1), Block(1, 2, 2, 1, 1), Block(0, 3, 3, 2, 2)};
    style.Outside().m_vBlock = {Block(0, 0, 0, 1, 1)};
    THsHouse house(0, 5, 0, -1);
    m_Log.Clear();
    ASSERT_EQ(0, house.InitInside(&style, kInsideKey));
    ASSERT_EQ(0, house.InitOutside(&style, 0));
    THsHouseContainer* pIn = house.GetInside();
    ASSERT_NE(nullptr, pIn);
    EXPECT_EQ(kInsideKey, pIn->GetSpaceIndex());
    EXPECT_EQ(&house, pIn->GetHouse());
    EXPECT_EQ(m_pInside, pIn->ParentNode());
    EXPECT_EQ(12, pIn->GetSizeX());
    EXPECT_EQ(10, pIn->GetSizeY());
    EXPECT_EQ(24, pIn->TGridSpace::GetHeight());
    EXPECT_EQ(20.0f, pIn->GetCellXY());
    EXPECT_EQ(5.0f, pIn->GetCellZ());
    // Two of the three blocks are of kind 0. The log line checked below reports 3, the number
    // given, not the number kept.
    EXPECT_EQ(2u, pIn->GetBlocks().size());
    // Space key 0 stands for the region itself, so the outside container hangs directly under it.
    EXPECT_EQ(&m_Region, house.GetOutside()->ParentNode());
    EXPECT_EQ(8, house.GetOutside()->GetSizeX());
    EXPECT_TRUE(m_Log.Saw("House size(0) style(5) Inside InitialBlock=3"));
    EXPECT_TRUE(m_Log.Saw("House size(0) style(5) Outside InitialBlock=1"));

    // An item added now belongs to the house.
    auto* pItem = new CountedItem;
    pIn->AddItem(pItem, 4);
    EXPECT_EQ(&house, pItem->GetHouse());

    // A new style refills both block lists.
    THsHouseStyleInfo other = Style(8, 12, 10, "hin");
    other.Inside().m_vBlock = {Block(0, 5, 5, 1, 1)};
    // Changes the blocks within the existing containers: pIn stays valid and item 4 stays in
    // place. The new style has no outside blocks, so that list becomes empty.
    EXPECT_EQ(0, house.ChangeStyle(&other, 3));
    EXPECT_EQ(8, house.GetStyleType());
    EXPECT_EQ(3, house.GetColorType());
    ASSERT_EQ(1u, pIn->GetBlocks().size());
    EXPECT_EQ(1, pIn->IsBlocked(5, 5));
    EXPECT_EQ(0, pIn->IsBlocked(1, 1));
    EXPECT_TRUE(house.GetOutside()->GetBlocks().empty());
    EXPECT_EQ(pItem, pIn->FindItem(4));

    // An unknown space builds nothing; a missing style neither.
    EXPECT_EQ(-1, house.InitInside(&style, 50331648));
    EXPECT_EQ(nullptr, house.GetInside());
    EXPECT_EQ(-1, house.InitOutside(nullptr, 0));
    EXPECT_EQ(nullptr, house.GetOutside());
}

TEST_F(HouseTest, TheInsideSceneLoadsOnceForAStyleAndOnlyUnderAPlainName)
{
    THsHouseStyleInfo style = Style(5, 12, 10, "hin2005");
    THsHouse house(0, 5, 0, -1);
    ASSERT_EQ(0, house.InitInside(&style, kInsideKey));
    // 1 means a load took place. The repeat returns 0, and m_vLoads still holds a single name.
    EXPECT_EQ(1, house.LoadInsideScene(&style));
    EXPECT_EQ(0, house.LoadInsideScene(&style));
    EXPECT_EQ(std::vector<std::string>{"hin2005"}, m_pInside->m_vLoads);
    EXPECT_STREQ("hin2005", m_pInside->GetSceneName());

    // Each name holds a slash, a backslash or a colon, so it could reach outside the plain scene
    // name. All four styles keep number 5, which is already loaded, yet the message must still be
    // logged.
    for (const char* pBad : {"../hin", "sub/hin", "sub\\hin", "c:hin"})
    {
        THsHouseStyleInfo bad = Style(5, 12, 10, pBad);
        // Cleared on each pass, so every name has to produce its own message.
        m_Log.Clear();
        EXPECT_EQ(0, house.LoadInsideScene(&bad)) << pBad;
        EXPECT_TRUE(m_Log.Saw("THsHouse::LoadInsideScene scene name")) << pBad;
    }
    EXPECT_EQ(1u, m_pInside->m_vLoads.size());
    THsHouseStyleInfo next = Style(6, 12, 10, "hin2006");
    EXPECT_EQ(1, house.LoadInsideScene(&next));
    EXPECT_STREQ("hin2006", m_pInside->GetSceneName());
}

TEST(HouseLimitTest, TheItemLimitComesFromTheGrowthRow)
{
    TempFolder folder;
    LogCapture log;
    const std::string sPath = folder.Path() + "/housesys";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next line reads it. The path handed on has no extension.
    std::ofstream(sPath + ".tab", std::ios::binary) << qmtest::housesys::HouseSys();
    THsHouseStyleInfoSys::Install(std::make_unique<THsHouseStyleInfoSys>(sPath.c_str()));
    THsHouse house(2, 5, 0, -1);
    house.SetHouseLv(1);
    EXPECT_EQ(101, house.GetItemLimit(1));
    EXPECT_EQ(102, house.GetItemLimit(0));
    // Level 3 must give 0 here and not carry over the limit found for level 1.
    house.SetHouseLv(3);
    EXPECT_EQ(0, house.GetItemLimit(1));
    // The installed object is global, so it is released to keep its rows out of later tests. The
    // checks above are EXPECTs, which don't return early, so this line is still reached when one
    // fails.
    THsHouseStyleInfoSys::Release();
}
} // namespace
