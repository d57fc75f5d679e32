/*
 * Drives the client's trade logic without a server, game tables or a visible dialog: a subclass of
 * the trade system overrides its lookups and its send, and screen doubles write down what they are
 * told. A test feeds server messages in through Handle or calls the public methods, then compares
 * three text logs: calls for board lines and screen calls in their order, sent for outgoing
 * messages, logs for errors. The fixture wires one system to its screens and lets a test open an
 * NPC trade with Accept or a player trade with Start. Clear is called between steps so that a
 * comparison sees only the latest step.
 */
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/UI/GUiText.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// The three ids differ, so a swapped pair shows up in the text: an invitation from us reads "777
// 888", one from the partner "888 777".
const int kOwn = 777;
const int kPartner = 888;
const int kNpc = 555;

std::string N(int i)
{
    return std::to_string(i);
}

// What went out, field by field.
std::string Describe(GUtMsg* p)
{
    // The numeric type id leads each text, so an expected line pins the message type as well as
    // its fields. A message of a type not handled below is still recorded, by its id alone.
    const std::string id = N(p->GetTypeID());
    if (auto* m = dynamic_cast<TTdMsgBuyItem*>(p))
        return id + " trade=" + N(m->m_iTradeID) + " item=" + N(m->m_iItem) + " count=" + N(m->m_iCount);
    if (auto* m = dynamic_cast<TTdMsgSellItem*>(p))
        return id + " trade=" + N(m->m_iTradeID) + " item=" + N(m->m_iItem) + " count=" + N(m->m_iCount);
    if (auto* m = dynamic_cast<TTdMsgRecycleBuyItem*>(p))
        return id + " trade=" + N(m->m_iTradeID) + " item=" + N(m->m_iItem) + " count=" + N(m->m_iCount);
    if (auto* m = dynamic_cast<TTdMsgFinishNPCTrade*>(p))
        return id + " trade=" + N(m->m_iTradeID);
    if (auto* m = dynamic_cast<TTdMsgRequestPCTrade_1*>(p))
        return id + " " + N(m->m_iPlayer1) + " " + N(m->m_iPlayer2);
    if (auto* m = dynamic_cast<TTdMsgAcceptPCTrade*>(p))
        return id + " " + N(m->m_iPlayer1) + " " + N(m->m_iPlayer2) + " trade=" + N(m->m_iTradeID);
    if (auto* m = dynamic_cast<TTdMsgRejectPCTrade*>(p))
        return id + " " + N(m->m_iPlayer1) + " " + N(m->m_iPlayer2) + " trade=" + N(m->m_iTradeID);
    if (auto* m = dynamic_cast<TTdMsgPCUpdateMoney*>(p))
        return id + " " + N(m->m_iPlayerOID) + " trade=" + N(m->m_iTradeID) + " amount=" + N(m->m_iValue);
    if (auto* m = dynamic_cast<TTdMsgPCCancelTrade*>(p))
        return id + " " + N(m->m_iPlayerOID) + " trade=" + N(m->m_iTradeID);
    if (auto* m = dynamic_cast<TTdMsgPCAddItem*>(p))
        return id + " " + N(m->m_iOID) + " trade=" + N(m->m_iTradeID) + " item=" + N(m->m_iItemID) + " zero=" +
               N(m->m_iZero) + " count=" + N(m->m_iCount);
    if (auto* m = dynamic_cast<TTdMsgPCSellHouse*>(p))
        return id + " " + N(m->m_iPlayerOID) + " trade=" + N(m->m_iTradeID);
    return id;
}

// Records into the trade system's own calls list, which is why screen calls and board lines can be
// compared as one sequence. The list is held by reference and must outlive the screen.
class RecordingNPCScreen : public TCtUiTradeNPC
{
  public:
    explicit RecordingNPCScreen(Lines& calls) : m_Calls(calls) {}
    void OpenTrade(TIsItemList* p, TCtCreature* c, TCtUiCBInterFace* cb, int k, BOOL bDblClick, BOOL bIsPlayer) override
    {
        // Recorded before the base runs, so entries the base causes through the overrides below
        // come after this one. The two flags print as adjacent digits: "flags 10" means bDblClick
        // is 1 and bIsPlayer is 0.
        m_Calls.push_back("open kind " + N(k) + " goods " + N((int)p->size()) + " flags " + N(bDblClick) +
                          N(bIsPlayer));
        m_pCallback = cb;
        TCtUiTradeNPC::OpenTrade(p, c, cb, k, bDblClick, bIsPlayer);
    }
    void SetOwnerName(const GUtString& s) override { m_Calls.push_back(std::string("name ") + s.c_str()); }
    void RemoveItem(int iItemID, int iCount) override
    {
        m_Calls.push_back("remove " + N(iItemID) + " " + N(iCount));
        TCtUiTradeNPC::RemoveItem(iItemID, iCount);
    }
    // Null until OpenTrade has run. Calling through it lets a test act as the screen's buttons do.
    TCtUiCBInterFace* m_pCallback = nullptr;
    void SetWaiting(BOOL b) override { m_Calls.push_back("waiting " + N(b)); }
    void _RefreshPage(int i) override { m_Calls.push_back("page " + N(i)); }

  private:
    Lines& m_Calls;
};

// Stands in for the backpack window. bOpen is set by the test and is not changed by
// BackpackOnOffSwitch, so a test that needs an open backpack must set it itself.
class RecordingItemScreen : public TCtUiItem
{
  public:
    explicit RecordingItemScreen(Lines& calls) : TCtUiItem(nullptr), m_Calls(calls) {}
    BOOL IsBackpackOpened() const override { return bOpen; }
    int BackpackOnOffSwitch() override { m_Calls.push_back("backpack switch"); return 1; }
    void RefreshBackpack() override { m_Calls.push_back("refresh backpack"); }
    BOOL bOpen = FALSE;

  private:
    Lines& m_Calls;
};

// Shows nothing and keeps the asker instead, so a test answers the question by calling OnOK or
// OnCancel on pAsker. The pointer stays after an answer, which lets one test give both answers in
// turn.
class RecordingDialog : public TCtUiCommonDialog
{
  public:
    explicit RecordingDialog(Lines& calls) : TCtUiCommonDialog(nullptr), m_Calls(calls) {}
    void ShowDialog(const GUtString& s, TCtUiCBInterFace* p, BOOL bCancel, BOOL bModal, const GUiColor&) override
    {
        m_Calls.push_back(std::string("ask ") + s.c_str() + " " + N(bCancel) + N(bModal));
        pAsker = p;
    }
    TCtUiCBInterFace* pAsker = nullptr;

  private:
    Lines& m_Calls;
};

// Replaces the lookups of the trade system with maps the test fills. A key that is not in a map
// gives nullptr or FALSE, which is how tests produce unknown items, lists, NPCs and players.
class RecordingTradeSystem : public TCtTradeSystem
{
  public:
    explicit RecordingTradeSystem(GDsApp* p) : TCtTradeSystem(p) {}
    Lines calls; // board lines and screen calls in order
    Lines sent;
    Lines logs;
    // Raw pointers to screens owned by the fixture; an absent number makes _GetScreen return
    // nullptr.
    std::map<int, TCtUiBase*> screens;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> rows;
    // Fixed lists of 60 item numbers. Assigning fewer, as in {100, 101}, zero-fills the rest, and
    // the first 0 ends the list for the reader.
    std::map<int, std::array<int32_t, 60>> sale, recycle;
    TIsItemList inventory;
    std::map<int, std::string> players{{kPartner, "Bea"}};
    std::map<int, std::string> npcs{{kNpc, "Smith"}};
    int64_t llMoney = 1000;
    bool bStub = true;

    // Makes or replaces the row of an item number. Replacing destroys the old entry, so a
    // reference from an earlier call for the same number must not be used afterwards. The returned
    // reference lets a test set further fields in the same statement.
    TIsItemTableEntry& Row(int iItemNo, int iWidth = 1, int iHeight = 1, const char* pName = nullptr)
    {
        auto& p = rows[iItemNo];
        p = std::make_unique<TIsItemTableEntry>();
        p->m_iWidth = (int8_t)iWidth;
        p->m_iHeight = (int8_t)iHeight;
        p->m_sName = pName ? pName : ("item" + N(iItemNo)).c_str();
        // Goods of a shop list take their count and endurance from these two limits, so the first
        // shop test expects 20 and 100.
        p->m_iMaxStacks = 20;
        p->m_iMaxEnduring = 100;
        return *p;
    }
    // A message the system does not report as handled fails here. The fatal assert leaves only
    // this helper, so the calling test still runs on.
    void Handle(GUtMsg& m) { ASSERT_EQ(_M__HandleMsg(&m, nullptr), 1); }

  protected:
    TCtUiBase* _GetScreen(int i) override
    {
        auto it = screens.find(i);
        return it == screens.end() ? nullptr : it->second;
    }
    // The trailing number is the second argument: the expected lines show 3 for a completed deal
    // that names its items and 0 for the other texts.
    void _AddMessage(const GUtString& s, int k) override { calls.push_back("say " + std::string(s.c_str()) + " " + N(k)); }
    // Returns the built-in text whatever the string number is, so the expected texts do not depend
    // on a string table.
    GUtString _GameString(int, const char* p) override { return p; }
    BOOL _HasStub() override { return bStub; }
    BOOL _Send(GUtMsg* p) override
    {
        // Turned into text at once, so the record does not depend on how long the caller keeps the
        // message.
        sent.push_back(Describe(p));
        return TRUE;
    }
    int _OwnOID() override { return kOwn; }
    void _Log(int iType, const char* pTitle, const GUtString& s) override
    {
        // Other log types are dropped, so an empty logs list means only that nothing of type 1 was
        // written.
        if (iType == 1)
            logs.push_back(std::string(pTitle) + ": " + s.c_str());
    }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : it->second.get();
    }
    const int32_t* _SaleList(int i) override
    {
        auto it = sale.find(i);
        return it == sale.end() ? nullptr : it->second.data();
    }
    const int32_t* _RecycleList(int i) override
    {
        auto it = recycle.find(i);
        return it == recycle.end() ? nullptr : it->second.data();
    }
    const TIsItemList* _OwnInventory() override { return &inventory; }
    BOOL _FindNPC(int i, TCtCreature*& c, GUtString& s) override
    {
        auto it = npcs.find(i);
        if (it == npcs.end())
            return FALSE;
        // The creature is null even on success, so tests cover only the name and the found or not
        // found result.
        c = nullptr;
        s = it->second.c_str();
        return TRUE;
    }
    BOOL _FindPlayer(int i, GUtString& s) override
    {
        auto it = players.find(i);
        if (it == players.end())
            return FALSE;
        s = it->second.c_str();
        return TRUE;
    }
    int64_t _OwnMoney() override { return llMoney; }
};

// Builds an inventory or offer record. The owner matters for offers, since it decides whose side
// the item lands on; page, column and row are not set here.
TIsItemRecord Own(int iID, int iItemNo, int iCount = 1, int iOwner = kOwn)
{
    TIsItemRecord r;
    r.m_iUniqueID = iID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iOwnerOID = iOwner;
    return r;
}

class TradeTest : public ::testing::Test
{
  protected:
    // Members are built in declaration order, not in the order written here. trade must stay
    // declared before the screens, because their constructors bind to trade.calls.
    TradeTest() : app(FALSE, 30), trade(&app), npcScreen(trade.calls), items(trade.calls), dialog(trade.calls)
    {
        // Filled before OnInitialize, so the screens can already be found while the system sets
        // itself up. The first test checks that the player screen knows its trade system by then.
        trade.screens = {{TCtTradeSystem::kTradeNPCScreen, &npcScreen},
                         {TCtTradeSystem::kTradePCScreen, &pcScreen},
                         {TCtTradeSystem::kItemScreen, &items},
                         {TCtTradeSystem::kCommonDialogScreen, &dialog}};
        trade.OnInitialize();
    }
    // Plays the server's reply that opens an NPC trade. For kShopSell the list id plays no part in
    // what is shown, as the goods come from the inventory.
    void Accept(int iTradeID, int iListID, int iKind, int iNpc = kNpc)
    {
        TTdMsgAcceptNpcTrade m;
        m.m_iTradeID = iTradeID;
        m.m_iListID = iListID;
        m.m_iNpcOID = iNpc;
        m.m_iKind = iKind;
        trade.Handle(m);
    }
    // Puts the system straight into a player trade, with no invitation before it. The house text
    // and value go out even when the house flag is 0, so only the flag tells a house sale from a
    // plain trade.
    void Start(int iTradeID, int iPartner = kPartner, int iHouse = 0)
    {
        TTdMsgStartPCTrading m;
        m.m_iPartnerOID = iPartner;
        m.m_iTradeID = iTradeID;
        m.m_iHouseSale = iHouse;
        m.m_sHouseText = "Villa";
        m.m_iHouseValue = 5;
        trade.Handle(m);
    }
    // Empties the records only; the trade id, target, offers and screens keep their state.
    void Clear()
    {
        trade.calls.clear();
        trade.sent.clear();
        trade.logs.clear();
    }
    GDsApp app;
    RecordingTradeSystem trade;
    RecordingNPCScreen npcScreen;
    TCtUiTradePC pcScreen;
    RecordingItemScreen items;
    RecordingDialog dialog;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// NPC trade.

TEST_F(TradeTest, AnAcceptedShopOpensWithItsGoodsAndABuyIsSentAndReported)
{
    EXPECT_TRUE(trade.IsEnabled());
    EXPECT_EQ(pcScreen.GetTradeSystem(), &trade);
    trade.Row(100, 1, 1, "Sword");
    trade.Row(101, 2, 3);
    trade.sale[9] = {100, 101};
    Accept(12, 9, TCtTradeSystem::kShopBuy);
    EXPECT_EQ(trade.calls, Lines({"open kind 1 goods 2 flags 10", "page 0", "name Smith", "backpack switch"}));
    ASSERT_EQ(trade.GetGoods().size(), 2u);
    const TIsItemRecord& g = trade.GetGoods()[0];
    // Shop goods are offers and not owned items, so they carry no unique id; a purchase names the
    // item number instead.
    EXPECT_EQ(g.m_iUniqueID, 0);
    EXPECT_EQ(g.m_iCount, 20);
    EXPECT_EQ(g.m_iEnduring, 100);
    // Placement runs down a column first: the 1x1 sword takes column 0, row 0, so the 2x3 item
    // starts right below it at row 1.
    EXPECT_EQ(trade.GetGoods()[1].m_iColumn, 0);
    EXPECT_EQ(trade.GetGoods()[1].m_iRow, 1);
    EXPECT_EQ(npcScreen.m_pCallback, static_cast<TCtUiCBInterFace*>(&trade));
    Clear();
    // The screen's buy button.
    npcScreen.m_pCallback->OnBuyOK(100, 2);
    EXPECT_EQ(trade.sent, Lines({"12939 trade=12 item=100 count=2"}));
    TTdMsgBuyItemOK ok;
    ok.m_iItemNo = 100;
    ok.m_iCount = 2;
    ok.m_iPrice = 300;
    trade.Handle(ok);
    // The request sets the waiting state and the reply ends it, so "waiting 1" comes from OnBuyOK
    // and the other three entries from the reply.
    EXPECT_EQ(trade.calls, Lines({"waiting 1", "say Buy Sword X 2 300Gen 3", "page -1", "waiting 0"}));
    // An item without a row falls back to the plain text.
    Clear();
    ok.m_iItemNo = 4;
    trade.Handle(ok);
    EXPECT_EQ(trade.calls, Lines({"say Buy items succeed!! 0", "page -1", "waiting 0"}));
}

TEST_F(TradeTest, GoodsFillColumnsThenPagesAndWhatNeverFitsIsLeftOut)
{
    for (int i = 1; i <= 61; ++i)
        trade.Row(i);
    trade.Row(70, 7, 1);  // wider than a page
    trade.Row(71, 1, 1).m_iQuestItem = 1;
    // All 60 places are used, so no 0 ends this list and the reader has to stop at its fixed
    // length.
    std::array<int32_t, 60> all{};
    for (int i = 0; i < 60; ++i)
        all[i] = i + 1;
    trade.recycle[3] = all;
    Accept(5, 3, TCtTradeSystem::kRecycleBuy);
    ASSERT_EQ(trade.GetGoods().size(), 60u);
    // A page holds 6 columns of 10 rows. For 1x1 items, index i lands in column i / 10, row i %
    // 10: index 10 gives 1 and 0, index 59 gives 5 and 9.
    EXPECT_EQ(trade.GetGoods()[10].m_iColumn, 1);
    EXPECT_EQ(trade.GetGoods()[10].m_iRow, 0);
    EXPECT_EQ(trade.GetGoods()[59].m_iColumn, 5);
    EXPECT_EQ(trade.GetGoods()[59].m_iRow, 9);
    EXPECT_EQ(trade.GetGoods()[59].m_iPage, 0);
    EXPECT_TRUE(trade.logs.empty());

    // Selling: own items with their ids and counts; quest items and the too-wide item never show.
    for (int i = 1; i <= 61; ++i)
        trade.inventory.push_back(Own(1000 + i, i, 3));
    trade.inventory.push_back(Own(2000, 70));
    trade.inventory.push_back(Own(2001, 71));
    trade.inventory.push_back(Own(2002, 99)); // no row
    Accept(6, 0, TCtTradeSystem::kShopSell);
    // Of the 64 inventory items three are left out: number 70 is 7 wide on a 6-column page, 71 is
    // a quest item and 99 has no row. The other 61 overflow one page, so the last starts page 1 at
    // column 0, row 0.
    ASSERT_EQ(trade.GetGoods().size(), 61u);
    const TIsItemRecord& last = trade.GetGoods()[60];
    EXPECT_EQ(last.m_iUniqueID, 1061);
    EXPECT_EQ(last.m_iCount, 3);
    EXPECT_EQ(last.m_iPage, 1);
    EXPECT_EQ(last.m_iColumn, 0);
    EXPECT_EQ(last.m_iRow, 0);
    for (const TIsItemRecord& r : trade.GetGoods())
        EXPECT_LT(r.m_iUniqueID, 2000);
}

TEST_F(TradeTest, OnlyTheLastUnplacedSaleItemIsReported)
{
    for (int i = 1; i <= 30; ++i)
        trade.Row(i, 1, 1);
    trade.Row(90, 7, 1);
    // Only the outcome of the last item counts. With the wide item at place 11 later items still
    // fit and nothing is logged; at place 29 it is the last of the 30 and the list is reported. A
    // place of -1 never matches, so all 30 fit.
    const struct
    {
        int iWidePlace; // 0-based place of the 7-wide item
        size_t uGoods;
        bool bLogged;
    } cases[] = {{11, 29, false}, {29, 29, true}, {-1, 30, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iWidePlace);
        std::array<int32_t, 60> list{};
        for (int i = 0; i < 30; ++i)
            list[i] = i == c.iWidePlace ? 90 : i + 1;
        trade.sale[4] = list;
        Clear();
        Accept(8, 4, TCtTradeSystem::kShopBuy);
        EXPECT_EQ(trade.GetGoods().size(), c.uGoods);
        EXPECT_EQ(trade.logs, c.bLogged ? Lines({"TCtTradeSystem: TCtTradeSystem::_OnAcceptNpcTrade There is "
                                                 "somesthing wrong in SaleList:4"})
                                        : Lines());
    }
    // A first item number of 0 leaves the list empty, quietly.
    trade.sale[5] = {};
    Clear();
    Accept(8, 5, TCtTradeSystem::kShopBuy);
    EXPECT_TRUE(trade.GetGoods().empty());
    EXPECT_TRUE(trade.logs.empty());
}

TEST_F(TradeTest, AnUnknownListEmptiesTheGoodsAndAnUnknownNPCEndsTheTrade)
{
    trade.Row(1);
    trade.sale[1] = {1};
    Accept(3, 1, TCtTradeSystem::kShopBuy);
    ASSERT_EQ(trade.GetGoods().size(), 1u);
    Clear();
    Accept(4, 77, TCtTradeSystem::kShopBuy);
    EXPECT_TRUE(trade.GetGoods().empty());
    EXPECT_EQ(trade.logs.size(), 1u);
    // The new trade id is taken even though the list is unknown, so a later finish or request
    // names trade 4.
    EXPECT_EQ(trade.GetCurrTradeID(), 4);
    Clear();
    Accept(6, 1, TCtTradeSystem::kShopBuy, 4242);
    EXPECT_EQ(trade.GetCurrTradeID(), 6);
    // The finish message already carries 6, so the id must be stored before the NPC is looked up.
    // The id also stays after the trade is ended this way.
    EXPECT_EQ(trade.sent, Lines({"12945 trade=6"}));
    EXPECT_TRUE(trade.calls.empty()); // no screen opened
}

TEST_F(TradeTest, SoldItemsLeaveTheGoodsOrLowerTheirStack)
{
    trade.Row(10, 1, 1, "Herb");
    // Two stacks of the same item number, told apart only by unique id. Selling 5 of 5 removes the
    // first; selling 3 of 5 leaves 2 in the second. The reply's item number serves for the name in
    // the text.
    trade.inventory = {Own(1, 10, 5), Own(2, 10, 5)};
    Accept(2, 0, TCtTradeSystem::kShopSell);
    Clear();
    TTdMsgSellItemOK ok;
    ok.m_iItemID = 1;
    ok.m_iCount = 5;
    ok.m_iItemNo = 10;
    ok.m_iMoney = 50;
    trade.Handle(ok);
    ok.m_iItemID = 2;
    ok.m_iCount = 3;
    trade.Handle(ok);
    ASSERT_EQ(trade.GetGoods().size(), 1u);
    EXPECT_EQ(trade.GetGoods()[0].m_iUniqueID, 2);
    EXPECT_EQ(trade.GetGoods()[0].m_iCount, 2);
    EXPECT_EQ(trade.calls, Lines({"say Sell Herb X 5 50Gen 3", "remove 1 5", "page 0", "waiting 0",
                                  "say Sell Herb X 3 50Gen 3", "remove 2 3", "page 0", "waiting 0"}));
}

TEST_F(TradeTest, FailureRepliesShowTheirTableTexts)
{
    trade.Row(600, 1, 1, "Ore");
    // The same code can mean different things per reply: 5 is a full backpack for a purchase but
    // has no text for a sale. A code without a text still posts an empty board line. Recycle buy
    // with code 9 shows the item's name, hence "Ore" from row 600.
    const struct
    {
        int iColumn; // 0 reject, 1 buy, 2 sell, 3 recycle buy, 4 recycle sell
        int iCode;
        const char* pText;
    } cases[] = {
        {0, 0, "You are already in trading!!"}, {0, 17, "NPC is busy!!"}, {0, 19, "Database is busy!!"},
        {0, 3, ""},
        {1, 3, "You do'nt have enough money!!"}, {1, 5, "Your backpack is full!!"},
        {1, 9, "Item's quantity Error!!"}, {1, 31, "Your having item is full!!"}, {1, 16, ""},
        {2, 9, "You do'nt have enough items to sell!!"}, {2, 5, ""}, {2, 17, "NPC is busy!!"},
        {3, 9, "Ore"}, {3, 16, ""}, {3, 5, "Your backpack is full!!"}, {3, 19, "Database is busy!!"},
        {4, 9, "You do'nt have enough items to trade!!"}, {4, 5, "Your backpack is full!!"}, {4, 31, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iColumn) + "/" + std::to_string(c.iCode));
        Clear();
        switch (c.iColumn)
        {
        case 0: { TTdMsgRejectNpcTrade m; m.m_iResult = c.iCode; trade.Handle(m); break; }
        case 1: { TTdMsgBuyItemFail m; m.m_iResult = c.iCode; trade.Handle(m); break; }
        case 2: { TTdMsgSellItemFail m; m.m_iResult = c.iCode; trade.Handle(m); break; }
        case 3: { TTdMsgRecycleBuyItemFail m; m.m_iResult = c.iCode; m.m_iItemNo = 600; trade.Handle(m); break; }
        default: { TTdMsgRecycleSellItemFail m; m.m_iResult = c.iCode; trade.Handle(m); break; }
        }
        Lines expected = {"say " + std::string(c.pText) + " 0"};
        // The four item replies end the waiting state of the screen; a rejected trade does not
        // touch it.
        if (c.iColumn != 0)
            expected.push_back("waiting 0");
        EXPECT_EQ(trade.calls, expected);
    }
}

TEST_F(TradeTest, RequestsWithoutATradeOrAStubOrThatDoNotFitAreRefused)
{
    trade.BuyItem(100, 1);
    trade.OnTradeFinish();
    EXPECT_TRUE(trade.sent.empty());
    // The stub is present here, but there is no trade id yet. Both conditions lead to the same log
    // text, so the text alone does not tell which one failed.
    EXPECT_EQ(trade.logs, Lines({"TCtTradeSystem: TCtTradeSystem::BuyItem pStub == NULL !!",
                                 "TCtTradeSystem: TCtTradeSystem::FinishNPCTrade pStub == NULL !!"}));
    EXPECT_TRUE(trade.calls.empty()); // not set waiting
    Accept(9, 0, 7);
    Clear();
    // A count must fit in 0 to 16383: 16384 and -1 are refused here, while 16383 is sent further
    // down. An item number of 70000 is refused too. The three refusals write six log lines
    // together.
    trade.BuyItem(100, 16384);
    trade.RecycleBuyItem(70000, 1);
    trade.SellItem(5, -1);
    EXPECT_TRUE(trade.sent.empty());
    EXPECT_EQ(trade.logs.size(), 6u);
    Clear();
    trade.bStub = false;
    trade.SellItem(5, 1);
    EXPECT_EQ(trade.logs, Lines({"TCtTradeSystem: TCtTradeSystem::SellItem pStub == NULL !!"}));
    trade.bStub = true;
    Clear();
    trade.RecycleBuyItem(600, 16383);
    trade.OnTradeFinish();
    EXPECT_EQ(trade.sent, Lines({"12965 trade=9 item=600 count=16383", "12945 trade=9"}));
    EXPECT_EQ(trade.GetCurrTradeID(), 9); // finishing keeps the id
}

TEST_F(TradeTest, RecycleSuccessNamesBothItemsAndTheExtraItem)
{
    // The extra item scales with the traded count: 3 Slag per Ore times 2 Ore gives the 6 in the
    // expected text.
    trade.Row(600, 1, 1, "Ore").m_iRelatedItemNo = 602;
    trade.rows[600]->m_iRelatedItemCount = 3;
    trade.Row(601, 1, 1, "Bar");
    trade.Row(602, 1, 1, "Slag");
    TTdMsgRecycleBuyItemOK m;
    m.m_iItemNoA = 600;
    m.m_iCountA = 2;
    m.m_iItemNoB = 601;
    m.m_iCountB = 1;
    trade.Handle(m);
    TTdMsgRecycleSellItemOK s;
    s.m_iItemID = 9;
    s.m_iCount = 4;
    s.m_iItemNoA = 600;
    // Number 603 has no row, so the reply falls back to the plain text. The sold item is still
    // removed from the screen by its unique id, 9.
    s.m_iItemNoB = 603;
    trade.Handle(s);
    EXPECT_EQ(trade.calls, Lines({"say Trade Ore X 2 Bar X 1 Slag X 6 3", "page -1", "waiting 0",
                                  "say Sell items succeed!! 0", "remove 9 4", "waiting 0"}));
}

// ---------------------------------------------------------------------------------------------------------
// Player trade.

TEST_F(TradeTest, AnInvitationIsSentOnceAndAnsweredFromTheDialog)
{
    EXPECT_EQ(trade.RequestPCTrade(kPartner), 1);
    // A target is already pending, so a second invitation is refused without a message until the
    // state is cleared.
    EXPECT_EQ(trade.RequestPCTrade(999), 0);
    EXPECT_EQ(trade.sent, Lines({"12946 777 888"}));
    EXPECT_EQ(trade.GetCurrTarget(), kPartner);
    trade.ClearTradeState();
    Clear();

    TTdMsgRequestPCTrade_2 invite;
    invite.m_iPlayerOID = kPartner;
    invite.m_iTradeID = 31;
    trade.Handle(invite);
    ASSERT_EQ(trade.calls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the question open.
    EXPECT_EQ(trade.calls[0].rfind("ask Bea", 0), 0u);
    // An incoming invitation occupies the state just as an own one does.
    EXPECT_EQ(trade.RequestPCTrade(999), 0);
    dialog.pAsker->OnOK();
    // The inviter comes first in the answer, so the partner's 888 precedes our 777.
    EXPECT_EQ(trade.sent, Lines({"12948 888 777 trade=31"}));
    EXPECT_EQ(trade.GetCurrTarget(), kPartner); // kept until the start
    Clear();
    dialog.pAsker->OnCancel();
    EXPECT_EQ(trade.sent, Lines({"12949 888 777 trade=31"}));
    EXPECT_EQ(trade.GetCurrTarget(), 0);
    EXPECT_EQ(trade.GetCurrTradeID(), 0);
}

TEST_F(TradeTest, AnInvitationFromAnUnknownPlayerIsRefusedAtOnce)
{
    TTdMsgRequestPCTrade_2 invite;
    invite.m_iPlayerOID = 4444;
    invite.m_iTradeID = 32;
    trade.Handle(invite);
    EXPECT_EQ(trade.sent, Lines({"12949 4444 777 trade=32"}));
    EXPECT_TRUE(trade.calls.empty());
    EXPECT_EQ(trade.GetCurrTarget(), 0);
    // Succeeds only if the refusal released the target again; a leftover one would block this
    // invitation.
    EXPECT_EQ(trade.RequestPCTrade(kPartner), 1);
}

TEST_F(TradeTest, ARejectionClearsOnlyTheOwnInvitation)
{
    trade.RequestPCTrade(kPartner);
    TTdMsgRejectPCTrade r;
    r.m_iPlayer1 = kOwn;
    // The first player matches but the second is not the invited one, so the rejection is logged
    // and the pending invitation stays.
    r.m_iPlayer2 = 12345;
    trade.Handle(r);
    EXPECT_EQ(trade.GetCurrTarget(), kPartner);
    EXPECT_EQ(trade.logs.size(), 1u);
    r.m_iPlayer2 = kPartner;
    trade.Handle(r);
    EXPECT_EQ(trade.GetCurrTarget(), 0);
    ASSERT_EQ(trade.calls.size(), 1u);
    EXPECT_EQ(trade.calls[0].rfind("say Bea", 0), 0u);
}

TEST_F(TradeTest, AStartWithAnUnknownPartnerCancelsAndKeepsTheOffers)
{
    Start(40);
    TTdMsgPCAddItem_2 add;
    add.m_Record = Own(7, 1);
    trade.Row(1);
    trade.Handle(add);
    Clear();
    Start(41, 5555);
    // The cancel names the new trade, 41, while the item offered in trade 40 is still listed: the
    // offers are not reset before the partner has been found.
    EXPECT_EQ(trade.sent, Lines({"12958 777 trade=41"}));
    EXPECT_EQ(trade.GetOwnOffer().size(), 1u);
}

TEST_F(TradeTest, OffersFollowTheServerAndStaleReportsAreDropped)
{
    trade.Row(1);
    trade.Row(2, 2, 2);
    Start(50, kPartner, 1);
    EXPECT_STREQ(pcScreen.GetPartnerName()->Text().c_str(), "Bea");
    EXPECT_TRUE(pcScreen.IsVisible());
    GUtString sHouse;
    int iHouseValue = 0;
    EXPECT_TRUE(trade.GetHouseSaleInfo(sHouse, iHouseValue));
    EXPECT_STREQ(sHouse.c_str(), "Villa");
    TTdMsgPCAddItem_2 add;
    add.m_Record = Own(7, 1);
    trade.Handle(add);
    add.m_Record = Own(8, 2, 1, kPartner);
    trade.Handle(add);
    // An owner that is neither side adds nothing to either offer and is logged.
    add.m_Record = Own(9, 1, 1, 31337);
    trade.Handle(add);
    EXPECT_EQ(trade.GetOwnOffer().size(), 1u);
    ASSERT_EQ(trade.GetPartnerOffer().size(), 1u);
    EXPECT_EQ(trade.IsItemInOwnOffer(7), 1);
    EXPECT_EQ(trade.IsItemInOwnOffer(8), 0);
    EXPECT_EQ(trade.logs, Lines({"TCtTradeSystem: TCtTradeSystem::_OnPCAddItem PlayerOID Error!!"}));
    Clear();
    TTdMsgPCRemoveItem remove;
    remove.m_iPlayerOID = kOwn;
    // One off from the running trade 50: the report is answered with a board line and the item
    // stays offered.
    remove.m_iTradeID = 49;
    remove.m_iValue = 7;
    trade.Handle(remove);
    EXPECT_EQ(trade.calls, Lines({"say Trade ID mismatch, call GM please!! 0"}));
    EXPECT_EQ(trade.GetOwnOffer().size(), 1u);
    remove.m_iTradeID = 50;
    trade.Handle(remove);
    EXPECT_TRUE(trade.GetOwnOffer().empty());

    // Money: only the partner's amount of this trade is shown.
    pcScreen.OnPartnerConfirmed();
    TTdMsgPCUpdateMoney money;
    money.m_iPlayerOID = kOwn;
    money.m_iTradeID = 50;
    money.m_iValue = 900;
    trade.Handle(money);
    EXPECT_STREQ(pcScreen.GetPartnerMoney()->Text().c_str(), "");
    // The echo of our own amount leaves the partner's confirmation standing. A new amount from the
    // partner withdraws it, since the deal has changed.
    EXPECT_TRUE(pcScreen.GetPartnerOverlay()->IsVisible());
    money.m_iPlayerOID = kPartner;
    trade.Handle(money);
    EXPECT_STREQ(pcScreen.GetPartnerMoney()->Text().c_str(), "900");
    EXPECT_FALSE(pcScreen.GetPartnerOverlay()->IsVisible());

    TTdMsgPCConfirm_1 confirm;
    confirm.m_iPlayerOID = kOwn;
    confirm.m_iTradeID = 50;
    confirm.m_iValue = 1;
    trade.Handle(confirm);
    confirm.m_iPlayerOID = kPartner;
    trade.Handle(confirm);
    EXPECT_TRUE(pcScreen.IsSelfConfirmed() && pcScreen.GetPartnerOverlay()->IsVisible());
    // A value of 0 from one side withdraws both confirmations, not just that side's.
    confirm.m_iValue = 0;
    trade.Handle(confirm);
    EXPECT_FALSE(pcScreen.IsSelfConfirmed() || pcScreen.GetPartnerOverlay()->IsVisible());

    // A cancel of another trade leaves this one open.
    TTdMsgPCCancelTrade cancel;
    cancel.m_iPlayerOID = kPartner;
    cancel.m_iTradeID = 3;
    trade.Handle(cancel);
    EXPECT_TRUE(trade.IsTrading());
    Clear();
    // The backpack is refreshed on the cancel because it is open; with bOpen FALSE, the failed
    // deals in a later test record no refresh.
    items.bOpen = TRUE;
    cancel.m_iTradeID = 50;
    trade.Handle(cancel);
    EXPECT_FALSE(trade.IsTrading());
    EXPECT_TRUE(trade.sent.empty()); // the close hook sees no trade
    EXPECT_FALSE(pcScreen.IsVisible());
    EXPECT_EQ(trade.calls, Lines({"refresh backpack", "say Cancel trade!! 0"}));
    // The house fields outlive the cancel.
    GUtString s;
    int v = 0;
    EXPECT_TRUE(trade.GetHouseSaleInfo(s, v));
    EXPECT_STREQ(s.c_str(), "Villa");
    EXPECT_EQ(v, 5);
}

TEST_F(TradeTest, MoneyIsOfferedOnlyUpToTheOwnMoney)
{
    Start(60);
    Clear();
    // Own money is 1000, so the limit itself is still allowed. Too much gives a board line, a
    // negative amount only a log line, and 0 is a valid offer.
    EXPECT_EQ(trade.AddMoney(1001), 0);
    EXPECT_EQ(trade.calls, Lines({"say You don't have enough money!! 0"}));
    EXPECT_EQ(trade.AddMoney(1000), 1);
    EXPECT_EQ(trade.AddMoney(0), 1);
    EXPECT_EQ(trade.AddMoney(-1), 0);
    EXPECT_EQ(trade.sent, Lines({"12953 777 trade=60 amount=1000", "12953 777 trade=60 amount=0"}));
    EXPECT_EQ(trade.logs, Lines({"TCtTradeSystem: TCtTradeSystem::AddMoney pStub == NULL !!"}));
    trade.llMoney = 5000000000LL;
    // The own money covers this amount, so the refusal comes from its size: 3000000000 is above
    // 2147483647, the largest signed 32-bit value.
    EXPECT_EQ(trade.AddMoney(3000000000LL), 0);
    Clear();
    trade.AddItem(44, 3);
    trade.AddItem(0, 3);
    trade.AddItem(44, 0);
    EXPECT_EQ(trade.sent, Lines({"12951 777 trade=60 item=44 zero=0 count=3"}));
}

TEST_F(TradeTest, DealOutcomesEndTheTrade)
{
    const struct
    {
        int iCode;
        const char* pText;
    } cases[] = {{3, "You don't have enough money!!"},
                 {33, "There IsNot Have a Ticket"},
                 {32, "You aren't Have a Ticket!!"},
                 {25, "Backpack data mismatch!!"},
                 {99, "Unknow Error!!99"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iCode);
        // The house flag starts at 1 so that the 0 checked below proves the failure cleared it. A
        // successful deal leaves it at 1.
        Start(70, kPartner, 1);
        Clear();
        TTdMsgPCCloseDealFail m;
        m.m_iResult = c.iCode;
        trade.Handle(m);
        EXPECT_EQ(trade.calls, Lines({"say " + std::string(c.pText) + " 0"}));
        // No cancel goes out although the screen closes, so the trade state must be cleared before
        // the close, as the close hook sends a cancel for a trade that is still running.
        EXPECT_TRUE(trade.sent.empty());
        EXPECT_EQ(trade.GetHouseSaleFlag(), 0);
        EXPECT_FALSE(pcScreen.IsVisible());
    }
    Start(71, kPartner, 1);
    Clear();
    TTdMsgPCCloseDealOK ok;
    trade.Handle(ok);
    EXPECT_EQ(trade.calls, Lines({"say Finished PC to PC Trade!! 0"}));
    EXPECT_FALSE(trade.IsTrading());
    EXPECT_EQ(trade.GetHouseSaleFlag(), 1);
}

TEST_F(TradeTest, TradeFailuresClearAndCloseInTheirOrder)
{
    const struct
    {
        int iCode;
        const char* pText;
        bool bCleared, bClosed;
        // The order shows in this count. Codes 3 and 20 both clear and close, but 3 closes first
        // and sends one cancel, while 20 clears first and sends none. Codes 1 and 26 clear the
        // trade and leave the screen open.
        size_t uCancels; // the close hook's cancel when the screen closes before the clear
    } cases[] = {
        {0, "You are already in trading!!", false, false, 0}, {1, "Your target is already in trading!!", true, false, 0},
        {3, "You don't have enough money!!", true, true, 1},  {9, "Item's quantity Error!!", false, false, 0},
        {20, "Can't find target PC!!", true, true, 0},       {26, "Timeout!!", true, false, 0},
        {27, "Cancel trade!!", true, true, 1},                {28, "Can't trade house!!", false, false, 0},
        {29, "Change house owner failed!!", true, true, 1},  {30, "Your target had gone!!", true, true, 0},
        {77, "Unknow Error!! ResultID:77", true, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iCode);
        Start(80);
        pcScreen.OnSelfConfirmed();
        Clear();
        TTdMsgPCTradeFail m;
        m.m_iResult = c.iCode;
        trade.Handle(m);
        EXPECT_EQ(trade.calls, Lines({"say " + std::string(c.pText) + " 0"}));
        EXPECT_EQ(trade.IsTrading(), !c.bCleared);
        EXPECT_EQ(pcScreen.IsVisible(), !c.bClosed);
        EXPECT_EQ(trade.sent.size(), c.uCancels);
        if (c.uCancels)
            EXPECT_EQ(trade.sent[0], "12958 777 trade=80");
        if (c.iCode == 28)
            EXPECT_FALSE(pcScreen.IsSelfConfirmed());
        // Some codes leave the trade running or the screen open, so both are ended here before the
        // next case. A cancel sent by this close is dropped by the next Clear.
        pcScreen.CloseUi();
        trade.ClearTradeState();
    }
}

TEST_F(TradeTest, AHouseIsOfferedOnlyWithTheServersLeave)
{
    Start(90);
    Clear();
    // The trade was started with house flag 0, so offering and withdrawing are both refused with a
    // board line and no message.
    EXPECT_EQ(trade.SellHouse(), 0);
    EXPECT_EQ(trade.CancelSellHouse(), 0);
    EXPECT_EQ(trade.calls, Lines({"say Can't trade house!! 0", "say Can't trade house!! 0"}));
    EXPECT_TRUE(trade.sent.empty());
    // The buyer sees the seller's house offered and withdrawn.
    TTdMsgPCSellHouse_2 offer;
    offer.m_iPlayerOID = kPartner;
    offer.m_iTradeID = 90;
    offer.m_sHouseText = "Lake house";
    pcScreen.OnSelfConfirmed();
    trade.Handle(offer);
    // The screen shows no house; the offer only withdraws the confirmations.
    EXPECT_FALSE(pcScreen.IsSelfConfirmed());
    // Neither side of this trade has id 1, so the report is answered with a mismatch line even
    // though its trade id is right.
    offer.m_iPlayerOID = 1;
    Clear();
    trade.Handle(offer);
    EXPECT_EQ(trade.calls, Lines({"say Trade target mismatch, call GM please!! 0"}));

    Start(91, kPartner, 1);
    Clear();
    // The house flag is now 1 and the offer is sent. Without a stub the same call returns 0 and
    // only logs.
    EXPECT_EQ(trade.SellHouse(), 1);
    EXPECT_EQ(trade.sent, Lines({"12961 777 trade=91"}));
    trade.bStub = false;
    EXPECT_EQ(trade.SellHouse(), 0);
    EXPECT_EQ(trade.logs, Lines({"TCtTradeSystem: TCtTradeSystem::SellHouse pStub == NULL !!"}));
}

TEST_F(TradeTest, AnNpcTradeWhileTradingRejectsTheInvitation)
{
    Start(95);
    Clear();
    Accept(96, 0, 9);
    // The rejection still names the old trade, 95, with the partner first, so it has to go out
    // before the new id 96 replaces it. The target is cleared as well.
    EXPECT_EQ(trade.sent, Lines({"12949 888 777 trade=95"}));
    EXPECT_EQ(trade.GetCurrTradeID(), 96);
    EXPECT_EQ(trade.GetCurrTarget(), 0);
}
