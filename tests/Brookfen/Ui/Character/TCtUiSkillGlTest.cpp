// The skill window drawn by the OpenGL backend at 800 x 600 and read back: on the last page of 12 slots
// (10 of the job, 2 extra) the shadow covers the rows past the twelfth slot and leaves the two extra ones.
// Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Character/TCtUiSkill.h"

#include "Brookfen/Fight/TCtSkillSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/SkillFixtures.h"
#include "support/SkillWindowFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks in real pixels that the skill window shades the rows that stand for no slot. The fixture
// owns the OpenGL world and releases the static skill tables after the test. The test paints three
// pictures in solid colours, gives the player 12 slots, turns to the last page, renders once and
// compares single pixels with computed blends. Tables and player have to be in place before
// ShowUi, and the shot is taken before the buffers are swapped.
constexpr uint32_t kWindow = 0x102030u;
constexpr uint32_t kBack = 0x3060A0u;
constexpr uint32_t kShadow = 0xE0E020u;

// The top colour at opacity 0.8 over the pixel under it.
bool IsOver(uint32_t u, uint32_t uTop, uint32_t uUnder)
{
    // Shadow over window gives a red of 0.8 * 224 + 0.2 * 16 = 182.4; the 2.5 leaves room for
    // rounding.
    return qmtest::IsBlendOf(u, uTop, uUnder, 0.8, 2.5);
}

class SkillWindowUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
    }
    // GoogleTest runs this after a skip or a failed SetUp too, so Stop may come without a Start.
    void TearDown() override
    {
        TSsSkillSystem::ReleaseTables();
        m_Gl.Stop();
    }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
};
} // namespace

TEST_F(SkillWindowUnderX, TheRowsPastTheSlotsOfTheLastPageAreShadedAndTheExtraSlotsNot)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"uiskbg90", 448, 320, kWindow},
                                        {"uiskbg00", 448, 320, kBack},
                                        {"uiskill_shadow", 206, 30, kShadow}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    {
        // The inner block ends the window, the stage and the UI before the world and the picture
        // folder go.
        qmtest::SkillScreenFactory factory;
        qmtest::MessageUiSystem ui(800, 600);
        qmtest::StageOverUi stage(ui, &factory);
        TCtSkillSystem* pSkills = stage.Stage().GetSkillSystem();
        ASSERT_NE(nullptr, pSkills);
        FakeSkillHost host;
        pSkills->SetHost(&host);
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
        // The 2 is also the key of the max-skill row below, whose cell 1 holds the 10 slots of the
        // job.
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 2;
        factory.m_pPlayers->SetMe(pMe);
        pSkills->SetPlayer(pMe);
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable, {qmtest::SkillListRow(100, 3, 0, 0, 2)});
        qmtest::RowWriter max(qmtest::Keyed(TSsSkillTableMaxSkillEntry::CELL_COUNT));
        max.Id(2).Set(1, "10");
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTableMaxSkill, {max});

        TCtUiSkill window(0, 0, FALSE, &ui);
        window.ShowUi();
        // Five rows a page put slots 11 and 12 on page 3, two clicks away.
        window.OnLClick(window.GetNextPageButton());
        window.OnLClick(window.GetNextPageButton());
        ASSERT_TRUE(window.GetShadow(2)->IsVisible());
        ASSERT_FALSE(window.GetShadow(1)->IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "skill.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // Row 1 (15, 89) .. (220, 118) shows the window's pictures unshaded; row 2 (15, 119) .. (220, 148)
        // the shadow over the same.
        const uint32_t uRow1 = shot.Pixel(100, 92);
        EXPECT_TRUE(uRow1 == kWindow || IsOver(uRow1, kBack, kWindow)) << std::hex << uRow1;
        EXPECT_FALSE(IsOver(uRow1, kShadow, kWindow)) << std::hex << uRow1;
        // The unshaded row serves as the colour under the shadow, so the check holds for either
        // background.
        EXPECT_TRUE(IsOver(shot.Pixel(100, 122), kShadow, uRow1)) << std::hex << shot.Pixel(100, 122);
        EXPECT_TRUE(IsOver(shot.Pixel(210, 146), kShadow, uRow1)) << std::hex << shot.Pixel(210, 146);
        // Three pixels above the shadow's top edge at 119, still inside row 1.
        EXPECT_FALSE(IsOver(shot.Pixel(100, 116), kShadow, uRow1)) << std::hex << shot.Pixel(100, 116);
    }
}
