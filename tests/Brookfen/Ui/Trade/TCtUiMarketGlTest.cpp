// The item mall and the treasure box drawn for real at 1024 x 768: a game world of the OpenGL backend with
// solid pictures of our own; the back buffer is saved as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"

#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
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
#include <utility>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Colours are written as 0xRRGGBB. Each picture is filled with one of them, so a single pixel
// tells which view was drawn on top there.
constexpr uint32_t kBlue = 0x2040E0u;
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x20C020u;
// The same colour as the GUiColor(255, 0, 255) key given to the mall windows. Pictures filled with
// it stand for layers that must not cover what is being measured.
constexpr uint32_t kKey = 0xFF00FFu;
// No picture here has this colour; on screen it can only come from the preview's own view.
constexpr uint32_t kPureBlue = 0x0000FFu;
constexpr uint32_t kPureGreen = 0x00FF00u;
constexpr int kRedItem = 7001;   // 1 x 1
constexpr int kGreenItem = 7002; // 2 x 4

// Builds real market, item and player systems for the stage and leaves the rest to the null
// factory. The bare pointers it keeps are for the tests to feed data through; it does not delete
// what they point to.
class MallFactory : public qmtest::NullStageFactory
{
  public:
    TCtMarketSystem* CreateMarketSystem(TCtClient*) override
    {
        m_pMarket = new TCtMarketSystem(&m_App);
        // The market system is initialised before the stage receives it, so replies can be
        // delivered to it as soon as the stage is built.
        m_pMarket->OnInitialize();
        return m_pMarket;
    }
    TCtItemSystem* CreateItemSystem(TCtClient*) override { return m_pItems = new TCtItemSystem(&m_App); }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    // All three systems are given this object's address, so the factory has to outlive the stage
    // that uses them.
    GDsApp m_App{FALSE, 30};
    // Null until a StageOverUi is built with this factory, which is why the tests check the
    // pointers right after that.
    TCtMarketSystem* m_pMarket = nullptr;
    TCtItemSystem* m_pItems = nullptr;
};

// Only the OpenGL world is started here. Each test then writes its pictures, sets the image path,
// and builds the UI system, the stage, the item rows and the windows, in that order, since each
// step uses the ones before.
class TCtUiMarketUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // A skip leaves SetUp with m_bUp still false, yet TearDown runs all the same, so it must
        // cope with a world that never started.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // Windows go first, then the stage, then the UI system the windows were built on. All
            // of it must happen before m_Gl.Stop: left to the member destructors, they would be
            // destroyed after the world had been stopped.
            m_pBox.reset();
            m_pGift.reset();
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
        // The picture is taken before SwapBuffers, because the contents of the back buffer are no
        // longer defined after a swap.
        qmtest::PngImage shot = m_Gl.Screenshot(folder / pName);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }

    // Declared first and so destroyed last. The factory likewise stands before the stage, which
    // uses its systems.
    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    MallFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiMarket> m_pMall;
    std::unique_ptr<TCtUiMarketBuyConfirm> m_pConfirm;
    std::unique_ptr<TCtUiTreasureBox> m_pBox;
    std::unique_ptr<TCtUiMarketGiftDialog> m_pGift;
};

// The treasure box over the same world, run on its own.
class TCtUiTreasureBoxUnderX : public TCtUiMarketUnderX
{
};
} // namespace

TEST_F(TCtUiMarketUnderX, TheBackLayerFillsTheWindowAndAProductIconSitsByItsSize)
{
    TempFolder folder;
    // Only the back layer is blue; the layer above it is all key colour, so blue at a pixel proves
    // the back layer was drawn there.
    qmtest::WriteSolidPictures(folder, {
        {"uicashlayer00700x480", 700, 480, kBlue}, {"uicashlayer02700x480", 700, 480, kKey},
        {"redicon", 28, 28, kRed},                 {"greenicon", 56, 112, kGreen},
        {"uiitemmaskbk", 28, 28, 0x000000u},
    });
    // Set before any window is built, so that the windows find these pictures.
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
    // A 700 x 480 window centred on the screen: (1024 - 700) / 2 = 162 and (768 - 480) / 2 = 144.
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
    // One pixel left of and above the window's corner, so it holds the plain background that the
    // blended colours are worked out against.
    const uint32_t uOutside = shot.Pixel(161, 143);
    // A check on the test itself: if the background already passed as blended blue, the checks
    // below would prove nothing.
    EXPECT_FALSE(qmtest::BlendedAt80(uOutside, kBlue, uOutside)) << std::hex << uOutside;
    // The window covers 162 to 861 across and 144 to 623 down; this point and the next lie just
    // inside opposite corners.
    EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(852, 614), kBlue, uOutside)) << std::hex << shot.Pixel(852, 614);
    EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(163, 145), kBlue, uOutside)) << std::hex << shot.Pixel(163, 145);
    // The 28 pixel icon covers 372 to 399 and 310 to 337, so 386, 324 is its middle and 372, 310
    // its first pixel.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(386, 324), kRed)) << std::hex << shot.Pixel(386, 324);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(372, 310), kRed)) << std::hex << shot.Pixel(372, 310);
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(371, 310), kRed)) << "the icon starts at 372";

    ASSERT_EQ(1, DeliverLinkPayload(*m_Factory.m_pMarket,
                                    qmtest::MallCatalogueReply({{1, kGreenItem, 1, 10}}).LinkPayload()));
    // The new reply alone does not redraw the mall here; ShowPage replaces the red icon with the
    // green one.
    m_pMall->ShowPage();
    shot = Draw(folder, "mall-tall.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // The four corners of the 56 x 112 icon: 344 to 399 across and 282 to 393 down. Compared with
    // the small icon it starts one cell further left and one cell higher, and its right edge stays
    // at 399.
    for (int y : {282, 282 + 111})
        for (int x : {344, 344 + 55})
            EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(x, y), kGreen)) << x << "," << y << " " << std::hex << shot.Pixel(x, y);
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(344 + 56, 300), kGreen)) << "56 pixels wide";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(360, 282 + 112), kGreen)) << "112 pixels high";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(386, 324 + 60), kRed));
}

TEST_F(TCtUiTreasureBoxUnderX, AMallItemShowsInItsCellUntilThePreviewCoversItWithItsBlueView)
{
    TempFolder folder;
    // The cell border and one layer are all key colour, so the icon's red stays visible. The other
    // layer is green and serves as the preview's frame.
    qmtest::WriteSolidPictures(folder, {
        {"uitrlayer02222x528", 222, 528, kKey},
        {"uitrlayer03222x528", 222, 528, kPureGreen},
        {"redicon", 28, 28, kRed},
        {"uiitemcashborder", 28, 28, kKey},
        {"uiitemmaskbk", 28, 28, 0x000000u},
    });
    m_Gl.SetImagePath(folder.Path());
    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(kRedItem).Set("m_iPart", 255).Set("m_iMarket", 1).Set("m_sIconName", "redicon")}));
    ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    ASSERT_NE(nullptr, m_Factory.m_pItems);
    m_pBox = std::make_unique<TCtUiTreasureBox>(m_pUi.get());
    // With a second window beside it the UI's sort gives the views their layers.
    m_pGift = std::make_unique<TCtUiMarketGiftDialog>(kWidth, kHeight, m_pUi.get());
    ASSERT_EQ(122, m_pBox->LX());
    ASSERT_EQ(120, m_pBox->LY());
    m_pBox->ShowUi();
    TIsItemRecord r;
    r.m_iUniqueID = 1;
    r.m_iItemNo = kRedItem;
    // The location is what places the item in this box; a record stored elsewhere would not give
    // the single cell expected below.
    r.m_iLocation = TCtUiTreasureBox::kMallStorage;
    r.m_iCount = 1;
    r.m_iEnduring = 10;
    m_Factory.m_pItems->GetItemMap().Add(r);
    // The record was put straight into the item map with no reply to announce it, so the box has
    // to be told to rebuild its cells.
    m_pBox->RefreshItems();
    ASSERT_EQ(1u, m_pBox->GetCells().size());

    qmtest::PngImage shot = Draw(folder, "box.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // The cell covers 148 to 175 and 167 to 194, and this is its middle. The same pixel is read
    // again once the preview is open.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(162, 181), kRed)) << std::hex << shot.Pixel(162, 181);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(148, 167), kRed)) << "the cell starts at (148, 167)";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(147, 181), kRed));

    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    // The cell is hidden, not removed, so the blue read below is the preview's and not an icon
    // showing through.
    ASSERT_FALSE(m_pBox->GetCells()[0].pView->IsVisible());
    shot = Draw(folder, "preview.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(162, 181), kPureBlue)) << std::hex << shot.Pixel(162, 181);
    // The view covers exactly its place; the preview's frame lies under it and shows around it.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(132, 170), kPureBlue)) << std::hex << shot.Pixel(132, 170);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(331, 519), kPureBlue)) << std::hex << shot.Pixel(331, 519);
    const uint32_t uOutside = shot.Pixel(121, 119);
    // One point just beyond each edge of the view: left, top, right and bottom. There the green
    // frame must show, blended with the background, so a view even one pixel too large on some
    // side fails.
    for (const auto& p : {std::pair<int, int>{131, 300}, {200, 169}, {332, 300}, {200, 520}})
        EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(p.first, p.second), kPureGreen, uOutside))
            << p.first << "," << p.second << " " << std::hex << shot.Pixel(p.first, p.second);
}
