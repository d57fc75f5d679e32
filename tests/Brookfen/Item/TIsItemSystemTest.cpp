/*
 * Runs the item system against small in-memory tables and checks where items fit, how their names
 * are built and what bonuses they give. The fixture points the global common data at its own
 * tables, fills them in SetUp and puts the old pointer back afterwards, so code that reads the
 * global sees just these rows. Placement is tested through lists and maps of records as well as
 * directly on the cell grid beneath. The bonus test also depends on a fake clock and on the static
 * own player. The option list and item list lookups at the end use no fixture, as they need no
 * tables.
 */
#include "Brookfen/Item/TIsItemSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"
#include "support/ItemExtRows.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/SystemPageText.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
// An item system that passes a null pointer to its base and replaces initialization with a bare
// Enable, so the fixture can hold it as a plain member.
class ItemSystem : public TIsItemSystem
{
  public:
    ItemSystem() : TIsItemSystem(nullptr) {}
    void OnInitialize() override { Enable(); }
};

// Items: 100 is 2 x 3, 101 is 1 x 1; 500 and 503 are option items of the itemext fixture whose limitation
// rows (1 and 2) keep and stop counting expired options; 502 is a robot option without a limitation row.
class TIsItemSystemTest : public testing::Test
{
  protected:
    // The members are already built when this body runs, so the global points at a complete m_Data
    // from here on.
    TIsItemSystemTest()
    {
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
    }
    ~TIsItemSystemTest() override
    {
        // The own player is static and may still point at m_Player. This body runs before the
        // members are destroyed, so neither static pointer outlives the object it refers to.
        TIsItemRecordEx::SetOwnPlayer(nullptr);
        g_pCommonData = m_pOld;
    }

    void SetUp() override
    {
        std::vector<qmtest::RowWriter> items = {
            qmtest::ValidItem(100).Set("m_iWidth", 2).Set("m_iHeight", 3).Set("m_iSTR", 7),
            qmtest::ValidItem(101),
            qmtest::ValidItem(500).Set("m_iSTR", 10).Set("m_iLimitationID", 1),
            qmtest::ValidItem(503).Set("m_iSTR", 10).Set("m_iLimitationID", 2),
            qmtest::ValidItem(502).Set("m_iSTR", 10).Set("m_iLimitationID", 9),
        };
        // The parsed list is owned here and freed when SetUp returns, while the table stays in use
        // for the whole test.
        std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, items));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
        static const qmtest::RowSchema limits = qmtest::RowSchema(1).Cols("c", 10);
        qmtest::RowWriter a(limits), b(limits);
        // Column 2 is the expiry flag of a limitation row. Row 1 holds 0, so expired options go on
        // counting; row 2 holds 1, so they stop.
        a.Id(1).Set(2, "0");
        b.Id(2).Set(2, "1");
        std::unique_ptr<GUtTableListData> pLimits(qmtest::MakeRowTable(0, {a, b}));
        ASSERT_TRUE(m_Data.m_LimitationItemTable.LoadTable(pLimits.get()));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. The folder is then passed with a trailing slash.
        std::ofstream(m_Folder / "itemext.tab", std::ios::binary) << qmtest::ItemExtTables();
        ASSERT_TRUE(m_Data._LoadItemExtInfo((m_Folder.Path() + "/").c_str()));
        m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2; // the job the option's row allows
    }

    // Builds a bare record; iKind is the container kind and lands in m_iLocation. The unique ID
    // defaults to 0, so records that share a map are given distinct ones.
    static TIsItemRecord Record(int iItemNo, int iKind, int iColumn, int iRow, int iPage, int iID = 0)
    {
        TIsItemRecord r;
        r.m_iItemNo = iItemNo;
        r.m_iLocation = iKind;
        r.m_iColumn = iColumn;
        r.m_iRow = iRow;
        r.m_iPage = iPage;
        r.m_iUniqueID = iID;
        return r;
    }

    // Item 101 sets no STR of its own, so a STR bonus read from this record comes from the option
    // alone.
    static TIsItemRecord WithOption(int iOptionItemNo, int iExpire)
    {
        TIsItemRecord r = Record(101, 0, 0, 0, 0);
        TIsItemOption o;
        o.iID = 1;
        o.iItemNo = iOptionItemNo;
        o.btLevel = 5;
        o.iExpire = iExpire;
        r.m_OptionList.Append(o);
        return r;
    }

    TCtCommonData* m_pOld;
    TCtCommonData m_Data;
    TempFolder m_Folder;
    LogCapture m_Log;
    ItemSystem m_System;
    TPrPlayer m_Player;
};
} // namespace

// The backpack page is 6 columns by 10 rows, and the arguments after the list are page count, item
// number, kind, column, row and page. Item 100 at column 4, row 7 covers columns 4-5 and rows 7-9,
// the last place where it fits; one step right or down is refused.
TEST_F(TIsItemSystemTest, BackpackPlacementFollowsTheCellsAndPages)
{
    TIsItemList empty;
    EXPECT_EQ(1, m_System.CanPlaceItemInList(empty, 3, 100, 0, 4, 7, 0));
    EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 100, 0, 5, 7, 0));
    EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 100, 0, 4, 8, 0));
    EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 100, 0, -1, 0, 0));
    // Page = page count refused, count - 1 taken, a negative page refused.
    EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 101, 0, 0, 0, 3));
    EXPECT_EQ(1, m_System.CanPlaceItemInList(empty, 3, 101, 0, 0, 0, 2));
    EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 101, 0, 0, 0, -1));
    // Kinds 3 and 4 need only the item row.
    for (int iKind : {3, 4})
    {
        // Column 40, row -3 and page 99 of 0 pages still pass, because no grid is consulted for
        // these kinds.
        EXPECT_EQ(1, m_System.CanPlaceItemInList(empty, 0, 100, iKind, 40, -3, 99)) << iKind;
        EXPECT_EQ(0, m_System.CanPlaceItemInList(empty, 3, 77, iKind, 0, 0, 0)) << iKind;
    }

    TIsItemList list;
    list.push_back(Record(100, 0, 0, 0, 0, 1));
    list.push_back(Record(101, 2, 3, 0, 0, 2)); // another container kind does not count
    // Item 100 at the origin fills columns 0-1 and rows 0-2, so (1, 2) is taken while (2, 0) is
    // the first free cell beside it. Cell (3, 0) is held by a kind 2 record and so stays free for
    // kind 0.
    EXPECT_EQ(0, m_System.CanPlaceItemInList(list, 3, 101, 0, 1, 2, 0));
    EXPECT_EQ(1, m_System.CanPlaceItemInList(list, 3, 101, 0, 2, 0, 0));
    EXPECT_EQ(1, m_System.CanPlaceItemInList(list, 3, 101, 0, 3, 0, 0));
    EXPECT_EQ(1, m_System.CanPlaceItemInList(list, 3, 100, 0, 0, 0, 1));

    // A stored record past the page edge, overlapping ones or one without a row: the page takes nothing.
    DebugLogFile log;
    // The first item reaches column 6, the second reaches row 10, the third pair shares cell (1,
    // 1), and item 77 has no table row.
    const TIsItemList broken[] = {{Record(100, 0, 5, 0, 0)},
                                  {Record(100, 0, 0, 8, 0)},
                                  {Record(100, 0, 0, 0, 0), Record(101, 0, 1, 1, 0)},
                                  {Record(77, 0, 0, 0, 0)}};
    for (const TIsItemList& b : broken)
    {
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 10; ++r)
                EXPECT_EQ(0, m_System.CanPlaceItemInList(b, 3, 101, 0, c, r, 0)) << c << " " << r;
        // The damage is confined to page 0: the last cell of page 1 still takes an item.
        EXPECT_EQ(1, m_System.CanPlaceItemInList(b, 3, 101, 0, 5, 9, 1));
    }
    EXPECT_NE(std::string::npos,
              log.Text().find("TIsItemSystem::_GetItemData() Couldn't find ItemNo(77) data."));
}

// Here the caller passes the grid: 6 columns, 15 rows, 6 pages. The stored item covers columns 4-5
// and rows 12-14 of page 5, so (5, 14) is refused and (3, 14) accepted there, while the same place
// on page 0 is free. At row 13 the item would need row 15, which does not exist.
TEST_F(TIsItemSystemTest, MallStoragePlacementUsesItsOwnGrid)
{
    TIsItemMap map;
    map.Add(Record(100, 7, 4, 12, 5, 1));
    EXPECT_EQ(0, m_System.CanPlaceItemInMap(map, 6, 15, 6, 101, 7, 0, 0, 6));
    EXPECT_EQ(0, m_System.CanPlaceItemInMap(map, 6, 15, 6, 101, 7, 0, 0, -1));
    EXPECT_EQ(1, m_System.CanPlaceItemInMap(map, 6, 15, 6, 100, 7, 4, 12, 0));
    EXPECT_EQ(0, m_System.CanPlaceItemInMap(map, 6, 15, 6, 100, 7, 4, 13, 0));
    EXPECT_EQ(0, m_System.CanPlaceItemInMap(map, 6, 15, 6, 101, 7, 5, 14, 5));
    EXPECT_EQ(1, m_System.CanPlaceItemInMap(map, 6, 15, 6, 101, 7, 3, 14, 5));
    // 32768 x 32768 would be 1073741824 cells. Such a grid is refused even though cell (0, 0) of
    // page 0 holds nothing.
    EXPECT_EQ(0, m_System.CanPlaceItemInMap(map, 1 << 15, 1 << 15, 6, 101, 7, 0, 0, 0));
    // Kind 4 skips the grid here too, so a cell and a page far outside are accepted.
    EXPECT_EQ(1, m_System.CanPlaceItemInMap(map, 6, 15, 6, 101, 4, 50, 50, 50));
}

TEST_F(TIsItemSystemTest, GridMarksRowByRowAndRefusesOutsideCells)
{
    TIsGridArray grid(6, 10);
    EXPECT_TRUE(grid.IsBlocked(-1, 0, 1, 1));
    EXPECT_TRUE(grid.IsBlocked(5, 0, 2, 1));
    EXPECT_TRUE(grid.IsBlocked(0, 8, 1, 3));
    EXPECT_FALSE(grid.IsBlocked(4, 7, 2, 3));

    ASSERT_TRUE(grid.SetBlock(1, 1, 1, 1));
    // Over the taken cell (1, 1): (0, 0), (1, 0), (0, 1) are marked first.
    EXPECT_FALSE(grid.SetBlock(0, 0, 2, 2));
    // A refused SetBlock is not rolled back: the cells marked before the collision stay taken. A
    // grid has to be cleared after a failure before it is used again.
    EXPECT_TRUE(grid.IsTaken(0, 0));
    EXPECT_TRUE(grid.IsTaken(1, 0));
    EXPECT_TRUE(grid.IsTaken(0, 1));
    EXPECT_FALSE(grid.IsTaken(2, 0));

    // A block that leaves the grid is refused before anything is marked, unlike one that overlaps,
    // so (5, 9) stays free.
    EXPECT_FALSE(grid.SetBlock(5, 9, 2, 1));
    EXPECT_TRUE(m_Log.Saw("out of range x 5, y 9, width1 2, height1 1, m_iWidth 6, m_iHeight 10"));
    EXPECT_FALSE(grid.IsTaken(5, 9));
    grid.Clear();
    EXPECT_FALSE(grid.IsBlocked(0, 0, 6, 10));

    // The third record has kind 1 and must leave (2, 2) free when kind 0 is marked.
    TIsItemList list = {Record(100, 0, 0, 0, 0, 1), Record(101, 0, 5, 9, 0, 2), Record(101, 1, 2, 2, 0, 3)};
    EXPECT_EQ(0, grid.SetItemBlocks(list, 0, 0, 0));
    EXPECT_TRUE(grid.IsTaken(1, 2));
    EXPECT_TRUE(grid.IsTaken(5, 9));
    EXPECT_FALSE(grid.IsTaken(2, 2));
    grid.Clear();
    EXPECT_EQ(0, grid.SetItemBlocks(list, 0, 0, 1));
    EXPECT_FALSE(grid.IsTaken(0, 0));
    list.push_back(Record(101, 0, 0, 0, 0, 4));
    grid.Clear();
    // The added item lies on cell (0, 0) of item 100; an overlap is reported as -2, while a
    // missing table row gives -1 below.
    EXPECT_EQ(-2, grid.SetItemBlocks(list, 0, 0, 0));
    TIsItemMap map;
    map.Add(Record(77, 0, 0, 0, 0, 5));
    map.Add(Record(101, 0, 9, 0, 0, 6));
    EXPECT_EQ(-1, grid.SetItemBlocks(map, 0, 0, 0));
}

// The name is joined as prefix, postfix, item name and then the refine level, which is left out at
// 0. In the last case the maker text stands in place of the prefix, yet the prefix still gives
// rank 1.
TEST_F(TIsItemSystemTest, DisplayNameAndRank)
{
    struct
    {
        int iPrefix, iPostfix, iRefine;
        const char* pMaker;
        const char* pName;
        int iRank;
    } aCases[] = {
        {0, 0, 0, "", "Sword", 0},
        {0, 0, 15, "", "Sword+15", 0},
        {1, 5, 0, "", "Sharp of Might Sword", 1},
        {0, 6, 2, "", "of Speed Sword+2", 1},
        {1, 0, 0, "Smith", "Smith製造的Sword", 1},
    };
    for (const auto& c : aCases)
    {
        TIsItemRecord r = Record(101, 0, 0, 0, 0);
        r.m_RandValue.iPrefixNo = c.iPrefix;
        r.m_RandValue.iPostfixNo = c.iPostfix;
        r.m_iRefine = c.iRefine;
        r.m_sName = c.pMaker;
        // The maker mark is a built-in text, shown in the system code page.
        EXPECT_EQ(qmtest::Sys(c.pName), m_System.GetItemDisplayName(r).c_str());
        EXPECT_EQ(c.iRank, TIsItemRecordEx(r).GetNameRank()) << c.pName;
    }
    // The rank row of the item number itself.
    EXPECT_EQ(2, TIsItemRecordEx(Record(500, 0, 0, 0, 0)).GetNameRank());
    EXPECT_TRUE(m_System.GetItemDisplayName(Record(77, 0, 0, 0, 0)).IsEmpty());
}

TEST_F(TIsItemSystemTest, OptionBonusTestsJobLimitsAndExpiryOnTheServerClock)
{
    FakeClock clock;
    // Expiry times are judged against 2000, so 1000 has passed and 3000 is still ahead.
    clock.SetCalendarTime(2000);
    TIsItemRecordEx::SetOwnPlayer(&m_Player);
    // Option 500 at level 5 grows STR 10 by 112 percent.
    struct
    {
        int iOption;
        int iExpire;
        float fBonus;
    } aCases[] = {
        {500, 1000, 11.2f}, // passed, but its limitation row keeps counting expired options
        {500, 0, 0.0f},     // a limited option without an expiry time
        {503, 1000, 0.0f},  // passed, and its row stops it
        {503, 3000, 11.2f}, // still running
        {502, 3000, 0.0f},  // a robot option the own form may not use
        {502, 0, 0.0f},
    };
    for (const auto& c : aCases)
    {
        TIsItemRecordEx ex(WithOption(c.iOption, c.iExpire));
        EXPECT_FLOAT_EQ(c.fBonus, ex.GetAttrValue(1, 0)) << c.iOption << " " << c.iExpire;
    }
    TIsItemRecordEx counted(WithOption(500, 1000));
    // The first argument picks the source of the value. Source 3 gives the sum of the item's own
    // STR, 0 here, and the option bonus of 10 x 1.12 = 11.2.
    EXPECT_FLOAT_EQ(0.0f + 11.2f, counted.GetAttrValue(3, 0));
    EXPECT_FLOAT_EQ(0.0f, counted.GetAttrValue(0, 6));
    EXPECT_FLOAT_EQ(0.0f, counted.GetAttrValue(4, 0));

    // A job the option's row does not allow adds nothing.
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 3;
    EXPECT_FLOAT_EQ(0.0f, TIsItemRecordEx(WithOption(500, 1000)).GetAttrValue(1, 0));
    TIsItemRecordEx::SetOwnPlayer(nullptr);
    // Without an own player there is no job to test, so the option gives 0.
    EXPECT_FLOAT_EQ(0.0f, TIsItemRecordEx(WithOption(500, 1000)).GetAttrValue(1, 0));

    // Without usable options the rate kinds are neutral.
    TIsItemRecordEx plain(Record(101, 0, 0, 0, 0));
    // Kinds 20 and 21 are factors, so having no bonus means 1 and not 0; kind 22 starts from 0
    // again.
    EXPECT_FLOAT_EQ(1.0f, plain.GetAttrValue(1, 20));
    EXPECT_FLOAT_EQ(1.0f, plain.GetAttrValue(1, 21));
    EXPECT_FLOAT_EQ(0.0f, plain.GetAttrValue(1, 22));

    // Random values: prefix bonus for kinds 0-5, postfix for 7-19.
    TIsItemRecord rand = Record(100, 0, 0, 0, 0);
    rand.m_RandValue = {1, 2, 5, 3};
    TIsItemRecordEx ex(rand);
    // Source 0 reads the item's table row, where SetUp gave item 100 a STR of 7. Source 1 yields
    // the random bonuses, and kind 6 falls between the prefix and postfix ranges, so it gets
    // nothing.
    EXPECT_FLOAT_EQ(7.0f, ex.GetAttrValue(0, 0));
    EXPECT_FLOAT_EQ(8.0f, ex.GetAttrValue(1, 3));
    EXPECT_FLOAT_EQ(4.5f, ex.GetAttrValue(1, 10));
    EXPECT_FLOAT_EQ(0.0f, ex.GetAttrValue(1, 6));
    EXPECT_FLOAT_EQ(0.0f, ex.GetAttrValue(2, 0)); // not an avatar item
}

// Slots are positions in the list counted from 0, not option IDs. A slot before the start or past
// the end yields 0.
TEST(TIsItemOptionListTest, SlotsCountAlongTheList)
{
    TIsItemOptionList list;
    for (int i = 0; i < 3; ++i)
    {
        TIsItemOption o;
        o.iID = 10 + i;
        o.iItemNo = 500 + i;
        list.Append(o);
    }
    EXPECT_EQ(502, list.GetOptionItemNo(2));
    EXPECT_EQ(0, list.GetOptionItemNo(3));
    EXPECT_EQ(0, list.GetOptionItemNo(-1));
    EXPECT_EQ(0, TIsItemOptionList().GetOptionID(0));
    // Set updates the entry of its key in place and appends a new key at the end.
    list.Set(11, 600, 1, 2, 3, 4, 0);
    list.Set(20, 700, 1, 2, 3, 4, 9);
    EXPECT_EQ(600, list.GetOptionItemNo(1));
    EXPECT_EQ(700, list.GetOptionItemNo(3));
    EXPECT_EQ(9, list.GetOptionExpireTime(3));

    TIsItemList items = {TIsItemRecord(), TIsItemRecord()};
    items[1].m_iUniqueID = 8;
    items[1].m_iColumn = 2;
    TIsItemRecord out;
    // The lookups copy the match into the out parameter and return 0, or return -1 when nothing
    // matches.
    EXPECT_EQ(0, items.FindItem(8, out));
    EXPECT_EQ(2, out.m_iColumn);
    EXPECT_EQ(-1, items.FindItem(9, out));
    EXPECT_EQ(items.end(), items.Find(9));
    EXPECT_EQ(0, items.FindItemAt(2, 0, 0, out));
    EXPECT_EQ(-1, items.FindItemAt(3, 0, 0, out));
}
