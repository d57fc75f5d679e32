// The warehouse and its receive confirmation over the game stage's real screens and a real pay bank
// system fed with packed replies: pages of 15, the sort, the confirmation that names the listed item only,
// the over-count notice, and the tabs that leave for the fortune box and the market.
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/PayScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands for the market: notes whether the warehouse and its confirmation were still open when it opened.
class MarketProbe : public TCtUiBase
{
  public:
    explicit MarketProbe(TCtGameUiSystem* pUi)
        : TCtUiBase(0, 0, 40, 40, GUtString(""), GUiColor(255, 0, 255), TRUE, FALSE, pUi), m_pUi(pUi)
    {
    }
    // Runs while the probe is being opened, the one moment that shows the order. After the click
    // both screens are closed, whichever went first.
    void OnUiOpen() override
    {
        m_bBankOpenAtOpen = m_pUi->Get(TCtUiPayBank::kScreenID)->IsVisible() ||
                            m_pUi->Get(TCtUiPayBankConfirm::kScreenID)->IsVisible();
        Visible(TRUE, TRUE);
    }
    TCtGameUiSystem* m_pUi;
    // Starts true, so a probe that is never opened fails the final check as well.
    bool m_bBankOpenAtOpen = true;
};

class PayBankScreenTest : public qmtest::PayScreenTest
{
  protected:
    // The maker must be registered before the screens are built, or the probe would not take the
    // market's place. It also keeps the pointer for the tests.
    void BeforeScreens() override
    {
        PayScreenTest::BeforeScreens();
        m_pUi->m_Makers[TCtUiPayBank::kMarketScreen] = [this](TCtGameUiSystem* p) { return m_pMarket = new MarketProbe(p); };
    }
    TCtUiPayBank& Bank() { return *Screen<TCtUiPayBank>(TCtUiPayBank::kScreenID); }
    TCtUiPayBankConfirm& Confirm() { return *Screen<TCtUiPayBankConfirm>(TCtUiPayBankConfirm::kScreenID); }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    // The warehouse open with n rings, ids 100 up, sort values 0 up.
    void OpenWith(int n, int iTotal = -1)
    {
        // Opening empties the list and asks for a new one, so the reply has to be fed afterwards.
        Bank().ShowUi();
        std::vector<Entry> v;
        for (int i = 0; i < n; ++i)
            v.push_back({kRing, 100 + i, 1, i});
        // A negative total means the list is complete. A larger one, such as 40 for 30 entries,
        // announces more than is delivered.
        BankList(iTotal < 0 ? n : iTotal, v);
        // Drops the list request sent by opening, so tests see only what they trigger themselves.
        m_Factory.m_Sent.clear();
    }
    // The entry id goes in as a plain 32-bit value, without the typed form the money bank's
    // requests use.
    static std::vector<unsigned char> Request(int iType, int iEntryId)
    {
        return BitPacker().PutTypeID(iType).Put(static_cast<uint32_t>(iEntryId), 32).LinkPayload();
    }
    MarketProbe* m_pMarket = nullptr;
};
} // namespace

TEST_F(PayBankScreenTest, ItOpensLeftOfCentreAndAsksForTheList)
{
    TCtUiPayBank& b = Bank();
    EXPECT_EQ("UiPayBank", std::string(b.UiName().c_str()));
    EXPECT_EQ("UiPayBank", std::string(Confirm().UiName().c_str()));
    EXPECT_EQ((1024 - 764) / 2, b.LX());
    EXPECT_EQ((768 - 375) / 2, b.LY());
    EXPECT_EQ((1024 - 206) / 2, Confirm().LX());
    EXPECT_EQ((768 - 115) / 2, Confirm().LY());
    EXPECT_FALSE(b.IsVisible());
    EXPECT_FALSE(Confirm().IsVisible());
    const int xs[] = {26, 60, 129, 163};
    const GUiTouch* pages[] = {b.GetFirstPage(), b.GetPrevPage(), b.GetNextPage(), b.GetLastPage()};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(xs[i], pages[i]->LX()) << i;
    // Row 14 is the last of the 15 on a page: 27 + 20 * 14 = 307.
    EXPECT_EQ(27 + 20 * 14, b.GetRow(14)->LY());

    b.ShowUi();
    EXPECT_TRUE(b.IsVisible());
    // The warehouse itself does not lock the stage; its confirmation and the short-list notice do.
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(std::vector<std::vector<unsigned char>>{BitPacker().PutTypeID(14613).LinkPayload()}, m_Factory.m_Sent);
    // An empty list: no rows, nothing sent on a row click.
    m_Factory.m_Sent.clear();
    b.OnLClick(b.GetRow(0));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    // Page numbers are unsigned and start at 0, so an empty list must give 0 and not wrap below
    // it.
    EXPECT_EQ(0u, b.LastPage());
}

// The page count rounds up: 15 entries fill one page and show no page text, 16 need two, 31 need
// three.
TEST_F(PayBankScreenTest, FifteenEntriesMakeOnePageAndSixteenTwo)
{
    const struct
    {
        int n;
        bool bPageText;
        const char* pText;
    } cases[] = {{15, false, ""}, {16, true, "1 / 2"}, {31, true, "1 / 3"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        OpenWith(c.n);
        TCtUiPayBank& b = Bank();
        EXPECT_TRUE(b.IsListReady());
        EXPECT_EQ(0u, b.GetPage());
        EXPECT_EQ(c.bPageText, b.GetPageText()->IsVisible() != FALSE);
        if (c.bPageText)
            EXPECT_EQ(c.pText, Text(b.GetPageText()));
        // Largest sort value first.
        EXPECT_EQ(100 + c.n - 1, b.GetItemList().front().m_iSerial);
        EXPECT_EQ("Ring", Text(b.GetRow(0)));
        // Closing makes the next OpenWith a fresh opening that starts with an empty list on page
        // 0.
        b.CloseUi();
    }
}

// With 16 entries page 0 holds ids 115 down to 101 and page 1 only id 100. Previous on the first
// page and next on the last leave the page unchanged.
TEST_F(PayBankScreenTest, PageButtonsMoveWithinTheListAndReceivingTheLastPagesOnlyEntryGoesBack)
{
    OpenWith(16);
    TCtUiPayBank& b = Bank();
    b.OnLClick(b.GetPrevPage());
    EXPECT_EQ(0u, b.GetPage());
    b.OnLClick(b.GetNextPage());
    EXPECT_EQ(1u, b.GetPage());
    EXPECT_EQ("2 / 2", Text(b.GetPageText()));
    EXPECT_EQ("Ring", Text(b.GetRow(0)));
    // Rows past the end of the list must be blanked, or they would still show page 0's names.
    EXPECT_EQ("", Text(b.GetRow(1)));
    b.OnLClick(b.GetNextPage());
    EXPECT_EQ(1u, b.GetPage());
    b.OnLClick(b.GetFirstPage());
    EXPECT_EQ(0u, b.GetPage());
    b.OnLClick(b.GetLastPage());
    EXPECT_EQ(1u, b.GetPage());

    // Page 2's only entry (sort value 0, id 100) is received.
    m_pUi->m_Messages.clear();
    BankItemReply(14618, kRing, 100);
    EXPECT_EQ(std::vector<std::string>{"3 Ring Has received."}, m_pUi->m_Messages);
    EXPECT_EQ(15u, b.GetItemList().size());
    // Fifteen entries are left, so page 1 no longer exists and the view falls back to page 0, with
    // row 14 filled again.
    EXPECT_EQ(0u, b.GetPage());
    EXPECT_FALSE(b.GetPageText()->IsVisible());
    EXPECT_EQ("Ring", Text(b.GetRow(14)));

    // Reopening asks again and starts on page 0 with an empty list.
    b.CloseUi();
    b.ShowUi();
    EXPECT_TRUE(b.GetItemList().empty());
    EXPECT_FALSE(b.IsListReady());
    EXPECT_EQ(std::vector<std::vector<unsigned char>>{BitPacker().PutTypeID(14613).LinkPayload()}, m_Factory.m_Sent);
}

TEST_F(PayBankScreenTest, ARowAsksForItsConfirmationWhichNamesTheListedItemWithItsCount)
{
    Bank().ShowUi();
    // Sort values 9, 1 and 0 put the helm in row 0, the rings in row 1 and the entry without a
    // known item in row 2.
    BankList(2, {{kHelm, 501, 1, 9}, {kRing, 502, 4, 1}, {kMissing, 503, 1, 0}});
    m_Factory.m_Sent.clear();
    TCtUiPayBank& b = Bank();
    EXPECT_EQ("Helm", Text(b.GetRow(0)));
    // A row adds the count only above one, while the confirmation writes it even for a single
    // item, as in "Helmx1".
    EXPECT_EQ("Ringx4", Text(b.GetRow(1)));
    EXPECT_EQ("", Text(b.GetRow(2)));
    b.OnLClick(b.GetRow(0));
    b.OnLClick(b.GetRow(2)); // no item row: still asked
    EXPECT_EQ(std::vector<std::vector<unsigned char>>({Request(14615, 501), Request(14615, 503)}), m_Factory.m_Sent);

    // Clicking a row only asks. It is this reply that opens the confirmation and gives it the
    // entry id.
    BankItemReply(14616, kHelm, 501);
    TCtUiPayBankConfirm& c = Confirm();
    ASSERT_TRUE(c.IsVisible());
    EXPECT_EQ("Helmx1", Text(c.GetLine(0)));
    EXPECT_EQ("Will receive this item.", Text(c.GetLine(1)));
    EXPECT_EQ("Are you sure?", Text(c.GetLine(2)));
    EXPECT_EQ(501, c.GetEntryId());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(static_cast<GUiView*>(&c), GUiSystem::Modal());

    m_Factory.m_Sent.clear();
    c.OnLClick(c.GetYesButton());
    EXPECT_EQ(std::vector<std::vector<unsigned char>>{Request(14617, 501)}, m_Factory.m_Sent);
    EXPECT_FALSE(c.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    // The id returns to 0 on closing, so no earlier entry stays behind in the hidden confirmation.
    EXPECT_EQ(0, c.GetEntryId());

    BankItemReply(14616, kRing, 502);
    m_Factory.m_Sent.clear();
    c.OnLClick(c.GetNoButton());
    EXPECT_FALSE(c.IsVisible());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
}

// Item and entry must both match the list. Entry 501 exists but is a helm, not a ring; 999 is not
// listed; 503 is neither listed nor a known item.
TEST_F(PayBankScreenTest, AConfirmationForAnotherItemThanTheListedOneClosesItself)
{
    Bank().ShowUi();
    BankList(2, {{kHelm, 501, 1, 9}, {kRing, 502, 4, 1}});
    const struct
    {
        int iItemNo, iEntryId;
    } cases[] = {{kRing, 501}, {kHelm, 999}, {kMissing, 503}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.iEntryId);
        // A valid confirmation is opened first, so the checks prove that its window, id 501 and
        // lock are all gone after the mismatch.
        BankItemReply(14616, kHelm, 501);
        ASSERT_TRUE(Confirm().IsVisible());
        // A later reply replaces the open one: the system closes it first.
        BankItemReply(14616, k.iItemNo, k.iEntryId);
        EXPECT_FALSE(Confirm().IsVisible());
        EXPECT_EQ(0, Confirm().GetEntryId());
        EXPECT_FALSE(m_pUi->IsLockMode());
    }
}

TEST_F(PayBankScreenTest, AShortListOpensOverItemNumModalUntilItsOK)
{
    // Thirty entries arrive for an announced total of 40. The notice opens, yet the entries
    // received are still listed.
    OpenWith(30, 40);
    auto* pDialog = Screen<TCtUiCommonDialog>(TCtUiPayBank::kCommonDialogScreen);
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_EQ(30u, Bank().GetItemList().size());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(static_cast<GUiView*>(pDialog), GUiSystem::Modal());
    pDialog->OnLClick(pDialog->GetOK());
    EXPECT_FALSE(pDialog->IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

TEST_F(PayBankScreenTest, TheTabsCloseTheWarehouseAndItsConfirmationBeforeTheOtherScreenOpens)
{
    ASSERT_NE(nullptr, m_pMarket);
    for (bool bMarket : {true, false})
    {
        SCOPED_TRACE(bMarket);
        OpenWith(2);
        BankItemReply(14616, kRing, 100);
        ASSERT_TRUE(Confirm().IsVisible());
        TCtUiPayBank& b = Bank();
        // Either tab has to close both screens and drop the list, even with a confirmation
        // pending.
        b.OnLClick(bMarket ? b.GetMarketTab() : b.GetFortuneTab());
        EXPECT_FALSE(b.IsVisible());
        EXPECT_FALSE(Confirm().IsVisible());
        EXPECT_TRUE(b.GetItemList().empty());
        TCtUiBase* pOther = bMarket ? static_cast<TCtUiBase*>(m_pMarket)
                                    : static_cast<TCtUiBase*>(Screen<TCtUiFortune>(TCtUiFortune::kScreenID));
        EXPECT_TRUE(pOther->IsVisible());
        // Closes the other screen so that the second round starts with just the warehouse.
        pOther->CloseUi();
    }
    // Only the market round writes this flag, as the fortune box is the real screen and records
    // nothing.
    EXPECT_FALSE(m_pMarket->m_bBankOpenAtOpen);
}
