// The synthesis kiln and the word-spirit screen inside a real game stage against the test server in its
// own process: the server's open message brings the kiln up modal, a confirmed synthesis reaches the
// region and the answer's failure is posted; a confirmed mounting gets the option result's success line.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SynthesisScreenFixtures.h"
#include "support/HexText.h"
#include "support/PlayersWithoutData.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace qmtest::Craft;

namespace
{
// The game UI, keeping the stage's chat lines as "type text".
class LinesUi : public TCtGameUiSystem
{
  public:
    using TCtGameUiSystem::TCtGameUiSystem;
    // Stores the line before the base class handles it, so a message is recorded whatever the real
    // UI then does with it, and the UI still shows it. Type 3 with text "x" is kept as "3 x".
    int AddMessage(const GUtString& s, int iType) override
    {
        m_Lines.push_back(std::to_string(iType) + " " + s.c_str());
        return TCtGameUiSystem::AddMessage(s, iType);
    }
    // Compares the whole stored line, so the same text posted under another type does not match.
    bool Has(const std::string& s) const { return std::find(m_Lines.begin(), m_Lines.end(), s) != m_Lines.end(); }
    std::vector<std::string> m_Lines;
};

class SynthesisServerTest : public qmtest::StageServerTest
{
  protected:
    // The three payloads are packed first because the scenario text has to be complete when
    // StartStage gets it. "send 100" plays the open message 100 ms after the client's ready
    // notice, while each "reply" line waits for a message of the named type: 11470 is answered
    // with the failure, 12187 with the mounting result.
    void SetUp() override
    {
        const std::string sOpen = HexText(BitPacker().PutTypeID(11469).PutTypedInt(0, 32).LinkPayload());
        const std::string sFailed =
            HexText(BitPacker().PutTypeID(11470).PutTypedInt(0, 32).PutTypedInt(4000, 32).LinkPayload());
        const std::string sMounted = HexText(BitPacker().PutTypeID(12191).PutTypedInt(1, 8).LinkPayload());
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "send 100 " + sOpen +
                                      "\nreply 11470 " + sFailed + "\nreply 12187 " + sMounted + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        LoadTables(m_Data);
    }
    // rfind with position 0 can match only at the start of a line, so this is a prefix test. It
    // lets a test wait for "region recv 11470" without spelling out the fields that the server
    // prints after it.
    bool SeenStarting(const std::string& s) const
    {
        return std::any_of(m_Seen.begin(), m_Seen.end(), [&](const std::string& l) { return l.rfind(s, 0) == 0; });
    }
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
        // Keeps a typed pointer to the UI that the stage receives, so the test can read the
        // recorded lines. It is null until a stage has asked for its UI.
        TCtGameUiSystem* CreateUiSystem(TCtGameStage* p, int w, int h) override { return m_pUi = new LinesUi(p, w, h); }
        LinesUi* m_pUi = nullptr;
    } m_Factory;
};
} // namespace

TEST_F(SynthesisServerTest, TheServerOpensTheKilnAndAnswersASynthesisAndAMounting)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    // The own player is made by hand with the id that SetUp put in m_Data.m_iOID. The same id
    // later finds the backpack page, so the three must agree.
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    pMe->PrPCOnlyAttr(7, 5000);
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    TCtGameUiSystem* pUi = pStage->GetUISystem();
    // Each cast gives null if the screen is missing or of another type; the assertion below checks
    // all four before any is used.
    auto* pKiln = dynamic_cast<TCtUiSynthesis*>(pUi->Get(TCtUiSynthesis::kScreenID));
    auto* pLyric = dynamic_cast<TCtUiLyric*>(pUi->Get(TCtUiLyric::kScreenID));
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(pUi->Get(TCtUiSynthesis::kCommonDialogScreen));
    auto* pItems = dynamic_cast<TCtUiItem*>(pUi->Get(TCtUiLyric::kItemScreen));
    ASSERT_TRUE(pKiln && pLyric && pDialog && pItems);

    // The link comes up first without running the stage. Only then is the stage run until it is
    // ready and the backpack is in, and the ready notice also starts the 100 ms count for the
    // message that opens the kiln.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pStage->IsClientReady() && BackpackIn(*pStage); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pKiln->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(static_cast<GUiView*>(pKiln), GUiSystem::Modal());
    // The inventory by hand, once the item query's answer is in.
    TIsItemList& inventory = pStage->GetItemSystem()->GetInventory();
    // The first number is the unique id. Ids 12 and 13 return in the drags below, which have to
    // name the same pieces as these entries.
    inventory.push_back(Held(10, kHat));
    inventory.push_back(Held(11, kCloth, 3));
    inventory.push_back(Equipment(12, kSword, 2));
    inventory.push_back(Spirit(13, kSpirit, 1));
    // The pieces went straight into the list while the kiln was already open, so it has to be told
    // to read the inventory again.
    pKiln->RefreshList();

    // Product, material, then OK: the last click only raises the common dialog, and the synthesis
    // is confirmed by the dialog's own OK.
    pKiln->OnLClick(pKiln->GetProductEntry(0));
    pKiln->OnLClick(pKiln->GetMaterialEntry(0));
    pKiln->OnLClick(pKiln->GetOKTouch());
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->OnLClick(pDialog->GetOK());
    // Waiting for the server's receipt before the chat line shows which half failed: the request
    // going out or the answer coming back.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return SeenStarting("region recv 11470"); }))
        << ::testing::PrintToString(m_Seen);
    // Built in the form AddMessage stores: type 3, a space, then the game's text.
    const std::string sFailed = "3 " + std::string(GameString(2130, "合成に失敗しました").c_str());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return m_Factory.m_pUi->Has(sFailed); }))
        << ::testing::PrintToString(m_Factory.m_pUi->m_Lines);
    // A failed answer must also end the kiln's waiting. The kiln is closed here because the
    // word-spirit screen uses the same dialog next.
    EXPECT_FALSE(pKiln->IsBusy());
    pKiln->CloseUi();

    TCt3DControl* pControl = pStage->Get3DControl();
    ASSERT_NE(nullptr, pControl);
    pLyric->ShowUi();
    EXPECT_EQ(1u, pControl->GetLockReasons().count(GUtString("OPENLYRIC")));
    // The call is a switch, so it is made only when the backpack is closed; otherwise it would
    // close the page that the drags come from.
    if (!pItems->IsBackpackOpened())
        pItems->BackpackOnOffSwitch();
    GUiWindow* pPage = pItems->FindPage(kOwnID, TCtUiItem::kBackpack);
    GUiDragInfo equip(pPage, nullptr, 12, kSword, 1, 0);
    pLyric->OnDragReceive(nullptr, equip);
    GUiDragInfo spirit(pPage, nullptr, 13, kSpirit, 1, 0);
    pLyric->OnDragReceive(nullptr, spirit);
    pLyric->OnLClick(pLyric->GetExecuteButton());
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->OnLClick(pDialog->GetOK());
    // Nothing has been run since the dialog's OK, so this 1 is set by the click itself and not by
    // an answer. The scripted 12191 must bring it back to 0.
    EXPECT_EQ(1, pLyric->GetWaitResult());
    const std::string sMounted = "0 " + std::string(GameString(1789, "成功").c_str());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return m_Factory.m_pUi->Has(sMounted); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0, pLyric->GetWaitResult());
    pLyric->CloseUi();
    // The lock reason added by ShowUi has to go with the screen, or the 3D control would stay
    // locked under that name.
    EXPECT_EQ(0u, pControl->GetLockReasons().count(GUtString("OPENLYRIC")));
}
