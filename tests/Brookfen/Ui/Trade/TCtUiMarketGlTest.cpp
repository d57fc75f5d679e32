// The item mall drawn for real at 1024 x 768: a game world of the OpenGL backend with solid pictures of our
// own; the back buffer is saved as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Trade/TCtUiMarket.h"

#include "Brookfen/Item/TCtMarketSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/ChatFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/MarketScreenFixtures.h"
#include "support/PngReader.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kBlue = 0x2040E0u;
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x20C020u;
constexpr uint32_t kKey = 0xFF00FFu;
constexpr int kRedItem = 7001;   // 1 x 1
constexpr int kGreenItem = 7002; // 2 x 4

class MallFactory : public qmtest::NullStageFactory
{
  public:
    TCtMarketSystem* CreateMarketSystem(TCtClient*) override
    {
        m_pMarket = new TCtMarketSystem(&m_App);
        m_pMarket->OnInitialize();
        return m_pMarket;
    }
    GDsApp m_App{FALSE, 30};
    TCtMarketSystem* m_pMarket = nullptr;
};

class TCtUiMarketUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            m_pConfirm.reset();
            m_pMall.reset();
            m_pStage.reset();
            m_pUi.reset();
        }
        m_Gl.Stop();
    }
    qmtest::PngImage Draw(const TempFolder& folder, const char* pName)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / pName);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    MallFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiMarket> m_pMall;
    std::unique_ptr<TCtUiMarketBuyConfirm> m_pConfirm;
};
} // namespace

TEST_F(TCtUiMarketUnderX, TheBackLayerFillsTheWindowAndAProductIconSitsByItsSize)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        {"uicashlayer00700x480", 700, 480, kBlue}, {"uicashlayer02700x480", 700, 480, kKey},
        {"redicon", 28, 28, kRed},                 {"greenicon", 56, 112, kGreen},
        {"uiitemmaskbk", 28, 28, 0x000000u},
    });
    m_Gl.SetImagePath(folder.Path());
    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(kRedItem).Set("m_iWidth", 1).Set("m_iHeight", 1).Set("m_sIconName", "redicon"),
            qmtest::ValidItem(kGreenItem).Set("m_iWidth", 2).Set("m_iHeight", 4).Set("m_sIconName", "greenicon")}));
    ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    ASSERT_NE(nullptr, m_Factory.m_pMarket);
    m_pMall = std::make_unique<TCtUiMarket>(kWidth, kHeight, GUiColor(255, 0, 255), TRUE, TRUE, m_pUi.get());
    // With a second window beside it the UI's sort gives the views their layers: masks under their icons.
    m_pConfirm =
        std::make_unique<TCtUiMarketBuyConfirm>(kWidth, kHeight, GUiColor(255, 0, 255), TRUE, TRUE, m_pUi.get());
    ASSERT_EQ(162, m_pMall->LX());
    ASSERT_EQ(144, m_pMall->LY());
    m_pMall->ShowUi();
    ASSERT_TRUE(m_pMall->IsVisible());
    // The mall is not in the UI system's table here: it shows the page when told.
    ASSERT_EQ(1, DeliverLinkPayload(*m_Factory.m_pMarket,
                                    qmtest::MallCatalogueReply({{1, kRedItem, 1, 10}}).LinkPayload()));
    m_pMall->ShowPage();
    ASSERT_NE(nullptr, m_pMall->GetItemIcon(0));

    qmtest::PngImage shot = Draw(folder, "mall-small.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    const uint32_t uOutside = shot.Pixel(161, 143);
    EXPECT_FALSE(qmtest::BlendedAt80(uOutside, kBlue, uOutside)) << std::hex << uOutside;
    EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(852, 614), kBlue, uOutside)) << std::hex << shot.Pixel(852, 614);
    EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(163, 145), kBlue, uOutside)) << std::hex << shot.Pixel(163, 145);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(386, 324), kRed)) << std::hex << shot.Pixel(386, 324);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(372, 310), kRed)) << std::hex << shot.Pixel(372, 310);
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(371, 310), kRed)) << "the icon starts at 372";

    ASSERT_EQ(1, DeliverLinkPayload(*m_Factory.m_pMarket,
                                    qmtest::MallCatalogueReply({{1, kGreenItem, 1, 10}}).LinkPayload()));
    m_pMall->ShowPage();
    shot = Draw(folder, "mall-tall.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    for (int y : {282, 282 + 111})
        for (int x : {344, 344 + 55})
            EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(x, y), kGreen)) << x << "," << y << " " << std::hex << shot.Pixel(x, y);
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(344 + 56, 300), kGreen)) << "56 pixels wide";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(360, 282 + 112), kGreen)) << "112 pixels high";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(386, 324 + 60), kRed));
}
