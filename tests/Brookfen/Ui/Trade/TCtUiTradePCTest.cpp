// The player trade screen over the game stage's real screens and trade system: the trade system's start
// opens it, the money field, the confirm and trade keys and backpack drops become trade requests, and
// closing cancels a running trade. Requests are read back by their message class.
#include "Brookfen/Item/TTdTradeSystemMsg.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const int kPartner = 888;

class TradePCTest : public qmtest::TradeScreenTest
{
  protected:
    void SetUp() override
    {
        TradeScreenTest::SetUp();
        TTdMsgStartPCTrading m;
        m.m_iPartnerOID = kPartner;
        m.m_iTradeID = 41;
        Trade().SetCurrTarget(kPartner);
        Trade().Handle(m);
        m_Factory.m_Sent.clear();
    }
    void Type(const char* p) { PC().GetMoneyEdit()->Text(GUtString(p)); }
    // A drop of the backpack record, as the backpack page hands it on.
    int Drop(const TIsItemRecord& r)
    {
        auto* pItems = Screen<TCtUiItem>(49);
        if (!pItems->FindPage(kOwnID, 0))
            pItems->BackpackOnOffSwitch();
        GUiDragInfo info(pItems->FindPage(kOwnID, 0), nullptr, r.m_iUniqueID, r.m_iItemNo, r.m_iCount, 0);
        return PC().OnDragReceive(nullptr, info);
    }
    TCtUiNumberDialog& Numbers() { return *Screen<TCtUiNumberDialog>(59); }
};
} // namespace

TEST_F(TradePCTest, MoneyIsSentOnceAndAClearedFieldOnlyWithdrawsTheConfirmations)
{
    TCtUiTradePC& s = PC();
    ASSERT_TRUE(s.IsVisible());
    EXPECT_EQ("Bea", Text(s.GetPartnerName()));
    EXPECT_TRUE(Locked("OPENTRADEPC"));
    Type("500");
    Click(s, s.GetChangeTouch());
    s.OnSelfConfirmed();
    Click(s, s.GetChangeTouch());
    EXPECT_TRUE(s.IsSelfConfirmed());
    ASSERT_EQ(1, CountSent<TTdMsgPCUpdateMoney>());
    TTdMsgPCUpdateMoney money;
    ASSERT_TRUE(LastSent(money));
    EXPECT_EQ(500, money.m_iValue);
    EXPECT_EQ(41, money.m_iTradeID);

    Type("");
    s.OnPartnerConfirmed();
    Click(s, s.GetChangeTouch());
    EXPECT_EQ(1, CountSent<TTdMsgPCUpdateMoney>());
    EXPECT_FALSE(s.IsSelfConfirmed());
    EXPECT_FALSE(s.GetPartnerOverlay()->IsVisible());

    // More than the money on hand is refused and the field emptied.
    Type("5000");
    Click(s, s.GetChangeTouch());
    EXPECT_EQ(1, CountSent<TTdMsgPCUpdateMoney>());
    EXPECT_EQ("", Text(s.GetMoneyEdit()));
}

TEST_F(TradePCTest, AMoneyTextOutOfRangeSendsZeroAndShowsIt)
{
    // The edit caps typing, but a set text can hold any length.
    TCtUiTradePC& s = PC();
    for (const char* pText : {"12345678901234567890", "-5", "1000000000"})
    {
        SCOPED_TRACE(pText);
        m_Factory.m_Sent.clear();
        Type("7");
        Click(s, s.GetChangeTouch());
        Type(pText);
        Click(s, s.GetChangeTouch());
        ASSERT_EQ(2, CountSent<TTdMsgPCUpdateMoney>());
        TTdMsgPCUpdateMoney money;
        ASSERT_TRUE(LastSent(money));
        EXPECT_EQ(0, money.m_iValue);
        EXPECT_EQ("0", Text(s.GetMoneyEdit()));
    }
}

TEST_F(TradePCTest, ConfirmSendsATypedAmountFirstAndTradeNeedsTheOwnConfirmation)
{
    TCtUiTradePC& s = PC();
    Type("250");
    Click(s, s.GetTradeTouch());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    Click(s, s.GetConfirmTouch());
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    TTdMsgPCUpdateMoney money;
    ASSERT_TRUE(ReadLinkPayload(money, m_Factory.m_Sent[0]));
    EXPECT_EQ(250, money.m_iValue);
    TTdMsgPCConfirm_1 confirm;
    ASSERT_TRUE(ReadLinkPayload(confirm, m_Factory.m_Sent[1]));
    EXPECT_EQ(1, confirm.m_iValue);
    // The confirmation itself comes from the server; then Trade closes the deal.
    s.OnSelfConfirmed();
    EXPECT_TRUE(s.GetOwnOverlay()->IsVisible());
    Click(s, s.GetTradeTouch());
    EXPECT_EQ(1, CountSent<TTdMsgPCCloseDeal>());
    EXPECT_TRUE(s.IsLocked());
}

TEST_F(TradePCTest, DropsAddItemsUnlessConfirmedAndRefusalsSayWhy)
{
    TCtUiTradePC& s = PC();
    const TIsItemRecord one = Carry(11, kHerb, 1);
    const TIsItemRecord stack = Carry(12, kHerb, 7, 1);
    const TIsItemRecord gift = Carry(13, kMarket, 1, 2);
    const TIsItemRecord letter = Carry(14, kQuest, 1, 3);
    EXPECT_EQ(1, Drop(one));
    TTdMsgPCAddItem add;
    ASSERT_TRUE(LastSent(add));
    EXPECT_EQ(11, add.m_iItemID);
    EXPECT_EQ(1, add.m_iCount);

    // A stack asks how many, from 1 to the stack.
    EXPECT_EQ(1, Drop(stack));
    EXPECT_EQ(1, CountSent<TTdMsgPCAddItem>());
    ASSERT_TRUE(Numbers().IsVisible());
    EXPECT_EQ(1, Numbers().GetMinNum());
    EXPECT_EQ(7, Numbers().GetMaxNum());
    Numbers().GetEdit()->Text(GUtString("5"));
    Click(Numbers(), Numbers().GetOK());
    ASSERT_TRUE(LastSent(add));
    EXPECT_EQ(12, add.m_iItemID);
    EXPECT_EQ(5, add.m_iCount);

    m_pUi->m_Messages.clear();
    EXPECT_EQ(0, Drop(gift));
    EXPECT_EQ(0, Drop(letter));
    EXPECT_EQ((std::vector<std::string>{"3 Cant Trade MarketItem", "3 LetterThis is quest item , You can't trade it"}),
              m_pUi->m_Messages);

    // Once the own side is confirmed drops are refused without a word.
    m_pUi->m_Messages.clear();
    s.OnSelfConfirmed();
    EXPECT_EQ(0, Drop(one));
    EXPECT_TRUE(m_pUi->m_Messages.empty());
    EXPECT_EQ(2, CountSent<TTdMsgPCAddItem>());
}

TEST_F(TradePCTest, EscDuringATradeCancelsItAndAfterTheEndSendsNothing)
{
    TCtUiTradePC& s = PC();
    s.CloseUi();
    EXPECT_FALSE(s.IsVisible());
    EXPECT_FALSE(Locked("OPENTRADEPC"));
    TTdMsgPCCancelTrade cancel;
    ASSERT_TRUE(LastSent(cancel));
    EXPECT_EQ(41, cancel.m_iTradeID);
    EXPECT_EQ("0", Text(s.GetPartnerMoney()));

    // The server ended the trade: the next close has nothing to cancel.
    Trade().ClearTradeState();
    s.OpenTrade(&Trade().GetOwnOffer(), &Trade().GetPartnerOffer(), TRUE);
    m_Factory.m_Sent.clear();
    s.CloseUi();
    EXPECT_TRUE(m_Factory.m_Sent.empty());
}

TEST_F(TradePCTest, OffersShowOnBothGridsAndABrokenItemTakesTheBrokenMask)
{
    TIsItemRecord own = Carry(21, kHerb, 3, 2, 1);
    own.m_iEnduring = 0;
    TIsItemRecord theirs = own;
    theirs.m_iUniqueID = 22;
    theirs.m_iEnduring = 5;
    Trade().GetOwnOffer().push_back(own);
    Trade().GetPartnerOffer().push_back(theirs);
    PC().OpenTrade(&Trade().GetOwnOffer(), &Trade().GetPartnerOffer(), FALSE);
    ASSERT_EQ(1u, PC().GetOwnCells().size());
    ASSERT_EQ(1u, PC().GetPartnerCells().size());
    EXPECT_EQ(16 + 2 * 28, PC().GetOwnCells()[0].pView->LX());
    EXPECT_EQ(264 + 2 * 28, PC().GetPartnerCells()[0].pView->LX());
    EXPECT_EQ("uiitemmaskbk1", std::string(PC().GetOwnCells()[0].pMask->GetImageName().c_str()));
    EXPECT_EQ("uiitemmaskbk", std::string(PC().GetPartnerCells()[0].pMask->GetImageName().c_str()));
    EXPECT_EQ("3", Text(PC().GetOwnCells()[0].pCount));
    // A click on an own item asks to take it back; the partner's items do nothing.
    Click(PC(), PC().GetPartnerCells()[0].pView);
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    Click(PC(), PC().GetOwnCells()[0].pView);
    EXPECT_EQ(1, CountSent<TTdMsgPCRemoveItem>());
}
