// The NPC trade and player shop screens inside a real game stage against the test server in its own
// process: the region's NPC trade opens the trade window, a buy reaches it by field and its answer ends the
// waiting; a listing of another player's buy shop opens the shop window, where a dropped piece is sold once
// until the sell result comes back.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "KLib/UI/GUiTouch.h"
#include "support/GlUiWorld.h"
#include "support/HexText.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
const int kOwnID = 5002;
const int kHerb = 1; // the test server's shop offers are item number 1
// Differs from kOwnID, so the listing belongs to another player and the window opens as a
// visitor's.
const int kBuyShopOwner = 4242;

// The own player's data is not awaited; the NPC the region names is known by name only; no model is needed for the window.
class KnownNpcTrade : public TCtTradeSystem
{
  public:
    using TCtTradeSystem::TCtTradeSystem;

  protected:
    BOOL _FindNPC(int, TCtCreature*& pCreature, GUtString& sName) override
    {
        pCreature = nullptr;
        sName = "Smith";
        return TRUE;
    }
    // Every sale list sells the one item.
    const int32_t* _SaleList(int) override { return m_aiSale; }

  private:
    // Only the first entry is given; the language sets the rest to 0. The trade window is expected
    // to make one cell of this list.
    int32_t m_aiSale[TIsSaleListTableEntry::ITEM_NUM] = {kHerb};
};

class KnownNpcFactory : public qmtest::PlayersWithoutDataFactory
{
  public:
    // Only the trade system is replaced here; the other systems come from the base factory.
    TCtTradeSystem* CreateTradeSystem(TCtClient* p) override { return new KnownNpcTrade(p); }
};

std::string Hex(const BitPacker& p)
{
    return HexText(p.LinkPayload());
}

class TradeScreensNetTest : public qmtest::StageServerTest
{
  protected:
    // Stands in for SetUp because each test brings its own scenario lines. The order matters: the
    // UI world, the resolution and the item table are in place before the stage is built, and the
    // screens are looked up before the network runs. It returns void because the ASSERT macros
    // need that.
    void Start(const std::string& sLines)
    {
        ASSERT_TRUE(m_World.Start(800, 600, &qmtest::RecordingRenderSystem));
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        // Item 1 stacks to 20, so the two pieces bought in the trade test fit in one stack.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kHerb).Set("m_sName", "Herb").Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iCost", 10)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + sLines;
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        TCtGameUiSystem* pUI = m_pStage->GetUISystem();
        ASSERT_NE(nullptr, pUI);
        m_pTrade = dynamic_cast<TCtUiTradeNPC*>(pUI->Get(TCtUiTradeNPC::kScreenID));
        m_pShop = dynamic_cast<TCtUiShop*>(pUI->Get(TCtUiShop::kScreenID));
        m_pInventory = dynamic_cast<TCtUiItem*>(pUI->Get(TCTGAMEUISYSTEM_ITEM));
        ASSERT_TRUE(m_pTrade && m_pShop && m_pInventory);
        // The region link is awaited without the stage, then the stage runs until it is ready and
        // its backpack has arrived, so a test may add items afterwards.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return m_pStage->IsClientReady() && BackpackIn(*m_pStage); }))
            << ::testing::PrintToString(m_Seen);
    }
    // Takes things down in the reverse of Start: the stage goes first, while the client and the UI
    // world still exist, then the server side, then the world. The global resolution is put back
    // so that later tests find it unchanged.
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        m_World.Stop();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    // Counts whole lines, repeats included, which is how the tests prove that a message went out
    // exactly once.
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }

    qmtest::GlUiWorld m_World;
    // Read when the fixture is constructed, before Start overwrites the globals.
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
    KnownNpcFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtUiTradeNPC* m_pTrade = nullptr;
    TCtUiShop* m_pShop = nullptr;
    TCtUiItem* m_pInventory = nullptr;
};
} // namespace

TEST_F(TradeScreensNetTest, TheRegionsNpcTradeOpensTheWindowAndABuyIsAnswered)
{
    // Each Put gives a value and its width in bits. The 12 in the opening message is the trade id,
    // which the client must send back: it returns as "trade=12" in the buy and in the closing
    // line. The reply to 12939 names item 1 and a count of 2, matching the buy made below.
    Start("tradesend 0 " + Hex(BitPacker().PutTypeID(12938).Put(12, 12).Put(9, 16).Put(555, 25).Put(1, 4)) + "\n" +
          "tradereply 12939 " + Hex(BitPacker().PutTypeID(12941).Put(kHerb, 16).Put(2, 14).Put(300, 32)) + "\n");
    ASSERT_TRUE(Run([&] { return (bool)m_pTrade->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(TCtUiTradeNPC::kBuy, m_pTrade->GetTradeType());
    EXPECT_EQ(1, m_pStage->Get3DControl()->GetLockReasons().count(GUtString("TCTUITRADE")));
    ASSERT_EQ(1u, m_pTrade->GetCells().size());
    // Choosing the cell selects the herb, OnNumOK gives the count of 2, and the OK touch sends the
    // buy.
    m_pTrade->OnLClick(m_pTrade->GetCells()[0].pView);
    m_pTrade->OnNumOK(2, nullptr);
    m_pTrade->OnLClick(m_pTrade->GetOKTouch());
    // The stage has not run since the click, so the window is waiting before any answer can have
    // arrived. The scripted 12941 ends the wait.
    EXPECT_TRUE(m_pTrade->IsWaiting());
    ASSERT_TRUE(Run([&] { return !m_pTrade->IsWaiting(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12939 trade=12 item=1 count=2"));
    // The answer rebuilt the page: the selection is gone.
    EXPECT_EQ(0, m_pTrade->GetSelectItem());
    // Closing is reported to the region with the trade id, and the lock reason taken on opening is
    // dropped.
    m_pTrade->CloseUi();
    ASSERT_TRUE(Run([&] { return Count("region recv 12945 trade=12") == 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0, m_pStage->Get3DControl()->GetLockReasons().count(GUtString("TCTUITRADE")));
}

TEST_F(TradeScreensNetTest, AVisitorSellsADroppedPieceOnceUntilTheSellResult)
{
    // The scenario's reply line sends this same result for each 12822 the server receives, so the
    // second sale at the end is answered too.
    TSsMsgSellResult result;
    result.m_iResult = 0;
    result.m_iCount = 1;
    result.m_sItemName = "Herb";
    Start("shoplisting 0 " + std::to_string(kBuyShopOwner) + " 0 1 Wanted 1:3x25\n" + "reply 12822 " +
          HexText(WriteLinkPayload(result)) + "\n");
    ASSERT_TRUE(Run([&] { return (bool)m_pShop->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(TCtUiShop::kVisitBuy, m_pShop->GetMode());
    EXPECT_EQ(1, m_pStage->Get3DControl()->GetLockReasons().count(GUtString("露店")));

    // The unique id 9100 is what the sale must carry as "itemid=9100"; the owner id makes it the
    // own player's piece.
    TIsItemRecord herb;
    herb.m_iOwnerOID = kOwnID;
    herb.m_iUniqueID = 9100;
    herb.m_iItemNo = kHerb;
    herb.m_iCount = 1;
    m_pStage->GetItemSystem()->GetInventory().push_back(herb);
    m_pInventory->BackpackOnOffSwitch();
    GUiWindow* pBackpack = m_pInventory->FindPage(kOwnID, TCtUiItem::kBackpack);
    ASSERT_NE(nullptr, pBackpack);
    GUiDragInfo info(pBackpack, nullptr, herb.m_iUniqueID, kHerb, 1, 0);
    // Both drops happen without a run between them, so no answer can have come in: the first is
    // taken (1) and the second is refused (0) while the reply is outstanding.
    EXPECT_EQ(1, m_pShop->OnDragReceive(nullptr, info));
    EXPECT_EQ(0, m_pShop->OnDragReceive(nullptr, info));
    ASSERT_TRUE(Run([&] { return m_pShop->GetWaitReply() == 0; })) << ::testing::PrintToString(m_Seen);
    const std::string sSale = "region recv 12822 owner=" + std::to_string(kBuyShopOwner) + " itemid=9100 count=1";
    // A count of 1 shows that the refused drop sent nothing.
    EXPECT_EQ(1, Count(sSale));
    // Once answered the next drop goes out again.
    EXPECT_EQ(1, m_pShop->OnDragReceive(nullptr, info));
    // The count covers the whole test, so 2 means one further sale after the first.
    ASSERT_TRUE(Run([&] { return Count(sSale) == 2; })) << ::testing::PrintToString(m_Seen);
}
