// The item mall among the game stage's real screens, over a real market system fed by hand-packed replies:
// the catalogue's pages, sorting and filter, the slots' icons, the sale-limit countdown on a fake clock, the
// cart and its balance check, the purchase history in the user configuration, the purchase confirmation
// and the two gift frames.
#include "Brookfen/Ui/Trade/TCtUiMarket.h"

#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "support/MarketScreenFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Goods = qmtest::MallGoods;

// Tests act through clicks and delivered replies, then read the shown texts, the requests
// collected in m_Factory.m_Sent and the messages collected in m_pUi->m_Messages.
class MallTest : public qmtest::MarketScreenTest
{
  protected:
    // Opening the mall sends requests of its own. They are dropped here, so a test can count from
    // zero the requests it causes itself.
    void Open()
    {
        Mall().ShowUi();
        m_Factory.m_Sent.clear();
    }
    // n entries of the small item in category 0, ids from 1.
    static std::vector<Goods> Smalls(int n, int iPrice = 10)
    {
        std::vector<Goods> v;
        // The fields are goods id, item number, count and price. The id is what requests and the
        // cart use; the item number leads to the row with name and size.
        for (int i = 1; i <= n; ++i)
            v.push_back({i, kSmall, 1, iPrice});
        return v;
    }
    // A slot without a product gives 0, so the list always has kSlots entries and shows the gaps
    // of a part-filled page.
    std::vector<int> SlotIDs()
    {
        std::vector<int> v;
        for (int k = 0; k < TCtUiMarket::kSlots; ++k)
            v.push_back(Mall().GetProductID(k));
        return v;
    }
    // The index is the place in the cart's list, not a grid cell: after a removal the later
    // records move down by one while their icons stay where they are.
    std::pair<int, int> CartCell(size_t i) { return {Mall().GetCart()[i].pIcon->LX(), Mall().GetCart()[i].pIcon->LY()}; }
    void DoubleClickSlot(int k) { Mall().OnLDBClick(Mall().GetItemIcon(k)); }
    std::vector<std::pair<int, int>> History()
    {
        std::vector<std::pair<int, int>> v;
        for (const TCtUiMarket::HistoryEntry& e : Mall().GetBuyHistory())
            v.push_back({e.iItemNo, e.uCount});
        return v;
    }
};
} // namespace

TEST_F(MallTest, TheMallIsCentredAndItsOpeningAsksForTheBalanceAndTheCatalogue)
{
    TCtUiMarket& m = Mall();
    // On the 1024 by 768 screen this place means a window of 700 by 480: (1024 - 700) / 2 = 162
    // and (768 - 480) / 2 = 144.
    EXPECT_EQ(162, m.LX());
    EXPECT_EQ(144, m.LY());
    EXPECT_FALSE(m.IsVisible());
    EXPECT_EQ("UiMarket", std::string(m.UiName().c_str()));
    EXPECT_TRUE(m.CanBeCloseByESC());
    // This text, with its spaces, is the one set before the first opening; ShowUi replaces it with
    // "1/1" even though the catalogue is still empty.
    EXPECT_EQ("0 / 0", Text(m.GetPageText()));
    for (int i = 0; i < TCtUiMarket::kCategories; ++i)
        ASSERT_NE(nullptr, m.GetCategoryButton(i)) << i;

    m.ShowUi();
    EXPECT_TRUE(m.IsVisible());
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(13839).LinkPayload(), m_Factory.m_Sent[0]);
    EXPECT_EQ(BitPacker().PutTypeID(13843).LinkPayload(), m_Factory.m_Sent[1]);
    EXPECT_EQ("1/1", Text(m.GetPageText()));
    // Without a charge address the charge button is neither shown nor clickable.
    EXPECT_FALSE(m.GetChargeButton()->IsVisible());
    EXPECT_FALSE(m.GetChargeButton()->IsEnable());

    Gold(1234);
    EXPECT_TRUE(m.GetBalanceText()->IsVisible());
    EXPECT_EQ("have money : 1234", Text(m.GetBalanceText()));
    // Category 1 has two named sub-categories; the others none.
    Click(m, m.GetCategoryButton(1));
    EXPECT_EQ(1, m.GetCategory());
    // Visibility comes back as an integer flag, so it is compared with FALSE first to give a bool
    // that can be matched with j < 2.
    for (int j = 0; j < TCtUiMarket::kSubCategories; ++j)
        EXPECT_EQ(j < 2, m.GetSubCategoryButton(j)->IsVisible() != FALSE) << j;
    EXPECT_EQ("SubB", Text(m.GetSubCategoryText(1)));

    // A second opening asks for the catalogue only while it is empty.
    Catalogue(Smalls(1));
    m.CloseUi();
    EXPECT_FALSE(m.IsVisible());
    m_Factory.m_Sent.clear();
    m.ShowUi();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // The chosen category survives closing and reopening; the mall does not go back to the first
    // tab.
    EXPECT_EQ(1, m.GetCategory());
}

TEST_F(MallTest, PageTextsAndPagingFollowTheCatalogue)
{
    Open();
    TCtUiMarket& m = Mall();
    // Eight products make a page and a started page counts in full: 16 fill two pages, 17 need a
    // third. An empty catalogue still counts as one page.
    const std::pair<int, const char*> cases[] = {{0, "1/1"}, {16, "1/2"}, {17, "1/3"}};
    for (const auto& c : cases)
    {
        Catalogue(Smalls(c.first));
        EXPECT_EQ(c.second, Text(m.GetPageText())) << c.first;
    }
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}), SlotIDs());
    // Previous on the first page and next on the last change nothing.
    Click(m, m.GetPrevPageButton());
    EXPECT_EQ(0, m.GetPage());
    Click(m, m.GetLastPageButton());
    EXPECT_EQ(2, m.GetPage());
    EXPECT_EQ("3/3", Text(m.GetPageText()));
    // The 17th product stands alone on the last page, and the other seven slots must be emptied
    // rather than keep what the page before showed.
    EXPECT_EQ(std::vector<int>({17, 0, 0, 0, 0, 0, 0, 0}), SlotIDs());
    Click(m, m.GetNextPageButton());
    EXPECT_EQ(2, m.GetPage());
    EXPECT_EQ(std::vector<int>({17, 0, 0, 0, 0, 0, 0, 0}), SlotIDs());
    Click(m, m.GetPrevPageButton());
    EXPECT_EQ("2/3", Text(m.GetPageText()));
    EXPECT_EQ(9, m.GetProductID(0));
    Click(m, m.GetFirstPageButton());
    EXPECT_EQ(1, m.GetProductID(0));
}

TEST_F(MallTest, TypeSortCyclesAndTheHistoryTabHidesAndIgnoresBothSortButtons)
{
    Open();
    TCtUiMarket& m = Mall();
    const char* const names[] = {"man", "woman", "normal"};
    // The three states run in a circle, so the third click is back at state 0, which the check
    // after the loop confirms.
    for (const char* pName : names)
    {
        Click(m, m.GetTypeSortButton());
        EXPECT_EQ(pName, Text(m.GetTypeSortText()));
    }
    EXPECT_EQ(0, m.GetTypeSort());
    Click(m, m.GetPriceSortButton());
    EXPECT_EQ("low", Text(m.GetPriceSortText()));

    Click(m, m.GetCategoryButton(TCtUiMarket::kHistoryCategory));
    EXPECT_EQ(6, m.GetCategory());
    EXPECT_FALSE(m.GetTypeSortButton()->IsVisible());
    EXPECT_FALSE(m.GetPriceSortText()->IsVisible());
    // The clicks go straight to the mall's handler, so a hidden button alone would not stop them.
    // The handler itself has to ignore both while the history is shown.
    Click(m, m.GetTypeSortButton());
    Click(m, m.GetPriceSortButton());
    // Both sort states are kept while the history tab is open, so the price sort chosen before is
    // still in force when the mall goes back to a normal category.
    EXPECT_EQ(0, m.GetTypeSort());
    EXPECT_EQ(1, m.GetPriceSort());
    EXPECT_EQ("1/1", Text(m.GetPageText()));
    Click(m, m.GetCategoryButton(0));
    EXPECT_TRUE(m.GetTypeSortButton()->IsVisible());
}

TEST_F(MallTest, TheSexFilterKeepsAnEntryWithoutARowAndGoesOnPastIt)
{
    Open();
    TCtUiMarket& m = Mall();
    // ArrangeProducts changes its list in place. The list is therefore taken by value, and each
    // call starts again from the same five entries in their first order.
    auto arranged = [&](std::vector<TMsGoodsRecord> v)
    {
        m.ArrangeProducts(v);
        std::vector<int> ids;
        for (const TMsGoodsRecord& g : v)
            ids.push_back(g.m_iGoodsID);
        return ids;
    };
    auto entry = [](int iID, int iItem, int iPrice)
    {
        TMsGoodsRecord g;
        g.m_iGoodsID = iID;
        g.m_iItemID = iItem;
        g.m_iPrice = iPrice;
        return g;
    };
    // The entry without a row stands second, ahead of three others, so a filter that stopped at it
    // would lose entries 3 to 5.
    const std::vector<TMsGoodsRecord> v = {entry(1, kMan, 30), entry(2, kNoRow, 10), entry(3, kMan, 20),
                                           entry(4, kSmall, 40), entry(5, kWoman, 5)};
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5}), arranged(v));
    Click(m, m.GetTypeSortButton());
    // Entries 1 and 3 are dropped in this state and entry 5 in the next one. The entry without a
    // row has no sex to compare and passes both.
    EXPECT_EQ(std::vector<int>({2, 4, 5}), arranged(v));
    Click(m, m.GetTypeSortButton());
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), arranged(v));
    // This third click returns the type sort to its neutral state, so the price orders below cover
    // all five entries.
    Click(m, m.GetTypeSortButton());
    Click(m, m.GetPriceSortButton());
    // By rising price, 5, 10, 20, 30 and 40, the ids run 5, 2, 3, 1, 4; the next click gives
    // exactly the reverse.
    EXPECT_EQ(std::vector<int>({5, 2, 3, 1, 4}), arranged(v));
    Click(m, m.GetPriceSortButton());
    EXPECT_EQ(std::vector<int>({4, 1, 3, 2, 5}), arranged(v));
}

TEST_F(MallTest, ASortChangeOnALaterPageShowsTheNewLastPageFilled)
{
    Open();
    TCtUiMarket& m = Mall();
    std::vector<Goods> v;
    for (int i = 1; i <= 20; ++i)
        v.push_back({i, kMan, 1, 10});
    for (int i = 21; i <= 32; ++i)
        v.push_back({i, kSmall, 1, 10});
    Catalogue(v);
    Click(m, m.GetLastPageButton());
    EXPECT_EQ("4/4", Text(m.GetPageText()));
    // The filter drops the 20 kMan entries and leaves 12, which is two pages. The old page index 3
    // no longer exists, so the mall goes to index 1, where ids 29 to 32 stand.
    Click(m, m.GetTypeSortButton());
    EXPECT_EQ(1, m.GetPage());
    EXPECT_EQ("2/2", Text(m.GetPageText()));
    EXPECT_EQ(std::vector<int>({29, 30, 31, 32, 0, 0, 0, 0}), SlotIDs());
}

TEST_F(MallTest, ProductIconsSitByTheirSizeWithQuantityAndSaleMark)
{
    Open();
    TCtUiMarket& m = Mall();
    struct Case
    {
        int iItem, iCount, iMark, iX, iY, iW, iH;
    };
    // Sizes are multiples of a 28 pixel cell, so kBig is three cells by four. Two or three columns
    // move the icon one cell left, from 210 to 182, and four rows move it one cell up, from 166 to
    // 138.
    const Case cases[] = {
        {kSmall, 1, 0, 210, 166, 28, 28}, {kWide, 12, 1, 182, 166, 56, 56}, {kTall, 2, 0, 182, 138, 56, 112},
        {kBig, 1, 0, 182, 138, 84, 112},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iItem);
        Catalogue({{1, c.iItem, c.iCount, 77, 0, 0, c.iMark}});
        GUiView* pIcon = m.GetItemIcon(0);
        ASSERT_NE(nullptr, pIcon);
        EXPECT_EQ(c.iX, pIcon->LX());
        EXPECT_EQ(c.iY, pIcon->LY());
        EXPECT_EQ(c.iW, pIcon->Width());
        EXPECT_EQ(c.iH, pIcon->Height());
        EXPECT_TRUE(pIcon->IsVisible());
        EXPECT_EQ("Item" + std::to_string(c.iItem), Text(m.GetProductName(0)));
        EXPECT_EQ("77", Text(m.GetProductPrice(0)));
        EXPECT_EQ(c.iMark == 1, m.GetSaleIcon(0)->IsVisible() != FALSE);
        EXPECT_TRUE(m.GetBuyButton(0)->IsVisible());
        GUiText* pCount = m.GetProductQuantity(0);
        // A single piece gets no quantity text at all, not a hidden one, so null is the expected
        // answer for a count of 1.
        if (c.iCount < 2)
        {
            EXPECT_EQ(nullptr, pCount);
            continue;
        }
        ASSERT_NE(nullptr, pCount);
        EXPECT_EQ(std::to_string(c.iCount), Text(pCount));
        EXPECT_EQ(pIcon, pCount->Parent());
        // The text is a child of the icon, so its place is relative to the icon: its right edge
        // meets the icon's right edge and its top lies 12 pixels above the bottom.
        EXPECT_EQ(c.iW, pCount->LX() + pCount->Width());
        EXPECT_EQ(c.iH - 12, pCount->LY());
    }
    // An entry without an item row keeps its price and buy button, with no name or icon.
    Catalogue({{1, kNoRow, 1, 5}});
    EXPECT_EQ(nullptr, m.GetItemIcon(0));
    EXPECT_FALSE(m.GetProductName(0)->IsVisible());
    EXPECT_TRUE(m.GetBuyButton(0)->IsVisible());
}

TEST_F(MallTest, TheCountdownChangesOnlyWhenTheSwingCounterRunsOut)
{
    const int64_t t = 1700000000;
    // The clock is fixed, so the remaining time is exactly the market time minus t and no case can
    // slip over a minute while the test runs.
    m_Clock.SetCalendarTime(t);
    // The player is added before the mall opens, because the opening builds the preview figure and
    // copies its look and market time from the player.
    TCtMe* pMe = AddMe(5002, {1, 1, 1, 1, 1, 1}, 0);
    Open();
    TCtUiMarket& m = Mall();
    struct Case
    {
        int64_t llLeft;
        const char* pText;
    };
    // Units that are zero are left out, so two days and five minutes show no hours, and 59 seconds
    // beside three hours vanish. Less than a minute reads "Finish Soon", zero or less is the end,
    // and 45 days give an empty text.
    const Case cases[] = {
        {0, "MarketTrade is End"},
        {40, "Finish Soon"},
        {2 * 86400 + 5 * 60, "2 Day5 Min"},
        {3 * 3600 + 59, "3 Hour"},
        {45 * 86400, ""},
        {-100, "MarketTrade is End"},
    };
    std::string sShown;
    int iCall = 0;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        // The countdown reads the preview figure's copy, taken when it is dressed.
        pMe->SetMarketTime(t + cases[i].llLeft);
        m.DressPreviewAsMe();
        // The first step comes on the 31st call, then on every 11th.
        const int iDue = i == 0 ? 31 : 11;
        // The loop stops one call short of the step and checks after each call that the old text
        // still stands, so a text that changes too early is caught at its exact call.
        for (int n = 1; n < iDue; ++n, ++iCall)
        {
            m.OnControl(1);
            ASSERT_EQ(sShown, Text(m.GetLimitValue())) << "call " << iCall + 1;
        }
        m.OnControl(1);
        ++iCall;
        EXPECT_EQ(cases[i].pText, Text(m.GetLimitValue())) << cases[i].llLeft;
        sShown = Text(m.GetLimitValue());
    }
    // Hidden, the mall does not count.
    m.CloseUi();
    pMe->SetMarketTime(t + 40);
    // Twenty calls are more than the eleven between two steps, so a hidden mall that still counted
    // would show "Finish Soon" here.
    for (int n = 0; n < 20; ++n)
        m.OnControl(1);
    EXPECT_EQ(sShown, Text(m.GetLimitValue()));
}

TEST_F(MallTest, CountdownTextsFromTheTableMustTakeTheirNumber)
{
    // The day text asks for a string where a number is passed, so it is turned down and the
    // built-in "Day" is used. The minute text takes a number and is accepted, hence "2 Day7 m".
    std::unique_ptr<GUtTableListData> pRows(
        qmtest::MakeTable(0, {2, 2}, {"1370", "%s Days ", "1372", "%d m"}));
    ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    m_Strings.push_back(1370);
    m_Strings.push_back(1372);
    EXPECT_EQ("2 Day7 m", std::string(TCtUiMarket::LimitText(2 * 86400 + 7 * 60).c_str()));
}

TEST_F(MallTest, TwentySmallProductsFillTheCartColumnByColumnAndTheTwentyFirstFails)
{
    Open();
    Catalogue(Smalls(1));
    for (int i = 0; i < 21; ++i)
        DoubleClickSlot(0);
    ASSERT_EQ(20u, Mall().GetCart().size());
    // The grid has four columns of five rows with its corner at (27, 289), filled downwards first.
    // Index 7 is column 1, row 2, and so lies at (55, 345).
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(std::make_pair(27 + 28 * static_cast<int>(i / 5), 289 + 28 * static_cast<int>(i % 5)), CartCell(i))
            << i;
    EXPECT_EQ(std::vector<std::string>({"3 add cart error."}), m_pUi->m_Messages);
    // Twenty pieces at 10 each: the failed twenty-first add leaves the total untouched.
    EXPECT_EQ("200money", Text(Mall().GetCartTotalText()));
}

TEST_F(MallTest, CartPlacesDownTheFirstColumnAndRemovalKeepsTheOtherCells)
{
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kWide, 5, 20}});
    TCtUiMarket& m = Mall();
    ASSERT_TRUE(m.AddToCart(1, 1));
    ASSERT_TRUE(m.AddToCart(2, 5));
    ASSERT_TRUE(m.AddToCart(1, 1));
    // The wide item covers two rows and starts in row 1, so the next small one goes to row 3 of
    // the same column.
    EXPECT_EQ(std::make_pair(27, 289 + 28), CartCell(1));
    EXPECT_EQ(std::make_pair(27, 289 + 3 * 28), CartCell(2));
    ASSERT_NE(nullptr, m.GetCart()[1].pQuantity);
    EXPECT_EQ("5", Text(m.GetCart()[1].pQuantity));
    EXPECT_EQ(nullptr, m.GetCart()[0].pQuantity);
    // The total is 10 + 20 + 10. The quantity of 5 is only shown; the price belongs to the whole
    // entry and is not multiplied by it.
    EXPECT_EQ("40money", Text(m.GetCartTotalText()));

    // A double click on a cart icon takes that record out. The two others keep their cells and
    // only move up in the list, which is why the same places are now found at indexes 0 and 1.
    m.OnLDBClick(m.GetCart()[0].pIcon);
    ASSERT_EQ(2u, m.GetCart().size());
    EXPECT_EQ(std::make_pair(27, 289 + 28), CartCell(0));
    EXPECT_EQ(std::make_pair(27, 289 + 3 * 28), CartCell(1));
    EXPECT_EQ("30money", Text(m.GetCartTotalText()));
    ASSERT_TRUE(m.AddToCart(1, 1));
    // The new record goes to the end of the list but into the first free cell, the one the removed
    // item had left at the top.
    EXPECT_EQ(std::make_pair(27, 289), CartCell(2));
    // A product gone from the catalogue cannot be added.
    EXPECT_FALSE(m.AddToCart(99, 1));
    m.OnBuyDone();
    EXPECT_TRUE(m.GetCart().empty());
    EXPECT_EQ("0money", Text(m.GetCartTotalText()));
}

TEST_F(MallTest, BuyingChecksTheBalanceBeforeAnyRequest)
{
    Open();
    Catalogue({{1, kSmall, 1, 30}, {2, kWide, 1, 70}});
    TCtUiMarket& m = Mall();
    ASSERT_TRUE(m.AddToCart(1, 1));
    ASSERT_TRUE(m.AddToCart(2, 1));
    ASSERT_TRUE(m.AddToCart(1, 1));
    // The cart costs 30 + 70 + 30 = 130, so 129 is one short; 69 is likewise one short for the
    // single product at 70. Both refusals give a message and send nothing.
    Gold(129);
    m.BuyCart();
    Gold(69);
    Click(m, m.GetBuyButton(1));
    EXPECT_EQ(std::vector<std::string>({"3 Not enough money", "3 Not enough money"}), m_pUi->m_Messages);
    EXPECT_TRUE(m_Factory.m_Sent.empty());

    // A balance equal to the price is enough, and the request names the goods in cart order with
    // repeats kept.
    Gold(130);
    m.BuyCart();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(GoodsRequest(13845, {1, 2, 1}), m_Factory.m_Sent[0]);
    Gold(70);
    Click(m, m.GetBuyButton(1));
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    EXPECT_EQ(GoodsRequest(13845, {2}), m_Factory.m_Sent[1]);
}

TEST_F(MallTest, ACatalogueSwapCannotPushAPlacementOutOfTheGrid)
{
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kSmall, 1, 10}});
    TCtUiMarket& m = Mall();
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(m.AddToCart(1, 1));
    // The cart's id 1 is now a 3 x 4 item; the records keep the size they were placed with.
    Catalogue({{1, kBig, 1, 10}, {2, kSmall, 1, 10}});
    // One cell is left after 19 small items. The search must measure them by their recorded size,
    // since looked up again by id each would count as 3 by 4 cells.
    ASSERT_TRUE(m.AddToCart(2, 1));
    // The free cell is column 3, row 4, the last of the grid, at (111, 401).
    EXPECT_EQ(std::make_pair(27 + 3 * 28, 289 + 4 * 28), CartCell(19));
    EXPECT_FALSE(m.AddToCart(2, 1));
    int iColumn = -1, iRow = -1;
    EXPECT_FALSE(m.FindCartPlace(kBig, iColumn, iRow));
    // With the cart empty the same item fits at once, so the refusal before came from the lack of
    // room and not from the item itself.
    m.ClearCart();
    EXPECT_TRUE(m.FindCartPlace(kBig, iColumn, iRow));
    EXPECT_EQ(0, iColumn);
    EXPECT_EQ(0, iRow);
}

TEST_F(MallTest, AnItemWiderThanFourOrTallerThanFiveFitsNeitherGrid)
{
    Open();
    Catalogue({{1, kHuge, 1, 10}, {2, kLong, 1, 10}, {3, kSmall, 1, 10}});
    TCtUiMarket& m = Mall();
    EXPECT_FALSE(m.AddToCart(1, 1));
    EXPECT_FALSE(m.AddToCart(2, 1));
    EXPECT_TRUE(m.GetCart().empty());
    EXPECT_TRUE(m.AddToCart(3, 1));
    for (int iID : {1, 2})
    {
        // Item 3 would fit by itself, but one item that does not fit refuses the whole list, and
        // the window does not open with a part of it.
        Confirmed({3, iID}, 20);
        EXPECT_FALSE(Confirm().IsVisible()) << iID;
    }
    // Only the two confirmations have left a message: AddToCart reports its failure through its
    // return value alone.
    EXPECT_EQ(std::vector<std::string>({"3 Many buy items", "3 Many buy items"}), m_pUi->m_Messages);
}

TEST_F(MallTest, TheHistoryKeepsEightNewestFirstWithoutRepeats)
{
    Open();
    std::vector<Goods> v;
    // The count equals the id, so each pair in the history shows which purchase it came from.
    for (int i = 1; i <= 9; ++i)
        v.push_back({i, 8000 + i, i, 10});
    // Goods 10 sells the same item with the same count as goods 3, under another goods id.
    v.push_back({10, 8003, 3, 10});
    Catalogue(v);
    TCtUiMarket& m = Mall();
    for (int i = 1; i <= 9; ++i)
        m.AddBuyHistory(i);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs({{8009, 9}, {8008, 8}, {8007, 7}, {8006, 6}, {8005, 5}, {8004, 4}, {8003, 3}, {8002, 2}}),
              History());
    // The history knows entries by item, not by goods id, so this purchase moves 8003 to the front
    // instead of adding a second one, and the list keeps its eight entries.
    m.AddBuyHistory(10);
    EXPECT_EQ(Pairs({{8003, 3}, {8009, 9}, {8008, 8}, {8007, 7}, {8006, 6}, {8005, 5}, {8004, 4}, {8002, 2}}),
              History());
    // The history tab shows the entries still for sale with their price, the others by name and icon only.
    Catalogue({{1, kSmall, 1, 10}, {2, kWide, 2, 25}});
    // Both purchases have to be recorded while both goods are in the catalogue, because the item
    // number is found through the goods id. Only then is goods 1 taken off sale.
    m.AddBuyHistory(1);
    m.AddBuyHistory(2);
    Catalogue({{2, kWide, 2, 25}});
    Click(m, m.GetCategoryButton(TCtUiMarket::kHistoryCategory));
    EXPECT_EQ(2, m.GetProductID(0));
    EXPECT_TRUE(m.GetBuyButton(0)->IsVisible());
    // An entry no longer for sale has no goods id and gives 0, while its item number is still
    // known and provides the name and icon.
    EXPECT_EQ(0, m.GetProductID(1));
    EXPECT_EQ(kSmall, m.GetProductItemNo(1));
    ASSERT_NE(nullptr, m.GetItemIcon(1));
    EXPECT_FALSE(m.GetBuyButton(1)->IsVisible());
    EXPECT_FALSE(m.GetProductPrice(1)->IsVisible());
    DoubleClickSlot(1);
    EXPECT_EQ(std::vector<std::string>({"3 not buy now."}), m_pUi->m_Messages);
    DoubleClickSlot(0);
    EXPECT_EQ(1u, m.GetCart().size());
}

TEST_F(MallTest, ThePurchaseReplyEmptiesTheCartAndRecordsTheHistoryInTheUserConfiguration)
{
    TempFolder folder;
    const std::string sPath = folder.Path() + "/user.cfg";
    GUtConfiguration& config = m_pStage->Data().m_UserConfig;
    // The configuration is tied to a file before the mall opens, so that what the purchase records
    // can be read back from disk.
    ASSERT_TRUE(config.Create(GUtString(sPath.c_str())));
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kWide, 2, 20}, {3, kTall, 1, 30}});
    TCtUiMarket& m = Mall();
    ASSERT_TRUE(m.AddToCart(1, 1));
    // The list at the end of the reply is its length, 3, and the goods ids 1, 2 and 3. They are
    // recorded one after the other, so the last one, kTall, becomes the newest.
    Deliver(BitPacker()
                .PutTypeID(13852)
                .PutTypedInt(0, 32)
                .PutTypedInt(500, 32)
                .PutTypedInt(3, 32)
                .PutTypedInt(1, 32)
                .PutTypedInt(2, 32)
                .PutTypedInt(3, 32));
    EXPECT_TRUE(m.GetCart().empty());
    const std::vector<std::pair<int, int>> want = {{kTall, 1}, {kWide, 2}, {kSmall, 1}};
    EXPECT_EQ(want, History());

    // A fresh load of the written file gives the same list.
    GUtConfiguration fresh(TRUE);
    ASSERT_TRUE(fresh._Parse(GUtString(sPath.c_str())));
    ASSERT_TRUE(fresh.FindLabel(GUtString("MARKETHIS_0")));
    EXPECT_EQ(std::to_string(kTall), std::string(fresh.GetFirstParameter()->c_str()));
    // The labels are taken out of the live configuration first. The empty history that follows
    // proves that the list found after the next parse came from the file.
    for (int n = 0; n < 3; ++n)
        config.RemoveLabel(GUtString(("MARKETHIS_" + std::to_string(n)).c_str()));
    m.LoadBuyHistory();
    EXPECT_TRUE(History().empty());
    ASSERT_TRUE(config._Parse(GUtString(sPath.c_str())));
    m.LoadBuyHistory();
    EXPECT_EQ(want, History());
}

TEST_F(MallTest, AStoredItemZeroIsSkippedAndNoStaleItemStaysBehindTheList)
{
    TempFolder folder;
    const std::string sPath = folder.Path() + "/user.cfg";
    GUtConfiguration& config = m_pStage->Data().m_UserConfig;
    ASSERT_TRUE(config.Create(GUtString(sPath.c_str())));
    // Eight stored entries fill the history, and the third one holds item 0, as an empty place
    // does.
    for (int n = 0; n < 8; ++n)
    {
        const GUtString sLabel(("MARKETHIS_" + std::to_string(n)).c_str());
        config.AddLabel(sLabel);
        // AddParameter names no label of its own, so the label just added has to be looked up
        // first for the two parameters to go to it.
        config.FindLabel(sLabel);
        config.AddParameter(GUtString(n == 2 ? "0" : std::to_string(9000 + n).c_str()));
        config.AddParameter(GUtString("1"));
    }
    Open();
    EXPECT_EQ(7u, Mall().GetBuyHistory().size());
    // The entries behind the skipped one close up, so index 2 holds 9003.
    EXPECT_EQ(9003, Mall().GetBuyHistory()[2].iItemNo);
    Mall().CloseUi();

    GUtConfiguration fresh(TRUE);
    ASSERT_TRUE(fresh._Parse(GUtString(sPath.c_str())));
    for (int n = 0; n < 8; ++n)
    {
        ASSERT_TRUE(fresh.FindLabel(GUtString(("MARKETHIS_" + std::to_string(n)).c_str()))) << n;
        const int iItem = fresh.GetFirstParameter()->ToInteger();
        // The seven entries are stored closed up: labels 0 and 1 keep 9000 and 9001, labels 2 to 6
        // hold 9003 to 9007. Label 7 must be overwritten with 0, or its old 9007 would be loaded a
        // second time.
        EXPECT_EQ(n < 7 ? 9000 + n + (n >= 2 ? 1 : 0) : 0, iItem) << n;
    }
}

TEST_F(MallTest, TheConfirmationShowsTheConfirmedListModallyAndEveryCloseRestoresTheUi)
{
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kSmall, 3, 15}});
    TCtUiMarketBuyConfirm& c = Confirm();
    TCt3DControl* pControl = &m_pConfirm->m_Control;
    ASSERT_EQ(static_cast<TCtUiMarketBuyConfirm*>(m_pConfirm), &c);
    EXPECT_EQ((1024 - 222) / 2, c.LX());
    EXPECT_EQ("UiMarketBuyConfirm", std::string(c.UiName().c_str()));
    enum Way
    {
        kNo,
        kCloseButton,
        kMallCloses,
    };
    for (Way way : {kNo, kCloseButton, kMallCloses})
    {
        SCOPED_TRACE(way);
        Mall().ShowUi();
        // Nineteen pieces at 10 and one at 15 make the 205 passed as the price and fill all 20
        // cells.
        std::vector<int> ids(19, 1);
        ids.push_back(2);
        Confirmed(ids, 205);
        ASSERT_TRUE(c.IsVisible());
        EXPECT_EQ("all price : 205money", Text(c.GetTotalText()));
        // While the window is open it is the modal view, the UI is locked and picking in the 3D
        // control is off. All of this has to be undone on each way of closing, or the game would
        // stay without input.
        EXPECT_EQ(static_cast<GUiView*>(&c), GUiSystem::Modal());
        EXPECT_TRUE(m_pUi->IsLockMode());
        EXPECT_EQ(0, pControl->IsPickEnabled());
        EXPECT_FALSE(c.GetPopUpFrame()->IsVisible());
        ASSERT_EQ(20u, c.GetIcons().size());
        for (size_t i = 0; i < 20; ++i)
        {
            // The same four by five order as in the cart, from the corner (54, 27): index 19 is
            // column 3, row 4, at (138, 139).
            EXPECT_EQ(54 + 28 * static_cast<int>(i / 5), c.GetIcons()[i].pIcon->LX()) << i;
            EXPECT_EQ(27 + 28 * static_cast<int>(i % 5), c.GetIcons()[i].pIcon->LY()) << i;
        }
        ASSERT_NE(nullptr, c.GetIcons()[19].pQuantity);
        EXPECT_EQ("3", Text(c.GetIcons()[19].pQuantity));
        // The third way closes only the mall, and the confirmation has to go with it, since its
        // list belongs to that purchase.
        if (way == kNo)
            Click(c, c.GetNoButton());
        else if (way == kCloseButton)
            Click(c, c.GetCloseButton());
        else
            Mall().CloseUi();
        EXPECT_FALSE(c.IsVisible());
        EXPECT_FALSE(m_pUi->IsLockMode());
        EXPECT_EQ(1, pControl->IsPickEnabled());
        EXPECT_TRUE(c.GetIcons().empty());
    }
}

TEST_F(MallTest, TwentyOneCellsAreRefusedAndTheWindowStaysHidden)
{
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kNoRow, 1, 10}});
    // Twenty-one small items need one cell more than the grid has. The icons already placed must
    // be removed again and the UI must not be left locked.
    Confirmed(std::vector<int>(21, 1), 210);
    EXPECT_FALSE(Confirm().IsVisible());
    EXPECT_TRUE(Confirm().GetIcons().empty());
    EXPECT_FALSE(m_pUi->IsLockMode());
    // An item without a row is refused the same way.
    Confirmed({1, 2}, 20);
    EXPECT_FALSE(Confirm().IsVisible());
    EXPECT_EQ(std::vector<std::string>({"3 Many buy items", "3 Many buy items"}), m_pUi->m_Messages);
}

TEST_F(MallTest, YesOrdersTheConfirmedListAndTheNoticeShowsOnlyWhileHovered)
{
    Open();
    Catalogue({{1, kSmall, 1, 10}, {2, kWide, 1, 15}});
    TCtUiMarketBuyConfirm& c = Confirm();
    Click(c, c.GetYesButton());
    EXPECT_TRUE(m_Factory.m_Sent.empty()) << "hidden, it takes no click";
    // The order differs from the catalogue's, so the request checked at the end shows that the
    // confirmed list is sent as it came. The cart is empty throughout and plays no part.
    Confirmed({2, 1}, 25);
    c.OnMouseIn(c.GetNoticeLink());
    EXPECT_TRUE(c.GetPopUpFrame()->IsVisible());
    EXPECT_TRUE(c.GetNoticeBoard()->IsVisible());
    EXPECT_EQ(206, c.GetPopUpFrame()->LX());
    EXPECT_EQ(10, c.GetNoticeBoard()->CurMessageSize());
    c.OnMouseOut(c.GetNoticeLink());
    EXPECT_FALSE(c.GetPopUpFrame()->IsVisible());

    Click(c, c.GetYesButton());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(GoodsRequest(13849, {2, 1}), m_Factory.m_Sent[0]);
    EXPECT_FALSE(c.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
}

TEST_F(MallTest, TheMallTakesNoClickWhileTheConfirmationIsOpenOrMissing)
{
    Open();
    // Seventeen products give three pages, so a next page exists and only the open confirmation
    // can be what holds the click back.
    Catalogue(Smalls(17));
    TCtUiMarket& m = Mall();
    Confirmed({1}, 10);
    ASSERT_TRUE(Confirm().IsVisible());
    Click(m, m.GetNextPageButton());
    Click(m, m.GetCategoryButton(1));
    Click(m, m.GetTypeSortButton());
    EXPECT_EQ(0, m.GetPage());
    EXPECT_EQ(0, m.GetCategory());
    EXPECT_EQ(0, m.GetTypeSort());
    Click(Confirm(), Confirm().GetNoButton());
    // The same click works as soon as the confirmation is closed, so the refusal did not outlast
    // the window.
    Click(m, m.GetNextPageButton());
    EXPECT_EQ(1, m.GetPage());

    // A mall outside the UI system has no confirmation to ask.
    TCtUiMarket alone(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
    alone.ShowUi();
    // The page text shows that this mall has the catalogue and a next page, so the click is not
    // ignored for lack of one.
    ASSERT_EQ("1/3", Text(alone.GetPageText()));
    Click(alone, alone.GetNextPageButton());
    EXPECT_EQ(0, alone.GetPage());
}

TEST_F(MallTest, AConfirmRequestLongerThanItsMessageIsRefusedBeforeSending)
{
    Market().RequestBuyItemConfirm(std::vector<int>(21, 1));
    // The message holds 21 ids, one more than the 20 cells of the cart. The mall is not opened
    // here, so the sent list starts empty.
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(GoodsRequest(13845, std::vector<int>(21, 1)), m_Factory.m_Sent[0]);
    Market().RequestBuyItemConfirm(std::vector<int>(22, 1));
    // The count is still 1: the 22 ids are refused as a whole and not cut down to the 21 that
    // would fit.
    EXPECT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(std::vector<std::string>({"3 Many buy items"}), m_pUi->m_Messages);
}

TEST_F(MallTest, TheGiftFramesShowOnlyTheirCentredBackground)
{
    struct Case
    {
        int iID, iHeight;
        const char* pImage;
    };
    // With a width of 314 both frames start at x = 355; the heights 158 and 190 put them at y =
    // 305 and y = 289.
    for (const Case& c : {Case{23, 158, "uigiftlayer00314x158"}, Case{24, 190, "uigiftlayer02314x190"}})
    {
        TCtUiBase* p = m_pUi->Get(c.iID);
        ASSERT_NE(nullptr, p);
        // The two casts give pointers to different classes, so both are turned into void pointers
        // to give the conditional one type; only null or not null matters here.
        EXPECT_NE(nullptr, c.iID == 23 ? static_cast<void*>(dynamic_cast<TCtUiMarketGiftDialog*>(p))
                                       : static_cast<void*>(dynamic_cast<TCtUiMarketRecvGiftDialog*>(p)));
        EXPECT_EQ((1024 - 314) / 2, p->LX());
        EXPECT_EQ((768 - c.iHeight) / 2, p->LY());
        EXPECT_EQ(c.iHeight, p->Height());
        EXPECT_EQ(c.pImage, std::string(p->GetImageName().c_str()));
        EXPECT_EQ(nullptr, p->_FirstChild());
        EXPECT_TRUE(p->UiName().IsEmpty());
        EXPECT_FALSE(p->IsVisible());
        p->ShowUi();
        EXPECT_TRUE(p->IsVisible());
        p->CloseUi();
        EXPECT_FALSE(p->IsVisible());
    }
}
