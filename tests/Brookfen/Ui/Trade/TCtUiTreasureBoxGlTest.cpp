// The treasure box drawn for real at 1024 x 768: a game world of the OpenGL backend with solid pictures of
// our own; the back buffer is saved as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"

#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/PngReader.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>

namespace
{
// The pixel coordinates read in the test below depend on this size. At 1024 x 768 the box stands
// at (122, 120); in the 800 x 600 tests it stands at (10, 36), so a wider or higher window moves
// it by half the difference.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kBlue = 0x0000FFu;
// The box's frame layer 2 and the mall border are filled with this colour, yet the icon's pixels
// must still read red, so it has to draw as see-through.
constexpr uint32_t kKey = 0xFF00FFu;
constexpr uint32_t kGreen = 0x00FF00u;
constexpr int kRedItem = 7001;

class BoxFactory : public qmtest::NullStageFactory
{
  public:
    // Keeps a second pointer to the system it hands out, so the test can put records straight into
    // the item map. It is null until a stage has asked for its systems.
    TCtItemSystem* CreateItemSystem(TCtClient*) override { return m_pItems = new TCtItemSystem(&m_App); }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    // Both systems hold this object's address, so the factory has to outlive the stage; the
    // fixture declares it earlier for that reason.
    GDsApp m_App{FALSE, 30};
    TCtItemSystem* m_pItems = nullptr;
};

class TCtUiTreasureBoxUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // The skip returns from SetUp before Start, but TearDown still runs; m_bUp is then still
        // false.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // The windows go before the stage and the stage before the UI, the reverse of how they
            // are built. It happens here because the member destructors would run only after
            // m_Gl.Stop().
            m_pBox.reset();
            m_pOther.reset();
            m_pStage.reset();
            m_pUi.reset();
        }
        m_Gl.Stop();
    }
    qmtest::PngImage Draw(const TempFolder& folder, const char* pName)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        // The shot comes before SwapBuffers because the back buffer's contents are undefined once
        // it has been swapped.
        qmtest::PngImage shot = m_Gl.Screenshot(folder / pName);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    BoxFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiTreasureBox> m_pBox;
    std::unique_ptr<TCtUiMarketGiftDialog> m_pOther;
};
} // namespace

TEST_F(TCtUiTreasureBoxUnderX, AMallItemShowsInItsCellUntilThePreviewCoversItWithItsBlueView)
{
    TempFolder folder;
    // One solid colour per picture lets a single pixel tell which layer is on top. "redicon" is
    // the name the item row below gives as its icon.
    qmtest::WriteSolidPictures(folder, {
        {"uitrlayer02222x528", 222, 528, kKey},
        {"uitrlayer03222x528", 222, 528, kGreen},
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
    m_pOther = std::make_unique<TCtUiMarketGiftDialog>(kWidth, kHeight, m_pUi.get());
    // The later numbers build on this corner: the first cell is at (122 + 26, 120 + 47) = (148,
    // 167), the preview at (122 + 10, 120 + 50) = (132, 170).
    ASSERT_EQ(122, m_pBox->LX());
    ASSERT_EQ(120, m_pBox->LY());
    m_pBox->ShowUi();
    TIsItemRecord r;
    r.m_iUniqueID = 1;
    r.m_iItemNo = kRedItem;
    r.m_iLocation = TCtUiTreasureBox::kMallStorage;
    r.m_iCount = 1;
    r.m_iEnduring = 10;
    m_Factory.m_pItems->GetItemMap().Add(r);
    // The cells are built from the item map, so the record must be in it before this call.
    m_pBox->RefreshItems();
    ASSERT_EQ(1u, m_pBox->GetCells().size());

    qmtest::PngImage shot = Draw(folder, "box.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // (162, 181) is the middle of the 28 x 28 cell, 14 pixels in from each edge; (147, 181) lies
    // one pixel left of it.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(162, 181), kRed)) << std::hex << shot.Pixel(162, 181);
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(148, 167), kRed)) << "the cell starts at (148, 167)";
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(147, 181), kRed));

    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    ASSERT_FALSE(m_pBox->GetCells()[0].pView->IsVisible());
    shot = Draw(folder, "preview.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(162, 181), kBlue)) << std::hex << shot.Pixel(162, 181);
    // The view covers exactly its place; the preview's frame lies under it and shows around it.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(132, 170), kBlue)) << std::hex << shot.Pixel(132, 170);
    // The last pixel of the 200 x 350 view: 132 + 199 = 331 and 170 + 349 = 519.
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(331, 519), kBlue)) << std::hex << shot.Pixel(331, 519);
    // One pixel up and left of the box, so it gives the plain background that the half-transparent
    // frame is blended with.
    const uint32_t uOutside = shot.Pixel(121, 119);
    // Each point lies one pixel beyond one side of the view: left, top, right, bottom. A view one
    // pixel too large would turn one of them blue.
    for (const auto& p : {std::pair<int, int>{131, 300}, {200, 169}, {332, 300}, {200, 520}})
        EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(p.first, p.second), kGreen, uOutside))
            << p.first << "," << p.second << " " << std::hex << shot.Pixel(p.first, p.second);
}
