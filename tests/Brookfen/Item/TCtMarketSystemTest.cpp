/*
 * Drives the market system through its requests and server replies and checks the bytes sent, the
 * messages shown and the calls made on its screens. A subclass replaces the system's outside links
 * (screens, texts, item rows, sending) with maps and logs, and the two recording screens write
 * into that same log, so the order of calls across all three can be compared. Replies are passed
 * straight to the message handler, and a successful catalogue reply has to come before tests that
 * look up goods.
 */
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// Each override only logs, without calling the base screen, so the tests see what the system asks
// for and no real page is drawn.
class RecordingMarket : public TCtUiMarket
{
  public:
    explicit RecordingMarket(Lines& c) : TCtUiMarket(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr), m_Calls(c) {}
    void ShowMoney(int i) override { m_Calls.push_back("gold " + std::to_string(i)); }
    void ShowPage() override { m_Calls.push_back("goods"); }
    void RefreshPageText() override { m_Calls.push_back("pages"); }
    void OnBuyDone() override { m_Calls.push_back("clear cart"); }
    void AddBuyHistory(int i) override { m_Calls.push_back("history " + std::to_string(i)); }
    void SaveBuyHistory() override { m_Calls.push_back("save history"); }
    void TryOnItem(int i) override { m_Calls.push_back("try " + std::to_string(i)); }

  private:
    Lines& m_Calls;
};

class RecordingConfirm : public TCtUiMarketBuyConfirm
{
  public:
    explicit RecordingConfirm(Lines& c)
        : TCtUiMarketBuyConfirm(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr), m_Calls(c)
    {
    }
    void OnUiClose() override { m_Calls.push_back("close confirm"); }
    // Logs the number of goods and the total, then shows itself, because the base version that is
    // replaced here is not called.
    void OpenConfirm(const std::vector<int>& v, int t) override
    {
        m_Calls.push_back("confirm " + std::to_string(v.size()) + " " + std::to_string(t));
        Visible(TRUE, TRUE);
    }

  private:
    Lines& m_Calls;
};

class RecordingMarketSystem : public TCtMarketSystem
{
  public:
    explicit RecordingMarketSystem(GDsApp* p) : TCtMarketSystem(p) {}
    Lines calls;
    std::vector<std::vector<unsigned char>> sent;
    // Raw pointers that this map does not own; a missing number is answered with null.
    std::map<int, TCtUiBase*> screens;
    std::map<int, std::unique_ptr<TIsItemTableEntry>> rows;
    std::map<int, std::string> strings;
    // Gives an item id a table row, which purchase reports need for the name. Without one,
    // _ItemRow answers null.
    void Row(int i, const char* pName)
    {
        rows[i] = std::make_unique<TIsItemTableEntry>();
        rows[i]->m_sName = pName;
    }
    // The ASSERT ends only this helper when the handler does not return 1; the calling test
    // carries on.
    void Handle(GUtMsg& m) { ASSERT_EQ(_M__HandleMsg(&m, nullptr), 1); }

  protected:
    TCtUiBase* _GetScreen(int i) override
    {
        auto it = screens.find(i);
        return it == screens.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int k) override
    {
        calls.push_back("say " + std::string(s.c_str()) + " " + std::to_string(k));
    }
    // Without an entry in the map the caller's own default comes back, so tests see the built-in
    // wording unless they replace it.
    GUtString _GameString(int i, const char* p) override
    {
        auto it = strings.find(i);
        return it == strings.end() ? GUtString(p) : GUtString(it->second.c_str());
    }
    BOOL _Send(GUtMsg* p) override
    {
        // Serialised at once, so the bytes outlive the message object, and reported as sent.
        sent.push_back(WriteLinkPayload(*p));
        return TRUE;
    }
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : it->second.get();
    }
};

// The casts narrow count and tabs to the record's 16-bit fields, so test values must fit them.
TMsGoodsRecord Goods(int iID, int iItem, int iCount, int iPrice, int iTab = 1, int iSub = 0)
{
    TMsGoodsRecord g;
    g.m_iGoodsID = iID;
    g.m_iItemID = iItem;
    g.m_iCount = (uint16_t)iCount;
    g.m_iPrice = iPrice;
    g.m_iTab = (int16_t)iTab;
    g.m_iSubTab = (int16_t)iSub;
    return g;
}

class MarketTest : public ::testing::Test
{
  protected:
    MarketTest() : app(FALSE, 30), market(&app), screen(market.calls), confirm(market.calls)
    {
        // The screens are registered before OnInitialize runs, so they can already be found during
        // it.
        market.screens = {{21, &screen}, {100, &confirm}};
        market.OnInitialize();
    }
    void Catalogue(int iResult, std::vector<TMsGoodsRecord> v)
    {
        TMsMsgAskRCReplyGetItemList m;
        m.m_iResult = iResult;
        m.m_vGoods = v;
        market.Handle(m);
    }
    // Declaration order matters: market is built before the two screens because they hold a
    // reference to its log, and it is destroyed after them.
    GDsApp app;
    RecordingMarketSystem market;
    RecordingMarket screen;
    RecordingConfirm confirm;
};
} // namespace

TEST_F(MarketTest, RequestsGoOutInTypedFramingAndTheCatalogueIsFetchedOnce)
{
    EXPECT_TRUE(market.IsEnabled());
    market.RequestGetGold();
    market.RequestGetItemList();
    // An empty cart sends nothing, which is why five requests give four messages. The -1 in the
    // next cart travels as 0xFFFFFFFF in 32 bits, while the 513 of the last request takes 16.
    market.RequestBuyItemConfirm({});
    market.RequestBuyItemConfirm({7, -1});
    market.RequestTryLuckybag(513);
    ASSERT_EQ(market.sent.size(), 4u);
    EXPECT_EQ(market.sent[0], BitPacker().PutTypeID(13839).LinkPayload());
    EXPECT_EQ(market.sent[1], BitPacker().PutTypeID(13843).LinkPayload());
    EXPECT_EQ(market.sent[2],
              BitPacker().PutTypeID(13845).PutTypedInt(2, 32).PutTypedInt(7, 32).PutTypedInt(0xFFFFFFFF, 32).LinkPayload());
    EXPECT_EQ(market.sent[3], BitPacker().PutTypeID(13853).PutTypedInt(513, 16).LinkPayload());
    // Once a catalogue has arrived with result 0, asking again sends nothing.
    Catalogue(0, {Goods(1, 10, 1, 100)});
    market.sent.clear();
    market.RequestGetItemList();
    EXPECT_TRUE(market.sent.empty());
}

TEST_F(MarketTest, APurchaseReportsEachGoodsWithTheRunningBalance)
{
    market.Row(10, "Hat");
    market.Row(11, "Potion");
    // Goods 3 refers to item 99, which has no row, so it is known to the catalogue but cannot be
    // named.
    Catalogue(0, {Goods(1, 10, 1, 100), Goods(2, 11, 5, 100), Goods(3, 99, 1, 50)});
    TMsMsgAskRCReplyGetGold gold;
    gold.m_iGold = 1000;
    market.Handle(gold);
    // Drops the lines logged by the set-up replies, leaving those of the purchase.
    market.calls.clear();
    TMsMsgAskRCReplyBuyItem buy;
    buy.m_iBalance = 1000;
    // Goods 3 and the unknown 404 are skipped without a line, and the 50 for goods 3 is not taken
    // off: the hat goes 1000 to 900 and the potions continue from 900 to 800. A count above one is
    // added to the name as x5.
    buy.m_vGoodsIDs = {1, 3, 2, 404};
    market.Handle(buy);
    EXPECT_EQ(market.calls, Lines({"clear cart", "say buy success. Hat (1000BP->900BP) 3", "history 1",
                                   "say buy success. Potionx5 (900BP->800BP) 3", "history 2", "save history"}));
    // The running balance exists only in the report texts, and the handler empties the id list it
    // was given.
    EXPECT_EQ(market.GetGold(), 1000);
    EXPECT_TRUE(buy.m_vGoodsIDs.empty());
}

TEST_F(MarketTest, ResultCodesGiveTheirTextsThroughTheCheckedFormat)
{
    const struct
    {
        int iCode;
        const char* pText;
    } cases[] = {{0, ""},
                 {1, "market now maintenance."},
                 {5, "Not enough money."},
                 {6, "market short interval error."},
                 {11, "cart buy err."},
                 {12, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(market.GetResultText(c.iCode).c_str(), c.pText) << c.iCode;
    // A replacement text must fit the arguments the code supplies. The extra %n does not, so the
    // default text is used; a single %s is accepted and filled with text 1836.
    market.strings[1657] = "%s%n";
    EXPECT_STREQ(market.GetResultText(1).c_str(), "market now maintenance.");
    market.strings[1657] = "%s is closed";
    market.strings[1836] = "Mall";
    EXPECT_STREQ(market.GetResultText(1).c_str(), "Mall is closed");

    // A failed reply shows its text and changes nothing.
    market.strings.clear();
    Catalogue(0, {Goods(1, 10, 1, 100)});
    market.calls.clear();
    Catalogue(1, {Goods(9, 10, 1, 100)});
    // The trailing 3 is the second argument of _AddMessage.
    EXPECT_EQ(market.calls, Lines({"say market now maintenance. 3"}));
    ASSERT_EQ(market.GetCatalogue().size(), 1u);
    EXPECT_EQ(market.GetCatalogue()[0].m_iGoodsID, 1);
}

TEST_F(MarketTest, AReusedReplyCarriesNoStaleGoodsAndALyingCountIsRefused)
{
    GUtSerializableFactory f;
    TMsRegisterMarketMessages(f);
    // The registered prototype is read into repeatedly here, as one object serving several
    // replies.
    auto* pProto = static_cast<TMsMsgAskRCReplyGetItemList*>(f.FindEntry(13844)->GetPrototype());
    ASSERT_NE(pProto, nullptr);
    // A failure first: its goods stay in the prototype, as no handler consumes them ...
    TMsMsgAskRCReplyGetItemList failed;
    failed.m_iResult = 3;
    failed.m_vGoods = {Goods(5, 10, 1, 1), Goods(6, 10, 1, 1)};
    ASSERT_TRUE(ReadLinkPayload(*pProto, WriteLinkPayload(failed)));
    EXPECT_EQ(pProto->m_vGoods.size(), 2u);
    // ... and the next success reads into an empty list.
    TMsMsgAskRCReplyGetItemList ok;
    ok.m_vGoods = {Goods(7, 10, 1, 1)};
    ASSERT_TRUE(ReadLinkPayload(*pProto, WriteLinkPayload(ok)));
    ASSERT_EQ(pProto->m_vGoods.size(), 1u);
    EXPECT_EQ(pProto->m_vGoods[0].m_iGoodsID, 7);

    // 2^31 goods announced in 40 bytes: refused before any element is read.
    BitPacker lie;
    lie.PutTypeID(13844).PutTypedInt(0, 32).PutTypedInt(0x80000000u, 32);
    std::vector<unsigned char> bytes = lie.LinkPayload();
    // Zero padding gives the payload a body, but far too little for the announced count. The
    // second case uses 1000, an ordinary positive number, to show that the count is measured
    // against the bytes left.
    bytes.resize(40, 0);
    TMsMsgAskRCReplyGetItemList back;
    EXPECT_FALSE(ReadLinkPayload(back, bytes));
    BitPacker many;
    many.PutTypeID(13844).PutTypedInt(0, 32).PutTypedInt(1000, 32);
    bytes = many.LinkPayload();
    bytes.resize(40, 0);
    EXPECT_FALSE(ReadLinkPayload(back, bytes));
    EXPECT_TRUE(back.m_vGoods.empty());
}

TEST_F(MarketTest, GoodsAreFoundByTabItemAndCount)
{
    Catalogue(0, {Goods(1, 10, 1, 100, 2, 3), Goods(2, 10, 5, 400, 2, 3), Goods(3, 11, 1, 9, 2, 4)});
    EXPECT_EQ(market.CountGoods(2, 3), 2);
    // Starts with one foreign record to show that the list is appended to, not replaced: one plus
    // two matches makes three.
    std::vector<TMsGoodsRecord> v{Goods(99, 1, 1, 1)};
    market.GetGoodsList(2, 3, v);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].m_iGoodsID, 2);
    EXPECT_EQ(market.GetGoods(3).m_iPrice, 9);
    // An unknown goods id gives a zero record rather than an error.
    EXPECT_TRUE(market.GetGoods(8).IsZero());
    // Item and count must both match; item 10 is sold in ones and fives, so asking for four gives
    // 0.
    EXPECT_EQ(market.FindGoodsId(10, 5), 2);
    EXPECT_EQ(market.FindGoodsId(10, 4), 0);
}

TEST_F(MarketTest, TheConfirmedCartIsWhatIsOrdered)
{
    TMsMsgAskRCReplyBuyItemConfirm c;
    c.m_vGoodsIDs = {4, 5};
    c.m_iTotalPrice = 700;
    // The confirm window is already open, so the reply must close it before opening it with the
    // new cart.
    confirm.Visible(TRUE, TRUE);
    market.Handle(c);
    EXPECT_EQ(market.calls, Lines({"close confirm", "confirm 2 700"}));
    EXPECT_EQ(market.GetCartTotal(), 700);
    // Takes no cart of its own: the ids 4 and 5 from the confirm reply are sent, preceded by their
    // count.
    market.RequestBuyItem();
    ASSERT_EQ(market.sent.size(), 1u);
    EXPECT_EQ(market.sent[0],
              BitPacker().PutTypeID(13849).PutTypedInt(2, 32).PutTypedInt(4, 32).PutTypedInt(5, 32).LinkPayload());
    market.calls.clear();
    TMsMsgAskRCReplyTryLuckybag bag;
    bag.m_vItemIDs = {30, 31};
    market.Handle(bag);
    EXPECT_EQ(market.calls, Lines({"try 30", "try 31"}));
}
