// The player shop and its entry dialog over the game stage's real screens and skill system: set-up entries
// are checked and kept, OK sends the open request, the own shop's close sends the close request, a visitor
// sells by dropping, and the dialog hands its fields on. Requests are read back by their message class.
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SystemPageText.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the entry dialog hands its target, as lines.
class RecordingTarget : public TCtUiIAddItem
{
  public:
    void OnAddItemOK(const GUtString& sName, int iItemID, unsigned int uCount, int iPrice, int iSlot) override
    {
        m_Calls.push_back(std::string("ok ") + sName.c_str() + " " + std::to_string(iItemID) + " " +
                          std::to_string(uCount) + " " + std::to_string(iPrice) + " " + std::to_string(iSlot));
    }
    void OnAddItemFail() override { m_Calls.push_back("fail"); }
    std::vector<std::string> m_Calls;
};

class ShopTest : public qmtest::TradeScreenTest
{
  protected:
    qmtest::Payloads Sent() const
    {
        qmtest::Payloads v;
        for (const auto& s : m_pSkillHost->m_Sent)
            v.push_back(s.payload);
        return v;
    }
    template <class M> bool LastSkillSent(M& m) const
    {
        return !m_pSkillHost->m_Sent.empty() && ReadLinkPayload(m, m_pSkillHost->m_Sent.back().payload);
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> v;
        for (const TSsShopItem& e : Shop().GetShopItems())
            v.push_back(std::to_string(e.m_Item.m_iUniqueID ? e.m_Item.m_iUniqueID : e.m_Item.m_iItemNo) + "+" +
                        std::to_string(e.m_Item.m_iRefine) + " x" + std::to_string(e.m_iCount) + " @" +
                        std::to_string(e.m_iPrice));
        return v;
    }
    TCtUiShop& Shop() const { return *const_cast<ShopTest*>(this)->Screen<TCtUiShop>(TCtUiShop::kScreenID); }
    // Another player's buy shop wanting the entries, as the skill system hands it over.
    void VisitBuyShop(const TSsShopItemList& wanted)
    {
        TSsMsgGetShopItemsResult m;
        m.m_iOwnerOID = 4242;
        m.m_sShopName = "Wanted";
        m.m_bSellShop = FALSE;
        m.m_bPermitted = TRUE;
        m.m_Items = wanted;
        Skills().OnGetShopItemsResult(&m, GUtMsgSource());
    }
    static TSsShopItem Wanted(int iItemNo, int iCount)
    {
        TSsShopItem e;
        e.m_Item.m_iItemNo = iItemNo;
        e.m_iCount = iCount;
        e.m_iPrice = 3;
        return e;
    }
};
} // namespace

TEST_F(ShopTest, SellEntriesAreCheckedCappedAndMovedToTheEndWhenEnteredAgain)
{
    Carry(31, kHerb, 20);
    Carry(32, kCheap, 5, 1);
    Carry(33, kQuest, 1, 2);
    Carry(34, kBound, 1, 3);
    ASSERT_EQ(1, Shop().OpenShop(7, 2, TCtUiShop::kSetUpSell, 5));
    // Quest and bound items are not offered.
    EXPECT_EQ(2u, Shop().GetItemList().size());
    EXPECT_EQ("Page 1/1", Text(Shop().GetPageText()));
    struct Case
    {
        int iItemID;
        unsigned uCount;
        int iPrice;
        std::vector<std::string> entries;
        std::string sLine;
    };
    const Case cases[] = {
        {31, 1001, 999999, {}, "3 Over Price Setting !!"},
        {31, 1000, 999999, {"31+0 x20 @999999"}, ""},
        {32, 9999, 4, {"31+0 x20 @999999", "32+0 x5 @4"}, ""},
        {31, 7, 2, {"32+0 x5 @4", "31+0 x7 @2"}, ""},
        {31, 3, 0, {"32+0 x5 @4", "31+0 x7 @2"}, "3 販售金額必須大於0"},
        {32, 0, 4, {"31+0 x7 @2"}, ""},
        // Count 0 for an item not in the shop does nothing.
        {32, 0, 4, {"31+0 x7 @2"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iItemID) + " x" + std::to_string(c.uCount));
        m_pUi->m_Messages.clear();
        Shop().OnAddItemOK(GUtString(""), c.iItemID, c.uCount, c.iPrice, 0);
        EXPECT_EQ(c.entries, Entries());
        EXPECT_EQ(c.sLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{qmtest::Sys(c.sLine.c_str())}, m_pUi->m_Messages);
    }
    EXPECT_EQ("-", Text(Shop().GetCount(1)));
    EXPECT_EQ("7", Text(Shop().GetCount(0)));
    EXPECT_TRUE(Shop().GetMarker(0)->IsVisible());
}

TEST_F(ShopTest, BuyEntriesReadTheRefineCapTheCountAndStayWithinTheMoney)
{
    SetMoney(4094 + 10);
    ASSERT_EQ(1, Shop().OpenShop(7, 2, TCtUiShop::kSetUpBuy, 25));
    EXPECT_EQ("Page 1/3", Text(Shop().GetPageText()));
    struct Case
    {
        const char* pName;
        unsigned uCount;
        int iPrice;
        std::string sEntry;
        std::string sLine;
    };
    const Case cases[] = {
        {"Herb+25", 3000, 2, "6001+20 x2047 @2", ""},
        {"Herb", 1, 5, "6001+0 x1 @5", ""},
        {"Herb", 1, 5, "", "3 不能輸入兩種相同的收購物品"},
        {"Nothing", 1, 5, "", "3 沒有此項物品"},
        {"Letter", 1, 5, "", "3 任務物品無法收購"},
        {"Twig", 0, 5, "", "3 收購數量必須大於0"},
        {"Twig", 1, 0, "", "3 收購金額必須大於0"},
        // 4094 + 5 are spent; 5 more make the money on hand exactly, one coin more is refused.
        {"Twig", 1, 6, "", "3 Money on hand shortage"},
        {"Twig", 1, 5, "6002+0 x1 @5", ""},
    };
    size_t uEntries = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        m_pUi->m_Messages.clear();
        Shop().OnAddItemOK(GUtString(c.pName), 0, c.uCount, c.iPrice, 2);
        if (!c.sEntry.empty())
        {
            ++uEntries;
            ASSERT_EQ(uEntries, Entries().size());
            EXPECT_EQ(c.sEntry, Entries().back());
        }
        EXPECT_EQ(uEntries, Entries().size());
        EXPECT_EQ(c.sLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{qmtest::Sys(c.sLine.c_str())}, m_pUi->m_Messages);
    }
    EXPECT_EQ("Herb+20", Text(Shop().GetName(0)));
    EXPECT_EQ("2", Text(Shop().GetSlots(0)));
}

TEST_F(ShopTest, OkSendsTheOpenRequestOfTheModeAndOnlyTheOwnShopsCloseSendsAClose)
{
    Carry(31, kHerb, 20);
    Shop().OpenShop(7, 2, TCtUiShop::kSetUpSell, 5);
    Click(Shop(), Shop().GetOKTouch());
    EXPECT_EQ(std::vector<std::string>{qmtest::Sys("3 欲販賣的物品沒有設定")}, m_pUi->m_Messages);
    Shop().OnAddItemOK(GUtString(""), 31, 4, 9, 0);
    m_pUi->m_Messages.clear();
    Click(Shop(), Shop().GetOKTouch());
    EXPECT_EQ(std::vector<std::string>{qmtest::Sys("3 店名沒有設定")}, m_pUi->m_Messages);
    Shop().GetSignEdit()->Text(GUtString("Herbs"));
    Click(Shop(), Shop().GetOKTouch());
    TSsMsgOpenSellShop sell;
    ASSERT_TRUE(LastSkillSent(sell));
    EXPECT_EQ(7, sell.m_iSkillID);
    EXPECT_EQ(2, sell.m_iLevel);
    EXPECT_EQ("Herbs", std::string(sell.m_sShopName.c_str()));
    ASSERT_EQ(1u, sell.m_Items.size());
    EXPECT_EQ(4, sell.m_Items[0].m_iCount);
    EXPECT_FALSE(Shop().IsVisible());

    Shop().OpenShop(8, 1, TCtUiShop::kSetUpBuy, 5);
    Shop().OnAddItemOK(GUtString("Twig"), 0, 3, 2, 1);
    Shop().GetSignEdit()->Text(GUtString("Twigs"));
    Click(Shop(), Shop().GetOKTouch());
    TSsMsgOpenBuyShop buy;
    ASSERT_TRUE(LastSkillSent(buy));
    ASSERT_EQ(1u, buy.m_Items.size());
    EXPECT_EQ(kCheap, buy.m_Items[0].m_Item.m_iItemNo);
    EXPECT_EQ(1, buy.m_Items[0].m_iExtra);

    // Closing a set-up sends nothing; closing the running shop's view closes the shop.
    const size_t uSent = m_pSkillHost->m_Sent.size();
    Shop().OpenShop(0, 0, TCtUiShop::kSetUpSell, 5);
    Click(Shop(), Shop().GetCancelTouch());
    EXPECT_EQ(uSent, m_pSkillHost->m_Sent.size());
    m_pUi->m_Messages.clear();
    Shop().OpenShop(0, 0, TCtUiShop::kOwnSell, 0);
    EXPECT_EQ(std::vector<std::string>{"0 Shop setup done"}, m_pUi->m_Messages);
    Shop().CloseUi();
    TSsMsgCloseShop close;
    ASSERT_TRUE(LastSkillSent(close));
    EXPECT_EQ(uSent + 1, m_pSkillHost->m_Sent.size());
    // Before any mode the window cannot be shown, and a mode outside 0 to 4 changes nothing.
    EXPECT_EQ(0, Shop().OpenShop(0, 0, 5, 0));
    EXPECT_EQ(TCtUiShop::kOwnSell, Shop().GetMode());
}

TEST_F(ShopTest, AVisitorSellsOnePieceOnceUntilTheAnswerAndHoldsTheStallLock)
{
    const TIsItemRecord one = Carry(41, kHerb, 1);
    const TIsItemRecord stack = Carry(42, kHerb, 12, 1);
    const TIsItemRecord other = Carry(43, kCheap, 1, 2);
    auto* pItems = Screen<TCtUiItem>(49);
    pItems->BackpackOnOffSwitch();
    auto drop = [&](const TIsItemRecord& r)
    {
        GUiDragInfo info(pItems->FindPage(kOwnID, 0), nullptr, r.m_iUniqueID, r.m_iItemNo, r.m_iCount, 0);
        return Shop().OnDragReceive(nullptr, info);
    };
    // Set-up modes take no drop, whatever shop was visited last.
    Shop().OpenShop(0, 0, TCtUiShop::kSetUpSell, 5);
    EXPECT_EQ(0, drop(one));
    Shop().CloseUi();

    VisitBuyShop({Wanted(kHerb, 10)});
    ASSERT_TRUE(Shop().IsVisible());
    EXPECT_EQ(TCtUiShop::kVisitBuy, Shop().GetMode());
    EXPECT_TRUE(Locked("露店"));
    m_pSkillHost->m_Sent.clear();
    m_pUi->m_Messages.clear();
    EXPECT_EQ(0, drop(other));
    EXPECT_EQ(std::vector<std::string>{qmtest::Sys("3 不是要收購的物品")}, m_pUi->m_Messages);
    EXPECT_EQ(1, drop(one));
    EXPECT_EQ(0, drop(one));
    ASSERT_EQ(1u, m_pSkillHost->m_Sent.size());
    TSsMsgSell sell;
    ASSERT_TRUE(LastSkillSent(sell));
    EXPECT_EQ(4242, sell.m_iOwnerOID);
    EXPECT_EQ(41, sell.m_iItemID);
    EXPECT_EQ(1, sell.m_iCount);
    TSsMsgSellResult result;
    result.m_iResult = 4;
    Skills().OnSellResult(&result, GUtMsgSource());
    EXPECT_EQ(0, Shop().GetWaitReply());

    // A stack asks how many, from 0 to the stack; more than wanted is refused.
    EXPECT_EQ(0, drop(stack));
    auto* pNumbers = Screen<TCtUiNumberDialog>(59);
    EXPECT_EQ(0, pNumbers->GetMinNum());
    EXPECT_EQ(12, pNumbers->GetMaxNum());
    m_pUi->m_Messages.clear();
    Shop().OnNumOK(11, nullptr);
    EXPECT_EQ(std::vector<std::string>{qmtest::Sys("3 超過要收購的數量")}, m_pUi->m_Messages);
    Shop().OnNumOK(10, nullptr);
    ASSERT_TRUE(LastSkillSent(sell));
    EXPECT_EQ(42, sell.m_iItemID);
    EXPECT_EQ(10, sell.m_iCount);

    Shop().ResetUI();
    EXPECT_FALSE(Locked("露店"));
}

TEST_F(ShopTest, TheEntryDialogHandsOnItsFieldsAndTellsAFailureOnce)
{
    TCtUiAddShopItem& d = Entry();
    RecordingTarget target;
    d.Open(nullptr, GUtString("T"), GUtString(""), 0, 1, -1);
    EXPECT_FALSE(d.IsVisible());
    EXPECT_EQ("", Text(d.GetCaption()));

    // A buy entry: the slot is typed, and above 3 it goes as 3.
    d.Open(&target, GUtString("Buy"), GUtString(""), 0, 1, -1);
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.GetNameEdit()->IsEnable());
    EXPECT_EQ("more", Text(d.GetSlotUnit()));
    d.GetNameEdit()->Text(GUtString("Herb"));
    d.GetSlotEdit()->Text(GUtString("7"));
    Click(d, d.GetOKTouch());
    EXPECT_EQ(std::vector<std::string>{"ok Herb 0 1 1 3"}, target.m_Calls);
    EXPECT_EQ("3", Text(d.GetSlotEdit()));
    EXPECT_FALSE(d.IsVisible());

    // A sell entry of a stack of 20: Enter caps the typed count, OK without Enter hands it on.
    target.m_Calls.clear();
    d.Open(&target, GUtString("Sell"), GUtString("Herb"), 31, 20, 1);
    EXPECT_FALSE(d.GetNameEdit()->IsEnable());
    EXPECT_EQ("20", Text(d.GetCountEdit()));
    d.GetCountEdit()->Text(GUtString("35"));
    GUiSystem::Focus(d.GetCountEdit());
    EXPECT_EQ(1, d.OnKeyDown(BYTE(13)));
    EXPECT_EQ("20", Text(d.GetCountEdit()));
    // Enter in the slot field is not the dialog's.
    GUiSystem::Focus(d.GetSlotEdit());
    EXPECT_EQ(0, d.OnKeyDown(BYTE(13)));
    d.GetCountEdit()->Text(GUtString("35"));
    Click(d, d.GetOKTouch());
    EXPECT_EQ(std::vector<std::string>{"ok Herb 31 35 1 1"}, target.m_Calls);

    // Esc tells the target once; opening again over a waiting target tells it once more.
    target.m_Calls.clear();
    d.Open(&target, GUtString("Sell"), GUtString("Herb"), 31, 20, 1);
    d.CloseUi();
    EXPECT_EQ(std::vector<std::string>{"fail"}, target.m_Calls);
    RecordingTarget next;
    d.Open(&next, GUtString("Buy"), GUtString(""), 0, 1, -1);
    EXPECT_EQ((std::vector<std::string>{"fail", "fail"}), target.m_Calls);
    EXPECT_EQ(&next, d.GetTarget());
}

TEST_F(ShopTest, TheAddKeyOpensTheEntryDialogAndAClickWhileItWaitsClosesIt)
{
    Shop().OpenShop(7, 2, TCtUiShop::kSetUpBuy, 2);
    Click(Shop(), Shop().GetAddTouch());
    EXPECT_TRUE(Entry().IsVisible());
    EXPECT_EQ(1, Shop().GetWaitReply());
    EXPECT_EQ(static_cast<TCtUiIAddItem*>(&Shop()), Entry().GetTarget());
    Click(Shop(), Shop().GetNextTouch());
    EXPECT_FALSE(Entry().IsVisible());
    EXPECT_EQ(0, Shop().GetWaitReply());
    EXPECT_EQ(0, Shop().GetCurPage());
}

TEST_F(ShopTest, ASellEntryKeepsToItsFieldAndTipsOnlyRowsThatHoldAnItem)
{
    // A stack wider than the entry's 11 bits goes as 2047.
    Carry(51, kHerb, 3000);
    Carry(52, kCheap, 2, 1);
    Shop().OpenShop(7, 2, TCtUiShop::kSetUpSell, 5);
    Shop().OnAddItemOK(GUtString(""), 51, 9999, 1, 0);
    EXPECT_EQ(std::vector<std::string>{"51+0 x2047 @1"}, Entries());

    // Row 5 of the first page holds nothing: its name takes the mouse but shows no tip.
    auto* pDoc = Screen<TCtUiBase>(13);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ(1, Shop().OnMouseIn(Shop().GetName(5)));
    EXPECT_FALSE(pDoc->IsVisible());
    EXPECT_EQ(1, Shop().OnMouseIn(Shop().GetName(1)));
    EXPECT_TRUE(pDoc->IsVisible());
    EXPECT_EQ(1, Shop().OnMouseOut(Shop().GetName(1)));
    EXPECT_FALSE(pDoc->IsVisible());
}
