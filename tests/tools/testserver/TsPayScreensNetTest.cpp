// The warehouse and the fortune box inside a real game stage against the test server in its own process:
// the warehouse's list, confirmation and hand-over go out as the region records them and come back as its
// trade lines; the fortune box's kinds, prizes and draw likewise, and the reveal counts the need item left
// in the backpack.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HexText.h"
#include "support/ItemRows.h"
#include "support/PlayersWithoutData.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int kOwnID = 5002;
// These numbers tie the fixture together: each one has a row in the item table loaded by SetUp,
// and the scripted answers carry the same numbers, which is how a 16-bit number in a payload
// becomes a name on a screen.
const int kStone = 7001;
const int kRing = 7002;
const int kHelm = 7003;

// Turns a packed answer into hex text, because the scenario is plain text and a tradereply line
// carries its payload as hex digits.
std::string Hex(const BitPacker& p)
{
    return HexText(p.LinkPayload());
}

// The stage's UI; the board's lines are kept as "text (kind)".
class BoardUi : public TCtGameUiSystem
{
  public:
    using TCtGameUiSystem::TCtGameUiSystem;
    // The line is recorded before the base class handles it, so the board still behaves as in the
    // game. A text "Helm Has received." of kind 3 is kept as "Helm Has received. (3)".
    int AddMessage(const GUtString& sText, int iType) override
    {
        m_vLines.push_back(std::string(sText.c_str()) + " (" + std::to_string(iType) + ")");
        return TCtGameUiSystem::AddMessage(sText, iType);
    }
    std::vector<std::string> m_vLines;
};

class PayScreensServerTest : public qmtest::StageServerTest
{
  protected:
    // StartStage receives this factory before the stage is constructed. It keeps a second pointer
    // to the UI it returns, so that the tests can reach the screens and the recorded lines; the
    // fixture itself never deletes that UI.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
        TCtGameUiSystem* CreateUiSystem(TCtGameStage* pStage, int iWidth, int iHeight) override
        {
            return m_pUi = new BoardUi(pStage, iWidth, iHeight);
        }
        BoardUi* m_pUi = nullptr;
    } m_Factory;

    void SetUp() override
    {
        BitPacker list = BitPacker().PutTypeID(14614).Put(2, 32).Put(0, 32).Put(2, 32);
        // An entry is the item number in 16 bits, its serial in 32, the count in 11 and one more
        // 32-bit value. Helm is sent first and Ring second, yet the screen is expected to show
        // Ring in row 0, so rows do not follow the order of arrival.
        list.Put(kHelm, 16).Put(501, 32).Put(1, 11).Put(5, 32);
        list.Put(kRing, 16).Put(502, 32).Put(2, 11).Put(9, 32);
        // The confirmation and the hand-over both name the Helm with serial 501, the entry clicked
        // in the warehouse test. The answers are written in advance, so a test that clicks the
        // Ring would need other payloads here.
        const BitPacker confirm = BitPacker().PutTypeID(14616).Put(0, 32).Put(kHelm, 16).Put(501, 32);
        const BitPacker received = BitPacker().PutTypeID(14618).Put(0, 32).Put(kHelm, 16).Put(501, 32);
        // The fortune messages are packed with the typed writers, unlike the warehouse ones above,
        // and the two must not be mixed. The item named here is the Stone, which the fortune test
        // puts in the backpack.
        const BitPacker kinds = BitPacker()
                                    .PutTypeID(14745)
                                    .PutTypedInt(0, 4)
                                    .PutTypedInt(1, 3)
                                    .PutTypedInt(0, 3)
                                    .PutTypedString("Gold")
                                    .PutTypedInt(kStone, 16)
                                    .PutTypedInt(2, 11);
        // The 32-bit value 7 is the prize list's version: the first request goes out with
        // version=0, and the later draw request must repeat the 7 learned from this answer.
        const BitPacker prizes = BitPacker()
                                     .PutTypeID(14749)
                                     .PutTypedInt(0, 4)
                                     .PutTypedInt(0, 3)
                                     .PutTypedInt(7, 32)
                                     .PutTypedInt(1, 8)
                                     .PutTypedInt(1, 8)
                                     .PutTypedInt(kRing, 16)
                                     .PutTypedInt(1, 11);
        const BitPacker prize = BitPacker()
                                    .PutTypeID(14753)
                                    .PutTypedInt(0, 4)
                                    .PutTypedInt(0, 3)
                                    .PutTypedInt(1, 8)
                                    .PutTypedInt(kRing, 16)
                                    .PutTypedInt(1, 11);
        // A tradereply line pairs the number of a request with the answer to give. The answer's
        // own number sits inside the payload: the warehouse answers are one above their request
        // (14613 and 14614), the fortune ones three above (14742 and 14745).
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "tradereply 14613 " + Hex(list) +
                                      "\ntradereply 14615 " + Hex(confirm) + "\ntradereply 14617 " + Hex(received) +
                                      "\ntradereply 14742 " + Hex(kinds) + "\ntradereply 14746 " + Hex(prizes) +
                                      "\ntradereply 14750 " + Hex(prize) + "\n";
        auto row = [](int iID, const char* pName, int w, int h)
        { return qmtest::ValidItem(iID).Set("m_sName", pName).Set("m_iWidth", w).Set("m_iHeight", h); };
        // The rows stay owned by pRows and are freed when SetUp returns; LoadTable gets only a
        // plain pointer to them.
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeRowTable(0, {row(kStone, "Stone", 1, 1), row(kRing, "Ring", 1, 1), row(kHelm, "Helm", 2, 2)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        // The own player is built by hand instead of waiting for the server's. Its id has to equal
        // the one in the common data, so both are set from kOwnID.
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        ASSERT_NE(nullptr, m_Factory.m_pUi);
        // A screen of another type makes the cast yield null, which the joint assertion below
        // catches. The pointers belong to the stage's UI, so they must not be used once the stage
        // is reset.
        m_pBank = dynamic_cast<TCtUiPayBank*>(m_Factory.m_pUi->Get(TCtUiPayBank::kScreenID));
        m_pConfirm = dynamic_cast<TCtUiPayBankConfirm*>(m_Factory.m_pUi->Get(TCtUiPayBankConfirm::kScreenID));
        m_pFortune = dynamic_cast<TCtUiFortune*>(m_Factory.m_pUi->Get(TCtUiFortune::kScreenID));
        ASSERT_TRUE(m_pBank && m_pConfirm && m_pFortune);
        // The connection is awaited without a stage first, then the stage is run until it is ready
        // and the backpack has come in. The fortune test depends on this, as it adds its stones to
        // the inventory directly.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return m_pStage->IsClientReady() && BackpackIn(*m_pStage); }))
            << ::testing::PrintToString(m_Seen);
    }
    void TearDown() override
    {
        // The stage goes first, while the client and the common data held by the base fixture are
        // still there.
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }

    std::unique_ptr<TCtGameStage> m_pStage;
    TCtUiPayBank* m_pBank = nullptr;
    TCtUiPayBankConfirm* m_pConfirm = nullptr;
    TCtUiFortune* m_pFortune = nullptr;
};
} // namespace

TEST_F(PayScreensServerTest, TheWarehouseListsConfirmsAndHandsOverAnItem)
{
    // Showing the screen is enough to make it ask for the list; the answer comes from another
    // process, hence the wait.
    m_pBank->ShowUi();
    ASSERT_TRUE(Run([&] { return m_pBank->IsListReady() == TRUE; })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14613"));
    EXPECT_EQ(0u, m_pBank->GetPage());
    // A row shows the count only where it is above one: the Ring has 2, the Helm has 1 and appears
    // by name alone. The confirmation's line below does print "Helmx1".
    EXPECT_EQ("Ringx2", Text(m_pBank->GetRow(0)));
    EXPECT_EQ("Helm", Text(m_pBank->GetRow(1)));

    // Row 1 is the Helm, so the request must carry serial 501. The dialog appears once the answer
    // has arrived, not at the click.
    m_pBank->OnLClick(m_pBank->GetRow(1));
    ASSERT_TRUE(Run([&] { return m_pConfirm->IsVisible() == TRUE; })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14615 serial=501"));
    EXPECT_EQ("Helmx1", Text(m_pConfirm->GetLine(0)));
    EXPECT_EQ(static_cast<GUiView*>(m_pConfirm), GUiSystem::Modal());
    EXPECT_TRUE(m_Factory.m_pUi->IsLockMode());

    m_pConfirm->OnLClick(m_pConfirm->GetYesButton());
    // The dialog closes at the click itself, before any answer; the list shrinks from two entries
    // to one only after the hand-over has come back.
    EXPECT_FALSE(m_pConfirm->IsVisible());
    ASSERT_TRUE(Run([&] { return m_pBank->GetItemList().size() == 1u; })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14617 serial=501"));
    EXPECT_EQ("", Text(m_pBank->GetRow(1)));
    // Comparing the whole vector also shows that no other line reached the board since the stage
    // was built.
    EXPECT_EQ(std::vector<std::string>{"Helm Has received. (3)"}, m_Factory.m_pUi->m_vLines);
}

TEST_F(PayScreensServerTest, TheFortuneBoxDrawsAndTheRevealCountsTheNeedItemLeft)
{
    TCtItemSystem* pItems = m_pStage->GetItemSystem();
    ASSERT_NE(nullptr, pItems);
    TIsItemRecord stones;
    stones.m_iUniqueID = 900;
    stones.m_iItemNo = kStone;
    stones.m_iCount = 3;
    // The stones are placed in the client's inventory alone; the server is not told about them.
    pItems->GetInventory().push_back(stones);

    m_pFortune->ShowUi();
    // The Ring's name comes with the prize list, so this one wait covers both the kinds and the
    // prizes exchange.
    ASSERT_TRUE(Run([&] { return Text(m_pFortune->GetRankText(0)) == "1  Ring"; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14742"));
    EXPECT_TRUE(Seen("region recv 14746 box=0 version=0"));
    ASSERT_NE(nullptr, m_pFortune->GetNeedItem().pView);

    m_pFortune->OnLClick(m_pFortune->GetSelectBox(1));
    EXPECT_TRUE(m_pFortune->IsWaiting());
    // A frame above 0 means that the reveal has not just been entered but has already advanced, so
    // its texts can be read.
    ASSERT_TRUE(Run([&] { return m_pFortune->GetPlayStep() == TCtUiFortune::PLAY_REVEAL && m_pFortune->GetPlayFrame() > 0; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14750 box=0 version=7 button=1"));
    EXPECT_FALSE(m_pFortune->IsWaiting());
    // The count is taken from the backpack. The draw's answer names a prize and takes no stones
    // away, so all 3 are still there.
    EXPECT_EQ("Stone: 3 Remainding", Text(m_pFortune->GetRemainText()));
    EXPECT_TRUE(m_pFortune->GetResetButton()->IsVisible());
}
