// The house control bar drawn by the OpenGL backend and read back with the kick-out mode on: button
// strips of our own whose three frames are red, green and blue, so each button's pixels tell the frame it
// shows. Skipped where OpenGL cannot be had.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kFrames[3] = {0xE02020u, 0x20E020u, 0x2020E0u};
constexpr uint32_t kFace = 0x808080u;

// A 26 x 22 button strip: frame 0 on top, then 1 and 2.
std::string Strip()
{
    std::vector<uint8_t> pixels;
    // The file keeps the bottom row first.
    for (int y = 65; y >= 0; --y)
        for (int x = 0; x < 26; ++x)
        {
            const uint32_t u = kFrames[y / 22];
            pixels.insert(pixels.end(), {uint8_t(u & 0xFF), uint8_t((u >> 8) & 0xFF), uint8_t(u >> 16)});
        }
    return qmtest::BmpFile(26, 66, 24, {}, pixels, 0, true);
}

// The frame whose colour leads in the pixel: red 0, green 1, blue 2.
int FrameOf(uint32_t u)
{
    const int r = (u >> 16) & 0xFF, g = (u >> 8) & 0xFF, b = u & 0xFF;
    if (r > g + 60 && r > b + 60)
        return 0;
    if (g > r + 60 && g > b + 60)
        return 1;
    if (b > r + 60 && b > g + 60)
        return 2;
    return -1;
}

class TCtUiHouseMainUnderX : public qmtest::GlUiTest
{
};
} // namespace

TEST_F(TCtUiHouseMainUnderX, WithKickOutOnTheKickOutButtonShowsItsHeldDownFrame)
{
    TempFolder folder;
    for (const char* pName : {"uihcbu01", "uihcbu02", "uihcbu03"})
        folder.Write(std::string(pName) + ".bmp", Strip());
    qmtest::WriteSolidPictures(folder, {{"uihcbg00", 116, 58, kFace}, {"uicmbg90", 116, 58, kFace}});
    m_Gl.SetImagePath(folder.Path());

    auto pUi = std::make_unique<TCtGameUiSystem>(nullptr, 800, 600);
    auto pBar = std::make_unique<TCtUiHouseMain>(pUi.get(), TCTGAMEUISYSTEM_HOUSEMAIN);
    TCtClient client;
    TCtHouseSystem houses(&client);
    houses.SetScreens(nullptr, pBar.get());
    pBar->Visible(TRUE, TRUE);
    houses.SetKickOutMode(TRUE);
    ASSERT_TRUE(houses.IsKickOutMode());

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "bar.png");
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SwapBuffers();
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    // The buttons stand at (15 / 45 / 75, 18) of the bar at (647, 0); their middles:
    const struct
    {
        const char* pName;
        int x;
        int iFrame;
    } kButtons[] = {{"member edit", 647 + 15 + 13, 0}, {"edit mode", 647 + 45 + 13, 0}, {"kick out", 647 + 75 + 13, 2}};
    for (const auto& b : kButtons)
        for (int y : {20, 29, 38})
            EXPECT_EQ(b.iFrame, FrameOf(shot.Pixel(b.x, y))) << b.pName << " at y " << y << " " << std::hex
                                                             << shot.Pixel(b.x, y);
    EXPECT_EQ(-1, FrameOf(shot.Pixel(647 + 5, 50))) << "the face between the buttons";

    houses.SetKickOutMode(FALSE);
    GUiSystem::Render2DGameWorld(TRUE);
    shot = m_Gl.Screenshot(folder / "bar2.png");
    world.SwapBuffers();
    EXPECT_EQ(0, FrameOf(shot.Pixel(647 + 75 + 13, 29))) << "the normal look again";
}
