// The NPC trade screen over the game stage's real screens and trade system: the trade system's answer opens
// it, a selection prices the goods, the trade keys and double clicks make the requests, and closing ends
// the NPC trade. Requests are read back by their message class.
#include "Brookfen/Item/TTdTradeSystemMsg.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TradeNPCTest : public qmtest::TradeScreenTest
{
  protected:
    // A selection of the cell at the list index, as the window's click dispatch delivers it.
    void Select(size_t uCell) { Click(NPC(), NPC().GetCells().at(uCell).pView); }
    static TIsItemRecord Goods(int iItemNo, int iPage, int iColumn = 0, int iRow = 0, int iCount = 20)
    {
        TIsItemRecord r;
        r.m_iItemNo = iItemNo;
        r.m_iPage = iPage;
        r.m_iColumn = iColumn;
        r.m_iRow = iRow;
        r.m_iCount = iCount;
        r.m_iEnduring = 10;
        return r;
    }
    int VisiblePageButtons()
    {
        int n = 0;
        for (int i = 0; i < TCtUiTradeNPC::kPages; ++i)
            n += NPC().GetPageTouch(i)->IsVisible() ? 1 : 0;
        return n;
    }
    TIsItemList m_List;
};
} // namespace

TEST_F(TradeNPCTest, SellingPricesTheChosenCountAndTheTradeKeySendsIt)
{
    struct Case
    {
        int iItemNo;
        int iAnswer;
        const char* pCount;
        const char* pPrice;
        const char* pList;
    };
    // Table price 10 gives list unit floor(10 x 0.3f) = 3; price 1 gives 0.
    const Case cases[] = {
        {kHerb, 99, "10", "30", "/30"}, {kHerb, 4, "4", "12", "/12"}, {kHerb, 0, "1", "3", "/3"},
        {kHerb, -5, "1", "3", "/3"},    {kCheap, 10, "10", "0", "/0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iAnswer);
        m_Factory.m_pItems->GetInventory().clear();
        Carry(71, c.iItemNo, 10);
        AcceptNpcTrade(33, TCtTradeSystem::kShopSell);
        TCtUiTradeNPC& s = NPC();
        ASSERT_TRUE(s.IsVisible());
        EXPECT_EQ("Smith", Text(s.GetOwnerName()));
        EXPECT_TRUE(Locked("TCTUITRADE"));
        EXPECT_FALSE(s.GetOKTouch()->IsVisible());
        EXPECT_TRUE(s.GetTradeTouch()->IsVisible());
        ASSERT_EQ(1u, s.GetCells().size());
        Select(0);
        EXPECT_EQ(71, s.GetSelectItem());
        s.OnNumOK(c.iAnswer, nullptr);
        EXPECT_EQ(c.pCount, Text(s.GetCountValue()));
        EXPECT_EQ(c.pPrice, Text(s.GetPriceValue()));
        EXPECT_EQ(c.pList, Text(s.GetListPriceValue()));
        m_Factory.m_Sent.clear();
        Click(s, s.GetTradeTouch());
        TTdMsgSellItem sell;
        ASSERT_TRUE(LastSent(sell));
        EXPECT_EQ(33, sell.m_iTradeID);
        EXPECT_EQ(71, sell.m_iItem);
        EXPECT_EQ(std::stoi(c.pCount), sell.m_iCount);
        EXPECT_TRUE(s.IsWaiting());
        // The OK key is the buy modes' only.
        Click(s, s.GetOKTouch());
        EXPECT_EQ(1u, m_Factory.m_Sent.size());
        s.CloseUi();
    }
}

TEST_F(TradeNPCTest, BuyingUsesTheOwnBuyPriceAndAStackOfOneNeedsNoDialog)
{
    m_List = {Goods(kHerb, 0, 0, 0, 1), Goods(kBig, 0, 2, 0, 5)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, TRUE, FALSE);
    TCtUiTradeNPC& s = NPC();
    EXPECT_EQ("1000", Text(s.GetMoneyValue()));
    ASSERT_EQ(2u, s.GetCells().size());
    Select(0);
    EXPECT_EQ(kHerb, s.GetSelectItem());
    EXPECT_EQ(1, s.GetTradeCount());
    EXPECT_EQ(std::to_string(m_pMe->ApplyBuyPriceRate(10)), Text(s.GetPriceValue()));
    EXPECT_EQ("/10", Text(s.GetListPriceValue()));
    // A stack asks the number dialog, starting at 1 outside the sell mode.
    Select(1);
    auto* pDialog = Screen<TCtUiNumberDialog>(59);
    ASSERT_NE(nullptr, pDialog);
    EXPECT_TRUE(pDialog->IsVisible());
    s.OnNumOK(3, nullptr);
    EXPECT_EQ(std::to_string(3 * m_pMe->ApplyBuyPriceRate(50)), Text(s.GetPriceValue()));
    s.OnNumFail();
    EXPECT_EQ(0, s.GetSelectItem());
    EXPECT_EQ("", Text(s.GetPriceValue()));
    // Nothing selected: the OK key sends nothing.
    Click(s, s.GetOKTouch());
    EXPECT_EQ(0, CountSent<TTdMsgBuyItem>());
    // The own money changes on the board while a money trade shows.
    s.ShowMoney(777);
    EXPECT_EQ("777", Text(s.GetMoneyValue()));
}

TEST_F(TradeNPCTest, ClosingEndsTheNpcTradeButAResetDoesNot)
{
    Carry(71, kHerb, 10);
    AcceptNpcTrade(34, TCtTradeSystem::kShopSell);
    m_Factory.m_Sent.clear();
    NPC().ResetUI();
    EXPECT_FALSE(NPC().IsVisible());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_TRUE(Locked("TCTUITRADE"));

    AcceptNpcTrade(35, TCtTradeSystem::kShopSell);
    Click(NPC(), NPC().GetCancelTouch());
    EXPECT_FALSE(NPC().IsVisible());
    EXPECT_FALSE(Locked("TCTUITRADE"));
    TTdMsgFinishNPCTrade finish;
    ASSERT_TRUE(LastSent(finish));
    EXPECT_EQ(35, finish.m_iTradeID);
    EXPECT_EQ(0, NPC().GetTradeType());
}

TEST_F(TradeNPCTest, PagesComeFromTheRecordsAndNoMoreThanSixButtonsShow)
{
    struct Case
    {
        std::vector<int> pages;
        int iButtons;
    };
    // A visited shop's records come from the network: page 9 is left out and shows no seventh button.
    const Case cases[] = {{{}, 1}, {{0, 3}, 4}, {{0, 1}, 2}, {{9}, 1}, {{0, 5, 9, 255}, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iButtons);
        m_List.clear();
        for (int iPage : c.pages)
            m_List.push_back(Goods(kHerb, iPage));
        NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, TRUE, FALSE);
        EXPECT_EQ(c.iButtons, NPC().GetPageCount());
        EXPECT_EQ(c.iButtons, VisiblePageButtons());
        Click(NPC(), NPC().GetPageTouch(c.iButtons - 1));
        EXPECT_EQ(c.iButtons - 1, NPC().GetPage());
        NPC().CloseUi();
    }
}

TEST_F(TradeNPCTest, GoodsOutsideTheGridOrWithoutARowGetNoCell)
{
    // Columns and rows are bytes from the opener; a 2 x 2 item at column 5 or row 9 does not fit.
    m_List = {Goods(kBig, 0, 4, 8), Goods(kBig, 0, 5, 0), Goods(kBig, 0, 0, 9), Goods(kHerb, 0, 255, 255),
              Goods(5999, 0, 0, 0)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, TRUE, FALSE);
    ASSERT_EQ(1u, NPC().GetCells().size());
    EXPECT_EQ(210 + 4 * 28, NPC().GetCells()[0].pView->LX());
    EXPECT_EQ(39 + 8 * 28, NPC().GetCells()[0].pView->LY());
    ASSERT_FALSE(m_pUi->m_Messages.empty());
    EXPECT_EQ("0 TCtUiTradeNPC::_RefreshPage Can't find ItemNo(5999)", m_pUi->m_Messages.back());
}

TEST_F(TradeNPCTest, AVisitedShopIgnoresDoubleClicksAndTheSellModesHoldTheBackpack)
{
    m_List = {Goods(kHerb, 0)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, FALSE, TRUE);
    NPC().OnLDBClick(NPC().GetCells()[0].pView);
    EXPECT_EQ(0, CountSent<TTdMsgBuyItem>());
    EXPECT_FALSE(NPC().IsSelling());
    NPC().CloseUi();

    // With double-click trading the whole stack goes at once.
    AcceptNpcTrade(36, TCtTradeSystem::kShopBuy);
    m_List = {Goods(kHerb, 0, 0, 0, 20)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, TRUE, FALSE);
    NPC().OnLDBClick(NPC().GetCells()[0].pView);
    TTdMsgBuyItem buy;
    ASSERT_TRUE(LastSent(buy));
    EXPECT_EQ(kHerb, buy.m_iItem);
    EXPECT_EQ(20, buy.m_iCount);
    NPC().CloseUi();

    auto* pItems = Screen<TCtUiItem>(49);
    ASSERT_NE(nullptr, pItems);
    for (int iMode : {TCtUiTradeNPC::kSell, TCtUiTradeNPC::kRecycleSell})
    {
        SCOPED_TRACE(iMode);
        NPC().OpenTrade(&m_List, nullptr, &Trade(), iMode, TRUE, FALSE);
        EXPECT_TRUE(NPC().IsSelling());
        EXPECT_EQ(0, pItems->BackpackOnOffSwitch());
        NPC().CloseUi();
        EXPECT_FALSE(NPC().IsSelling());
    }
}

TEST_F(TradeNPCTest, ARecycleCostTextIsCutOnAWholeCharacterAndShownWholeAsTip)
{
    // 15 single bytes, a double-byte character starting at the 16th byte, then two more: 19 bytes.
    const std::string sLong = std::string(15, 'a') + "\x82\xa0" + "bb";
    m_ExtraRows = {Row(7001, "Stone", 1).Set("m_iRecycleCostNo", 7002).Set("m_iRecycleCostCount", 2), Row(7002, sLong.c_str(), 1)};
    TearDown();
    SetUp();
    Carry(90, 7002, 3);
    m_List = {Goods(7001, 0, 0, 0, 5)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kRecycleBuy, TRUE, FALSE);
    ASSERT_EQ(1u, NPC().GetCells().size());
    Select(0);
    NPC().OnNumOK(2, nullptr);
    EXPECT_EQ(std::string(15, 'a') + "\x81\x63", Text(NPC().GetRecycleText(0)));
    const GUtString* pTip = NPC().GetTip(NPC().GetRecycleText(0));
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(sLong, pTip->c_str());
    EXPECT_EQ("4/3", Text(NPC().GetRecycleText(1)));
    EXPECT_EQ(std::string(16, 'a') + "\x81\x63", TCtUiTradeNPC::CutWithEllipsis(std::string(19, 'a').c_str(), 16).c_str());
}

TEST_F(TradeNPCTest, RecycleSellingOffersTheItemsWithARecycleProductAndNamesWhatTheyGive)
{
    // Scrap gives two bolts a piece; the charm's life span (column 123) is no recycle product.
    m_ExtraRows = {Row(7101, "Scrap", 1).Set("m_iRecycleItemNo", 7102).Set("m_iRecycleCount", 2),
                   Row(7102, "Bolt", 1), Row(7103, "Charm", 1).Set("m_iValue1", 3600).Set("m_iValue2", 5)};
    TearDown();
    SetUp();
    Carry(91, 7101, 3);
    Carry(92, 7103, 1, 1, 0);
    AcceptNpcTrade(34, TCtTradeSystem::kRecycleSell);
    ASSERT_EQ(1u, NPC().GetCells().size());
    Select(0);
    NPC().OnNumOK(3, nullptr);
    EXPECT_EQ("Bolt", Text(NPC().GetRecycleText(0)));
    EXPECT_EQ("6", Text(NPC().GetRecycleText(1)));
}

TEST_F(TradeNPCTest, ACountWiderThanTheRequestsFieldIsCappedBeforeItGoes)
{
    // Counts are 16 bits in the record and 14 in the request.
    AcceptNpcTrade(37, TCtTradeSystem::kShopBuy);
    m_List = {Goods(kHerb, 0, 0, 0, 30000)};
    NPC().OpenTrade(&m_List, nullptr, &Trade(), TCtUiTradeNPC::kBuy, TRUE, FALSE);
    NPC().OnLDBClick(NPC().GetCells()[0].pView);
    TTdMsgBuyItem buy;
    ASSERT_TRUE(LastSent(buy));
    EXPECT_EQ(16383, buy.m_iCount);
}
