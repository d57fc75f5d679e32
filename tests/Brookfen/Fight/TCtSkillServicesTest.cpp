/*
 * Tests the service side of the skill system: making, refining, repairing and player shops.
 * Replies are passed directly to the On... handlers, and the outcome is read from the lines,
 * colours, effects and screens collected by a host stub. Requests made through the Ask... methods
 * end up in the host's m_Sent, where their payload is read back into a message. Recipes, skills
 * and repair costs come from static tables that the fixture fills in memory and releases around
 * each test. State builds up in the host within a test, so loops over cases clear its lists before
 * each reply.
 */
#include "Brookfen/Fight/TCtSkillSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "support/DebugLogFile.h"
#include "support/SkillFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace
{
// A table filled in place instead of from a file.
template <class T, class E> struct FilledTable : T
{
    // Puts a new entry into the table and returns it for the caller to fill in. The id is set
    // before _Insert; other fields may follow later because the table keeps this same pointer. The
    // this-> is required, as _Insert belongs to a base that depends on the template parameter.
    E& Add(int iID)
    {
        E* pEntry = new E;
        pEntry->m_iEntryID = iID;
        this->_Insert(pEntry, "\n");
        return *pEntry;
    }
};
using RecipeTable = FilledTable<TSsSkillTable6, TSsSkillTable6Entry>;
using SkillList = FilledTable<TSsSkillTable, TSsSkillTableEntry>;
using RepairTable = FilledTable<TSsRepairTable, TSsRepairTableEntry>;

// The shop screen as the skill system drives it: its openings and waits, in order.
class RecordingShop : public TCtUiShop
{
  public:
    struct Opening
    {
        int iSkillID, iLevel, iMode, iParam;
    };
    int OpenShop(int iSkillID, int iLevel, int iMode, int iParam) override
    {
        m_Opened.push_back({iSkillID, iLevel, iMode, iParam});
        return 1;
    }
    void SetWaitReply(int b) override { m_Waits.push_back(b); }
    std::vector<Opening> m_Opened;
    std::vector<int> m_Waits;
};

// The trade screen as the skill system opens it for a visited sell shop.
class RecordingTrade : public TCtUiTradeNPC
{
  public:
    // Keeps the pointers as they were passed, without copying the list, so a test can check that
    // the trade screen got the very list that GetVisitList returns.
    void OpenTrade(TIsItemList* pList, TCtCreature* pPartner, TCtUiCBInterFace* pCallback, int iMode,
                   BOOL bDblClick, BOOL bIsPlayer) override
    {
        m_pItems = pList;
        m_pPartner = pPartner;
        m_pCallback = pCallback;
        m_iFlags[0] = iMode;
        m_iFlags[1] = bDblClick;
        m_iFlags[2] = bIsPlayer;
    }
    void SetOwnerName(const GUtString& s) override { m_sTitle = s; }
    TIsItemList* m_pItems = nullptr;
    TCtCreature* m_pPartner = nullptr;
    TCtUiCBInterFace* m_pCallback = nullptr;
    int m_iFlags[3] = {};
    GUtString m_sTitle;
};

// Host stub whose parts can be taken away. Clearing m_bScreens makes each screen getter return
// null, and clearing m_bItemSystem does the same for the inventory. Items and players exist only
// once a test has put them into the maps, so an unknown id gives the null case without further
// set-up.
class ServiceHost : public FakeSkillHost
{
  public:
    TIsItemList* GetInventory() override { return m_bItemSystem ? &m_Inventory : nullptr; }
    const TIsItemTableEntry* GetItemRow(int iItemNo) override
    {
        auto it = m_Items.find(iItemNo);
        // The address stays valid when more items are added later, because std::map does not move
        // its nodes.
        return it == m_Items.end() ? nullptr : &it->second;
    }
    void PlayOwnEffect(const char* pFile) override { m_Effects.push_back(pFile); }
    // A shop listing whose owner has this id, 100 by default, is the player's own shop.
    int GetOwnObjectID() override { return m_iOwnID; }
    TPrPlayer* FindScenePlayer(int iOID) override
    {
        auto it = m_Players.find(iOID);
        return it == m_Players.end() ? nullptr : it->second;
    }
    void RefreshBackpack() override { ++m_iBackpackRefreshes; }
    TCtUiMake* GetMakeScreen() override { return m_bScreens ? &m_Make : nullptr; }
    TCtUiRefine* GetRefineScreen() override { return m_bScreens ? &m_Refine : nullptr; }
    TCtUiNpcRepair* GetNpcRepairScreen() override { return m_bScreens ? &m_NpcRepair : nullptr; }
    TCtUiOpenRepairShop* GetOpenRepairShopScreen() override
    {
        return m_bScreens ? &m_OpenRepairShop : nullptr;
    }
    TCtUiGoRepairShop* GetGoRepairShopScreen() override { return m_bScreens ? &m_GoRepairShop : nullptr; }
    TCtUiShop* GetShopScreen() override { return m_bScreens ? &m_Shop : nullptr; }
    TCtUiTradeNPC* GetTradeScreen() override { return m_bScreens ? &m_Trade : nullptr; }

    // Adds the row or changes the one already there for this number. The level is stored in 8
    // signed bits, so it must not go above 127.
    TIsItemTableEntry& AddItem(int iItemNo, const char* pName, int iLevel = 1)
    {
        TIsItemTableEntry& row = m_Items[iItemNo];
        row.m_sName = pName;
        row.m_iItemLV = (int8_t)iLevel;
        return row;
    }

    TIsItemList m_Inventory;
    bool m_bItemSystem = true;
    std::map<int, TIsItemTableEntry> m_Items;
    std::vector<std::string> m_Effects;
    int m_iOwnID = 100;
    // Not owned: tests enter the address of a local player, which stays alive until the test body
    // ends.
    std::map<int, TPrPlayer*> m_Players;
    int m_iBackpackRefreshes = 0;
    BOOL m_bScreens = TRUE;
    TCtUiMake m_Make{0, 0, FALSE, nullptr};
    TCtUiRefine m_Refine;
    TCtUiNpcRepair m_NpcRepair;
    TCtUiOpenRepairShop m_OpenRepairShop{0, 0, nullptr};
    TCtUiGoRepairShop m_GoRepairShop{nullptr};
    RecordingShop m_Shop;
    RecordingTrade m_Trade;
};

// Builds an inventory record. The unique id matters only where a reply or an offer refers to one
// particular item, so it defaults to 0.
TIsItemRecord Record(int iItemNo, int iCount, int iUniqueID = 0)
{
    TIsItemRecord r;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iUniqueID = iUniqueID;
    return r;
}

class SkillServicesTest : public testing::Test
{
  protected:
    SkillServicesTest() : m_System(&m_Client, &m_Host)
    {
        // The tables are static and shared by the whole test program, so whatever an earlier test
        // left must go before new ones are put in place.
        TSsSkillSystem::ReleaseTables();
        // The static pointer is what the system reads and what ReleaseTables clears. The member is
        // a second, non-owning pointer of the derived type, kept because only that type has Add.
        TSsSkillSystem::ms_pSkillTable6 = m_pRecipes = new RecipeTable;
        TSsSkillSystem::ms_pSkillTable = m_pSkills = new SkillList;
        TSsSkillSystem::ms_pRepairTable = m_pRepairs = new RepairTable;
        m_System.SetPlayer(&m_Player);
    }
    ~SkillServicesTest() override { TSsSkillSystem::ReleaseTables(); }

    // Adds a recipe whose materials are {item number, amount} pairs, stored from input slot 0
    // upward. The list must not be longer than the entry's input slots; slots beyond it keep their
    // default values.
    TSsSkillTable6Entry& Recipe(int iID, std::vector<std::pair<int, int>> materials, int iAP = 0,
                                int iMoney = 0)
    {
        TSsSkillTable6Entry& e = m_pRecipes->Add(iID);
        for (size_t i = 0; i < materials.size(); ++i)
        {
            e.m_iInputItemNo[i] = materials[i].first;
            e.m_iInputItemAmount[i] = materials[i].second;
        }
        e.m_iInputAP = iAP;
        e.m_iInputMoney = iMoney;
        return e;
    }
    // Adds a skill of function iFun. Its parameters are recipe ids by level, with params[0] for
    // level 1. The cap of 80 lies above the levels most tests use, so it limits nothing until a
    // test lowers it.
    TSsSkillTableEntry& Skill(int iID, int iFun, std::vector<int> params)
    {
        TSsSkillTableEntry& e = m_pSkills->Add(iID);
        e.m_iSkillFun = iFun;
        e.m_iSkillCap = 80;
        for (size_t i = 0; i < params.size(); ++i)
            e.m_iParam[i] = params[i];
        return e;
    }

    TCtClient m_Client;
    ServiceHost m_Host;
    TCtSkillSystem m_System;
    TPrPlayer m_Player;
    RecipeTable* m_pRecipes;
    SkillList* m_pSkills;
    RepairTable* m_pRepairs;
};
} // namespace

TEST_F(SkillServicesTest, MakeCountsTakeTheSmallestBoundOfMaterialsApAndMoney)
{
    Recipe(1, {{10, 2}, {11, 3}});
    // The first slot is empty and the second names an item with amount 0, so this recipe checks
    // that the count copes with a divisor of zero.
    Recipe(2, {{0, 0}, {12, 0}});
    Recipe(3, {}, 5);
    Recipe(4, {{10, 4}}, 10);
    Recipe(5, {}, 5, 10); // both AP and money without materials: the smaller counts
    Recipe(6, {}, 0, 7);
    struct Case
    {
        const char* pName;
        TIsItemList items;
        unsigned uAP, uMoney;
        int iRecipe;
        unsigned uExpected;
    };
    // Each bound is a whole division and the smallest wins. For two materials, 7 / 2 = 3 and the
    // two stacks of item 11 add up to (4 + 5) / 3 = 3. For AP below materials, 20 / 4 = 5 but 25 /
    // 10 = 2. For AP and money, 23 / 5 = 4 but 25 / 10 = 2. An empty list gives 0 even for recipe
    // 3, which needs AP alone, so the AP and money cases carry one unrelated item.
    const Case cases[] = {
        {"two materials", {Record(10, 7), Record(11, 4), Record(11, 5)}, 0, 0, 1, 3},
        {"first material missing", {Record(11, 5)}, 0, 0, 1, 0},
        {"amount 0, absent", {Record(10, 1)}, 0, 0, 2, 0},
        {"amount 0, present: no bound", {Record(12, 1)}, 0, 0, 2, 0},
        {"AP only", {Record(10, 1)}, 23, 0, 3, 4},
        {"AP below materials", {Record(10, 20)}, 25, 0, 4, 2},
        {"AP and money", {Record(10, 1)}, 23, 25, 5, 2},
        {"money only", {Record(10, 1)}, 0, 22, 6, 3},
        {"empty list", {}, 100, 100, 3, 0},
        {"recipe 0", {Record(10, 1)}, 100, 100, 0, 0},
        {"no row", {Record(10, 1)}, 100, 100, 99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.uExpected, m_System.GetMaxMakeCount(c.items, c.uAP, c.uMoney, c.iRecipe)) << c.pName;
}

TEST_F(SkillServicesTest, MakeCountOfAnItemIsBoundByItsUsableItemsOfTheRecipeLevel)
{
    Recipe(1, {{10, 2}}).m_iItemLevel = 3;
    m_Host.AddItem(10, "Ore");
    m_Host.AddItem(20, "Sword", 3);
    m_Host.AddItem(21, "Old sword", 2);
    // The ore allows 10 / 2 = 5 makes. Item 20 has the recipe's level 3 and occurs twice with a
    // count of 1, so the swords bring the result down to 2.
    const TIsItemList items = {Record(10, 10), Record(20, 1), Record(20, 1), Record(21, 4)};
    EXPECT_EQ(2u, m_System.GetMaxMakeCountOfItem(items, 0, 0, 1, 20));
    EXPECT_EQ(0u, m_System.GetMaxMakeCountOfItem(items, 0, 0, 1, 21)); // below the recipe's level
    // Now the ore is the tighter bound: nine swords are at hand, but the material is enough for
    // five.
    EXPECT_EQ(5u, m_System.GetMaxMakeCountOfItem({Record(10, 10), Record(20, 9)}, 0, 0, 1, 20));
    EXPECT_EQ(0u, m_System.GetMaxMakeCountOfItem({}, 0, 0, 1, 20));
    EXPECT_EQ(0u, m_System.GetMaxMakeCountOfItem(items, 0, 0, 0, 20));
    // GetInventory now returns null. The count must be 0 even though the items are passed in as an
    // argument and have not changed.
    m_Host.m_bItemSystem = false; // the stage's item system is gone
    EXPECT_EQ(0u, m_System.GetMaxMakeCountOfItem(items, 0, 0, 1, 20));
}

TEST_F(SkillServicesTest, MakeRepliesWordTheOutcomeByMakeTypeAndReleaseTheScreen)
{
    // The reply carries a skill and a level, not a recipe. Level 1 leads to recipe 301, level 2 to
    // 302 and level 3 to 303, and the make type of that recipe selects the wording.
    Skill(7, 3, {301, 302, 303});
    Recipe(301, {{10, 1}}).m_iMakeType = 0;
    Recipe(302, {{10, 1}}).m_iMakeType = 1;
    Recipe(303, {{10, 1}}).m_iMakeType = 2;
    m_Host.AddItem(50, "Blade");
    struct Case
    {
        int iItemNo, iLevel, iCount, iRoom;
        const char* pText;   // null: no line
        const char* pEffect; // null: none
        bool bReleased;
    };
    // A count of 0 means the making failed, while a room of 0 replaces the failure text with the
    // backpack notice and plays no effect. Make type 0 has no effect for either outcome; types 1
    // and 2 share one effect for success and another for failure.
    const Case cases[] = {
        {50, 1, 2, 1, "成功製造 Blade X 2", nullptr, true},
        {50, 2, 1, 1, "成功加工 Blade X 1", "qmexp_ef068.ef", true},
        {50, 3, 3, 1, "成功煉製 Blade X 3", "qmexp_ef068.ef", true},
        {50, 1, 0, 1, "Blade 製造失敗", nullptr, true},
        {50, 2, 0, 1, "Blade 加工失敗", "qmexp_ef069.ef", true},
        {50, 3, 0, 1, "Blade 煉製失敗", "qmexp_ef069.ef", true},
        {50, 2, 0, 0, "No enough space in backpack !", nullptr, true},
        {50, 0, 1, 1, "", nullptr, true}, // levels outside the row: an empty notice
        {50, 127, 1, 1, "", nullptr, true},
        {50, 4, 1, 1, "", nullptr, true},      // no recipe at that level
        {99, 1, 1, 1, nullptr, nullptr, true}, // an item without a row: the screen is still released
    };
    for (const Case& c : cases)
    {
        m_Host.m_Lines.clear();
        m_Host.m_Effects.clear();
        // Set before each reply, since otherwise the check that the wait has ended would pass
        // without the handler doing anything.
        m_Host.m_Make.SetWaitReply(true);
        TSsMsgMakeItem reply;
        reply.m_iSkillID = 7;
        reply.m_iLevel = c.iLevel;
        reply.m_iItemNo = c.iItemNo;
        reply.m_iCount = c.iCount;
        reply.m_iRoom = c.iRoom;
        m_System.OnMakeItem(&reply, GUtMsgSource());
        const std::string sCase = std::to_string(c.iItemNo) + "/" + std::to_string(c.iLevel);
        if (c.pText)
        {
            ASSERT_EQ(1u, m_Host.m_Lines.size()) << sCase;
            EXPECT_EQ(c.pText, m_Host.m_Lines[0]) << sCase;
            EXPECT_EQ(0, m_Host.m_Colours.back());
        }
        else
            EXPECT_TRUE(m_Host.m_Lines.empty()) << sCase;
        EXPECT_EQ(c.pEffect ? std::vector<std::string>{c.pEffect} : std::vector<std::string>{},
                  m_Host.m_Effects)
            << sCase;
        EXPECT_FALSE(m_Host.m_Make.IsWaitReply()) << sCase;
    }
    // Without a making screen the reply is still worded.
    m_Host.m_bScreens = FALSE;
    m_Host.m_Lines.clear();
    TSsMsgMakeItem reply;
    reply.m_iSkillID = 7;
    reply.m_iLevel = 1;
    reply.m_iItemNo = 50;
    reply.m_iCount = 1;
    m_System.OnMakeItem(&reply, GUtMsgSource());
    EXPECT_EQ(std::vector<std::string>{"成功製造 Blade X 1"}, m_Host.m_Lines);
}

TEST_F(SkillServicesTest, MakeAndRefineRequestsCarryTheirFieldsInOrder)
{
    // The arguments all differ, so two swapped fields would show up when the payload is read back.
    m_System.AskMakeItem(7, 2, 50, 3, 123456);
    m_System.AskRefineItem(99, 4, 5, 6, 0);
    ASSERT_EQ(2u, m_Host.m_Sent.size());
    TSsMsgMakeItem make;
    ASSERT_TRUE(ReadLinkPayload(make, m_Host.m_Sent[0].payload));
    EXPECT_EQ(12811, m_Host.m_Sent[0].iTypeID);
    EXPECT_TRUE(m_Host.m_Sent[0].bGuaranteed);
    EXPECT_EQ(7, make.m_iSkillID);
    EXPECT_EQ(2, make.m_iLevel);
    EXPECT_EQ(50, make.m_iItemNo);
    EXPECT_EQ(3, make.m_iCount);
    EXPECT_EQ(123456, make.m_iItemID);
    // The room is not an argument of AskMakeItem; the request goes out with 1 in it.
    EXPECT_EQ(1, make.m_iRoom);
    TSsMsgRefineItem refine;
    ASSERT_TRUE(ReadLinkPayload(refine, m_Host.m_Sent[1].payload));
    EXPECT_EQ(99, refine.m_iItemID);
    EXPECT_EQ(4, refine.m_iRefineValue);
    EXPECT_EQ(5, refine.m_iSupport1);
    EXPECT_EQ(6, refine.m_iSupport2);
    EXPECT_EQ(0, refine.m_iSupport3);
}

TEST_F(SkillServicesTest, RefineRepliesAndTheRefiningScreen)
{
    TSsMsgRefineItem reply;
    // The item id doubles as the outcome: a non-zero id reports success and 0 reports failure,
    // each with its own line and effect.
    reply.m_iItemID = 5;
    m_System.OnRefineItem(&reply, GUtMsgSource());
    reply.m_iItemID = 0;
    m_System.OnRefineItem(&reply, GUtMsgSource());
    EXPECT_EQ((std::vector<std::string>{"精練成功", "精練失敗"}), m_Host.m_Lines);
    EXPECT_EQ((std::vector<std::string>{"qmexp_ef068.ef", "qmexp_ef069.ef"}), m_Host.m_Effects);

    TSsMsgOpenRefineItemUI open;
    open.m_iValue = 9;
    m_System.OnOpenRefineItemUI(&open, GUtMsgSource());
    EXPECT_TRUE(m_Host.m_Refine.IsVisible());
    EXPECT_EQ(9, m_Host.m_Refine.m_iRefineMode);
    open.m_iValue = 3; // a visible screen keeps its value
    m_System.OnOpenRefineItemUI(&open, GUtMsgSource());
    EXPECT_EQ(9, m_Host.m_Refine.m_iRefineMode);
}

TEST_F(SkillServicesTest, RepairSkillListHasOneEntryPerGrantedRecipeAndLogsMissingRows)
{
    // Function 5 marks a repair skill. Skill 41 shares recipe 3101 but has function 3, so it must
    // add nothing to the list.
    Skill(40, 5, {3101, 3102, 3103});
    Skill(41, 3, {3101});
    Recipe(3101, {});
    TSsSkillTable6Entry& r3102 = Recipe(3102, {});
    Recipe(3103, {});
    // The first argument is the slot and the second the skill in it, or its level for PrSkillLv.
    // Slot 4 holds skill 40 at level 3, which grants the recipes of levels 1, 2 and 3.
    m_Player.PrSkill(4, 40);
    m_Player.PrSkillLv(4, 3);
    m_Player.PrSkill(6, 41); // another function
    m_Player.PrSkillLv(6, 1);
    m_Player.PrSkill(8, 77); // no row: skipped with a line
    m_Player.PrSkillLv(8, 1);
    TCtRepairSkillList list;
    m_System.GetAllRepairSkillList(list);
    ASSERT_EQ(3u, list.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(4, list[i].m_iSkillSlot);
        EXPECT_EQ(i + 1, list[i].m_iLevel);
        // The list points at the table's own entries instead of holding copies, so it must not be
        // read once a recipe in it has been deleted.
        EXPECT_EQ(m_pRecipes->Find(3101 + i), list[i].m_pRecipe);
    }
    (void)r3102;
    // Leaves a gap at level 2. The pointers to this recipe in the list and in r3102 are dead from
    // here on, and the list is cleared before it is filled again.
    m_pRecipes->DeleteEntry(3102);
    // Created before the second pass, so that the lines written during that pass are in its text.
    DebugLogFile log;
    list.clear();
    m_System.GetAllRepairSkillList(list);
    ASSERT_EQ(2u, list.size());
    // Level 3 has moved up to index 1: a missing recipe is logged and skipped, and the levels
    // after it are still listed.
    EXPECT_EQ(3103, list[1].m_pRecipe->m_iEntryID);
    EXPECT_NE(std::string::npos, log.Text().find("can't find subskill 3102 in skill 40"));
    EXPECT_NE(std::string::npos, log.Text().find("can't find skill 77"));

    // A synchronised level past the cap stops at it.
    m_pSkills->Find(40)->m_iSkillCap = 2;
    m_Player.PrSkillLv(4, 120);
    list.clear();
    m_System.GetAllRepairSkillList(list);
    // The cap cuts level 120 down to 2, leaving recipes 3101 and 3102. Since 3102 was deleted
    // above, one entry remains.
    EXPECT_EQ(1u, list.size());
}

TEST_F(SkillServicesTest, RepairRepliesWordTheOutcome)
{
    m_Host.AddItem(30, "Helmet");
    // The NPC replies name an item by its unique id. 555 leads to this record, its item number 30
    // leads to the row, and the row supplies the name Helmet.
    m_Host.m_Inventory.push_back(Record(30, 1, 555));
    // The repair class in the NPC reply is the id of the cost row, so class 2 costs 40.
    m_pRepairs->Add(2).m_iRepairCost = 40;
    m_pRepairs->Add(3).m_iRepairCost = -5;
    auto repair = [&](int iSkill, int iItem)
    {
        TSsMsgRepairItem r;
        r.m_iSkillID = iSkill;
        r.m_iItemID = iItem;
        m_System.OnRepairItem(&r, GUtMsgSource());
    };
    auto npc = [&](int iClass, int iItem)
    {
        TSsMsgNpcRepairItem r;
        r.m_iRepairClass = iClass;
        r.m_iItemID = iItem;
        m_System.OnNpcRepairItem(&r, GUtMsgSource());
    };
    repair(1, 0); // item 0: ignored
    repair(1, 555);
    repair(0, 555);
    npc(2, 0);   // ignored
    npc(0, 555); // failure
    npc(2, 555);
    npc(3, 555); // a negative cost shows 0
    npc(2, 999); // not in the inventory
    npc(9, 555); // no cost row
    // Nine replies give five lines: one success, two failures from a skill or class of 0, and two
    // with a cost. The other four add no line, and the two cost lines use colour 3 instead of 0.
    EXPECT_EQ((std::vector<std::string>{"修復成功", "修復失敗", "修復失敗", "修理 Helmet 40Gen",
                                        "修理 Helmet 0Gen"}),
              m_Host.m_Lines);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 3, 3}), m_Host.m_Colours);
}

TEST_F(SkillServicesTest, RepairShopsOpenOnlyTowardARepairShopOwner)
{
    TPrPlayer owner;
    // A shop value of 1 is not a repair shop, so the request is refused although the owner is in
    // the scene. Player 8 is refused because the scene does not hold him. Only with the value 3
    // does the request go out.
    owner.GetAppearanceAttrObj()->m_iShop = 1;
    m_Host.m_Players[7] = &owner;
    EXPECT_FALSE(m_System.AskRepairInShop(7, 555));
    EXPECT_FALSE(m_System.AskRepairInShop(8, 555));
    EXPECT_TRUE(m_Host.m_Sent.empty());
    owner.GetAppearanceAttrObj()->m_iShop = 3;
    EXPECT_TRUE(m_System.AskRepairInShop(7, 555));
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    TSsMsgRepairInShop sent;
    ASSERT_TRUE(ReadLinkPayload(sent, m_Host.m_Sent[0].payload));
    EXPECT_EQ(7, sent.m_iOwnerOID);
    EXPECT_EQ(555, sent.m_iItemID);

    // A sign the message cannot hold is refused before sending.
    EXPECT_FALSE(m_System.AskOpenRepairShop(40, 1, GUtString(std::string(300, 'x').c_str()), {}));
    EXPECT_TRUE(m_System.AskOpenRepairShop(40, 1, "Fix", {{4, 1, 20}}));
    ASSERT_EQ(2u, m_Host.m_Sent.size());
    TSsMsgAskOpenRepairShop open;
    ASSERT_TRUE(ReadLinkPayload(open, m_Host.m_Sent[1].payload));
    EXPECT_EQ("Fix", std::string(open.m_sSign.c_str()));
    ASSERT_EQ(1u, open.m_Entries.size());
    EXPECT_EQ(20, open.m_Entries[0].m_iPrice);

    // The visitor window: results only while it is open on a shop.
    TSsMsgRepairInShopRes result;
    result.m_iItemID = 555;
    // No shop information has arrived yet, so the result must not open the visitor window by
    // itself.
    m_System.OnRepairInShopRes(&result, GUtMsgSource());
    EXPECT_FALSE(m_Host.m_GoRepairShop.IsOpen());
    TSsMsgRepairShopInfo info;
    info.m_iOwnerOID = 7;
    info.m_Prices.insert({3, {-1, 15}});
    m_System.OnRepairShopInfo(&info, GUtMsgSource());
    EXPECT_TRUE(m_Host.m_GoRepairShop.IsOpen());
    EXPECT_EQ(7, m_Host.m_GoRepairShop.GetOwnerID());

    // The set-up screen takes an answer only to a request of its own.
    TSsMsgAskOpenRepairShopRes res;
    res.m_iResult = 0;
    m_System.OnAskOpenRepairShopRes(&res, GUtMsgSource());
    EXPECT_FALSE(m_Host.m_OpenRepairShop.IsShopOpened());

    TSsMsgOpenRepairItemUI ui;
    ui.m_iValue = 4;
    m_System.OnOpenRepairItemUI(&ui, GUtMsgSource());
    ui.m_iValue = 6;
    // The second request arrives while the screen is already up and must leave it visible.
    m_System.OnOpenRepairItemUI(&ui, GUtMsgSource());
    EXPECT_TRUE(m_Host.m_NpcRepair.IsVisible());
}

namespace
{
// Makes an offer for item 20. The record's own count and the offered count are separate, so a test
// can tell which of the two reaches a screen.
TSsShopItem Offer(int iUniqueID, int iRecordCount, int iCount, int iPrice)
{
    TSsShopItem o;
    o.m_Item = Record(20, iRecordCount, iUniqueID);
    o.m_iCount = iCount;
    o.m_iPrice = iPrice;
    return o;
}

// Builds the server's answer to a shop query. The items are taken by value and moved into the
// message, so callers can pass a braced list.
TSsMsgGetShopItemsResult Listing(int iOwner, BOOL bSell, BOOL bPermitted, TSsShopItemList items)
{
    TSsMsgGetShopItemsResult m;
    m.m_iOwnerOID = iOwner;
    m.m_sShopName = "Shop";
    m.m_bSellShop = bSell;
    m.m_bPermitted = bPermitted;
    m.m_Items = std::move(items);
    return m;
}
} // namespace

TEST_F(SkillServicesTest, ShopListingsOpenTheRightScreenAndSetTheVisitedOwner)
{
    // A refused listing still replaces the offers and the name.
    TSsMsgGetShopItemsResult refused = Listing(7, TRUE, FALSE, {Offer(1, 1, 1, 10)});
    m_System.OnGetShopItemsResult(&refused, GUtMsgSource());
    EXPECT_EQ(1u, m_System.GetShopItems().size());
    EXPECT_EQ("Shop", std::string(m_System.GetShopName().c_str()));
    EXPECT_EQ(std::vector<std::string>{"You don't have enough money"}, m_Host.m_Lines);
    EXPECT_EQ(0, m_System.GetShopOwnerID());
    EXPECT_TRUE(m_Host.m_Shop.m_Opened.empty());

    // The own sell shop: mode 3, no owner, and buying sends nothing.
    TSsMsgGetShopItemsResult own = Listing(100, TRUE, TRUE, {});
    m_System.OnGetShopItemsResult(&own, GUtMsgSource());
    ASSERT_EQ(1u, m_Host.m_Shop.m_Opened.size());
    EXPECT_EQ(3, m_Host.m_Shop.m_Opened[0].iMode);
    m_System.OnTradeBuy(1, 1);
    EXPECT_TRUE(m_Host.m_Sent.empty());

    // Another player's sell shop, owner not in the scene: nothing opens.
    TSsMsgGetShopItemsResult sell =
        Listing(7, TRUE, TRUE, {Offer(1, 50, 3, 11), Offer(2, 50, 7, 12), Offer(1, 1, 1, 99)});
    m_System.OnGetShopItemsResult(&sell, GUtMsgSource());
    EXPECT_EQ(nullptr, m_Host.m_Trade.m_pItems);
    EXPECT_EQ(0, m_System.GetShopOwnerID());

    TPrPlayer owner;
    owner.GetAppearanceAttrObj()->m_sCharName = "Vendor";
    m_Host.m_Players[7] = &owner;
    // The same message is delivered again, now with the owner in the scene. The three items
    // expected below mean that the first delivery did not use up its list.
    m_System.OnGetShopItemsResult(&sell, GUtMsgSource());
    ASSERT_NE(nullptr, m_System.GetVisitList());
    EXPECT_EQ(m_System.GetVisitList(), m_Host.m_Trade.m_pItems);
    ASSERT_EQ(3u, m_System.GetVisitList()->size());
    // The visit list shows the offered count of 3, not the 50 in the seller's record.
    EXPECT_EQ(3, (*m_System.GetVisitList())[0].m_iCount);
    EXPECT_EQ(7, (*m_System.GetVisitList())[1].m_iCount);
    // A plain player record has no figure to show.
    EXPECT_EQ(nullptr, m_Host.m_Trade.m_pPartner);
    // The cast gives the address of the interface part within the system, which is the pointer the
    // trade screen receives.
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(&m_System), m_Host.m_Trade.m_pCallback);
    EXPECT_EQ(1, m_Host.m_Trade.m_iFlags[0]);
    EXPECT_EQ(FALSE, m_Host.m_Trade.m_iFlags[1]);
    EXPECT_EQ(TRUE, m_Host.m_Trade.m_iFlags[2]);
    EXPECT_EQ("Vendor", std::string(m_Host.m_Trade.m_sTitle.c_str()));
    EXPECT_EQ(7, m_System.GetShopOwnerID());

    // Prices through the trade screen's callback: the first offer of the id, -1 for none.
    TCtUiCBInterFace* pCallback = &m_System;
    EXPECT_EQ(11, m_System.GetTradePrice(1));
    EXPECT_EQ(12, pCallback->GetTradeMoney(2));
    EXPECT_EQ(-1, m_System.GetTradePrice(3));
    // The callback passes only the item and the count; the owner 7 in the message comes from the
    // listing visited last.
    pCallback->OnBuyOK(2, 4);
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    TSsMsgBuy buy;
    ASSERT_TRUE(ReadLinkPayload(buy, m_Host.m_Sent[0].payload));
    EXPECT_EQ(7, buy.m_iOwnerOID);
    EXPECT_EQ(2, buy.m_iItemID);
    EXPECT_EQ(4, buy.m_iCount);

    // A buy shop of another player: mode 2.
    TSsMsgGetShopItemsResult buyShop = Listing(8, FALSE, TRUE, {});
    // Player 8 is not in the scene, yet the buy shop opens and its owner is set. Only a sell shop
    // needs to find the owner.
    m_System.OnGetShopItemsResult(&buyShop, GUtMsgSource());
    EXPECT_EQ(2, m_Host.m_Shop.m_Opened.back().iMode);
    EXPECT_EQ(8, m_System.GetShopOwnerID());

    // While the own shop is open no listing is asked for.
    m_Player.GetAppearanceAttrObj()->m_sShopName = "Mine";
    m_System.AskGetShopItems(7);
    EXPECT_EQ(1u, m_Host.m_Sent.size());
    m_Player.GetAppearanceAttrObj()->m_sShopName = "";
    m_System.AskGetShopItems(7);
    EXPECT_EQ(2u, m_Host.m_Sent.size());
}

TEST_F(SkillServicesTest, TradeResultsWordEveryOutcome)
{
    // A name this long must appear in full in the sale line, with the text and the count around
    // it.
    const std::string sLong(1023, 'n');
    struct Case
    {
        int iResult;
        std::string sName;
        std::vector<std::string> lines;
    };
    // For a sale, 0 is success and the codes with a text report a refusal. Codes without a text,
    // such as 12 and 63, must leave the log empty.
    const Case cases[] = {
        {0, sLong, {"賣出 " + sLong + " X 4"}},
        {1, "a", {"沒有該物品"}},
        {7, "a", {"商店已不存在，無法完成交易"}},
        {10, "a", {"There isNot Have a TradeTicket"}},
        {11, "a", {"slot not enough."}},
        {12, "a", {}},
        {63, "a", {}},
    };
    for (const Case& c : cases)
    {
        m_Host.m_Lines.clear();
        TSsMsgSellResult r;
        r.m_sItemName = c.sName.c_str();
        r.m_iCount = 4;
        r.m_iResult = c.iResult;
        m_System.OnSellResult(&r, GUtMsgSource());
        EXPECT_EQ(c.lines, m_Host.m_Lines) << c.iResult;
    }
    // Every answer, whatever it says, ends the shop's wait.
    EXPECT_EQ(std::vector<int>(std::size(cases), 0), m_Host.m_Shop.m_Waits);
    EXPECT_EQ(1, m_Host.m_iBackpackRefreshes);

    m_Host.m_Lines.clear();
    m_Host.m_Colours.clear();
    // Shown by hand, because the checks below are about whether a purchase result closes it.
    m_Host.m_Trade.Visible(TRUE, TRUE);
    TSsMsgBuyResult bought;
    bought.m_sItemName = "Gem";
    bought.m_iCount = 2;
    // For a purchase, success is 1, unlike the 0 of a sale, and the trade screen stays open for
    // more buying.
    bought.m_iResult = 1;
    m_System.OnBuyResult(&bought, GUtMsgSource());
    EXPECT_TRUE(m_Host.m_Trade.IsVisible());
    bought.m_iResult = 3;
    m_System.OnBuyResult(&bought, GUtMsgSource());
    EXPECT_FALSE(m_Host.m_Trade.IsVisible()); // a refused purchase closes the trade screen
    EXPECT_EQ((std::vector<std::string>{"購買 Gem X 2", "There isNot Have a Ticket"}), m_Host.m_Lines);
    EXPECT_EQ((std::vector<int>{3, 3}), m_Host.m_Colours);
}

namespace
{
// Game strings from a table of the test's own; a missing one gives the default in the system code page, as
// the client's own game strings do.
class TableHost : public ServiceHost
{
  public:
    // An id missing from the table falls back to the default text, so adding a string between two
    // calls changes the wording of the second.
    GUtString GameString(int iID, const char* pDefault) override
    {
        auto it = m_Strings.find(iID);
        return it == m_Strings.end() ? SystemText(pDefault) : GUtString(it->second.c_str());
    }
    std::map<int, std::string> m_Strings;
};
} // namespace

// Covers the notices an owner gets when a visitor buys or sells. The format comes from the string
// table if it fits a name and a count, and from the built-in text otherwise.
TEST(SkillShopNotices, OwnerNoticesUseOnlyATableFormatOfTheNameAndCount)
{
    TCtClient client;
    TableHost host;
    TCtSkillSystem system(&client, &host);
    auto sold = [&](const char* pName)
    {
        TSsMsgSoldResult r;
        r.m_sItemName = pName;
        r.m_iCount = 3;
        system.OnSoldResult(&r, GUtMsgSource());
    };
    // An empty item name produces no notice at all.
    sold("");
    EXPECT_TRUE(host.m_Lines.empty());
    sold("Gem");
    // This format must not be used: after the name, %n would take the count for an address to
    // write to. The second notice therefore repeats the built-in text.
    host.m_Strings[1874] = "%s%n";
    sold("Gem");
    host.m_Strings[1874] = "[%s] sold %d";
    sold("Gem");
    TSsMsgBoughtResult b;
    b.m_sItemName = "Ore";
    b.m_iCount = 1;
    system.OnBoughtResult(&b, GUtMsgSource());
    // Converts the expected text as GameString converts its default, because the multiplication
    // sign is not ASCII and its bytes depend on the system code page.
    const auto sys = [](const char* p) { return std::string(SystemText(p).c_str()); };
    EXPECT_EQ((std::vector<std::string>{sys("Sold Gem × 3 "), sys("Sold Gem × 3 "), "[Gem] sold 3",
                                        sys("Bought Ore × 1 ")}),
              host.m_Lines);
    EXPECT_EQ(7, host.m_Colours[0]);
}

TEST_F(SkillServicesTest, ShopOpeningsRefuseWhatTheMessageCannotHold)
{
    // 200 offers are more than the message takes, and so is the 5000-character name below. Both
    // must be refused as a whole, with nothing sent.
    TSsShopItemList many(200, Offer(1, 1, 1, 1));
    EXPECT_FALSE(m_System.AskOpenSellShop(9, 1, "Shop", many));
    EXPECT_FALSE(m_System.AskOpenBuyShop(9, 1, GUtString(std::string(5000, 's').c_str()), {}));
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_TRUE(m_System.AskOpenSellShop(9, 1, "Shop", {Offer(1, 1, 2, 30)}));
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    TSsMsgOpenSellShop open;
    ASSERT_TRUE(ReadLinkPayload(open, m_Host.m_Sent[0].payload));
    ASSERT_EQ(1u, open.m_Items.size());
    EXPECT_EQ(30, open.m_Items[0].m_iPrice);
    m_System.AskCloseShop();
    EXPECT_EQ(12818, m_Host.m_Sent[1].iTypeID);
    // Made visible first, so that the check below proves the handler closed it.
    m_Host.m_Shop.Visible(TRUE, TRUE);
    TSsMsgCloseShop closed;
    m_System.OnCloseShop(&closed, GUtMsgSource());
    EXPECT_FALSE(m_Host.m_Shop.IsVisible());
}
