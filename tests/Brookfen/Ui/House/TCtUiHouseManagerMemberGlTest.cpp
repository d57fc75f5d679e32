// The house member manager drawn by the OpenGL backend and read back on its friends tab with the second
// friend chosen: the chosen line's text is yellow, the other line's white. Skipped where OpenGL cannot
// be had.
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Ui/House/TCtUiHouseManagerMember.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/HouseSystemRig.h"
#include "support/ImageFixtures.h"
#include "support/QuestUiFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Neither this colour nor the one below passes the yellow or the white test, so the window's
// pictures add nothing to the counts.
constexpr uint32_t kBack = 0x203040u;
constexpr uint32_t kKey = 0xFF00FFu;

bool IsYellow(uint32_t u)
{
    const int r = (u >> 16) & 0xFF, g = (u >> 8) & 0xFF, b = u & 0xFF;
    return r > 180 && g > 180 && b < 90;
}

// Only the blue limit differs from the yellow test. A blue between 90 and 180 fits neither, so
// blended pixels at a letter's edge are not counted for the wrong colour.
bool IsWhite(uint32_t u)
{
    const int r = (u >> 16) & 0xFF, g = (u >> 8) & 0xFF, b = u & 0xFF;
    return r > 180 && g > 180 && b > 180;
}

class TCtUiHouseManagerMemberUnderX : public qmtest::GlUiTest, public qmtest::house::HouseSystemRig
{
};
} // namespace

TEST_F(TCtUiHouseManagerMemberUnderX, TheChosenFriendIsDrawnYellowAndTheOtherWhite)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"uihpbg00", 262, 188, kBack}, {"uihpbg90", 262, 188, kKey}});
    m_Gl.SetImagePath(folder.Path());
    Start();
    // Both friends have the same wide name, so the two lines differ only in their colour. The
    // numbers 41 and 42 tell them apart for the click.
    m_pSystem->GetHouse(3)->AddFriend(41, "WWWWWWWW");
    m_pSystem->GetHouse(3)->AddFriend(42, "WWWWWWWW");

    auto pUi = std::make_unique<TCtGameUiSystem>(nullptr, 800, 600);
    auto pMember = std::make_unique<TCtUiHouseManagerMember>(pUi.get(), TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER);
    pMember->SetHouseSystem(m_pSystem.get());
    pMember->Open();
    pMember->OnLClick(pMember->GetFriendTabButton());
    pMember->RefreshFriendPage();
    // Both lines must be on the board before the second is clicked, or the pixel counts would mean
    // nothing.
    ASSERT_EQ(2u, BoardTexts(*pMember->GetFriendBoard()).size());
    ASSERT_TRUE(ClickGroup(*pMember, *pMember->GetFriendBoard(), 42));

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "member.png");
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    // The picture is read back before the buffers are swapped.
    world.SwapBuffers();
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    // The board stands at (20, 94) of the window at (400, 300), 15-pixel lines.
    int aiYellow[2] = {0, 0}, aiWhite[2] = {0, 0};
    // The window and board offsets add up to x 420 and y 394. Row 1 covers y 394 to 408 and row 2
    // covers 409 to 423.
    for (int iRow = 0; iRow < 2; ++iRow)
        for (int y = 394 + 15 * iRow; y < 394 + 15 * (iRow + 1); ++y)
            for (int x = 420; x < 630; ++x)
            {
                aiYellow[iRow] += IsYellow(shot.Pixel(x, y));
                aiWhite[iRow] += IsWhite(shot.Pixel(x, y));
            }
    // More than 20 pixels of the right colour prove that text was drawn, and the zero beside it
    // proves that the line has no second colour.
    EXPECT_GT(aiWhite[0], 20) << "row 1";
    EXPECT_EQ(0, aiYellow[0]) << "row 1";
    EXPECT_GT(aiYellow[1], 20) << "row 2";
    EXPECT_EQ(0, aiWhite[1]) << "row 2";
}
