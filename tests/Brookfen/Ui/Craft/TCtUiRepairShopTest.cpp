// The repair-shop set-up and visit screens among the stage's real screens with a real skill system: the
// set-up's pages, price commits, limits, checks and request (bit by bit against a packing of our own),
// the server's answer and the close request; the visit's rows and prices from the shop's price list, its
// repair request and answer, and a close that works while an answer is awaited.
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"

#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::RecipeRow;
using qmtest::RowWriter;

enum
{
    kShopSkill = 60,
};

// Tests of the owner's side. Recipe rows 3101 to 3112 provide the level names Fix0 to Fix11,
// Levels builds the list the screen is opened with, and Price and Click act on its controls.
class RepairShopSetUpTest : public qmtest::CraftScreenTest
{
  protected:
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        m_pShop = Screen<TCtUiOpenRepairShop>(TCtUiOpenRepairShop::kScreenID);
        ASSERT_NE(nullptr, m_pShop);
        std::vector<RowWriter> rows;
        for (int i = 0; i < 12; ++i)
            rows.push_back(RecipeRow(3101 + i, "Fix" + std::to_string(i)).Set(3, "0"));
        Recipes(rows);
    }
    // n repair levels: slot n / 5, level n % 5 + 1, each with its own row.
    TCtRepairSkillList Levels(int n) const
    {
        // Entry 10, for instance, is slot 2, level 1, row 3111, named Fix10. n may be at most 12,
        // the number of recipe rows loaded.
        TCtRepairSkillList list;
        for (int i = 0; i < n; ++i)
            list.push_back({i / 5, i % 5 + 1, TSsSkillSystem::ms_pSkillTable6->Find(3101 + i)});
        return list;
    }
    // The 3 is the skill level and comes back as the second field of the request.
    void Open(int iLevels, unsigned uMax) { m_pShop->Open(kShopSkill, 3, uMax, Levels(iLevels)); }
    // Setting the text does not commit the price; a later click does, so tests click a label or
    // button before they look at the price map or the enabled rows.
    void Price(int iRow, const char* pText) { m_pShop->GetPriceField(iRow)->Text(pText); }
    void Click(GUiObject* p) { m_pShop->OnLClick(p); }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> v;
        for (int r = 0; r < TCtUiOpenRepairShop::kRows; ++r)
            v.push_back(m_pShop->GetPriceField(r)->IsEnable());
        return v;
    }

    TCtUiOpenRepairShop* m_pShop = nullptr;
};

// Tests of the customer's side. The shop owner is added as another player, and a price list handed
// straight to the screen opens it.
class RepairShopVisitTest : public qmtest::CraftScreenTest
{
  protected:
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        m_pVisit = Screen<TCtUiGoRepairShop>(TCtUiGoRepairShop::kScreenID);
        ASSERT_NE(nullptr, m_pVisit);
        // Levels 3 and 4 differ so that a price list can cover one and not the other. The last two
        // items have durability too, but their parts 240 and 250 keep them out of the list.
        Items({Item(701, "Helm3", 2, 3).Set("m_iMaxEnduring", 100), Item(702, "Mail3", 5, 3).Set("m_iMaxEnduring", 200),
               Item(703, "Helm4", 2, 4).Set("m_iMaxEnduring", 100), Item(704, "Word", 240, 3).Set("m_iMaxEnduring", 100),
               Item(705, "Other", 250, 3).Set("m_iMaxEnduring", 100)});
        auto* pOwner = new TCtPlayer();
        pOwner->GetAppearanceAttrObj()->m_iPlayerOID = kOwner;
        pOwner->GetAppearanceAttrObj()->m_iShop = 3;
        ASSERT_TRUE(m_Factory.m_pPlayers->AddPlayer(pOwner));
    }
    enum
    {
        kOwner = 77,
    };
    void Open(const TSsRepairShopPrices& prices) { m_pVisit->OnRepairShopInfo(kOwner, prices); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> v;
        // Hidden rows are skipped, and a row that is shown but cannot be chosen gets the grey
        // mark, so one comparison covers both states.
        for (int r = 0; r < TCtUiGoRepairShop::kRows; ++r)
            if (m_pVisit->GetItemRow(r)->IsVisible())
                v.push_back(Text(m_pVisit->GetItemRow(r)) + (m_pVisit->GetItemRow(r)->IsEnable() ? "" : " (grey)"));
        return v;
    }

    TCtUiGoRepairShop* m_pVisit = nullptr;
};
} // namespace

TEST_F(RepairShopSetUpTest, PagesOfTenWrapAroundBothWays)
{
    // Eleven levels at ten a page give two pages, the second with one row; its nine empty rows
    // must not be editable.
    Open(11, 5);
    ASSERT_TRUE(m_pShop->IsOpen());
    EXPECT_TRUE(m_pShop->IsVisible());
    EXPECT_EQ(2, m_pShop->GetPageCount());
    EXPECT_EQ("1/2", Text(m_pShop->GetPageLabel()));
    EXPECT_EQ("0/5", Text(m_pShop->GetCountLabel()));
    EXPECT_EQ("Fix0", Text(m_pShop->GetLevelName(0)));
    EXPECT_EQ("0", Text(m_pShop->GetPriceField(0)));
    Click(m_pShop->GetNextButton());
    EXPECT_EQ("2/2", Text(m_pShop->GetPageLabel()));
    EXPECT_EQ("Fix10", Text(m_pShop->GetLevelName(0)));
    EXPECT_EQ("", Text(m_pShop->GetLevelName(1)));
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false, false, false, false, false}), Enabled());
    // Next on the last page returns to the first, and Prev on the first goes to the last.
    Click(m_pShop->GetNextButton());
    EXPECT_EQ("1/2", Text(m_pShop->GetPageLabel()));
    Click(m_pShop->GetPrevButton());
    EXPECT_EQ("2/2", Text(m_pShop->GetPageLabel()));
}

TEST_F(RepairShopSetUpTest, PricesGoOutInListOrderCappedAndClearedOnesDropped)
{
    Open(11, 5);
    Click(m_pShop->GetNextButton());
    // Row 0 of page two is list entry 10. The Prev click must commit it before the page changes,
    // or the price would be lost or land on entry 0.
    Price(0, "30");
    Click(m_pShop->GetPrevButton());
    // One above the highest price, so it is stored as 999999999.
    Price(0, "1000000000");
    Price(2, "20");
    Price(3, "40");
    // Clicking a plain label is enough to commit the three prices just typed.
    Click(m_pShop->GetLevelName(5));
    EXPECT_EQ((std::map<int, int>{{0, 999999999}, {2, 20}, {3, 40}, {10, 30}}), m_pShop->GetPriceMap());
    EXPECT_EQ("4/5", Text(m_pShop->GetCountLabel()));
    // An emptied field takes its entry out of the map when OK commits, which leaves three of the
    // four prices to send.
    Price(3, "");
    m_pShop->GetSignField()->Text("Fix it");
    Click(m_pShop->GetOKButton());
    ASSERT_EQ(std::vector<int>{12825}, SentIDs());
    // After skill, skill level and sign comes the number of prices, then slot, level and price for
    // each. Map keys turn into slot and level through the list: key 2 is slot 0, level 3, and key
    // 10 is slot 2, level 1.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(12825)
                  .PutTypedInt(kShopSkill, 15)
                  .PutTypedInt(3, 7)
                  .PutTypedString("Fix it")
                  .PutTypedInt(3, 5)
                  .PutTypedInt(0, 5).PutTypedInt(1, 7).PutTypedInt(999999999, 32)
                  .PutTypedInt(0, 5).PutTypedInt(3, 7).PutTypedInt(20, 32)
                  .PutTypedInt(2, 5).PutTypedInt(1, 7).PutTypedInt(30, 32)
                  .LinkPayload(),
              m_Host.m_Sent[0].payload);
    EXPECT_TRUE(m_pShop->IsWaitReply());
    EXPECT_FALSE(m_pShop->GetOKButton()->IsVisible());
    EXPECT_FALSE(m_pShop->GetSignField()->IsEnable());
    EXPECT_EQ(std::vector<bool>(10, false), Enabled());
    // Clicks are swallowed while waiting.
    Click(m_pShop->GetCancelButton());
    EXPECT_TRUE(m_pShop->IsOpen());
}

TEST_F(RepairShopSetUpTest, AtTheMaximumOnlyPricedRowsStayEditableUntilOneIsCleared)
{
    Open(11, 2);
    // Two prices reach the maximum of 2, so after the commit the rows without a price are locked,
    // those on page two included.
    Price(0, "5");
    Price(1, "6");
    Click(m_pShop->GetLevelName(4));
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false, false, false, false, false, false}), Enabled());
    Click(m_pShop->GetNextButton());
    EXPECT_EQ(std::vector<bool>(10, false), Enabled());
    Click(m_pShop->GetPrevButton());
    // Zero counts as no price, but row 2 stays locked until the next click commits it.
    Price(1, "0");
    EXPECT_FALSE(m_pShop->GetPriceField(2)->IsEnable());
    Click(m_pShop->GetLevelName(4));
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, true, true, true, true}), Enabled());
}

TEST_F(RepairShopSetUpTest, OKChecksTheSignThePricesAndTheMaximumInThatOrder)
{
    // Each OK click meets the next check: no sign, then a sign without prices, then two prices
    // against a maximum of one. None of them sends a request.
    Open(3, 1);
    Click(m_pShop->GetOKButton());
    m_pShop->GetSignField()->Text("Sign");
    Click(m_pShop->GetOKButton());
    // Two prices typed past the limit, which only a field filled without typing can do.
    Price(0, "5");
    Price(1, "6");
    Click(m_pShop->GetOKButton());
    EXPECT_EQ((std::vector<std::string>{"0 " + Sys("店名沒有設定"), "0 " + Sys("修理等級沒有設定"),
                                        "0 " + Sys("所選擇修理等級數量超過最大上限")}),
              m_pUi->m_Messages);
    EXPECT_TRUE(m_Host.m_Sent.empty());
}

TEST_F(RepairShopSetUpTest, TheServersAnswerOpensTheShopAndClosingThenClosesIt)
{
    Open(3, 2);
    // No request is waiting: an answer changes nothing.
    TSsMsgAskOpenRepairShopRes res;
    // Result 0 means success, yet without a request waiting it must not open the shop.
    res.m_iResult = 0;
    m_pSkills->OnAskOpenRepairShopRes(&res, GUtMsgSource());
    EXPECT_FALSE(m_pShop->IsShopOpened());

    m_pShop->GetSignField()->Text("Sign");
    Price(0, "5");
    Click(m_pShop->GetOKButton());
    // A refusal unlocks the controls and shows no message. The sign and price are kept, so the
    // next OK click can send them again.
    res.m_iResult = 1;
    m_pSkills->OnAskOpenRepairShopRes(&res, GUtMsgSource());
    EXPECT_FALSE(m_pShop->IsShopOpened());
    EXPECT_FALSE(m_pShop->IsWaitReply());
    EXPECT_TRUE(m_pShop->GetOKButton()->IsVisible());
    EXPECT_TRUE(m_pShop->GetSignField()->IsEnable());
    EXPECT_TRUE(m_pUi->m_Messages.empty());

    Click(m_pShop->GetOKButton());
    res.m_iResult = 0;
    m_pSkills->OnAskOpenRepairShopRes(&res, GUtMsgSource());
    EXPECT_TRUE(m_pShop->IsShopOpened());
    EXPECT_FALSE(m_pShop->GetOKButton()->IsVisible());
    EXPECT_EQ(std::vector<std::string>{"0 Shop setup done"}, m_pUi->m_Messages);
    Click(m_pShop->GetCancelButton());
    // Two set-up requests, the refused and the accepted one, then the close request, which goes
    // out because the shop had opened.
    EXPECT_EQ((std::vector<int>{12825, 12825, 12818}), SentIDs());
    EXPECT_FALSE(m_pShop->IsOpen());
    EXPECT_FALSE(m_pShop->IsVisible());
    // Closing destroys the controls, so a pointer fetched earlier must not be used after it.
    EXPECT_EQ(nullptr, m_pShop->GetOKButton());

    // A new opening starts without the old prices; Esc before the shop opened only closes.
    Open(3, 2);
    EXPECT_TRUE(m_pShop->GetPriceMap().empty());
    EXPECT_EQ("0", Text(m_pShop->GetPriceField(0)));
    // Key 27 is Esc. The shop has not opened this time, so the number of sent messages stays at 3.
    EXPECT_EQ(1, m_pShop->OnKeyDown(27));
    EXPECT_FALSE(m_pShop->IsOpen());
    EXPECT_EQ(3u, m_Host.m_Sent.size());
}

TEST_F(RepairShopSetUpTest, LevelsAndCountsTheRequestCannotCarryAreNotOffered)
{
    TCtRepairSkillList levels = Levels(2);
    // The slot is sent in 5 bits, which hold 0 to 31, so a level in slot 32 is left out of the
    // list. The number of prices has 5 bits as well, which cuts the maximum of 40 to 31.
    levels[1].m_iSkillSlot = 32;
    m_pShop->Open(kShopSkill, 1, 40, levels);
    ASSERT_EQ(1u, m_pShop->GetLevelList().size());
    EXPECT_EQ(31u, m_pShop->GetMaxLevelCount());
    EXPECT_EQ("", Text(m_pShop->GetLevelName(1)));

    // An empty list: nothing to price, and OK says so after the sign.
    m_pShop->Close();
    m_pShop->Open(kShopSkill, 1, 5, {});
    EXPECT_EQ("", Text(m_pShop->GetPageLabel()));
    m_pShop->GetSignField()->Text("Sign");
    Click(m_pShop->GetOKButton());
    EXPECT_EQ(std::vector<std::string>{"0 " + Sys("修理等級沒有設定")}, m_pUi->m_Messages);
}

TEST_F(RepairShopSetUpTest, UsingTheRepairShopSkillOpensTheSetUp)
{
    RowWriter repair = qmtest::SkillListRow(8, 2, 5, 0, kJob);
    // Cells 53 and 54 name the recipe rows for levels 1 and 2 of the repair skill. For the shop
    // skill, cell 53 holds the number of prices allowed at level 1.
    repair.Set(53, "3101").Set(54, "3102");
    RowWriter shop = qmtest::SkillListRow(kShopSkill, 2, 11, 0, kJob);
    shop.Set(53, "4");
    qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable, {repair, shop});
    Learn(0, kShopSkill, 1);
    // Learned at level 2 in slot 3, the repair skill offers both of its levels, and each entry
    // carries that slot.
    Learn(3, 8, 2);
    m_pSkills->UseSkill(kShopSkill, 1);
    ASSERT_TRUE(m_pShop->IsOpen());
    EXPECT_EQ(4u, m_pShop->GetMaxLevelCount());
    EXPECT_EQ("Fix0", Text(m_pShop->GetLevelName(0)));
    EXPECT_EQ("Fix1", Text(m_pShop->GetLevelName(1)));
    EXPECT_EQ(3, m_pShop->GetLevelList()[1].m_iSkillSlot);
    EXPECT_EQ(2, m_pShop->GetLevelList()[1].m_iLevel);
}

TEST_F(RepairShopVisitTest, ThePriceListDecidesWhatIsRepairableAndAtWhatPrice)
{
    Hold(11, 701, 1, 40);
    Hold(12, 702, 1, 150);
    Hold(13, 703, 1, 10);
    Hold(14, 701, 1, 100); // whole
    Hold(15, 704, 1, 10);
    Hold(16, 705, 1, 10);
    SetAPAndMoney(0, 25);
    TSsRepairShopPrices prices;
    // The key is the item level. The -1 entry covers Helm3 and Mail3 although their parts differ,
    // and Helm3 costs 25 despite the second entry. No key 4 exists, so Helm4 is listed but grey,
    // while the undamaged helm is missing altogether.
    prices.insert({3, {-1, 25}});
    prices.insert({3, {2, 99}});
    Open(prices);
    ASSERT_TRUE(m_pVisit->IsOpen());
    EXPECT_EQ((std::vector<std::string>{"Helm3", "Mail3", "Helm4 (grey)"}), Rows());
    EXPECT_EQ("1/1", Text(m_pVisit->GetPageLabel()));
    EXPECT_EQ(0, m_pVisit->GetSelRow());
    EXPECT_EQ("40", Text(m_pVisit->GetEnduringBefore()));
    EXPECT_EQ("100", Text(m_pVisit->GetEnduringAfter()));
    EXPECT_EQ("25", Text(m_pVisit->GetPrice()));
    EXPECT_EQ(GUiColor_White, m_pVisit->GetPrice()->Font().Color()) << "a price equal to the money";
    m_pVisit->OnLClick(m_pVisit->GetItemRow(2));
    EXPECT_EQ(0, m_pVisit->GetSelRow()) << "a grey row cannot be selected";
    m_pVisit->OnLClick(m_pVisit->GetItemRow(1));
    EXPECT_EQ(1, m_pVisit->GetSelRow());
    EXPECT_EQ(GUiColor_White, m_pVisit->GetItemRow(0)->Font().Color());
    EXPECT_TRUE(Orange(m_pVisit->GetItemRow(1)));

    // One unit more than the money is red; a second price list while open changes nothing.
    m_pVisit->Close();
    SetAPAndMoney(0, 24);
    Open(prices);
    EXPECT_EQ(GUiColor_Red, m_pVisit->GetPrice()->Font().Color());
    TSsRepairShopPrices other;
    other.insert({4, {-1, 1}});
    m_pVisit->OnRepairShopInfo(99, other);
    EXPECT_EQ(kOwner, m_pVisit->GetOwnerID());
    EXPECT_EQ((std::vector<std::string>{"Helm3", "Mail3", "Helm4 (grey)"}), Rows());
}

TEST_F(RepairShopVisitTest, ARepairRemovesTheRowAndReselectsWhileCloseWorksWhileWaiting)
{
    Hold(11, 703, 1, 10);
    Hold(12, 701, 1, 40);
    Hold(13, 702, 1, 150);
    SetAPAndMoney(0, 1000);
    TSsRepairShopPrices prices;
    prices.insert({3, {-1, 25}});
    Open(prices);
    EXPECT_EQ((std::vector<std::string>{"Helm4 (grey)", "Helm3", "Mail3"}), Rows());
    // The first row is grey, so the initial selection skips to the first row that can be repaired.
    EXPECT_EQ(1, m_pVisit->GetSelRow());
    m_pVisit->OnLClick(m_pVisit->GetRepairButton());
    ASSERT_EQ(std::vector<int>{12829}, SentIDs());
    EXPECT_EQ(BitPacker().PutTypeID(12829).PutTypedInt(kOwner, 25).PutTypedInt(12, 32).LinkPayload(),
              m_Host.m_Sent[0].payload);
    EXPECT_TRUE(m_pVisit->IsWaitReply());
    EXPECT_FALSE(m_pVisit->GetRepairButton()->IsVisible());
    // While waiting, a row click returns 0; the close button further down still returns 1.
    EXPECT_EQ(0, m_pVisit->OnLClick(m_pVisit->GetItemRow(2))) << "not handled while waiting";

    TSsMsgRepairInShopRes res;
    res.m_iItemID = 12;
    res.m_iResult = 0;
    m_pSkills->OnRepairInShopRes(&res, GUtMsgSource());
    // The repaired item's row goes and the selection stays at index 1, where Mail3 has moved up.
    EXPECT_EQ((std::vector<std::string>{"Helm4 (grey)", "Mail3"}), Rows());
    EXPECT_EQ(1, m_pVisit->GetSelRow());
    EXPECT_EQ("150", Text(m_pVisit->GetEnduringBefore()));
    EXPECT_EQ(std::vector<std::string>{"0 Fixed Equipment"}, m_pUi->m_Messages);
    EXPECT_TRUE(m_pVisit->GetRepairButton()->IsVisible());

    // A failure keeps the list; then a close while waiting still closes.
    m_pVisit->OnLClick(m_pVisit->GetRepairButton());
    res.m_iItemID = 13;
    res.m_iResult = 2;
    m_pSkills->OnRepairInShopRes(&res, GUtMsgSource());
    EXPECT_EQ(2u, Rows().size());
    EXPECT_FALSE(m_pVisit->IsWaitReply());
    m_pVisit->OnLClick(m_pVisit->GetRepairButton());
    EXPECT_TRUE(m_pVisit->IsWaitReply());
    EXPECT_EQ(1, m_pVisit->OnLClick(m_pVisit->GetCloseButton()));
    EXPECT_FALSE(m_pVisit->IsOpen());
    EXPECT_FALSE(m_pVisit->IsVisible());
    EXPECT_FALSE(m_pVisit->IsWaitReply());
    // Closed, an answer is not passed on.
    m_pSkills->OnRepairInShopRes(&res, GUtMsgSource());
    EXPECT_EQ(nullptr, m_pVisit->GetRepairButton());
}

TEST_F(RepairShopVisitTest, NoDamagedItemShowsAnEmptyFirstPageAndSendsNothing)
{
    Hold(11, 701, 1, 100);
    TSsRepairShopPrices prices;
    prices.insert({3, {-1, 25}});
    Open(prices);
    EXPECT_TRUE(Rows().empty());
    // Page numbers start at 1 even with no pages, hence 1/0. Neither Repair nor Next may act on
    // the missing selection.
    EXPECT_EQ("1/0", Text(m_pVisit->GetPageLabel()));
    EXPECT_EQ(-1, m_pVisit->GetSelRow());
    EXPECT_EQ("", Text(m_pVisit->GetPrice()));
    m_pVisit->OnLClick(m_pVisit->GetRepairButton());
    m_pVisit->OnLClick(m_pVisit->GetNextButton());
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_EQ("1/0", Text(m_pVisit->GetPageLabel()));
}

TEST_F(RepairShopVisitTest, RepairingTheLastItemOfTheLastPageFallsBackAPage)
{
    // IDs 100 to 110 with durability 10 to 20, so item 110 is alone on the second page.
    for (int i = 0; i < 11; ++i)
        Hold(100 + i, 701, 1, 10 + i);
    TSsRepairShopPrices prices;
    // This entry names part 2 instead of -1, and the helms match it.
    prices.insert({3, {2, 7}});
    SetAPAndMoney(0, 1000);
    Open(prices);
    EXPECT_EQ("1/2", Text(m_pVisit->GetPageLabel()));
    // Prev on the first page wraps to the last.
    m_pVisit->OnLClick(m_pVisit->GetPrevButton());
    EXPECT_EQ("2/2", Text(m_pVisit->GetPageLabel()));
    EXPECT_EQ(1u, Rows().size());
    m_pVisit->OnLClick(m_pVisit->GetRepairButton());
    TSsMsgRepairInShopRes res;
    // The result keeps its default, which counts as success here. Page two is now empty, so the
    // screen returns to page one and selects its first row, the helm with durability 10.
    res.m_iItemID = 110;
    m_pSkills->OnRepairInShopRes(&res, GUtMsgSource());
    EXPECT_EQ("1/1", Text(m_pVisit->GetPageLabel()));
    EXPECT_EQ(10u, Rows().size());
    EXPECT_EQ(0, m_pVisit->GetSelRow());
    EXPECT_EQ("10", Text(m_pVisit->GetEnduringBefore()));
}
