// The item mall inside a real game stage against the test server in its own process: opening it asks for
// the balance and the catalogue, the catalogue fills the first page, a product's buy button asks the server
// to price it, the server's confirmation opens the purchase window and its Yes orders the list; the two
// gift frames show through the screen base.
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HexText.h"
#include "support/ItemRows.h"
#include "support/MarketScreenFixtures.h"
#include "support/PlayersWithoutData.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The item id joins the product in the catalogue to the row in the item table; the goods number is
// what the client's requests carry. Both are used in the replies and in the checks, so they have
// to stay the same throughout.
constexpr int kItem = 7001;
constexpr int kGoods = 5;

// Scripts the mall's side of the talk as three fixed replies. The server does not work out a price
// or a balance; it sends each prepared payload when the matching request arrives.
class MarketServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // A scenario is plain text, so the packed payload is written as hex. The 1000 is the
        // balance that GetGold has to return later.
        const std::string sGold = HexText(BitPacker().PutTypeID(13842).PutTypedInt(0, 32).PutTypedInt(1000, 32).LinkPayload());
        // One product only: goods 5, item 7001, price 100. That is why the page text reads 1/1.
        const std::string sGoods = HexText(qmtest::MallCatalogueReply({{kGoods, kItem, 1, 100}}).LinkPayload());
        // Repeats the goods number and the price of the catalogue. The price takes 15 bits here,
        // not 32, and a field of that width holds at most 32767.
        const std::string sConfirm = HexText(BitPacker()
                                                 .PutTypeID(13848)
                                                 .PutTypedInt(0, 32)
                                                 .PutTypedInt(1, 32)
                                                 .PutTypedInt(kGoods, 32)
                                                 .PutTypedInt(100, 15)
                                                 .LinkPayload());
        // Each tradereply line names the request it answers: 13839 gets the balance, 13843 the
        // catalogue and 13845 the confirmation.
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "tradereply 13839 " + sGold +
                                      "\ntradereply 13843 " + sGoods + "\ntradereply 13845 " + sConfirm + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        // The catalogue names item 7001, so the item table needs a row for it, with a size and an
        // icon. The row data is freed when SetUp ends, after LoadTable has read it.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kItem).Set("m_iWidth", 1).Set("m_iHeight", 1).Set("m_sIconName", "small")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
    }
    // Swaps in a player system that works without data files; the mall needs no players.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST_F(MarketServerTest, TheMallBuysAProductThroughTheServersConfirmation)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    // The cast gives null both for a missing screen and for one of another type, so the asserts
    // below cover either case.
    auto* pMall = dynamic_cast<TCtUiMarket*>(pStage->GetUISystem()->Get(TCtUiMarket::kScreenID));
    auto* pConfirm =
        dynamic_cast<TCtUiMarketBuyConfirm*>(pStage->GetUISystem()->Get(TCtUiMarketBuyConfirm::kScreenID));
    ASSERT_NE(nullptr, pMall);
    ASSERT_NE(nullptr, pConfirm);
    ASSERT_NE(nullptr, pStage->GetMarketSystem());

    // First the link to the region, with no stage to run, then the stage until it is ready; only
    // after that is the mall opened.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    pMall->ShowUi();
    ASSERT_TRUE(pMall->IsVisible());
    // ShowUi has only sent the requests. The first slot gets its product when the catalogue reply
    // has been handled, so the test runs the stage until then.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pMall->GetProductID(0) == kGoods; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 13839"));
    EXPECT_TRUE(Seen("region recv 13843"));
    EXPECT_EQ("1/1", std::string(pMall->GetPageText()->Text().c_str()));
    // The balance comes in a reply of its own, so it is waited for separately and not taken to be
    // there with the catalogue.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pStage->GetMarketSystem()->GetGold() == 1000; }));

    // The click only asks for a price. The purchase window stays closed until the server's
    // confirmation arrives, with one product at 100 as the total.
    pMall->OnLClick(pMall->GetBuyButton(0));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pConfirm->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 13845 goods=5"));
    ASSERT_EQ(1u, pConfirm->GetIcons().size());
    EXPECT_EQ("all price : 100money", std::string(pConfirm->GetTotalText()->Text().c_str()));

    // Yes closes the window at once, without waiting for an answer; the order that reaches the
    // server names goods 5 again.
    pConfirm->OnLClick(pConfirm->GetYesButton());
    EXPECT_FALSE(pConfirm->IsVisible());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 13849 goods=5"); }))
        << ::testing::PrintToString(m_Seen);

    // The casts give both ids the same type, which a braced list in a range loop needs.
    for (int iID : {static_cast<int>(TCtUiMarketGiftDialog::kScreenID), static_cast<int>(TCtUiMarketRecvGiftDialog::kScreenID)})
    {
        TCtUiBase* pFrame = pStage->GetUISystem()->Get(iID);
        ASSERT_NE(nullptr, pFrame) << iID;
        pFrame->ShowUi();
        EXPECT_TRUE(pFrame->IsVisible()) << iID;
        // Centred on the 800 by 600 screen: (800 - 314) / 2 puts the left edge at 243. The height
        // is taken from the frame itself, so only the centring is checked there.
        EXPECT_EQ((800 - 314) / 2, pFrame->LX()) << iID;
        EXPECT_EQ((600 - pFrame->Height()) / 2, pFrame->LY()) << iID;
        EXPECT_EQ(nullptr, pFrame->_FirstChild()) << iID;
    }
}
