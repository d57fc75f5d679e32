// The friend list drawn for real at 1024 x 768 over a game world of the OpenGL backend, with solid
// pictures of our own for the background and the chat icons; the back buffer is saved as PNG and read
// back. Runs only where OpenGL can be had.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/GSY/GSyIMSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/ChatFixtures.h"
#include "support/GlUiWorld.h"
#include "support/IMFixtures.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Draws the friend list through the real OpenGL backend and measures the saved picture pixel by
// pixel. The fixture starts the GL world and lends the global common data pointer to the test;
// TearDown takes both back in reverse order. The test writes its pictures, points the world at
// them, builds the windows, steps them once and renders. The window's edges are then checked
// against the clear colour, and the icons by scanning one column and one row.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Colours as 0xRRGGBB.
constexpr uint32_t kBack = 0x3060C0u;
constexpr uint32_t kIcon = 0x20E040u;
constexpr uint32_t kKey = 0xFF00FFu;

// Compares channel by channel, so a tolerance of 8 accepts 0x28E040 for 0x20E040 but not 0x29E040.
// Bits above the lowest 24 are ignored.
bool Near(uint32_t u, uint32_t uRgb, int iTolerance)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs((int)((u >> s) & 0xFF) - (int)((uRgb >> s) & 0xFF)) > iTolerance)
            return false;
    return true;
}

class FriendListUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        // Set last, because TearDown also runs after a skip or a failed Start; without the flag it
        // would then write the null m_pOldData into g_pCommonData.
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // The list was given pointers to the other two, so it goes first, and the global data
            // is put back only when all three are gone.
            m_pList.reset();
            m_pIM.reset();
            m_pUi.reset();
            g_pCommonData = m_pOldData;
        }
        m_Gl.Stop();
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    LoggingApp m_App;
    RecordingIMHost m_Host;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<TCtIMSystem> m_pIM;
    std::unique_ptr<TCtUiFriendList> m_pList;
};
} // namespace

TEST_F(FriendListUnderX, ThreeFriendsDrawThreeIconsBesideTheirLinesOnTheBackground)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        {"uimabg90", 170, 214, kKey}, {"uimabg00", 170, 214, kBack}, {"uipigp00", 12, 36, kIcon},
    });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pIM = std::make_unique<TCtIMSystem>(&m_App, &m_Host);
    m_pList = std::make_unique<TCtUiFriendList>(650, 400, FALSE, m_pUi.get());
    FriendInfo a(1, 1, "A", 0), b(2, 1, "B", 0), c(3, 0, "C", 0);
    m_pList->SetIMSystem(m_pIM.get());
    m_pList->RefreshFriendList({&a, &b, &c});
    m_pList->Visible(TRUE, TRUE);
    GUiEvent tick(GUIEVENT_TICK, 1);
    GUiSystem::HandleEvent(tick);
    m_pList->OnControl(1);

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "friends.png");
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    // This point lies outside the window, so it gives the clear colour that the background is
    // blended with.
    const uint32_t uClear = shot.Pixel(100, 100);
    auto back = [&](int x, int y) { return qmtest::BlendedAt80(shot.Pixel(x, y), kBack, uClear); };
    EXPECT_TRUE(back(651, 401)) << std::hex << shot.Pixel(651, 401);
    // The last pixel inside: 650 + 170 - 1 = 819 and 400 + 214 - 1 = 613.
    EXPECT_TRUE(back(819, 613)) << std::hex << shot.Pixel(819, 613);
    EXPECT_FALSE(back(649, 401));
    EXPECT_FALSE(back(820, 613));
    EXPECT_FALSE(back(651, 614));

    // The rows of column 668 that show the icon, as runs of first and last row.
    std::vector<std::pair<int, int>> runs;
    for (int y = 380; y < 640; ++y)
        if (Near(shot.Pixel(668, y), kIcon, 8))
        {
            // A row that does not directly follow the last one opens a new run: 438 after 434
            // starts {438, 438}.
            if (runs.empty() || runs.back().second != y - 1)
                runs.push_back({y, y});
            else
                runs.back().second = y;
        }
    // Each icon is 12 rows high, a third of its 36-row picture, and the icons start 15 rows apart.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{423, 434}, {438, 449}, {453, 464}}), runs);
    // Left and right edges of the first icon.
    int iLeft = -1, iRight = -1;
    for (int x = 640; x < 700; ++x)
        if (Near(shot.Pixel(x, 428), kIcon, 8))
        {
            if (iLeft < 0)
                iLeft = x;
            iRight = x;
        }
    EXPECT_EQ(664, iLeft);
    EXPECT_EQ(675, iRight);
}
