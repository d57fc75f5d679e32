// The chat board drawn for real at 800 x 600 over a game world of the OpenGL backend, with solid
// pictures of our own for the input row, the history and the left strip; the back buffer is saved as PNG
// and read back. Runs only where OpenGL can be had.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using qmtest::SolidBmp;
// The pixel numbers expected below hold only for this size, because the board is placed from the
// lower edge: 600 - 230 = 370.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Colours as 0xRRGGBB.
constexpr uint32_t kRow = 0x20C040u;
constexpr uint32_t kHistory = 0x4060E0u;
constexpr uint32_t kStrip = 0xE0A020u;
// Two pictures get this fill, and each has a partner of the same size in a visible colour. The
// checks look for the partner's colour.
constexpr uint32_t kKey = 0xFF00FFu;

using qmtest::BlendedAt80;

// Starts a real OpenGL world and swaps in its own common data and resolution globals. The tests
// create the UI and the board themselves, after choosing the image folder.
class TCtUiMsgBoardUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // A skip or a failed assertion here leaves only SetUp; the test body is not run, but
        // TearDown still is.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        m_iOldX = g_iResolutionX;
        m_iOldY = g_iResolutionY;
        g_iResolutionX = kWidth;
        g_iResolutionY = kHeight;
        // Set last, so TearDown restores the globals only when their old values were really saved.
        // Otherwise it would write null and zeros into them.
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // The board goes before the UI it was given as parent, and both go while OpenGL is
            // still running.
            m_pBoard.reset();
            m_pUi.reset();
            g_pCommonData = m_pOldData;
            g_iResolutionX = m_iOldX;
            g_iResolutionY = m_iOldY;
        }
        m_Gl.Stop();
    }
    qmtest::PngImage Shot(const std::string& sPath)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        // The picture is taken before the swap, because OpenGL leaves the back buffer's content
        // undefined afterwards.
        qmtest::PngImage shot = m_Gl.Screenshot(sPath);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }
    // The first row from the top in column x whose pixel passes the test, or -1.
    template <class F> static int FirstRow(const qmtest::PngImage& shot, int x, F test)
    {
        for (int y = 0; y < kHeight; ++y)
            if (test(shot.Pixel(x, y)))
                return y;
        return -1;
    }
    // The same search from the bottom. Together the two give the first and last matching row, not
    // that every row between matches.
    template <class F> static int LastRow(const qmtest::PngImage& shot, int x, F test)
    {
        for (int y = kHeight - 1; y >= 0; --y)
            if (test(shot.Pixel(x, y)))
                return y;
        return -1;
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    int m_iOldX = 0;
    int m_iOldY = 0;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<TCtUiMsgBoard> m_pBoard;
};
} // namespace

TEST_F(TCtUiMsgBoardUnderX, TheInputRowAndTheHistoryStandAboveTheLowerLeftCornerAndRiseWithTheStyle)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        {"uimbbg01", 380, 20, kRow},    {"uimbbg91", 380, 20, kKey}, {"uimbbg02", 380, 210, kHistory},
        {"uimbbg00", 24, 106, kKey},    {"uimbbg90", 24, 106, kStrip},
    });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    // The folder is filled and set before the board is built, so its pictures can be found there.
    world.SetImagePath(folder.Path().c_str());

    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pBoard = std::make_unique<TCtUiMsgBoard>(m_pUi.get());
    ASSERT_TRUE(m_pBoard->IsVisible());

    qmtest::PngImage shot = Shot(folder / "style2.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // A point far outside the board gives the plain background that the row and the history are
    // blended with.
    const uint32_t uBack = shot.Pixel(700, 100);
    auto Row = [&](uint32_t u) { return BlendedAt80(u, kRow, uBack); };
    auto History = [&](uint32_t u) { return BlendedAt80(u, kHistory, uBack); };
    // The input row: 380 x 20 at the window's (24, 86), the window at (1, 370).
    EXPECT_EQ(456, FirstRow(shot, 100, Row));
    // The row runs from 370 + 86 = 456 to 456 + 20 - 1 = 475.
    EXPECT_EQ(475, LastRow(shot, 100, Row));
    // The columns follow the same way: 1 + 24 = 25 is the first, 25 + 380 - 1 = 404 the last, and
    // 405 is already outside.
    EXPECT_TRUE(Row(shot.Pixel(25, 460))) << std::hex << shot.Pixel(25, 460);
    EXPECT_TRUE(Row(shot.Pixel(404, 460)));
    EXPECT_FALSE(Row(shot.Pixel(405, 460)));
    // The history: 84 high right above it.
    EXPECT_EQ(372, FirstRow(shot, 300, History));
    // 456 - 84 = 372 is the top row, and 455 is the last one above the input row.
    EXPECT_EQ(455, LastRow(shot, 300, History));
    // The left strip, full height.
    EXPECT_EQ(370, FirstRow(shot, 10, [](uint32_t u) { return u == kStrip; }));
    // The strip is compared exactly, without blending; 370 to 475 is its full 106 rows.
    EXPECT_EQ(475, LastRow(shot, 10, [](uint32_t u) { return u == kStrip; }));

    m_pBoard->NextStyle();
    shot = Shot(folder / "style3.png");
    // Style 3 is 140 high and grows upwards from the input row: 456 - 140 = 316.
    EXPECT_EQ(316, FirstRow(shot, 300, History)) << "above the window's top edge at 370";
    EXPECT_EQ(455, LastRow(shot, 300, History));

    m_pBoard->SetStyle(0);
    for (int i = 0; i < 2; ++i)
        m_pBoard->NextStyle();
    // From style 3 the two steps lead to 4 and then 0. Counted from 0 they would have ended at 2,
    // so this value does not come from the SetStyle call.
    ASSERT_EQ(0, m_pBoard->GetStyle());
    shot = Shot(folder / "style0.png");
    EXPECT_EQ(-1, FirstRow(shot, 300, History));
    EXPECT_EQ(-1, FirstRow(shot, 100, Row));
    EXPECT_EQ(370, FirstRow(shot, 10, [](uint32_t u) { return u == kStrip; })) << "only the left strip stays";
}

TEST_F(TCtUiMsgBoardUnderX, ANoticeLineDrawsInItsKindsColour)
{
    // The folder stays empty here, as only the text's colour matters.
    TempFolder folder;
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pBoard = std::make_unique<TCtUiMsgBoard>(m_pUi.get());
    m_pBoard->AddMessage("WWWWWWWWWW", 3);
    // The board fills its line views on the next tick.
    GUiEvent tick(GUIEVENT_TICK, 1);
    GUiSystem::HandleEvent(tick);
    qmtest::PngImage shot = Shot(folder / "notice.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    int iNotice = 0;
    // Rows 370 to 455 end just above the input row, and columns 41 to 400 are 360 wide, the width
    // of the message list.
    for (int y = 370; y < 456; ++y)
        for (int x = 41; x < 401; ++x)
            iNotice += shot.Pixel(x, y) == 0xFF1E00u;
    // Only pixels of the exact colour count, so softened glyph edges add nothing; ten wide letters
    // still leave plenty.
    EXPECT_GT(iNotice, 20) << "pixels of (255, 30, 0) in the history";
}
