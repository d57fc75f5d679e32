// House items from a visitor's and the owner's side: item keys and menus, the purchase through the
// count dialog, the item document, use-state and rights updates, special furniture and the board.
#include <gtest/gtest.h>

#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/UI/GUiTouch.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "WLib/MSnDominator.h"
#include "support/FightingFixtures.h"
#include "support/HouseSystemRig.h"
#include "support/HouseSystemStub.h"

namespace
{
using namespace qmtest::house;
using Strings = std::vector<std::string>;

// Gives the tests a started house system with direct pointers to the chair (item 4) and the lamp
// (item 6) of house 3. The pointers belong to the house. Names are set in the item table, because
// messages and questions read them from there.
class TCtHouseSystemItemsTest : public HouseSystemFixture
{
  protected:
    TCtHouseSystemItemsTest()
    {
        Start();
        // A failed cast gives null here; the constructor does not check it.
        m_pChair = dynamic_cast<TCtHouseItem*>(m_pSystem->GetHouse(3)->GetOutside()->FindItem(4));
        m_pLamp = dynamic_cast<TCtHouseItem*>(m_pSystem->GetHouse(3)->GetOutside()->FindItem(6));
        Row(kChair)->m_sName = "chair";
        Row(kLamp)->m_sName = "lamp";
    }
    TIsItemTableEntry* Row(int iItemNo)
    {
        return static_cast<TIsItemTableEntry*>(m_World.m_Data.m_ItemTable.FindEntry(iItemNo));
    }
    // The lamp becomes furniture with skill 1007.
    void MakeLampSpecial()
    {
        // The skill row is loaded as well as named in the item's row. The changes to the row hold
        // for the kind, the durability for this one lamp.
        qmtest::SkillRowSpec spec;
        spec.iID = 1007;
        qmtest::LoadSkillRows({spec});
        Row(kLamp)->m_iPart = 250;
        Row(kLamp)->m_iUseAttackSkill = 1007;
        m_pLamp->SetDurability(5);
    }
    TCtHouseItem* m_pChair = nullptr;
    TCtHouseItem* m_pLamp = nullptr;
};
} // namespace

TEST(TCtHouseSystemItemKeyTest, KeysHoldTheHouseInsideFlagAndItem)
{
    struct Case
    {
        int iHouse, bInside, iItem, iKey;
    };
    // The key is house * 8192 + inside * 4096 + item: 5, 1 and 300 give 40960 + 4096 + 300 =
    // 45356. Houses run from 0 to 1023, and others give -1. A flag of 3 with item 4097 still gives
    // 4097, so neither spills into the house's bits.
    const Case cases[] = {
        {5, 1, 300, 45356}, {5, 0, 300, 41260}, {1023, 1, 4095, 8388607},
        {0, 3, 4097, 4097}, {1024, 0, 0, -1},   {-1, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iKey, TCtHouseSystem::MakeHouseItemKey(c.iHouse, c.bInside, c.iItem)) << c.iHouse;
}

TEST_F(TCtHouseSystemItemsTest, MenusTipsNamesAndPrices)
{
    HouseSystemStub& s = *m_pSystem;
    ASSERT_NE(nullptr, m_pChair);
    // The sale flag shows in the menu: the chair gets 9, the unsold lamp 8. The keys follow the
    // same packing, 3 * 8192 + 4 = 24580 and + 6 = 24582.
    m_pChair->SetSaleFlag(1);
    s.ShowHouseItemMenu(3, 0, 4, 10, 20);
    s.ShowHouseItemMenu(3, 0, 6, 11, 21);
    // Item 99 does not exist, so no menu opens and the event list below skips it.
    s.ShowHouseItemMenu(3, 0, 99, 11, 21);
    s.ShowHouseItemTip(TRUE, 1, 2, 3, 0, 4);
    // Taking a tip away needs no valid item; the tip is deleted even for 99.
    s.ShowHouseItemTip(FALSE, 0, 0, 3, 0, 99);
    EXPECT_EQ((Strings{"menu 24580 9 10 20", "menu 24582 8 11 21", "tip 4 1 1 2", "tip deleted"}),
              s.m_vEvents);
    GUtString sName;
    EXPECT_EQ(0, s.GetHouseItemName(3, 0, 4, sName));
    EXPECT_EQ(GUtString("chair"), sName);
    // A failed name lookup gives -1, while a price that cannot be found gives 0 and looks the same
    // as a price of 0.
    EXPECT_EQ(-1, s.GetHouseItemName(3, 0, 99, sName));
    EXPECT_EQ(20, s.GetHouseItemPrice(3, 0, 4));
    EXPECT_EQ(0, s.GetHouseItemPrice(4, 0, 4));
    EXPECT_EQ(1, s.CanUseHouseItem(3, 0, 4));
    EXPECT_EQ(0, s.CanUseHouseItem(3, 0, 99));
}

TEST_F(TCtHouseSystemItemsTest, ABuyKeepsThePriceItStartedWith)
{
    HouseSystemStub& s = *m_pSystem;
    // The dialog opens at once with the range 1 to 1, and 11603 asks for the real stack. The
    // answer of 6 then widens the range to 1 to 6.
    s.AskBuyHouseItem(3, 0, 4);
    EXPECT_EQ((Strings{"number dialog", "range 1 1"}), s.m_vEvents);
    EXPECT_EQ(Strings{"11603 3 0 4"}, s.m_vRequests);
    THsMsgQueryItemStackRes stack;
    stack.m_iValue = 6;
    s.HandleMsg(&stack, nullptr);
    EXPECT_EQ("range 1 6", s.m_vEvents.back());

    // The owner raised the price meanwhile: refused on the client.
    Clear();
    // The buy began at 20. On OK the current price is compared with that one, and 30 is more, so
    // nothing is sent.
    m_pChair->SetPrice(30);
    s.OnNumOK(2, nullptr);
    EXPECT_EQ(Strings{"the price of the item is more than original, plz try again/3"}, s.m_vTexts);
    EXPECT_TRUE(s.m_vRequests.empty());
    // Started again at 30, then cut to 10: the remembered 30 is sent.
    s.AskBuyHouseItem(3, 0, 4);
    m_pChair->SetPrice(10);
    Clear();
    s.OnNumOK(2, nullptr);
    // The last two numbers are the count 2 and the remembered price.
    EXPECT_EQ(Strings{"11592 3 0 4 2 30"}, s.m_vRequests);
    // The dialog closed: a late stack answer changes nothing.
    s.HandleMsg(&stack, nullptr);
    s.AskBuyHouseItem(3, 0, 4);
    // Closing the dialog ends the purchase, so the stack answer below has no dialog to widen.
    s.OnNumFail();
    Clear();
    s.HandleMsg(&stack, nullptr);
    EXPECT_TRUE(s.m_vEvents.empty());

    s.AskBuyItem(3, 0, 99, 1);
    EXPECT_EQ(Strings{"the item is not valid/3"}, s.m_vTexts);
    Clear();
    THsMsgNotifyBuyItem bought;
    bought.m_iItemNo = kChair;
    bought.m_iCount = 2;
    // The money is shown as it comes, already for both chairs, and is not multiplied by the count.
    bought.m_iMoney = 40;
    s.HandleMsg(&bought, nullptr);
    // An item number with no name still gives a line, with empty brackets.
    bought.m_iItemNo = 5;
    s.HandleMsg(&bought, nullptr);
    EXPECT_EQ((Strings{"Buy [chair] X 2, spent 40dollar/3", "Buy [] X 2, spent 40dollar/3"}), s.m_vTexts);
}

TEST_F(TCtHouseSystemItemsTest, TheItemDocumentShowsTheClientsDurability)
{
    HouseSystemStub& s = *m_pSystem;
    m_pChair->SetDurability(9);
    m_pChair->SetItemText("maker");
    m_pChair->SetPlacer(12, 901);
    // With 1 as the last argument the server is asked and nothing is shown until it answers; with
    // 0 the document opens at once from what the client knows.
    s.ShowHouseItemInfo(3, 0, 4, 1);
    EXPECT_EQ(Strings{"11590 3 0 4"}, s.m_vRequests);
    s.ShowHouseItemInfo(3, 0, 4, 0);
    s.ShowHouseItemInfo(3, 0, 99, 0);
    THsMsgHouseItemInfo info;
    info.m_Key.m_iItemIndex = 4;
    info.m_Key.m_iHouseIndex = 3;
    // The server's 77 is ignored: both documents show the client's 9. The stack of 8, the 3 uses
    // and the placer 12 stand at 0 in the local one.
    info.m_iEnduring = 77;
    info.m_iUseTimes = 3;
    info.m_iStackNum = 8;
    s.HandleMsg(&info, nullptr);
    EXPECT_EQ((Strings{"doc 1000 9 0 0 0 maker", "doc 1000 9 8 3 12 maker"}), s.m_vEvents);
}

TEST(TCtHouseSystemItemsScreensTest, TheTipAndTheDocumentReachTheDeskViewAndTheDocumentScreen)
{
    // House items are scene nodes.
    if (!MSnDominator::IsInitialized())
        MSnDominator::Initialize();
    HouseSystemRig rig;
    rig.Start();
    rig.m_World.m_Data.m_pItemExtInfo = new TIsItemExtInfo;
    RigSystem& s = *rig.m_pSystem;
    TCtUiDeskView desk(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, nullptr);
    TCtUiItemDoc doc(nullptr);
    auto* pChair = dynamic_cast<TestItem*>(rig.Item(4));
    ASSERT_NE(nullptr, pChair);
    pChair->m_pDeskView = &desk;
    pChair->SetDurability(9);
    pChair->SetOptionValues(2, 4, 150, 1);

    // Without the screens nothing is shown and nothing breaks.
    s.ShowHouseItemTip(TRUE, 0, 0, 3, 0, 99);
    s.ShowHouseItemInfo(3, 0, 4, 0);
    EXPECT_FALSE(doc.IsVisible());
    // Registered after the checks above, so that those ran without the screens.
    s.m_mapViews = {{TCtHouseSystem::kScreenDeskView, &desk}, {TCtHouseSystem::kScreenItemDoc, &doc}};

    // The item's own tip; an unknown item deletes the desk view's.
    s.ShowHouseItemTip(TRUE, 10, 20, 3, 0, 4);
    ASSERT_NE(nullptr, desk.GetHouseItemTip());
    EXPECT_STREQ("Sword", desk.GetHouseItemTip()->sName.c_str());
    EXPECT_EQ(20, desk.GetHouseItemTip()->iPrice);
    EXPECT_EQ(10, desk.GetHouseItemTip()->iX);
    // Asking to show an unknown item removes the tip of the last one instead of leaving it on the
    // screen.
    s.ShowHouseItemTip(TRUE, 10, 20, 3, 0, 99);
    EXPECT_EQ(nullptr, desk.GetHouseItemTip());
    // Puts a tip back, so that the null below is the work of the hide call.
    s.ShowHouseItemTip(TRUE, 10, 20, 3, 0, 4);
    s.ShowHouseItemTip(FALSE, 10, 20, 3, 0, 4);
    EXPECT_EQ(nullptr, desk.GetHouseItemTip());

    // The local document: the item's record, its item number and item id 1, no owner, no toggle, the close
    // button shown.
    pChair->SetItemText("maker");
    s.ShowHouseItemInfo(3, 0, 4, 0);
    ASSERT_TRUE(doc.IsVisible());
    EXPECT_EQ(kChair, doc.GetItemNo());
    EXPECT_EQ(1, doc.GetItemID());
    EXPECT_EQ(-1, doc.GetOwnerId());
    EXPECT_TRUE(doc.GetCloseButton()->IsVisible());
    EXPECT_EQ(9, doc.GetHeldItem().m_iEnduring);
    EXPECT_EQ(2, doc.GetHeldItem().m_iOptionCount);
    EXPECT_EQ(150, doc.GetHeldItem().m_iOptionExp);
    EXPECT_STREQ("maker", doc.GetHeldItem().m_sName.c_str());
    // The client does not know the stack size, so the count stays 0 until the server's answer.
    EXPECT_EQ(0, doc.GetHeldItem().m_iCount);

    // The server's answer adds the count, the uses and the placer to the same record.
    THsMsgHouseItemInfo info;
    info.m_Key.m_iHouseIndex = 3;
    info.m_Key.m_iItemIndex = 4;
    info.m_iEnduring = 77;
    info.m_iUseTimes = 3;
    info.m_iStackNum = 8;
    s.HandleMsg(&info, nullptr);
    // The client's durability stays, and the options below are still there: the answer is added to
    // the item's own record, not put in its place.
    EXPECT_EQ(9, doc.GetHeldItem().m_iEnduring);
    EXPECT_EQ(8, doc.GetHeldItem().m_iCount);
    EXPECT_EQ(3, doc.GetHeldItem().m_iUsableCount);
    EXPECT_EQ(5, doc.GetHeldItem().m_iOwnerOID);
    EXPECT_EQ(2, doc.GetHeldItem().m_iOptionCount);
}

TEST_F(TCtHouseSystemItemsTest, UseStateAndRightsUpdates)
{
    HouseSystemStub& s = *m_pSystem;
    s.m_mapStrings[1361] = "in use";
    THsMsgItemUseStateUpdate update;
    update.m_Key.m_iHouseIndex = 3;
    update.m_Key.m_iItemIndex = 4;
    update.m_iUseState = 1;
    update.m_iPrice = 55;
    // Rights other than 0 become a friend-use flag of 1, here from 5 and further down from 2.
    update.m_iUsageRights = 5;
    s.HandleMsg(&update, nullptr);
    EXPECT_EQ(1, m_pChair->GetSaleFlag());
    EXPECT_EQ(55, m_pChair->GetPrice());
    EXPECT_EQ(1, m_pChair->GetFriendUse());
    // The update must not fall back to the outside item with the same index: the chair keeps 55.
    update.m_Key.m_iInside = 1; // the house has no interior loaded
    update.m_iPrice = 66;
    s.HandleMsg(&update, nullptr);
    EXPECT_EQ(55, m_pChair->GetPrice());

    THsMsgItemUseStateUpdateFail fail;
    // Of the two failures, -1016 shows table text 1361 and -1002 shows nothing.
    fail.m_iResult = -1016;
    s.HandleMsg(&fail, nullptr);
    fail.m_iResult = -1002;
    s.HandleMsg(&fail, nullptr);
    EXPECT_EQ(Strings{"in use/3"}, s.m_vTexts);

    Clear();
    THsMsgResultChangeUsageRights rights;
    rights.m_Key.m_iHouseIndex = 3;
    rights.m_Key.m_iItemIndex = 4;
    rights.m_iUsageRights = 0;
    s.HandleMsg(&rights, nullptr);
    EXPECT_EQ(0, m_pChair->GetFriendUse());
    // Neither the placer nor the owner: the flag changes silently.
    s.GetHouse(3)->SetOwner(8, 901, "other");
    m_pChair->SetPlacer(8, 901);
    rights.m_iUsageRights = 2;
    s.HandleMsg(&rights, nullptr);
    EXPECT_EQ(1, m_pChair->GetFriendUse());
    EXPECT_EQ(Strings{"Change The UsageRights!/3"}, s.m_vTexts);
}

TEST_F(TCtHouseSystemItemsTest, SpecialFurnitureAsksFirstAndTakesTheServersDurability)
{
    HouseSystemStub& s = *m_pSystem;
    MakeLampSpecial();
    EXPECT_EQ(1, s.CanUseHouseItem(3, 0, 6));
    // This only opens the question. The request goes out on OK, and the question shows the name
    // and the durability of 5.
    EXPECT_EQ(1, s.AskUseSpecialFurniture(3, 0, 6));
    EXPECT_EQ(TCtHouseSystem::kConfirmSpecialFurniture, s.GetConfirmKind());
    EXPECT_EQ(Strings{"ask lampWill you use finiture's skill ?5"}, s.m_vEvents);
    s.OnOK();
    // The item index comes before the inside flag here, the other way round from the item requests
    // above.
    EXPECT_EQ(Strings{"11631 3 6 0"}, s.m_vRequests);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());
    EXPECT_EQ(0, s.AskUseSpecialFurniture(3, 0, 4)); // no special furniture

    struct Case
    {
        int iResult, iDurability;
        const char* pText;
    };
    // The lamp is not reset between the cases, so their order matters: -1 and 0 must leave the 5,
    // then -3 takes over the server's 2 although it fails, and 1 takes 4 without a text.
    const Case cases[] = {
        {-1, 5, "Use Fail/3"}, {0, 5, "Use Fail/3"}, {-3, 2, "Use Fail/3"}, {1, 4, nullptr}};
    THsMsgResultUseSpecialFurniture r;
    r.m_iHouseIndex = 3;
    r.m_iItemIndex = 6;
    for (const Case& c : cases)
    {
        Clear();
        r.m_iResult = c.iResult;
        // The first two cases carry a 4 as well, so a durability of 5 after them shows that it was
        // ignored.
        r.m_sEnduring = static_cast<int16_t>(c.iResult == -3 ? 2 : 4);
        s.HandleMsg(&r, nullptr);
        EXPECT_EQ(c.iDurability, m_pLamp->GetDurability()) << c.iResult;
        EXPECT_EQ(c.pText ? Strings{c.pText} : Strings{}, s.m_vTexts) << c.iResult;
    }

    // Another's house: owner rights are needed unless friends may use it.
    Clear();
    s.GetHouse(3)->SetOwner(8, 901, "other");
    EXPECT_EQ(0, s.CanUseHouseItem(3, 0, 6));
    EXPECT_EQ(0, s.AskUseSpecialFurniture(3, 0, 6));
    EXPECT_EQ(Strings{"Can Not Use!/3"}, s.m_vTexts);
    s.AddFriendHouse(3);
    m_pLamp->SetFriendUse(1);
    EXPECT_EQ(0, s.CanUseHouseItem(3, 0, 6)); // the house's own friend test, not the set, decides
}

TEST_F(TCtHouseSystemItemsTest, TheBoardSendsOnlyChangedLines)
{
    HouseSystemStub& s = *m_pSystem;
    THsMsgOpenBroadCastEditor open;
    open.m_vLines = {"a", "b", "c", "d", "e"};
    s.HandleMsg(&open, nullptr);
    EXPECT_EQ(Strings{"board a b c d e"}, s.m_vEvents);
    // An empty list means no line was changed. It sends the same 11576 as a cancel.
    s.AskCloseBroadCastEditor({});
    THsBroadCastLine line;
    line.m_iLine = 2;
    line.m_sText = "hello";
    // A changed line goes out with its number and text, "2:hello", and the untouched ones are left
    // out.
    s.AskCloseBroadCastEditor({line});
    s.CancelBroadCastEditor();
    EXPECT_EQ((Strings{"11576", "11578 2:hello", "11576"}), s.m_vRequests);
}
