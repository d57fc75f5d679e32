// The desk view and its ground-item labels inside a real game stage against the test server, with the UI
// system's input from its recording driver: Space, Shift and Ctrl as the keyboard gives them, the shop
// name of an announced player through its appearance object, and a shop sign and a label drawn by the
// OpenGL backend and read back.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Hud/TCtGroundItemNames.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
const int kOwnID = 5002;
const int kSeller = 7001;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kKeyShift = 0x10;
constexpr int kKeyCtrl = 0x11;
constexpr int kKeySpace = 0x20;

// The element's place in its object, as the scenario names it.
int PositionOf(GScSyncObj& obj, const GScElement& e)
{
    for (int i = 0; i < obj.GetElementCount(); ++i)
        if (obj.GetElement(i) == &e)
            return i;
    return -1;
}

class DeskNetTest : public qmtest::StageServerTest
{
  protected:
    // The UI world on the render system, then the server on the scenario and the stage at 1024 x 768.
    void Start(const std::string& sLines, Pf::RenderSystemFactory factory = &qmtest::RecordingRenderSystem)
    {
        ASSERT_TRUE(m_World.Start(kWidth, kHeight, factory));
        g_iResolutionX = kWidth;
        g_iResolutionY = kHeight;
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(65001).Set("m_sName", "Sword").Set("m_sText4", "sword_ground.kx3")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        TCtItemSystem::ResetTestFlag();
        StartStage((std::string(qmtest::kHeroScenarioHead) + sLines).c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(kWidth, kHeight);
        ASSERT_FALSE(m_pStage->IsFailed());
        // Alive: the dead take nothing from the ground.
        TCtMe* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        m_pItems = m_pStage->GetItemSystem();
        m_pDesk = dynamic_cast<TCtUiDeskView*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_DESKVIEW));
        ASSERT_TRUE(m_pItems && m_pDesk);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return (bool)m_pStage->IsClientReady(); })) << ::testing::PrintToString(m_Seen);
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        TCtItemSystem::ResetTestFlag();
        m_World.Stop();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    // A key as the keyboard gives it: the driver's key state, then the press or release.
    void Key(int iKey, bool bDown)
    {
        m_World.GetDriver().m_abKeys[iKey] = bDown;
        m_World.GetDriver().FireKey(iKey, bDown ? 1 : 0);
    }
    TCtGroundItemNames& Names() { return *m_pDesk->GetItemNames(); }

    qmtest::GlUiWorld m_World;
    qmtest::PlayersWithoutDataFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtItemSystem* m_pItems = nullptr;
    TCtUiDeskView* m_pDesk = nullptr;
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};

std::string Drop(int iID, float fX)
{
    return "grounddrop " + std::to_string(iID) + " 65001 1 Sword " + std::to_string(static_cast<int>(fX)) +
           " 0 0\n";
}
} // namespace

TEST_F(DeskNetTest, SpaceAndShiftShowTheLabelsCtrlKeepsThemAwayAndADropWhileShiftIsHeldGetsOneMore)
{
    // Drop 70 at the own player's feet and sixteen more at distances 1 to 16.
    std::string sDrops = "grounddrop 70 65001 2 Sword 0 0 0\n";
    for (int d = 1; d <= 16; ++d)
        sDrops += Drop(100 + d, static_cast<float>(d));
    // A later drop, 30 away, comes with the answer to the item query.
    TIsMsgDropItem late;
    late.m_iGroundItemID = 130;
    late.m_iItemNo = 65001;
    late.m_vPos[0] = 30.0f;
    ASSERT_NO_FATAL_FAILURE(Start(sDrops + qmtest::ReplyLine(12163, late)));
    ASSERT_TRUE(Run([&] { return m_pItems->GetGroundItemList().GetCount() == 17; }));
    ASSERT_FALSE(Names().IsShown());

    // Ctrl held: Space is the 3D control's, no label comes.
    Key(kKeyCtrl, true);
    Key(kKeySpace, true);
    EXPECT_FALSE(Names().IsShown());
    Key(kKeySpace, false);
    Key(kKeyCtrl, false);

    // Space: the fifteen nearest; a second press while held rebuilds nothing; the release hides them.
    Key(kKeySpace, true);
    ASSERT_TRUE(Names().IsShown());
    EXPECT_EQ(15u, Names().GetLabels().size());
    EXPECT_EQ(nullptr, Names().GetLabel(116));
    GUiText* pNearest = Names().GetLabel(70);
    ASSERT_NE(nullptr, pNearest);
    Key(kKeySpace, true);
    EXPECT_EQ(pNearest, Names().GetLabel(70));
    Key(kKeySpace, false);
    EXPECT_FALSE(Names().IsShown());

    // Shift held while an item drops: a sixteenth label.
    Key(kKeyShift, true);
    ASSERT_TRUE(Names().IsShown());
    m_pItems->QueryMallStorage();
    ASSERT_TRUE(Run([&] { return m_pItems->GetGroundItem(130) != nullptr; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(16u, Names().GetLabels().size());
    ASSERT_NE(nullptr, Names().GetLabel(130));
    EXPECT_EQ(15, Names().GetLabel(130)->GetLayerOffset());

    // The once-a-second check keeps them while Shift is down and hides them once neither key is.
    for (bool bShift : {true, false})
    {
        m_World.GetDriver().m_abKeys[kKeyShift] = bShift;
        *Names().GetCameraObserver() = 1;
        for (int i = 0; i <= TCtGroundItemNames::kCheckSteps; ++i)
            m_pDesk->OnControl(1);
        EXPECT_EQ(bShift, Names().IsShown()) << bShift;
    }
    EXPECT_EQ(16u, Names().GetLabels().size());
}

TEST_F(DeskNetTest, TheShopNameOfAnAnnouncedPlayerComesAndChangesThroughItsAppearance)
{
    TPrAppearanceAttrObj app;
    const std::string sName = std::to_string(PositionOf(app, app.m_sShopName));
    const std::string sShop = std::to_string(PositionOf(app, app.m_iShop));
    ASSERT_NE("-1", sName);
    ASSERT_NE("-1", sShop);
    ASSERT_NO_FATAL_FAILURE(Start("regionplayer " + std::to_string(kSeller) + "\n" + "syncplayer " +
                                  std::to_string(kSeller) + "\n" + "playertext 0 appearance " + sName +
                                  " Goods\n" + "playerchange 0 appearance " + sShop + " 1\n" +
                                  "playertext 300 appearance " + sName + " Bazaar\n"));
    auto sign = [&]() -> const TCtUiDeskView::Sign*
    {
        for (const TCtUiDeskView::Sign& s : m_pDesk->GetShopSigns())
            if (s.iPlayerID == kSeller)
                return &s;
        return nullptr;
    };
    auto shown = [&](const char* p) { return sign() && std::string(sign()->pText->Text().c_str()) == p; };
    ASSERT_TRUE(Run([&] { return shown("Goods"); })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(m_pStage->GetPlayerSystem()->GetPlayer(kSeller));
    EXPECT_EQ(1u, m_pDesk->GetShopSigns().size());
    ASSERT_TRUE(Run([&] { return shown("Bazaar"); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1u, m_pDesk->GetShopSigns().size());
    EXPECT_STREQ("uirgbg02", sign()->pBG->GetImageName().c_str());
}

namespace
{
// Colours as 0xRRGGBB.
constexpr uint32_t kSignColour = 0x3070D0u;

} // namespace

TEST_F(DeskNetTest, UnderXAShopSignAndAGroundItemLabelShowTheirBackgroundsWhereTheyStand)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    ASSERT_NO_FATAL_FAILURE(Start("grounddrop 70 65001 2 Sword 0 0 0\n", &Pf::CreateGlRenderSystem));
    ASSERT_TRUE(Run([&] { return m_pItems->GetGroundItem(70) != nullptr; }));
    qmtest::WriteSolidPictures(m_Tmp, {{"uirgbg02", 150, 24, kSignColour}});
    LFnGameWorld world;
    world.SetObjectID(m_World.GetWorld());
    world.SetImagePath(m_Tmp.Path().c_str());

    auto* pSeller = new TCtPlayer;
    pSeller->GetAppearanceAttrObj()->m_iPlayerOID = kSeller;
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->AddPlayer(pSeller));
    pSeller->MoveTo(30.0f, 40.0f, 5.0f);
    m_pDesk->SetShopSign(kSeller, "Goods", 1);
    ASSERT_EQ(1u, m_pDesk->GetShopSigns().size());
    const float afHead[3] = {30.0f, 40.0f, 45.0f};
    int iSX = 0;
    int iSY = 0;
    m_pStage->Get3DControl()->WorldToScreen(iSX, iSY, afHead);
    const GUiPoint sign = m_pDesk->GetShopSigns()[0].pBG->ScreenPosition();
    ASSERT_EQ(GUiPoint(iSX - 75, iSY - 47), sign);
    Key(kKeySpace, true);
    GUiText* pLabel = Names().GetLabel(70);
    ASSERT_NE(nullptr, pLabel);
    const GUiPoint label = pLabel->ScreenPosition();

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_World.Screenshot(m_Tmp / "desk.png");
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // The sign's picture at 0.6 over what lies under it fills its 150 x 24 (the name's own view covers its
    // middle); the label's background (15, 15, 15) at 0.75 fills its 35 x 12 between the letters.
    const uint32_t uUnder = shot.Pixel(sign.X() - 1, sign.Y());
    const uint32_t uSign = qmtest::BlendRgb(kSignColour, uUnder, 0.6f);
    const uint32_t uLabel = qmtest::BlendRgb(0x0F0F0Fu, uUnder, 0.75f);
    const struct
    {
        GUiPoint at;
        int dx, dy;
        uint32_t uWant;
    } pixels[] = {
        {sign, 0, 0, uSign},       {sign, 149, 23, uSign},     {sign, 2, 20, uSign},    {sign, 140, 2, uSign},
        {sign, 150, 23, uUnder},   {sign, 0, 24, uUnder},      {label, 5, 4, uLabel},   {label, 6, 0, uLabel},
        {label, 34, 11, uLabel},   {label, -1, 0, uUnder},     {label, 35, 11, uUnder}, {label, 0, 12, uUnder},
    };
    for (const auto& p : pixels)
    {
        const uint32_t uGot = shot.Pixel(p.at.X() + p.dx, p.at.Y() + p.dy);
        EXPECT_TRUE(qmtest::NearRgb(p.uWant, uGot))
            << p.at.X() + p.dx << "," << p.at.Y() + p.dy << std::hex << " want " << p.uWant << " got " << uGot;
    }
}
